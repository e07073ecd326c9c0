/*
 * Checks the order in which the program starts, without starting it. RunProgram gets steps that
 * only note their names, so the recorded list is the order itself. The later tests call the real
 * InitProgramUnits with hooks set through SetUnitInitialisation. Hooks, find rule, copied entry
 * and country code are shared by the whole process, so the tests set them up first and clean up
 * behind them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/DataAccess.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "frame/ProgramMain.h"
#include "frame/tests/FrameTestSupport.h"

namespace {

// The steps keep a reference to order, which must therefore outlive them; anotherRuns is copied.
TStartupSteps RecordingSteps(std::vector<std::string>& order, bool anotherRuns) {
  TStartupSteps s;
  s.InitUnits = [&order] { order.push_back("units"); };
  s.IsAnotherInstanceRunning = [&order, anotherRuns] {
    order.push_back("instance");
    return anotherRuns;
  };
  s.ShowSplashScreen = [&order] { order.push_back("splash"); };
  s.SetApplicationTitle = [&order] { order.push_back("title"); };
  s.CreateMainForm = [&order] { order.push_back("MainForm"); };
  s.CreateAlarmDlg = [&order] { order.push_back("AlarmDlg"); };
  s.CreateLogDlg = [&order] { order.push_back("LogDlg"); };
  s.RunMessageLoop = [&order] { order.push_back("loop"); };
  return s;
}

}  // namespace

TEST(StartupTest, TheMainBlockRunsInTheProgramsOrder) {
  std::vector<std::string> order;
  EXPECT_EQ(RunProgram(RecordingSteps(order, false)), 0);
  EXPECT_EQ(order, (std::vector<std::string>{"units", "instance", "splash", "title", "MainForm", "AlarmDlg", "LogDlg",
                                             "loop"}));
}

TEST(StartupTest, ASecondStartEndsRightAfterTheHandOver) {
  std::vector<std::string> order;
  EXPECT_EQ(RunProgram(RecordingSteps(order, true)), 0);
  // Neither splash screen nor window appears, and the result is 0 as for a normal run.
  EXPECT_EQ(order, (std::vector<std::string>{"units", "instance"}));
}

TEST(StartupTest, TheProgramsUnitsInitialiseInOrderWithTheSettingsUnitLast) {
  TFrameHome home;
  // Clears a rule left by an earlier test; otherwise its presence at the end would prove nothing.
  FreeFindRule();
  ASSERT_TRUE(TIniFile(home.Config() + "/WIN.INI").WriteInteger("intl", "iCountry", 1));
  std::vector<std::string> order;
  // Starts as true, so that the check below also fails if the data-access hook never runs.
  bool ruleBeforeSettings = true;
  SetUnitInitialisation(TProgramUnit::DataAccess, [&] {
    order.push_back("data access");
    ruleBeforeSettings = FindRule() != nullptr;
  });
  // Registered in another order than the one expected, so the sequence must come from
  // InitProgramUnits and not from the registration.
  SetUnitInitialisation(TProgramUnit::Papers, [&] { order.push_back("papers"); });
  SetUnitInitialisation(TProgramUnit::QuickReports, [&] { order.push_back("quick reports"); });
  SetUnitInitialisation(TProgramUnit::Layouts, [&] { order.push_back("layouts"); });
  InitProgramUnits();
  // The hooks refer to local variables of this test. They are emptied before it ends, or a later
  // initialisation would call into variables that are gone.
  for (TProgramUnit u :
       {TProgramUnit::QuickReports, TProgramUnit::Layouts, TProgramUnit::Papers, TProgramUnit::DataAccess})
    SetUnitInitialisation(u, {});
  EXPECT_EQ(order, (std::vector<std::string>{"quick reports", "layouts", "papers", "data access"}));
  EXPECT_FALSE(ruleBeforeSettings);
  EXPECT_NE(FindRule(), nullptr);
  EXPECT_EQ(CountryCode(), 1);
  CountryCode() = kDefaultCountryCode;
}

TEST(StartupTest, TheDataAccessUnitIsOneOfTheProgramsUnits) {
  TFrameHome home;
  TBookData book(home.File("Friends.ADR", false));
  // Leaves something for the data-access unit to clear. Its disappearance is the visible sign that
  // InstallProgramUnits registered that unit and that the initialisation reached it.
  CopyEntry(book);
  ASSERT_TRUE(HasCopiedEntry());
  FreeFindRule();
  InstallProgramUnits();
  InitProgramUnits();
  SetUnitInitialisation(TProgramUnit::DataAccess, {});
  EXPECT_FALSE(HasCopiedEntry()) << "the data-access unit is one of the program's units";
  EXPECT_NE(FindRule(), nullptr);
}
