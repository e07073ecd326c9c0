#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Dialler.h"
#include "core/IniFile.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScriptedSerialPort.h"
#include "core/tests/support/TempDir.h"

namespace {

// Keeps the full history of status lines, but just the latest value of the other calls, so tests
// can check both the sequence and the end state.
class TRecordingView : public IDiallerView {
 public:
  void SetDialStatus(const std::string& title, const std::string& section, const std::string& output,
                     const std::string& sendingText, bool showIgnore) override {
    // The four parts are joined so that one string comparison checks them together; an empty part
    // shows as two separators with nothing between.
    statuses.push_back(title + " | " + section + " | " + output + " | " + sendingText);
    ignoreShown = showIgnore;
  }
  void SetSending(const std::string& text) override { sending = text; }
  void EnableOK(bool enabled) override { ok = enabled; }
  void ShowManual(const std::string& number) override { manual = number; }
  void Finish(int r) override {
    // Counted and not merely flagged, so that finishing twice is noticed.
    ++finishes;
    result = r;
  }

  std::vector<std::string> statuses;
  std::string sending;
  std::string manual;
  bool ignoreShown = false;
  bool ok = false;
  int finishes = 0;
  int result = mrNone;
};

// The short waits of 5 and 3 seconds let a time-out or a redial fit into the minute that Drive
// allows. InitStr is left unset, so a row reaches Initialising just when it sets one itself.
TDiallerSettings BaseSettings() {
  TDiallerSettings s;
  s.Port = "COM2";
  s.Baud = "9600";
  s.Reset = "ATZ";
  s.TimeOut = 5;
  s.RedialDelay = 3;
  return s;
}

enum class TAct { None, OK, Cancel, Ignore };

// One exchange: how the settings differ from BaseSettings, what the modem answers, one user
// action, and what must have happened by the end. Either function may be null, which means plain
// settings or a silent modem.
struct TRow {
  const char* name;
  std::function<void(TDiallerSettings&)> settings;
  std::function<void(TScriptedModem&)> script;
  TDialState actAt;  // the action runs the first time the dialler is in this state after a tick
  TAct act;
  // Everything sent to the port in order, the hang-up included.
  std::string written;
  std::vector<std::pair<int, int>> messages;  // heading, string number
  int result;                                 // mrNone: still open at the end
  // Last and with a default, so that rows can leave it out.
  std::string dialString = "0123 456";
};

struct TRun {
  TRecordingView view;
  TRecordingUI ui;
  TScriptedModem modem;
  TFixedClock clock{738000.5};
};

// Ticks every 500 ms for at most a minute of the manual clock, acting once as the row says.
void Drive(TRun& run, TDialler& dialler, TDialState actAt, TAct act) {
  // With no action planned this starts as true, so the test in the loop never fires.
  bool acted = act == TAct::None;
  dialler.Show();
  // 120 ticks of 500 ms make 60 seconds. The bound is needed because a dialler waiting with its
  // time-out ignored, or ended without a button press, does not reach Finished.
  for (int i = 0; i < 120 && dialler.State() != TDialState::Finished; ++i) {
    dialler.Tick();
    // Checked after the tick, so the dialler has already entered the state. The flag keeps the
    // action from repeating on later ticks in the same state.
    if (!acted && dialler.State() == actAt) {
      acted = true;
      if (act == TAct::OK) dialler.PressOK();
      if (act == TAct::Cancel) dialler.PressCancel();
      if (act == TAct::Ignore) dialler.SetIgnoreTimeOut(true);
    }
    // The clock moves after the tick and the action, so the first tick runs at the starting time.
    run.clock.ms += 500;
  }
}

TEST(DiallerTest, ScriptedExchanges) {
  using S = TDialState;
  const std::vector<TRow> rows = {
      {"HappyPath",
       [](TDiallerSettings& s) { s.InitStr = "ATM1"; },
       [](TScriptedModem& m) {
         // The answer begins with the command's own echo, which must not hide the OK after it.
         m.Answer("ATZ", {"ATZ\r\r\nOK\r\n"});
         m.Answer("ATM1", {"OK\r\n"});
       },
       S::Dialled,
       TAct::OK,
       "ATZ\r\nATM1\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrOK},
      {"BusyRedialOn",
       nullptr,
       [](TScriptedModem& m) {
         m.Answer("ATZ", {"OK\r\n"});
         // This answer serves the first dial. The second meets silence, which leads to Dialled,
         // hence two dial commands in the expected output.
         m.Answer("AT", {"BUSY\r\n"});
       },
       S::Dialled,
       TAct::OK,
       "ATZ\r\nAT DT 0123 456\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrOK},
      {"BusyRedialOff",
       [](TDiallerSettings& s) { s.Redial = false; },
       [](TScriptedModem& m) {
         m.Answer("ATZ", {"OK\r\n"});
         // With redialling off, the same answer ends the attempt with an information message and
         // no second dial.
         m.Answer("AT", {"BUSY\r\n"});
       },
       S::Ended,
       TAct::Cancel,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {{1013, 173}},
       mrCancel},
      {"NoDialTone",
       nullptr,
       [](TScriptedModem& m) {
         m.Answer("ATZ", {"OK\r\n"});
         // A missing dial tone ends the attempt at once even though redialling is on.
         m.Answer("AT", {"NO DIALTONE\r\n"});
       },
       S::Ended,
       TAct::Cancel,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {{1000, 166}},
       mrCancel},
      {"ErrorAtReset",
       nullptr,
       [](TScriptedModem& m) { m.Answer("ATZ", {"ERROR\r\n"}); },
       S::Ended,
       TAct::None,
       "ATZ\r\nATH\r\n",
       {{1000, 167}},
       mrNone},
      {"SilenceAtReset", nullptr, nullptr, S::Ended, TAct::None, "ATZ\r\nATH\r\n", {{1000, 165}}, mrNone},
      {"IgnoreTimeOut", nullptr, nullptr, S::Resetting, TAct::Ignore, "ATZ\r\n", {}, mrNone},
      {"CancelResetting", nullptr, nullptr, S::Resetting, TAct::Cancel, "ATZ\r\nATH\r\n", {}, mrCancel},
      {"CancelInitialising",
       [](TDiallerSettings& s) { s.InitStr = "ATM1"; },
       [](TScriptedModem& m) { m.Answer("ATZ", {"OK\r\n"}); },
       S::Initialising,
       TAct::Cancel,
       "ATZ\r\nATM1\r\nATH\r\n",
       {},
       mrCancel},
      {"CancelDialling",
       nullptr,
       [](TScriptedModem& m) { m.Answer("ATZ", {"OK\r\n"}); },
       S::Dialling,
       TAct::Cancel,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrCancel},
      {"CancelDialled",
       nullptr,
       [](TScriptedModem& m) { m.Answer("ATZ", {"OK\r\n"}); },
       S::Dialled,
       TAct::Cancel,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrCancel},
      {"CancelEngaged",
       nullptr,
       [](TScriptedModem& m) {
         m.Answer("ATZ", {"OK\r\n"});
         // The cancel arrives during the wait before the redial, so the number has been sent once
         // and just the hang-up follows.
         m.Answer("AT", {"BUSY\r\n"});
       },
       S::Engaged,
       TAct::Cancel,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrCancel},
      {"SplitAnswer",
       nullptr,
       [](TScriptedModem& m) {
         // The answer arrives in two pieces, neither of which is an OK alone, so the received text
         // has to be gathered over several reads.
         m.Answer("ATZ", {"O", "K\r\n"});
       },
       S::Dialled,
       TAct::OK,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrOK},
      {"LowerCaseAndLettersApart",
       nullptr,
       [](TScriptedModem& m) { m.Answer("ATZ", {"o-k?\r\n"}); },
       S::Dialled,
       TAct::OK,
       "ATZ\r\nAT DT 0123 456\r\nATH\r\n",
       {},
       mrOK},
      {"EmptyResetAndInit",
       [](TDiallerSettings& s) { s.Reset.clear(); },
       nullptr,
       S::Dialled,
       TAct::OK,
       "AT DT 0123 456\r\nATH\r\n",
       {},
       mrOK},
      {"Pulse",
       [](TDiallerSettings& s) {
         // With neither a reset nor an initialising string, dialling is the first thing sent.
         s.Reset.clear();
         s.Pulse = true;
         // A configured hang-up command replaces the default ATH.
         s.HangUp = "ATH0";
       },
       nullptr,
       S::Dialled,
       TAct::OK,
       "AT DP 0123 456\r\nATH0\r\n",
       {},
       mrOK},
      {"NoAnswerAfterDialled",
       [](TDiallerSettings& s) { s.Reset.clear(); },
       nullptr,
       S::Ended,
       TAct::OK,
       "AT DT 0123 456\r\nATH\r\n",
       {{1000, 165}},
       mrOK},
      {"ConnectEnds",
       [](TDiallerSettings& s) { s.Reset.clear(); },
       [](TScriptedModem& m) { m.Answer("AT", {"CONNECT 9600\r\n"}); },
       S::Ended,
       TAct::OK,
       "AT DT 0123 456\r\nATH\r\n",
       {},
       mrNone},
      {"DialStringFiltered",
       [](TDiallerSettings& s) { s.Reset.clear(); },
       nullptr,
       S::Dialled,
       TAct::OK,
       "AT DT 0123T01\r\nATH\r\n",
       {},
       mrOK,
       "0123\r\nATS0=1;"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.name);
    TRun run;
    TDiallerSettings settings = BaseSettings();
    if (row.settings) row.settings(settings);
    if (row.script) row.script(run.modem);
    // The number and its display text differ on purpose: "shown" is for the view, and the last
    // check of the loop makes sure it was not sent.
    TDialler dialler(settings, row.dialString, "shown", run.view);
    Drive(run, dialler, row.actAt, row.act);
    // Compared while the dialler still exists, so a hang-up found here came from the exchange and
    // not from the destructor. That is why the row with the ignored time-out expects ATZ alone.
    EXPECT_EQ(run.modem.written, row.written);
    // Guards the indexing below. A failure here leaves the whole test, so the later rows do not
    // run.
    ASSERT_EQ(run.ui.messages.size(), row.messages.size());
    for (std::size_t i = 0; i < row.messages.size(); ++i) {
      EXPECT_EQ(run.ui.messages[i].heading, row.messages[i].first);
      EXPECT_EQ(run.ui.messages[i].text, LoadStr(row.messages[i].second));
      // Heading 1013, the engaged number, is information; the other headings in the table are
      // errors.
      EXPECT_EQ(run.ui.messages[i].kind, row.messages[i].first == 1013 ? mkInformation : mkError);
    }
    // OK in the Ended state has two outcomes in the table: after a time-out it closes with mrOK,
    // after CONNECT the dialler stays open with mrNone.
    EXPECT_EQ(dialler.Result(), row.result);
    EXPECT_EQ(run.view.finishes, row.result == mrNone ? 0 : 1);
    // However it ended, the port is closed after one hang-up.
    if (row.result != mrNone) {
      EXPECT_FALSE(run.modem.open);
    }
    EXPECT_EQ(run.modem.baud, 9600);
    EXPECT_EQ(run.modem.written.find("shown"), std::string::npos);
  }
}

TEST(DiallerTest, StatusLinesOfACall) {
  TRun run;
  run.modem.Answer("ATZ", {"OK\r\n"});
  run.modem.Answer("AT", {"BUSY\r\n"});
  TDialler dialler(BaseSettings(), "0123", "0123 {pin}", run.view);
  // No action is taken, so the call runs through busy, redial and dialled until the last time-out.
  Drive(run, dialler, TDialState::Dialled, TAct::None);
  ASSERT_GE(run.view.statuses.size(), 6u);
  EXPECT_EQ(run.view.statuses[0], "Initialising Modem... | Resetting Modem | ATZ | Time-out in 5 Seconds");
  EXPECT_EQ(run.view.statuses[1], "Dialling Number... | Number Being Dialled | 0123 {pin} | Sending...");
  // The delay of 3 counts down from this entry, and entry 5 announces the redial.
  EXPECT_EQ(run.view.statuses[2], "Dialling Number... | Number is Engaged | Re-dialling Number in 3 Seconds | Waiting");
  EXPECT_EQ(run.view.statuses[5], "Dialling Number... | Number is Engaged | Re-dialling Number | Sending...");
  EXPECT_EQ(run.view.statuses[6], "Dialling Number... | Number Being Dialled | 0123 {pin} | Sending...");
  // Still the last entry after the time-out has been reported, so that report adds no status line
  // of its own.
  EXPECT_EQ(run.view.statuses.back(),
            "Number Dialled | The Telephone Number has been Dialled | Pick up the Telephone Receiver and Press OK | "
            "Time-out in 5 Seconds");
  EXPECT_TRUE(run.view.ignoreShown);
  EXPECT_TRUE(run.view.ok);
  EXPECT_EQ(run.ui.beeps, 1);
  // The dialled state counts the time-out down to its end, then reports it.
  EXPECT_TRUE(run.ui.messages.size() == 1 && run.ui.messages[0].text == LoadStr(165));
}

TEST(DiallerTest, IgnoreTimeOutFreezesTheCountdownUntilAnAnswer) {
  TRun run;
  TDialler dialler(BaseSettings(), "1", "1", run.view);
  dialler.Show();
  dialler.Tick();  // opens, sends ATZ
  // The wait is counted from the tick after this second, not from the sending of ATZ. Two more
  // seconds therefore leave 5 - 2 = 3.
  run.clock.ms += 1000;
  dialler.Tick();  // the wait begins
  run.clock.ms += 2000;
  dialler.Tick();
  EXPECT_EQ(run.view.sending, "Time-out in 3 Seconds");
  dialler.SetIgnoreTimeOut(true);
  // 100 ticks of half a second are 50 seconds, far beyond the time-out of 5.
  for (int i = 0; i < 100; ++i, run.clock.ms += 500) dialler.Tick();
  EXPECT_EQ(dialler.State(), TDialState::Resetting);
  EXPECT_EQ(run.view.sending, "Time-out in 3 Seconds");
  // An answer still ends the wait.
  run.modem.Send("OK\r\n");
  // A few ticks are enough to read the answer and move on; without an initialising string the next
  // state is Dialling.
  for (int i = 0; i < 6; ++i, run.clock.ms += 500) dialler.Tick();
  EXPECT_EQ(dialler.State(), TDialState::Dialling);
  EXPECT_TRUE(run.ui.messages.empty());
}

TEST(DiallerTest, OpeningFailures) {
  {
    TRun run;
    TDiallerSettings s = BaseSettings();
    // An empty speed is refused before the port is touched, so no opening is recorded.
    s.Baud.clear();
    TDialler dialler(s, "1", "1", run.view);
    Drive(run, dialler, TDialState::Ended, TAct::None);
    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages[0].heading, 1008);
    EXPECT_EQ(run.ui.messages[0].text, LoadStr(144));
    EXPECT_EQ(dialler.Result(), mrCancel);
    EXPECT_TRUE(run.modem.opened.empty());
  }
  // The code -7 has no entry of its own and checks the general reason, 153.
  const std::vector<std::pair<int, int>> codes = {
      {seBadDevice, 145}, {seAlreadyOpen, 146}, {seHardwareLocked, 150}, {seBadBaudRate, 152}, {-7, 153}};
  for (const auto& [code, reason] : codes) {
    TRun run;
    run.modem.openResult = code;
    TDialler dialler(BaseSettings(), "1", "1", run.view);
    Drive(run, dialler, TDialState::Ended, TAct::None);
    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages[0].heading, 1000);
    EXPECT_EQ(run.ui.messages[0].text, LoadStr(reason) + " \n\nThe Dial request has been Terminated");
    // The dialler closes itself with mrCancel here, as no button is pressed.
    EXPECT_EQ(dialler.Result(), mrCancel);
    EXPECT_TRUE(run.modem.written.empty());
  }
  {
    // A refused speed is an opening failure too.
    TRun run;
    // The port opens and then refuses its mode, so it has to be closed again before the dialler
    // gives up.
    run.modem.modeResult = seBadBaudRate;
    TDialler dialler(BaseSettings(), "1", "1", run.view);
    Drive(run, dialler, TDialState::Ended, TAct::None);
    ASSERT_EQ(run.ui.messages.size(), 1u);
    EXPECT_EQ(run.ui.messages[0].text, LoadStr(152) + " \n\nThe Dial request has been Terminated");
    EXPECT_FALSE(run.modem.open);
  }
}

TEST(DiallerTest, ManualDiallingSendsNothing) {
  TRun run;
  TDiallerSettings s = BaseSettings();
  s.UseModem = false;
  TDialler dialler(s, "0123 4567 8901", "0123 {pin}", run.view);
  dialler.Show();
  // Ticking must change nothing: there is no port to open, no second status line, and the timer is
  // not needed.
  for (int i = 0; i < 10; ++i) dialler.Tick();
  EXPECT_TRUE(run.modem.opened.empty());
  // The display text is shown, so the placeholder stays in view and not the full number.
  EXPECT_EQ(run.view.manual, "0123 {pin}");
  ASSERT_EQ(run.view.statuses.size(), 1u);
  EXPECT_EQ(run.view.statuses[0], "Manual Dial | Dial the following Number: |  | Manual Mode");
  EXPECT_TRUE(run.view.ok);
  EXPECT_FALSE(dialler.TimerNeeded());
  dialler.PressOK();
  EXPECT_EQ(dialler.Result(), mrOK);
}

TEST(DiallerTest, DestroyingTheDiallerHangsUp) {
  TRun run;
  {
    TDialler dialler(BaseSettings(), "1", "1", run.view);
    // One tick is enough to open the port and send the reset, which leaves an exchange under way
    // when the block ends.
    dialler.Tick();
    EXPECT_TRUE(run.modem.open);
  }
  // Nobody pressed a button, so the ATH comes from the destructor, which closes the port too.
  EXPECT_EQ(run.modem.written, "ATZ\r\nATH\r\n");
  EXPECT_FALSE(run.modem.open);
}

// A word counts when its letters appear in order, whatever the case and whatever stands between
// them, so "O....K" matches and "KO" does not. The space after NO is required, and -1 means no
// answer yet. Where two words match, the higher code wins: "BUSY OK" is 3, "ERROR then BUSY" is 5.
TEST(DiallerTest, ClassifyAnswer) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"", -1},
      {"\r\n", -1},
      {"OK", 0},
      {"ok\r\n", 0},
      {"O....K", 0},
      {"KO", -1},
      {"CONNECT 2400", 1},
      {"BUSY", 3},
      {"NO DIALTONE", 4},
      {"NO DIAL TONE", 4},
      {"ERROR", 5},
      {"ATZ\r\r\nOK", 0},
      {"BUSY OK", 3},
      {"ERROR then BUSY", 5},
      {"NODIALTONE", -1},
      {"RING", -1},
      {"no dialtone", 4},
      {"C O N N E C T", 1},
      {std::string("O\0K", 3), 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ClassifyAnswer(text), expected) << text;
}

TEST(DiallerTest, FilterDialString) {
  EXPECT_EQ(FilterDialString("9, 0123 456"), "9, 0123 456");
  EXPECT_EQ(FilterDialString("*70 #21 W@!PT"), "*70 #21 W@!PT");
  // Line ends, A, H, S, the semicolon and the equals sign are dropped, while T and digits remain,
  // so the text after the line break cannot start a command of its own.
  EXPECT_EQ(FilterDialString("1\r\nATH;ATS0=1"), "1TT01");
  EXPECT_EQ(FilterDialString("(0123) 456-789.0"), "0123 4567890");
  // The result is limited to 255 characters.
  EXPECT_EQ(FilterDialString(std::string(300, '5')).size(), 255u);
}

TEST(DiallerTest, SettingsAreCutAndDefaulted) {
  TTempDir dir;
  TIniFile ini(dir.File("Q.INI"));
  // Nothing has been written yet, so this reads the defaults.
  TDiallerSettings d = ReadDiallerSettings(ini);
  EXPECT_TRUE(d.UseModem);
  EXPECT_EQ(d.HangUp, "ATH");
  EXPECT_FALSE(d.Pulse);
  EXPECT_EQ(d.TimeOut, 30);
  EXPECT_TRUE(d.Redial);
  EXPECT_EQ(d.RedialDelay, 10);
  EXPECT_TRUE(d.Reset.empty());
  // Written under "dial" and "port" in lower case and still found, so names are matched regardless
  // of case.
  ini.WriteString("dial", "port", "COM2 and more");
  ini.WriteString("Dial", "Baud", "115200000");
  ini.WriteString("Dial", "Reset", std::string(80, 'Z'));
  ini.WriteString("Dial", "Hang-Up", std::string(80, 'H'));
  ini.WriteString("Dial", "DialType", "X");
  ini.WriteString("Dial", "Modem Time-Out", "999999999");
  TDiallerSettings s = ReadDiallerSettings(ini);
  // Texts are cut by length alone: the port keeps 5 characters, here with the space, and the speed
  // 7.
  EXPECT_EQ(s.Port, "COM2 ");
  EXPECT_EQ(s.Baud, "1152000");
  EXPECT_EQ(s.Reset.size(), 61u);
  EXPECT_EQ(s.HangUp.size(), 41u);
  // A dial type that is not recognised counts as pulse, although a missing one means tone.
  EXPECT_TRUE(s.Pulse);
  // A time-out that is far too large falls back to 30 and is not reduced to some upper limit.
  EXPECT_EQ(s.TimeOut, 30);
}

}  // namespace
