/*
 * Exercises the shared file, directory, settings, book guard and waiting routines against real
 * files in temporary directories. Many of these routines keep process-wide state: the recently
 * used list, the format settings, the program file name, the version resource and the event pump.
 * A test that changes such state puts it back or clears it before it ends, because the next test
 * in the same process would otherwise see it. Tables of cases run through one loop, with the
 * case's text or name attached to a failure. Refused or failed operations are checked twice, once
 * by their result and once by what is left on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "core/CommonFiles.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/IniFile.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The list is shared by the whole process, so the tests empty it before they start and again when
// they finish. Assigning through the reference that MRUList() returns changes the real slots.
void ClearMRU() {
  for (auto& item : MRUList()) item = TMRUItem{};
}

// Returns the empty slots too, so a comparison checks both the order of the names and the number
// of slots.
std::vector<std::string> MRUNames() {
  std::vector<std::string> r;
  for (const auto& item : MRUList()) r.push_back(item.Name);
  return r;
}

// A local time as seconds since the epoch.
std::time_t LocalTime(int y, int mo, int d, int h, int mi, int s) {
  // struct tm counts years from 1900 and months from 0, hence the two subtractions below: February
  // 2001 becomes tm_year 101 and tm_mon 1.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  // A negative value lets mktime work out whether daylight saving applies on that date. With 0, a
  // summer date could come out an hour off in zones that change their clocks.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Sets the access and the modification time to whole seconds. A failed ASSERT returns from this
// helper only, so the calling test carries on and then fails on its own comparison.
void SetModified(const std::string& path, std::time_t t) {
  timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Recently used files

TEST(CommonMRUTest, UpdateFollowsTheSlotRules) {
  // The rows fix three rules. A new name enters at slot 0 and pushes the rest down, so adding 6 to
  // 1 2 3 4 5 gives 6 1 2 3 4 and loses 5. A name already listed is left where it is, not moved to
  // the front. Removing closes the gap and leaves the last slot empty.
  struct Case {
    const char* what;
    std::vector<std::string> before;
    std::string name;
    bool add;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"add to an empty list", {"", "", "", "", ""}, "/d/A.ADR", true, {"/d/A.ADR", "", "", "", ""}},
      {"add moves the others down", {"/d/a", "/d/b", "", "", ""}, "/d/c", true, {"/d/c", "/d/a", "/d/b", "", ""}},
      {"add on a full list drops slot 4", {"1", "2", "3", "4", "5"}, "6", true, {"6", "1", "2", "3", "4"}},
      {"add of a name in slot 3 keeps the order", {"1", "2", "3", "4", "5"}, "4", true, {"1", "2", "3", "4", "5"}},
      {"remove of slot 0 moves 1-4 up", {"1", "2", "3", "4", "5"}, "1", false, {"2", "3", "4", "5", ""}},
      {"remove of slot 2", {"1", "2", "3", "4", "5"}, "3", false, {"1", "2", "4", "5", ""}},
      {"remove of an absent name", {"1", "2", "", "", ""}, "9", false, {"1", "2", "", "", ""}},
      {"names differing in case are different files",
       {"/d/Book.ADR", "", "", "", ""},
       "/d/book.adr",
       true,
       {"/d/book.adr", "/d/Book.ADR", "", "", ""}},
      {"an empty name changes nothing", {"1", "", "", "", ""}, "", true, {"1", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    ClearMRU();
    // Both vectors of a row need one string for each slot, because before[i] is read without a
    // bounds check. A slot without a name gets an empty type as well.
    for (int i = 0; i < kMRUCount; ++i) MRUList()[i] = TMRUItem{c.before[i], c.before[i].empty() ? "" : "ADR"};
    UpdateMRU(c.name, "VDY", c.add);
    EXPECT_EQ(MRUNames(), c.after) << c.what;
  }
  ClearMRU();
}

// The newest file takes slot 0 and each type travels with its name when the slots shift. Looking
// up an empty name gives -1 although slots 2 to 4 are empty, so a free slot is not mistaken for a
// match.
TEST(CommonMRUTest, KeepsNameAndTypeAndComparesExactly) {
  ClearMRU();
  UpdateMRU("/home/u/Books/Family.ADR", "ADR", true);
  UpdateMRU("/home/u/Work.VDY", "VDY", true);
  EXPECT_EQ(MRUList()[0].Name, "/home/u/Work.VDY");
  EXPECT_EQ(MRUList()[0].Type, "VDY");
  EXPECT_EQ(MRUList()[1].Name, "/home/u/Books/Family.ADR");
  EXPECT_EQ(MRUList()[1].Type, "ADR");
  EXPECT_EQ(IndexOfMRU("/home/u/Books/Family.ADR"), 1);
  EXPECT_EQ(IndexOfMRU("/home/u/books/family.adr"), -1);
  EXPECT_EQ(IndexOfMRU(""), -1);
  // Slots count from 0 but the menu digits count from 1, with & marking the digit as the
  // accelerator. An empty slot (2) and an index past the last slot (5) both give an empty caption.
  EXPECT_EQ(MRUMenuCaption(0), "&1 /home/u/Work.VDY");
  EXPECT_EQ(MRUMenuCaption(1), "&2 /home/u/Books/Family.ADR");
  EXPECT_EQ(MRUMenuCaption(2), "");
  EXPECT_EQ(MRUMenuCaption(5), "");
  ClearMRU();
}

// ---------------------------------------------------------------------------------------------
// File tests

TEST(CommonFileTest, ExistsForFilesOnlyAndTestsTheWholeName) {
  TTempDir dir;
  // Long enough that a comparison of a shortened name would be noticed: the last name tested below
  // differs from this one only at position 90.
  const std::string longName(100, 'n');
  WriteBytes(dir.File(longName), "x");
  WriteBytes(dir.File(".hidden"), "x");
  fs::create_directory(dir.Path() / "sub");
  EXPECT_TRUE(FileExists(dir.File(longName)));
  EXPECT_TRUE(FileExists(dir.File(".hidden")));
  EXPECT_FALSE(FileExists(dir.File("sub")));
  EXPECT_FALSE(FileExists(dir.File("missing")));
  EXPECT_FALSE(FileExists(""));
  // Only the first 79 characters of the file's name agree.
  EXPECT_FALSE(FileExists(dir.File(std::string(100, 'n').replace(90, 1, "m"))));
}

// Packs the date and time as DOS does, from the local time and not UTC. A missing file and a
// directory both give -1.
TEST(CommonFileTest, FileDateOemPacksTheLocalModificationTime) {
  TTempDir dir;
  const std::string f = dir.File("a.adr");
  WriteBytes(f, "x");
  SetModified(f, LocalTime(2001, 2, 3, 4, 5, 7));
  // From the top bits down: years since 1980 (2001 gives 21), month, day, hour, minute and seconds
  // divided by two. The 7 seconds are stored as 3, so an odd second is lost.
  const std::uint32_t expected = (21u << 25) | (2u << 21) | (3u << 16) | (4u << 11) | (5u << 5) | 3u;
  EXPECT_EQ(static_cast<std::uint32_t>(FileDateOem(f)), expected);
  EXPECT_EQ(FileDateOem(dir.File("missing")), -1);
  EXPECT_EQ(FileDateOem(dir.Path().string()), -1);
}

TEST(CommonFileTest, Attributes) {
  TTempDir dir;
  WriteBytes(dir.File(".hidden"), "x");
  WriteBytes(dir.File("plain"), "x");
  fs::create_directory(dir.Path() / "sub");
  // Hidden follows from the leading dot of the name, as is usual on Unix, while the directory and
  // read-only attributes reflect the state of the file itself.
  EXPECT_TRUE(FileHasAttributes(dir.File(".hidden"), faHidden));
  EXPECT_FALSE(FileHasAttributes(dir.File("plain"), faHidden));
  EXPECT_TRUE(FileHasAttributes(dir.File("sub"), faDirectory));
  EXPECT_FALSE(FileHasAttributes(dir.File("plain"), faDirectory));
  EXPECT_FALSE(FileHasAttributes(dir.File("plain"), faArchive));
  // A mask of 0 asks for no attribute at all, so the answer then depends only on whether the file
  // exists.
  EXPECT_FALSE(FileHasAttributes(dir.File("missing"), 0));
  EXPECT_TRUE(FileHasAttributes(dir.File("plain"), 0));
  EXPECT_FALSE(FileHasAttributes(dir.File("plain"), faReadOnly));
  // No write permission is read-only also for the superuser, who could still write it.
  chmod(dir.File("plain").c_str(), 0444);
  EXPECT_TRUE(FileHasAttributes(dir.File("plain"), faReadOnly));
}

TEST(CommonFileTest, ValidFileNames) {
  // The limit of 255 applies to each part between slashes, not to the whole path. The 600 letters
  // cut at 100 leave a part of 499 and fail; cut at 200 and 400 they leave parts of 200, 199 and
  // 199 and pass. A name must also end in a real file name, so a trailing slash, "." and ".." are
  // refused. The explicit length 3 keeps the NUL inside the last name, which would otherwise end
  // at "a".
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"/home/u/book.adr", true},
      {"book.adr", true},
      {"/tmp/" + std::string(255, 'a'), true},
      {"/tmp/" + std::string(256, 'a'), false},
      {"/" + std::string(600, 'd').replace(100, 1, "/") + "/x", false},
      {std::string(600, 'd').replace(200, 1, "/").replace(400, 1, "/"), true},
      {"", false},
      {"/home/u/", false},
      {"/home/u/..", false},
      {"/home/u/.", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name.size() << " " << c.name.substr(0, 40);
}

TEST(CommonFileTest, FileTimeText) {
  TRecordingUI ui;
  TTempDir dir;
  const std::string f = dir.File("doc.txt");
  WriteBytes(f, "x");
  SetModified(f, LocalTime(2001, 2, 3, 14, 5, 0));
  // The format settings are global, so they are copied here and put back before the second check.
  // EXPECT lets the test run on after a failure, so the restoring line is reached even when the
  // text is wrong.
  const TFormatSettings saved = FormatSettings();
  FormatSettings() = TFormatSettings{};  // dddd, d mmmm yyyy and hh:nn
  EXPECT_EQ(FileTimeText(f), "Saturday, 3 February 2001 at 14:05");
  FormatSettings() = saved;
  // A file that cannot be found gives this message as the returned text, with no exception.
  EXPECT_EQ(FileTimeText(dir.File("gone.txt")),
            "File: " + dir.File("gone.txt") + " \n\nUnable to Process File due to an Unknown Error");
}

// ---------------------------------------------------------------------------------------------
// Copies

TEST(CommonCopyTest, CopiesEveryByteAndReplacesTheTarget) {
  TTempDir dir;
  // Empty and one-byte files, then one byte below, exactly at and one above 8192, then a size that
  // is no multiple of it. These are the places where a copy loop working in blocks could lose or
  // repeat data.
  for (std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{8191}, std::size_t{8192}, std::size_t{8193}, std::size_t{20000}}) {
    std::string bytes(size, '\0');
    // Because 7 is odd, the pattern runs through all 256 byte values before it repeats. NUL and
    // line break bytes therefore have to survive the copy as well.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    WriteBytes(dir.File("src"), bytes);
    // This text is longer than the 0- and 1-byte sources, so a target that was overwritten without
    // being cut short would show its old tail.
    WriteBytes(dir.File("dst"), "old contents that are longer than some copies");
    CopyFile(dir.File("src"), dir.File("dst"));
    EXPECT_EQ(ReadBytes(dir.File("dst")), bytes) << size;
  }
  // No temporary file is left behind.
  int count = 0;
  for (const auto& e : fs::directory_iterator(dir.Path())) (void)e, ++count;
  EXPECT_EQ(count, 2);
}

// The exception type tells which side failed: EFOpenError for the source, EFCreateError for the
// target. FAIL() after the call ends the test if nothing was thrown.
TEST(CommonCopyTest, FailuresRaiseAndLeaveTheTarget) {
  TTempDir dir;
  WriteBytes(dir.File("src"), "source");
  WriteBytes(dir.File("dst"), "target");
  try {
    CopyFile(dir.File("missing"), dir.File("dst"));
    FAIL() << "no error raised";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.File("missing"));
  }
  try {
    CopyFile(dir.File("src"), dir.File("nodir/dst"));
    FAIL() << "no error raised";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot create file " + dir.File("nodir/dst"));
  }
  // A file is never copied onto itself, also not through another spelling of its name.
  EXPECT_THROW(CopyFile(dir.File("src"), dir.Path().string() + "/./src"), EFCreateError);
  // Checked after all three failures, so neither file may have been changed by any of them. A copy
  // onto itself that first emptied its target would have destroyed src here.
  EXPECT_EQ(ReadBytes(dir.File("src")), "source");
  EXPECT_EQ(ReadBytes(dir.File("dst")), "target");
}

TEST(CommonCopyTest, CopyIfPresentAndByExtension) {
  TTempDir src, dst;
  // A source that does not exist counts as success and creates nothing. False is left for a copy
  // that was tried and failed, as with the missing directory below.
  EXPECT_TRUE(CopyFileIfPresent(src.File("none"), dst.File("none")));
  EXPECT_FALSE(fs::exists(dst.File("none")));
  WriteBytes(src.File("a"), "a");
  EXPECT_TRUE(CopyFileIfPresent(src.File("a"), dst.File("a")));
  EXPECT_EQ(ReadBytes(dst.File("a")), "a");
  EXPECT_FALSE(CopyFileIfPresent(src.File("a"), dst.File("nodir/a")));

  // No file matches yet, and that is a success too.
  EXPECT_TRUE(CopyFilesByExtension(src.Path().string() + "/", dst.Path().string() + "/", ".TPL"));
  WriteBytes(src.File("ONE.TPL"), "1");
  WriteBytes(src.File("two.tpl"), "2");
  WriteBytes(src.File("three.tpl.txt"), "3");
  // The extension is compared without regard to case, and only the last one counts, so
  // three.tpl.txt stays behind. Here the target directory has no trailing slash, whereas the call
  // above gave one; both forms work.
  EXPECT_TRUE(CopyFilesByExtension(src.Path().string() + "/", dst.Path().string(), ".TPL"));
  EXPECT_EQ(ReadBytes(dst.File("ONE.TPL")), "1");
  EXPECT_EQ(ReadBytes(dst.File("two.tpl")), "2");
  EXPECT_FALSE(fs::exists(dst.File("three.tpl.txt")));
  EXPECT_FALSE(CopyFilesByExtension(src.Path().string(), dst.File("nodir"), ".TPL"));
}

TEST(CommonCopyTest, DeleteFilesByExtension) {
  TTempDir dir;
  for (const char* n : {"A.BAK", "b.bak", "c.bak.txt", "keep.adr", "noext"}) WriteBytes(dir.File(n), "x");
  fs::create_directory(dir.Path() / "d.bak");
  // An empty extension deletes nothing, not even noext, which has none. The count of 6 is the five
  // files and the directory d.bak.
  DeleteFilesByExtension(dir.Path().string() + "/", "");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 6);
  DeleteFilesByExtension(dir.Path().string() + "/", ".BAK");
  EXPECT_FALSE(fs::exists(dir.File("A.BAK")));
  EXPECT_FALSE(fs::exists(dir.File("b.bak")));
  EXPECT_TRUE(fs::exists(dir.File("c.bak.txt")));
  EXPECT_TRUE(fs::exists(dir.File("keep.adr")));
  EXPECT_TRUE(fs::exists(dir.File("noext")));
  // The name matches .BAK, but only files are deleted.
  EXPECT_TRUE(fs::is_directory(dir.Path() / "d.bak"));
}

// ---------------------------------------------------------------------------------------------
// Moving the configuration files

namespace {

// The fixed names plus two numbered layout files, whose names are eight digits and .TPL. The order
// here is not sorted, so tests that compare with Names() sort a copy first.
const std::vector<std::string> kAllConfig = {"QUILLDEX.TPE", "QUILLDEX.TPI", "QUILLDEX.TPW",
                                             "QUILLDEX.DEF", "QUILLDEX.TPQ", "QUILLDEX.TPL",
                                             "00000001.TPL", "00000007.TPL", "QUILLDEX.TPP"};

// Each file holds its own name, so a mix-up of two files would show in the contents. The five
// extra names are near misses: a .TPL without digits, one with seven digits instead of eight, and
// quilldex.def in lower case. Tests rely on there being five when they compare counts.
void FillSource(const TTempDir& src) {
  for (const std::string& n : kAllConfig) WriteBytes(src.File(n), "contents of " + n);
  // Files that are not the program's own stay where they are.
  for (const char* n : {"OTHER.TPL", "1234567.TPL", "QUILLDEX.INI", "quilldex.def", "notes.txt"})
    WriteBytes(src.File(n), n);
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(dir)) r.push_back(e.path().filename().string());
  // A directory iterator gives the entries in no fixed order. Sorting by byte value puts digits
  // before capitals and capitals before small letters.
  std::sort(r.begin(), r.end());
  return r;
}

}  // namespace

TEST(MoveConfigTest, MovesOnlyTheProgramsOwnFiles) {
  TTempDir src, dst;
  FillSource(src);
  // The target directory comes first and the source second. Both are plain strings, so swapping
  // them would compile.
  ASSERT_TRUE(MoveConfigFiles(dst.Path().string(), src.Path().string()));
  std::vector<std::string> moved = kAllConfig;
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(Names(dst.Path()), moved);
  for (const std::string& n : kAllConfig) EXPECT_EQ(ReadBytes(dst.File(n)), "contents of " + n);
  EXPECT_EQ(Names(src.Path()),
            (std::vector<std::string>{"1234567.TPL", "OTHER.TPL", "QUILLDEX.INI", "notes.txt", "quilldex.def"}));
}

// One numbered layout file is enough for a move; none of the fixed names has to be present.
TEST(MoveConfigTest, OneLayoutFileAlone) {
  TTempDir src, dst;
  WriteBytes(src.File("00000003.TPL"), "layout");
  ASSERT_TRUE(MoveConfigFiles(dst.Path().string(), src.Path().string()));
  EXPECT_EQ(ReadBytes(dst.File("00000003.TPL")), "layout");
  EXPECT_TRUE(Names(src.Path()).empty());
}

// One of the program's files in the target is enough to refuse the whole move. Nothing is
// overwritten, and the source keeps all 9 + 5 = 14 files.
TEST(MoveConfigTest, Refusals) {
  struct Case {
    const char* what;
    std::vector<std::string> targetHolds;
  };
  const Case cases[] = {
      {"the defaults file alone", {"QUILLDEX.DEF"}},
      {"a layout file", {"00000042.TPL"}},
      {"the paper sizes", {"QUILLDEX.TPP"}},
  };
  for (const Case& c : cases) {
    TTempDir src, dst;
    FillSource(src);
    // The text "kept" differs from what FillSource writes, so an overwritten file would be noticed
    // even though its name stays the same.
    for (const std::string& n : c.targetHolds) WriteBytes(dst.File(n), "kept");
    EXPECT_FALSE(MoveConfigFiles(dst.Path().string(), src.Path().string())) << c.what;
    EXPECT_EQ(Names(dst.Path()), c.targetHolds) << c.what;
    for (const std::string& n : c.targetHolds) EXPECT_EQ(ReadBytes(dst.File(n)), "kept") << c.what;
    EXPECT_EQ(Names(src.Path()).size(), kAllConfig.size() + 5) << c.what;
  }

  TTempDir src, other;
  FillSource(src);
  WriteBytes(other.File("plainfile"), "x");
  // Targets that are no use at all: a missing directory, which is not created, a plain file, the
  // root directory and an empty name. The source must be complete after all four.
  EXPECT_FALSE(MoveConfigFiles(other.File("missing"), src.Path().string()));
  EXPECT_FALSE(MoveConfigFiles(other.File("plainfile"), src.Path().string()));
  EXPECT_FALSE(MoveConfigFiles("/", src.Path().string()));
  EXPECT_FALSE(MoveConfigFiles("", src.Path().string()));
  EXPECT_EQ(Names(src.Path()).size(), kAllConfig.size() + 5);
}

// The two paths have to be compared as directories and not as text. Otherwise the source's own
// files would look like files already in the target, and the move would be refused instead of
// reported as done.
TEST(MoveConfigTest, SameDirectoryByAnySpellingDoesNothing) {
  TTempDir src, links;
  FillSource(src);
  fs::create_directory_symlink(src.Path(), links.Path() / "alias");
  EXPECT_TRUE(MoveConfigFiles(src.Path().string() + "/./", src.Path().string()));
  EXPECT_TRUE(MoveConfigFiles((links.Path() / "alias").string(), src.Path().string()));
  EXPECT_EQ(Names(src.Path()).size(), kAllConfig.size() + 5);
}

TEST(MoveConfigTest, FailedCopyRemovesOnlyWhatItCreated) {
  TTempDir src, dst;
  FillSource(src);
  // Something that is not a file stands where the quick reports would go, and a file of the
  // user's that merely shares the layout extension lies in the target.
  fs::create_directory(dst.Path() / "QUILLDEX.TPQ");
  WriteBytes(dst.File("MINE.TPL"), "mine");
  // The directory in the way does not count as an existing configuration file, so the move starts
  // and fails while copying. The copies made up to then are taken away again, while MINE.TPL and
  // the directory stay.
  EXPECT_FALSE(MoveConfigFiles(dst.Path().string(), src.Path().string()));
  EXPECT_EQ(Names(dst.Path()), (std::vector<std::string>{"MINE.TPL", "QUILLDEX.TPQ"}));
  EXPECT_EQ(ReadBytes(dst.File("MINE.TPL")), "mine");
  // A source file may only be gone once the whole move has succeeded, so all nine must still be
  // readable here.
  for (const std::string& n : kAllConfig) EXPECT_EQ(ReadBytes(src.File(n)), "contents of " + n);
}

// ---------------------------------------------------------------------------------------------
// Directories and settings

TEST(CommonDirectoryTest, ConfigurationDirectoryFollowsXdgAndIsCreated) {
  TTempDir home;
  // HOME points into the temporary directory so that the user's real configuration is not touched.
  // The inner blocks end one setting of XDG_CONFIG_HOME before the next begins.
  TEnvVar h("HOME", home.Path().string());
  {
    TEnvVar x("XDG_CONFIG_HOME", (home.Path() / "cfg").string());
    // Asking for the directory also creates it, including the missing parent cfg.
    EXPECT_EQ(WindowsDirectory(), (home.Path() / "cfg" / "quilldex").string());
    EXPECT_TRUE(fs::is_directory(home.Path() / "cfg" / "quilldex"));
  }
  {
    TEnvVar x("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(WindowsDirectory(), (home.Path() / ".config" / "quilldex").string());
    EXPECT_TRUE(fs::is_directory(home.Path() / ".config" / "quilldex"));
  }
  {
    TEnvVar x("XDG_CONFIG_HOME", "relative/dir");  // not absolute: ignored
    EXPECT_EQ(WindowsDirectory(), (home.Path() / ".config" / "quilldex").string());
  }
  EXPECT_EQ(DefaultDataDirectory(), home.Path().string());
}

TEST(CommonDirectoryTest, ProgramFileAndPathParts) {
  // The program file name is global, so it is kept here and set again once the two checks are
  // done.
  const std::string saved = ProgramFileName();
  EXPECT_FALSE(saved.empty());
  SetProgramFile("/opt/quilldex/bin/quilldex");
  EXPECT_EQ(ProgramFileName(), "/opt/quilldex/bin/quilldex");
  EXPECT_EQ(ProgramDirectory(), "/opt/quilldex/bin/");
  SetProgramFile(saved);
  // The path part keeps its trailing slash, so path and name can be joined again without adding
  // one. A bare name has an empty path.
  EXPECT_EQ(ExtractFilePath("/a/b/c.adr"), "/a/b/");
  EXPECT_EQ(ExtractFilePath("c.adr"), "");
  EXPECT_EQ(ExtractFileName("/a/b/c.adr"), "c.adr");
  EXPECT_EQ(IncludeTrailingSlash("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingSlash("/a/"), "/a/");
  // An empty path stays empty; a slash added here would turn it into the root directory.
  EXPECT_EQ(IncludeTrailingSlash(""), "");
}

TEST(CommonSettingsTest, DirectorySettings) {
  TTempDir dir;
  TEnvVar h("HOME", dir.Path().string());
  TIniFile ini(dir.File("QUILLDEX.INI"));
  // With nothing stored, the home directory is the answer, with a slash added.
  EXPECT_EQ(ReadDirectorySetting(ini, "File Management", "Data Directory"), dir.Path().string() + "/");
  // Given a whole file name, only its directory part is stored, so the reads below return the text
  // up to the last slash. The second TIniFile shows that the value has already reached the disk.
  EXPECT_TRUE(WriteDirectorySetting(ini, "File Management", "Data Directory", "/home/u/My Books/Family.ADR"));
  EXPECT_EQ(ReadDirectorySetting(ini, "File Management", "Data Directory"), "/home/u/My Books/");
  EXPECT_EQ(TIniFile(dir.File("QUILLDEX.INI")).ReadString("File Management", "Data Directory", "?"),
            "/home/u/My Books/");
}

TEST(CommonSettingsTest, FormPlacement) {
  TTempDir dir;
  TIniFile ini(dir.File("QUILLDEX.INI"));
  // The four numbers are the defaults in the order top, left, width, height. Top and left differ
  // by one so that swapping them would be noticed.
  TFormPlacement p = RestoreFormPlacement(ini, "Main Window", 50, 51, 584, 562);
  EXPECT_EQ(p.State, kStateNormal);
  EXPECT_EQ(p.Top, 50);
  EXPECT_EQ(p.Left, 51);
  EXPECT_EQ(p.Width, 584);
  EXPECT_EQ(p.Height, 562);

  // An unknown state is handed on (the form keeps its state) and the bounds still apply.
  ini.WriteInteger("Main Window", "State", 7);
  ini.WriteInteger("Main Window", "Top", 10);
  ini.WriteInteger("Main Window", "Width", 300);
  p = RestoreFormPlacement(ini, "Main Window", 50, 51, 584, 562);
  EXPECT_EQ(p.State, 7);
  EXPECT_EQ(p.Top, 10);
  // Left was not written, so it still comes from the default while its neighbours come from the
  // file. Defaults apply key by key.
  EXPECT_EQ(p.Left, 51);
  EXPECT_EQ(p.Width, 300);

  // A maximised or minimised form writes its state alone.
  for (int state : {kStateMaximised, kStateMinimised}) {
    // Keys left from the previous round would make the section longer than the single "State"
    // expected below.
    ini.EraseSection("Alarm");
    ASSERT_TRUE(SaveFormPlacement(ini, "Alarm", TFormPlacement{state, 1, 2, 3, 4}));
    EXPECT_EQ(ini.ReadSection("Alarm"), std::vector<std::string>{"State"});
    EXPECT_EQ(ini.ReadInteger("Alarm", "State", 0), state);
  }
  ini.EraseSection("Alarm");
  ASSERT_TRUE(SaveFormPlacement(ini, "Alarm", TFormPlacement{kStateNormal, -5, 20, 640, 480}));
  // Defaults of 0 and a newly opened file make sure that the values really come from disk. The top
  // of -5 shows that a position off the screen is kept and not corrected.
  const TFormPlacement back = RestoreFormPlacement(TIniFile(dir.File("QUILLDEX.INI")), "Alarm", 0, 0, 0, 0);
  EXPECT_EQ(back.State, kStateNormal);
  EXPECT_EQ(back.Top, -5);
  EXPECT_EQ(back.Left, 20);
  EXPECT_EQ(back.Width, 640);
  EXPECT_EQ(back.Height, 480);
}

TEST(CommonSettingsTest, Font) {
  TTempDir dir;
  TIniFile ini(dir.File("QUILLDEX.INI"));
  const TFontSettings def = LoadFont(ini, "Font");
  EXPECT_EQ(def.Name, "MS Sans Serif");
  EXPECT_EQ(def.Size, 8);
  EXPECT_EQ(def.Color, 0);
  EXPECT_FALSE(def.Bold || def.Italic || def.Underline || def.StrikeOut);

  // After name, size and colour the flags are bold, italic, underline and strike-out. They
  // alternate, so that two neighbours swapped in saving or loading would be noticed.
  const TFontSettings f{"Arial", 12, 0x0000FF, true, false, true, false};
  ASSERT_TRUE(SaveFont(ini, "Font", f));
  TIniFile again(dir.File("QUILLDEX.INI"));
  EXPECT_EQ(again.ReadString("Font", "Font Bold", ""), "1");
  EXPECT_EQ(again.ReadString("Font", "Font Italic", ""), "0");
  const TFontSettings back = LoadFont(again, "Font");
  EXPECT_EQ(back.Name, "Arial");
  EXPECT_EQ(back.Size, 12);
  EXPECT_EQ(back.Color, 0x0000FF);
  EXPECT_TRUE(back.Bold);
  EXPECT_FALSE(back.Italic);
  EXPECT_TRUE(back.Underline);
  EXPECT_FALSE(back.StrikeOut);
}

// Works in two steps: SetVersionResource only supplies the texts, and VersionText changes when
// ReadVersionInfo is called. The last two lines return to the empty state for later tests.
TEST(CommonVersionTest, NotAvailableUntilKnown) {
  SetVersionResource("", "");
  ReadVersionInfo();
  EXPECT_EQ(VersionText(), "N/A");
  SetVersionResource("3.0.0", "3.0.0.17");
  EXPECT_EQ(VersionText(), "N/A");
  ReadVersionInfo();
  EXPECT_EQ(VersionText(), "Version: 3.0.0 Build: 3.0.0.17");
  SetVersionResource("", "");
  ReadVersionInfo();
}

// ---------------------------------------------------------------------------------------------
// Book guard

namespace {

// Stands in for an open book whose two states are set freely, including both at once.
class TFakeBook : public IBookLockState {
 public:
  bool updating = false;
  bool readOnly = false;
  bool IsBookUpdating() const override { return updating; }
  bool IsBookReadOnly() const override { return readOnly; }
  std::string BookFileTitle() const override { return "FAMILY.ADR"; }
};

}  // namespace

TEST(CheckBookLockedTest, RefusesWhileUpdatingOrReadOnly) {
  const std::string updatingText =
      "Address Book: FAMILY.ADR \n\nUnable to action Request, as the Address Book is currently being "
      "Updated.\nPlease complete the outstanding Update and try again";
  const std::string readOnlyText =
      "Address Book: FAMILY.ADR \n\nUnable to action Request as the Address Book is currently opened for Read "
      "Only Access.\nThis means that no updates may be performed against the book whilst it is in this state";
  const auto* entry = reinterpret_cast<const TRecord*>(&updatingText);  // only tested for presence
  struct Case {
    const char* what;
    bool hasEntry, updating, readOnly, checkReadOnly, refused;
    std::string message;
  };
  // Without an entry nothing is refused, whatever the state of the book. With one, updating is
  // looked at first and refuses even when checkReadOnly is false; read-only refuses only when the
  // caller asks for that check.
  const Case cases[] = {
      {"diary event", false, true, true, true, false, ""},
      {"viewing", true, false, false, true, false, ""},
      {"updating", true, true, false, false, true, updatingText},
      {"updating wins over read-only", true, true, true, true, true, updatingText},
      {"read-only checked", true, false, true, true, true, readOnlyText},
      {"read-only not checked", true, false, true, false, false, ""},
  };
  for (const Case& c : cases) {
    // The object is not handed to CheckBookLocked but still collects its messages. It is created
    // anew for each case, so the count below covers one call only.
    TRecordingUI ui;
    TFakeBook book;
    book.updating = c.updating;
    book.readOnly = c.readOnly;
    EXPECT_EQ(CheckBookLocked(c.hasEntry ? entry : nullptr, nullptr, &book, c.checkReadOnly), c.refused) << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(ui.messages.empty()) << c.what;
    } else {
      // ASSERT and not EXPECT, because messages[0] must not be read when the list is empty.
      ASSERT_EQ(ui.messages.size(), 1u) << c.what;
      EXPECT_EQ(ui.messages[0].heading, 1000);
      EXPECT_EQ(ui.messages[0].text, c.message);
      EXPECT_EQ(ui.messages[0].kind, mkError);
      EXPECT_EQ(ui.messages[0].buttons, bsOK);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Waiting

TEST(CommonDelayTest, WaitsOnTheMonotonicClockWhilePumpingEvents) {
  // Time moves only when the pump adds to clock.ms, so even the 300 second wait finishes without
  // really waiting.
  TFixedClock clock(730000.5);
  clock.ms = 1'000'000;
  for (int n : {0, 1, 5, 40, 300}) {
    int pumps = 0;
    const std::int64_t start = clock.ms;
    // The pump is told how long it may wait at most, between 1 and 100 ms, which keeps events
    // flowing during a long wait. Since it uses up the full amount, the last slice has to be cut
    // to what remains, or the total below would not be exactly n * 1000.
    SetEventPump([&](int maxWaitMs) {
      ++pumps;
      EXPECT_GT(maxWaitMs, 0);
      EXPECT_LE(maxWaitMs, 100);
      clock.ms += maxWaitMs;
    });
    EXPECT_TRUE(DelaySeconds(n));
    EXPECT_EQ(clock.ms - start, n * 1000LL) << n;
    EXPECT_EQ(pumps == 0, n == 0) << n;
  }
  // The pump refers to local variables of this test, so it must not stay installed after they are
  // gone.
  SetEventPump(nullptr);
}

TEST(CommonDelayTest, ANestedWaitReturnsAtOnce) {
  TFixedClock clock(730000.5);
  clock.ms = 1'000'000;
  // -1 means not tried yet, 0 that the inner wait returned false and 1 that it returned true.
  int nested = -1;
  SetEventPump([&](int maxWaitMs) {
    EXPECT_TRUE(DelayInProgress());
    // Tried on the first pump only. The inner call has to return before it pumps: nested is still
    // -1 while it runs, so a pump from within it would start yet another wait.
    if (nested < 0) nested = DelaySeconds(3) ? 1 : 0;
    clock.ms += maxWaitMs;
  });
  EXPECT_TRUE(DelaySeconds(1));
  EXPECT_EQ(nested, 0);
  EXPECT_FALSE(DelayInProgress());
  SetEventPump(nullptr);
}
