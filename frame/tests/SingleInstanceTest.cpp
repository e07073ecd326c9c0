/*
 * Tests how a second start hands its file name to the running program, from the inside out. Plain
 * calls check the bytes of a request and the names of socket and directory. Then one
 * TSingleInstance listens inside the test and is reached through client sockets, which works only
 * while WaitFor runs the event loop. Last, TwoProcessesTest starts the built program itself on
 * directories below root_, and a further start makes sense only after the first has its socket and
 * WIN.INI.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QtEndian>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>

#include "core/BookData.h"
#include "core/IniFile.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/TempDir.h"
#include "frame/MainForm.h"
#include "frame/SingleInstance.h"
#include "frame/tests/FrameTestSupport.h"
#include "platform/tests/support/QtTestApp.h"

namespace fs = std::filesystem;

namespace {

// Builds the four length bytes, high byte first, without a name behind them: Header(3) is 00 00 00
// 03. A test can so announce a length that the following bytes do not match.
QByteArray Header(quint32 length) {
  QByteArray h(4, '\0');
  qToBigEndian<quint32>(length, h.data());
  return h;
}

// Polls done while running this thread's event loop. A plain sleep would not do, since a listening
// instance and its clients living in this thread move on only through their events. The condition
// is asked before the clock, so one that already holds succeeds at once, and a wait may last
// slightly longer than ms.
bool WaitFor(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(10);
  }
  return true;
}

}  // namespace

TEST(OpenRequestTest, ReaderTakesOneBoundedRequest) {
  using S = TOpenRequestReader::TState;
  struct Case {
    const char* what;
    QByteArray bytes;
    S state;
    QByteArray name;
    S split;  // the same bytes arriving one at a time
  };
  // One byte short of the limit, so that the leading slash fills it exactly. The case with a
  // further 'b' then has 4097 bytes, the first length that is refused.
  const QByteArray longest(kMaxOpenRequestBytes - 1, 'a');
  // The name with the zero byte is given its length of 4, as QByteArray would otherwise stop at
  // the zero and the case would test "/a". "Cut short" keeps the 4 length bytes and 6 of the 19
  // bytes of the name, "/home/", so the reader must go on waiting instead of delivering a part.
  const Case cases[] = {
      {"a path", EncodeOpenRequest("/home/u/Friends.ADR"), S::Complete, "/home/u/Friends.ADR", S::Complete},
      {"nothing: come to the front", EncodeOpenRequest(""), S::Complete, "", S::Complete},
      {"4096 bytes", EncodeOpenRequest("/" + longest), S::Complete, "/" + longest, S::Complete},
      {"4097 bytes", Header(4097) + "/" + longest + "b", S::Invalid, "", S::Invalid},
      {"a huge length", Header(0xFFFFFFFFu), S::Invalid, "", S::Invalid},
      {"a zero byte", EncodeOpenRequest(QByteArray("/a\0b", 4)), S::Invalid, "", S::Invalid},
      {"a relative name", EncodeOpenRequest("Friends.ADR"), S::Invalid, "", S::Invalid},
      // Read in one piece, a second request behind the first is refused; one byte at a time the
      // first is complete before the rest arrives.
      {"bytes after the request", EncodeOpenRequest("/a") + "x", S::Invalid, "", S::Complete},
      {"cut short", EncodeOpenRequest("/home/u/Friends.ADR").left(10), S::Incomplete, "", S::Incomplete},
      {"only part of the length", Header(3).left(2), S::Incomplete, "", S::Incomplete},
  };
  for (const Case& c : cases) {
    TOpenRequestReader whole;
    EXPECT_EQ(whole.Feed(c.bytes), c.state) << c.what;
    EXPECT_EQ(whole.FileName(), c.name) << c.what;
    TOpenRequestReader split;
    // Only the state after the last byte counts. For "/a" followed by "x" this also shows that a
    // completed reader stays Complete when another byte comes in.
    for (char ch : c.bytes) split.Feed(QByteArray(1, ch));
    EXPECT_EQ(split.State(), c.split) << c.what << " (one byte at a time)";
  }
}

TEST(OpenRequestTest, TheNameIsHandedOverAbsoluteAndNormalisedWhateverItNames) {
  TTempDir dir;
  WriteBytes(dir.File("Friends.ADR"), "x");
  fs::create_directory(dir.Path() / "sub");
  // The current directory belongs to the whole process, so it is put back at the end for the tests
  // that follow. The checks between are EXPECT_ and not ASSERT_, because a failing ASSERT_ would
  // leave before that line.
  const fs::path saved = fs::current_path();
  fs::current_path(dir.Path() / "sub");
  EXPECT_EQ(HandOverFileName("../Friends.ADR"), dir.File("Friends.ADR"));
  EXPECT_EQ(HandOverFileName(dir.Path().string() + "/./sub/../Friends.ADR"), dir.File("Friends.ADR"));
  // The running program reports these as a first start would.
  EXPECT_EQ(HandOverFileName("../Missing.ADR"), dir.File("Missing.ADR"));
  EXPECT_EQ(HandOverFileName("../sub"), dir.File("sub"));
  // A single component of 300 characters is longer than the 255 bytes common Linux file systems
  // allow, so no such file can be there. The name is still handed over, since only the size of the
  // request limits it.
  EXPECT_EQ(HandOverFileName("/" + std::string(300, 'a')), "/" + std::string(300, 'a'));
  // What no request can carry.
  EXPECT_EQ(HandOverFileName("/" + std::string(kMaxOpenRequestBytes, 'a')), "");
  // An empty name gives the same empty result as one that is too long, so a caller has to tell the
  // two apart by what it passed in.
  EXPECT_EQ(HandOverFileName(""), "");
  fs::current_path(saved);
}

// The Wayland name wins over DISPLAY when both are set. From DISPLAY the screen number is dropped,
// so ":0" and ":0.1" share one socket. Colons and slashes become underscores: "/tmp/../x:0" turns
// into "_tmp_.._x_0", which stays a plain file name and cannot lead out of the socket's directory.
TEST(InstanceNameTest, OneSocketPerDisplay) {
  struct Case {
    const char* wayland;
    const char* display;
    const char* socket;
  };
  const Case cases[] = {
      {nullptr, nullptr, "quilldex.socket"},
      {nullptr, ":0", "quilldex-_0.socket"},
      {nullptr, ":0.1", "quilldex-_0.socket"},
      {nullptr, ":1", "quilldex-_1.socket"},
      {nullptr, "localhost:10.0", "quilldex-localhost_10.socket"},
      {"wayland-0", ":0", "quilldex-wayland-0.socket"},
      {nullptr, "/tmp/../x:0", "quilldex-_tmp_.._x_0.socket"},
  };
  for (const Case& c : cases) {
    // Both variables are fixed in every round, nullopt meaning unset, so that the display the
    // tests run on does not get into the expected name.
    const TEnvVar wayland("WAYLAND_DISPLAY", c.wayland ? std::optional<std::string>(c.wayland) : std::nullopt);
    const TEnvVar display("DISPLAY", c.display ? std::optional<std::string>(c.display) : std::nullopt);
    EXPECT_EQ(InstanceSocketName().toStdString(), c.socket) << (c.display ? c.display : "(none)");
  }
}

TEST(InstanceNameTest, WithoutARuntimeDirectoryAPrivateDirectoryOfItsOwn) {
  TTempDir tmp;
  const QString base = QString::fromStdString(tmp.Path().string());
  // The user id in the name keeps users apart who share the same base directory.
  const std::string own = tmp.File("quilldex-" + std::to_string(::getuid()));
  EXPECT_EQ(PrivateInstanceDirectory(base).toStdString(), own);
  struct stat st {};
  ASSERT_EQ(::stat(own.c_str(), &st), 0);
  // The mask 0777 drops the file type bits of st_mode and leaves the permissions: everything for
  // the owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Opened to others by someone: never used.
  ::chmod(own.c_str(), 0777);
  // An unsuitable directory gives a null string; its permissions are not repaired for the caller.
  EXPECT_EQ(PrivateInstanceDirectory(base), QString());
  ::chmod(own.c_str(), 0700);
  // A link put in its place: never followed.
  fs::remove(own);
  fs::create_directory(tmp.Path() / "elsewhere");
  fs::create_directory_symlink(tmp.Path() / "elsewhere", own);
  EXPECT_EQ(PrivateInstanceDirectory(base), QString());

  // With the variable set, its directory is used as it is, without the subdirectory named after
  // the user. The link left over from above therefore plays no part.
  const TEnvVar runtime("XDG_RUNTIME_DIR", tmp.Path().string());
  EXPECT_EQ(InstanceDirectory(), base);
}

TEST(SingleInstanceTest, TheFirstInstanceListensAndTakesRequests) {
  TTempDir dir;
  const QString path = QString::fromStdString(dir.Path().string());
  TSingleInstance first(path);
  std::vector<QByteArray> requests;
  // Connected before the call that starts the listening, so that no request can come in unheard.
  QObject::connect(&first, &TSingleInstance::OpenRequest, [&](const QByteArray& name) { requests.push_back(name); });
  // The question also has an effect: when the answer is no, this object listens on SocketPath()
  // from then on. The socket file examined next exists only because of this call.
  ASSERT_FALSE(first.IsAnotherInstanceRunning(""));

  struct stat st {};
  ASSERT_EQ(::stat(first.SocketPath().toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u) << "only the user may connect";

  // Client and instance share this thread. The connection is still made without the event loop,
  // because the system queues it for a listening socket. Reading the request and closing need
  // events, which WaitFor delivers.
  auto send = [&](const QByteArray& bytes) {
    QLocalSocket client;
    client.connectToServer(first.SocketPath());
    EXPECT_TRUE(client.waitForConnected(1000));
    client.write(bytes);
    client.flush();
    // The instance closes the connection once it has read a request (or found it invalid).
    return WaitFor([&] { return client.state() == QLocalSocket::UnconnectedState; }, 3000);
  };
  EXPECT_TRUE(send(EncodeOpenRequest("/data/Friends.ADR")));
  EXPECT_TRUE(send(EncodeOpenRequest("")));
  // The length alone is over the limit, so the connection is closed without waiting for any byte
  // of the name.
  EXPECT_TRUE(send(Header(5000)));
  EXPECT_TRUE(send(EncodeOpenRequest(QByteArray("/a\0b", 4))));
  // The two invalid requests ended their connections as well, but raised no signal. The empty name
  // is a request of its own and arrives in its order.
  EXPECT_EQ(requests, (std::vector<QByteArray>{"/data/Friends.ADR", ""}));
}

TEST(SingleInstanceTest, ASocketLeftBehindIsReplaced) {
  TTempDir dir;
  const std::string socketPath = dir.File("quilldex.socket");
  {
    // A raw socket is used because QLocalServer removes its file when it closes, while closing a
    // bound descriptor leaves the file in place.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Cuts a path that does not fit into sun_path and still ends it with a zero. A cut path would
    // create another file, which the exists check below notices.
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);  // the file stays, nobody listens
  }
  ASSERT_TRUE(fs::exists(socketPath));
  TSingleInstance first(QString::fromStdString(dir.Path().string()));
  // The file alone does not count as a running program; somebody has to answer on it. The
  // connection made afterwards proves that a live socket has taken the place of the dead one.
  EXPECT_FALSE(first.IsAnotherInstanceRunning(""));
  QLocalSocket client;
  client.connectToServer(first.SocketPath());
  EXPECT_TRUE(client.waitForConnected(1000));
}

// Two real starts of the program on a private configuration and runtime directory.
class TwoProcessesTest : public ::testing::Test {
 protected:
  // The environment starts from the real one, so that libraries and locale work as usual. Only the
  // directories and the platform are replaced, which keeps the user's own settings out of reach.
  // The offscreen platform needs no display server.
  void SetUp() override {
    program_ = QStringLiteral(QDX_BIN_DIR "/quilldex");
    ASSERT_TRUE(fs::exists(program_.toStdString())) << "the program is built beside the tests";
    for (const char* d : {"cfg/quilldex", "data", "run", "work"}) fs::create_directories(root_.Path() / d);
    ::chmod((root_.Path() / "run").c_str(), 0700);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert("XDG_CONFIG_HOME", QString::fromStdString((root_.Path() / "cfg").string()));
    env_.insert("XDG_DATA_HOME", QString::fromStdString((root_.Path() / "data").string()));
    env_.insert("XDG_RUNTIME_DIR", QString::fromStdString((root_.Path() / "run").string()));
    env_.insert("QT_QPA_PLATFORM", "offscreen");
  }
  // A first program held up by a message would outlive its test. It is killed, as a polite request
  // might be held back, and waited for, so that it no longer uses root_ when the directory goes
  // away.
  void TearDown() override {
    if (first_.state() != QProcess::NotRunning) {
      first_.kill();
      first_.waitForFinished(5000);
    }
  }

  std::string Ini() const { return (root_.Path() / "cfg" / "quilldex" / "QUILLDEX.INI").string(); }
  std::string Work(const std::string& name) const { return (root_.Path() / "work" / name).string(); }
  std::vector<std::string> ConfigFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_.Path() / "cfg" / "quilldex"))
      names.push_back(e.path().filename());
    // The order of a directory listing is unspecified, so two lists can be compared only when
    // sorted.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Starts the long-lived program and returns once it can be talked to. The socket alone is not
  // enough, because it appears before the main window is created; WIN.INI comes with that window.
  // The function returns void because ASSERT_ can be used only in such functions.
  void StartFirst(const QStringList& args = {}) {
    first_.setProcessEnvironment(env_);
    first_.setWorkingDirectory(QString::fromStdString(Work("")));
    first_.start(program_, args);
    ASSERT_TRUE(first_.waitForStarted(5000));
    // The name without a suffix is the one for an environment that has neither WAYLAND_DISPLAY nor
    // DISPLAY.
    const fs::path socket = root_.Path() / "run" / "quilldex.socket";
    const fs::path winIni = root_.Path() / "cfg" / "quilldex" / "WIN.INI";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(socket) && fs::exists(winIni); }, 15000))
        << first_.readAllStandardError().toStdString();
    QThread::msleep(500);  // its first show
  }
  // Runs another start to its end and returns its exit code, or -1 when it had to be killed after
  // 15 seconds and -2 when it crashed. Both lie outside the 0 to 255 of a real exit code. After a
  // timeout errors is left unchanged.
  int Second(const QStringList& args, std::string* errors = nullptr, const QProcessEnvironment* env = nullptr) {
    QProcess second;
    second.setProcessEnvironment(env ? *env : env_);
    second.setWorkingDirectory(QString::fromStdString(Work("")));
    second.start(program_, args);
    if (!second.waitForFinished(15000)) {
      second.kill();
      second.waitForFinished();
      return -1;
    }
    if (errors) *errors = second.readAllStandardError().toStdString();
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -2;
  }

  TTempDir root_;
  QString program_;
  QProcessEnvironment env_;
  QProcess first_;
};

TEST_F(TwoProcessesTest, ASecondStartHandsOverAnExistingFileAndEnds) {
  const std::string book = Work("Friends.ADR");
  const std::string missing = Work("Missing.ADR");
  {
    // A valid empty book, made with the test's own configuration directory.
    TEnvVar config("XDG_CONFIG_HOME", (root_.Path() / "cfg").string());
    std::unique_ptr<TBookData> data = NewBook(book);
    ASSERT_TRUE(data && SaveBook(*data, false));
  }
  {
    // The missing file stands first and the book second. Opening the book has to remove its own
    // entry and leave the other, whichever number that one has afterwards.
    TIniFile ini(Ini());
    ini.WriteString("MRU", "1", missing);
    ini.WriteString("MRU", "1 Type", "ADR");
    ini.WriteString("MRU", "2", book);
    ini.WriteString("MRU", "2 Type", "ADR");
  }
  StartFirst();
  // Taken after the first start, which writes settings of its own, so that a difference can only
  // come from what follows.
  const std::string before = ReadBytes(Ini());
  const std::vector<std::string> files = ConfigFiles();

  EXPECT_EQ(Second({}), 0) << "only brings the running program to the front";
  // There is no sub in the working directory, so the system could not open this name as it stands.
  // It leads to the book only after "sub/.." has been taken out of the text.
  EXPECT_EQ(Second({"./sub/../Friends.ADR"}), 0);
  EXPECT_EQ(ReadBytes(Ini()), before) << "the second start writes nothing";
  EXPECT_EQ(ConfigFiles(), files);
  // The second start ends as soon as the name is delivered; the first still needs time to open the
  // book before it is told to close.
  QThread::msleep(500);

  // The running program opened the handed-over file: its window was open at the exit, and the
  // opening took the file off the recent files.
  first_.terminate();
  ASSERT_TRUE(first_.waitForFinished(15000)) << first_.readAllStandardError().toStdString();
  EXPECT_EQ(first_.exitCode(), 0);
  const TIniFile ini(Ini());
  // The default of -1 keeps a missing key apart from a stored count of 0.
  EXPECT_EQ(ini.ReadInteger("Opened", "Open Books", -1), 1) << ReadBytes(Ini());
  EXPECT_EQ(ini.ReadString("Files", "1", ""), book);
  EXPECT_NE(ini.ReadString("MRU", "1", ""), book);
  EXPECT_NE(ini.ReadString("MRU", "2", ""), book);
  EXPECT_TRUE(ini.ReadString("MRU", "1", "") == missing || ini.ReadString("MRU", "2", "") == missing)
      << ReadBytes(Ini());
}

// A valid empty book, made with the test's own configuration directory.
std::string MakeBook(const fs::path& cfg, const std::string& file) {
  TEnvVar config("XDG_CONFIG_HOME", cfg.string());
  std::unique_ptr<TBookData> data = NewBook(file);
  EXPECT_TRUE(data && SaveBook(*data, false));
  return file;
}

// Shows that a book was saved even if its content comes out the same, since a save that puts a new
// file in the old one's place changes the inode. Gives 0 when the file cannot be looked up.
ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(TwoProcessesTest, CtrlCAClosedTerminalAndTheEndOfASessionCloseAsExitDoes) {
  for (const int signal : {SIGINT, SIGHUP, SIGTERM}) {
    SCOPED_TRACE(strsignal(signal));
    const std::string book = MakeBook(root_.Path() / "cfg", Work("Friends.ADR"));
    const ino_t before = InodeOf(book);
    StartFirst({QString::fromStdString(book)});
    const auto pid = static_cast<pid_t>(first_.processId());
    ASSERT_GT(pid, 0);  // never kill(0, ...): that would signal the whole process group
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_TRUE(first_.waitForFinished(15000)) << first_.readAllStandardError().toStdString();
    // The default action of these signals would end the process as a crash, so a normal exit with
    // code 0 shows that the program handled the signal itself.
    EXPECT_EQ(first_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first_.exitCode(), 0);
    // The book was saved by its window's close, and the open books were written for the next start.
    EXPECT_NE(InodeOf(book), before);
    const TIniFile ini(Ini());
    EXPECT_EQ(ini.ReadInteger("Opened", "Open Books", -1), 1) << ReadBytes(Ini());
    EXPECT_EQ(ini.ReadString("Files", "1", ""), book);
    // Without this the next round could find the count and the file name written by this one and
    // pass on them.
    fs::remove(Ini());
    // The next start counts as ready only once its main window has written WIN.INI again, which
    // is when its signal handling is in place.
    fs::remove(root_.Path() / "cfg" / "quilldex" / "WIN.INI");
  }
}

TEST_F(TwoProcessesTest, AMissingFileIsHandedOverAndReportedByTheRunningProgram) {
  StartFirst();
  // Success here means delivered, not opened: the second start ends with 0 although the file does
  // not exist.
  EXPECT_EQ(Second({"Missing.ADR"}), 0);
  // The running program shows its message about the file: a close request waits for it.
  first_.terminate();
  // When the test passes, this waits the full two seconds and the program is still running
  // afterwards. TearDown then kills it.
  EXPECT_FALSE(first_.waitForFinished(2000)) << "no message held the close back";
}

TEST_F(TwoProcessesTest, ANameThatCannotBeHandedOverIsReportedOnTheTerminal) {
  StartFirst();
  std::string errors;
  // Slash and letters exceed the limit, so there is nothing to send. The second start reports this
  // itself and ends with 1, without troubling the running program.
  EXPECT_EQ(Second({"/" + QString(kMaxOpenRequestBytes + 10, QChar(u'a'))}, &errors), 1);
  EXPECT_NE(errors.find("could not be located"), std::string::npos) << errors;
}

TEST_F(TwoProcessesTest, AStartOnAnotherDisplayIsAFirstStartThere) {
  StartFirst();
  QProcessEnvironment other = env_;
  // The display does not have to exist: the offscreen platform never connects to it, and the value
  // serves only to name the socket.
  other.insert("DISPLAY", ":77");
  // Started by hand and not through Second, because this process is expected to keep running.
  // TearDown knows only first_, so this one must be killed here.
  QProcess second;
  second.setProcessEnvironment(other);
  second.start(program_, {});
  ASSERT_TRUE(second.waitForStarted(5000));
  const fs::path socket = root_.Path() / "run" / "quilldex-_77.socket";
  EXPECT_TRUE(WaitFor([&] { return fs::exists(socket); }, 15000)) << "it listens for its own display";
  EXPECT_EQ(second.state(), QProcess::Running);
  second.kill();
  second.waitForFinished(5000);
}

TEST_F(TwoProcessesTest, WithoutADesktopTheProgramSaysSoAndEnds) {
  QProcessEnvironment bare = env_;
  // Without the platform setting Qt has to look for a real display, and without the other two it
  // finds none.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) bare.remove(name);
  std::string errors;
  EXPECT_EQ(Second({}, &errors, &bare), 1);
  EXPECT_NE(errors.find("needs a graphical desktop"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(Ini())) << "nothing was started";
}
