/*
 * Checks on the real file system how files are replaced atomically and how stale temporary files
 * are cleared away. The cases write through TAtomicWriter, either step by step with Begin, Write
 * and Commit or through WriteFileAtomically, and then look at contents, mode, group and links.
 * Where a save must be caught halfway, the temporary file is inspected before Commit, or a forked
 * child holds it while the parent cleans up around it.
 */
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AtomicFile.h"
#include "core/BackupCopy.h"
#include "core/FileCopy.h"
#include "core/tests/support/TempDir.h"

namespace {

struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

unsigned ModeOf(const std::string& path) { return StatOf(path).st_mode & 0777; }

// The names in the directory that start with "." (temporary files).
std::vector<std::string> HiddenFiles(const TTempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = e.path().filename().string();
    if (!name.empty() && name[0] == '.') names.push_back(name);
  }
  return names;
}

// A group other than the file's that this user may give a file, or -1.
gid_t OtherSettableGroup(gid_t current) {
  // Root may give a file to a group it is not in, so a fixed choice does: group 1 for a file of
  // group 0, otherwise group 0.
  if (::geteuid() == 0) return current == 0 ? 1 : 0;
  // The extra element keeps the array from being empty when there are no supplementary groups; a
  // size of 0 would make the second call a mere count again.
  std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)) + 1);
  const int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
  for (int i = 0; i < n; ++i)
    if (groups[static_cast<std::size_t>(i)] != current) return groups[static_cast<std::size_t>(i)];
  return static_cast<gid_t>(-1);
}

}  // namespace

TEST(AtomicFileTest, ASaveThroughALinkWritesTheTargetAndKeepsTheLink) {
  TTempDir dir;
  std::filesystem::create_directory(dir.Path() / "books");
  const std::string real = dir.File("books/REAL.ADR");
  WriteBytes(real, "old");
  const std::string link = dir.File("LINK.ADR");
  // This link holds a path relative to its own directory, the next one the path of this link, so
  // resolving has to cope with both kinds and with two steps.
  ASSERT_EQ(::symlink("books/REAL.ADR", link.c_str()), 0);
  const std::string chain = dir.File("CHAIN.ADR");
  ASSERT_EQ(::symlink(link.c_str(), chain.c_str()), 0);

  EXPECT_EQ(ResolveSaveTarget(chain), dir.File("books/REAL.ADR"));
  ASSERT_TRUE(WriteFileAtomically(chain, "new"));
  // A rename onto the link's own name would put a plain file in its place; is_symlink looks at the
  // name itself and would show that.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_symlink(chain));
  EXPECT_EQ(ReadBytes(real), "new");

  // The backup copy of a linked book is the copy of the book's contents.
  CopyFile(link, dir.File("LINK.BAK"));
  EXPECT_EQ(ReadBytes(dir.File("LINK.BAK")), "new");
  EXPECT_TRUE(HiddenFiles(dir).empty());
}

TEST(AtomicFileTest, AHardLinkedFileIsToldAndStillReplacedAtomically) {
  TTempDir dir;
  const std::string a = dir.File("A.ADR");
  WriteBytes(a, "old");
  EXPECT_FALSE(HasOtherHardLinks(a));
  ASSERT_EQ(::link(a.c_str(), dir.File("B.ADR").c_str()), 0);
  EXPECT_TRUE(HasOtherHardLinks(a));
  EXPECT_FALSE(HasOtherHardLinks(dir.File("MISSING.ADR")));

  ASSERT_TRUE(WriteFileAtomically(a, "new"));
  EXPECT_EQ(ReadBytes(a), "new");
  // The new contents are a new file under the first name, so the second name still leads to the
  // old one.
  EXPECT_EQ(ReadBytes(dir.File("B.ADR")), "old");
}

TEST(AtomicFileTest, BackupsAndTemporaryFilesTakeTheDocumentsMode) {
  for (const unsigned mode : {0600u, 0640u}) {
    SCOPED_TRACE(mode);
    TTempDir dir;
    const std::string book = dir.File("BOOK.ADR");
    WriteBytes(book, "contents");
    ASSERT_EQ(::chmod(book.c_str(), mode), 0);
    // An older backup with wider permissions is no reason to keep them.
    WriteBytes(dir.File("BOOK.BAK"), "older");
    ASSERT_EQ(::chmod(dir.File("BOOK.BAK").c_str(), 0644), 0);

    TAtomicWriter writer;
    ASSERT_TRUE(writer.Begin(book));
    // Checked before the first Write, so the contents do not start out in a file with wider
    // permissions than the book's.
    EXPECT_EQ(ModeOf(writer.TempPath()), mode);
    ASSERT_TRUE(writer.Write("saved"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ModeOf(book), mode);

    MakeBackupCopy(book, ".BAK");
    EXPECT_EQ(ReadBytes(dir.File("BOOK.BAK")), "saved");
    EXPECT_EQ(ModeOf(dir.File("BOOK.BAK")), mode);

    TAtomicWriter copy;
    ASSERT_TRUE(copy.Begin(dir.File("OTHER.BAK"), book));
    EXPECT_EQ(ModeOf(copy.TempPath()), mode);
  }
}

TEST(AtomicFileTest, ANewFileFollowsTheUmask) {
  TTempDir dir;
  // The umask belongs to the whole process and is put back before the assertion, which could leave
  // the test early. With 027 the usual 0666 becomes 0640.
  const mode_t old = ::umask(027);
  const bool ok = WriteFileAtomically(dir.File("NEW.INI"), "x");
  ::umask(old);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ModeOf(dir.File("NEW.INI")), 0640u);
}

TEST(AtomicFileTest, TheBackupTakesTheDocumentsGroup) {
  TTempDir dir;
  const std::string book = dir.File("BOOK.ADR");
  WriteBytes(book, "contents");
  const gid_t group = OtherSettableGroup(StatOf(book).st_gid);
  if (group == static_cast<gid_t>(-1)) GTEST_SKIP() << "this user may give a file no other group";
  ASSERT_EQ(::chown(book.c_str(), static_cast<uid_t>(-1), group), 0);
  ASSERT_EQ(::chmod(book.c_str(), 0640), 0);
  MakeBackupCopy(book, ".BAK");
  EXPECT_EQ(StatOf(dir.File("BOOK.BAK")).st_gid, group);
  EXPECT_EQ(ModeOf(dir.File("BOOK.BAK")), 0640u);
  ASSERT_TRUE(WriteFileAtomically(book, "again"));
  EXPECT_EQ(StatOf(book).st_gid, group);
}

TEST(AtomicFileTest, AStaleTemporaryFileIsRemovedAndALiveOneKept) {
  TTempDir dir;
  const std::string book = dir.File("BOOK.ADR");
  WriteBytes(book, "contents");

  // A process that was killed during a save: its number no longer runs.
  const pid_t dead = ::fork();
  // The child leaves with _exit, so no destructor runs in it and the shared directory stays. The
  // parent then waits for it, since an unreaped child would still hold its process number.
  if (dead == 0) ::_exit(0);
  ASSERT_GT(dead, 0);
  ::waitpid(dead, nullptr, 0);
  const std::string stale = dir.File(".BOOK.ADR." + std::to_string(dead) + ".a1B2c3.tmp");
  WriteBytes(stale, "personal data");
  // Our own process, but no longer writing it.
  const std::string ownStale = dir.File(".BOOK.ADR." + std::to_string(::getpid()) + ".zzzzzz.tmp");
  WriteBytes(ownStale, "personal data");
  // Names that only look alike, and another file's temporary file.
  const std::string other = dir.File(".OTHER.ADR." + std::to_string(dead) + ".a1B2c3.tmp");
  WriteBytes(other, "x");
  const std::string unlike = dir.File(".BOOK.ADR.notes");
  WriteBytes(unlike, "x");

  // A process that is writing the book right now.
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t writerPid = ::fork();
  if (writerPid == 0) {
    TAtomicWriter writer;
    // Begin runs after the fork, so the temporary file carries the child's process number. The
    // byte sent tells the parent that the file exists; the child then blocks until released.
    const bool begun = writer.Begin(book) && writer.Write("half");
    const char c = begun ? 'y' : 'n';
    (void)!::write(ready[1], &c, 1);
    char done;
    (void)!::read(release[0], &done, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');

  // The two are the dead process's file and our own abandoned one. The child's file stays because
  // its process is running, the others because their names do not fit.
  EXPECT_EQ(RemoveStaleTempFiles(book), 2);
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_FALSE(std::filesystem::exists(ownStale));
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_TRUE(std::filesystem::exists(unlike));
  const std::string livePrefix = ".BOOK.ADR." + std::to_string(writerPid) + ".";
  int live = 0;
  for (const std::string& name : HiddenFiles(dir)) live += name.rfind(livePrefix, 0) == 0;
  EXPECT_EQ(live, 1);

  (void)!::write(release[1], "x", 1);
  ::waitpid(writerPid, nullptr, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(AtomicFileTest, AnExclusiveCopyNeverReplaces) {
  TTempDir dir;
  WriteBytes(dir.File("SRC"), "source");
  WriteBytes(dir.File("DST"), "target");
  EXPECT_THROW(CopyFileNew(dir.File("SRC"), dir.File("DST")), EFCreateError);
  EXPECT_EQ(ReadBytes(dir.File("DST")), "target");
  CopyFileNew(dir.File("SRC"), dir.File("NEW"));
  EXPECT_EQ(ReadBytes(dir.File("NEW")), "source");

  TAtomicWriter writer;
  ASSERT_TRUE(writer.Begin(dir.File("RACE"), std::string(), true));
  ASSERT_TRUE(writer.Write("mine"));
  WriteBytes(dir.File("RACE"), "theirs");  // someone else was quicker
  // The target appeared after Begin, so the exclusive commit has to fail with EEXIST and leave
  // nothing hidden behind, though the writer still exists.
  EXPECT_FALSE(writer.Commit());
  EXPECT_EQ(writer.Error(), EEXIST);
  EXPECT_EQ(ReadBytes(dir.File("RACE")), "theirs");
  EXPECT_TRUE(HiddenFiles(dir).empty());
}
