// Word processors and the insertion of an entry into a running word processor.
//
// The user picks from one program-wide list of word processors, each a name and the text that
// the title bar of its running main window contains; the list is kept in the configuration file
// QUILLDEX.TPW. Insertion finds that window among the desktop's top-level windows, puts the
// entry's text on the clipboard, brings the window to the front and simulates Shift+Insert.
// The desktop (its windows, the keyboard and the clipboard) is reached through two small
// interfaces that the platform layer implements and tests replace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MyList.h"
#include "core/Stream.h"

class TBookData;
class TRecord;
class TTemplateList;
class TIndexList;

// ---------------------------------------------------------------------------------------------
// One word processor.
class TWordPro {
 public:
  TWordPro(std::string_view name, std::string_view title);
  // Reads the name, then the title-bar text.
  explicit TWordPro(TStream& s);
  TWordPro(const TWordPro&) = default;
  TWordPro& operator=(const TWordPro&) = default;
  static std::unique_ptr<TWordPro> CreateCopy(const TWordPro& source) { return std::make_unique<TWordPro>(source); }

  // Writes the name, then the title-bar text. Raises TStreamError for a text over 65534 bytes.
  void Store(TStream& s) const;

  const std::string& GetName() const { return name_; }
  const std::string& GetTitle() const { return title_; }
  void SetName(std::string_view name);    // trimmed
  void SetTitle(std::string_view title);  // trimmed

 private:
  std::string name_;
  std::string title_;  // a text of the running window's title, not a program path
};

// The list of word processors and the name of the selected one.
class TWordProList : public TMyList<TWordPro> {
 public:
  // Empty, selected "Not Defined" (string 74).
  TWordProList();
  TWordProList(const TWordProList&) = default;
  TWordProList& operator=(const TWordProList&) = default;
  // A deep copy with the same selected name.
  static std::unique_ptr<TWordProList> CreateCopy(const TWordProList& source) {
    return std::make_unique<TWordProList>(source);
  }

  // Reads the count, the selected name and the items. A count the stream cannot hold sets the
  // stream's failure flag and reads no items.
  void Load(int version, TStream& s);
  // Leaves out empty slots, then writes the count, the selected name and the items. Raises
  // TStreamError for more than 32767 items or a text over 65534 bytes.
  void Store(int version, TStream& s);

  // The empty text out of range.
  std::string NameOf(int i) const;
  std::string TitleOf(int i) const;
  // Nothing out of range.
  void SetName(int i, std::string_view name);
  void SetTitle(int i, std::string_view title);

  // Appends and answers the new index.
  int Add(std::string_view name, std::string_view title);
  // Sets the item's name and title; an item not in the list is ignored. When the item's old name
  // equals the selected name exactly, the selection takes the new name.
  void Replace(TWordPro* item, std::string_view name, std::string_view title);

  const std::string& GetCurrent() const { return current_; }
  void SetCurrent(std::string_view name);  // trimmed

 private:
  std::string current_;
};

// The layout version of the file.
inline constexpr int kWordProFileVersion = 10;
// The file's name, in the configuration directory.
inline constexpr std::string_view kWordProFileName = "QUILLDEX.TPW";

// The list built in: nine word processors from strings 295-312, selected "Not Defined".
std::unique_ptr<TWordProList> DefaultWordProcessors();
// The complete file contents of a list ("VA-V3", version, list, "VA-V3"). May raise TStreamError.
std::string WordProcessorFileBytes(TWordProList& list);
// Reads a list from file contents; none when the signatures, the layout or the length are wrong.
std::unique_ptr<TWordProList> ReadWordProcessorFile(const std::string& bytes);

// ---------------------------------------------------------------------------------------------
// The program's list (from the main window's creation to its close).

// The loaded list; none before the first load and after FreeWordProcessors.
TWordProList* WordProcessors();
// The full name of the file in a configuration directory.
std::string WordProcessorFileName(const std::string& configDir);
// Frees the current list and reads the file of the configuration directory; a missing or
// damaged file gives the built-in list (silently).
void LoadWordProcessors(const std::string& configDir);
// Writes the list to the file of the configuration directory (atomically). A failure is reported
// (beep, "Access Error" with the file and the reason), leaves the old file as it was and answers
// false. Without a loaded list nothing is written and the answer is true.
bool SaveWordProcessors(const std::string& configDir);
void FreeWordProcessors();

// One line of a list that shows the word processors: the name and the item (owned by the list).
struct TWordProLine {
  std::string Name;
  TWordPro* Item = nullptr;
};
// Appends every name with its item attached.
void FillWordProcessorList(std::vector<TWordProLine>& lines);

// A deep copy of the program's list (same selection); none without a list.
std::unique_ptr<TWordProList> CopyWordProcessors();
// discard: frees the given list. Otherwise the program's list is replaced by a copy of the given
// one, which the caller keeps.
void ReplaceWordProcessors(std::unique_ptr<TWordProList>& list, bool discard);

// The selected name ("Not Defined" without a list).
std::string GetCurrentWordProcessor();
void SetCurrentWordProcessor(std::string_view name);
// The title-bar text of the item of that name, letter case ignored (the last one when several
// match); empty when none matches.
std::string FindWordProcessorTitle(std::string_view name);
// item none adds a new word processor, otherwise the item is replaced (TWordProList::Replace).
void StoreWordProcessor(std::string_view name, std::string_view title, TWordPro* item);
// Removes the item; none or an item not in the list changes nothing. When the item's name equals
// the selected name exactly, the selection becomes "Not Defined".
void DeleteWordProcessor(TWordPro* item);

// ---------------------------------------------------------------------------------------------
// The desktop as insertion needs it.

// A top-level window of the desktop; 0 is none.
using TWindowHandle = std::uint64_t;

// Virtual keys of the simulated keystrokes.
enum : int { vkShift = 16, vkInsert = 45 };

class IWindowList {
 public:
  virtual ~IWindowList() = default;
  // Calls visit for every top-level window, the front window first, with its title
  // (Windows-1252), until visit answers false. Where the desktop's windows cannot be reached,
  // nothing is visited.
  virtual void EnumWindows(const std::function<bool(TWindowHandle, const std::string&)>& visit) = 0;
  virtual bool IsMinimised(TWindowHandle window) = 0;
  virtual void Restore(TWindowHandle window) = 0;
  // Brings the window to the front and gives it the keyboard; false when it did not get it.
  virtual bool Activate(TWindowHandle window) = 0;
  // Simulates the key-down (or with keyUp the key-up) event of a virtual key; the active window
  // receives it.
  virtual void SendKeyEvent(int virtualKey, bool keyUp) = 0;
};

class ITextClipboard {
 public:
  virtual ~ITextClipboard() = default;
  // Replaces the clipboard's contents by the text (Windows-1252) as plain text; false when the
  // clipboard cannot be had.
  virtual bool SetText(const std::string& text) = 0;
};

// The installed desktop: until the platform installs its own, there are no windows and the
// clipboard cannot be had. The caller keeps ownership; nullptr restores the empty desktop. Each
// setter answers what it replaces (nullptr for the empty desktop).
IWindowList& DesktopWindows();
IWindowList* SetDesktopWindows(IWindowList* windows);
ITextClipboard& DesktopClipboard();
ITextClipboard* SetDesktopClipboard(ITextClipboard* clipboard);

// ---------------------------------------------------------------------------------------------
// Insertion

// The title-bar text being searched for (upper-cased), and the window found (0 when none).
const std::string& WordProTitle();
TWindowHandle WordProWindow();

// One step of the window search: a title that contains the searched text (letter case ignored)
// and not " Help" (the word processor's help window) takes the window and ends the search
// (false); any other window continues it (true). An empty searched text matches no window.
bool FindWordProWindowProc(TWindowHandle window, const std::string& title);
// Searches the top-level windows for the selected word processor. None found: message 127 with
// the selected name (heading 1000, error, OK) and false.
bool FindWordProWindow(IWindowList& windows);
bool FindWordProWindow();

// What insertion takes of the book: its current entry, its insert fields (index-key numbering:
// below 20 an entry text field, 20 and above an address field + 20), its option to include blank
// fields and its templates.
struct TInsertionSource {
  const TRecord* Entry = nullptr;
  const TIndexList* InsertFields = nullptr;
  bool IncludeBlankFields = false;
  const TTemplateList* Templates = nullptr;
};
// The same taken from an open book (it refers to the book's lists and current entry).
TInsertionSource InsertionSourceOf(const TBookData& book);

// The longest texts of an insertion.
inline constexpr std::size_t kMaxInsertionText = 31999;  // with the closing CR LF
inline constexpr std::size_t kMaxInsertionBlock = 15999;

// The running insertion: the text, the book's options and the previous field code.
class TInsertionBuilder {
 public:
  TInsertionBuilder(const TInsertionSource& source, int templateIndex);

  // Appends a value: an empty one is skipped unless blank fields are included; name fields
  // (codes 0-2) that follow one another are joined by a blank, anything else starts a new line
  // (CR LF) unless the text is empty; a telephone field (23-26) whose dial button the template
  // shows gets its caption, ":" and a tab first.
  void AppendInsertionLine(std::string& text, std::string_view value, int code);
  int PreviousCode() const { return previous_; }
  void SetPreviousCode(int code) { previous_ = code; }

 private:
  const TInsertionSource& source_;
  int templateIndex_;
  int previous_ = -1;
};

// The text of the current entry's insert fields, with the address at the address index laid out
// by the address format, ended by CR LF; the empty text when no field gave anything.
std::string BuildInsertionText(const TInsertionSource& source, int addressIndex, int templateIndex, int addressFormat);

// Inserts the current entry into the window found by FindWordProWindow: an empty text gives
// message 444; the text goes to the clipboard (failure: message 443); the window is restored
// when minimised and activated (failure: message 443), then Shift+Insert is simulated. Answers
// whether the keystroke was sent.
bool InsertIntoWordProcessor(IWindowList& windows, ITextClipboard& clipboard, const TInsertionSource& source,
                             int addressIndex, int templateIndex, int addressFormat);
bool InsertIntoWordProcessor(const TInsertionSource& source, int addressIndex, int templateIndex, int addressFormat);
// The same for the current entry of an open book, with its insert fields and options.
bool InsertIntoWordProcessor(const TBookData& book, int addressIndex, int templateIndex, int addressFormat);

// Puts a copy of the text on the clipboard as plain text (the installed desktop's without one).
bool CopyTextToClipboard(ITextClipboard& clipboard, const std::string& text);
bool CopyTextToClipboard(const std::string& text);
// Simulates a key event of a virtual key (on the installed desktop without a window list).
void SendKeyEvent(IWindowList& windows, int virtualKey, bool keyUp);
void SendKeyEvent(int virtualKey, bool keyUp);
