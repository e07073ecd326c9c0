/*
 * Checks that an entry can be inserted into another program's window on X11, and that without X11
 * the search fails with a message. The real-display test starts a private X server and then runs
 * this executable twice more, once as the target with two windows and once as the inserter. The
 * three processes share no memory: environment variables tell a child its role, and files beside
 * QDX_X11_OUT report readiness and pasted text. The target must be ready before the inserter
 * starts, since the inserter searches for its window straight away.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSaveFile>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Address.h"
#include "core/EntryLists.h"
#include "core/Record.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"
#include "platform/X11Windows.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// The word processor the real-display test looks for, and the text it inserts.
constexpr char kPadTitle[] = "qdxpad";
const QString kInserted = QString::fromUtf8("Mr Jos\u00e9 Smith\nAcme Ltd\n");

void InstallList(const std::string& name, const std::string& title) {
  auto list = std::make_unique<TWordProList>();
  list->Add(name, title);
  list->SetCurrent(name);
  ReplaceWordProcessors(list, false);
}

// The condition is tested before the clock, so one that already holds returns true without
// waiting. Events are processed between tests because windows, the clipboard and QProcess states
// only move on while the event loop runs.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

// A file that does not exist yet reads as empty, so a caller that polls for a text simply tries
// again.
QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// QSaveFile writes to a temporary file and renames it on commit. The other processes take the mere
// existence of a file as a signal, so they must not find one that is half written.
void WriteText(const QString& path, const QString& text) {
  QSaveFile f(path);
  if (f.open(QIODevice::WriteOnly)) {
    f.write(text.toUtf8());
    f.commit();
  }
}

// A process that is killed when the test ends, however it ends.
struct TChild {
  QProcess process;
  ~TChild() {
    if (process.state() != QProcess::NotRunning) {
      process.kill();
      process.waitForFinished(2000);
    }
  }
};

}  // namespace

TEST(X11Windows, WithoutX11NoWindowIsListedAndTheSearchSaysSo) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) GTEST_SKIP() << "running on X11";
  TRecordingUI ui;
  TX11WindowList windows;
  EXPECT_FALSE(windows.Available());
  int visited = 0;
  // The comma expression counts the visit and still returns true.
  windows.EnumWindows([&](TWindowHandle, const std::string&) { return ++visited, true; });
  EXPECT_EQ(visited, 0);
  EXPECT_FALSE(windows.Activate(1));

  InstallDesktopInsertion();
  InstallList("Kate", "Kate");
  EXPECT_FALSE(FindWordProWindow());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1000);
  EXPECT_EQ(ui.messages[0].text,
            "The Word Processor Specified, \"Kate\", is not Running \n\nPlease Start the Application and Retry the "
            "Request");
  SetDesktopWindows(nullptr);
  SetDesktopClipboard(nullptr);
  FreeWordProcessors();
}

// The two programs of the real-display test, run as child processes of this executable (the
// same test, with QDX_X11_CHILD saying which) on the test's own X server.
//   target: a help window "qdxpad Help" and the editor "notes - QDXPAD", each with a text
//           editor; whatever arrives in one is written to QDX_X11_OUT (.help for the help window).
//   insert: finds the editor by its title, inserts an entry and serves the clipboard until the
//           target has pasted it.
static void RunChild() {
  const QString mode = qEnvironmentVariable("QDX_X11_CHILD");
  const QString out = qEnvironmentVariable("QDX_X11_OUT");
  ASSERT_FALSE(out.isEmpty());
  ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
  if (mode == QLatin1String("target")) {
    auto makeWindow = [](const QString& title, const QString& file) {
      auto* w = new QWidget;
      w->setWindowTitle(title);
      w->resize(300, 200);
      auto* edit = new QPlainTextEdit(w);
      edit->resize(300, 200);
      // The slot runs long after makeWindow has returned, so it holds its own copies of the
      // pointer and the file name; references would dangle.
      QObject::connect(edit, &QPlainTextEdit::textChanged, [edit, file] { WriteText(file, edit->toPlainText()); });
      edit->setFocus();
      w->show();
      return w;
    };
    // The help window is shown last, so that it lies in front of the editor.
    std::unique_ptr<QWidget> pad(makeWindow(QStringLiteral("notes - QDXPAD"), out));
    // Both titles contain "qdxpad" once case is ignored, and this one even matches it exactly. A
    // search that took the first match from the front would therefore choose the help window.
    std::unique_ptr<QWidget> help(makeWindow(QStringLiteral("qdxpad Help"), out + QStringLiteral(".help")));
    ASSERT_TRUE(WaitFor([&] { return help->windowHandle()->isExposed() && pad->windowHandle()->isExposed(); }, 3000));
    WriteText(out + QStringLiteral(".ready"), QStringLiteral("1"));
    // The result is not checked here: if nothing is pasted the target ends normally, and the
    // parent notices from the missing text.
    WaitFor([&] { return QFile::exists(out); }, 6000);
    WaitFor([] { return false; }, 200);  // a second paste would show up meanwhile
    return;
  }
  ASSERT_EQ(mode, QLatin1String("insert"));
  TRecordingUI ui;
  TX11WindowList windows;
  TQtClipboard clipboard;
  ASSERT_TRUE(windows.Available());
  InstallList("QdxPad", kPadTitle);
  ASSERT_TRUE(FindWordProWindow(windows));

  TTemplateList templates;
  TCaptions captions{};
  TShowFlags shows{};
  templates.AddTemplate("Entry", captions, shows, false, false, fmtFreeform);
  templates.AddTemplate("Home", captions, shows, true, false, fmtFreeform);
  TRecord entry;
  entry.SetField(efTitle, "Mr");
  // The name is stored with é as the single byte E9, while the target writes its file in UTF-8,
  // where é is C3 A9. The comparison with kInserted therefore also covers the conversion on the
  // way.
  entry.SetField(efFirstName, "Jos\xE9");
  entry.SetField(efSurname, "Smith");
  auto address = std::make_unique<TAddress>(templates.NumberOf(1));
  address->SetField(afCompany, "Acme Ltd");
  entry.Addresses().Add(std::move(address));
  TIndexList fields;
  // The expected result is kInserted: title, first name and surname on one line, the company on
  // the next, each line ended by a line break.
  for (int code : {0, 1, 2, 21}) fields.Add(code, false);
  TInsertionSource source{&entry, &fields, false, &templates};

  EXPECT_TRUE(InsertIntoWordProcessor(windows, clipboard, source, 0, 1, fmtFreeform));
  EXPECT_TRUE(ui.messages.empty());
  // On X11 the copied text stays with the process that owns the clipboard and is handed over when
  // another program asks for it. This process must keep handling events until the target's file
  // appears, or the paste would find nothing.
  EXPECT_TRUE(WaitFor([&] { return QFile::exists(out); }, 4000)) << "the editor never pasted";
  FreeWordProcessors();
}

TEST(X11Windows, PasteReachesTheWindowFoundByItsTitle) {
  // This has to come first: a child runs the same test body and would otherwise start another X
  // server and further children. A failed ASSERT leaves only RunChild, but the test returns with
  // it and the exit code tells the parent.
  if (!qEnvironmentVariableIsEmpty("QDX_X11_CHILD")) return RunChild();
  const char* xvfb = "/usr/bin/Xvfb";
  if (!std::filesystem::exists(xvfb)) GTEST_SKIP() << "no Xvfb";
  // Declared before the processes and so destroyed after them: the directory is still there while
  // a child may be writing to it.
  TTempDir dir;
  const QString out = QString::fromStdString(dir.File("pasted"));
  const QString self = QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string());

  // The X server picks a free display and writes its number to standard output.
  TChild server;
  server.process.start(
      QString::fromLatin1(xvfb),
      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
       QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
  if (!server.process.waitForStarted(3000)) GTEST_SKIP() << "Xvfb does not start";
  QByteArray number;
  // The number may arrive in pieces, so output is collected until the line break. The wait also
  // ends when the server exits, and the check below tells the two cases apart.
  WaitFor(
      [&] {
        server.process.waitForReadyRead(20);
        number += server.process.readAllStandardOutput();
        return number.contains('\n') || server.process.state() == QProcess::NotRunning;
      },
      4000);
  if (!number.contains('\n'))
    GTEST_SKIP() << "Xvfb gave no display: " << server.process.readAllStandardError().toStdString();
  // The output "7\n" becomes the display name ":7".
  const QString display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());

  // Only the child's copy of the environment is changed. Because QT_QPA_PLATFORM is set, the test
  // application in the child keeps xcb instead of falling back to the offscreen platform.
  auto startChild = [&](TChild& child, const char* mode) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QDX_X11_CHILD"), QString::fromLatin1(mode));
    env.insert(QStringLiteral("QDX_X11_OUT"), out);
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    child.process.setProcessEnvironment(env);
    child.process.setProcessChannelMode(QProcess::MergedChannels);
    // The filter must follow the test's name. One that matches nothing runs no test and still
    // exits with 0, which would look like a successful insertion.
    child.process.start(self, {QStringLiteral("--gtest_filter=X11Windows.PasteReachesTheWindowFoundByItsTitle")});
    return child.process.waitForStarted(3000);
  };

  TChild target;
  ASSERT_TRUE(startChild(target, "target"));
  // Waiting stops early if the target dies, and the second state check turns that into a failure
  // even if the ready file was written first.
  ASSERT_TRUE(WaitFor(
                  [&] {
                    return QFile::exists(out + QStringLiteral(".ready")) ||
                           target.process.state() == QProcess::NotRunning;
                  },
                  5000) &&
              target.process.state() != QProcess::NotRunning)
      << "the target windows did not appear:\n"
      << target.process.readAll().toStdString();

  TChild inserter;
  ASSERT_TRUE(startChild(inserter, "insert"));
  // The limit of 8 seconds leaves room for the inserter's own wait of up to 4 seconds for the
  // paste. A failed check inside the child shows up here as a non-zero exit code.
  const bool inserted = inserter.process.waitForFinished(8000) && inserter.process.exitCode() == 0;
  EXPECT_TRUE(inserted) << inserter.process.readAll().toStdString();
  EXPECT_TRUE(WaitFor([&] { return ReadText(out) == kInserted; }, 1000))
      << "pasted: \"" << ReadText(out).toStdString() << "\"";
  // The target ends by itself shortly after the paste. Waiting for it gives a stray change in the
  // help window time to reach its file before the check below.
  target.process.waitForFinished(2000);
  EXPECT_FALSE(QFile::exists(out + QStringLiteral(".help"))) << "the help window was passed over";
}
