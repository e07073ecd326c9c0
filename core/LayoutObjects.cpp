/*
 * Creates the objects of a page layout, stores them and draws them on a report. Reading starts
 * with the kind, which selects the class; the object then reads the common part and, for dates,
 * page numbers and pictures, a text of its own after it. Printing a text object merges its text,
 * sets the font, works out the rectangle and draws background, border and wrapped lines. Derived
 * text classes change only the text, while pictures, lines and rectangles replace the drawing.
 */
#include "core/LayoutObjects.h"

#include <cmath>
#include <utility>

#include "core/CommonFiles.h"
#include "core/DateFormat.h"
#include "core/Stream.h"
#include "core/TextWrap.h"
#include "core/WinText.h"

namespace {

// Holds the replaceable test for whether a picture can be loaded. While it is empty, PictureLoads
// only asks whether the file exists.
TPictureProbe& Probe() {
  static TPictureProbe probe;
  return probe;
}

bool PictureLoads(const std::string& fileName) {
  if (fileName.empty()) return false;
  return Probe() ? Probe()(fileName) : FileExists(fileName);
}

std::string Cut(std::string text, std::size_t size) {
  if (text.size() > size) text.resize(size);
  return text;
}

// Relies on the date and time kinds being numbered without a gap between these two.
bool IsDateKind(int kind) { return kind >= okDate && kind <= okRecordLastCalled; }

// Windows' own colours of the system colour numbers, as 0xRRGGBB.
constexpr std::uint32_t kSystemColours[] = {0xC0C0C0, 0x808080, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000,
                                            0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080,
                                            0xFFFFFF, 0xC0C0C0, 0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF,
                                            0x000000, 0xC0C0C0, 0x000000, 0xFFFFE1};

}  // namespace

// A top byte of 0x80 marks a system colour whose low byte indexes the table: 0x80000005 gives
// entry 5, 0xFFFFFF, and an index past the table gives black. Other values hold red in the lowest
// byte, so red and blue change places: 0x0000FF becomes 0xFF0000.
std::uint32_t ColourToRgb(TColor colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  if ((c >> 24) == 0x80) {
    const std::uint32_t n = c & 0xFF;
    return n < std::size(kSystemColours) ? kSystemColours[n] : 0x000000;
  }
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives 4. A
// changed floating-point rounding mode would change the result.
double RoundHalfEven(double v) { return std::nearbyint(v); }

// Returns the former probe, so a caller can put it back afterwards.
TPictureProbe SetPictureProbe(TPictureProbe probe) { return std::exchange(Probe(), std::move(probe)); }

// Understands "%d" and "%.Nd", where N is the least number of digits: "%.3d" turns page 7 into
// "007" and -7 into "-007". Anything else, a lone percent sign included, is copied character by
// character.
std::string FormatPageNumber(std::string_view format, int page) {
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '%') {
      if (i + 1 < format.size() && format[i + 1] == 'd') {
        out += std::to_string(page);
        i += 2;
        continue;
      }
      if (i + 2 < format.size() && format[i + 1] == '.') {
        std::size_t j = i + 2;
        int digits = 0;
        // Stops once the value has reached 100, so the width cannot go beyond 999. In "%.1234d"
        // the scan halts at 123, the next character is not 'd', and the text is copied as it
        // stands.
        while (j < format.size() && format[j] >= '0' && format[j] <= '9' && digits < 100)
          digits = digits * 10 + (format[j++] - '0');
        // At least one digit is required, so "%.d" stays literal.
        if (j > i + 2 && j < format.size() && format[j] == 'd') {
          std::string number = std::to_string(page < 0 ? -page : page);
          if (number.size() < static_cast<std::size_t>(digits))
            number.insert(0, static_cast<std::size_t>(digits) - number.size(), '0');
          out += (page < 0 ? "-" : "") + number;
          i = j + 1;
          continue;
        }
      }
    }
    out += format[i++];
  }
  return out;
}

// The stored path is tried first, then its last part in the program directory, so a picture still
// turns up when its old folder is gone. Both slash forms count as separators; a path that ends in
// one has no file name and gives "".
std::string ResolvePictureFile(std::string_view fileName) {
  if (fileName.empty()) return {};
  const std::string name(fileName);
  if (FileExists(name)) return name;
  const std::size_t slash = name.find_last_of("\\/");
  const std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
  if (last.empty()) return {};
  const std::string candidate = IncludeTrailingSlash(ProgramDirectory()) + last;
  return FileExists(candidate) ? candidate : std::string();
}

// ---- TLayoutBox

TLayoutBox::TLayoutBox(int kind, int dataSource, std::string_view fieldName, int fieldCode, bool showFrame,
                       int alignment)
    : Kind(kind), DataSource(dataSource), ShowDesignFrame(showFrame), Alignment(alignment) {
  // The object's kind doubles as the kind of its first field, so a several-line object starts with
  // join false after the next call.
  AddField(fieldName, fieldCode, kind, true, Fields);
  NormalizeFieldJoin(Fields);
}

// The kind is not read here, because ReadLayoutObject has already taken it to choose the class.
// The remaining values must keep the order of SaveToStream.
void TLayoutBox::ReadFromStream(int version, TStream& s, const TBookData* book) {
  DataSource = s.ReadWord();
  // Needs DataSource, read just before, to decide whether captions apply. The loaded list replaces
  // the field the constructor added.
  Fields = std::move(*LoadFieldsList(version, s, book, DataSource));
  Alignment = s.ReadByte();
  BackgroundColour = s.ReadColour();
  BackgroundStyle = s.ReadByte();
  BorderColour = s.ReadColour();
  BorderStyle = s.ReadByte();
  BorderWidth = s.ReadWord();
  Left = s.ReadReal();
  Top = s.ReadReal();
  Width = s.ReadReal();
  Height = s.ReadReal();
  Font.Colour = s.ReadColour();
  Font.Size = s.ReadWord();
  Font.Style = s.ReadByte();
  Font.Name = s.ReadShortString(kFontNameMax);
}

// Writes the kind first, as ReadLayoutObject expects. Derived classes call this before adding
// their own text.
void TLayoutBox::SaveToStream(TStream& s) const {
  s.WriteWord(Kind);
  s.WriteWord(DataSource);
  SaveFieldsList(s, Fields);
  s.WriteByte(static_cast<std::uint8_t>(Alignment));
  s.WriteColour(BackgroundColour);
  s.WriteByte(static_cast<std::uint8_t>(BackgroundStyle));
  s.WriteColour(BorderColour);
  s.WriteByte(static_cast<std::uint8_t>(BorderStyle));
  s.WriteWord(BorderWidth);
  s.WriteReal(Left);
  s.WriteReal(Top);
  s.WriteReal(Width);
  s.WriteReal(Height);
  s.WriteColour(Font.Colour);
  s.WriteWord(Font.Size);
  s.WriteByte(static_cast<std::uint8_t>(Font.Style));
  s.WriteShortString(Font.Name, kFontNameMax);
}

std::string TLayoutBox::GetMergedText(const TPrintRecord& record, int, std::size_t size) const {
  return MergeFieldsText(Fields, DataSource, record, size);
}

// Adds the object's position, the cell's offset and, if asked for, the left waste of the page; the
// waste applies across only. Left 10, Width 50, CellLeft 70 and a waste of 4 give 84 to 134, so
// the width is kept.
TRectMM TLayoutBox::ObjectSection(const IReportCanvas& report, const TPrintPlacement& place) const {
  const double margin = place.AddUnprintableMargin ? report.LeftWaste() : 0.0;
  TRectMM r;
  r.Left = Left + place.CellLeft + margin;
  r.Right = Left + Width + place.CellLeft + margin;
  r.Top = place.OriginTop + Top + place.CellTop;
  r.Bottom = place.OriginTop + Top + Height + place.CellTop;
  return r;
}

void TLayoutBox::PrintBackgroundAndBorder(IReportCanvas& report, const TRectMM& section) const {
  report.SetBrush(BackgroundColour, BackgroundStyle);
  report.SetPen(BorderColour, BorderStyle, BorderWidth * kBorderPixelMM);
  // Both branches reach one unit beyond the section on each side, which keeps the text off the
  // edge. Without a border only the fill is drawn, on whole units: a left edge of 10.2 becomes 9.2
  // and then 9.
  if (BorderWidth == 0) {
    report.FillRectangle({RoundHalfEven(section.Left - 1), RoundHalfEven(section.Top - 1),
                          RoundHalfEven(section.Right + 1), RoundHalfEven(section.Bottom + 1)});
  } else {
    report.DrawRectangle({section.Left - 1, section.Top - 1, section.Right + 1, section.Bottom + 1});
  }
}

// Wrapping and alignment measure with Font, while the drawing uses the font set on the report, so
// the caller must have set the same one.
void TLayoutBox::PrintMemo(IReportCanvas& report, const TRectMM& section, std::string_view text) const {
  const IReportMeasurer& m = report.Measurer();
  const double width = section.Right - section.Left;
  const double lineHeight = m.LineHeight(Font);
  if (text.empty() || lineHeight <= 0) return;
  const TWidthOf widthOf = [&](std::string_view t) { return m.TextWidth(Font, t); };
  double y = section.Top;
  for (const std::string& line : WrapText(text, width, widthOf)) {
    // A line that would not fit whole is dropped with all after it: height 12 and line height 5
    // leave room for two lines. The small tolerance keeps rounding in the sums from losing a line
    // that fits exactly.
    if (y + lineHeight > section.Bottom + 1e-6) break;
    double x = section.Left;
    if (Alignment == 1) x = section.Right - widthOf(line);
    if (Alignment == 2) x = section.Left + (width - widthOf(line)) / 2;
    // Empty lines are not drawn but still take their height, so blank lines in the text survive.
    if (!line.empty()) report.DrawText(x, y, line);
    y += lineHeight;
  }
}

// GetMergedText is chosen by the object's class, so static texts, dates and page numbers share
// this drawing. The background must come before the text, or it would cover it.
void TLayoutBox::PrintOnReport(IReportCanvas& report, const TPrintRecord& record, const TPrintPlacement& place) const {
  const std::string text = GetMergedText(record, report.CurrentPage(), kObjectTextBuffer);
  report.SetFont(Font);
  const TRectMM section = ObjectSection(report, place);
  PrintBackgroundAndBorder(report, section);
  PrintMemo(report, section, text);
}

// ---- The other kinds

std::string TStaticMemo::GetMergedText(const TPrintRecord&, int, std::size_t size) const {
  // The fixed text is the first field's Text itself; no record is consulted.
  const std::string* text = GetFieldValue(0, Fields);
  return text ? Cut(*text, size) : std::string();
}

std::string TReturnAddress::GetMergedText(const TPrintRecord&, int, std::size_t size) const {
  return Cut(ReturnAddress, size);
}

TDateTimeBox::TDateTimeBox(int kind, int dataSource, std::string_view fieldName, int fieldCode, bool showFrame,
                           int alignment)
    : TLayoutBox(kind, dataSource, fieldName, fieldCode, showFrame, alignment) {
  // Only a starting format: reading from a stream replaces it. The page number default pads to one
  // digit, so page 7 prints as "7".
  Format = kind == okPageNumber ? "%.1d" : (kind == okTime || kind == okTimePrinted) ? "t" : "ddddd";
}

void TDateTimeBox::ReadFromStream(int version, TStream& s, const TBookData* book) {
  TLayoutBox::ReadFromStream(version, s, book);
  Format = CutText(ReadStreamText(s));
}

void TDateTimeBox::SaveToStream(TStream& s) const {
  TLayoutBox::SaveToStream(s);
  WriteStreamPChar(Format, s);
}

std::string TDateTimeBox::GetMergedText(const TPrintRecord& record, int, std::size_t size) const {
  const TDateTime value = GetDateFieldValue(Kind, DataSource, record, Fields);
  // 0.0 means no date, and formatting it would print a false one.
  if (value == 0.0) return {};
  return Cut(CutText(FormatDateTime(Format, value)), size);
}

std::string TPageNumber::GetMergedText(const TPrintRecord&, int pageNumber, std::size_t size) const {
  return Cut(CutText(FormatPageNumber(Format, pageNumber)), size);
}

// FileName keeps the stored path and Resolved the one found on this machine. SaveToStream writes
// FileName, so a fallback location never ends up in the layout. Resolved is emptied when the
// picture does not load, and PrintOnReport then draws nothing.
void TGraphicBox::ReadFromStream(int version, TStream& s, const TBookData* book) {
  TLayoutBox::ReadFromStream(version, s, book);
  FileName = CutText(ReadStreamText(s));
  Resolved = ResolvePictureFile(FileName);
  if (!PictureLoads(Resolved)) Resolved.clear();
}

void TGraphicBox::SaveToStream(TStream& s) const {
  TLayoutBox::SaveToStream(s);
  WriteStreamPChar(FileName, s);
}

void TGraphicBox::PrintOnReport(IReportCanvas& report, const TPrintRecord&, const TPrintPlacement& place) const {
  if (Resolved.empty()) return;
  report.DrawPicture(ObjectSection(report, place), Resolved);
}

TLine::TLine(int kind, int dataSource, std::string_view fieldName, int fieldCode, bool showFrame, int alignment)
    : TLayoutBox(kind, dataSource, fieldName, fieldCode, showFrame, alignment) {
  // Lines start black; ReadFromStream replaces this with the stored colour.
  BorderColour = 0;
}

// Runs along the left edge of the object, so Width has no effect on it.
void TVertLine::PrintOnReport(IReportCanvas& report, const TPrintRecord&, const TPrintPlacement& place) const {
  const TRectMM r = ObjectSection(report, place);
  report.SetPen(BorderColour, BorderStyle, BorderWidth * kBorderPixelMM);
  report.DrawLine(r.Left, r.Top, r.Left, r.Bottom);
}

// Runs along the top edge, so Height has no effect on it.
void THorzLine::PrintOnReport(IReportCanvas& report, const TPrintRecord&, const TPrintPlacement& place) const {
  const TRectMM r = ObjectSection(report, place);
  report.SetPen(BorderColour, BorderStyle, BorderWidth * kBorderPixelMM);
  report.DrawLine(r.Left, r.Top, r.Right, r.Top);
}

void TRectangle::PrintOnReport(IReportCanvas& report, const TPrintRecord&, const TPrintPlacement& place) const {
  PrintBackgroundAndBorder(report, ObjectSection(report, place));
}

// An unknown kind becomes a plain text box that keeps its number, so it can be read and is saved
// under the same kind.
std::unique_ptr<TLayoutBox> CreateLayoutObject(int kind, int dataSource, std::string_view fieldName, int fieldCode,
                                               bool showFrame, int alignment) {
  switch (kind) {
    case okStaticText:
      return std::make_unique<TStaticMemo>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    case okGraphic: return std::make_unique<TGraphicBox>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    case okVertLine: return std::make_unique<TVertLine>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    case okHorzLine: return std::make_unique<THorzLine>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    case okRectangle: return std::make_unique<TRectangle>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    case okReturnAddress:
      return std::make_unique<TReturnAddress>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    case okPageNumber:
      return std::make_unique<TPageNumber>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
    default:
      if (IsDateKind(kind))
        return std::make_unique<TDateTimeBox>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
      return std::make_unique<TLayoutBox>(kind, dataSource, fieldName, fieldCode, showFrame, alignment);
  }
}

// The object is built with filler values that ReadFromStream then overwrites. It is returned even
// when the stream has failed, so the caller must check the stream before keeping it.
std::unique_ptr<TLayoutBox> ReadLayoutObject(int version, TStream& s, const TBookData* book) {
  const int kind = s.ReadWord();
  auto object = CreateLayoutObject(kind, 0, "", 0, false, 0);
  // Only dates and plain text boxes, unknown kinds included, get the book; the others load with
  // null, so their stored field texts are never replaced by captions.
  const bool takesBook =
      IsDateKind(kind) || !(kind == okStaticText || kind == okGraphic || kind == okVertLine || kind == okHorzLine ||
                            kind == okRectangle || kind == okReturnAddress || kind == okPageNumber);
  object->ReadFromStream(version, s, takesBook ? book : nullptr);
  return object;
}
