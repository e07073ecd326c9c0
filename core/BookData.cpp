/*
 * Creates, loads and saves address books, and keeps the default definitions that new ones start
 * from. Loading goes from LoadBook to a stream reader that checks the signatures at both ends,
 * builds a TBookData from the body and then checks the signature behind it. Saving runs the other
 * way and completes the image in memory before the file is touched. The body carries no field
 * names, so the reading constructor and Store must handle the same fields in the same order;
 * version tests are needed only when reading. A failed check is passed up as a reason and a
 * status, and the status decides between a message and the converter, which is held in a pointer
 * shared by the whole program.
 */
#include "core/BookData.h"

#include <sys/stat.h>

#include <exception>
#include <utility>

#include "core/AtomicFile.h"
#include "core/BackupCopy.h"
#include "core/CommonFiles.h"
#include "core/FileStreamSource.h"
#include "core/Format.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kHeadingAccessError = 1001;
constexpr int kStrLoadingBook = 81;
constexpr int kStrFirstPageCaption = 9;  // strings 9..13: the captions of pages 0..4
constexpr std::string_view kLastPageCaption = "&Categories";
constexpr std::string_view kBackupExtension = ".BAK";
constexpr std::string_view kDefaultsFileTitle = "QUILLDEX.DEF";

// Layout changes of the body by file version.
constexpr int kVersionTitleWidths = 3;   // title and sub-name widths
constexpr int kVersionFourColumns = 2;   // four reminder columns, event notes and sort order
constexpr int kVersionSixCaptions = 10;  // the sixth page caption

// Only these statuses lead LoadBookFile to the converter; any other failure is reported with its
// reason.
bool IsOldVersionStatus(int status) {
  return status == kBookStatusVersion12 || status == kBookStatusVersion20 || status == kBookStatusVersion25;
}

std::string_view OldVersionReason(int status) {
  switch (status) {
    case kBookStatusVersion12: return kReasonVersion12;
    case kBookStatusVersion20: return kReasonVersion20;
    case kBookStatusVersion25: return kReasonVersion25;
    default: return kReasonNotVersion3;
  }
}

void ShowAccessError(const std::string& shownName, std::string_view reason) {
  ShowMessageDlg(kHeadingAccessError, shownName + " " + std::string(reason), mkError, bsOK);
}

using TCaptionArray = std::array<std::string, kPageCaptionCount>;

// Six captions; five and "&Categories" before version 10.
TCaptionArray ReadCaptions(TStream& s, int version) {
  TCaptionArray captions;
  // A version 9 book gives stored = 5, so texts 0 to 4 are read and caption 5 is filled in below.
  // Reading a sixth text there would consume bytes of the default index keys that follow the
  // captions and shift everything after them.
  const int stored = version >= kVersionSixCaptions ? kPageCaptionCount : kPageCaptionCount - 1;
  for (int i = 0; i < stored; ++i) captions[static_cast<std::size_t>(i)] = ReadStreamText(s);
  if (stored < kPageCaptionCount) captions[kPageCaptionCount - 1] = std::string(kLastPageCaption);
  return captions;
}

TCaptionArray BuiltInCaptions() {
  TCaptionArray captions;
  for (int i = 0; i < kPageCaptionCount - 1; ++i)
    captions[static_cast<std::size_t>(i)] = LoadStr(kStrFirstPageCaption + i);
  // The sixth caption is fixed text rather than a string resource, the same one ReadCaptions
  // supplies for older books.
  captions[kPageCaptionCount - 1] = std::string(kLastPageCaption);
  return captions;
}

// The converter used until the program installs the wizard: it tells the user which version
// the file has and converts nothing.
class TReportingConverter : public IBookConverter {
 public:
  bool ConvertBook(const std::string& fileName, int oldVersion) override {
    ShowAccessError(FileTitleText(fileName), OldVersionReason(oldVersion));
    return false;
  }
};

TReportingConverter g_reportingConverter;
// Null stands for the reporting converter. The pointer does not own its object, so an installed
// converter must live until it is replaced.
IBookConverter* g_converter = nullptr;

// Sets the hourglass when it goes out of scope, whatever happened before.
struct THourGlassOnExit {
  ~THourGlassOnExit() { UI().SetScreenCursor(crHourGlass); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBookData

TBookData::TBookData(std::string fileName) : created_(Now()), fileName_(std::move(fileName)) { LoadDefaults(); }

// The order of the reads is the file layout. A short stream need not stop the constructor, so the
// caller has to test the stream's failure flag before it uses the book, as ReadBookStream does.
TBookData::TBookData(TStream& s) {
  version_ = s.ReadWord();
  const int v = version_;
  categories_ = TCategoryList(s, v);
  templates_ = TTemplateList(s, v);

  docViewStyle_ = s.ReadWord();
  docsByDescription_ = s.ReadFlag();
  listWidth_ = s.ReadWord();
  // What an older layout lacks keeps the initial value of its member: a version 2 book gets 60 and
  // 122 here.
  if (v >= kVersionTitleWidths) {
    titleWidth_ = s.ReadWord();
    subNameWidth_ = s.ReadWord();
  }
  entryPage_ = s.ReadWord();
  created_ = s.ReadDouble();
  updated_ = s.ReadDouble();
  windowState_ = s.ReadByte();
  showCompleted_ = s.ReadFlag();
  bounds_.Left = s.ReadWord();
  bounds_.Top = s.ReadWord();
  bounds_.Right = s.ReadWord();
  bounds_.Bottom = s.ReadWord();
  selectedIndex_ = s.ReadWord();
  topIndex_ = s.ReadWord();
  if (v >= kVersionFourColumns) {
    for (int& w : reminderColumns_) w = s.ReadWord();
  } else {
    // A version 1 book stores three column widths. They are read and dropped, because the captions
    // start right behind them, and all four columns then get the standard widths.
    for (int i = 0; i < kReminderColumnCount - 1; ++i) s.ReadWord();
    reminderColumns_ = {22, 39, 120, 40};
  }

  captions_ = ReadCaptions(s, v);
  defaultKeys_ = TIndexList(s, v);
  filters_ = TFilterList(s, v);
  entries_ = TRecordList(s, v);
  insertFields_ = TIndexList(s, v);
  includeBlankFields_ = s.ReadFlag();
  labelTelephoneFields_ = s.ReadFlag();
  // A version 1 book ends before these two fields, so event notes stay shown and the sort order
  // stays 1.
  if (v >= kVersionFourColumns) {
    showEventNotes_ = s.ReadFlag();
    reminderSortOrder_ = s.ReadWord();
  }
  modified_ = false;
  changes_ = 0;
}

TBookData::~TBookData() = default;

void TBookData::Store(TStream& s) {
  // The constant is written instead of version_, because the fields below always follow the newest
  // layout. With the older number of a book read from an old file, the reading constructor would
  // skip fields that are present.
  s.WriteWord(kBookFileVersion);
  categories_.Store(s);
  templates_.Store(s);

  s.WriteWord(docViewStyle_);
  s.WriteFlag(docsByDescription_);
  s.WriteWord(listWidth_);
  s.WriteWord(titleWidth_);
  s.WriteWord(subNameWidth_);
  s.WriteWord(entryPage_);
  s.WriteDouble(created_);
  s.WriteDouble(updated_);
  s.WriteByte(static_cast<std::uint8_t>(windowState_));
  s.WriteFlag(showCompleted_);
  s.WriteWord(bounds_.Left);
  s.WriteWord(bounds_.Top);
  s.WriteWord(bounds_.Right);
  s.WriteWord(bounds_.Bottom);
  s.WriteWord(selectedIndex_);
  s.WriteWord(topIndex_);
  for (int w : reminderColumns_) s.WriteWord(w);

  for (const std::string& caption : captions_) WriteStreamPChar(caption, s);
  defaultKeys_.Store(s);
  filters_.Store(s);
  entries_.Store(s);
  insertFields_.Store(s);
  s.WriteFlag(includeBlankFields_);
  s.WriteFlag(labelTelephoneFields_);
  s.WriteFlag(showEventNotes_);
  s.WriteWord(reminderSortOrder_);
}

void TBookData::LoadBuiltInDefaults() {
  templates_ = TTemplateList::CreateDefault();
  categories_ = TCategoryList::CreateDefault();
  // Starting from empty lists keeps a repeated call from appending the same keys and fields to
  // those already there.
  defaultKeys_ = TIndexList();
  defaultKeys_.Add(efTitle, true);
  defaultKeys_.Add(efFirstName, true);
  defaultKeys_.Add(efSurname, true);
  insertFields_ = TIndexList();
  // Address fields are shifted by kAddressKeyBase, so that one list can hold entry fields and
  // address fields without confusing their numbers.
  for (int field : {int(efTitle), int(efFirstName), int(efSurname), kAddressKeyBase + afPosition,
                    kAddressKeyBase + afCompany, kAddressKeyBase + afAddress})
    insertFields_.Add(field, false);
  includeBlankFields_ = false;
  labelTelephoneFields_ = false;
  captions_ = BuiltInCaptions();
}

// Everything is read into local objects first and moved into the book only after the closing
// signature has been accepted. A file that turns out damaged halfway therefore cannot leave the
// book with a mixture of old and new definitions.
bool TBookData::LoadDefaults() {
  try {
    std::string bytes;
    if (ReadWholeFile(BookDefaultsFileName(), bytes)) {
      TStream s(std::move(bytes));
      std::string reason;
      int status = kBookStatusInvalid;
      if (CheckBookSignature(s, reason, true, status)) {
        // The defaults file has no version word, so its parts are read in the current layout.
        // Their order must match SaveDefaults and is not that of a book body, where the categories
        // come first.
        TTemplateList templates(s, kBookFileVersion);
        TIndexList keys(s, kBookFileVersion);
        TCategoryList categories(s, kBookFileVersion);
        TIndexList fields(s, kBookFileVersion);
        const bool includeBlank = s.ReadFlag();
        const bool labelTelephones = s.ReadFlag();
        TCaptionArray captions = ReadCaptions(s, kBookFileVersion);
        // The failure flag is tested before the signature, since a short read makes the position
        // meaningless. A stream already at its end has no closing signature left to check.
        if (!s.Failed() && !s.AtEnd() && CheckBookSignature(s, reason, false, status)) {
          templates_ = std::move(templates);
          defaultKeys_ = std::move(keys);
          categories_ = std::move(categories);
          insertFields_ = std::move(fields);
          includeBlankFields_ = includeBlank;
          labelTelephoneFields_ = labelTelephones;
          captions_ = std::move(captions);
          return true;
        }
      }
    }
  } catch (const std::exception&) {
    // A defaults file that cannot be read gives the built-in defaults.
  }
  // A missing file, a refused signature, a short body and an exception all arrive here.
  LoadBuiltInDefaults();
  return false;
}

bool TBookData::SaveDefaults() {
  const std::string fileName = BookDefaultsFileName();
  std::string image;
  // Only the building of the image is guarded here; the file is first touched by SaveFileReported,
  // which gets a complete image.
  try {
    TStream s;
    WriteSignature(s, kBookSignature);
    templates_.Store(s);
    defaultKeys_.Store(s);
    categories_.Store(s);
    insertFields_.Store(s);
    s.WriteFlag(includeBlankFields_);
    s.WriteFlag(labelTelephoneFields_);
    for (const std::string& caption : captions_) WriteStreamPChar(caption, s);
    WriteSignature(s, kBookSignature);
    image = s.TakeBytes();
  } catch (const std::exception& e) {
    ReportFileError(fileName, e.what());
    return false;
  }
  return SaveFileReported(fileName, image);
}

void TBookData::CreateCurrentEntry() { currentEntry_ = std::make_unique<TRecord>(); }

void TBookData::SetTemplates(const TTemplateList& list, bool discard) {
  // CreateCopy builds a separate list before the assignment, so this needs no test for the book's
  // own list as SetFilters does.
  if (!discard) templates_ = list.CreateCopy();
}

void TBookData::SetCategories(const TCategoryList& list, bool discard) {
  if (!discard) categories_ = list.CreateCopy();
}

void TBookData::SetFilters(const TFilterList& list, bool discard) {
  // Handing in the book's own list is allowed and changes nothing; the address test avoids
  // assigning a list to itself.
  if (!discard && &list != &filters_) filters_ = list;
}

void TBookData::SetIndexKeys(const TIndexList& list, bool discard) {
  if (!discard && &list != &defaultKeys_) defaultKeys_ = list;
}

void TBookData::SetInsertFields(const TIndexList& list, bool discard) {
  if (!discard && &list != &insertFields_) insertFields_ = list;
}

void TBookData::ListAddressTemplateNames(std::vector<std::string>& names) const {
  if (!currentEntry_) return;
  for (const auto& address : currentEntry_->Addresses()) {
    if (!address) continue;
    const int t = templates_.IndexOfNumber(address->TemplateNumber());
    // The test leaves out position 0 as well as the negative position of a number that was not
    // found.
    if (t >= 1) names.push_back(templates_.NameOf(t));
  }
}

TRemindersList* TBookData::EntryReminders(int i) {
  TRecord* entry = entries_.Get(i);
  // The pointer leads into the entry itself and must not be kept after that entry is removed.
  return entry ? &entry->Reminders() : nullptr;
}

const TRemindersList* TBookData::EntryReminders(int i) const {
  const TRecord* entry = entries_.Get(i);
  return entry ? &entry->Reminders() : nullptr;
}

int TBookData::ReminderColumnWidth(int i) const {
  return i >= 0 && i < kReminderColumnCount ? reminderColumns_[static_cast<std::size_t>(i)] : -1;
}

void TBookData::SetReminderColumnWidth(int i, int w) {
  if (i >= 0 && i < kReminderColumnCount) reminderColumns_[static_cast<std::size_t>(i)] = w;
}

std::string TBookData::GetPageCaption(int i) const {
  return i >= 0 && i < kPageCaptionCount ? captions_[static_cast<std::size_t>(i)] : std::string();
}

void TBookData::SetPageCaption(int i, std::string_view text) {
  if (i >= 0 && i < kPageCaptionCount) captions_[static_cast<std::size_t>(i)] = TrimCut(text);
}

// ---------------------------------------------------------------------------------------------
// Conversion hook

IBookConverter& BookConverter() { return g_converter ? *g_converter : g_reportingConverter; }

// The answer can be passed in again later to put the previous converter back, including null for
// the reporting one.
IBookConverter* SetBookConverter(IBookConverter* converter) { return std::exchange(g_converter, converter); }

// ---------------------------------------------------------------------------------------------
// The book routines

std::string BookDefaultsFileName() {
  std::string dir = Options().ConfigDirectory;
  // Loading and saving the defaults both take their name from here, so they agree on the Windows
  // directory when no configuration directory is set.
  if (dir.empty()) dir = WindowsDirectory();
  return IncludeTrailingSlash(dir) + std::string(kDefaultsFileTitle);
}

std::unique_ptr<TBookData> NewBook(const std::string& fileName) { return std::make_unique<TBookData>(fileName); }

namespace {

// The checks and the body of a book file, in the order ReadBookImage gives.
std::unique_ptr<TBookData> ReadBookStream(TStream& s, std::string& reason, int& status) {
  status = kBookStatusInvalid;
  if (!CheckBookSignature(s, reason, true, status)) return nullptr;
  // The end of the file is checked before the body is built, so a file that was cut short can be
  // refused without creating its lists.
  if (!CheckBookTrailer(s, reason, status)) return nullptr;
  std::unique_ptr<TBookData> book;
  try {
    book = std::make_unique<TBookData>(s);
  } catch (const std::exception&) {
    // An exception from the body is turned into the failure flag, so that it ends in the same
    // corrupt-book answer as a short read.
    s.SetFailed();
  }
  if (s.Failed()) {
    reason = std::string(kReasonBookCorrupt);
    status = kBookStatusInvalid;
    return nullptr;
  }
  // The stream now stands right behind the body. A correct trailer alone does not prove that the
  // body reaches it; extra bytes between the two are caught here.
  if (!CheckBookSignature(s, reason, false, status)) return nullptr;
  return book;
}

// A book file read as ReadBookImage reads its image. A regular file is read piece by piece, so
// that its image is not held beside the book being built; anything else is read whole.
std::unique_ptr<TBookData> ReadBookFile(const std::string& fileName, std::string& reason, int& status) {
  // The source is declared before the stream that reads from it and so outlives it.
  TFileStreamSource source(fileName);
  if (source.Opened()) {
    TStream s(source);
    auto book = ReadBookStream(s, reason, status);
    // A read error in the middle of the file looks like a damaged body to the checks. Asking the
    // source afterwards turns it into an open error, and a book that was built is dropped.
    if (source.ReadFailed()) throw EFOpenError(Format("Cannot open file %s", {fileName}));
    return book;
  }
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes)) throw EFOpenError(Format("Cannot open file %s", {fileName}));
  return ReadBookImage(std::move(bytes), reason, status);
}

}  // namespace

std::unique_ptr<TBookData> ReadBookImage(std::string bytes, std::string& reason, int& status) {
  TStream s(std::move(bytes));
  return ReadBookStream(s, reason, status);
}

namespace {

std::unique_ptr<TBookData> LoadBookFile(const std::string& fileName, bool allowConversion) {
  std::string reason;
  int status = kBookStatusInvalid;
  auto book = ReadBookFile(fileName, reason, status);
  if (book) {
    book->SetFileName(fileName);
    return book;
  }
  if (allowConversion && IsOldVersionStatus(status)) {
    RestoreStatusPage();
    bool converted = false;
    {
      // The inner block ends the guard's life before the progress text is shown, and the hourglass
      // also returns when ConvertBook throws.
      THourGlassOnExit hourGlass;
      UI().SetScreenCursor(crDefault);
      converted = BookConverter().ConvertBook(fileName, status);
    }
    // No message is shown here, because the converter has already dealt with the user.
    if (!converted) return nullptr;
    ShowProgressStatus(LoadStr(kStrLoadingBook));
    // The converted file is loaded once; should it still be of an old version, that is a
    // plain failure and the wizard is not shown again.
    return LoadBookFile(fileName, false);
  }
  ShowAccessError(FileTitleText(fileName), reason);
  return nullptr;
}

}  // namespace

std::unique_ptr<TBookData> LoadBook(const std::string& fileName, bool allowConversion) {
  // This is done once per load; the reload after a conversion calls LoadBookFile directly and does
  // not repeat it.
  RemoveStaleTempFiles(fileName);
  return LoadBookFile(fileName, allowConversion);
}

std::string BookFileImage(TBookData& book) {
  // Room for an image of about the size of the file it replaces, so that a large book is not
  // copied again and again while its image grows.
  std::string room;
  struct stat st {};
  // A file of 1,600,000 bytes reserves 1,600,000 + 100,000 + 4,096 = 1,704,096 bytes, which leaves
  // some growth. A new book without a file starts with no reserve. The size is used only for a
  // regular file.
  if (!book.FileName().empty() && ::stat(book.FileName().c_str(), &st) == 0 && S_ISREG(st.st_mode))
    room.reserve(static_cast<std::size_t>(st.st_size) + static_cast<std::size_t>(st.st_size) / 16 + 4096);
  TStream s(std::move(room));
  WriteSignature(s, kBookSignature);
  book.Store(s);
  WriteSignature(s, kBookSignature);
  return s.TakeBytes();
}

std::string BookBackupName(const std::string& fileName) { return BackupCopyName(fileName, kBackupExtension); }

bool SaveBook(TBookData& book, bool makeBackup) {
  const std::string fileName = book.FileName();
  bool saved = false;
  try {
    std::string image;
    // A failure to build the image has a text worth showing and is reported here, while the outer
    // handler only beeps.
    try {
      image = BookFileImage(book);
    } catch (const std::exception& e) {
      ReportFileError(fileName, e.what());
      return false;
    }
    if (!SaveFileReported(fileName, image)) return false;
    // The book is marked before the backup is tried. Should the backup throw, the outer handler
    // answers true from saved, and the book does not count as modified although its file is
    // written.
    book.MarkSaved();
    saved = true;

    if (makeBackup && Options().Backup) MakeBackupCopy(fileName, kBackupExtension);
    return true;
  } catch (...) {
    // Nothing escapes a save; what failed before the file was written left it as it was.
    MessageBeep();
    return saved;
  }
}

bool InheritCategories(TBookData& book, const std::string& fileName) {
  // The plain comparison also covers a name with no file on disk; SameFile finds the same file
  // under another name.
  if (fileName == book.FileName() || SameFile(fileName, book.FileName())) return false;
  std::string bytes;
  if (!ReadWholeFile(fileName, bytes)) throw EFOpenError(Format("Cannot open file %s", {fileName}));
  TStream s(std::move(bytes));
  std::string reason;
  int status = kBookStatusInvalid;
  if (!CheckBookSignature(s, reason, true, status)) {
    ShowAccessError(ExtractFileName(fileName), reason);
    return false;
  }
  // The version word and the category list open the body, so nothing behind them is read and the
  // trailer is not checked.
  const int version = s.ReadWord();
  bool merged = false;
  try {
    // The failure flag is tested first, because a version from a failed read must not choose the
    // layout for MergeFrom.
    merged = !s.Failed() && book.Categories().MergeFrom(version, s);
  } catch (const std::exception&) {
    merged = false;
  }
  if (!merged) {
    ShowAccessError(ExtractFileName(fileName), kReasonBookCorrupt);
    return false;
  }
  return true;
}
