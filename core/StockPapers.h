// The predefined paper sizes as the paper-size library delivers them, seen from the data core:
// the library is opened through a replaceable opener (the program installs one that loads
// stocklib.so through the platform's library loader; tests install a table of their own).
#pragma once

#include <functional>
#include <memory>
#include <string>

// One paper record of the library, its lengths in its own units (the 6-byte reals decoded).
struct TStockPaperRecord {
  std::string Name;
  int PaperId = 0;  // the printer's paper number
  int Units = 0;    // 0 inches, 1 millimetres
  double Width = 0, Height = 0;
  double TopMargin = 0, LeftMargin = 0;
  double LabelWidth = 0, LabelHeight = 0;
  double HorzGap = 0, VertGap = 0;
  int Across = 0, Down = 0;
};

// The library's kinds.
enum : int { skEnvelopes = 0, skLabelSheets = 1, skSheetPapers = 2 };

class IStockPaperLibrary {
 public:
  virtual ~IStockPaperLibrary() = default;
  // The highest valid index of a kind (not a count).
  virtual int NumberOfPapers(int kind) = 0;
  // Fills the record and answers true; false for an index the library does not have.
  virtual bool GetPaper(int kind, int index, TStockPaperRecord& record) = 0;
};

// Opens the library; nullptr when it cannot be loaded (or lacks an export).
using TStockLibraryOpener = std::function<std::unique_ptr<IStockPaperLibrary>()>;
// Installs the opener and answers the one it replaces (none at first: the library counts as
// missing).
TStockLibraryOpener SetStockLibraryOpener(TStockLibraryOpener opener);
std::unique_ptr<IStockPaperLibrary> OpenStockLibrary();
