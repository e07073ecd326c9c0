/*
 * Checks how the program registers its file type with a Linux desktop: the Exec line made from the
 * program's path, the two files written below a data directory, and the choice of that directory.
 * The writer is given the directory as an argument, so the tests hand it temporary ones and leave
 * the user's own registration alone. Its result keeps ok and changed apart: a repeated call with
 * the same path succeeds without changing anything. Inode numbers show whether a file stayed in
 * place or was replaced.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "core/tests/support/EnvVar.h"
#include "core/tests/support/TempDir.h"
#include "platform/FileTypeRegistration.h"

namespace {

// Points XDG_DATA_HOME elsewhere (or nowhere) for the lifetime of the object.
class TDataHome : public TEnvVar {
 public:
  explicit TDataHome(const std::optional<std::string>& value) : TEnvVar("XDG_DATA_HOME", value) {}
};

// Returns 0 when the file cannot be examined. A file rewritten in place keeps its inode number,
// while a new file renamed over it brings another, as both exist at the moment of the rename.
ino_t InodeOf(const QString& path) {
  struct stat st {};
  return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// Two layers of escaping are at work. Inside the quotes a dollar sign, backtick, double quote or
// backslash gets a backslash, and the desktop entry format then doubles every backslash. So a$b
// becomes a\$b and then a\\$b, and a single backslash in the path ends up as four. A percent sign
// is doubled because it would otherwise begin a field code such as %f.
TEST(FileTypeRegistrationTest, ExecLineQuotesTheProgramAndPassesTheFileAsOneArgument) {
  struct Case {
    // Bytes and not a QString, because a file name need not be valid UTF-8, as the case with \xff
    // shows.
    QByteArray path;
    QString exec;
  };
  const Case cases[] = {
      {"/usr/lib/quilldex/quilldex", R"("/usr/lib/quilldex/quilldex" %f)"},
      {"/opt/My Programs/quilldex", R"("/opt/My Programs/quilldex" %f)"},
      {"/opt/a$b`c/quilldex", R"("/opt/a\\$b\\`c/quilldex" %f)"},
      {"/opt/say \"hi\"/quilldex", R"("/opt/say \\"hi\\"/quilldex" %f)"},
      {"/opt/back\\slash/quilldex", R"("/opt/back\\\\slash/quilldex" %f)"},
      {"/opt/100%/quilldex", R"("/opt/100%%/quilldex" %f)"},
      {"/opt/it's;&|<>/quilldex", R"("/opt/it's;&|<>/quilldex" %f)"},
      {"/opt/caf\xc3\xa9/quilldex", QString::fromUtf8("\"/opt/caf\xc3\xa9/quilldex\" %f")},
      // What a desktop entry cannot hold.
      {"relative/quilldex", QString()},
      {"/opt/bad\xff/quilldex", QString()},
      {"/opt/line\nbreak/quilldex", QString()},
      {"/opt/tab\there/quilldex", QString()},
  };
  for (const Case& c : cases) EXPECT_EQ(DesktopExecLine(c.path), c.exec) << c.path.constData();
}

TEST(FileTypeRegistrationTest, WritesTheMimeTypeAndTheDesktopEntryUnderTheDataDirectory) {
  TTempDir data;
  const QString dir = QString::fromStdString(data.Path().string());
  const TFileTypeRegistration r = WriteFileTypeRegistration("/opt/Velmo Address/quilldex", dir);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.changed);
  EXPECT_EQ(ReadBytes(data.File("applications/quilldex.desktop")),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Velmo Address\n"
            "Comment=Velmo Address Books\n"
            "Exec=\"/opt/Velmo Address/quilldex\" %f\n"
            "Terminal=false\n"
            "NoDisplay=true\n"
            "MimeType=application/x-velmoaddress;\n");
  EXPECT_EQ(ReadBytes(data.File("mime/packages/quilldex.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-velmoaddress\">\n"
            "    <comment>Velmo Address Books</comment>\n"
            "    <glob pattern=\"*.ADR\"/>\n"
            "    <glob pattern=\"*.adr\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n");
  // Only these two files.
  int files = 0;
  // Directories are visited too but add 0. A temporary file left over from the writing would be
  // counted.
  for (const auto& e : std::filesystem::recursive_directory_iterator(data.Path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

TEST(FileTypeRegistrationTest, RefreshedOnlyWhenTheProgramMoved) {
  TTempDir data;
  const QString dir = QString::fromStdString(data.Path().string());
  ASSERT_TRUE(WriteFileTypeRegistration("/opt/quilldex", dir).ok);
  const ino_t entry = InodeOf(DesktopEntryPath(dir));
  const ino_t mime = InodeOf(MimePackagePath(dir));

  const TFileTypeRegistration same = WriteFileTypeRegistration("/opt/quilldex", dir);
  EXPECT_TRUE(same.ok);
  EXPECT_FALSE(same.changed);
  // An unchanged inode number shows that no new file was put in the place of the old one, which
  // the flag alone would not prove.
  EXPECT_EQ(InodeOf(DesktopEntryPath(dir)), entry);

  // A changed or damaged file is replaced as a whole.
  WriteBytes(data.File("mime/packages/quilldex.xml"), "<mime-info");
  // Both files are out of date by now: the desktop entry names the former path, and the MIME file
  // holds only a fragment.
  const TFileTypeRegistration moved = WriteFileTypeRegistration("/usr/local/bin/quilldex", dir);
  EXPECT_TRUE(moved.ok);
  EXPECT_TRUE(moved.changed);
  EXPECT_NE(ReadBytes(data.File("applications/quilldex.desktop")).find("Exec=\"/usr/local/bin/quilldex\" %f\n"),
            std::string::npos);
  EXPECT_EQ(QByteArray::fromStdString(ReadBytes(data.File("mime/packages/quilldex.xml"))), MimePackageContents());
  EXPECT_NE(InodeOf(MimePackagePath(dir)), mime);

  // A path that a desktop entry cannot hold writes nothing.
  TTempDir other;
  const QString otherDir = QString::fromStdString(other.Path().string());
  EXPECT_FALSE(WriteFileTypeRegistration("/opt/bad\xff", otherDir).ok);
  // Not even the subdirectories may be created before the path has been found usable.
  EXPECT_TRUE(std::filesystem::is_empty(other.Path()));
}

// A trailing slash is removed from the value. A relative value is ignored as if the variable were
// not set, as the XDG base directory rules require, and the result falls back on .local/share in
// the home directory.
TEST(FileTypeRegistrationTest, DataDirectoryFollowsXdgDataHome) {
  {
    TDataHome x("/srv/data/");
    EXPECT_EQ(UserDataDirectory(), "/srv/data");
  }
  const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
  {
    TDataHome x(std::nullopt);
    EXPECT_EQ(UserDataDirectory(), QDir::cleanPath(home) + "/.local/share");
  }
  {
    TDataHome x("relative/data");
    EXPECT_EQ(UserDataDirectory(), QDir::cleanPath(home) + "/.local/share");
  }
}
