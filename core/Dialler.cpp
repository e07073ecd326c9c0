/*
 * Dials a number through a modem on a serial port, as a state machine that Tick moves on without
 * blocking. Each command runs the same path: SendCommand starts a pause, BeginWait opens the wait,
 * PollWait gathers the answer, EndWait reports failures and OnAnswer picks the next state. The
 * order is reset, initialise, dial, dialled, with a busy answer leading to a countdown and a new
 * dial. Without a modem, Show displays the number for dialling by hand. EndSequence hangs up but
 * leaves the dialog open; Finish hands the view its result, once.
 */
#include "core/Dialler.h"

#include <array>
#include <utility>

#include "core/CommonText.h"
#include "core/DateTime.h"
#include "core/IniFile.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"

namespace {

constexpr int kHeadingRequestDenied = 1000;
constexpr int kHeadingNotSetUp = 1008;
constexpr int kHeadingDialling = 1013;

constexpr int kStrNotDefined = 144;
constexpr int kStrOpenFailed = 154;  // %s: the reason 145-153
constexpr int kStrInitialisingModem = 155;
constexpr int kStrResetting = 156;
constexpr int kStrTimeOutIn = 157;
constexpr int kStrSending = 158;
constexpr int kStrInitialising = 159;
constexpr int kStrDiallingNumber = 160;
constexpr int kStrNumberBeingDialled = 161;
constexpr int kStrNumberDialled = 162;
constexpr int kStrHasBeenDialled = 163;
constexpr int kStrPickUp = 164;
constexpr int kStrNoResponse = 165;
constexpr int kStrNoDialTone = 166;
constexpr int kStrInvalidString = 167;
constexpr int kStrEngaged = 169;
constexpr int kStrRedialling = 170;
constexpr int kStrRedialIn = 171;
constexpr int kStrWaiting = 172;
constexpr int kStrTryLater = 173;
constexpr int kStrManualDial = 175;
constexpr int kStrDialFollowing = 176;
constexpr int kStrManualMode = 177;

constexpr const char* kSection = "Dial";
constexpr const char* kLineEnd = "\r\n";

// The reason text of an open failure.
int ReasonOf(int code) {
  switch (code) {
    case seBadDevice: return 145;
    case seAlreadyOpen: return 146;
    case seNotOpen: return 147;
    case seNoQueues: return 148;
    case seBadParameters: return 149;
    case seHardwareLocked: return 150;
    case seBadByteSize: return 151;
    case seBadBaudRate: return 152;
    default: return 153;
  }
}

// The speed of a "Baud" text: its leading digits; 0 when there are none (no port takes it).
long BaudOf(std::string_view text) {
  long baud = 0;
  for (char c : text) {
    // The size test stops before another digit could overflow a 32-bit long: the largest result is
    // 1,000,000,009. "57600 baud" gives 57600.
    if (c < '0' || c > '9' || baud > 100000000) break;
    baud = baud * 10 + (c - '0');
  }
  return baud;
}

// Looks for the characters of word in order, with others allowed between them, so "NO DIAL TONE"
// matches "NO DIALTONE".
bool Contains(std::string_view text, std::string_view word) {
  std::size_t at = 0;
  for (char c : text) {
    if (at < word.size() && c == word[at]) ++at;
  }
  return at == word.size();
}

int WholeSecondsLeft(std::int64_t deadline, std::int64_t now) {
  const std::int64_t left = deadline - now;
  // Rounds up, so 2001 ms left shows 3, 1 ms shows 1, and 0 appears only once the deadline is
  // reached.
  return left <= 0 ? 0 : static_cast<int>((left + 999) / 1000);
}

}  // namespace

TDiallerSettings ReadDiallerSettings(const TIniFile& ini) {
  TDiallerSettings s;
  s.UseModem = ini.ReadBool(kSection, "Use Modem", true);
  s.Port = ini.ReadString(kSection, "Port", "").substr(0, 5);
  s.Baud = ini.ReadString(kSection, "Baud", "").substr(0, 7);
  s.IgnoreErrors = ini.ReadBool(kSection, "IgnoreErrors", false);
  s.Reset = ini.ReadString(kSection, "Reset", "").substr(0, 61);
  s.InitStr = ini.ReadString(kSection, "InitStr", "").substr(0, 61);
  s.HangUp = ini.ReadString(kSection, "Hang-Up", "ATH").substr(0, 41);
  // Only the exact text "T" selects tone dialling; any other value means pulse.
  s.Pulse = ini.ReadString(kSection, "DialType", "T") != "T";
  s.TimeOut = static_cast<int>(ini.ReadInteger(kSection, "Modem Time-Out", 30));
  s.Redial = ini.ReadBool(kSection, "Re-dial", true);
  s.RedialDelay = static_cast<int>(ini.ReadInteger(kSection, "Re-dial Delay", 10));
  // A value the dialog cannot set must not make a wait last for ever or overflow the clock.
  if (s.TimeOut < 0 || s.TimeOut > 3600) s.TimeOut = 30;
  if (s.RedialDelay < 0 || s.RedialDelay > 3600) s.RedialDelay = 10;
  return s;
}

// Gives the number of the last word in the table that matches, or -1 when none does. The table's
// order is therefore its priority: "OK" followed by "BUSY" gives 3, and a match for "ERROR" wins
// over all the others.
int ClassifyAnswer(std::string_view text) {
  static constexpr std::array<std::pair<std::string_view, int>, 5> kWords = {
      {{"OK", 0}, {"CONNECT", 1}, {"BUSY", 3}, {"NO DIALTONE", 4}, {"ERROR", 5}}};
  const std::string upper = UpperCase(text);
  int result = -1;
  for (const auto& [word, value] : kWords) {
    if (Contains(upper, word)) result = value;
  }
  return result;
}

std::string FilterDialString(std::string_view dialString) {
  std::string out;
  for (char c : dialString) {
    if (out.size() >= 255) break;
    // Lower-case letters, brackets, plus signs and line ends are dropped, so the text cannot end
    // the command line early: "+44 (0)20" becomes "44 020".
    const bool keep = (c >= '0' && c <= '9') || c == ' ' || c == '*' || c == '#' || c == ',' || c == 'W' || c == '@' ||
                      c == '!' || c == 'P' || c == 'T';
    if (keep) out += c;
  }
  return out;
}

// ---------------------------------------------------------------------------------------------

TDialler::TDialler(TDiallerSettings settings, std::string dialString, std::string displayNumber, IDiallerView& view)
    : settings_(std::move(settings)),
      dialString_(std::move(dialString)),
      displayNumber_(std::move(displayNumber)),
      view_(view) {
  if (dialString_.size() > 255) dialString_.resize(255);
  if (displayNumber_.size() > 255) displayNumber_.resize(255);
  // No port is opened yet; with a modem the first Tick does that through Start.
  state_ = settings_.UseModem ? TDialState::WaitingToStart : TDialState::Manual;
}

TDialler::~TDialler() {
  // Covers a dialler destroyed in mid-sequence, when neither button has hung up.
  if (port_ && port_->IsOpen()) HangUp();
  WipeText(dialString_);
}

void TDialler::Show() {
  // With a modem the display starts with the first Tick instead. By hand there is nothing to wait
  // for, so OK is enabled at once.
  if (state_ != TDialState::Manual) return;
  view_.SetDialStatus(LoadStr(kStrManualDial), LoadStr(kStrDialFollowing), std::string(), LoadStr(kStrManualMode),
                      false);
  view_.ShowManual(displayNumber_);
  SetOK(true);
}

void TDialler::Tick() {
  // If a message box shown by a step lets timer events through, inTick_ turns the nested call
  // away, so a step is not entered twice.
  if (inTick_ || state_ == TDialState::Finished || state_ == TDialState::Manual) return;
  inTick_ = true;
  Advance();
  inTick_ = false;
}

void TDialler::PressOK() {
  if (!okEnabled_ || state_ == TDialState::Finished) return;
  running_ = false;
  // The hang-up comes before Finish, so the port is closed by the time the view hears the result.
  // Without a port HangUp does nothing.
  EndSequence();
  Finish(mrOK);
}

void TDialler::PressCancel() {
  if (state_ == TDialState::Finished) return;
  running_ = false;
  // In these two states no command has been sent, so there is no call to end.
  if (state_ != TDialState::WaitingToStart && state_ != TDialState::Manual) EndSequence();
  Finish(mrCancel);
}

void TDialler::SetIgnoreTimeOut(bool ignore) { ignore_ = ignore; }

void TDialler::SetOK(bool enabled) {
  okEnabled_ = enabled;
  view_.EnableOK(enabled);
}

void TDialler::Finish(int result) {
  if (state_ == TDialState::Finished) return;
  // Set before the view is told, so that a button press or a second Finish arriving from within
  // that call finds the dialler finished and returns.
  state_ = TDialState::Finished;
  phase_ = TPhase::None;
  result_ = result;
  view_.Finish(result);
}

void TDialler::Advance() {
  // Each step either waits (answers false) or moves the sequence on; a bounded number of moves
  // per tick keeps a misbehaving step from spinning.
  for (int i = 0; i < 32 && running_; ++i) {
    if (!StepOnce()) break;
  }
}

// True means the sequence moved and may take another step in this tick; false means wait for the
// next one. A failed Start also answers true, and the following step then stops at the default
// case.
bool TDialler::StepOnce() {
  switch (state_) {
    case TDialState::WaitingToStart: Start(); return true;
    case TDialState::Resetting:
    case TDialState::Initialising:
    case TDialState::Dialling:
    case TDialState::Dialled: {
      if (phase_ == TPhase::SendPause) {
        if (MonotonicMs() < pauseEnd_) return false;
        // After a dial command the wait is 3 seconds and quiet, because silence is the expected
        // result there: OnAnswer takes it as "dialled". The other commands get the full time-out
        // with a visible countdown.
        BeginWait(state_ == TDialState::Dialling ? 3 : settings_.TimeOut, state_ == TDialState::Dialling);
        return true;
      }
      if (phase_ != TPhase::Waiting) return false;
      const int r = PollWait();
      if (r == kPending) return false;
      OnAnswer(EndWait(r));
      return true;
    }
    // Answers true once the countdown has run out and TickEngaged has started to dial again.
    case TDialState::Engaged: TickEngaged(); return state_ != TDialState::Engaged;
    default: return false;
  }
}

void TDialler::Start() {
  if (settings_.Port.empty() || settings_.Baud.empty()) {
    ShowMessageDlg(kHeadingNotSetUp, LoadStr(kStrNotDefined), mkError, bsOK);
    Finish(mrCancel);
    return;
  }
  port_ = MakeSerialPort();
  int code = port_->Open(settings_.Port);
  if (code == seNone) code = port_->SetMode(BaudOf(settings_.Baud));
  // With IgnoreErrors a failure to open or set up the port is passed over and the sequence goes
  // on.
  if (code != seNone && !settings_.IgnoreErrors) {
    port_->Close();
    ShowMessageDlg(kHeadingRequestDenied, FmtLoadStr(kStrOpenFailed, {LoadStr(ReasonOf(code))}), mkError, bsOK);
    Finish(mrCancel);
    return;
  }
  port_->Flush();
  StartAfter(TDialState::WaitingToStart);
}

// The step after `done`: reset, initialisation or dial, skipping an empty command.
void TDialler::StartAfter(TDialState done) {
  // Falls through to the next command that has text: a reset is sent only at the start, an
  // initialisation after the start or a reset. With both empty the first step dials.
  if (done == TDialState::WaitingToStart && !settings_.Reset.empty()) return BeginReset();
  if (done != TDialState::Initialising && !settings_.InitStr.empty()) return BeginInit();
  BeginDial();
}

void TDialler::SendCommand(const std::string& command) {
  if (port_) port_->Write(command + kLineEnd);
  phase_ = TPhase::SendPause;
  // Nothing is read during this second, and the time-out only begins after it, when StepOnce calls
  // BeginWait.
  pauseEnd_ = MonotonicMs() + 1000;
}

void TDialler::BeginWait(int seconds, bool quiet) {
  phase_ = TPhase::Waiting;
  // Widened before multiplying, so the product is formed in 64 bits.
  deadline_ = MonotonicMs() + static_cast<std::int64_t>(seconds) * 1000;
  quiet_ = quiet;
  settling_ = false;
  lastShown_ = -1;
  // Text left from the previous command must not be taken as the answer to this one.
  gathered_.clear();
}

// Answers kPending while the wait goes on, -1 at the time-out, or the value from ClassifyAnswer.
// The first bytes start a settling second, so that an answer arriving in pieces is judged whole:
// bytes read at 5000 ms are classified from 6000 ms on, and the time-out is not checked in
// between.
int TDialler::PollWait() {
  const std::int64_t now = MonotonicMs();
  if (settling_) {
    if (now < settleUntil_) return kPending;
    settling_ = false;
    const int r = ClassifyAnswer(gathered_);
    // Text without a known word, such as an echo, does not end the wait. It stays in gathered_,
    // and reading goes on until the deadline.
    if (r >= 0) return r;
  }
  // While the time-out is ignored the countdown stands still and this wait ends only by an answer
  // or a button.
  if (!ignore_) {
    if (now >= deadline_) return -1;
    const int left = WholeSecondsLeft(deadline_, now);
    if (!quiet_ && left != lastShown_) {
      lastShown_ = left;
      view_.SetSending(FmtLoadStr(kStrTimeOutIn, {left}));
    }
  }
  if (port_ && port_->BytesWaiting() > 0) {
    char buffer[kReadChunk];
    const std::size_t n = port_->Read(buffer, sizeof buffer);
    if (n > 0) {
      gathered_ += UpperCase(std::string_view(buffer, n));
      // Keeps the newest characters, as the answer comes after any echo.
      if (gathered_.size() > kAnswerCap) gathered_.erase(0, gathered_.size() - kAnswerCap);
      settling_ = true;
      settleUntil_ = now + 1000;
    }
  }
  return kPending;
}

int TDialler::EndWait(int r) {
  phase_ = TPhase::None;
  settling_ = false;
  view_.SetSending(std::string());
  int message = 0;
  if (r == 4) message = kStrNoDialTone;
  if (r == 5) message = kStrInvalidString;
  if (r == -1 && !quiet_) message = kStrNoResponse;
  if (message != 0) {
    // Hangs up before the message box, so the line is not held while the user reads it. A busy
    // answer has no message here and keeps the port open for a redial.
    HangUp();
    ShowMessageDlg(kHeadingRequestDenied, LoadStr(message), mkError, bsOK);
  }
  return r;
}

void TDialler::OnAnswer(int r) {
  // A button may have been pressed while EndWait showed its message; the sequence must then not
  // start again.
  if (!running_ || state_ == TDialState::Finished) return;
  switch (state_) {
    case TDialState::Resetting:
    case TDialState::Initialising:
      // Only OK leads on to the next command; silence or any other answer ends the sequence.
      if (r != 0) return EndSequence();
      view_.SetSending(LoadStr(kStrSending));
      return StartAfter(state_);
    case TDialState::Dialling:
      if (r == 3) return BeginEngaged();
      // No answer within the 3 seconds counts as a number dialled; OK, CONNECT and the error
      // answers end the sequence.
      if (r == -1) return BeginDialled();
      return EndSequence();
    case TDialState::Dialled:
      if (r == 3) return BeginEngaged();
      return EndSequence();
    default: return;
  }
}

void TDialler::BeginReset() {
  state_ = TDialState::Resetting;
  view_.SetDialStatus(LoadStr(kStrInitialisingModem), LoadStr(kStrResetting), settings_.Reset,
                      FmtLoadStr(kStrTimeOutIn, {settings_.TimeOut}), true);
  SendCommand(settings_.Reset);
}

void TDialler::BeginInit() {
  state_ = TDialState::Initialising;
  view_.SetDialStatus(LoadStr(kStrInitialisingModem), LoadStr(kStrInitialising), settings_.InitStr,
                      FmtLoadStr(kStrTimeOutIn, {settings_.TimeOut}), true);
  SendCommand(settings_.InitStr);
}

void TDialler::BeginDial() {
  state_ = TDialState::Dialling;
  // The view gets displayNumber_; the string that is really dialled goes only into the command.
  view_.SetDialStatus(LoadStr(kStrDiallingNumber), LoadStr(kStrNumberBeingDialled), displayNumber_,
                      LoadStr(kStrSending), false);
  std::string command = (settings_.Pulse ? "AT DP " : "AT DT ") + FilterDialString(dialString_);
  SendCommand(command);
  WipeText(command);
}

void TDialler::BeginDialled() {
  state_ = TDialState::Dialled;
  view_.SetDialStatus(LoadStr(kStrNumberDialled), LoadStr(kStrHasBeenDialled), LoadStr(kStrPickUp),
                      FmtLoadStr(kStrTimeOutIn, {settings_.TimeOut}), true);
  SetOK(true);
  // Starts a wait without SendCommand, since nothing more is sent: a late busy answer can still
  // lead to a redial.
  BeginWait(settings_.TimeOut, false);
}

void TDialler::BeginEngaged() {
  if (!settings_.Redial) {
    ShowMessageDlg(kHeadingDialling, LoadStr(kStrTryLater), mkInformation, bsOK);
    return EndSequence();
  }
  state_ = TDialState::Engaged;
  phase_ = TPhase::None;
  // OK may still be enabled from BeginDialled, when the busy answer came late.
  SetOK(false);
  MessageBeep();
  countdownEnd_ = MonotonicMs() + static_cast<std::int64_t>(settings_.RedialDelay) * 1000;
  lastShown_ = -1;
  // Called at once to show the first number; a delay of 0 dials again straight away. No attempts
  // are counted, so a busy number is tried until another answer or a button ends it.
  TickEngaged();
}

void TDialler::TickEngaged() {
  const int left = WholeSecondsLeft(countdownEnd_, MonotonicMs());
  // Ticks may come more often than once a second; the view is updated only when the shown number
  // changes.
  if (left != lastShown_) {
    lastShown_ = left;
    if (left > 0) {
      view_.SetDialStatus(LoadStr(kStrDiallingNumber), LoadStr(kStrEngaged), FmtLoadStr(kStrRedialIn, {left}),
                          LoadStr(kStrWaiting), false);
    } else {
      view_.SetDialStatus(LoadStr(kStrDiallingNumber), LoadStr(kStrEngaged), LoadStr(kStrRedialling),
                          LoadStr(kStrSending), false);
    }
  }
  if (left == 0) BeginDial();
}

void TDialler::EndSequence() {
  HangUp();
  phase_ = TPhase::None;
  // In Ended further ticks do nothing, and the dialog waits for a button. A finished dialler keeps
  // its state, so its result cannot be reported again.
  if (state_ != TDialState::Finished) state_ = TDialState::Ended;
}

void TDialler::HangUp() {
  // EndWait, EndSequence and the destructor can all come here for the same call; the flag lets the
  // command go out once, and port_ is null when nothing was opened.
  if (hungUp_ || !port_) return;
  hungUp_ = true;
  port_->Flush();
  port_->Write(settings_.HangUp + kLineEnd);
  // Closed last, since the hang-up command still needs the open port.
  port_->Close();
}
