// The dialler: resets, initialises and dials a Hayes-compatible modem for a voice call, waits
// for its answers with a visible countdown, re-dials an engaged number, and hangs up once the
// user has picked up the receiver. With modem dialling off it only asks the user to dial by hand.
//
// TDialler holds no window and never waits: the dialog (TDialProgressDlg) calls Tick() from its
// 500 ms timer and passes OK, Cancel and "&Ignore Time-Out" on at once; every state advances on
// ticks and on the bytes that have arrived, against the monotonic clock of core/DateTime.h. The
// dialler owns its port and hangs it up and closes it however the dialog ends (also when the
// dialler is destroyed). Messages go through ShowMessageDlg.
//
// The dial string may hold the user's charge-dialling account number: it goes into the serial
// write only (after FilterDialString) and is wiped when the dialler goes; the view is given the
// display number alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/SerialPort.h"

class TIniFile;

// The settings of section "Dial" that the dialler reads, cut to their lengths.
struct TDiallerSettings {
  bool UseModem = true;
  std::string Port;  // first 5 characters
  std::string Baud;  // first 7 characters
  bool IgnoreErrors = false;
  std::string Reset;           // first 61 characters; empty: no reset step
  std::string InitStr;         // first 61 characters; empty: no initialisation step
  std::string HangUp = "ATH";  // first 41 characters
  bool Pulse = false;          // "DialType" other than "T"
  int TimeOut = 30;            // seconds
  bool Redial = true;
  int RedialDelay = 10;  // seconds
};
TDiallerSettings ReadDiallerSettings(const TIniFile& ini);

// The modem's answer in a text: a word counts as found when its letters occur in the text in the
// same order (not necessarily next to each other), letter case ignored; tested in the order "OK"
// 0, "CONNECT" 1, "BUSY" 3, "NO DIALTONE" 4, "ERROR" 5, a later find overriding an earlier one;
// -1 when none is found.
int ClassifyAnswer(std::string_view text);

// The characters of a dial string that may reach the modem after "AT DT "/"AT DP ": digits,
// blanks and * # , W @ ! P T; everything else (line ends, ";", other command letters) is dropped,
// so no text of an entry can become a command of its own. At most 255 characters.
std::string FilterDialString(std::string_view dialString);

// What the dialler shows; the dialog implements it.
class IDiallerView {
 public:
  virtual ~IDiallerView() = default;
  // The four status lines, and whether "&Ignore Time-Out" shows; repainted at once.
  virtual void SetDialStatus(const std::string& title, const std::string& section, const std::string& output,
                             const std::string& sending, bool showIgnore) = 0;
  virtual void SetSending(const std::string& text) = 0;
  // Enables (and focuses) or disables the OK button.
  virtual void EnableOK(bool enabled) = 0;
  // Manual dialling: the number shows in large letters, OK reads "Answered".
  virtual void ShowManual(const std::string& displayNumber) = 0;
  // The dialog ends with this modal result (mrOK: the call took place; mrCancel).
  virtual void Finish(int result) = 0;
};

enum class TDialState {
  WaitingToStart,  // modem dialling, before the first tick
  Manual,
  Resetting,
  Initialising,
  Dialling,
  Dialled,  // waiting for the user to pick up the receiver
  Engaged,  // counting down to the re-dial
  Ended,    // hung up; OK (when enabled) or Cancel closes
  Finished  // the dialog was told its result
};

class TDialler {
 public:
  // The port is made (MakeSerialPort) when the sequence starts.
  TDialler(TDiallerSettings settings, std::string dialString, std::string displayNumber, IDiallerView& view);
  ~TDialler();
  TDialler(const TDialler&) = delete;
  TDialler& operator=(const TDialler&) = delete;

  // The dialog was shown: manual dialling sets its display up; modem dialling waits for the first
  // tick.
  void Show();
  // One step of the timer; runs as far as the sequence can go without waiting. A tick that comes
  // while another is running (a message shown by it) does nothing.
  void Tick();
  // OK (or "Answered") and Cancel act at once: an OK that is disabled does nothing; otherwise the
  // modem is hung up and the dialog finishes with that result.
  void PressOK();
  void PressCancel();
  // "&Ignore Time-Out": while ticked, the waits for an answer never time out.
  void SetIgnoreTimeOut(bool ignore);

  TDialState State() const { return state_; }
  // mrNone until finished.
  int Result() const { return result_; }
  bool OKEnabled() const { return okEnabled_; }
  // The timer is needed until the dialog finishes, never for manual dialling.
  bool TimerNeeded() const { return state_ != TDialState::Manual && state_ != TDialState::Finished; }

  // The bytes of one answer wait that are kept (the newest), so that a chattering line cannot
  // grow memory; and the most read at once.
  static constexpr std::size_t kAnswerCap = 512;
  static constexpr std::size_t kReadChunk = 131;

 private:
  enum class TPhase { None, SendPause, Waiting };
  static constexpr int kPending = -100;

  void Start();
  void Advance();
  bool StepOnce();
  void SendCommand(const std::string& command);
  void BeginWait(int seconds, bool quiet);
  int PollWait();
  // The end of WaitModemAnswer: the failures hang up and show their message; answers r.
  int EndWait(int r);
  void OnAnswer(int r);
  void BeginReset();
  void BeginInit();
  void BeginDial();
  void BeginDialled();
  void BeginEngaged();
  void TickEngaged();
  void StartAfter(TDialState done);
  void EndSequence();
  void HangUp();
  void Finish(int result);
  void SetOK(bool enabled);

  TDiallerSettings settings_;
  std::string dialString_;
  std::string displayNumber_;
  IDiallerView& view_;
  std::unique_ptr<ISerialPort> port_;
  TDialState state_ = TDialState::WaitingToStart;
  TPhase phase_ = TPhase::None;
  int result_ = 0;
  bool running_ = true;
  bool hungUp_ = false;
  bool ignore_ = false;
  bool okEnabled_ = false;
  bool inTick_ = false;
  bool quiet_ = false;
  bool settling_ = false;
  std::int64_t pauseEnd_ = 0;
  std::int64_t deadline_ = 0;
  std::int64_t settleUntil_ = 0;
  std::int64_t countdownEnd_ = 0;
  int lastShown_ = -1;
  std::string gathered_;
};
