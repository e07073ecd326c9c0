/*
 * Checks that program options, the recent-files list and the one-time move of configuration files
 * pass correctly between shared program state and an ini file on disk. The settings tests create a
 * TSettingsHome, open a TIniFile on home.Ini(), then call LoadSettings or SaveSettings. They
 * compare Options() and MRUList(), or the text that reached the file. Both functions hand out
 * references to shared state, so a value set before a save or load is the one that call works on.
 * The tests at the end use a fixture that also points the program file name at a temporary
 * directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/CommonFiles.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Search.h"
#include "core/tests/support/SettingsHome.h"
#include "core/tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The exact text a report link holds when nothing is stored for it. It is checked in memory after
// a load and in the file after a save, so its wording is part of the stored format.
const char* const kNoLink = "No Stored Quick Report is Currently Linked with this Command";

}  // namespace

// The undo level is set to 3 beforehand, so finding 10 afterwards shows that a load assigns
// defaults for absent keys instead of leaving old values in place.
TEST(ProgramSettingsTest, DefaultsWithoutAnIniFile) {
  TSettingsHome home;
  TIniFile ini(home.Ini());
  Options().UndoLevel = 3;  // something to be replaced
  LoadSettings(ini);
  const TProgramOptions& o = Options();
  EXPECT_TRUE(o.FastEdit);
  EXPECT_TRUE(o.LockTab);
  EXPECT_TRUE(o.ConfirmDrops);
  EXPECT_EQ(o.UndoLevel, 10);
  EXPECT_EQ(o.EventFormat, "ddd ddddd");
  EXPECT_EQ(o.TimeStamp, "c");
  EXPECT_TRUE(o.Tooltips);
  EXPECT_FALSE(o.BoldLabels);
  EXPECT_TRUE(o.HighlightIndex);
  EXPECT_TRUE(o.SaveSelection);
  // The default tag colour is held in memory as a plain red RGB value; the next test sees the same
  // default written to the file as index 9.
  EXPECT_EQ(o.TagColor, RGBColour(255, 0, 0));
  EXPECT_TRUE(o.Backup);
  EXPECT_TRUE(o.AutoSave);
  EXPECT_EQ(o.AutoSaveInterval, 10);
  EXPECT_EQ(o.ConfigDirectory, home.Config());
  EXPECT_TRUE(o.IndicateReminders);
  EXPECT_TRUE(o.ScanActive);
  EXPECT_EQ(o.ScanReminders, 5);
  EXPECT_EQ(o.AdvanceWarning, 2);
  EXPECT_FALSE(o.NetworkScan);
  EXPECT_EQ(o.NetworkInterval, 10);
  for (const auto& link : o.ReportLinks) EXPECT_EQ(link, kNoLink);
  EXPECT_TRUE(o.ConfirmReminders);
  EXPECT_TRUE(o.ConfirmDeletes);
  EXPECT_TRUE(o.ConfirmDeleteReminders);
  EXPECT_TRUE(o.TimeStampLocation);
  // Unused slots keep the type "ADR" although their name is empty, so a slot is recognised as
  // unused by its name and not by its type.
  for (const auto& item : MRUList()) {
    EXPECT_EQ(item.Name, "");
    EXPECT_EQ(item.Type, "ADR");
  }
  EXPECT_FALSE(fs::exists(home.Ini())) << "reading writes nothing";
}

// The file that SaveSettings writes from the defaults: every section and key as the other
// windows and earlier runs read them.
TEST(ProgramSettingsTest, SaveWritesTheSectionsAndKeysExactly) {
  TSettingsHome home;
  TIniFile ini(home.Ini());
  // Filling one slot is enough to show the pair of keys a recent file takes, "1" and "1 Type". The
  // empty slots add no lines, so the expected text ends there.
  MRUList()[0] = {"/home/u/Books/Friends.ADR", "ADR"};
  ASSERT_TRUE(SaveSettings(ini));
  // Sections are separated by one blank line, with none after the last, and booleans are stored as
  // 1 or 0. [Display] has no Tooltips line because SaveSettings leaves that key out.
  const std::string expected =
      "[General]\n"
      "Fast Edit=1\n"
      "Lock Tab=1\n"
      "Confirm Drops=1\n"
      "Undo Level=10\n"
      "\n"
      "[Formats]\n"
      "Event Format=ddd ddddd\n"
      "Time Stamp=c\n"
      "\n"
      "[Display]\n"
      "Bold Labels=0\n"
      "Highlight Index=1\n"
      "Save Selection=1\n"
      "Tag Color=9\n"
      "\n"
      "[File Management]\n"
      "Backup=1\n"
      "Auto Save=1\n"
      "Auto Save Interval=10\n"
      "Config Directory=" +
      home.Config() +
      "\n"
      "\n"
      "[Reminders]\n"
      "Indicate Reminders=1\n"
      "Scan Active=1\n"
      "Scan Reminders=5\n"
      "Advance Warning=2\n"
      "\n"
      "[Network]\n"
      "Network Scan=0\n"
      "Network Interval=10\n"
      "\n"
      "[Report Links]\n"
      "Link 1=" +
      std::string(kNoLink) +
      "\n"
      "Link 2=" +
      std::string(kNoLink) +
      "\n"
      "Link 3=" +
      std::string(kNoLink) +
      "\n"
      "\n"
      "[Confirm]\n"
      "Reminders=1\n"
      "Deletes=1\n"
      "Delete Reminders=1\n"
      "\n"
      "[Notes]\n"
      "Time Stamp Location=1\n"
      "\n"
      "[MRU]\n"
      "1=/home/u/Books/Friends.ADR\n"
      "1 Type=ADR\n";
  // Comparing raw bytes instead of reading through TIniFile makes the order of keys, the spacing
  // and the line ends count as well.
  EXPECT_EQ(ReadBytes(home.Ini()), expected);
}

// Each option set here differs from its default, so one that is skipped on saving or on loading
// shows up as a mismatch. Several numbers sit on a limit of their range, such as 30 for the undo
// level and 59 for the scan interval, and must pass unchanged.
TEST(ProgramSettingsTest, EveryOptionSurvivesARoundTrip) {
  TSettingsHome home;
  TProgramOptions& o = Options();
  o.FastEdit = false;
  o.LockTab = false;
  o.ConfirmDrops = false;
  o.UndoLevel = 30;
  o.EventFormat = "dd/mm/yyyy hh:nn";
  o.TimeStamp = "dddddd t";
  o.BoldLabels = true;
  o.HighlightIndex = false;
  o.SaveSelection = false;
  // Entry 12 of the table is stored as an index and turned back into a colour on loading. The
  // check below names blue literally, so it also fixes what the table holds at 12.
  o.TagColor = ColourTable[12];
  o.Backup = false;
  o.AutoSave = false;
  o.AutoSaveInterval = 99;
  o.ConfigDirectory = "/srv/shared config";
  o.IndicateReminders = false;
  o.ScanActive = false;
  o.ScanReminders = 59;
  o.AdvanceWarning = 0;
  o.NetworkScan = true;
  o.NetworkInterval = 1;
  // The empty middle link must come back empty. A key that is present without text differs from an
  // absent key, which would give kNoLink.
  o.ReportLinks = {"Phone list", "", "Diary week"};
  o.ConfirmReminders = false;
  o.ConfirmDeletes = false;
  o.ConfirmDeleteReminders = false;
  o.TimeStampLocation = false;
  // This has to be a copy: Options() is reset before the comparison, and a reference would compare
  // the object with itself.
  const TProgramOptions saved = o;
  {
    TIniFile ini(home.Ini());
    ASSERT_TRUE(SaveSettings(ini));
  }
  // With the defaults back in memory, the values checked below can only come from the file.
  Options() = DefaultOptions();
  TIniFile ini(home.Ini());
  LoadSettings(ini);
  const TProgramOptions& r = Options();
  EXPECT_EQ(r.FastEdit, saved.FastEdit);
  EXPECT_EQ(r.LockTab, saved.LockTab);
  EXPECT_EQ(r.ConfirmDrops, saved.ConfirmDrops);
  EXPECT_EQ(r.UndoLevel, saved.UndoLevel);
  EXPECT_EQ(r.EventFormat, saved.EventFormat);
  EXPECT_EQ(r.TimeStamp, saved.TimeStamp);
  EXPECT_EQ(r.BoldLabels, saved.BoldLabels);
  EXPECT_EQ(r.HighlightIndex, saved.HighlightIndex);
  EXPECT_EQ(r.SaveSelection, saved.SaveSelection);
  EXPECT_EQ(r.TagColor, RGBColour(0, 0, 255));
  EXPECT_EQ(r.Backup, saved.Backup);
  EXPECT_EQ(r.AutoSave, saved.AutoSave);
  EXPECT_EQ(r.AutoSaveInterval, saved.AutoSaveInterval);
  EXPECT_EQ(r.ConfigDirectory, saved.ConfigDirectory);
  EXPECT_EQ(r.IndicateReminders, saved.IndicateReminders);
  EXPECT_EQ(r.ScanActive, saved.ScanActive);
  EXPECT_EQ(r.ScanReminders, saved.ScanReminders);
  EXPECT_EQ(r.AdvanceWarning, saved.AdvanceWarning);
  EXPECT_EQ(r.NetworkScan, saved.NetworkScan);
  EXPECT_EQ(r.NetworkInterval, saved.NetworkInterval);
  EXPECT_EQ(r.ReportLinks, saved.ReportLinks);
  EXPECT_EQ(r.ConfirmReminders, saved.ConfirmReminders);
  EXPECT_EQ(r.ConfirmDeletes, saved.ConfirmDeletes);
  EXPECT_EQ(r.ConfirmDeleteReminders, saved.ConfirmDeleteReminders);
  EXPECT_EQ(r.TimeStampLocation, saved.TimeStampLocation);
}

// Numbers outside an option's range are brought to the nearer limit on loading, so 0 becomes 1 for
// the undo level and 31 becomes 30.
TEST(ProgramSettingsTest, StoredValuesOutsideTheirRangesAreBroughtIn) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    // A pointer to member lets one loop check different integer options through
    // Options().*c.field.
    int TProgramOptions::*field;
    int expected;
  };
  // The limits shown are 1 to 30 for the undo level, 1 to 99 for the auto save interval, 1 to 59
  // for both scan intervals and 0 to 99 for the advance warning. For "7 minutes" the leading
  // number is used and the rest ignored.
  const Case cases[] = {
      {"General", "Undo Level", "0", &TProgramOptions::UndoLevel, 1},
      {"General", "Undo Level", "31", &TProgramOptions::UndoLevel, 30},
      {"General", "Undo Level", "-4", &TProgramOptions::UndoLevel, 1},
      {"File Management", "Auto Save Interval", "0", &TProgramOptions::AutoSaveInterval, 1},
      {"File Management", "Auto Save Interval", "250", &TProgramOptions::AutoSaveInterval, 99},
      {"Reminders", "Scan Reminders", "0", &TProgramOptions::ScanReminders, 1},
      {"Reminders", "Scan Reminders", "60", &TProgramOptions::ScanReminders, 59},
      {"Reminders", "Scan Reminders", "59", &TProgramOptions::ScanReminders, 59},
      {"Reminders", "Advance Warning", "-1", &TProgramOptions::AdvanceWarning, 0},
      {"Reminders", "Advance Warning", "100", &TProgramOptions::AdvanceWarning, 99},
      {"Network", "Network Interval", "0", &TProgramOptions::NetworkInterval, 1},
      {"Network", "Network Interval", "1440", &TProgramOptions::NetworkInterval, 59},
      {"Network", "Network Interval", "7 minutes", &TProgramOptions::NetworkInterval, 7},
  };
  for (const Case& c : cases) {
    // A new home for each case keeps a key stored by an earlier case out of the file being loaded.
    TSettingsHome home;
    TIniFile ini(home.Ini());
    ASSERT_TRUE(ini.WriteString(c.section, c.key, c.stored));
    LoadSettings(ini);
    EXPECT_EQ(Options().*c.field, c.expected) << c.key << "=" << c.stored;
  }
}

TEST(ProgramSettingsTest, TagColourIsHeldAsTheColourAndStoredAsItsIndex) {
  struct Case {
    const char* stored;
    TColor colour;
    const char* written;
  };
  // For an index outside 0 to 15 the load falls back to red, and the next save then writes 9 over
  // the bad value: "16" loads as red and is stored as "9".
  const Case cases[] = {
      {"12", RGBColour(0, 0, 255), "12"},  // blue, written back unchanged
      {"0", RGBColour(0, 0, 0), "0"},     {"15", RGBColour(255, 255, 255), "15"},
      {"16", RGBColour(255, 0, 0), "9"},  // outside the table: red
      {"-1", RGBColour(255, 0, 0), "9"},
  };
  for (const Case& c : cases) {
    TSettingsHome home;
    TIniFile ini(home.Ini());
    ASSERT_TRUE(ini.WriteString("Display", "Tag Color", c.stored));
    LoadSettings(ini);
    EXPECT_EQ(Options().TagColor, c.colour) << c.stored;
    ASSERT_TRUE(SaveSettings(ini));
    // A separate TIniFile reads the path again, so the check covers what reached the disk.
    EXPECT_EQ(TIniFile(home.Ini()).ReadString("Display", "Tag Color", "?"), c.written) << c.stored;
  }

  // A colour that the table does not hold leaves the stored key as it was.
  TSettingsHome home;
  TIniFile ini(home.Ini());
  ASSERT_TRUE(ini.WriteInteger("Display", "Tag Color", 3));
  Options().TagColor = RGBColour(1, 2, 3);
  // The save answers true although the colour has no index, so the result does not tell a caller
  // that the key was skipped.
  ASSERT_TRUE(SaveSettings(ini));
  EXPECT_EQ(TIniFile(home.Ini()).ReadString("Display", "Tag Color", "?"), "3");
}

TEST(ProgramSettingsTest, TooltipsIsReadButNeverWrittenBySaveSettings) {
  TSettingsHome home;
  {
    TIniFile ini(home.Ini());
    ASSERT_TRUE(ini.WriteBool("Display", "Tooltips", false));  // as the options dialog writes it
    LoadSettings(ini);
    EXPECT_FALSE(Options().Tooltips);
    // Memory and file now disagree on purpose: if the save wrote this option, the stored "0" would
    // become "1".
    Options().Tooltips = true;
    ASSERT_TRUE(SaveSettings(ini));
  }
  TIniFile ini(home.Ini());
  EXPECT_EQ(ini.ReadString("Display", "Tooltips", "?"), "0");
  LoadSettings(ini);
  EXPECT_FALSE(Options().Tooltips) << "survives the restart";

  // With no stored key to preserve, the save must not create one either.
  TSettingsHome fresh;
  TIniFile none(fresh.Ini());
  ASSERT_TRUE(SaveSettings(none));
  EXPECT_FALSE(TIniFile(fresh.Ini()).ValueExists("Display", "Tooltips"));
}

TEST(ProgramSettingsTest, RecentFilesAreWrittenWithGapsAndReadBackAsSlots) {
  TSettingsHome home;
  TIniFile ini(home.Ini());
  // Key 3 belongs to the slot left empty below. If the section were not erased first, the old path
  // would survive in the gap and load as a recent file.
  ASSERT_TRUE(ini.WriteString("MRU", "3", "/old/leftover.ADR"));  // erased before writing
  auto& mru = MRUList();
  mru[0] = {"/data/Work Book.ADR", "ADR"};
  mru[1] = {"/data/Diary.VDY", "VDY"};
  // An empty slot writes no keys and the slots after it keep their own numbers, so mru[3] is
  // stored under "4" and not moved up to "3".
  mru[2] = {};
  mru[3] = {"/data/MixedCase.adr", "ADR"};
  mru[4] = {"/data/Year.vdy", "VDY"};
  ASSERT_TRUE(SaveSettings(ini));

  const TIniFile reread(home.Ini());
  EXPECT_EQ(reread.ReadSection("MRU"),
            (std::vector<std::string>{"1", "1 Type", "2", "2 Type", "4", "4 Type", "5", "5 Type"}));
  EXPECT_EQ(reread.ReadString("MRU", "2 Type", ""), "VDY");

  // Filling each slot with "x" shows that loading also resets the slot without keys, to an empty
  // name and type "ADR".
  for (auto& item : mru) item = TMRUItem{"x", "x"};
  LoadSettings(reread);
  EXPECT_EQ(mru[0].Name, "/data/Work Book.ADR");
  EXPECT_EQ(mru[1].Name, "/data/Diary.VDY");
  EXPECT_EQ(mru[1].Type, "VDY");
  EXPECT_EQ(mru[2].Name, "");
  EXPECT_EQ(mru[2].Type, "ADR");
  EXPECT_EQ(mru[3].Name, "/data/MixedCase.adr") << "letter case kept";
  EXPECT_EQ(mru[4].Type, "VDY");
}

// Points the program file name into a temporary directory, so files are moved between two
// temporary places. The name is shared by the whole process, so it is saved before the change and
// put back in TearDown.
class FirstRunMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedProgram_ = ProgramFileName();
    SetProgramFile(program_.File("quilldex"));
  }
  void TearDown() override { SetProgramFile(savedProgram_); }

  TSettingsHome home_;
  TTempDir program_;
  std::string savedProgram_;
};

TEST_F(FirstRunMoveTest, MovesOnceAndMarksTheIniFile) {
  WriteBytes(program_.File("QUILLDEX.DEF"), "defaults");
  WriteBytes(program_.File("00000001.TPL"), "layout");
  TIniFile ini(home_.Ini());
  MoveConfigFilesOnFirstRun(ini);
  EXPECT_EQ(ReadBytes(home_.Config() + "/QUILLDEX.DEF"), "defaults");
  EXPECT_EQ(ReadBytes(home_.Config() + "/00000001.TPL"), "layout");
  EXPECT_FALSE(fs::exists(program_.File("QUILLDEX.DEF")));
  // The marker is read through a new TIniFile, which shows that it is on disk, where the next
  // start will look for it.
  EXPECT_EQ(TIniFile(home_.Ini()).ReadInteger("Important", "Do Not Delete", 0), 1);

  // The second start moves nothing.
  WriteBytes(program_.File("QUILLDEX.TPQ"), "reports");
  // The marker alone decides: a file that turns up in the program directory after a completed move
  // is left there.
  MoveConfigFilesOnFirstRun(ini);
  EXPECT_TRUE(fs::exists(program_.File("QUILLDEX.TPQ")));
  EXPECT_FALSE(fs::exists(home_.Config() + "/QUILLDEX.TPQ"));
}

TEST_F(FirstRunMoveTest, AFailedMoveIsRetriedAndAnyOtherValueSkips) {
  WriteBytes(program_.File("QUILLDEX.DEF"), "defaults");
  fs::create_directories(home_.Config());
  // One target that already exists is enough to hold back the move: QUILLDEX.DEF stays where it
  // was and no marker is written, so the next start tries again.
  WriteBytes(home_.Config() + "/QUILLDEX.TPW", "already here");
  TIniFile ini(home_.Ini());
  MoveConfigFilesOnFirstRun(ini);
  EXPECT_TRUE(fs::exists(program_.File("QUILLDEX.DEF")));
  EXPECT_FALSE(TIniFile(home_.Ini()).ValueExists("Important", "Do Not Delete"));

  // With the obstacle gone, only the value of the marker can hold back the move in the loop below.
  fs::remove(home_.Config() + "/QUILLDEX.TPW");
  for (const char* value : {"2", "-1"}) {
    ASSERT_TRUE(ini.WriteString("Important", "Do Not Delete", value));
    MoveConfigFilesOnFirstRun(ini);
    EXPECT_TRUE(fs::exists(program_.File("QUILLDEX.DEF"))) << value;
  }
  // A stored 0 counts like a missing marker: the move runs, and the value then becomes 1.
  ASSERT_TRUE(ini.WriteString("Important", "Do Not Delete", "0"));
  MoveConfigFilesOnFirstRun(ini);
  EXPECT_FALSE(fs::exists(program_.File("QUILLDEX.DEF")));
  EXPECT_EQ(ini.ReadInteger("Important", "Do Not Delete", 0), 1);
}

TEST_F(FirstRunMoveTest, WinIniHoldsTheProgramDirectoryAndTheCountryCode) {
  ASSERT_TRUE(WriteExecPath());
  // The stored directory ends in a slash, so a file name can be appended to it directly.
  EXPECT_EQ(ReadBytes(home_.Config() + "/WIN.INI"), "[VelmoAddress]\nExecPath=" + program_.Path().string() + "/\n");

  SettingsUnitInit();
  // WIN.INI has no iCountry key at this point, so the default of 44 is used; once 1 is stored
  // below, the next SettingsUnitInit picks that up.
  EXPECT_EQ(CountryCode(), 44);
  ASSERT_NE(FindRule(), nullptr);
  EXPECT_EQ(FindRule()->GetText(), "");
  FreeFindRule();
  EXPECT_EQ(FindRule(), nullptr);

  TIniFile win(home_.Config() + "/WIN.INI");
  ASSERT_TRUE(win.WriteInteger("intl", "iCountry", 1));
  SettingsUnitInit();
  EXPECT_EQ(CountryCode(), 1);
  // Adding the country key and initialising again must leave the ExecPath entry in the same file
  // intact.
  EXPECT_EQ(TIniFile(home_.Config() + "/WIN.INI").ReadString("VelmoAddress", "ExecPath", ""),
            program_.Path().string() + "/");
  FreeFindRule();
  // CountryCode() is a reference to shared state, so the changed value would otherwise carry over
  // into later tests.
  CountryCode() = kDefaultCountryCode;
}
