// The objects of a page layout as data: the TLayoutBox family (data fields, pictures, static
// texts, the return address, dates, page numbers, lines and rectangles), each reading and
// writing its record of the per-layout file, yielding its text for one record and printing
// itself on a report page (IReportCanvas, in millimetres). The page designer's widgets show and
// edit these objects; the print engine reads them without a window.
//
// Geometry is kept in millimetres, as the file stores it. Colours stay the 32-bit values stored
// (system colours included) and are written back unchanged.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/LayoutFields.h"
#include "core/ReportCanvas.h"

class TBookData;
class TStream;

// Object kinds.
enum : int {
  okDataField = 0,
  okMultiLineField = 1,
  okStaticText = 2,
  okGraphic = 3,
  okVertLine = 4,
  okHorzLine = 5,
  okRectangle = 6,
  okDate = 7,
  okDatePrinted = 8,
  okTime = 9,
  okTimePrinted = 10,
  okRecordCreated = 11,
  okRecordUpdated = 12,
  okRecordLastCalled = 13,
  okReturnAddress = 14,
  okPageNumber = 15,
};

// The text buffer of one object's merged text.
inline constexpr std::size_t kObjectTextBuffer = 32000;
// A border of n pixels is n/96 inch wide on paper.
inline constexpr double kBorderPixelMM = 25.4 / 96.0;
// Font names are kept to 31 bytes.
inline constexpr std::size_t kFontNameMax = 31;

// What printing an object needs besides the page: the record, the report's page number, where
// its section starts and its label cell.
struct TPrintPlacement {
  double OriginTop = 0;
  double CellLeft = 0;
  double CellTop = 0;
  bool AddUnprintableMargin = true;
};

class TLayoutBox {
 public:
  // A new object with the creation defaults: one field (name, code, the kind as the field's
  // kind, joined unless multi-line), Arial 8, white solid background, white solid border of 1.
  TLayoutBox(int kind, int dataSource, std::string_view fieldName, int fieldCode, bool showFrame, int alignment);
  virtual ~TLayoutBox() = default;
  TLayoutBox(const TLayoutBox&) = delete;
  TLayoutBox& operator=(const TLayoutBox&) = delete;

  // Reads the record after the kind word; book (or none) renames the fields of data source 1.
  virtual void ReadFromStream(int version, TStream& s, const TBookData* book);
  // Writes the record, kind word first, in the newest layout.
  virtual void SaveToStream(TStream& s) const;
  // The object's text for one record (pageNumber for page numbers), cut at size bytes.
  virtual std::string GetMergedText(const TPrintRecord& record, int pageNumber, std::size_t size) const;
  virtual void PrintOnReport(IReportCanvas& report, const TPrintRecord& record, const TPrintPlacement& place) const;
  // Whether the object prints text (not lines, rectangles and pictures).
  virtual bool HasText() const { return true; }

  // The section rectangle on the page (left/right with the unprintable margin when asked).
  TRectMM ObjectSection(const IReportCanvas& report, const TPrintPlacement& place) const;
  // Background and border, 1 mm outside the section; a border width of 0 fills the rectangle
  // with edges rounded to whole millimetres (a half to the even one).
  void PrintBackgroundAndBorder(IReportCanvas& report, const TRectMM& section) const;

  int Kind;
  int DataSource;
  TFieldsList Fields;
  bool ShowDesignFrame = false;
  int Alignment = 0;  // 0 left, 1 right, 2 centre
  TColor BackgroundColour = 0x00FFFFFF;
  int BackgroundStyle = bsSolidBrush;
  TColor BorderColour = 0x00FFFFFF;
  int BorderStyle = 0;
  int BorderWidth = 1;  // pixels; 0 no border line
  double Left = 0, Top = 0, Width = 0, Height = 0;
  TReportFont Font;

 protected:
  // Prints the text objects' memo: the merged text broken into the section's width, aligned,
  // line after line while a line fits above the section's bottom.
  void PrintMemo(IReportCanvas& report, const TRectMM& section, std::string_view text) const;
};

class TStaticMemo : public TLayoutBox {
 public:
  using TLayoutBox::TLayoutBox;
  std::string GetMergedText(const TPrintRecord& record, int pageNumber, std::size_t size) const override;
};

class TReturnAddress : public TLayoutBox {
 public:
  using TLayoutBox::TLayoutBox;
  // The text return-address objects print (the layout list's, set by the caller).
  std::string ReturnAddress;
  std::string GetMergedText(const TPrintRecord& record, int pageNumber, std::size_t size) const override;
};

class TDateTimeBox : public TLayoutBox {
 public:
  // The format by kind: "t" for times, "%.1d" for page numbers, else "ddddd".
  TDateTimeBox(int kind, int dataSource, std::string_view fieldName, int fieldCode, bool showFrame, int alignment);
  void ReadFromStream(int version, TStream& s, const TBookData* book) override;
  void SaveToStream(TStream& s) const override;
  std::string GetMergedText(const TPrintRecord& record, int pageNumber, std::size_t size) const override;
  std::string Format;  // at most 255 characters
};

class TPageNumber : public TDateTimeBox {
 public:
  using TDateTimeBox::TDateTimeBox;
  std::string GetMergedText(const TPrintRecord& record, int pageNumber, std::size_t size) const override;
};

class TGraphicBox : public TLayoutBox {
 public:
  using TLayoutBox::TLayoutBox;
  void ReadFromStream(int version, TStream& s, const TBookData* book) override;
  void SaveToStream(TStream& s) const override;
  void PrintOnReport(IReportCanvas& report, const TPrintRecord& record, const TPrintPlacement& place) const override;
  bool HasText() const override { return false; }
  std::string FileName;  // as stored
  std::string Resolved;  // the file it shows, empty when the picture cannot be loaded
};

class TLine : public TLayoutBox {
 public:
  TLine(int kind, int dataSource, std::string_view fieldName, int fieldCode, bool showFrame, int alignment);
  bool HasText() const override { return false; }
};

class TVertLine : public TLine {
 public:
  using TLine::TLine;
  void PrintOnReport(IReportCanvas& report, const TPrintRecord& record, const TPrintPlacement& place) const override;
};

class THorzLine : public TLine {
 public:
  using TLine::TLine;
  void PrintOnReport(IReportCanvas& report, const TPrintRecord& record, const TPrintPlacement& place) const override;
};

class TRectangle : public TLine {
 public:
  using TLine::TLine;
  void PrintOnReport(IReportCanvas& report, const TPrintRecord& record, const TPrintPlacement& place) const override;
};

// A new object of the class for kind (any unknown kind a data box).
std::unique_ptr<TLayoutBox> CreateLayoutObject(int kind, int dataSource, std::string_view fieldName, int fieldCode,
                                               bool showFrame, int alignment);
// Reads the kind word and the matching object; only date boxes and data boxes receive the book.
std::unique_ptr<TLayoutBox> ReadLayoutObject(int version, TStream& s, const TBookData* book);

// The page-number text: "%d" and "%.Nd" take the number, everything else is literal.
std::string FormatPageNumber(std::string_view format, int page);
// The picture a stored name shows: the name when such a file exists, else the program's
// directory and the name's last component (after "\" or "/"). Empty when neither exists.
std::string ResolvePictureFile(std::string_view fileName);
// Whether a picture file can be loaded (installed by the platform; without one, whether the
// file exists).
using TPictureProbe = std::function<bool(const std::string& fileName)>;
TPictureProbe SetPictureProbe(TPictureProbe probe);
// Rounds a half to the even neighbour.
double RoundHalfEven(double v);
