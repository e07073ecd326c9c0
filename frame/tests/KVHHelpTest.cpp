/*
 * Covers the popup help from its stored bytes to the window on the screen. The data tests read and
 * write help lists in memory, where a list holds control names in order and the stored data
 * supplies the entries by position. The look-up and geometry tests call the calculations directly.
 * The mode tests show a real form, start the mode with Execute, send mouse or key events to the
 * mask it puts up, and then look at the popup, at OnHelpDone and at the pages opened. The popup,
 * the mask and the override cursor are shared by the program, so each test has to leave none
 * behind.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Stream.h"
#include "core/tests/support/TempDir.h"
#include "frame/KVHHelp.h"
#include "platform/Help.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

using namespace std::string_literals;

// A stored help list of four controls, built by hand:
//   B_Phone1 "Phone" with context 2000, Edit1 redirected to B_Phone1, Label1 without an entry,
//   OKBtn with an entry that has no text and context 1000 (reserved word 0, flag 1 throughout).
const std::vector<std::string> kSampleNames = {"B_Phone1", "Edit1", "Label1", "OKBtn"};
// Adjacent literals join into one string, and the s suffix covers the whole of it, so the zero
// bytes inside count; a plain C string would end at the first of them. Numbers are stored low byte
// first, and a text length includes the closing zero, which is why the five letters of Phone have
// length 6.
const std::string kSampleData =
    "\x04\x00"s  // count 4
    "\x01"
    "\x00\x00"
    "\x06\x00"
    "Phone\0"  // B_Phone1: present, reserved, length 6, text
    "\x01"
    "\xD0\x07\x00\x00"s  //   flag, context 2000
    "\x01"
    "\x00\x00"
    "\x0B\x00"
    "->B_Phone1\0"  // Edit1: length 11
    "\x01"
    "\x00\x00\x00\x00"s  //   flag, context 0
    "\x00"s              // Label1: no entry
    "\x01"
    "\x00\x00"
    "\x00\x00"  // OKBtn: no text
    "\x01"
    "\xE8\x03\x00\x00"s;  //   flag, context 1000

// Gives the names without entries. ReadHelpData attaches entries by position, so the order here
// must match the order in the data.
TKVHHelpText SampleNames() {
  TKVHHelpText list;
  for (const auto& name : kSampleNames) list.Add(name);
  return list;
}

// Writes to a fresh stream, so that two lists can be compared byte for byte, with the reserved
// values and flags that a look at the texts would miss.
std::string Written(const TKVHHelpText& list) {
  TStream s;
  list.WriteHelpData(s);
  return s.Bytes();
}

TEST(KVHHelpData, DecodesAHandBuiltSample) {
  TKVHHelpText list = SampleNames();
  TStream s(kSampleData);
  ASSERT_TRUE(list.ReadHelpData(s));
  // The reader must consume exactly its own bytes. A wrong field width would leave some over here
  // or fail earlier.
  EXPECT_TRUE(s.AtEnd());
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Strings(0), "B_Phone1");
  ASSERT_NE(list.Objects(0), nullptr);
  EXPECT_EQ(list.Objects(0)->Text, std::optional<std::string>("Phone"));
  EXPECT_EQ(list.Objects(0)->HelpContext, 2000);
  EXPECT_EQ(list.Objects(0)->Flag, 1);
  EXPECT_EQ(list.Objects(1)->Text, std::optional<std::string>("->B_Phone1"));
  EXPECT_EQ(list.Objects(1)->HelpContext, 0);
  EXPECT_EQ(list.Objects(2), nullptr);
  ASSERT_NE(list.Objects(3), nullptr);
  // Length 0 means no text at all. An empty text is something else: it is stored with length 1,
  // for its closing zero.
  EXPECT_FALSE(list.Objects(3)->Text.has_value());
  EXPECT_EQ(list.Objects(3)->HelpContext, 1000);
}

TEST(KVHHelpData, RoundTripIsByteExact) {
  TKVHHelpText list = SampleNames();
  TStream s(kSampleData);
  ASSERT_TRUE(list.ReadHelpData(s));
  EXPECT_EQ(Written(list), kSampleData);

  // Texts with Windows-1252 letters and line breaks, an allocated empty text (length 1), a
  // negative context and an unusual flag and reserved value all come back as they were.
  TKVHHelpText built;
  // The second text is split after the escape because a hex escape takes as many hex digits as
  // follow, and the next letter, e, is one of them.
  built.AddHelp("Caf\xE9",
                "Entr\xE9"
                "e\r\nline two",
                7);
  // An empty string is not the same as nullopt in the entry below: the first is written as length
  // 1, the second as length 0, and the difference must survive the round trip.
  built.AddObject("Empty", std::make_unique<TKVHHelpData>(std::string(), -5));
  auto odd = std::make_unique<TKVHHelpData>(std::nullopt, 0);
  odd->Reserved = 0x1234;
  odd->Flag = 9;
  built.AddObject("Odd", std::move(odd));
  built.Add("None");
  const std::string bytes = Written(built);
  // The count covers all four names, also None, which has no entry and is stored as absent.
  EXPECT_EQ(bytes.substr(0, 2), "\x04\x00"s);
  TKVHHelpText back;
  // The data holds no control names, so the new list needs the same names in the same order before
  // it can read.
  for (int i = 0; i < built.Count(); ++i) back.Add(built.Strings(i));
  TStream in(bytes);
  ASSERT_TRUE(back.ReadHelpData(in));
  EXPECT_EQ(Written(back), bytes);
  EXPECT_EQ(back.Objects(1)->Text, std::optional<std::string>(""));
  EXPECT_EQ(back.Objects(1)->HelpContext, -5);
  EXPECT_EQ(back.Objects(2)->Reserved, 0x1234);
  EXPECT_EQ(back.Objects(2)->Flag, 9);
}

TEST(KVHHelpData, EmptyListWritesCountZeroAndNothingElse) {
  EXPECT_EQ(Written(TKVHHelpText()), "\x00\x00"s);
  // The count is a signed 16-bit number: the second sample is -1 and the third is -32768. Both are
  // taken like zero, so the read succeeds and the names stay without entries.
  for (const std::string& data : {"\x00\x00"s, "\xFF\xFF"s, "\x00\x80"s}) {
    TKVHHelpText list = SampleNames();
    TStream s(data);
    EXPECT_TRUE(list.ReadHelpData(s));
    EXPECT_EQ(list.Objects(0), nullptr);
  }
}

TEST(KVHHelpData, DamagedDataIsRefusedAndChangesNothing) {
  // Every cut of the sample fails; the names keep no entries.
  for (std::size_t n = 0; n < kSampleData.size(); ++n) {
    // Reading is all or nothing. A cut at 18 bytes, for instance, still holds the count and the
    // complete first entry (2 + 16 bytes), but B_Phone1 must not keep that entry when the second
    // one fails.
    TKVHHelpText list = SampleNames();
    TStream s(kSampleData.substr(0, n));
    EXPECT_FALSE(list.ReadHelpData(s)) << "cut at " << n;
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Objects(i), nullptr);
  }
  // More entries than names.
  TKVHHelpText two;
  two.Add("A");
  two.Add("B");
  TStream s(kSampleData);
  // Four stored entries cannot be matched to two names, so the whole data is refused rather than
  // the first two entries taken.
  EXPECT_FALSE(two.ReadHelpData(s));
  // A text length beyond the data.
  TKVHHelpText one;
  one.Add("A");
  // The length promises 32767 bytes and only three follow, so the reader has to check the length
  // against what is left.
  TStream big(
      "\x01\x00"
      "\x01"
      "\x00\x00"
      "\xFF\x7F"
      "abc"s);
  EXPECT_FALSE(one.ReadHelpData(big));
}

TEST(KVHHelpData, TooLongTextCannotBeStored) {
  TKVHHelpText list;
  // The stored length is a signed 16-bit number and counts the closing zero: 32766 + 1 = 32767
  // just fits, while 32767 + 1 does not. The list accepts the longer text; the error comes only
  // when it is written.
  list.AddHelp("A", std::string(32766, 'x'));
  EXPECT_NO_THROW(Written(list));
  list.AddHelp("B", std::string(32767, 'x'));
  EXPECT_THROW(Written(list), TStreamError);
}

TEST(KVHHelpData, CopiesAreDeepAndDropTheReservedValue) {
  TKVHHelpText list;
  auto data = std::make_unique<TKVHHelpData>(std::string("Text"), 3);
  data->Reserved = 77;
  list.AddObject("A", std::move(data));
  // A copy sets Reserved back to 0, whereas a write and a read keep it. A copied list therefore
  // need not give the same bytes as its source.
  TKVHHelpText copy = list;
  ASSERT_NE(copy.Objects(0), list.Objects(0));
  EXPECT_EQ(copy.Objects(0)->Text, std::optional<std::string>("Text"));
  EXPECT_EQ(copy.Objects(0)->HelpContext, 3);
  EXPECT_EQ(copy.Objects(0)->Reserved, 0);
  // Changing the copy's text shows that the two lists share no entry.
  copy.Objects(0)->Text = "Changed";
  EXPECT_EQ(list.Objects(0)->Text, std::optional<std::string>("Text"));
}

// ---------------------------------------------------------------------------------------------
// Look-up

struct LookupCase {
  const char* name;
  TKVHLookup result;
  // Null marks a case where the look-up must give no entry.
  const char* text;  // the text found
};

TEST(KVHHelpLookup, FollowsRedirectionsAndGuardsAgainstCycles) {
  TKVHHelpText list;
  list.AddHelp("Phone", "The telephone number.", 11);
  list.AddHelp("Edit1", "->Phone");
  list.AddHelp("Label1", "->Edit1");  // a redirection to a redirection
  list.AddHelp("Blank", "");          // an empty text counts as absent
  list.Add("NoEntry");                // no entry at all
  // The item of this name above has no entry. The look-up passes over it and goes on to this one
  // instead of stopping at the first match.
  list.AddHelp("NoEntry", "Second item of the same name");
  list.AddHelp("Lost", "->Nowhere");
  list.AddHelp("CycleA", "->CycleB");
  list.AddHelp("CycleB", "->CycleA");
  list.AddHelp("Self", "->Self");
  list.AddHelp("phone", "lower case is another name");
  list.AddHelp("ToBlank", "->Blank");
  // The name after the arrow is cut to 255 characters, so 300 letters lead to the entry below,
  // whose name is exactly 255 long.
  list.AddHelp("Long", "->" + std::string(300, 'L'));
  list.AddHelp(std::string(255, 'L'), "cut at 255");

  const LookupCase cases[] = {
      {"Phone", TKVHLookup::Found, "The telephone number."},
      {"Edit1", TKVHLookup::Found, "The telephone number."},
      {"Label1", TKVHLookup::Found, "The telephone number."},
      {"phone", TKVHLookup::Found, "lower case is another name"},
      {"PHONE", TKVHLookup::NotFound, nullptr},
      {"Blank", TKVHLookup::NotFound, nullptr},
      {"ToBlank", TKVHLookup::NotFound, nullptr},
      {"NoEntry", TKVHLookup::Found, "Second item of the same name"},
      {"Lost", TKVHLookup::NotFound, nullptr},
      {"Missing", TKVHLookup::NotFound, nullptr},
      {"CycleA", TKVHLookup::Cycle, nullptr},
      {"Self", TKVHLookup::Cycle, nullptr},
      {"Long", TKVHLookup::Found, "cut at 255"},
  };
  for (const auto& c : cases) {
    // The pointer starts with a value that is neither null nor an entry, so the failing cases
    // prove that Lookup sets it to null itself. It is not dereferenced before Lookup has replaced
    // it.
    TKVHHelpData* entry = reinterpret_cast<TKVHHelpData*>(1);
    EXPECT_EQ(list.Lookup(c.name, &entry), c.result) << c.name;
    if (c.text) {
      ASSERT_NE(entry, nullptr) << c.name;
      EXPECT_EQ(*entry->Text, c.text) << c.name;
    } else {
      EXPECT_EQ(entry, nullptr) << c.name;
    }
  }
}

TEST(KVHHelpLookup, AChainAsLongAsTheListIsFollowed) {
  // N0 -> N1 -> ... -> N(k-1) -> text: k - 1 redirections in a list of k items.
  TKVHHelpText list;
  // Fifty items allow a chain of 49 redirections without a cycle. A guard that counts steps must
  // not give up before that, or this chain would be reported as a cycle.
  const int k = 50;
  for (int i = 0; i < k - 1; ++i) list.AddHelp("N" + std::to_string(i), "->N" + std::to_string(i + 1));
  list.AddHelp("N" + std::to_string(k - 1), "end");
  TKVHHelpData* entry = nullptr;
  EXPECT_EQ(list.Lookup("N0", &entry), TKVHLookup::Found);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(*entry->Text, "end");
}

// ---------------------------------------------------------------------------------------------
// Popup geometry

struct PlaceCase {
  QRect control;
  QPoint expected;
};

TEST(KVHPopupGeometry, PlacesThePopupBesideTheControlInsideTheScreen) {
  const QRect screen(0, 0, 800, 600);
  // Text 100 x 26: text rectangle 116 x 36, popup 122 x 42.
  const QSize text(100, 26);
  // Left is the control's left less 58, half of the text rectangle's 116: 300 - 58 = 242. For the
  // second case 20 - 58 is negative and becomes 0. In the third 702 + 122 = 824 passes 800, so the
  // popup moves to 10 inside the edge, 668. In the fourth 578 + 42 = 620 passes 600 and the top
  // becomes 548.
  const PlaceCase cases[] = {
      {QRect(300, 200, 80, 20), QPoint(300 - 58, 208)},
      {QRect(20, 200, 80, 20), QPoint(0, 208)},                // near the left edge: Left 0
      {QRect(760, 200, 30, 20), QPoint(800 - 122 - 10, 208)},  // past the right edge
      {QRect(300, 570, 80, 20), QPoint(242, 600 - 42 - 10)},   // past the bottom edge
      {QRect(300, 550, 80, 20), QPoint(242, 558)},             // 558 + 42 = 600 still fits
  };
  for (const auto& c : cases) {
    const TKVHPopupGeometry g = ComputeKVHPopupGeometry(text, false, QSize(), c.control, screen);
    EXPECT_EQ(g.PopupBounds.topLeft(), c.expected) << c.control.x() << "," << c.control.y();
    EXPECT_EQ(g.PopupBounds.size(), QSize(122, 42));
  }
}

TEST(KVHPopupGeometry, MoreTextLengthensTheBoxAndSitsAtItsBottomRight) {
  const TKVHPopupGeometry g =
      ComputeKVHPopupGeometry(QSize(100, 26), true, QSize(60, 13), QRect(300, 200, 80, 20), QRect(0, 0, 800, 600));
  EXPECT_EQ(g.TextRect, QRect(0, 0, 116, 36));
  // The box grows by the height of the link text: 36 + 13 = 49. The text rectangle above keeps its
  // size.
  EXPECT_EQ(g.BoxRect, QRect(0, 0, 116, 49));
  EXPECT_EQ(g.TextArea, QRect(8, 4, 100, 42));
  EXPECT_EQ(g.PaintBoxSize, QSize(116, 36 + 3 + 13));
  // The popup is 6 larger than the paint box each way: 116 + 6 = 122 and 52 + 6 = 58.
  EXPECT_EQ(g.PopupBounds.size(), QSize(122, 58));
  EXPECT_EQ(g.MoreRect, QRect(0, 0, 108, 47));
  // The clickable part is the link's 60 x 13 set into the bottom right corner of MoreRect: 108 -
  // 60 = 48 and 47 - 13 = 34.
  EXPECT_EQ(g.MoreHitRect, QRect(48, 34, 60, 13));
}

TEST(KVHHelpColour, StoredColourIsBlueGreenRed) {
  // Red and blue differ in this colour, so a conversion that took the bytes in the other order
  // would fail here.
  EXPECT_EQ(ColorFromKVH(TKVHHelp::kDefaultColor), QColor(0xFF, 0xFF, 0xE8));
}

// ---------------------------------------------------------------------------------------------
// Help mode on a form

class KVHHelpModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setObjectName("TestForm");
    form.setGeometry(100, 100, 400, 300);
    // Help entries are found through object names. The label, the edit and the cycler sit inside
    // the group, while the bare button sits directly on the form; this decides which parents a
    // search can pass through.
    group = new QGroupBox("Group", &form);
    group->setObjectName("GroupBox1");
    group->setGeometry(10, 10, 200, 150);
    label = new QLabel("Label", group);
    label->setObjectName("Label1");
    label->setGeometry(10, 20, 80, 20);
    edit = new QLineEdit(group);
    edit->setObjectName("Edit1");
    edit->setGeometry(10, 60, 120, 22);
    bare = new QPushButton("Bare", &form);
    bare->setObjectName("Bare");
    bare->setGeometry(250, 10, 80, 24);
    cycler = new QLineEdit(group);
    cycler->setObjectName("Cycler");
    cycler->setGeometry(10, 100, 120, 22);
    help = TKVHHelp::CreateForForm(&form);
    help->HelpText().AddHelp("GroupBox1", "Group help.");
    // Edit1 comes second, and later tests reach it as Objects(1), so entries may be added behind
    // it but not before it. Its context is 0, which leaves room for the control's own context.
    help->HelpText().AddHelp("Edit1", "Edit help.", 0);
    help->HelpText().AddHelp("Cycler", "->Cycler");
    // The sender's name tells how the help ended: KVHMask when the mode ended without a popup,
    // KVHHelpPopup when a popup was closed.
    help->OnHelpDone = [this](QObject* sender) { done.push_back(sender ? sender->objectName() : QString()); };
    form.show();
    QApplication::processEvents();
    // The program's help pages: the contents and the pages of two contexts.
    std::filesystem::create_directories(helpDir.Path() / "quilldex");
    for (const char* page : {"index.html", "12.html", "4711.html"})
      WriteBytes(helpDir.File(std::string("quilldex/") + page), "<html></html>");
    SetHelpDirectory(QString::fromStdString(helpDir.Path().string()));
    SetApplicationHelpFile(ProgramHelpFile());
    // Replaces the program that would show the page. The page's file name is its context, so
    // 12.html is recorded as 12, and true reports the page as opened.
    previousOpener = SetHelpOpener([this](const QUrl& url) {
      opened.push_back(QFileInfo(url.toLocalFile()).completeBaseName().toInt());
      return true;
    });
  }
  void TearDown() override {
    if (TKVHHelp::Popup()) TKVHHelp::Popup()->hide();
    if (TKVHHelp::ActiveMask()) TKVHHelp::ActiveMask()->Cancel();
    QApplication::processEvents();
    // The opener set by SetUp holds a pointer to this fixture, so it must be replaced before the
    // fixture is destroyed.
    SetHelpOpener(previousOpener);
    SetHelpDirectory(QString());
  }

  QPoint CentreOf(QWidget* w) { return w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2)); }

  // Sends the press to the mask and not to the control, because the mask receives the input during
  // the mode and works out the control from the position. The assertion leaves only this helper,
  // so a test without a mask runs on and fails at its next check.
  void ClickOn(QWidget* w) {
    TKVHHelpMask* mask = TKVHHelp::ActiveMask();
    ASSERT_NE(mask, nullptr);
    const QPoint global = CentreOf(w);
    QMouseEvent press(QEvent::MouseButtonPress, mask->mapFromGlobal(global), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(mask, &press);
  }

  // The popup may not exist yet, so null counts as not shown.
  bool PopupShown() { return TKVHHelp::Popup() && TKVHHelp::Popup()->isVisible(); }

  QWidget form;
  QGroupBox* group = nullptr;
  QLabel* label = nullptr;
  QLineEdit* edit = nullptr;
  QPushButton* bare = nullptr;
  QLineEdit* cycler = nullptr;
  TKVHHelp* help = nullptr;
  std::vector<QString> done;
  std::vector<std::int32_t> opened;
  TTempDir helpDir;
  THelpOpener previousOpener;
};

TEST_F(KVHHelpModeTest, ExecuteStartsTheModeWithTheHelpCursor) {
  edit->setFocus();
  help->Execute();
  TKVHHelpMask* mask = TKVHHelp::ActiveMask();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->objectName(), "KVHMask");
  EXPECT_EQ(mask->parentWidget(), &form);
  // The mask takes up no space on the form; it is there to receive events.
  EXPECT_EQ(mask->geometry(), QRect(0, 0, 0, 0));
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
  mask->Cancel();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(KVHHelpModeTest, LabelInAGroupShowsTheGroupText) {
  help->Execute();
  // The label has no entry of its own, so the search goes on to its parent, the group box.
  ClickOn(label);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(TKVHHelp::Popup()->Text(), "Group help.");
  EXPECT_FALSE(TKVHHelp::Popup()->HasMore());
  EXPECT_EQ(TKVHHelp::ActiveMask(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The mode is over as soon as the popup shows, with mask and cursor gone, but OnHelpDone waits
  // until the popup is closed.
  EXPECT_TRUE(done.empty());
  // The popup hides on any key and then reports the end of the help.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(TKVHHelp::Popup(), &key);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(done, std::vector<QString>{"KVHHelpPopup"});
  EXPECT_TRUE(opened.empty());
}

TEST_F(KVHHelpModeTest, ControlWithoutHelpAndNoParentTextShowsNothing) {
  help->Execute();
  ClickOn(bare);
  EXPECT_FALSE(PopupShown());
  // The button's only parent is the form, which has no entry either. With no popup to wait for,
  // the mask reports the end at once.
  EXPECT_EQ(done, std::vector<QString>{"KVHMask"});
  EXPECT_EQ(TKVHHelp::ActiveMask(), nullptr);
}

TEST_F(KVHHelpModeTest, CycleShowsNothingAndEndsTheMode) {
  // The group box around the control has a text, but a cycle ends the search.
  help->Execute();
  ClickOn(cycler);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(done, std::vector<QString>{"KVHMask"});
}

TEST_F(KVHHelpModeTest, DisabledControlShowsItsHelpButADisabledFormNothing) {
  // Qt gives a disabled control no mouse events, but the mask takes the click, so the help still
  // works for it.
  edit->setEnabled(false);
  help->Execute();
  ClickOn(edit);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(TKVHHelp::Popup()->Text(), "Edit help.");
  TKVHHelp::Popup()->hide();
  // Hiding the popup has just added a report, which would spoil the next comparison.
  done.clear();

  // A second window runs the help mode; a click on the first form shows the first form's own
  // help, unless that form is disabled.
  QWidget dialog;
  dialog.setObjectName("Dialog");
  dialog.setGeometry(600, 100, 100, 100);
  TKVHHelp* dialogHelp = TKVHHelp::CreateForForm(&dialog);
  dialogHelp->OnHelpDone = help->OnHelpDone;
  dialog.show();
  dialogHelp->Execute();
  ClickOn(label);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(TKVHHelp::Popup()->Text(), "Group help.");
  TKVHHelp::Popup()->hide();
  done.clear();

  // The edit was disabled in the first part too and still showed its help, so here the state of
  // the form alone makes the difference.
  form.setEnabled(false);
  dialogHelp->Execute();
  ClickOn(edit);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(done, std::vector<QString>{"KVHMask"});
  form.setEnabled(true);
}

TEST_F(KVHHelpModeTest, ControlContextGivesTheLinkAndStays) {
  // The entry's own context is 0, so the control's context is used and written into the entry.
  SetControlHelpContext(edit, 4711);
  help->Execute();
  ClickOn(edit);
  ASSERT_TRUE(PopupShown());
  TKVHHelpPopup* popup = TKVHHelp::Popup();
  EXPECT_TRUE(popup->HasMore());
  EXPECT_EQ(popup->HelpContext(), 4711);
  // The entry keeps the context for later help modes.
  EXPECT_EQ(help->HelpText().Objects(1)->HelpContext, 4711);
  // A right click leaves the popup open; F1 opens the help at the context and closes it.
  const QPoint inside(5, 5);
  QMouseEvent right(QEvent::MouseButtonPress, inside, popup->mapToGlobal(inside), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(popup, &right);
  EXPECT_TRUE(PopupShown());
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(popup, &f1);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(opened, std::vector<std::int32_t>{4711});
}

TEST_F(KVHHelpModeTest, ClickOnTheLinkOpensTheHelpAndElsewhereOnlyCloses) {
  help->HelpText().Objects(1)->HelpContext = 12;
  // The first turn clicks the link, the second a spot near the popup's top left corner. Both close
  // the popup, and the single 12 at the end shows that only the first opened a page.
  for (bool onLink : {false, true}) {
    help->Execute();
    ClickOn(edit);
    ASSERT_TRUE(PopupShown());
    TKVHHelpPopup* popup = TKVHHelp::Popup();
    const QRect hit = popup->Geometry().MoreHitRect;
    ASSERT_FALSE(hit.isEmpty());
    const QPoint at = onLink ? hit.center() : QPoint(2, 2);
    QMouseEvent left(QEvent::MouseButtonPress, at, popup->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(popup, &left);
    EXPECT_FALSE(PopupShown());
  }
  EXPECT_EQ(opened, std::vector<std::int32_t>{12});
}

TEST_F(KVHHelpModeTest, TheLinkOpensTheProgramsHelpAfterAnotherHelpFileWasSet) {
  help->HelpText().Objects(1)->HelpContext = 12;
  SetApplicationHelpFile("WINHELP.HLP");  // as Using help leaves it
  help->Execute();
  ClickOn(edit);
  ASSERT_TRUE(PopupShown());
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(TKVHHelp::Popup(), &f1);
  EXPECT_EQ(opened, std::vector<std::int32_t>{12});
  // Following the link sets the program's help file again and leaves it set. Without that, context
  // 12 would be looked for in the other file.
  EXPECT_EQ(ApplicationHelpFile(), ProgramHelpFile());
}

TEST_F(KVHHelpModeTest, AWindowInsideAnotherEndsTheWalkAtItsOwnForm) {
  // A window inside the main window (as a book window is): a form of its own with its own help.
  // A click on a control of it without help shows nothing, even when the outer form's list has
  // a text under the inner form's name.
  auto* inner = new QWidget(&form);
  inner->setObjectName("InnerForm");
  inner->setGeometry(220, 60, 160, 120);
  auto* plain = new QPushButton("Plain", inner);
  plain->setObjectName("Plain");
  plain->setGeometry(10, 10, 80, 24);
  auto* helped = new QPushButton("Helped", inner);
  helped->setObjectName("Helped");
  helped->setGeometry(10, 50, 80, 24);
  TKVHHelp* innerHelp = TKVHHelp::CreateForForm(inner);
  innerHelp->HelpText().AddHelp("Helped", "Inner help.");
  innerHelp->OnHelpDone = help->OnHelpDone;
  help->HelpText().AddHelp("InnerForm", "Outer text under the inner form's name.");
  inner->show();
  QApplication::processEvents();

  innerHelp->Execute();
  ClickOn(helped);
  ASSERT_TRUE(PopupShown());
  EXPECT_EQ(TKVHHelp::Popup()->Text(), "Inner help.");
  TKVHHelp::Popup()->hide();
  done.clear();

  innerHelp->Execute();
  ClickOn(plain);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(done, std::vector<QString>{"KVHMask"});
}

TEST_F(KVHHelpModeTest, ThePopupsMarginsShowTheScreenBehindIt) {
  QPalette pal = form.palette();
  // A colour of its own for the form, so that the pixel comparison below cannot succeed merely
  // because two widgets share a default background.
  pal.setColor(QPalette::Window, QColor(0x30, 0x90, 0x60));
  form.setPalette(pal);
  form.setAutoFillBackground(true);
  form.repaint();
  QApplication::processEvents();
  help->HelpText().AddHelp("Bare", "Bare help.");
  help->Execute();
  ClickOn(bare);
  ASSERT_TRUE(PopupShown());
  TKVHHelpPopup* popup = TKVHHelp::Popup();
  const QImage shown = popup->grab().toImage();
  // The corner above the shadow is the form behind; the shadow darkens every other pixel.
  const QPoint corner(popup->width() - 2, 1);
  const QPoint behind = form.mapFromGlobal(popup->mapToGlobal(corner));
  // The popup's corner must lie over the form, or there is no pixel of the form to compare it
  // with.
  ASSERT_TRUE(form.rect().contains(behind));
  const QImage formImage = form.grab().toImage();
  EXPECT_EQ(shown.pixelColor(corner), formImage.pixelColor(behind));
  const QPoint shadow(popup->width() - 3, popup->height() - 3);
  // Two neighbours in the dither differ: one is black and the other is not. Which one is black
  // depends on the position, so either will do.
  const QColor a = shown.pixelColor(shadow);
  const QColor b = shown.pixelColor(shadow + QPoint(1, 0));
  EXPECT_NE(a, b) << "a dither";
  EXPECT_TRUE(a == Qt::black || b == Qt::black);
}

TEST_F(KVHHelpModeTest, EscapeEndsWithoutPopupOtherKeysDoNothing) {
  edit->setFocus();
  help->Execute();
  TKVHHelpMask* mask = TKVHHelp::ActiveMask();
  ASSERT_NE(mask, nullptr);
  QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  QApplication::sendEvent(mask, &x);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  QApplication::sendEvent(mask, &tab);
  EXPECT_EQ(TKVHHelp::ActiveMask(), mask);
  EXPECT_TRUE(done.empty());
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(mask, &esc);
  EXPECT_EQ(TKVHHelp::ActiveMask(), nullptr);
  EXPECT_EQ(done, std::vector<QString>{"KVHMask"});
  EXPECT_FALSE(PopupShown());
  // The focus set at the start is still there: the Tab sent to the mask did not move it.
  EXPECT_EQ(form.focusWidget(), edit);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(KVHHelpModeTest, FormFreedDuringTheModeLeavesNoCursor) {
  // Made on the heap because the test deletes it in the middle of the mode.
  auto* other = new QWidget;
  other->setGeometry(50, 50, 100, 100);
  TKVHHelp* otherHelp = TKVHHelp::CreateForForm(other);
  other->show();
  otherHelp->Execute();
  ASSERT_NE(TKVHHelp::ActiveMask(), nullptr);
  delete other;
  EXPECT_EQ(TKVHHelp::ActiveMask(), nullptr);
  // The mask is a child of the form and dies with it, without Cancel being called. The override
  // cursor belongs to the application, so it would stay for all windows if the mask's end did not
  // remove it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
