/*
 * Starts the program and takes it down again. ProgramMain fills a TStartupSteps with lambdas over
 * its own locals, and RunProgram calls them in order, leaving early when a running instance has
 * taken over. File names from later starts arrive through the OpenRequest signal; those that come
 * before MainForm is set wait in a queue and are replayed once the window is built. The main
 * window's Closed callback ends the event loop, after which the windows are destroyed in the
 * reverse order of their creation.
 */
#include "frame/ProgramMain.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "core/CommonFiles.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/WordPro.h"
#include "frame/AboutBox.h"
#include "frame/MainForm.h"
#include "frame/SingleInstance.h"
#include "platform/CommonForms.h"
#include "platform/DesktopCheck.h"
#include "platform/Help.h"
#include "platform/LocaleSettings.h"
#include "platform/QtUIServices.h"
#include "platform/TextCodec.h"
#include "platform/X11Windows.h"

namespace {

constexpr int kStrAddressBookNotLocated = 3;

// A static inside a function is built on first use, so a registration made during another file's
// static initialisation finds it ready. It has one slot for each TProgramUnit value, and the size
// must grow with the enum.
std::array<std::function<void()>, 4>& UnitInits() {
  static std::array<std::function<void()>, 4> inits;
  return inits;
}

std::array<TProgramWindowCreator, 2>& WindowCreators() {
  static std::array<TProgramWindowCreator, 2> creators;
  return creators;
}

// A request to end the program (SIGTERM at the end of a session, Ctrl+C or a closed terminal)
// closes the main window like Exit: the signal handler only writes a byte that the event loop
// reads.
int g_signalPipe[2] = {-1, -1};

// Runs in signal context, where only async-signal-safe calls such as write are allowed; closing a
// window from here could deadlock or corrupt the heap.
void OnTerminate(int) {
  const char byte = 1;
  const ssize_t n = ::write(g_signalPipe[1], &byte, 1);
  (void)n;
}

void InstallTerminateHandler(QObject* owner, std::function<void()> onTerminate) {
  // Without the socket pair no handler is installed, and the signals keep the action they had.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, owner);
  QObject::connect(notifier, &QSocketNotifier::activated, owner, [onTerminate = std::move(onTerminate)] {
    char byte;
    // The byte is taken out before the callback runs: while it is unread the descriptor stays
    // readable, and an event loop nested in the callback would activate the notifier again.
    const ssize_t n = ::read(g_signalPipe[0], &byte, 1);
    (void)n;
    onTerminate();
  });
  // The handlers go in last, when the pair and its notifier are ready to receive. SA_RESTART lets
  // restartable system calls resume instead of failing with EINTR.
  struct sigaction sa {};
  sa.sa_handler = &OnTerminate;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &sa, nullptr);
}

}  // namespace

void SetUnitInitialisation(TProgramUnit unit, std::function<void()> init) {
  UnitInits()[static_cast<std::size_t>(unit)] = std::move(init);
}

void InitProgramUnits() {
  // The order is that of the enum values, whatever the order of registration; an empty slot is
  // skipped.
  for (const auto& init : UnitInits())
    if (init) init();
  SettingsUnitInit();
}

void InstallProgramUnits() { SetUnitInitialisation(TProgramUnit::DataAccess, &InitDataAccess); }

void SetProgramWindowCreator(TProgramWindow window, TProgramWindowCreator creator) {
  WindowCreators()[static_cast<std::size_t>(window)] = std::move(creator);
}

// An empty step is skipped, and an empty IsAnotherInstanceRunning counts as no other instance.
int RunProgram(const TStartupSteps& steps) {
  auto run = [](const std::function<void()>& step) {
    if (step) step();
  };
  run(steps.InitUnits);
  if (steps.IsAnotherInstanceRunning && steps.IsAnotherInstanceRunning()) return 0;
  run(steps.ShowSplashScreen);
  run(steps.SetApplicationTitle);
  run(steps.CreateMainForm);
  run(steps.CreateAlarmDlg);
  run(steps.CreateLogDlg);
  run(steps.RunMessageLoop);
  return 0;
}

void ShowSplashScreen() {
  ReadVersionInfo();
  SplashForm = std::make_unique<TAboutBox>(nullptr);
  SplashForm->MakeSplash();
  SplashForm->show();
  // The event loop does not run until the last step, so painting is forced here and one round of
  // events is processed. User input is held back, as there is no main window yet to take it. A
  // hand-over request can already come in during this round and then lands in ProgramMain's early
  // queue.
  SplashForm->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int ProgramMain(int argc, char** argv) {
  // Comes before QApplication is built, because Qt aborts the process when it cannot connect to a
  // display.
  if (const std::string reason = MissingDesktopReason(); !reason.empty()) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return 1;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("quilldex"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quilldex"));
  // The end comes from Closed calling exit; with Qt's default, closing the last visible window
  // would already end the event loop.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(QIcon(ProgramPicture(64)));
  // The first argument as the system gave it (the toolkit has taken out its own options).
  const std::string argument = argc > 1 && argv[1] ? std::string(argv[1]) : std::string();

  TSingleInstance instance;
  std::deque<std::string> early;  // requests that came before the main window existed
  QObject::connect(&instance, &TSingleInstance::OpenRequest, &instance, [&early](const QByteArray& name) {
    if (MainForm)
      MainForm->OpenFileRequest(name.toStdString());
    else
      early.push_back(name.toStdString());
  });

  // Owned here and captured by reference in the steps, so the steps must not outlive this
  // function.
  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<QWidget> alarmDlg;
  std::unique_ptr<QWidget> logDlg;

  TStartupSteps steps;
  steps.InitUnits = [] {
    InstallQtUIServices();
    InstallCommonServices();
    FillFormatSettingsFromLocale(FormatSettings(), QLocale::system());
    InstallProgramUnits();
    InitProgramUnits();
    InstallDesktopInsertion();
    MainFormHooks().LoadProgramLists = [] { LoadWordProcessors(Options().ConfigDirectory); };
    MainFormHooks().ReleaseProgramLists = [] {
      FreeCopiedEntry();
      FreeWordProcessors();
    };
  };
  // RunProgram answers 0 for a hand-over, so the failure travels in this flag and makes the exit
  // code 1.
  bool handOverFailed = false;
  steps.IsAnotherInstanceRunning = [&] {
    const std::string name = HandOverFileName(argument);
    if (!instance.IsAnotherInstanceRunning(name)) return false;
    if (!argument.empty() && name.empty()) {
      // The running program came to the front but cannot be given this name: say it here.
      const QString text = FromAnsi(FmtLoadStr(kStrAddressBookNotLocated, {std::string("%1")}));
      // The message was loaded with "%1" as its own argument, so the name goes in here, decoded as
      // a file name, and does not pass through FromAnsi.
      std::fprintf(stderr, "%s\n",
                   text.arg(QFile::decodeName(QByteArray::fromStdString(argument))).toLocal8Bit().constData());
      handOverFailed = true;
    }
    return true;
  };
  steps.ShowSplashScreen = &ShowSplashScreen;
  steps.SetApplicationTitle = [] { SetApplicationHelpFile(ProgramHelpFile()); };
  steps.CreateMainForm = [&] {
    mainForm = std::make_unique<TMainForm>();
    mainForm->CommandLineFile = argument;
    mainForm->Closed = [] { QCoreApplication::exit(0); };
    for (const std::string& name : early) mainForm->OpenFileRequest(name);
    early.clear();
    TMainForm* form = mainForm.get();
    // The form owns the notifier, so both go together and a later signal cannot reach a destroyed
    // window.
    InstallTerminateHandler(form, [form] { form->RequestClose(); });
  };
  steps.CreateAlarmDlg = [&] {
    if (const auto& create = WindowCreators()[static_cast<std::size_t>(TProgramWindow::AlarmDlg)]) {
      alarmDlg.reset(create());
      // The hook gets a plain pointer; alarmDlg keeps the ownership.
      MainFormHooks().AlarmWindow = alarmDlg.get();
    }
  };
  steps.CreateLogDlg = [&] {
    if (const auto& create = WindowCreators()[static_cast<std::size_t>(TProgramWindow::LogDlg)]) logDlg.reset(create());
  };
  steps.RunMessageLoop = [&] {
    mainForm->show();
    QApplication::exec();
  };

  const int code = RunProgram(steps);
  // Widgets must be gone before the QApplication is, and SplashForm, which is no local of this
  // function, would otherwise outlive it. After a hand-over none of these was created and the
  // resets do nothing.
  logDlg.reset();
  alarmDlg.reset();
  mainForm.reset();
  SplashForm.reset();
  return handOverFailed ? 1 : code;
}
