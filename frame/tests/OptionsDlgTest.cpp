/*
 * Exercises the general options dialog and the word-processor editor it opens, with messages
 * recorded and modal answers scripted. The tests work on three kinds of state: the global
 * Options(), the global word-processor list and the files in a temporary configuration folder. The
 * fixture sets all three up before a dialog is built, and the tests then check which of them OK, a
 * refused OK and Cancel have changed. Values travel from the INI file through LoadSettings into
 * Options() and from there into the controls, and OK sends them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/CommonText.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/UIServices.h"
#include "core/WordPro.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/SettingsHome.h"
#include "frame/OptionsDlg.h"
#include "frame/WordProEdit.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "platform/tests/support/QtTestApp.h"

namespace fs = std::filesystem;

namespace {

// Compared for equality with the recorded message, so any change to the wording in the dialog has
// to be made here as well.
const char kMoveRefused[] =
    "Unable to Move Configuration Files to Specified Directory\n\nIt is possible that you do not have update access "
    "to the directory specified, or it is a Root Directory. Storage of Configuration files within a Root Directory "
    "is not supported";

// Opened in binary mode so that comparisons see the exact bytes. A file that cannot be opened
// gives an empty string, not an error.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads the list held in memory, not the file, so a test can check the two separately.
std::vector<std::string> WordProNames() {
  std::vector<TWordProLine> lines;
  FillWordProcessorList(lines);
  std::vector<std::string> names;
  for (const TWordProLine& l : lines) names.push_back(l.Name);
  return names;
}

// A private configuration folder holding the program's INI file and word-processor file.
class OptionsDlgTest : public ::testing::Test {
 protected:
  // The folder must exist before anything is saved to it. Loading fills the global list and saving
  // then puts the word-processor file on disk, which the tests on moving and restoring expect to
  // find.
  OptionsDlgTest() {
    fs::create_directories(home_.Config());
    Options().ConfigDirectory = home_.Config();
    LoadWordProcessors(home_.Config());
    SaveWordProcessors(home_.Config());
  }
  // The list is global, so it is released here to keep one test's entries out of the next.
  ~OptionsDlgTest() override { FreeWordProcessors(); }

  std::string Tpw(const std::string& dir) const { return WordProcessorFileName(dir); }
  // A folder of the temporary directory (created).
  std::string Folder(const char* name) const {
    const fs::path p = home_.Dir().Path() / name;
    fs::create_directories(p);
    return p.string();
  }

  // Must stay ahead of ini_, whose initializer asks it for the path of the INI file.
  TSettingsHome home_;
  TIniFile ini_{home_.Ini()};
  TRecordingUI ui_;
};

// Answers the word-processor editor with a name and title typed and OK pressed.
void TypeWordProcessor(TModalScript& script, const QString& name, const QString& title) {
  // The texts are captured by value because the answer runs later, when the dialog opens, and the
  // arguments of this function may be gone by then.
  script.Answer([name, title](QDialog& d) {
    auto& edit = dynamic_cast<TWordProEdit&>(d);
    edit.Edit1->setText(name);
    edit.Edit2->setText(title);
    edit.OKBtnClick();
    return mrNone;
  });
}

TEST_F(OptionsDlgTest, OkStoresEveryOptionAndTheDialogShowsThemAgain) {
  {
    TOptionsDlg dlg(ini_);
    EXPECT_EQ(dlg.windowTitle(), "General Options");
    EXPECT_EQ(dlg.Tabs->count(), 6);
    // The folder name is left as it is, so OK has no files to move and no message is expected.
    EXPECT_EQ(dlg.DirName->text(), FromAnsi(home_.Config()));
    EXPECT_EQ(dlg.TaggedColor->currentIndex(), kDefaultTagColorIndex);
    dlg.Undo1->setValue(30);
    dlg.General2->setChecked(false);
    dlg.General5->setChecked(true);
    dlg.TaggedColor->setCurrentIndex(3);
    dlg.Save2->setChecked(false);
    dlg.Alarm3->setValue(17);
    dlg.DTF->setText(QStringLiteral("hh:nn"));
    dlg.Loc2->setChecked(true);
    dlg.Scan1->setChecked(true);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_EQ(Options().ConfigDirectory, home_.Config());
  // Resetting to the defaults first makes sure that the values checked below come from the file
  // and were not simply still in memory.
  Options() = DefaultOptions();
  TIniFile reread(home_.Ini());
  LoadSettings(reread);
  EXPECT_EQ(Options().UndoLevel, 30);
  EXPECT_TRUE(Options().BoldLabels);
  EXPECT_EQ(Options().TagColor, ColourTable[3]);
  EXPECT_FALSE(Options().AutoSave);
  EXPECT_EQ(Options().ScanReminders, 17);
  EXPECT_EQ(Options().TimeStamp, "hh:nn");
  EXPECT_FALSE(Options().TimeStampLocation);
  EXPECT_TRUE(Options().NetworkScan);
  // Read with a fallback of true, so false shows that the key was really written.
  EXPECT_FALSE(reread.ReadBool("Display", "Tooltips", true));

  TOptionsDlg again(reread);
  EXPECT_EQ(again.Undo1->value(), 30);
  EXPECT_FALSE(again.General2->isChecked());
  EXPECT_EQ(again.TaggedColor->currentIndex(), 3);
  // The interval and its label follow the auto-save box, which was saved unchecked. Scan3 is
  // enabled in the same way by the saved network scan.
  EXPECT_FALSE(again.Save3->isEnabled());
  EXPECT_FALSE(again.Save3L->isEnabled());
  EXPECT_TRUE(again.Loc2->isChecked());
  EXPECT_TRUE(again.Scan3->isEnabled());
}

// The file is moved, not copied: it must be gone from the old folder. The list in memory has to
// survive the move.
TEST_F(OptionsDlgTest, OkMovesTheFilesIntoAnEmptyFolder) {
  const std::string target = Folder("newcfg");
  TOptionsDlg dlg(ini_);
  dlg.DirName->setText(FromAnsi(target));
  dlg.OKBtnClick();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Options().ConfigDirectory, target);
  EXPECT_TRUE(fs::exists(Tpw(target)));
  EXPECT_FALSE(fs::exists(Tpw(home_.Config())));
  EXPECT_FALSE(WordProNames().empty());
}

TEST_F(OptionsDlgTest, ARefusedMoveKeepsTheDialogOpenAndChangesNoOption) {
  struct Case {
    const char* what;
    std::string target;
  };
  const std::string taken = Folder("taken");
  // One configuration file is enough to make the folder count as taken, whatever its content.
  std::ofstream(taken + "/QUILLDEX.DEF") << "x";
  const std::string plain = Folder("plain") + "/file";
  std::ofstream(plain) << "x";
  const std::vector<Case> cases = {
      {"holds a configuration file", taken},
      {"root", "/"},
      {"not a directory", plain},
      {"missing", home_.Dir().File("missing")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.messages.clear();
    TOptionsDlg dlg(ini_);
    // A changed option next to the bad folder shows that nothing is stored before the move has
    // succeeded: UndoLevel must still be the default and not 29.
    dlg.Undo1->setValue(29);
    dlg.DirName->setText(FromAnsi(c.target));
    dlg.OKBtnClick();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // An assertion rather than an expectation, since the lines below index the first message.
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, kMoveRefused);
    EXPECT_EQ(ui_.messages[0].heading, 1000);
    EXPECT_EQ(ui_.messages[0].kind, mkError);
    // The dialog turns to the page with the folder field, so the user sees the entry that was
    // refused.
    EXPECT_EQ(dlg.Tabs->currentIndex(), opFileOptions);
    EXPECT_EQ(Options().ConfigDirectory, home_.Config());
    EXPECT_EQ(Options().UndoLevel, DefaultOptions().UndoLevel);
    EXPECT_TRUE(fs::exists(Tpw(home_.Config())));
    EXPECT_FALSE(WordProNames().empty());
  }
}

// A refused OK has already written the edited list to the old folder, so Cancel must undo both the
// list in memory and the file. Restoring only the list would leave "Scribe" on disk.
TEST_F(OptionsDlgTest, CancelAfterARefusedOkPutsTheListAndItsFileBack) {
  const std::vector<std::string> before = WordProNames();
  const std::string bytes = FileBytes(Tpw(home_.Config()));
  const std::string taken = Folder("taken");
  std::ofstream(taken + "/QUILLDEX.TPQ") << "x";
  // The script has to be in place before AddOrEditWordProcessor, which opens the editor modally
  // and would otherwise have no answer.
  TModalScript script;
  TypeWordProcessor(script, QStringLiteral("Scribe"), QStringLiteral("Scribe Writer"));
  TOptionsDlg dlg(ini_);
  dlg.AddOrEditWordProcessor(false);
  EXPECT_EQ(WordProNames().size(), before.size() + 1);
  dlg.DirName->setText(FromAnsi(taken));
  dlg.OKBtnClick();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(FileBytes(Tpw(home_.Config())), bytes);  // the refused OK had saved the edited list
  dlg.CancelBtn->click();
  EXPECT_EQ(WordProNames(), before);
  EXPECT_EQ(FileBytes(Tpw(home_.Config())), bytes);
}

// The same undo without an OK in between, here through reject() instead of the button. The file
// was never touched, and Cancel must not change its bytes either.
TEST_F(OptionsDlgTest, CancelAfterAnAddLeavesListAndFileAsTheyWere) {
  const std::vector<std::string> before = WordProNames();
  const std::string bytes = FileBytes(Tpw(home_.Config()));
  TModalScript script;
  TypeWordProcessor(script, QStringLiteral("Scribe"), QStringLiteral("Scribe Writer"));
  TOptionsDlg dlg(ini_);
  dlg.AddOrEditWordProcessor(false);
  EXPECT_EQ(dlg.WordProList->currentItem()->text(), "Scribe");
  dlg.reject();
  EXPECT_EQ(WordProNames(), before);
  EXPECT_EQ(FileBytes(Tpw(home_.Config())), bytes);
}

TEST_F(OptionsDlgTest, DeletingTheLastLineSelectsTheNewLastAndTheSelectedBecomesNotDefined) {
  TOptionsDlg dlg(ini_);
  const int last = dlg.WordProList->count() - 1;
  // At least two lines are needed, so that one is left to be selected after the deletion.
  ASSERT_GT(last, 0);
  dlg.WordProList->setCurrentRow(last);
  dlg.SelectWordProcessor();
  const QString chosen = dlg.WordProList->item(last)->text();
  EXPECT_EQ(dlg.WordP->text(), chosen);
  ui_.Answer(mrYes);
  dlg.DeleteWordProcessorLine();
  // With five lines last is 4: after the deletion four remain, and the current row is 3. Both the
  // dialog's field and the global choice fall back because the deleted line was the selected one.
  EXPECT_EQ(dlg.WordProList->count(), last);
  EXPECT_EQ(dlg.WordProList->currentRow(), last - 1);
  EXPECT_EQ(dlg.WordP->text(), "Not Defined");
  EXPECT_EQ(GetCurrentWordProcessor(), "Not Defined");
  // Answering No to the question must leave the list alone, so the count stays the same.
  ui_.Answer(mrNo);
  dlg.DeleteWordProcessorLine();
  EXPECT_EQ(dlg.WordProList->count(), last);
}

TEST_F(OptionsDlgTest, ClampedIniValuesAreShownInRange) {
  ini_.WriteInteger("General", "Undo Level", 99);
  ini_.WriteInteger("File Management", "Auto Save Interval", 0);
  ini_.WriteInteger("Reminders", "Scan Reminders", 500);
  // The numbers above are pulled to the nearest limit, for example 99 to kUndoLevelMax. A colour
  // index outside the table has no sensible nearest value and gives the default instead.
  ini_.WriteInteger("Display", "Tag Color", 40);
  LoadSettings(ini_);
  TOptionsDlg dlg(ini_);
  EXPECT_EQ(dlg.Undo1->value(), kUndoLevelMax);
  EXPECT_EQ(dlg.Save3->value(), kAutoSaveIntervalMin);
  EXPECT_EQ(dlg.Alarm3->value(), kScanMinutesMax);
  EXPECT_EQ(dlg.TaggedColor->currentIndex(), kDefaultTagColorIndex);
}

TEST_F(OptionsDlgTest, OkWithoutASwatchKeepsTheTagColour) {
  // This colour is not offered by the box, so its index is -1. OK must treat that as "no change"
  // and not look up a colour with it.
  Options().TagColor = ColourTable[15];
  TOptionsDlg dlg(ini_);
  EXPECT_EQ(dlg.TaggedColor->currentIndex(), -1);
  dlg.OKBtnClick();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Options().TagColor, ColourTable[15]);
}

TEST_F(OptionsDlgTest, TypedFormatsShowTheirSamples) {
  TOptionsDlg dlg(ini_);
  // Nothing is checked inside the loop: the formats with percent signs and unclosed quotes only
  // have to pass through the sample display without a crash or an exception.
  for (const char* format : {"dddd", "%s %d %%", "\"", "yyyy'"}) {
    dlg.DateFMT->setText(QString::fromLatin1(format));
    dlg.DTF->setText(QString::fromLatin1(format));
  }
  dlg.DateFMT->setText(QStringLiteral("dddd"));
  // The sample depends on the date, so any English weekday name will do.
  EXPECT_TRUE(QStringList({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
                  .contains(dlg.DateSample->text()));
}

TEST_F(OptionsDlgTest, TheWordProcessorEditorChecksItsEntries) {
  const std::string existing = WordProNames().at(0);
  struct Case {
    const char* what;
    bool edit;
    std::string editedName;
    QString name, title;
    bool accepted;
    int message;  // the heading of the refusal
    const char* text;
  };
  // Names and titles are trimmed before they are checked, so three blanks count as empty and
  // blanks around a taken name do not make it new. An entry being edited does not clash with
  // itself, even when only the case of its name differs.
  const std::vector<Case> cases = {
      {"empty name", false, "", QStringLiteral("   "), QStringLiteral("T"), false, 1010,
       "A Descriptive Name for the Word Processor must be specifed"},
      {"empty title", false, "", QStringLiteral("New"), QStringLiteral("  "), false, 1010,
       "The Title Bar Text for the Word Processor must be specified"},
      {"name taken, blanks around", false, "", QStringLiteral("  ") + FromAnsi(existing) + QStringLiteral(" "),
       QStringLiteral("T"), false, 1004, "A Word Processor with the Name \""},
      {"new name", false, "", QStringLiteral(" Fresh "), QStringLiteral("T"), true, 0, ""},
      {"edit keeps its name in another case", true, existing, FromAnsi(existing).toUpper(), QStringLiteral("T"), true,
       0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_.messages.clear();
    TWordProEdit dlg;
    dlg.SetEditMode(c.edit);
    dlg.SetName(c.editedName);
    // Mode and name must be set first, because FormShow uses them for the caption and to look up
    // the title. The test types its own texts afterwards, or they would be overwritten.
    dlg.FormShow();
    EXPECT_EQ(dlg.windowTitle(), c.edit ? "Edit Word Processor" : "Add New Word Processor");
    if (c.edit) {
      EXPECT_EQ(ToAnsi(dlg.Edit2->text()), FindWordProcessorTitle(existing));
    }
    dlg.Edit1->setText(c.name);
    dlg.Edit2->setText(c.title);
    dlg.OKBtnClick();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
      EXPECT_TRUE(ui_.messages.empty());
      EXPECT_EQ(dlg.Name(), ToAnsi(c.name.trimmed()));
    } else {
      ASSERT_EQ(ui_.messages.size(), 1u);
      EXPECT_EQ(ui_.messages[0].heading, c.message);
      // rfind with position 0 tests for a prefix. The message for a taken name goes on with the
      // name itself, so the table holds only its beginning.
      EXPECT_EQ(ui_.messages[0].text.rfind(c.text, 0), 0u) << ui_.messages[0].text;
    }
  }
  // The refused name is quoted trimmed.
  TWordProEdit dlg;
  dlg.Edit1->setText(QStringLiteral("  ") + FromAnsi(existing) + QStringLiteral(" "));
  dlg.Edit2->setText(QStringLiteral("T"));
  ui_.messages.clear();
  dlg.OKBtnClick();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].text.find("\"" + existing + "\""), std::string::npos);
}

}  // namespace
