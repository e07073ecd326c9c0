/*
 * Tests opening documents, checking a document's file and finding its associated program. Most
 * tests put a recording UI and a fake shell in place, give the answers to coming questions
 * beforehand, call the function and then compare the messages and the opened files. The fakes work
 * through their lifetime, so a block or loop pass with its own pair starts with empty records. The
 * last test uses the real desktop shell on a directory tree of its own, reached through
 * environment variables.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMimeDatabase>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "core/CommonFiles.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"
#include "platform/DocumentOpener.h"
#include "platform/tests/support/FakeDocumentShell.h"
#include "platform/tests/support/QtTestApp.h"

namespace fs = std::filesystem;

namespace {

TAssociatedProgram Editor() { return {"/usr/share/applications/editor.desktop", "Editor", "/usr/bin/editor", "ed"}; }

// Takes the place of the open-book handler for its own lifetime and collects the books handed to
// it. The handler holds this object's address, so the object must stay where it was built.
class TOpenBookCatcher {
 public:
  // Members are initialised in the order of declaration, so books exists before the handler that
  // appends to it is installed.
  TOpenBookCatcher() : previous_(SetOpenBookHandler([this](const std::string& f) { books.push_back(f); })) {}
  // Runs before books is destroyed, so no handler is left pointing at a dead list.
  ~TOpenBookCatcher() { SetOpenBookHandler(std::move(previous_)); }
  std::vector<std::string> books;

 private:
  TOpenBookHandler previous_;
};

}  // namespace

TEST(DocumentOpenerTest, ABookOfThisProgramGoesToTheMainWindow) {
  TRecordingUI ui;
  TFakeShell shell;
  TTempDir dir;
  const std::string book = dir.File("Family.ADR");
  WriteBytes(book, "VA-V3");
  // The entry names the running program itself as the one associated with the book.
  shell.programs[book] = {"quilldex.desktop", "QUILLDEX", ProgramFileName(), "quilldex"};
  {
    // The inner block ends the catcher's life and so brings back the previous handler for the
    // second half of the test.
    TOpenBookCatcher catcher;
    EXPECT_TRUE(OpenDocument(book));
    EXPECT_EQ(catcher.books, std::vector<std::string>{book});
    EXPECT_TRUE(shell.opened.empty());
  }
  // Without a main window to take it, the desktop opens it.
  EXPECT_TRUE(OpenDocument(book));
  EXPECT_EQ(shell.opened, std::vector<std::string>{book});
  EXPECT_TRUE(ui.messages.empty());
}

TEST(DocumentOpenerTest, ProgramsAndLaunchersOpenOnlyAfterYes) {
  TTempDir dir;
  const std::string script = dir.File("run me.sh");
  WriteBytes(script, "#!/bin/sh\necho hello\n");
  // The execute permission is what makes the script a program. The launcher gets none here and is
  // still asked about.
  chmod(script.c_str(), 0755);
  const std::string launcher = dir.File("Game.desktop");
  WriteBytes(launcher, "[Desktop Entry]\nType=Application\nExec=/bin/true\n");
  const std::string letter = dir.File("letter.txt");
  WriteBytes(letter, "Dear Ann");

  const std::string question =
      "Document File: \trun me.sh \n\nThis Document is a Program or a Program Launcher, and opening it may run "
      "it.\nDo you wish to Open it ?";
  {
    TRecordingUI ui;
    TFakeShell shell;
    // Answers are queued before the call, as the question is asked and answered inside it.
    ui.Answer(mrNo);
    EXPECT_FALSE(OpenDocument(script));
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].heading, 1011);
    EXPECT_EQ(ui.messages[0].text, question);
    EXPECT_EQ(ui.messages[0].kind, mkConfirmation);
    EXPECT_EQ(ui.messages[0].buttons, bsYesNo);
  }
  {
    TRecordingUI ui;
    TFakeShell shell;
    ui.Answer(mrYes);
    EXPECT_TRUE(OpenDocument(script));
    EXPECT_EQ(shell.opened, std::vector<std::string>{script});
  }
  {
    TRecordingUI ui;  // unanswered: the close box
    TFakeShell shell;
    // Closing the question without an answer must count as No.
    EXPECT_FALSE(OpenDocument(launcher));
    EXPECT_TRUE(shell.opened.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].heading, 1011);
  }
  {
    TRecordingUI ui;
    TFakeShell shell;
    EXPECT_TRUE(OpenDocument(letter));
    EXPECT_EQ(shell.opened, std::vector<std::string>{letter});
    EXPECT_TRUE(ui.messages.empty());
  }
  EXPECT_TRUE(IsRunnableDocument(script));
  EXPECT_TRUE(IsRunnableDocument(launcher));
  EXPECT_FALSE(IsRunnableDocument(letter));
  // A directory normally carries execute permission as well, so the permission alone must not
  // decide.
  EXPECT_FALSE(IsRunnableDocument(dir.Path().string()));
  EXPECT_FALSE(IsRunnableDocument(dir.File("missing")));
}

TEST(DocumentOpenerTest, FailuresAreReported) {
  TTempDir dir;
  const std::string doc = dir.File("Report.odt");
  WriteBytes(doc, "x");
  const struct {
    int error;
    std::string tail;
  } cases[] = {
      {kOpenNoAssociation, "Document is not associated with any Application."},
      {kOpenFileNotFound, "Document Selected could not be located."},
  };
  for (const auto& c : cases) {
    TRecordingUI ui;
    TFakeShell shell;
    // The fake shell reports this code for the open; its number also appears in the expected text.
    shell.openError = c.error;
    EXPECT_FALSE(OpenDocument(doc));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].heading, 1001);
    EXPECT_EQ(ui.messages[0].kind, mkError);
    EXPECT_EQ(ui.messages[0].buttons, bsOK);
    // The name and the folder are shown apart, and the folder keeps its final slash.
    EXPECT_EQ(ui.messages[0].text, "Document File: \tReport.odt \nFile Location: \t" + dir.Path().string() +
                                       "/\n\nError: " + std::to_string(c.error) + " -- " + c.tail);
  }
}

TEST(DocumentOpenerTest, CheckDocumentFile) {
  const std::string noAssociation = "The file specified is not associated with any application";
  const std::string create = "The file specified does not exist. \nDo you wish to Create it ?";
  TTempDir dir;
  const std::string existing = dir.File("notes.txt");
  WriteBytes(existing, "x");
  const std::string fresh = dir.File("new.txt");
  const std::string orphan = dir.File("new.zzz");
  const std::string nowhere = dir.File("no/such/dir/new.txt");

  // One call: the answers given in turn, the result, the messages as heading and text in order,
  // and whether the file is there afterwards.
  struct Case {
    const char* what;
    std::string file;
    std::vector<int> answers;
    bool result;
    std::vector<std::pair<int, std::string>> messages;
    bool existsAfter;
  };
  // Order matters: two cases share the file "new.txt", and both need it to be missing at the
  // start.
  const Case cases[] = {
      {"existing with a program", existing, {}, true, {}, true},
      {"missing, not created", fresh, {mrNo}, false, {{1002, create}}, false},
      {"missing, created", fresh, {mrYes}, true, {{1002, create}}, true},
      {"created without a program is removed", orphan, {mrYes}, false, {{1002, create}, {1001, noAssociation}}, false},
      {"cannot be created",
       nowhere,
       {mrYes},
       false,
       {{1002, create}, {1003, "The file name specified is invalid. Please enter a valid file name."}},
       false},
  };
  for (const Case& c : cases) {
    TRecordingUI ui;
    TFakeShell shell;
    // "new.zzz" is left out on purpose: it has no program, so the file created after Yes must be
    // removed again.
    shell.programs[existing] = Editor();
    shell.programs[fresh] = Editor();
    // This path has a program, so only its missing folders can make the case fail.
    shell.programs[nowhere] = Editor();
    for (int a : c.answers) ui.Answer(a);
    EXPECT_EQ(CheckDocumentFile(c.file), c.result) << c.what;
    // Stops the test on a wrong count, since the loop below reads the messages by index.
    ASSERT_EQ(ui.messages.size(), c.messages.size()) << c.what;
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(ui.messages[i].heading, c.messages[i].first) << c.what;
      EXPECT_EQ(ui.messages[i].text, c.messages[i].second) << c.what;
    }
    EXPECT_EQ(fs::exists(c.file), c.existsAfter) << c.what;
    // The case is found by its label, so a change of the label in the table must be made here too.
    if (std::string(c.what) == "missing, created") {
      EXPECT_EQ(fs::file_size(fresh), 0u);
      // The created file would turn a later case using the same name into one with an existing
      // file.
      fs::remove(fresh);
    }
  }
  // An existing file without an associated program.
  TRecordingUI ui;
  TFakeShell shell;
  // No question is asked, as there is nothing to create. Unlike "new.zzz", this file was there
  // before the call, so it must survive the refusal.
  EXPECT_FALSE(CheckDocumentFile(existing));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].heading, 1001);
  EXPECT_EQ(ui.messages[0].text, noAssociation);
  EXPECT_TRUE(fs::exists(existing));
}

TEST(DocumentOpenerTest, DocumentIcon) {
  TFakeShell shell;
  QIcon icon;
  // A leftover value shows whether a failing call clears the path.
  std::string path = "stale";
  EXPECT_FALSE(GetDocumentIcon("/x/letter.txt", icon, path));
  EXPECT_EQ(path, "");
  shell.programs["/x/letter.txt"] = Editor();
  // A program without an icon is a failure too: the path stays empty although the program is
  // known.
  shell.withIcon = false;
  path = "stale";
  EXPECT_FALSE(GetDocumentIcon("/x/letter.txt", icon, path));
  EXPECT_EQ(path, "");
  EXPECT_TRUE(icon.isNull());
  shell.withIcon = true;
  EXPECT_TRUE(GetDocumentIcon("/x/letter.txt", icon, path));
  EXPECT_EQ(path, "/usr/bin/editor");
  EXPECT_FALSE(icon.isNull());
  EXPECT_TRUE(HasAssociatedProgram("/x/letter.txt"));
  EXPECT_FALSE(HasAssociatedProgram("/x/other.txt"));
}

TEST(DocumentOpenerTest, DesktopAssociationsFromTheMimeApplicationLists) {
  // The MIME database itself is the system's: load it before the desktop directories move.
  ASSERT_EQ(QMimeDatabase().mimeTypeForFile(QStringLiteral("warm.txt"), QMimeDatabase::MatchExtension).name(),
            QStringLiteral("text/plain"));
  // Nothing is written for the documents looked up below; their type comes from the name alone.
  TTempDir root;
  const fs::path data = root.Path() / "data";
  const fs::path sys = root.Path() / "sys";
  const fs::path config = root.Path() / "config";
  fs::create_directories(data / "applications" / "kde");
  fs::create_directories(sys / "applications");
  fs::create_directories(config);
  TEnvVar a("XDG_DATA_HOME", data.string());
  TEnvVar b("XDG_DATA_DIRS", sys.string());
  TEnvVar c("XDG_CONFIG_HOME", config.string());
  // Points to a folder that does not exist, so the lists of the machine running the test have no
  // say.
  TEnvVar d("XDG_CONFIG_DIRS", (root.Path() / "none").string());
  // The desktop's name, in lower case, gives the prefix of "test-mimeapps.list".
  TEnvVar e("XDG_CURRENT_DESKTOP", "Test");

  // The quoted path contains a space and is followed by arguments; only the path may end up in
  // Program. The translated name must not replace the plain one.
  WriteBytes((data / "applications" / "writer.desktop").string(),
             "[Desktop Entry]\nType=Application\nName=Writer\nName[de]=Schreiber\n"
             "Exec=\"/opt/my office/bin/writer\" --open %f\nIcon=writer\n");
  // A file in a subfolder is known by an identifier with the folder joined by a dash:
  // "kde/viewer.desktop" is "kde-viewer.desktop".
  WriteBytes((data / "applications" / "kde" / "viewer.desktop").string(),
             "[Desktop Entry]\nName=Viewer\nExec=env LANG=C viewer %U\n");
  WriteBytes((sys / "applications" / "gone.desktop").string(), "[Desktop Entry]\nName=Gone\nExec=gone\nHidden=true\n");
  WriteBytes((sys / "applications" / "pdf.desktop").string(), "[Desktop Entry]\nName=Pdf\nExec=/usr/bin/pdf %f\n");
  // "missing.desktop" is not installed, so the search has to move on to the writer.
  WriteBytes((config / "test-mimeapps.list").string(),
             "[Default Applications]\ntext/plain=missing.desktop;writer.desktop;\n");
  // The general list names another program for plain text, which shows up as "Pdf" if this list is
  // read before the desktop's own.
  WriteBytes((config / "mimeapps.list").string(),
             "[Default Applications]\ntext/plain=pdf.desktop\n[Removed Associations]\napplication/pdf=pdf.desktop;\n");
  // Used for types the lists above do not settle. For image/png the first entry is hidden, so the
  // second gives "Viewer".
  WriteBytes((sys / "applications" / "mimeinfo.cache").string(),
             "[MIME Cache]\nimage/png=gone.desktop;kde-viewer.desktop;\napplication/pdf=pdf.desktop;\n");

  IDocumentShell& shell = DesktopDocumentShell();
  TAssociatedProgram p;
  // The desktop's own list comes first; the first installed application wins.
  ASSERT_TRUE(shell.FindAssociatedProgram(root.File("letter.txt"), p));
  EXPECT_EQ(p.Name, "Writer");
  EXPECT_EQ(p.Program, "/opt/my office/bin/writer");
  EXPECT_EQ(p.IconName, "writer");
  EXPECT_EQ(p.DesktopFile, (data / "applications" / "writer.desktop").string());
  // A C source is plain text.
  ASSERT_TRUE(shell.FindAssociatedProgram(root.File("prog.c"), p));
  EXPECT_EQ(p.Name, "Writer");
  // From the cache of installed applications; hidden ones do not count, "kde-" may be a folder.
  ASSERT_TRUE(shell.FindAssociatedProgram(root.File("photo.png"), p));
  EXPECT_EQ(p.Name, "Viewer");
  // A removed association is no association.
  EXPECT_FALSE(shell.FindAssociatedProgram(root.File("paper.pdf"), p));
}
