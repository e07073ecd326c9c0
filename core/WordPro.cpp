#include "core/WordPro.h"

#include <algorithm>
#include <utility>

#include "core/Address.h"
#include "core/AtomicFile.h"
#include "core/BookData.h"
#include "core/CommonFiles.h"
#include "core/CommonText.h"
#include "core/EntryLists.h"
#include "core/Record.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kStrNotDefined = 74;
constexpr int kStrNotRunning = 127;
// Strings 295 to 312 alternate between a name and its title text, which is why
// DefaultWordProcessors steps by two.
constexpr int kStrFirstDefault = 295;
constexpr int kStrLastDefault = 312;
constexpr int kStrInsertError = 443;
constexpr int kStrNoData = 444;
constexpr int kHeadingDenied = 1000;

// The shortest stored word processor: two empty texts.
constexpr std::size_t kMinItemBytes = 4;
// Window titles are looked at up to this length.
constexpr std::size_t kMaxWindowTitle = 257;

// Answers a reference to the owning pointer, so callers replace or free the list by assigning
// through it. Whatever they replace is destroyed at once, together with its items.
std::unique_ptr<TWordProList>& ProgramList() {
  static std::unique_ptr<TWordProList> list;
  return list;
}

std::string& SearchTitle() {
  static std::string title;
  return title;
}

// Holds the result of the latest search, and keeps it until the next one starts.
TWindowHandle& FoundWindow() {
  static TWindowHandle window = 0;
  return window;
}

// The desktop until the platform installs its own: no windows, no clipboard.
class TNoWindows : public IWindowList {
 public:
  void EnumWindows(const std::function<bool(TWindowHandle, const std::string&)>&) override {}
  bool IsMinimised(TWindowHandle) override { return false; }
  void Restore(TWindowHandle) override {}
  bool Activate(TWindowHandle) override { return false; }
  void SendKeyEvent(int, bool) override {}
};

class TNoClipboard : public ITextClipboard {
 public:
  bool SetText(const std::string&) override { return false; }
};

IWindowList*& InstalledWindows() {
  static IWindowList* windows = nullptr;
  return windows;
}

ITextClipboard*& InstalledClipboard() {
  static ITextClipboard* clipboard = nullptr;
  return clipboard;
}

// Appends as much of more as fits in max bytes: with 5 bytes in text and max 7, "abc" adds "ab".
// The early return also keeps the unsigned subtraction below from wrapping round.
void AppendCut(std::string& text, std::string_view more, std::size_t max) {
  if (text.size() >= max) return;
  text.append(more.substr(0, max - text.size()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TWordPro

TWordPro::TWordPro(std::string_view name, std::string_view title) {
  SetName(name);
  SetTitle(title);
}

// The two reads are separate statements because their order must match Store: name first, then
// title.
TWordPro::TWordPro(TStream& s) {
  SetName(ReadStreamText(s));
  SetTitle(ReadStreamText(s));
}

void TWordPro::Store(TStream& s) const {
  WriteStreamPChar(name_, s);
  WriteStreamPChar(title_, s);
}

void TWordPro::SetName(std::string_view name) { name_ = Trim(name); }
void TWordPro::SetTitle(std::string_view title) { title_ = Trim(title); }

// ---------------------------------------------------------------------------------------------
// TWordProList

TWordProList::TWordProList() : current_(LoadStr(kStrNotDefined)) {}

void TWordProList::Load(int /*version*/, TStream& s) {
  // The minimum item size lets the stream reject an impossible count before anything is reserved:
  // 100 items need at least 400 bytes.
  const std::size_t count = s.ReadCount(kMinItemBytes);
  SetCurrent(ReadStreamText(s));
  Reserve(count);
  // The base class is named because the Add with two texts in this class hides the one that takes
  // an item. The loop stops at the first failure; ReadWordProcessorFile then drops the partly
  // filled list.
  for (std::size_t i = 0; i < count && !s.Failed(); ++i) TMyList<TWordPro>::Add(std::make_unique<TWordPro>(s));
}

void TWordProList::Store(int /*version*/, TStream& s) {
  // Packing comes first so that the count written equals the items that follow, and so that the
  // loop below meets no empty slot. It changes the list, which is why Store is not const.
  Pack();
  s.WriteCount(static_cast<std::size_t>(Count()));
  WriteStreamPChar(current_, s);
  for (const auto& item : *this) item->Store(s);
}

std::string TWordProList::NameOf(int i) const {
  const TWordPro* item = At(i);
  return item ? item->GetName() : std::string();
}

std::string TWordProList::TitleOf(int i) const {
  const TWordPro* item = At(i);
  return item ? item->GetTitle() : std::string();
}

void TWordProList::SetName(int i, std::string_view name) {
  if (TWordPro* item = At(i)) item->SetName(name);
}

void TWordProList::SetTitle(int i, std::string_view title) {
  if (TWordPro* item = At(i)) item->SetTitle(title);
}

int TWordProList::Add(std::string_view name, std::string_view title) {
  return TMyList<TWordPro>::Add(std::make_unique<TWordPro>(name, title));
}

void TWordProList::Replace(TWordPro* item, std::string_view name, std::string_view title) {
  if (!item || IndexOf(item) < 0) return;
  // Must be decided before SetName below overwrites the old name. The selection is held as a name,
  // not as a pointer, so a rename would otherwise leave it pointing at nothing.
  const bool selected = item->GetName() == current_;
  item->SetName(name);
  item->SetTitle(title);
  // Takes the name back from the item, where it is already trimmed.
  if (selected) SetCurrent(item->GetName());
}

void TWordProList::SetCurrent(std::string_view name) { current_ = Trim(name); }

// ---------------------------------------------------------------------------------------------
// The file

std::unique_ptr<TWordProList> DefaultWordProcessors() {
  auto list = std::make_unique<TWordProList>();
  // Pairs run 295/296, 297/298 up to 311/312, which makes nine; the test on id + 1 keeps a name
  // from being loaded without its title.
  for (int id = kStrFirstDefault; id + 1 <= kStrLastDefault; id += 2) list->Add(LoadStr(id), LoadStr(id + 1));
  list->SetCurrent(LoadStr(kStrNotDefined));
  return list;
}

// Frames the list with the same signature at both ends, the layout version following the first
// one. ReadWordProcessorFile expects exactly this order.
std::string WordProcessorFileBytes(TWordProList& list) {
  TStream s;
  WriteSignature(s, kBookSignature);
  s.WriteWord(kWordProFileVersion);
  list.Store(kWordProFileVersion, s);
  WriteSignature(s, kBookSignature);
  return s.TakeBytes();
}

std::unique_ptr<TWordProList> ReadWordProcessorFile(const std::string& bytes) {
  TStream s(bytes);
  std::string reason;
  int status = 0;
  if (!CheckBookSignature(s, reason, false, status)) return nullptr;
  const int version = s.ReadWord();
  auto list = std::make_unique<TWordProList>();
  list->Load(version, s);
  // Being at the end already is a failure here, because the closing signature must still follow; a
  // file cut off after the last item is refused this way.
  if (s.Failed() || s.AtEnd()) return nullptr;
  // The closing signature follows the list.
  if (!CheckBookSignature(s, reason, false, status) || s.Failed()) return nullptr;
  return list;
}

// ---------------------------------------------------------------------------------------------
// The program's list

TWordProList* WordProcessors() { return ProgramList().get(); }

std::string WordProcessorFileName(const std::string& configDir) {
  return IncludeTrailingSlash(configDir) + std::string(kWordProFileName);
}

void LoadWordProcessors(const std::string& configDir) {
  ProgramList().reset();
  std::string bytes;
  std::unique_ptr<TWordProList> list;
  if (ReadWholeFile(WordProcessorFileName(configDir), bytes)) list = ReadWordProcessorFile(bytes);
  // An unreadable file and a rejected one both leave list null, so after loading there is always a
  // list.
  ProgramList() = list ? std::move(list) : DefaultWordProcessors();
}

bool SaveWordProcessors(const std::string& configDir) {
  TWordProList* list = WordProcessors();
  if (!list) return true;
  const std::string path = WordProcessorFileName(configDir);
  std::string bytes;
  // The whole contents are built in memory before the file is touched, so a text or count too
  // large to store cannot damage the existing file.
  try {
    bytes = WordProcessorFileBytes(*list);
  } catch (const TStreamError& e) {
    ReportFileError(path, e.what());
    return false;
  }
  return SaveFileReported(path, bytes);
}

void FreeWordProcessors() { ProgramList().reset(); }

// Existing lines are kept and the names are added after them. The item pointers stay usable only
// while the list lives: loading, replacing or freeing it invalidates them.
void FillWordProcessorList(std::vector<TWordProLine>& lines) {
  TWordProList* list = WordProcessors();
  if (!list) return;
  lines.reserve(lines.size() + static_cast<std::size_t>(list->Count()));
  for (const auto& item : *list) lines.push_back({item->GetName(), item.get()});
}

std::unique_ptr<TWordProList> CopyWordProcessors() {
  const TWordProList* list = WordProcessors();
  return list ? std::make_unique<TWordProList>(*list) : nullptr;
}

void ReplaceWordProcessors(std::unique_ptr<TWordProList>& list, bool discard) {
  if (discard) {
    list.reset();
    return;
  }
  // Stores a copy, so the caller can go on editing its own list. The former program list is
  // destroyed here, and with it the items that earlier pointers refer to.
  if (list) ProgramList() = std::make_unique<TWordProList>(*list);
}

std::string GetCurrentWordProcessor() {
  const TWordProList* list = WordProcessors();
  return list ? list->GetCurrent() : LoadStr(kStrNotDefined);
}

void SetCurrentWordProcessor(std::string_view name) {
  if (TWordProList* list = WordProcessors()) list->SetCurrent(name);
}

std::string FindWordProcessorTitle(std::string_view name) {
  const TWordProList* list = WordProcessors();
  if (!list) return std::string();
  // Runs backwards so that the last of several equal names wins.
  for (int i = list->Count() - 1; i >= 0; --i)
    if (SameText(list->NameOf(i), name)) return list->TitleOf(i);
  return std::string();
}

void StoreWordProcessor(std::string_view name, std::string_view title, TWordPro* item) {
  TWordProList* list = WordProcessors();
  if (!list) return;
  if (item)
    list->Replace(item, name, title);
  else
    list->Add(name, title);
}

void DeleteWordProcessor(TWordPro* item) {
  TWordProList* list = WordProcessors();
  if (!list || !item) return;
  const int i = list->IndexOf(item);
  if (i < 0) return;
  // The name is compared before the deletion, while the item is still in the list. Without this
  // step the selection would name an entry that no longer exists.
  if (item->GetName() == list->GetCurrent()) list->SetCurrent(LoadStr(kStrNotDefined));
  list->Delete(i);
}

// ---------------------------------------------------------------------------------------------
// The desktop

IWindowList& DesktopWindows() {
  static TNoWindows none;
  IWindowList* w = InstalledWindows();
  return w ? *w : none;
}

// Handing back the former pointer lets a caller install its own desktop for a while and then put
// the old one back.
IWindowList* SetDesktopWindows(IWindowList* windows) { return std::exchange(InstalledWindows(), windows); }

ITextClipboard& DesktopClipboard() {
  static TNoClipboard none;
  ITextClipboard* c = InstalledClipboard();
  return c ? *c : none;
}

ITextClipboard* SetDesktopClipboard(ITextClipboard* clipboard) {
  return std::exchange(InstalledClipboard(), clipboard);
}

// ---------------------------------------------------------------------------------------------
// The window search

const std::string& WordProTitle() { return SearchTitle(); }
TWindowHandle WordProWindow() { return FoundWindow(); }

// Callback of EnumWindows: true asks for the next window, false ends the search. It relies on
// FindWordProWindow having stored the wanted text in upper case, since only the window's title is
// folded here.
bool FindWordProWindowProc(TWindowHandle window, const std::string& title) {
  const std::string& wanted = SearchTitle();
  if (wanted.empty()) return false;  // nothing to look for: no window can match
  const std::string upper = UpperCase(std::string_view(title).substr(0, std::min(title.size(), kMaxWindowTitle)));
  if (upper.find(wanted) == std::string::npos) return true;
  // Skips help windows, whose titles may contain the wanted text too: with "WRITE" wanted, "Write
  // Help" is passed over and "Write - Letter" is taken.
  if (upper.find(" HELP") != std::string::npos) return true;
  FoundWindow() = window;
  return false;
}

bool FindWordProWindow(IWindowList& windows) {
  // Clears the former result first, so that a failed search cannot leave an old handle for
  // InsertIntoWordProcessor.
  FoundWindow() = 0;
  SearchTitle() = UpperCase(FindWordProcessorTitle(GetCurrentWordProcessor()));
  // With no selection, or a selected name without a title, the enumeration is skipped and the
  // message below appears.
  if (!SearchTitle().empty()) windows.EnumWindows(FindWordProWindowProc);
  if (FoundWindow() != 0) return true;
  ShowMessageDlg(kHeadingDenied, FmtLoadStr(kStrNotRunning, {GetCurrentWordProcessor()}), mkError, bsOK);
  return false;
}

bool FindWordProWindow() { return FindWordProWindow(DesktopWindows()); }

// ---------------------------------------------------------------------------------------------
// The insertion text

TInsertionBuilder::TInsertionBuilder(const TInsertionSource& source, int templateIndex)
    : source_(source), templateIndex_(templateIndex) {}

// Picks the separator from this code and the previous one. Codes 0 and 1 with "Ann" and "Lee" give
// "Ann Lee"; code 23 after them starts a new line. A skipped empty value leaves the previous code
// as it was, so names on either side of it are still joined by a blank.
void TInsertionBuilder::AppendInsertionLine(std::string& text, std::string_view value, int code) {
  if (value.empty() && !source_.IncludeBlankFields) return;
  if (code < 3 && previous_ >= 0 && previous_ <= 2)
    text += ' ';
  else if (!text.empty())
    text += "\r\n";
  previous_ = code;
  const int field = code - kAddressKeyBase;
  // The template counts its dial buttons differently from the address fields: code 23 is address
  // field 3 but button 7 (23 - 16). The caption is looked up by the address field.
  if (source_.Templates && TAddress::IsTelephoneField(field) && source_.Templates->ShowOf(templateIndex_, code - 16)) {
    text += source_.Templates->CaptionOf(templateIndex_, field);
    text += ":\t";
  }
  text += value;
}

// Walks the insert fields in their order and appends each value, cutting as it goes so that the
// closing CR LF always fits. Negative codes are skipped, codes below kAddressKeyBase come from the
// entry, and the rest come from the chosen address.
std::string BuildInsertionText(const TInsertionSource& source, int addressIndex, int templateIndex, int addressFormat) {
  constexpr std::size_t kMaxBody = kMaxInsertionText - 2;  // room for the closing CR LF
  std::string text;
  if (!source.InsertFields) return text;
  const TAddress* address = source.Entry ? source.Entry->Addresses().At(addressIndex) : nullptr;
  // The builder keeps a reference to source, so source must outlive it. One builder serves the
  // fields and the address lines, because it carries the previous code from one to the next.
  TInsertionBuilder builder(source, templateIndex);
  auto append = [&](std::string_view value, int code) {
    builder.AppendInsertionLine(text, value, code);
    if (text.size() > kMaxBody) text.resize(kMaxBody);
  };

  for (int i = 0; i < source.InsertFields->Count(); ++i) {
    const int code = source.InsertFields->FieldOf(i);
    if (code < 0) continue;
    if (code < kAddressKeyBase) {
      append(source.Entry ? source.Entry->GetField(code) : std::string(), code);
    } else if (code == kAddressKeyBase + afAddress) {
      const std::string addressText = address ? address->AddressText() : std::string();
      // The address is assembled in a text of its own, so its first line gets no line break and
      // its length can be limited separately.
      std::string block;
      auto line = [&](std::string_view value) {
        builder.AppendInsertionLine(block, value, code);
        if (block.size() > kMaxInsertionBlock) block.resize(kMaxInsertionBlock);
      };
      switch (addressFormat) {
        // Both formats give up to five lines; empty ones drop out unless blank fields are
        // included.
        case fmtSeparateFields:
        case fmtUKPostal:
          for (int n = 1; n <= 5; ++n) line(GetTextLine(addressText, n));
          break;
        case fmtUSPostal: {
          line(GetTextLine(addressText, 1));
          line(GetTextLine(addressText, 2));
          // Town and state on one line, three blanks apart; a line of blanks alone (neither
          // there) counts as an empty value.
          const std::string town = GetTextLine(addressText, 3);
          const std::string state = GetTextLine(addressText, 4);
          // "Austin" and "TX" become "Austin   TX".
          line(town.empty() && state.empty() ? std::string() : town + "   " + state);
          line(GetTextLine(addressText, 5));
          break;
        }
        // Any other format takes the address text as it stands, with its own line breaks, cut to
        // the block limit.
        default: block = addressText.substr(0, std::min(addressText.size(), kMaxInsertionBlock)); break;
      }
      if (!block.empty() || source.IncludeBlankFields) {
        // The break between the earlier fields and the block is added here, because the builder
        // saw only the block.
        if (!text.empty()) AppendCut(text, "\r\n", kMaxBody);
        AppendCut(text, block, kMaxBody);
        // Whatever follows the address starts on a line of its own.
        builder.SetPreviousCode(code);
      }
    } else {
      append(address ? address->GetField(code - kAddressKeyBase) : std::string(), code);
    }
  }
  // Stays empty, without a CR LF, so that InsertIntoWordProcessor can recognise that there is
  // nothing to insert.
  if (text.empty()) return text;
  text += "\r\n";
  return text;
}

// ---------------------------------------------------------------------------------------------
// Insertion

bool CopyTextToClipboard(ITextClipboard& clipboard, const std::string& text) { return clipboard.SetText(text); }

bool CopyTextToClipboard(const std::string& text) { return CopyTextToClipboard(DesktopClipboard(), text); }

void SendKeyEvent(IWindowList& windows, int virtualKey, bool keyUp) { windows.SendKeyEvent(virtualKey, keyUp); }

void SendKeyEvent(int virtualKey, bool keyUp) { SendKeyEvent(DesktopWindows(), virtualKey, keyUp); }

TInsertionSource InsertionSourceOf(const TBookData& book) {
  // Holds pointers into the book, so the result must not be used after the book is gone or its
  // current entry has changed.
  return TInsertionSource{book.CurrentEntry(), &book.InsertFields(), book.IncludeBlankFields(), &book.Templates()};
}

// Each step runs only if the one before it succeeded: the text and the window are checked before
// the clipboard's contents are replaced. True means the keystrokes were sent, not that the word
// processor accepted them.
bool InsertIntoWordProcessor(IWindowList& windows, ITextClipboard& clipboard, const TInsertionSource& source,
                             int addressIndex, int templateIndex, int addressFormat) {
  const std::string text = BuildInsertionText(source, addressIndex, templateIndex, addressFormat);
  if (text.empty()) {
    ShowMessageDlg(kHeadingDenied, LoadStr(kStrNoData), mkError, bsOK);
    return false;
  }
  // No search happens here: this is the window left by the latest FindWordProWindow, so that call
  // must come first.
  const TWindowHandle window = WordProWindow();
  if (window == 0) {
    ShowMessageDlg(kHeadingDenied, FmtLoadStr(kStrNotRunning, {GetCurrentWordProcessor()}), mkError, bsOK);
    return false;
  }
  if (!CopyTextToClipboard(clipboard, text)) {
    ShowMessageDlg(kHeadingDenied, LoadStr(kStrInsertError), mkError, bsOK);
    return false;
  }
  if (windows.IsMinimised(window)) windows.Restore(window);
  // Keystrokes go to whichever window has the keyboard: never send them elsewhere.
  if (!windows.Activate(window)) {
    ShowMessageDlg(kHeadingDenied, LoadStr(kStrInsertError), mkError, bsOK);
    return false;
  }
  // Shift must be down around the whole Insert keystroke, and both keys are released in reverse
  // order; without the last event Shift would stay pressed for the user.
  SendKeyEvent(windows, vkShift, false);
  SendKeyEvent(windows, vkInsert, false);
  SendKeyEvent(windows, vkInsert, true);
  SendKeyEvent(windows, vkShift, true);
  return true;
}

bool InsertIntoWordProcessor(const TInsertionSource& source, int addressIndex, int templateIndex, int addressFormat) {
  return InsertIntoWordProcessor(DesktopWindows(), DesktopClipboard(), source, addressIndex, templateIndex,
                                 addressFormat);
}

bool InsertIntoWordProcessor(const TBookData& book, int addressIndex, int templateIndex, int addressFormat) {
  return InsertIntoWordProcessor(InsertionSourceOf(book), addressIndex, templateIndex, addressFormat);
}
