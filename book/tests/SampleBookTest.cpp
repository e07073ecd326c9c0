// The sample address book of a first run: the samples program writes it (and the sample diary)
// byte for byte as shipped, and it opens in a book window with every kind of entry it shows off.
#include <cstdlib>
#include <filesystem>

#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// The repository's samples folder, beside this folder (book/tests/data need not exist).
std::string SamplesDir() {
  return (std::filesystem::path(QDX_TEST_DATA).parent_path().parent_path().parent_path() / "samples").string();
}

TEST(SampleFiles, TheSamplesProgramWritesTheShippedFilesByteForByte) {
  TTempDir out;
  const std::string tool = std::string(QDX_BIN_DIR) + "/quilldex_samples";
  ASSERT_TRUE(std::filesystem::exists(tool)) << tool;
  const std::string command = "\"" + tool + "\" \"" + out.Path().string() + "\" >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (const char* name : {"SAMPLE.ADR", "SAMPLE.VDY"}) {
    const std::string shipped = ReadBytes(SamplesDir() + "/" + name);
    ASSERT_FALSE(shipped.empty()) << name;
    EXPECT_TRUE(ReadBytes(out.File(name)) == shipped) << name << " differs from the samples program's output";
  }
}

TEST_F(BookWindowTest, TheSampleBookOpensWithItsEntriesInIndexOrder) {
  const std::string path = dir_.File("SAMPLE.ADR");
  std::filesystem::copy_file(SamplesDir() + "/SAMPLE.ADR", path);
  TBook* b = Open(path);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->windowTitle(), "SAMPLE");
  EXPECT_FALSE(b->ReadOnly());
  EXPECT_EQ(Lines(*b), (std::vector<std::string>{"Adams Peter", "Blue Sky Travel", "Brown Anne", "Fairfield Clare",
                                                 "Harbour & Co", "Hartley David", "King Susan", "Lang Julia",
                                                 "Marsh Helen", "Newton Robert", "O'Neill Thomas", "Smith John"}));
  EXPECT_EQ(host_.texts["Status_Number"], "12 of 12");
  EXPECT_EQ(host_.texts["Status_info"], "Adams Peter");
  EXPECT_EQ(b->F_Name->text(), "Adams");
  EXPECT_EQ(b->F_Title->text(), "Dr");

  // The four address layouts: free text, separate lines, UK and US postal.
  TBookData& book = *b->BookData();
  EXPECT_EQ(GetTemplateAddressFormat(book, IndexOfTemplateName(book, "Home")), fmtFreeform);
  EXPECT_EQ(GetTemplateAddressFormat(book, IndexOfTemplateName(book, "Work")), fmtSeparateFields);
  EXPECT_EQ(GetTemplateAddressFormat(book, IndexOfTemplateName(book, "UK Postal")), fmtUKPostal);
  EXPECT_EQ(GetTemplateAddressFormat(book, IndexOfTemplateName(book, "US Postal")), fmtUSPostal);
  b->IndexList().SetItemIndex(8);  // Marsh Helen: US postal, tagged
  b->ListBoxChange();
  EXPECT_TRUE(b->ListBox->LineLook(8).tagged);
  EXPECT_EQ(b->L_AddressLine[2]->text(), "City");
  EXPECT_EQ(b->F_AddressLine[3]->text(), "NY");
  b->IndexList().SetItemIndex(11);  // Smith John: a home and a work address
  b->ListBoxChange();
  EXPECT_EQ(b->TabSet->count(), 2);
  EXPECT_TRUE(host_.indicators["TrayNote"]);
  b->IndexList().SetItemIndex(10);  // O'Neill Thomas: no address yet
  b->ListBoxChange();
  EXPECT_EQ(b->TabSet->count(), 0);
  // Opening and browsing changes nothing.
  EXPECT_FALSE(IsBookModified(book));
}

}  // namespace
