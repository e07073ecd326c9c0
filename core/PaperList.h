// The paper sizes of the installation: envelopes, label sheets and listing sheets, kept in one
// list (TPaperList of TPaper) in the paper-size file QUILLDEX.TPP. The predefined sizes come from
// the paper-size library (core/StockPapers.h) when the list is empty; custom sizes are added by
// the paper dialogs. The loaded list (PaperList()) exists only during a print action or while the
// page designer is open (core/PrintLists.h loads and frees it).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/MyList.h"

class TStream;
struct TStockPaperRecord;

// Paper types.
enum : int { ptEnvelope = 1, ptLabelSheet = 2, ptListing = 3 };
// The printer's paper number of a custom size (width and length given explicitly).
inline constexpr int kCustomPaperNumber = 256;
// Units of a paper: 0 inches; any other value millimetres.
enum : int { puInches = 0, puMillimetres = 1 };

class TPaper {
 public:
  // A custom paper: paper number 256, envelope flags false, feed 4, units inches when
  // CountryCode() is 1 else millimetres, every length and count 0.
  TPaper(std::string_view name, int id, int type);
  // A predefined paper from a library record (its lengths as they stand; pitches dropped).
  TPaper(const TStockPaperRecord& record, int id, int type);
  // Reads one paper of a file of the given version (rotate from version 6; false before).
  TPaper(int version, TStream& s);
  TPaper(const TPaper&) = default;
  TPaper& operator=(const TPaper&) = default;

  void SaveToStream(TStream& s) const;
  void Assign(const TPaper& other) { *this = other; }

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed, cut at 255

  // Lengths in millimetres: the stored value times 25.4 for a paper in inches.
  double SheetWidthMM() const { return ToMM(SheetWidth); }
  double SheetHeightMM() const { return ToMM(SheetHeight); }
  double LabelWidthMM() const { return ToMM(LabelWidth); }
  double LabelHeightMM() const { return ToMM(LabelHeight); }
  double TopMarginMM() const { return ToMM(TopMargin); }
  double LeftMarginMM() const { return ToMM(LeftMargin); }
  double HorzGapMM() const { return ToMM(HorzGap); }
  double VertGapMM() const { return ToMM(VertGap); }

  int Type = ptEnvelope;
  int Id = 0;
  int WinPaper = kCustomPaperNumber;
  double SheetWidth = 0, SheetHeight = 0;
  double LabelWidth = 0, LabelHeight = 0;
  int LabelsAcross = 0, LabelsDown = 0;
  double TopMargin = 0, LeftMargin = 0;
  double HorzGap = 0, VertGap = 0;
  bool EnvelopePortrait = false;
  bool FaceUp = false;
  bool Rotate = false;
  int EnvelopeFeed = 4;
  int Units = puMillimetres;

 private:
  double ToMM(double v) const { return Units == puInches ? v * 25.4 : v; }
  std::string name_;
};

class TPaperList : public TMyList<TPaper> {
 public:
  // An empty list, next id 0 (LoadStockPapers fills it).
  TPaperList() = default;
  // Next id, count and the papers of a file of that version; a short or damaged stream sets
  // its failure flag.
  TPaperList(int version, TStream& s);
  void SaveToStream(TStream& s) const;

  // Appends a custom paper with id = next id (next id then grows) and answers it.
  TPaper* AddPaper(std::string_view name, int type);
  int IndexOfName(std::string_view name) const;  // letter case ignored; -1
  int IndexOfId(int id) const;                   // -1

  int NextId = 0;
};

// Fills an empty list from the paper-size library: sheet papers, envelopes, label sheets in that
// order, ids from the list's next id. A library that cannot be opened shows string 437 (heading
// 1001) and leaves the list empty. Nothing happens when the list holds papers.
void LoadStockPapers(TPaperList& list);

// ---- The loaded list (none outside print actions)
TPaperList* PaperList();
// Makes the list the loaded one (none frees it).
void SetPaperList(std::unique_ptr<TPaperList> list);
std::unique_ptr<TPaperList> TakePaperList();

// "Letter, 8½ x 11 in." when CountryCode() is 1, else "A4, 210 x 297 mm".
std::string DefaultPaperName();
int PaperCount();
TPaper* PaperAt(int index);
int PaperTypeAt(int index);          // -1 out of range
std::string PaperNameAt(int index);  // "" out of range
TPaper* FindPaper(int id);
bool PaperExists(int id);
int PaperTypeOf(int id);          // -1
std::string PaperNameOf(int id);  // ""
int PaperUnitsOf(int id);         // -1
TPaper* FindPaperByName(std::string_view name);
int PaperIdByName(std::string_view name);  // -1 for "" or an unknown name
// AddPaper on the loaded list; none without one.
TPaper* AddPaper(std::string_view name, int type);
// A copy of paper as a custom paper with a new id (name included, paper number 256).
TPaper* CopyPaperAsCustom(const TPaper& paper);
void DeletePaper(const TPaper* paper);
// A deep copy of the loaded list (an empty list without one).
std::unique_ptr<TPaperList> CopyPaperList();
// discardOnly: frees list; otherwise the loaded list becomes a deep copy of it (list freed).
void ReplacePaperList(std::unique_ptr<TPaperList> list, bool discardOnly);
// Writes the loaded list to QUILLDEX.TPP (reported on failure); false on failure.
bool SavePaperList();

// Reads QUILLDEX.TPP into list. Missing: no file, an empty file, or an intact file without
// papers (each to be rebuilt from the library without a word); Damaged: anything else that
// fails (reported by the caller, never overwritten by an automatic save).
struct TPrintFileResult;
TPrintFileResult ReadPaperListFile(std::unique_ptr<TPaperList>& list);
