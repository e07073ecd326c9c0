/*
 * Drives a real main window over fake child windows and scripted dialogs, from creation through
 * opening files to the exit and the next start. The fixture registers factories that note each
 * request in created and hand back TFakeChild widgets, which write their query and close calls to
 * the shared log. The settings live in a private directory, so tests read the INI file to see what
 * was saved. A test that needs settings from an earlier run must write them before its first call
 * of Form(), because the window uses them while it is created and first shown. A few tests handle
 * the About box without a main window.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <map>
#include <memory>

#include "core/IniFile.h"
#include "core/tests/support/RecordingUI.h"
#include "frame/AboutBox.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/OptionsDlg.h"
#include "frame/PrintCommands.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/FontDialog.h"
#include "platform/Help.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace fs = std::filesystem;

namespace {

const char* const kString3 = "Address Book %s could not be located";

// Puts the name in place of the first %s. The text must contain one: otherwise find gives npos and
// replace throws.
std::string Replace(std::string text, const std::string& name) { return text.replace(text.find("%s"), 2, name); }

// A main window on a private configuration, with factories that make fake windows and record
// how they were asked for.
class MainFormTest : public ::testing::Test {
 protected:
  // One request to a factory. Requests whose load then fails are recorded too.
  struct Created {
    TChildKind kind;
    std::string name;
    bool mustExist;
    bool readOnly;
  };

  // The factories are in place before the window exists, since its first show may already reopen
  // files through them.
  void SetUp() override {
    for (TChildKind kind : {TChildKind::Book, TChildKind::Diary})
      TChildFactory::Register(kind, [this, kind](const std::string& name, bool mustExist, bool readOnly) -> IMdiChild* {
        created.push_back({kind, name, mustExist, readOnly});
        // A null child is how a factory reports that the file could not be loaded.
        if (failLoads) return nullptr;
        auto* child = new TFakeChild(kind, name, &log);
        // The map holds QPointers, which turn null when the widget is deleted, so a test can ask
        // whether a window still exists.
        children[name] = child;
        return child;
      });
  }
  // Members are destroyed in reverse order, so the log would go before the form. Freeing the form
  // here keeps the child windows from outliving the log they point to.
  void TearDown() override { form.reset(); }

  // Creates the window at the first call and not in SetUp, so that a test can prepare the INI file
  // or the factories first.
  TMainForm& Form() {
    if (!form) {
      form = std::make_unique<TMainForm>();
      form->show();
      QCoreApplication::processEvents();  // the first show's work
    }
    return *form;
  }
  // Adds a window directly, without a factory, so created stays as it is. This also works for
  // kinds that have no factory here, such as the calendar and the preview.
  TFakeChild* Add(TChildKind kind, const std::string& name) {
    auto* child = new TFakeChild(kind, name, &log);
    Form().AddMdiChild(child);
    return child;
  }
  static int Open(const TMainForm& f) { return static_cast<int>(f.MdiChildren().size()); }
  std::string IniText() const { return fs::exists(home.Ini()) ? ReadBytes(home.Ini()) : std::string(); }

  // Declared first, so it is built before everything else and destroyed last. Its destructor
  // unregisters the factories, which hold a pointer to this fixture.
  TFrameHome home;
  TRecordingUI ui;
  std::unique_ptr<TMainForm> form;
  std::vector<Created> created;
  std::map<std::string, QPointer<TFakeChild>> children;
  std::vector<std::string> log;
  bool failLoads = false;
};

}  // namespace

TEST_F(MainFormTest, WindowControlsCarryTheirNamesCaptionsAndHints) {
  TMainForm& f = Form();
  EXPECT_EQ(f.windowTitle(), "Velmo Address");
  EXPECT_EQ(f.objectName(), "MainForm");
  const std::pair<const char*, const char*> items[] = {
      {"New2", "New &Address Book..."},
      {"DiaryNew", "New &Diary..."},
      {"Open2", "&Open Address Book..."},
      {"DiaryOpen", "Open &Diary..."},
      {"Close1", "&Close\tAlt+F4"},
      {"PageSetup", "Page &Designer..."},
      {"Exit2", "E&xit"},
      {"ChangeFont1", "&Change Screen Font...."},
      {"ConfigureModem1", "Configure &Modem...."},
      {"General1", "&Options..."},
      {"Cascade1", "&Cascade"},
      {"Tile1", "&Tile"},
      {"ArrangeIcons1", "Arrange &Icons"},
      {"CloseAll1", "Close &All"},
      {"Contents1", "&Contents..."},
      {"SearchforHelpOn1", "&Search for Help on..."},
      {"Usinghelp1", "Using &help..."},
      {"PrintingOverview1", "&Printing Overview..."},
      {"FrequentlyAskedQuestions1", "&Frequently Asked Questions..."},
      {"GettingSupport1", "&Getting Support"},
      {"AboutVelmoAddress1", "&About Velmo Address..."},
  };
  for (const auto& [name, caption] : items) {
    auto* action = f.findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(action, nullptr) << name;
    EXPECT_EQ(action->text(), QString::fromUtf8(caption)) << name;
    EXPECT_FALSE(action->statusTip().isEmpty()) << name << " has a hint";
  }
  EXPECT_EQ(f.New2->statusTip(), "Create a New Address Book");
  // Close1 shows Alt+F4 only as text behind the tab in its caption; Exit2 holds the key as a
  // shortcut.
  EXPECT_EQ(f.Exit2->shortcut().toString(), "Alt+F4");
  EXPECT_EQ(f.Contents1->shortcut().toString(), "F1");
  EXPECT_EQ(f.SearchforHelpOn1->shortcut().toString(), "Ctrl+F1");
  const std::pair<QMenu*, const char*> menus[] = {
      {f.File2, "&File"}, {f.Options1, "&Tools"}, {f.Window1, "&Window"}, {f.Help1, "&Help"}};
  for (const auto& [menu, title] : menus) EXPECT_EQ(menu->title(), title);
  // The object names count from 1 and the array from 0, so MRU[0] is MRU1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f.MRU[i]->objectName(), QString("MRU%1").arg(i + 1));
  EXPECT_EQ(f.MRUSEP->objectName(), "MRUSEP");

  EXPECT_EQ(f.NewBtn->toolTip(), "Create Address Book");
  EXPECT_EQ(f.NewBtn->statusTip(), "Create Address Book");
  EXPECT_EQ(f.OpenBtn->toolTip(), "Open Address Book");
  EXPECT_EQ(f.HelpBtn3->parentWidget(), f.ToolbarPage[0]);
  EXPECT_EQ(f.ToolbarPages->count(), 6);
  // The status bar has two pages more than the tool bar: 6 for progress and 7 for hints. Pages 0
  // to 5 pair with the tool bar pages of the same number.
  EXPECT_EQ(f.StatusBarPages->count(), 8);
  EXPECT_EQ(f.StatusBarPages->widget(6)->objectName(), "Progress");
  const std::pair<QWidget*, int> panels[] = {
      {f.Main_Info, 0}, {f.Status_Number, 1}, {f.Status_Filter, 1},   {f.Status_info, 1},    {f.TrayNote, 1},
      {f.TrayCal, 1},   {f.TrayDirty, 1},     {f.DayNumberEvents, 2}, {f.DiaryDirtyIcon, 3}, {f.Panel10, 4},
      {f.Panel9, 4},    {f.Panel8, 4},        {f.SelectionStats, 5},  {f.PaperTemplate, 5},  {f.PaperType, 5},
      {f.Progress1, 6}, {f.HintPanel, 7}};
  for (const auto& [panel, page] : panels)
    EXPECT_EQ(panel->parentWidget(), f.StatusPage[page]) << panel->objectName().toStdString();
  EXPECT_EQ(f.Status_Number->text(), "0 of 0");
  EXPECT_EQ(f.Status_Filter->text(), "All Entries");
  EXPECT_EQ(f.TrayDirty->toolTip(), "Address Book has been Modified");
  EXPECT_EQ(f.DiaryDirtyIcon->toolTip(), "Diary has been Modified");
  // The test asks isHidden and not isVisible: page 3 is not the current one, so isVisible would be
  // false whatever the icon's own state.
  EXPECT_TRUE(f.DiaryDirtyIcon->isHidden());
  EXPECT_EQ(f.Main_Info->text().toStdString(), " Velmo Address - " + VersionText());
  EXPECT_EQ(f.Timer1->interval(), 250);
  EXPECT_TRUE(f.Timer1->isActive());
  ASSERT_NE(f.KVHHelp1, nullptr);
  EXPECT_EQ(f.KVHHelp1->objectName(), "KVHHelp1");
  EXPECT_EQ(MainForm, &f);
  EXPECT_EQ(MainFormWidget(), &f);

  // The context-help button starts the main window's popup help.
  f.HelpBtn3->click();
  ASSERT_NE(TKVHHelp::ActiveMask(), nullptr);
  EXPECT_EQ(TKVHHelp::ActiveMask()->parentWidget(), &f);
  // Ends the mode so that no mask and no help cursor are carried into the next test.
  TKVHHelp::ActiveMask()->Cancel();
}

TEST_F(MainFormTest, CreationMovesConfigurationWritesWinIniAndPlacesTheWindow) {
  TMainForm& f = Form();
  EXPECT_EQ(TIniFile(home.Ini()).ReadInteger("Important", "Do Not Delete", 0), 1);
  EXPECT_EQ(TIniFile(home.Config() + "/WIN.INI").ReadString("VelmoAddress", "ExecPath", ""), ProgramDirectory());
  EXPECT_TRUE(fs::exists(home.Dir().Path() / "data" / "applications" / "quilldex.desktop"));
  EXPECT_TRUE(fs::exists(home.Dir().Path() / "data" / "mime" / "packages" / "quilldex.xml"));
  // Two files are registered, the desktop entry and the file types, but the desktop's caches are
  // refreshed once for both.
  EXPECT_EQ(home.cacheRefreshes, 1);
  // The private INI file holds no saved placement, so these are the default position and size.
  EXPECT_EQ(f.x(), 50);
  EXPECT_EQ(f.y(), 50);
  EXPECT_EQ(f.width(), 584);
  EXPECT_EQ(f.height(), 562);
  EXPECT_TRUE(f.ShowHint());
  EXPECT_EQ(f.ToolbarPages->currentIndex(), 0);
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 0);
}

TEST_F(MainFormTest, TooltipsOffSilencesTheToolTipsOfTheBars) {
  ASSERT_TRUE(TIniFile(home.Ini()).WriteBool("Display", "Tooltips", false));
  TMainForm& f = Form();
  EXPECT_FALSE(f.ShowHint());
  // Sends the tool tip event that hovering would cause, without the hover delay, and tells whether
  // a tip is on the screen.
  auto askTip = [&](QWidget* w) {
    QToolTip::hideText();
    QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(w, &tip);
    const bool shown = QToolTip::isVisible();
    QToolTip::hideText();
    return shown;
  };
  EXPECT_FALSE(askTip(f.NewBtn));
  EXPECT_FALSE(askTip(f.HelpBtn3));
  f.SetShowHint(true);
  // The tip that shows here proves that askTip can see one at all, which gives the two refusals
  // above their worth.
  EXPECT_TRUE(askTip(f.NewBtn));
}

TEST_F(MainFormTest, HintsShowOnPageSevenAndTheStatusPageFollowsTheToolBar) {
  TMainForm& f = Form();
  QStatusTipEvent tip(QStringLiteral("Create a New Address Book"));
  QCoreApplication::sendEvent(&f, &tip);
  // The panel puts a space before the hint to keep it off the edge.
  EXPECT_EQ(f.HintPanel->text(), " Create a New Address Book");
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 7);
  QElapsedTimer ticks;  // the timer's ticks keep the hint
  // The wait of 300 ms is longer than the timer's 250, so a tick falls due within it.
  ticks.start();
  while (ticks.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 7);
  f.ToolbarPages->setCurrentIndex(3);
  // An empty tip ends the hint. The braces matter: with parentheses the line would declare a
  // function instead of an event.
  QStatusTipEvent none{QString()};
  QCoreApplication::sendEvent(&f, &none);
  // The page is taken from the tool bar at this moment. It changed from 0 to 3 while the hint was
  // showing, so going back to the page before the hint would be wrong.
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 3);
  f.ShowProgressText(" Loading Address Book...");
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 6);
  EXPECT_EQ(f.Progress1->text(), " Loading Address Book...");
  f.RestoreStatusPage();
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 3);
}

TEST_F(MainFormTest, TheToolBarPageFollowsTheActiveChild) {
  TMainForm& f = Form();
  Add(TChildKind::Diary, home.File("Year.VDY"));
  // Adding a window also activates it, and the bars follow its kind: 3 for a diary, 4 for the
  // preview and 1 for a book.
  EXPECT_EQ(f.ToolbarPages->currentIndex(), 3);
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 3);
  Add(TChildKind::Preview, "");
  EXPECT_EQ(f.ToolbarPages->currentIndex(), 4);
  Add(TChildKind::Book, home.File("Friends.ADR"));
  EXPECT_EQ(f.ToolbarPages->currentIndex(), 1);
  EXPECT_EQ(f.StatusBarPages->currentIndex(), 1);
  EXPECT_EQ(f.LastActiveFileWindow()->ChildFileTitle(), "FRIENDS.ADR");
}

// ---------------------------------------------------------------------------------------------
// Opening books and diaries

TEST_F(MainFormTest, OpeningAMissingFileShowsStringThreeAndKeepsItsRecentEntry) {
  TMainForm& f = Form();
  const std::string missing = home.File("Gone.ADR", false);
  MRUList()[0] = {missing, "ADR"};
  EXPECT_EQ(f.OpenBookWindow(missing, true, false), nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1001);
  EXPECT_EQ(ui.messages[0].text, Replace(kString3, missing));
  EXPECT_EQ(ui.messages[0].kind, mkError);
  EXPECT_EQ(ui.messages[0].buttons, bsOK);
  // The file is checked before a factory is asked, so a missing one causes a message and no
  // request.
  EXPECT_TRUE(created.empty());
  EXPECT_EQ(MRUList()[0].Name, missing) << "only an attempted window creation removes it";

  f.OpenDiaryWindow(home.File("Gone.VDY", false), true, false);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1].text, "Diary " + home.File("Gone.VDY", false) + " could not be located");
}

TEST_F(MainFormTest, AnExistingFileIsOpenedThroughItsFactoryAndLeavesTheRecentList) {
  TMainForm& f = Form();
  const std::string book = home.File("Friends.ADR");
  MRUList()[0] = {book, "ADR"};
  MRUList()[1] = {home.File("Other.ADR"), "ADR"};
  IMdiChild* child = f.OpenBookWindow(book, true, true);
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].name, book);
  // Both flags reach the factory as they were given to OpenBookWindow.
  EXPECT_TRUE(created[0].mustExist);
  EXPECT_TRUE(created[0].readOnly);
  EXPECT_EQ(Open(f), 1);
  EXPECT_EQ(f.ActiveMdiChild(), child);
  // The opened file has left the list and the entry below it has moved up, from slot 1 to slot 0.
  EXPECT_EQ(MRUList()[0].Name, home.File("Other.ADR"));
  EXPECT_TRUE(ui.messages.empty());

  // A file that fails to load gives no window and still leaves the list.
  failLoads = true;
  const std::string bad = home.File("Bad.ADR");
  MRUList()[0] = {bad, "ADR"};
  EXPECT_EQ(f.OpenBookWindow(bad, true, false), nullptr);
  EXPECT_EQ(Open(f), 1);
  EXPECT_NE(MRUList()[0].Name, bad);
}

TEST_F(MainFormTest, WithoutAFactoryOpeningCreatesNothing) {
  // An empty function takes away the factory that SetUp registered.
  TChildFactory::Register(TChildKind::Book, {});
  TMainForm& f = Form();
  const std::string book = home.File("Friends.ADR");
  MRUList()[0] = {book, "ADR"};
  EXPECT_EQ(f.OpenBookWindow(book, true, false), nullptr);
  EXPECT_EQ(Open(f), 0);
  EXPECT_TRUE(ui.messages.empty());
  // No window came of it, but the attempt to create one is enough to take the file off the list.
  EXPECT_EQ(MRUList()[0].Name, "");
  f.OpenBookWindow(home.File("Missing.ADR", false), true, false);
  EXPECT_EQ(ui.messages.size(), 1u) << "the missing file is still reported";
}

TEST_F(MainFormTest, OpeningAnOpenFileActivatesItsWindowWithoutAMessage) {
  TMainForm& f = Form();
  const std::string book = home.File("Friends.ADR");
  f.OpenBookWindow(book, true, false);
  f.OpenBookWindow(home.File("Other.ADR"), true, false);
  // The other book has to be active first, or the activation below would prove nothing.
  ASSERT_EQ(f.ActiveMdiChild(), children[home.File("Other.ADR")].data());
  // The same file under another spelling of its path.
  const std::string spelt = home.Dir().Path().string() + "/./sub/../Friends.ADR";
  // Nothing here creates the folder sub, so the match must not depend on its being there. The
  // result is null because no new window was made, although the open one is activated.
  EXPECT_EQ(f.OpenBookWindow(spelt, true, false), nullptr);
  EXPECT_EQ(created.size(), 2u);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(f.ActiveMdiChild(), children[book].data());
  // Paths are compared exactly: another letter case is another file.
  EXPECT_FALSE(f.ActivateOpenWindow(home.Dir().Path().string() + "/FRIENDS.ADR"));

  // New on the name of an open book: string 4, nothing else.
  EXPECT_EQ(f.OpenBookWindow(book, false, false), nullptr);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1000);
  // With mustExist false the call means New. That would replace the file under an open window, so
  // it is refused with a message, whereas opening the same file just activates its window.
  EXPECT_EQ(ui.messages[0].text, book + " is Currently Open and therefore can not be Replaced");
  EXPECT_EQ(created.size(), 2u);
}

TEST_F(MainFormTest, OpenAndNewDialogsOfferTheirFileTypesAndRememberTheDataFolder) {
  TMainForm& f = Form();
  TScriptedFileDialogs dialogs;
  const std::string book = home.File("Friends.ADR");
  // Queues the answer before the command runs; true ticks the read-only box, which must arrive in
  // the factory's readOnly.
  dialogs.Answer(QString::fromStdString(book), true);
  f.Open2Click();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  const TFileDialogRequest& open = dialogs.asked[0].request;
  EXPECT_EQ(dialogs.asked[0].kind, TScriptedFileDialogs::TKind::Open);
  EXPECT_EQ(open.title, "Open Address Book");
  EXPECT_EQ(open.filter, "Address Books (*.ADR)|*.ADR|Backup Files (.BAK)|*.BAK|All Files (*.*)|*.*");
  EXPECT_EQ(open.defaultExt, "ADR");
  EXPECT_TRUE(open.showReadOnly);
  EXPECT_TRUE(open.fileMustExist);
  EXPECT_TRUE(open.fileName.isEmpty());
  EXPECT_EQ(open.initialDir.toStdString(), DefaultDataDirectory() + "/");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_TRUE(created[0].mustExist);
  EXPECT_TRUE(created[0].readOnly);
  // The folder of the chosen file is saved as the data directory, and the next dialog starts
  // there, even though it is for another file type.
  EXPECT_EQ(TIniFile(home.Ini()).ReadString("File Management", "Data Directory", ""), home.Dir().Path().string() + "/");

  const std::string fresh = home.File("New.VDY", false);
  dialogs.Answer(QString::fromStdString(fresh));
  f.DiaryNewClick();
  const TFileDialogRequest& save = dialogs.asked[1].request;
  EXPECT_EQ(dialogs.asked[1].kind, TScriptedFileDialogs::TKind::Save);
  EXPECT_EQ(save.title, "Create New Diary");
  EXPECT_EQ(save.filter, "Diary Files (*.VDY)|*.VDY|All Files (*.*)|*.*");
  EXPECT_EQ(save.defaultExt, "VDY");
  EXPECT_TRUE(save.overwritePrompt);
  EXPECT_TRUE(save.refuseReadOnly);
  EXPECT_FALSE(save.showReadOnly);
  EXPECT_EQ(save.initialDir.toStdString(), home.Dir().Path().string() + "/");
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1].kind, TChildKind::Diary);
  EXPECT_FALSE(created[1].mustExist);

  // With no answer queued the dialog counts as cancelled, so the request is recorded but no window
  // is made.
  f.New2Click();  // cancelled
  EXPECT_EQ(dialogs.asked[2].request.title, "Create New Address Book");
  f.DiaryOpenClick();
  EXPECT_EQ(dialogs.asked[3].request.title, "Open Diary");
  EXPECT_EQ(dialogs.asked[3].request.filter, "Diary Files (*.VDY)|*.VDY|Backup Files (.BKD)|*.BKD|All Files (*.*)|*.*");
  EXPECT_EQ(created.size(), 2u);
}

TEST_F(MainFormTest, RecentFilesMenuOpensByTypeAndIgnoresEmptySlots) {
  TMainForm& f = Form();
  const std::string diary = home.File("Year.VDY");
  MRUList()[0] = {diary, "VDY"};
  MRUList()[1] = {home.File("Friends.ADR"), "ADR"};
  // File2Click brings the menu up to date: it shows the recent files and enables or disables
  // commands. It has to run again after each change before the menu's state is checked.
  f.File2Click();
  EXPECT_TRUE(f.MRUSEP->isVisible());
  EXPECT_TRUE(f.MRU[0]->isVisible());
  EXPECT_TRUE(f.MRU[0]->text().contains("Year.VDY"));
  EXPECT_FALSE(f.MRU[2]->isVisible());
  EXPECT_FALSE(f.Close1->isEnabled());

  // Slot 2 is empty, so its command does nothing.
  f.MRUClick(2);
  EXPECT_TRUE(created.empty());
  f.MRUClick(0);
  ASSERT_EQ(created.size(), 1u);
  // The type kept with the entry, VDY, chooses the diary factory.
  EXPECT_EQ(created[0].kind, TChildKind::Diary);
  EXPECT_TRUE(created[0].mustExist);
  EXPECT_FALSE(created[0].readOnly);
  f.File2Click();
  EXPECT_TRUE(f.Close1->isEnabled());
  EXPECT_EQ(MRUList()[0].Name, home.File("Friends.ADR"));
}

// ---------------------------------------------------------------------------------------------
// Start and exit

TEST_F(MainFormTest, ExitRecordsTheOpenFilesThenClosesEveryWindow) {
  TMainForm& f = Form();
  const std::string a = home.File("Alpha.ADR");
  const std::string b = home.File("Beta.ADR");
  const std::string d = home.File("Year.VDY");
  f.OpenBookWindow(a, true, false);
  f.OpenDiaryWindow(d, true, false);
  f.OpenBookWindow(b, true, false);
  ActivateChild(*children[d]);  // the diary is active; the stacking order is diary, Beta, Alpha
  bool writtenBeforeClose = false;
  bool closingFlag = false;
  // Runs while Alpha is being closed, so it sees the INI file and the flag as they are in the
  // middle of the exit. The default -1 sets a missing number apart from a written 0.
  children[a]->onClose = [&] {
    writtenBeforeClose = TIniFile(home.Ini()).ReadInteger("Opened", "Open Books", -1) == 2;
    closingFlag = MainClosing;
  };
  MRUList()[0] = {home.File("Recent.ADR"), "ADR"};

  EXPECT_TRUE(f.close());
  // The exit goes through the windows twice, top one first: all are asked before the first is
  // closed. A refusal in the first round therefore costs no window.
  EXPECT_EQ(log, (std::vector<std::string>{"query Year.VDY", "query Beta.ADR", "query Alpha.ADR", "close Year.VDY",
                                           "close Beta.ADR", "close Alpha.ADR"}));
  EXPECT_TRUE(writtenBeforeClose);
  EXPECT_TRUE(closingFlag);
  EXPECT_FALSE(MainClosing);
  EXPECT_EQ(FindRule(), nullptr);

  const TIniFile ini(home.Ini());
  // Files are numbered in stacking order, so Beta comes before Alpha although Alpha was opened
  // first. Diaries have a section and a count of their own.
  EXPECT_EQ(ini.ReadString("Files", "1", ""), b);
  EXPECT_EQ(ini.ReadString("Files", "2", ""), a);
  EXPECT_FALSE(ini.ValueExists("Files", "3"));
  EXPECT_EQ(ini.ReadString("Diary", "1", ""), d);
  EXPECT_EQ(ini.ReadInteger("Opened", "Open Books", -1), 2);
  EXPECT_EQ(ini.ReadInteger("Opened", "Open Diary", -1), 1);
  // The active window is saved by its title, the file name in capitals without the path.
  EXPECT_EQ(ini.ReadString("Opened", "Active", ""), "YEAR.VDY");
  EXPECT_EQ(ini.ReadString("Main Window", "State", ""), "3");
  EXPECT_EQ(ini.ReadString("Main Window", "Width", ""), "584");
  EXPECT_EQ(ini.ReadString("Font", "Font Name", ""), "MS Sans Serif");
  EXPECT_EQ(ini.ReadString("Font", "Font Size", ""), "8");
  EXPECT_EQ(ini.ReadString("MRU", "1", ""), home.File("Recent.ADR"));
  EXPECT_EQ(ini.ReadString("General", "Undo Level", ""), "10");
  EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(MainFormTest, ExitWithNoWindowRecordsNothingOpen) {
  TMainForm& f = Form();
  // An entry left by an earlier run. The exit must remove it, or a later list could pick it up
  // again.
  ASSERT_TRUE(TIniFile(home.Ini()).WriteString("Files", "1", "/old/Book.ADR"));
  EXPECT_TRUE(f.close());
  const TIniFile ini(home.Ini());
  EXPECT_EQ(ini.ReadInteger("Opened", "Open Books", -1), 0);
  EXPECT_EQ(ini.ReadInteger("Opened", "Open Diary", -1), 0);
  EXPECT_TRUE(ini.ValueExists("Opened", "Active"));
  // The default ? would come back if the key were absent, so the empty result is a written empty
  // value.
  EXPECT_EQ(ini.ReadString("Opened", "Active", "?"), "");
  EXPECT_FALSE(ini.SectionExists("Files"));
}

TEST_F(MainFormTest, AnExitRefusedByOneWindowLeavesEveryWindowAsItWas) {
  TMainForm& f = Form();
  f.OpenBookWindow(home.File("Alpha.ADR"), true, false);
  f.OpenBookWindow(home.File("Beta.ADR"), true, false);
  f.OpenDiaryWindow(home.File("Year.VDY"), true, false);
  children[home.File("Beta.ADR")]->agree = false;
  const std::string before = IniText();

  EXPECT_FALSE(f.close());
  // The diary agrees and Beta refuses, so Alpha, below them, is not asked any more.
  EXPECT_EQ(log, (std::vector<std::string>{"query Year.VDY", "query Beta.ADR"}));
  for (const auto& [name, child] : children) {
    ASSERT_TRUE(child) << name;
    EXPECT_EQ(child->closes, 0) << name;
  }
  EXPECT_EQ(Open(f), 3);
  EXPECT_EQ(IniText(), before) << "nothing written";
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_FALSE(MainClosing);
  EXPECT_NE(FindRule(), nullptr);

  // The refusal passes; the next exit goes through.
  children[home.File("Beta.ADR")]->agree = true;
  log.clear();
  EXPECT_TRUE(f.close());
  // Three queries and three closes, now that all agree.
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(MainFormTest, AWindowThatStaysOpenInItsClosePhaseStopsTheExit) {
  TMainForm& f = Form();
  f.OpenBookWindow(home.File("Alpha.ADR"), true, false);
  f.OpenBookWindow(home.File("Beta.ADR"), true, false);
  // This window agrees when asked and fails only at the close itself, when other windows may
  // already be gone.
  children[home.File("Beta.ADR")]->closeAgrees = false;  // its closing save failed; the user keeps it
  EXPECT_FALSE(f.close());
  QCoreApplication::processEvents();
  ASSERT_TRUE(children[home.File("Beta.ADR")]);
  // Beta is on top and is closed first. It stays, yet Alpha is closed after it: one failure does
  // not end the closing round.
  EXPECT_EQ(Open(f), 1);
  EXPECT_EQ(f.MdiChildren()[0], children[home.File("Beta.ADR")].data());
  EXPECT_FALSE(MainClosing);
  EXPECT_TRUE(f.Timer1->isActive());
  EXPECT_NE(FindRule(), nullptr) << "freed only when every window closed";
}

TEST_F(MainFormTest, TheFirstExitOnlyClosesThePrintPreview) {
  TMainForm& f = Form();
  f.OpenBookWindow(home.File("Alpha.ADR"), true, false);
  TFakeChild* preview = Add(TChildKind::Preview, "");
  // The fake window does not know this flag, so the test sets it and clears it again when the
  // preview closes.
  PreviewOpen = true;
  preview->onClose = [] { PreviewOpen = false; };
  EXPECT_FALSE(f.close());
  EXPECT_EQ(preview->closes, 1);
  EXPECT_EQ(children[home.File("Alpha.ADR")]->closes, 0);
  EXPECT_EQ(Open(f), 1);
  // The first attempt ends before the open files are recorded. Only the second one is a real exit.
  EXPECT_FALSE(TIniFile(home.Ini()).SectionExists("Opened"));
  EXPECT_TRUE(f.close());
  EXPECT_EQ(children[home.File("Alpha.ADR")]->closes, 1);
}

TEST_F(MainFormTest, StartReopensTheLastRunsFilesWritableAndActivatesTheActiveOne) {
  const std::string a = home.File("Alpha.ADR");
  const std::string gone = home.File("Gone.ADR", false);
  const std::string d = home.File("Year.VDY");
  {
    // The block ends the life of this INI object before the window reads the file.
    TIniFile ini(home.Ini());
    ini.WriteInteger("Opened", "Open Books", 3);
    ini.WriteString("Files", "1", a);
    ini.WriteString("Files", "2", gone);
    // The count of 3 includes this empty entry. It is passed over without a message, unlike the
    // missing file, which is reported.
    ini.WriteString("Files", "3", "");
    ini.WriteInteger("Opened", "Open Diary", 1);
    ini.WriteString("Diary", "1", d);
    // Lower case on purpose: the saved title must match ALPHA.ADR whatever its letters.
    ini.WriteString("Opened", "Active", "alpha.adr");
  }
  TMainForm& f = Form();
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[0].name, a);
  EXPECT_TRUE(created[0].mustExist);
  EXPECT_FALSE(created[0].readOnly);
  EXPECT_EQ(created[1].name, d);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, Replace(kString3, gone));
  EXPECT_EQ(f.ActiveMdiChild(), children[a].data()) << "the window of the Active title";
  // The diary received the title too. The main window passes it to its windows, and each one
  // decides whether the title is its own.
  EXPECT_NE(std::find(log.begin(), log.end(), "1025 Year.VDY alpha.adr"), log.end());

  EXPECT_TRUE(f.close());
  const TIniFile ini(home.Ini());
  EXPECT_EQ(ini.ReadSection("Files"), std::vector<std::string>{"1"}) << "the missing file is dropped";
  EXPECT_EQ(ini.ReadString("Opened", "Active", ""), "ALPHA.ADR");
}

TEST_F(MainFormTest, TheCommandLineFileOpensAfterTheLastRunsFiles) {
  const std::string a = home.File("Alpha.ADR");
  {
    TIniFile ini(home.Ini());
    ini.WriteInteger("Opened", "Open Books", 1);
    ini.WriteString("Files", "1", a);
  }
  // Form() would show the window at once. CommandLineFile has to be set between creation and the
  // first show, because the file is opened as part of that show's work.
  form = std::make_unique<TMainForm>();
  form->CommandLineFile = home.File("Given.ADR");
  form->show();
  QCoreApplication::processEvents();
  ASSERT_EQ(created.size(), 2u);
  EXPECT_EQ(created[1].name, home.File("Given.ADR"));
  EXPECT_FALSE(created[1].readOnly);
  EXPECT_TRUE(form->Shown);
}

TEST_F(MainFormTest, HandedOverFilesOpenOnlyFromTheTopLevel) {
  TMainForm& f = Form();
  const std::string book = home.File("Handed.ADR");
  TModalScript modal;
  // The answer runs while the dialog is open, so these calls come from inside a modal loop, as a
  // request from a second program start might.
  modal.Answer([&](QDialog&) {
    f.OpenFileRequest(book);
    f.ProcessOpenRequests();
    EXPECT_TRUE(created.empty()) << "not inside a modal dialog";
    return int(mrOK);
  });
  f.AboutVelmoAddress1Click();
  // Closing the dialog does not open the file by itself. The request stays queued until
  // ProcessOpenRequests is called with no dialog open.
  EXPECT_TRUE(created.empty());
  f.ProcessOpenRequests();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0].name, book);
  EXPECT_TRUE(created[0].mustExist);
  EXPECT_FALSE(created[0].readOnly);
}

TEST_F(MainFormTest, TheAboutBoxShowsItselfWhereItPlacedItself) {
  TMainForm& f = Form();
  TModalScript modal;
  QString version;
  bool buttonShown = false;
  QSize size;
  // The box is examined while it is open; after the click returns, isVisible could not tell what
  // the user saw.
  modal.Answer([&](QDialog& dlg) {
    auto& box = static_cast<TAboutBox&>(dlg);
    size = box.size();
    version = box.VersionText->text();
    buttonShown = box.Button1->isVisible();
    return int(mrOK);
  });
  f.AboutVelmoAddress1Click();
  ASSERT_EQ(modal.asked.size(), 1u);
  EXPECT_EQ(modal.asked[0].objectName, "AboutBox");
  EXPECT_EQ(modal.asked[0].title, "Velmo Address for Windows 3.x");
  EXPECT_EQ(version.toStdString(), VersionText() + "-16");
  EXPECT_TRUE(buttonShown);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(size, QSize(393, 258));
  // A box 393 wide cannot lie exactly in the middle of an even screen width, so two pixels are
  // allowed for rounding.
  EXPECT_LE(std::abs(modal.asked[0].bounds.center().x() - screen.center().x()), 2) << "centred on the screen";
  EXPECT_LE(std::abs(modal.asked[0].bounds.center().y() - screen.center().y()), 2);
}

TEST_F(MainFormTest, ChangeScreenFontReachesBookDiaryAndCalendarWindows) {
  // Answers with a fixed font and shows no dialog.
  struct TFontAnswer : IFontDialog {
    QFont font;
    std::optional<QFont> ChooseFont(const QFont&, const QString&) override { return font; }
  } answer;
  answer.font = QFont(QStringLiteral("Serif"), 12);
  IFontDialog* previous = SetFontDialog(&answer);
  TMainForm& f = Form();
  TFakeChild* book = Add(TChildKind::Book, home.File("Alpha.ADR"));
  TFakeChild* calendar = Add(TChildKind::Calendar, "");
  TFakeChild* preview = Add(TChildKind::Preview, "");
  f.ChangeFont1Click();
  // The font dialog set above is a local object, so the previous one must be back before the test
  // ends.
  SetFontDialog(previous);
  EXPECT_EQ(f.font().pointSize(), 12);
  EXPECT_EQ(book->fontChanges, 1);
  EXPECT_EQ(calendar->fontChanges, 1);
  // A print preview is left out: it does not follow the screen font.
  EXPECT_EQ(preview->fontChanges, 0);
  EXPECT_EQ(book->lastFont.pointSize(), 12);
}

TEST_F(MainFormTest, HelpCommandsOpenTheirHelpFiles) {
  const QString helpDir = QDir::cleanPath(QStringLiteral(QDX_TEST_DATA "/../../../resources/help"));
  SetHelpDirectory(helpDir);
  std::vector<QString> opened;
  const THelpOpener previous = SetHelpOpener([&](const QUrl& url) {
    // Keeps only the last folder and the file name, so the result does not depend on where the
    // source tree lies.
    opened.push_back(QFileInfo(url.toLocalFile()).dir().dirName() + "/" + QFileInfo(url.toLocalFile()).fileName());
    return true;
  });
  TMainForm& f = Form();
  f.Usinghelp1Click();
  EXPECT_EQ(ApplicationHelpFile(), "WINHELP.HLP");
  f.PrintingOverview1Click();
  EXPECT_EQ(ApplicationHelpFile(), "QUILLCAL.HLP");
  f.Contents1Click();
  // Contents sets the program's own help file again after the two commands above had changed it.
  EXPECT_EQ(ApplicationHelpFile(), "QUILLDEX.HLP");
  f.SearchforHelpOn1Click();
  f.FrequentlyAskedQuestions1Click();
  f.GettingSupport1Click();
  // The opener writes to a local vector, so it must not stay in place after this test.
  SetHelpOpener(previous);
  SetHelpDirectory(QString());
  // The last two commands open a page by its context, 2001 and 2000, where the others open a
  // book's index.
  EXPECT_EQ(opened, (std::vector<QString>{"winhelp/index.html", "quillcal/index.html", "quilldex/index.html",
                                          "quilldex/index.html", "quilldex/2001.html", "quilldex/2000.html"}));
}

TEST(AboutBoxTest, TheSplashHasNoButtonAndEndsBelowTheNotice) {
  TAboutBox box;
  EXPECT_EQ(box.size(), QSize(393, 258));
  EXPECT_TRUE(box.Border->isHidden());
  box.MakeSplash();
  EXPECT_FALSE(box.Border->isHidden());
  EXPECT_TRUE(box.Button1->isHidden());
  EXPECT_EQ(box.windowTitle(), "");
  EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
  const QRect note = box.LegalNote->geometry();
  // The splash ends 10 to the right of the notice and 10 below it. The button keeps its place but
  // now lies outside the window.
  EXPECT_EQ(box.size(), QSize(note.x() + note.width() + 10, note.y() + note.height() + 10));
  EXPECT_LT(note.y() + note.height(), box.Button1->y()) << "the OK row is cut off";
}

TEST(AboutBoxTest, TheSplashGoesBeforeAMessageShows) {
  TAboutBox splash;
  splash.MakeSplash();
  splash.show();
  TModalScript script;
  // Starts as true, so only the script, running while the message is shown, can turn it to false.
  bool splashShown = true;
  script.Answer([&](QDialog&) {
    splashShown = splash.isVisible();
    return int(mrOK);
  });
  QDialog message;
  ExecModal(message);
  EXPECT_FALSE(splashShown) << "the splash would stand over the message's buttons";
}

TEST(AboutBoxTest, EscapeAndEnterBothCloseItWithOK) {
  for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    TAboutBox box;
    box.show();
    QCoreApplication::processEvents();
    // A dialog starts with result 0, which is Rejected. With -1 any result afterwards comes from
    // the key, and Escape, which rejects an ordinary QDialog, must give Accepted here.
    box.setResult(-1);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
    EXPECT_EQ(box.result(), QDialog::Accepted) << key;
    EXPECT_FALSE(box.isVisible()) << key;
  }
  TAboutBox box;
  EXPECT_TRUE(box.Button1->isDefault());
  EXPECT_EQ(box.Button1->text(), "OK");
  EXPECT_EQ(box.Label1->text(), "Velmo Address");
  EXPECT_TRUE(box.Label1->font().bold());
  EXPECT_TRUE(box.VersionText->font().bold());
  EXPECT_TRUE(box.VersionText->alignment() & Qt::AlignRight);
  EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MainFormTest, CommandsOfWindowsNotInTheProgramAreDisabledAndAskNothing) {
  TMainForm& f = Form();
  // A command that nothing carries out shows disabled; once a window handles it, it is enabled.
  QObject::disconnect(f.General1, &QAction::triggered, nullptr, nullptr);
  f.File2Click();
  EXPECT_FALSE(f.General1->isEnabled());
  QObject::connect(f.General1, &QAction::triggered, &f, [] {});
  f.File2Click();
  EXPECT_TRUE(f.General1->isEnabled());

  // Page Designer follows the printing folder's designer; it opens it without a book's data.
  const TPrintCommands saved = PrintCommands();
  PrintCommands().OpenPageDesigner = nullptr;
  f.File2Click();
  EXPECT_FALSE(f.PageSetup->isEnabled());
  std::vector<TBookData*> designed;
  PrintCommands().OpenPageDesigner = [&designed](TBookData* book) { designed.push_back(book); };
  f.File2Click();
  ASSERT_TRUE(f.PageSetup->isEnabled());
  f.PageSetup->trigger();
  // One call, with null for the book: the designer was opened from the menu without any book's
  // data.
  EXPECT_EQ(designed, std::vector<TBookData*>{nullptr});
  PrintCommands() = saved;

  // Without a diary window the diary commands ask for no file name.
  EXPECT_TRUE(f.DiaryNew->isEnabled());
  TChildFactory::Register(TChildKind::Diary, {});
  f.File2Click();
  EXPECT_FALSE(f.DiaryNew->isEnabled());
  EXPECT_FALSE(f.DiaryOpen->isEnabled());
  // Only the diary factory was removed, so the book commands must stay enabled.
  EXPECT_TRUE(f.New2->isEnabled());
}

TEST_F(MainFormTest, StatusPanelsGrowWithTheirText) {
  TMainForm& f = Form();
  // Both panels are on page 1, which has to be the current page to get its true size.
  f.SetToolbarPage(1);
  f.Changed(1);
  const QString count = QStringLiteral("100000 of 200000");
  f.Status_Number->setText(count);
  f.Status_Filter->setText(QStringLiteral("Friends and Family Search"));
  QCoreApplication::processEvents();
  // The outer layout comes first, because it sets the width that the page's own layout then
  // divides among the panels.
  f.StatusBar->layout()->activate();
  f.StatusPage[1]->layout()->activate();
  // The text is measured against contentsRect, which leaves out frame and margins, since a panel
  // as wide as its text would still cut it off.
  for (QLabel* panel : {static_cast<QLabel*>(f.Status_Number), static_cast<QLabel*>(f.Status_Filter)})
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(panel->text()))
        << panel->objectName().toStdString();
  EXPECT_GE(f.Status_Number->width(), 90) << "never narrower than before";
}

TEST_F(MainFormTest, ExitFromTheMenuClosesOnceTheMenuIsGone) {
  TMainForm& f = Form();
  bool closed = false;
  f.Closed = [&closed] { closed = true; };
  f.Exit2->trigger();
  EXPECT_FALSE(closed) << "the close waits for the event loop, after the menu has gone";
  QCoreApplication::processEvents();
  EXPECT_TRUE(closed);
}

TEST_F(MainFormTest, OptionsOpenOnTheirPageAndOkReachesEveryBookWindow) {
  TMainForm& f = Form();
  TFakeChild* book = Add(TChildKind::Book, home.File("Friends.ADR"));
  TFakeChild* diary = Add(TChildKind::Diary, home.File("Year.VDY"));
  std::vector<int> pages;
  TModalScript script;
  // The first run presses OK through the dialog's own handler, the second cancels. Only the first
  // may reach the book window, so its count stays at 1 after both.
  script.Answer([&pages](QDialog& d) {
    auto& dlg = dynamic_cast<TOptionsDlg&>(d);
    pages.push_back(dlg.Tabs->currentIndex());
    dlg.OKBtnClick();
    return mrNone;
  });
  script.Answer([&pages](QDialog& d) {
    pages.push_back(dynamic_cast<TOptionsDlg&>(d).Tabs->currentIndex());
    return mrCancel;
  });
  f.File2Click();
  ASSERT_TRUE(f.General1->isEnabled());
  f.General1->trigger();
  EXPECT_EQ(book->displayApplies, 1);
  EXPECT_EQ(diary->displayApplies, 0);
  // Opens the dialog directly on another page, to show that the page asked for is used and not the
  // one left by the first run.
  EXPECT_EQ(ShowOptionsDialog(opReminders), mrCancel);
  EXPECT_EQ(book->displayApplies, 1);
  EXPECT_EQ(pages, (std::vector<int>{opGeneral, opReminders}));
  EXPECT_EQ(script.Names(), (std::vector<QString>{"OptionsDlg", "OptionsDlg"}));
}
