/*
 * Checks the settings file class: reading values by section and key, and writing them back with
 * the other lines kept. Files are prepared as raw bytes in a temporary directory and compared as
 * bytes after each change, since a write goes to disk at once. Reads come from the copy in memory
 * until Reload is called. The last two tests take away access rights to show that a write that
 * cannot be done changes neither the file nor the copy in memory, and that a file that could not
 * be read is not replaced.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/IniFile.h"
#include "core/tests/support/TempDir.h"

namespace {

// Runs the body without root's right to write anywhere (the tests may run as root).
class TUnprivileged {
 public:
  // Root bypasses file permissions, so the tests on access rights would prove nothing under it.
  // dropped_ is set just when the change of user succeeded, and without root nothing is changed.
  TUnprivileged() {
    if (::geteuid() == 0) dropped_ = ::seteuid(65534) == 0;
  }
  ~TUnprivileged() {
    // Going back works because seteuid changed the effective user alone; the real user is still
    // root.
    if (dropped_) (void)::seteuid(0);
  }

 private:
  bool dropped_ = false;
};

// The order of a directory listing is unspecified, so the result can be compared directly only
// when a single name is expected, as the callers do.
std::vector<std::string> Names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

// Mixes both kinds of line end on purpose, and the last line has none, so the reader has to cope
// with each.
const std::string kSample =
    "; settings of the program\r\n"
    "[General]\r\n"
    "Fast Edit=1\r\n"
    "  Undo Level =  12  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Half=\"x\r\n"
    "Empty=\r\n"
    "Eq=a=b\r\n"
    "just some text\r\n"
    "\r\n"
    "[Formats]\n"
    "Event Format=ddd ddddd\n"
    "Numbers=-42abc\n"
    "Plus=+7\n"
    "Word=abc\n"
    "Big=99999999999999999999999\n"
    "Zero=0\n"
    "Zero2=00x\n"
    "\n"
    "[ Spaced Section ]  trailing\n"
    "k=v";

TEST(IniFile, ReadsValuesWithProfileRules) {
  TTempDir dir;
  WriteBytes(dir.File("Q.INI"), kSample);
  const TIniFile ini(dir.File("Q.INI"));
  EXPECT_EQ(ini.ReadString("general", "FAST EDIT", "d"), "1");
  EXPECT_EQ(ini.ReadString("General", "Undo Level", "d"), "12");
  // A matching pair of quotes is removed and protects the blanks inside. In "Half" the closing
  // quote is missing, so the opening one stays part of the value.
  EXPECT_EQ(ini.ReadString("General", "Quoted", "d"), "  padded  ");
  EXPECT_EQ(ini.ReadString("General", "Single", "d"), "x");
  EXPECT_EQ(ini.ReadString("General", "Half", "d"), "\"x");
  EXPECT_EQ(ini.ReadString("General", "Empty", "d"), "");
  // The first equals sign separates key and value; later ones belong to the value.
  EXPECT_EQ(ini.ReadString("General", "Eq", "d"), "a=b");
  // A line without an equals sign is not a key, so the default comes back.
  EXPECT_EQ(ini.ReadString("General", "just some text", "d"), "d");
  EXPECT_EQ(ini.ReadString("Formats", "Event Format", "d"), "ddd ddddd");
  EXPECT_EQ(ini.ReadString("Spaced Section", "K", "d"), "v");
  // Defaults for what is missing.
  EXPECT_EQ(ini.ReadString("General", "Missing", "def"), "def");
  EXPECT_EQ(ini.ReadString("Nowhere", "Fast Edit", "def"), "def");
  EXPECT_EQ(ini.ReadString("Formats", "Fast Edit", "def"), "def");  // keys belong to their section
}

TEST(IniFile, IntegersAndBooleans) {
  TTempDir dir;
  WriteBytes(dir.File("Q.INI"), kSample);
  const TIniFile ini(dir.File("Q.INI"));
  EXPECT_EQ(ini.ReadInteger("General", "Undo Level", 10), 12);
  // Reading stops at the first character that is no digit: "-42abc" gives -42. Without any leading
  // number, or with one too large as in "Big", the default is returned.
  EXPECT_EQ(ini.ReadInteger("Formats", "Numbers", 5), -42);
  EXPECT_EQ(ini.ReadInteger("Formats", "Plus", 5), 7);
  EXPECT_EQ(ini.ReadInteger("Formats", "Word", 5), 5);
  EXPECT_EQ(ini.ReadInteger("Formats", "Big", 5), 5);
  EXPECT_EQ(ini.ReadInteger("General", "Empty", 5), 5);
  EXPECT_EQ(ini.ReadInteger("General", "Missing", -3), -3);
  EXPECT_TRUE(ini.ReadBool("General", "Fast Edit", false));
  EXPECT_TRUE(ini.ReadBool("Formats", "Numbers", false));
  EXPECT_FALSE(ini.ReadBool("Formats", "Zero", true));
  // "00x" reads as the number 0 and so as false, although the default is true. "Word" holds no
  // number and follows the default both times.
  EXPECT_FALSE(ini.ReadBool("Formats", "Zero2", true));
  EXPECT_TRUE(ini.ReadBool("Formats", "Word", true));
  EXPECT_FALSE(ini.ReadBool("Formats", "Word", false));
  EXPECT_TRUE(ini.ReadBool("General", "Missing", true));
}

TEST(IniFile, SectionsAndKeysInFileOrder) {
  TTempDir dir;
  WriteBytes(dir.File("Q.INI"), kSample + "\n[general]\nLater=1\n");
  const TIniFile ini(dir.File("Q.INI"));
  // The second [general] differs in letter case alone and is not listed again.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"General", "Formats", "Spaced Section"}));
  EXPECT_EQ(ini.ReadSection("GENERAL"),
            (std::vector<std::string>{"Fast Edit", "Undo Level", "Quoted", "Single", "Half", "Empty", "Eq"}));
  EXPECT_TRUE(ini.ReadSection("Nowhere").empty());
  EXPECT_TRUE(ini.SectionExists("formats"));
  EXPECT_FALSE(ini.SectionExists("Nowhere"));
  EXPECT_TRUE(ini.ValueExists("Formats", "event format"));
  EXPECT_TRUE(ini.ValueExists("General", "Empty"));
  EXPECT_FALSE(ini.ValueExists("General", "Later"));  // the first section of a name counts
  EXPECT_FALSE(ini.ValueExists("Nowhere", "Empty"));
}

TEST(IniFile, WritesKeepEverythingElseByteForByte) {
  TTempDir dir;
  const std::string path = dir.File("Q.INI");
  WriteBytes(path,
             "; comment\r\n"
             "odd line without equals\r\n"
             "[General]\r\n"
             "Fast Edit = 1 ; not a comment\r\n"
             "\tTabbed key\t=\tv\r\n"
             "; trailing comment of General\r\n"
             "\r\n"
             "\r\n"
             "[Formats]\r\n"
             "Event Format=ddd ddddd\r\n");
  TIniFile ini(path);
  EXPECT_EQ(ini.ReadString("General", "Fast Edit", ""), "1 ; not a comment");
  EXPECT_EQ(ini.ReadString("General", "Tabbed key", ""), "v");
  // The rewritten line loses the blanks around its equals sign, while the untouched tabbed line
  // keeps its own.
  ASSERT_TRUE(ini.WriteString("general", "FAST EDIT", "0"));   // existing key keeps its spelling
  // The new key goes after the last line with text, here a comment, and before the blank lines
  // that separate the sections.
  ASSERT_TRUE(ini.WriteInteger("General", "Undo Level", 12));  // new key: end of its section
  ASSERT_TRUE(ini.WriteBool("Confirm", "Deletes", false));     // new section: end of the file
  ASSERT_TRUE(ini.WriteBool("Confirm", "Reminders", true));
  // Saving ends each line with "\n", also the untouched ones that had "\r\n". The new section is
  // set off by a blank line.
  EXPECT_EQ(ReadBytes(path),
            "; comment\n"
            "odd line without equals\n"
            "[General]\n"
            "Fast Edit=0\n"
            "\tTabbed key\t=\tv\n"
            "; trailing comment of General\n"
            "Undo Level=12\n"
            "\n"
            "\n"
            "[Formats]\n"
            "Event Format=ddd ddddd\n"
            "\n"
            "[Confirm]\n"
            "Deletes=0\n"
            "Reminders=1\n");
}

TEST(IniFile, ValuesReadBackAsWritten) {
  TTempDir dir;
  const std::string path = dir.File("Q.INI");
  TIniFile ini(path);
  // These are values that reading would change if they were written plainly: outer blanks and a
  // lone tab would be trimmed, and surrounding quotes removed.
  const std::vector<std::string> values = {"",       "plain", "  padded  ",    "\"quoted\"",   "'single'",
                                           "\"half", "a = b", "\"a\" b \"c\"", "\xE4\xF6\xFC", "dddddd \"at\" t",
                                           "\t"};
  for (std::size_t i = 0; i < values.size(); ++i)
    ASSERT_TRUE(ini.WriteString("Values", "Key " + std::to_string(i), values[i]));
  // A second object reads the file from disk, so the values are not just those the first one holds
  // in memory.
  const TIniFile again(path);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(again.ReadString("Values", "key " + std::to_string(i), "missing"), values[i]) << i;
  // The lowest value is written as a subtraction because 2147483648 does not fit a 32-bit long.
  // The default 5 is not among the values, so a failed read would show.
  for (long v : {0L, -1L, 2147483647L, -2147483647L - 1}) {
    ASSERT_TRUE(ini.WriteInteger("Values", "Int", v));
    EXPECT_EQ(TIniFile(path).ReadInteger("Values", "Int", 5), v);
  }
  ASSERT_TRUE(ini.WriteBool("Values", "Bool", true));
  EXPECT_EQ(ini.ReadString("Values", "Bool", ""), "1");
}

TEST(IniFile, RefusesTextsThatWouldBreakTheFile) {
  TTempDir dir;
  const std::string path = dir.File("Q.INI");
  TIniFile ini(path);
  ASSERT_TRUE(ini.WriteString("A", "k", "v"));
  const std::string before = ReadBytes(path);
  // A line break would start a new line in the file, an equals sign in a key would move the split,
  // and a key in brackets would read back as a section header.
  EXPECT_FALSE(ini.WriteString("A", "k", "two\nlines"));
  EXPECT_FALSE(ini.WriteString("A", "k", "cr\r"));
  EXPECT_FALSE(ini.WriteString("A", "a=b", "v"));
  EXPECT_FALSE(ini.WriteString("A", "", "v"));
  EXPECT_FALSE(ini.WriteString("A", "[B]", "v"));
  EXPECT_FALSE(ini.WriteString("A]", "k", "v"));
  EXPECT_FALSE(ini.WriteString("", "k", "v"));
  EXPECT_FALSE(ini.WriteString("A\nB", "k", "v"));
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(ini.ReadString("A", "k", ""), "v");
}

TEST(IniFile, EraseSectionAndDeleteKey) {
  TTempDir dir;
  const std::string path = dir.File("Q.INI");
  WriteBytes(path,
             "[Files]\n1=/a.adr\n2=/b.adr\n\n"
             "[MRU]\n1=/x\n1 Type=ADR\n2=/y\n"
             "[files]\n3=/stale.adr\n");
  TIniFile ini(path);
  // If just the first section went, the later [files] would take its place and key 3 would turn up
  // with an old path.
  ASSERT_TRUE(ini.EraseSection("FILES"));  // every section of the name goes
  EXPECT_FALSE(ini.SectionExists("Files"));
  EXPECT_EQ(ini.ReadString("Files", "3", "none"), "none");
  ASSERT_TRUE(ini.DeleteKey("mru", "1 TYPE"));
  EXPECT_FALSE(ini.ValueExists("MRU", "1 Type"));
  // Deleting something that is not there counts as success, because the wanted state is already
  // reached.
  EXPECT_TRUE(ini.DeleteKey("MRU", "missing"));
  EXPECT_TRUE(ini.DeleteKey("Nowhere", "1"));
  EXPECT_TRUE(ini.EraseSection("Nowhere"));
  // The blank line after [Files] belonged to that section and went with it.
  EXPECT_EQ(ReadBytes(path), "[MRU]\n1=/x\n2=/y\n");
  ASSERT_TRUE(ini.WriteString("Files", "1", "/c.adr"));
  EXPECT_EQ(ReadBytes(path), "[MRU]\n1=/x\n2=/y\n\n[Files]\n1=/c.adr\n");
  ASSERT_TRUE(ini.EraseSection("MRU"));
  ASSERT_TRUE(ini.EraseSection("Files"));
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(IniFile, MissingFileIsAnEmptyProfileAndReloadReadsTheDisk) {
  TTempDir dir;
  const std::string path = dir.File("Q.INI");
  TIniFile ini(path);
  // A file that does not exist is not a failed load, so writing stays possible and creates it.
  // Reading alone does not create it.
  EXPECT_FALSE(ini.LoadFailed());
  EXPECT_TRUE(ini.ReadSections().empty());
  EXPECT_EQ(ini.ReadInteger("Main Window", "State", 3), 3);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_TRUE(ini.WriteInteger("Main Window", "State", 1));
  EXPECT_EQ(ReadBytes(path), "[Main Window]\nState=1\n");

  WriteBytes(path, "[Main Window]\r\nState=2\r\n");
  // The file was changed behind the object's back; it keeps answering 1 from memory until Reload.
  EXPECT_EQ(ini.ReadInteger("Main Window", "State", 3), 1);
  ini.Reload();
  EXPECT_EQ(ini.ReadInteger("Main Window", "State", 3), 2);
  std::filesystem::remove(path);
  ini.Reload();
  EXPECT_EQ(ini.ReadInteger("Main Window", "State", 3), 3);
}

TEST(IniFile, FailedSaveLeavesTheOldFile) {
  TTempDir dir;
  const std::filesystem::path sub = dir.Path() / "ro";
  std::filesystem::create_directory(sub);
  const std::string path = (sub / "Q.INI").string();
  WriteBytes(path, "[General]\r\nFast Edit=1\r\n");
  TIniFile ini(path);
  ::chmod(dir.Path().c_str(), 0755);
  // Without write permission on the directory no file can be created or replaced in it. The parent
  // stays open to others so that the changed user can still reach the path.
  ASSERT_EQ(::chmod(sub.c_str(), 0555), 0);
  bool wrote = true, erased = true, deleted = true;
  {
    // The inner block gives the rights back before the permissions are reset and the results
    // checked, which is why the results are kept in variables outside.
    TUnprivileged user;
    wrote = ini.WriteString("General", "Fast Edit", "0");
    erased = ini.EraseSection("General");
    deleted = ini.DeleteKey("General", "Fast Edit");
  }
  ::chmod(sub.c_str(), 0755);
  EXPECT_FALSE(wrote);
  EXPECT_FALSE(erased);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(ReadBytes(path), "[General]\r\nFast Edit=1\r\n");
  EXPECT_EQ(Names(sub), std::vector<std::string>{"Q.INI"});  // no temporary file left behind
  // The profile in memory still matches the file.
  EXPECT_EQ(ini.ReadString("General", "Fast Edit", ""), "1");
  // This write saves the whole profile. Had the refused "0" stayed in memory, it would reach the
  // disk now.
  ASSERT_TRUE(ini.WriteString("General", "Lock Tab", "0"));
  EXPECT_EQ(ReadBytes(path), "[General]\nFast Edit=1\nLock Tab=0\n");
  EXPECT_EQ(Names(sub), std::vector<std::string>{"Q.INI"});
}

TEST(IniFile, AnUnreadableFileIsNeverOverwritten) {
  TTempDir dir;
  const std::string path = dir.File("Q.INI");
  WriteBytes(path, "[General]\nFast Edit=1\n");
  // The owner may write but not read, and the directory is opened to everyone below. The refusal
  // therefore has to come from the failed load, not from missing rights to write.
  ASSERT_EQ(::chmod(path.c_str(), 0200), 0);
  ::chmod(dir.Path().c_str(), 0777);
  bool loadFailed = false;
  bool wrote = true;
  {
    TUnprivileged user;
    // Probes whether the permissions take effect for this user. If the file can still be read, the
    // case cannot be set up and the test is skipped.
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd >= 0) {
      ::close(fd);
      GTEST_SKIP() << "the file stays readable";
    }
    TIniFile ini(path);
    loadFailed = ini.LoadFailed();
    wrote = ini.WriteString("General", "Lock Tab", "0");
  }
  ::chmod(path.c_str(), 0644);
  EXPECT_TRUE(loadFailed);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(ReadBytes(path), "[General]\nFast Edit=1\n");
}

}  // namespace
