/*
 * Checks the list of word processors, its file, the search for the selected program's window and
 * the insertion of entry data into it. The routines share one installed list and the window last
 * found, so a test installs a list, calls FindWordProWindow and only then inserts. Insertion
 * builds a text from the entry, puts it on the clipboard and sends keys to that window.
 * TFakeDesktop stands in for windows, clipboard and keyboard, and TRecordingUI collects the
 * messages and beeps. Lists installed without TProgramList are freed by the tests themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/Address.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/EntryLists.h"
#include "core/Record.h"
#include "core/WordPro.h"
#include "core/tests/support/BookFixture.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"

namespace {

const char kNotRunning[] =
    "The Word Processor Specified, \"%s\", is not Running \n\nPlease Start the Application and Retry the Request";

// Takes the name of the word processor as the user knows it, not the title-bar text that is
// searched for.
std::string NotRunning(const std::string& name) {
  std::string s = kNotRunning;
  s.replace(s.find("%s"), 2, name);
  return s;
}

// Installs a list for one test and frees it afterwards.
class TProgramList {
 public:
  explicit TProgramList(const TWordProList& list) {
    // With false the installed list is a copy of its own and this one stays with its owner, so it
    // is freed at the end of the constructor.
    auto copy = std::make_unique<TWordProList>(list);
    ReplaceWordProcessors(copy, false);
  }
  // Frees whichever list is installed by then, including one that the test put in place of the
  // first.
  ~TProgramList() { FreeWordProcessors(); }
};

TWordProList TwoItems() {
  TWordProList list;
  list.Add("Editor", "Kate");
  list.Add("Writer", "LibreOffice Writer");
  list.SetCurrent("Writer");
  return list;
}

// The expected bytes of TwoItems: the signature behind its length byte, two words of which the
// second is the item count, the selected name, a name and a title for each item, and the signature
// again. Each text follows a word with its length.
std::string TwoItemsFile() {
  return TByteBuilder()
      .Byte(5)
      .Raw("VA-V3")
      .Word(10)
      .Word(2)
      .Text("Writer")
      .Text("Editor")
      .Text("Kate")
      .Text("Writer")
      .Text("LibreOffice Writer")
      .Byte(5)
      .Raw("VA-V3")
      .Bytes();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The file

TEST(WordProFile, SavedFileHasTheStoredLayoutAndReadsBackByteExact) {
  TRecordingUI ui;
  TTempDir dir;
  {
    TProgramList installed(TwoItems());
    ASSERT_TRUE(SaveWordProcessors(dir.Path().string()));
  }
  const std::string path = dir.File("QUILLDEX.TPW");
  EXPECT_EQ(WordProcessorFileName(dir.Path().string()), path);
  EXPECT_EQ(ReadBytes(path), TwoItemsFile());

  // The list saved above was freed at the end of its block, so what is found from here on comes
  // from the file.
  LoadWordProcessors(dir.Path().string());
  ASSERT_NE(WordProcessors(), nullptr);
  EXPECT_EQ(WordProcessors()->Count(), 2);
  EXPECT_EQ(WordProcessors()->NameOf(1), "Writer");
  EXPECT_EQ(WordProcessors()->TitleOf(1), "LibreOffice Writer");
  EXPECT_EQ(GetCurrentWordProcessor(), "Writer");
  ASSERT_TRUE(SaveWordProcessors(dir.Path().string()));
  EXPECT_EQ(ReadBytes(path), TwoItemsFile());
  FreeWordProcessors();
  EXPECT_EQ(WordProcessors(), nullptr);
  EXPECT_TRUE(ui.messages.empty());
}

// A new list has "Not Defined" selected, so the selection is emptied first. The two zero words in
// the middle are the item count and the length of the selected name.
TEST(WordProFile, EmptyListAndEmptyTextsStoreAsLengthZero) {
  TWordProList list;
  list.SetCurrent("");
  EXPECT_EQ(WordProcessorFileBytes(list),
            TByteBuilder().Byte(5).Raw("VA-V3").Word(10).Word(0).Word(0).Byte(5).Raw("VA-V3").Bytes());
}

// The folder is new and empty, so there is nothing to load. The built-in list has items but
// selects none of them, which leaves the selection at "Not Defined".
TEST(WordProFile, MissingFileGivesTheBuiltInList) {
  TTempDir dir;
  LoadWordProcessors(dir.Path().string());
  ASSERT_NE(WordProcessors(), nullptr);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Microsoft Notepad", "Notepad"}, {"Microsoft Word for Windows", "Microsoft Word"},
      {"Microsoft WordPad", "WordPad"}, {"Microsoft Works", "Microsoft Works"},
      {"Microsoft Write", "Write"},     {"WordPerfect for Windows", "WordPerfect"},
      {"Lotus Ami Pro", "Ami Pro"},     {"Symantec Q&A Write", "Symantec Q&A Write"},
      {"Word Express", "WordExpress"},
  };
  ASSERT_EQ(WordProcessors()->Count(), static_cast<int>(expected.size()));
  for (int i = 0; i < WordProcessors()->Count(); ++i) {
    EXPECT_EQ(WordProcessors()->NameOf(i), expected[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(WordProcessors()->TitleOf(i), expected[static_cast<std::size_t>(i)].second);
  }
  EXPECT_EQ(GetCurrentWordProcessor(), "Not Defined");
  // Loading installed the list without a TProgramList, so it has to be freed here or it would stay
  // for the next test.
  FreeWordProcessors();
}

TEST(WordProFile, DamagedFilesGiveTheBuiltInList) {
  const std::string good = TwoItemsFile();
  // Six bytes are the length byte and the five characters of the signature; the same six close the
  // file, hence the size() - 6 in the cases.
  const std::string lead = good.substr(0, 6);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"other signature", TByteBuilder().Byte(5).Raw("VD-V3").Raw(good.substr(6)).Bytes()},
      {"cut in an item", good.substr(0, 30)},
      {"ends after the list", good.substr(0, good.size() - 6)},
      {"closing signature wrong", good.substr(0, good.size() - 6) + TByteBuilder().Byte(5).Raw("VA-V4").Bytes()},
      {"count beyond the file", lead + TByteBuilder().Word(10).Word(30000).Text("Writer").Byte(5).Raw("VA-V3").Bytes()},
      {"text length beyond the file",
       lead + TByteBuilder().Word(10).Word(1).Word(0).Word(900).Raw("abc").Byte(5).Raw("VA-V3").Bytes()},
      {"something between list and signature", good.substr(0, good.size() - 6) + "x" + good.substr(good.size() - 6)},
  };
  TTempDir dir;
  // Each case breaks one rule of the layout, and any of them discards the whole file instead of
  // keeping the items read so far. The cut at 30 bytes, for example, falls within the title
  // "Kate": its text starts at byte 28.
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    WriteBytes(dir.File("QUILLDEX.TPW"), bytes);
    LoadWordProcessors(dir.Path().string());
    ASSERT_NE(WordProcessors(), nullptr);
    EXPECT_EQ(WordProcessors()->Count(), 9);
    EXPECT_EQ(WordProcessors()->NameOf(0), "Microsoft Notepad");
    EXPECT_EQ(GetCurrentWordProcessor(), "Not Defined");
    EXPECT_EQ(ReadBytes(dir.File("QUILLDEX.TPW")), bytes) << "loading never writes";
  }
  FreeWordProcessors();
}

TEST(WordProFile, FailedSaveIsReportedAndKeepsWhatWasThere) {
  TRecordingUI ui;
  TTempDir dir;
  // A directory in the file's place cannot be replaced (whoever runs the test).
  std::filesystem::create_directory(dir.File("QUILLDEX.TPW"));
  // A directory with something in it cannot be removed like an empty one, and the content shows
  // later that the failed save left it alone.
  WriteBytes(dir.File("QUILLDEX.TPW") + "/keep", "old");
  bool saved = true;
  {
    TProgramList installed(TwoItems());
    saved = SaveWordProcessors(dir.Path().string());
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(dir.File("QUILLDEX.TPW") + "/keep"), "old");
  // The one entry counted is the directory itself; a leftover from writing would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary file left";
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1001);
  EXPECT_NE(ui.messages[0].text.find("QUILLDEX.TPW"), std::string::npos);
  EXPECT_EQ(ui.beeps, 1);
}

TEST(WordProFile, ListTooLongToStoreFailsTheSave) {
  TRecordingUI ui;
  TTempDir dir;
  TWordProList list;
  // 32768 is one more than the largest signed 16-bit number. The save has to fail before a file
  // appears, rather than store a count that reads back wrong.
  for (int i = 0; i < 32768; ++i) list.Add("n", "t");
  {
    TProgramList installed(list);
    EXPECT_FALSE(SaveWordProcessors(dir.Path().string()));
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("QUILLDEX.TPW")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1001);
}

// ---------------------------------------------------------------------------------------------
// The list and the routines on it

TEST(WordProList, TextsAreTrimmedAndAccessorsAreNeutralOutOfRange) {
  TWordProList list;
  // A list without a selection answers with this text and not with an empty one.
  EXPECT_EQ(list.GetCurrent(), "Not Defined");
  EXPECT_EQ(list.Add("  Kate  ", " Kate "), 0);
  EXPECT_EQ(list.NameOf(0), "Kate");
  EXPECT_EQ(list.TitleOf(0), "Kate");
  list.SetCurrent(" Kate ");
  EXPECT_EQ(list.GetCurrent(), "Kate");
  EXPECT_EQ(list.NameOf(1), "");
  EXPECT_EQ(list.TitleOf(-1), "");
  list.SetName(5, "x");
  list.SetTitle(0, "  Kate - Editor ");
  EXPECT_EQ(list.TitleOf(0), "Kate - Editor");
}

// Replace finds its item by address, not by name. If the item's old name equals the selection to
// the letter, the selection takes the new name, as "Writer" becomes "Office Writer"; with "editor"
// against "Editor" it stays. An item that is not in the list changes nothing, neither in the list
// nor in itself.
TEST(WordProList, ReplaceFollowsTheSelectionOnlyOnAnExactName) {
  TWordProList list = TwoItems();
  list.Replace(list.At(1), "Office Writer", "Writer");
  EXPECT_EQ(list.GetCurrent(), "Office Writer");
  list.SetCurrent("editor");  // differs in letter case from the item's name
  list.Replace(list.At(0), "Kate", "Kate");
  EXPECT_EQ(list.GetCurrent(), "editor");
  TWordPro stranger("Editor", "x");
  list.Replace(&stranger, "Other", "y");
  EXPECT_EQ(stranger.GetName(), "Editor");
  EXPECT_EQ(list.NameOf(0), "Kate");
}

// The flag decides who owns the list afterwards. With false a further copy is installed and the
// caller's pointer stays valid; with true the list is handed over and the caller's pointer becomes
// null.
TEST(WordProList, CopyIsDeepWithTheSameSelection) {
  TProgramList installed(TwoItems());
  auto copy = CopyWordProcessors();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetCurrent(), "Writer");
  copy->SetName(0, "Changed");
  EXPECT_EQ(WordProcessors()->NameOf(0), "Editor");
  ReplaceWordProcessors(copy, false);
  ASSERT_NE(copy, nullptr) << "the caller keeps its list";
  EXPECT_EQ(WordProcessors()->NameOf(0), "Changed");
  EXPECT_NE(WordProcessors(), copy.get());
  ReplaceWordProcessors(copy, true);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(WordProcessors()->NameOf(0), "Changed");
}

// Both "Editor" and "EDITOR" match the name sought, and the later item gives the title. "Not
// Defined" is no item, so it has no title.
TEST(WordProList, FindTitleIgnoresLetterCaseAndTakesTheLastMatch) {
  TWordProList list = TwoItems();
  list.Add("EDITOR", "Gedit");
  TProgramList installed(list);
  EXPECT_EQ(FindWordProcessorTitle("editor"), "Gedit");
  EXPECT_EQ(FindWordProcessorTitle("Writer"), "LibreOffice Writer");
  EXPECT_EQ(FindWordProcessorTitle("Not Defined"), "");
  EXPECT_EQ(FindWordProcessorTitle(""), "");
}

TEST(WordProList, StoreAddsOrReplacesAndFillListsEveryName) {
  TProgramList installed(TwoItems());
  // A null item means add; an item of the installed list means replace it in its place, as the
  // next call does.
  StoreWordProcessor(" Gedit ", " gedit ", nullptr);
  ASSERT_EQ(WordProcessors()->Count(), 3);
  StoreWordProcessor("Kate 2", "Kate", WordProcessors()->At(0));
  std::vector<TWordProLine> lines;
  FillWordProcessorList(lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].Name, "Kate 2");
  // The lines point at the installed items themselves, so they may be used only as long as that
  // list stays installed and the item is not deleted.
  EXPECT_EQ(lines[0].Item, WordProcessors()->At(0));
  EXPECT_EQ(lines[2].Name, "Gedit");
  EXPECT_EQ(lines[2].Item->GetTitle(), "gedit");
}

TEST(WordProList, DeletingTheSelectedWordProcessorSelectsNotDefined) {
  TProgramList installed(TwoItems());
  // It has the selected name but is not in the list: items to delete are found by address, so
  // neither the count nor the selection changes.
  TWordPro stranger("Writer", "x");
  DeleteWordProcessor(&stranger);
  DeleteWordProcessor(nullptr);
  EXPECT_EQ(WordProcessors()->Count(), 2);
  EXPECT_EQ(GetCurrentWordProcessor(), "Writer");
  DeleteWordProcessor(WordProcessors()->At(0));
  EXPECT_EQ(GetCurrentWordProcessor(), "Writer");
  // The first delete moved "Writer" up to index 0, so this one removes the selected item and
  // resets the selection.
  DeleteWordProcessor(WordProcessors()->At(0));
  EXPECT_EQ(WordProcessors()->Count(), 0);
  EXPECT_EQ(GetCurrentWordProcessor(), "Not Defined");
}

// ---------------------------------------------------------------------------------------------
// The desktop double

namespace {

// One object plays both the window list and the clipboard, so a single log shows the order of
// calls across the two. Enumerating and asking for the minimised state are not logged; an empty
// log therefore means that nothing was changed on the desktop.
class TFakeDesktop : public IWindowList, public ITextClipboard {
 public:
  struct Window {
    TWindowHandle handle;
    std::string title;
    bool minimised = false;
  };

  void EnumWindows(const std::function<bool(TWindowHandle, const std::string&)>& visit) override {
    ++enumerations;
    for (const auto& w : windows)
      if (!visit(w.handle, w.title)) break;
  }
  bool IsMinimised(TWindowHandle window) override {
    for (const auto& w : windows)
      if (w.handle == window) return w.minimised;
    return false;
  }
  void Restore(TWindowHandle window) override { log.push_back("restore " + std::to_string(window)); }
  // The attempt is logged even when it is set to fail, so a test can tell a refused activation
  // from one never tried.
  bool Activate(TWindowHandle window) override {
    log.push_back("activate " + std::to_string(window));
    return activates;
  }
  void SendKeyEvent(int key, bool up) override { log.push_back(std::to_string(key) + (up ? " up" : " down")); }
  bool SetText(const std::string& text) override {
    log.push_back("clipboard");
    if (!clipboardWorks) return false;
    clipboard = text;
    return true;
  }

  std::vector<Window> windows;
  std::vector<std::string> log;
  std::string clipboard;
  bool clipboardWorks = true;
  bool activates = true;
  int enumerations = 0;
};

// Another item comes first, so the selected one is at index 1 and code that simply took the first
// would be caught.
TWordProList Selected(const std::string& name, const std::string& title) {
  TWordProList list;
  list.Add("Other", "Other");
  list.Add(name, title);
  list.SetCurrent(name);
  return list;
}

}  // namespace

TEST(WordProSearch, TitleSearchRules) {
  struct Case {
    const char* what;
    std::string title;  // title-bar text of the selected word processor
    std::vector<TFakeDesktop::Window> windows;
    TWindowHandle found;
  };
  const std::vector<Case> cases = {
      {"contains, letter case ignored", "Notepad", {{1, "Terminal"}, {2, "notes.txt - NOTEPAD"}}, 2},
      {"help window passed over", "Notepad", {{1, "Notepad Help"}, {2, "Untitled - Notepad"}}, 2},
      {"help in any letter case", "Notepad", {{1, "Notepad hELP Topics"}, {2, "Notepad"}}, 2},
      {"first match in window order", "Kate", {{7, "a - Kate"}, {3, "b - Kate"}}, 7},
      {"none contains it", "Kate", {{1, "Terminal"}, {2, "Ka te"}}, 0},
      {"only help windows", "Kate", {{1, "Kate Help"}}, 0},
      {"accented letters fold",
       "\xC9"
       "diteur",
       {{4,
         "doc - \xE9"
         "diteur"}},
       4},
      {"empty title-bar text never matches", "", {{1, "Terminal"}, {2, ""}}, 0},
  };
  // The window titles are searched for the selected title with letter case folded, in the order
  // listed: handle 7 wins over 3 because it comes first. Titles containing "help" are passed over.
  // An empty search text would be contained in every title, so it has to be refused separately.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRecordingUI ui;
    TFakeDesktop desktop;
    desktop.windows = c.windows;
    TWordProList list = Selected("Chosen", "x");
    list.SetTitle(1, c.title);
    TProgramList installed(list);
    EXPECT_EQ(FindWordProWindow(desktop), c.found != 0);
    // Handle 0 means no window; the handle found is kept for the insertion that follows.
    EXPECT_EQ(WordProWindow(), c.found);
    if (c.found == 0) {
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].heading, 1000);
      EXPECT_EQ(ui.messages[0].text, NotRunning("Chosen"));
      EXPECT_EQ(ui.messages[0].kind, mkError);
      EXPECT_EQ(ui.messages[0].buttons, bsOK);
    } else {
      EXPECT_TRUE(ui.messages.empty());
    }
    EXPECT_TRUE(desktop.log.empty()) << "the search only looks";
  }
}

// A window really titled "Not Defined" is open and must still not be found: the search uses the
// title of a list item, and no item has that name.
TEST(WordProSearch, NotDefinedFindsNoWindowAndSaysSo) {
  TRecordingUI ui;
  TFakeDesktop desktop;
  desktop.windows = {{1, "Untitled - Notepad"}, {2, "Not Defined"}};
  TProgramList installed(*DefaultWordProcessors());
  EXPECT_FALSE(FindWordProWindow(desktop));
  EXPECT_EQ(WordProWindow(), 0u);
  EXPECT_EQ(WordProTitle(), "");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, NotRunning("Not Defined"));
}

TEST(WordProSearch, EmptyDesktopFindsNothing) {
  TRecordingUI ui;
  TProgramList installed(Selected("Notepad", "Notepad"));
  SetDesktopWindows(nullptr);
  EXPECT_FALSE(FindWordProWindow());
  // The title is kept in capitals, the form in which it is compared, while the message below names
  // the word processor as entered.
  EXPECT_EQ(WordProTitle(), "NOTEPAD");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, NotRunning("Notepad"));
}

// ---------------------------------------------------------------------------------------------
// The insertion text

namespace {

// A book with one address template (index 1): captions "Phone" and "Fax" for telephones 1 and
// 2, the dial button of telephone 1 shown.
struct TBookFixture {
  TBookFixture() {
    TCaptions captions{};
    TShowFlags shows{};
    templates.AddTemplate("Entry", captions, shows, false, false, fmtFreeform);
    captions[afTelephone1] = "Phone";
    captions[afTelephone2] = "Fax";
    shows[7] = true;
    // The same two tables serve both templates: "Entry" was added while they were empty, so it has
    // neither captions nor a shown button.
    templates.AddTemplate("Home", captions, shows, true, false, fmtFreeform);
    auto address = std::make_unique<TAddress>(templates.NumberOf(1));
    address->SetField(afCompany, "Acme Ltd");
    address->SetAddressText("1 High Street\r\nSpringfield");
    address->SetField(afTelephone1, "555 1234");
    address->SetField(afTelephone2, "555 9999");
    entry.Addresses().Add(std::move(address));
    entry.SetField(efTitle, "Mr");
    entry.SetField(efFirstName, "John");
    entry.SetField(efSurname, "Smith");
    // The source points at members of this very object, so a fixture must not be copied or moved:
    // the pointers would still lead to the old one.
    source.Entry = &entry;
    source.InsertFields = &fields;
    source.Templates = &templates;
  }
  // The order of the codes is the order in the text. As the tests use them, 0 to 2 are title,
  // first name and surname, 21 is the company, 22 the address and 23 and 24 the first two
  // telephones.
  void Fields(std::initializer_list<int> codes) {
    fields.Clear();
    for (int c : codes) fields.Add(c, false);
  }
  std::string Text(int format = fmtFreeform) { return BuildInsertionText(source, 0, 1, format); }

  TTemplateList templates;
  TRecord entry;
  TIndexList fields;
  TInsertionSource source;
};

}  // namespace

TEST(WordProInsertion, FieldsOfANewBookJoinNamesAndPutTheRestOnLines) {
  TBookFixture book;
  book.Fields({0, 1, 2, 20, 21, 22});
  // The name fields are joined by blanks, and the first field of another sort ends their line.
  // Field 20 is empty here and leaves no trace.
  EXPECT_EQ(book.Text(), "Mr John Smith\r\nAcme Ltd\r\n1 High Street\r\nSpringfield\r\n");
}

// With blank fields included, the empty first name still brings its blank, giving two between "Mr"
// and "Smith", and the empty field 20 gets a line of its own.
TEST(WordProInsertion, IncludedBlankFieldsKeepTheirSeparators) {
  TBookFixture book;
  book.Fields({0, 1, 2, 20, 21});
  book.entry.SetField(efFirstName, "");
  EXPECT_EQ(book.Text(), "Mr Smith\r\nAcme Ltd\r\n");
  book.source.IncludeBlankFields = true;
  EXPECT_EQ(book.Text(), "Mr  Smith\r\n\r\nAcme Ltd\r\n");
}

// Telephone 2 has the caption "Fax", but its dial button is not shown, so its number stands
// without a label.
TEST(WordProInsertion, TelephoneWithItsDialButtonShownIsLabelled) {
  TBookFixture book;
  book.Fields({2, 23, 24});
  EXPECT_EQ(book.Text(), "Smith\r\nPhone:\t555 1234\r\n555 9999\r\n");
}

// Separate fields take the first five address lines and leave out empty ones, so "f" is lost and
// the third line vanishes. US postal joins lines three and four with three blanks even if one of
// them is empty, and drops the line if both are. An empty address does not end the line of names,
// which is why "Smith John" stays together.
TEST(WordProInsertion, AddressFormats) {
  struct Case {
    const char* what;
    int format;
    const char* address;
    const char* expected;
  };
  // A name field after the address starts a line of its own.
  const std::vector<Case> cases = {
      {"separate fields: five lines", fmtSeparateFields, "a\r\nb\r\n\r\nd\r\ne\r\nf",
       "Smith\r\na\r\nb\r\nd\r\ne\r\nJohn\r\n"},
      {"UK postal as separate fields", fmtUKPostal, "a\r\nb", "Smith\r\na\r\nb\r\nJohn\r\n"},
      {"US postal: town and state on one line", fmtUSPostal, "a\r\nb\r\nTown\r\nST\r\n12345",
       "Smith\r\na\r\nb\r\nTown   ST\r\n12345\r\nJohn\r\n"},
      {"US postal without a state", fmtUSPostal, "a\r\nb\r\nTown", "Smith\r\na\r\nb\r\nTown   \r\nJohn\r\n"},
      {"US postal without a town", fmtUSPostal, "a\r\nb\r\n\r\nST", "Smith\r\na\r\nb\r\n   ST\r\nJohn\r\n"},
      {"US postal with neither", fmtUSPostal, "a\r\n\r\n\r\n\r\n5", "Smith\r\na\r\n5\r\nJohn\r\n"},
      {"free form: the text unchanged", fmtFreeform, "a\r\n\r\nb", "Smith\r\na\r\n\r\nb\r\nJohn\r\n"},
      {"empty address left out", fmtUSPostal, "", "Smith John\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TBookFixture book;
    book.Fields({2, 22, 1});
    book.entry.Addresses().At(0)->SetAddressText(c.address);
    EXPECT_EQ(book.Text(c.format), c.expected);
  }
}

// The three long addresses together exceed the limit. The result fills it exactly and still closes
// with a line end, so room for those two bytes has to be kept when a text is cut.
TEST(WordProInsertion, LongTextsAreCutAndStillEndTheLine) {
  TBookFixture book;
  book.Fields({22, 22, 22});
  book.entry.Addresses().At(0)->SetAddressText(std::string(20000, 'a'));
  const std::string text = book.Text();
  EXPECT_EQ(text.size(), kMaxInsertionText);
  EXPECT_EQ(text.substr(0, 15999), std::string(15999, 'a'));
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The entry has one address, so index 3 does not exist; company and address then count as empty
// and are left out without an error.
TEST(WordProInsertion, MissingAddressGivesEmptyAddressFields) {
  TBookFixture book;
  book.Fields({2, 21, 22});
  EXPECT_EQ(BuildInsertionText(book.source, 3, 1, fmtFreeform), "Smith\r\n");
}

// The text has to be on the clipboard before the keys go out, and the window has to be restored
// and activated first, or the keys would reach another program. Window 9 is minimised, hence the
// restore. Key 16 is Shift and 45 is Insert, and Shift is held around the whole stroke of Insert.
TEST(WordProInsertion, TextGoesToTheClipboardThenShiftInsertToTheWindow) {
  TRecordingUI ui;
  TFakeDesktop desktop;
  desktop.windows = {{1, "Terminal"}, {9, "Untitled - Kate", true}};
  TProgramList installed(Selected("Kate", "Kate"));
  TBookFixture book;
  book.Fields({0, 1, 2});
  ASSERT_TRUE(FindWordProWindow(desktop));
  EXPECT_TRUE(InsertIntoWordProcessor(desktop, desktop, book.source, 0, 1, fmtFreeform));
  EXPECT_EQ(desktop.clipboard, "Mr John Smith\r\n");
  const std::vector<std::string> expected = {"clipboard", "restore 9", "activate 9", "16 down",
                                             "45 down",   "45 up",     "16 up"};
  EXPECT_EQ(desktop.log, expected);
  EXPECT_TRUE(ui.messages.empty());
}

// The insertion stops at the first step that fails, and the log shows how far it came: without
// data not even the clipboard is touched, and a failing clipboard leaves the window alone. Window
// 2 is not minimised, so no restore appears before its activation.
TEST(WordProInsertion, FailuresShowTheirMessageAndSendNoKeys) {
  struct Case {
    const char* what;
    bool emptyEntry;
    bool clipboardWorks;
    bool activates;
    const char* message;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"no entry data", true, true, true, "No Entry Data was Specified for Insertion", {}},
      {"clipboard not available",
       false,
       false,
       true,
       "Error Inserting Data to Word Processor Application",
       {"clipboard"}},
      {"window does not take the keyboard",
       false,
       true,
       false,
       "Error Inserting Data to Word Processor Application",
       {"clipboard", "activate 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TRecordingUI ui;
    TFakeDesktop desktop;
    desktop.windows = {{2, "Kate"}};
    desktop.clipboardWorks = c.clipboardWorks;
    desktop.activates = c.activates;
    TProgramList installed(Selected("Kate", "Kate"));
    ASSERT_TRUE(FindWordProWindow(desktop));
    TBookFixture book;
    book.Fields({0, 1, 2});
    // Fields 0 to 2 are the only ones listed for insertion, so clearing them leaves no text
    // although the address still has its data.
    if (c.emptyEntry)
      for (int f = 0; f < 3; ++f) book.entry.SetField(f, "");
    EXPECT_FALSE(InsertIntoWordProcessor(desktop, desktop, book.source, 0, 1, fmtFreeform));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].heading, 1000);
    EXPECT_EQ(ui.messages[0].text, c.message);
    EXPECT_EQ(ui.messages[0].kind, mkError);
    EXPECT_EQ(ui.messages[0].buttons, bsOK);
    EXPECT_EQ(desktop.log, c.log);
  }
}

// ---------------------------------------------------------------------------------------------
// Insertion from an open book

namespace {
using WordProBookTest = BookFixture;
}  // namespace

TEST_F(WordProBookTest, TheBooksCurrentEntryInsertFieldsAndBlankOptionAreInserted) {
  TFakeDesktop desktop;
  desktop.windows = {{4, "letter - Kate"}};
  // The routines without a desktop argument use the one installed here. The previous pointers are
  // kept to be put back at the end.
  IWindowList* const previousWindows = SetDesktopWindows(&desktop);
  ITextClipboard* const previousClipboard = SetDesktopClipboard(&desktop);
  TProgramList installed(Selected("Kate", "Kate"));
  ASSERT_TRUE(FindWordProWindow());

  // A new book inserts fields 0, 1, 2, 20, 21 and 22; the entry has no position.
  NewCurrentEntry(Book());
  SetEntryField(Book(), efTitle, "Mr");
  SetEntryField(Book(), efFirstName, "John");
  SetEntryField(Book(), efSurname, "Smith");
  SetEntryAddressField(Book(), 0, afCompany, "Acme Ltd");
  SetEntryAddressText(Book(), 0, "1 High Street\r\nSpringfield");
  // An address stores the number of its template, while the insertion wants the index, so the one
  // has to be looked up from the other.
  const int t = IndexOfTemplateNumber(Book(), GetEntryAddressTemplate(Book(), 0));
  EXPECT_TRUE(InsertIntoWordProcessor(Book(), 0, t, GetTemplateAddressFormat(Book(), t)));
  EXPECT_EQ(desktop.clipboard, "Mr John Smith\r\nAcme Ltd\r\n1 High Street\r\nSpringfield\r\n");
  SetIncludeBlankFields(Book(), true);
  EXPECT_TRUE(InsertIntoWordProcessor(Book(), 0, t, GetTemplateAddressFormat(Book(), t)));
  EXPECT_EQ(desktop.clipboard, "Mr John Smith\r\n\r\nAcme Ltd\r\n1 High Street\r\nSpringfield\r\n");
  EXPECT_TRUE(ui_.messages.empty());

  // The clipboard and key routines reach the installed desktop.
  desktop.log.clear();
  EXPECT_TRUE(CopyTextToClipboard("x"));
  SendKeyEvent(vkInsert, true);
  EXPECT_EQ(desktop.log, (std::vector<std::string>{"clipboard", "45 up"}));
  // The desktop is local to this test, so the installed pointers must not outlive it. With the
  // previous clipboard back, the copy below has nothing to write to and reports failure.
  SetDesktopWindows(previousWindows);
  SetDesktopClipboard(previousClipboard);
  EXPECT_FALSE(CopyTextToClipboard("x"));
}

// Both the list and a single item can be copied. Changing or comparing the copies shows that they
// share no item with the source, while texts and selection carry over.
TEST(WordProList, CreateCopyIsDeep) {
  TWordProList list = TwoItems();
  auto copy = TWordProList::CreateCopy(list);
  copy->SetName(0, "Changed");
  EXPECT_EQ(list.NameOf(0), "Editor");
  EXPECT_EQ(copy->GetCurrent(), "Writer");
  auto item = TWordPro::CreateCopy(*list.At(1));
  EXPECT_EQ(item->GetTitle(), "LibreOffice Writer");
  EXPECT_NE(item.get(), list.At(1));
}
