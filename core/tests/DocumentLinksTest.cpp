/*
 * Checks that a dropped file is described by its bare name, without extension and with evened-out
 * capitals, and that deleting a linked file takes files and symbolic links but refuses
 * directories.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/DocumentLinks.h"
#include "core/tests/support/TempDir.h"

TEST(DocumentLinksTest, DroppedFilesAreDescribedByTheirNames) {
  // The last row is in a single-byte encoding: \xC9 is a capital letter and \xE9 its small form,
  // so the first stays and the later one is lowered.
  struct Case {
    const char* file;
    const char* description;
  } cases[] = {
      {"/letters/SMITH.DOC", "Smith"},   {"/a/README", "Readme"},
      {"/a/report.v2.txt", "Report.v2"}, {"/a/tar.tar", "Tar"},
      {"/a/.profile", ".profile"},       {"/a/x.doc.doc", "X"},
      {"/a/\xC9T\xC9.txt", "\xC9t\xE9"},
  };
  for (const Case& c : cases) EXPECT_EQ(DroppedFileDescription(c.file), c.description) << c.file;
}

TEST(DocumentLinksTest, RemovesFilesAndLinksButNeverDirectoriesOrTargets) {
  TTempDir dir;
  const std::string file = dir.File("a.txt");
  std::ofstream(file) << "x";
  const std::string link = dir.File("link");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  const std::string sub = dir.File("sub");
  std::filesystem::create_directory(sub);
  EXPECT_FALSE(DeleteLinkedFile(sub));
  EXPECT_TRUE(std::filesystem::exists(sub));
  EXPECT_TRUE(DeleteLinkedFile(link));
  EXPECT_TRUE(std::filesystem::exists(file));
  // Deleted last, since the check above needs the link's target.
  EXPECT_TRUE(DeleteLinkedFile(file));
  EXPECT_FALSE(DeleteLinkedFile(file));
}
