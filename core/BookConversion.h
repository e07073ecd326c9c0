// The conversion of an address book of version 1.2, 2.0 or 2.5 into the current format, through
// the old-book reader library (legacyrd.so). The library is reached through a small interface
// that the program fills by loading the real library for one conversion (transfer/) and that is
// freed on every path; the conversion builds a new book through the data-access routines and
// saves it over the old file, atomically, so a conversion that fails for any reason leaves the
// old file byte for byte as it was.
//
// Every text the library answers is copied at once (LegacyTextToString); nothing read from an
// old book is run or used as a path: document links are stored as text only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class IProgressMeter;

// The eleven functions of the reader library. Texts stay owned by the library (null for none).
class ILegacyReader {
 public:
  virtual ~ILegacyReader() = default;
  virtual bool LoadBook(const std::string& fileName, int oldVersion) = 0;
  virtual void FreeBook() = 0;
  virtual int EntryCount() = 0;
  // Date1, Date2 (DOS packed date-times), Text31, Text61 and Value.
  virtual void GetSettings(std::uint32_t& date1, std::uint32_t& date2, std::string& text31, std::string& text61,
                           int& value) = 0;
  virtual const char* GetRecord(int entry, int code) = 0;
  // Address lines 1-5 joined by CR LF.
  virtual std::string GetAddress(int entry) = 0;
  virtual int GetIndexField(int entry) = 0;
  virtual int GetDefaultIndex() = 0;
  virtual int GetDocumentCount(int entry) = 0;
  virtual const char* GetDocumentDesc(int entry, int link) = 0;
  virtual const char* GetDocumentFileName(int entry, int link) = 0;
};

// Opens the library for one conversion: none when it cannot be loaded or lacks an export.
using TLegacyReaderOpener = std::function<std::unique_ptr<ILegacyReader>()>;

// The library cannot be loaded; its text is string 16.
class EDLLLoadError : public std::runtime_error {
 public:
  EDLLLoadError();
};

// A library text as a string of at most 255 characters (empty for none).
std::string LegacyTextToString(const char* text);

// Name split options: 0 no split, 1 at the first blank, 2 at the last blank.
enum : int { kSplitNone = 0, kSplitFirstWord = 1, kSplitLastWord = 2 };
// The name trimmed and split: without a split (or without a blank) the first part is empty and
// the second the whole name; each at most 255 characters.
void SplitLegacyName(std::string_view name, int option, std::string& firstName, std::string& surname);

// The back-up file name: the extension replaced by ".V" and the version (".V20"); ".VXX" when
// that is the book's own name (letter case ignored).
std::string LegacyBackupFileName(const std::string& fileName, int oldVersion);

// Reads the old book through the library and saves the new book over the old file, without a
// back-up copy. A library that cannot be opened shows string 16 (heading 1001) and answers false;
// a book the library refuses, a failed save and any other failure answer false (the old file as
// it was); the library is freed on every path. The meter counts entries (maximum n - 1).
bool ConvertLegacyBook(const std::string& fileName, int oldVersion, IProgressMeter* meter, int splitOption,
                       const TLegacyReaderOpener& openReader);

// What the conversion wizard asks of the user.
struct TConversionChoice {
  std::string FileName;
  int OldVersion = 0;
  bool BackUp = true;   // "Back-up Address Book"
  bool Replace = true;  // "Replace the existing File" (or continue without a back-up)
  int SplitOption = kSplitNone;
};

// The conversion step of the wizard, with the hourglass: the back-up copy when asked for (a
// failure shows string 139 or 140 and converts nothing), then the conversion (a failure shows
// string 141). Answers 1 after a successful conversion, 2 otherwise.
int RunBookConversion(const TConversionChoice& choice, IProgressMeter* meter, const TLegacyReaderOpener& openReader);
