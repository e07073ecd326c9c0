// Damaged printing files: the paper, layout-list, layout-object and quick-report files and the
// preview file, cut at every length and with every byte changed, read as damaged or as some
// valid contents, never a crash, a hang or an allocation out of proportion.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/LayoutFile.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PreviewFile.h"
#include "core/PrintFiles.h"
#include "core/QuickReports.h"
#include "core/ReportRecorder.h"
#include "core/StockPapers.h"
#include "core/Stream.h"
#include "core/tests/support/PrintFixture.h"

namespace {

using TBodyReader = std::function<bool(TStream&, int)>;

// Runs the reader over every cut and every single-byte change of the image.
void Damage(const std::string& image, const TBodyReader& read) {
  // The intact image must read well first, otherwise the cuts below would prove nothing. The
  // assertion leaves only this function; the calling test goes on.
  ASSERT_EQ(ReadPrintImage(image, read).State, TPrintFileState::Ok);
  // The length stops one short of the whole image, so each cut lacks at least the last byte and
  // must be reported as damaged.
  for (std::size_t n = 0; n < image.size(); ++n)
    EXPECT_EQ(ReadPrintImage(image.substr(0, n), read).State, TPrintFileState::Damaged) << "cut at " << n;
  for (std::size_t i = 0; i < image.size(); ++i) {
    // The masks turn over all the bits, the top bit or the lowest bit of a byte, so a count or
    // length becomes very different, very large or negative, or off by one.
    for (unsigned char x : {0xFFu, 0x80u, 0x01u}) {
      std::string changed = image;
      changed[i] = static_cast<char>(static_cast<unsigned char>(changed[i]) ^ x);
      // The result is left unchecked on purpose: a changed letter in a name is still valid
      // contents. The reader only has to return.
      ReadPrintImage(changed, read);
    }
  }
}

class PrintFilesRobustnessTest : public PrintFixture {};

TEST_F(PrintFilesRobustnessTest, PaperLayoutAndReportLists) {
  TPaperList papers;
  LoadStockPapers(papers);
  const std::string paperImage = BuildPrintFile([&](TStream& s) { papers.SaveToStream(s); });
  // The reader refuses a paper list without papers, while the layout and report readers below
  // accept a list of any length.
  Damage(paperImage, [](TStream& s, int v) { return !TPaperList(v, s).Empty(); });

  TLayoutList layouts;
  layouts.ReturnAddress = "Me\r\nHere";
  layouts.AddLayout("Labels", 1)->SetPrinterName("Office");
  layouts.AddLayout("Listing", 4);
  const std::string layoutImage = BuildPrintFile([&](TStream& s) { layouts.SaveToStream(s); });
  Damage(layoutImage, [](TStream& s, int v) {
    TLayoutList list(v, s);
    return true;
  });

  TQReportList reports;
  reports.AddQuickReport("One");
  reports.AddQuickReport("Two")->SortField = 16;
  const std::string reportImage = BuildPrintFile([&](TStream& s) { reports.SaveToStream(s); });
  Damage(reportImage, [](TStream& s, int v) {
    TQReportList list(v, s);
    return true;
  });
}

TEST_F(PrintFilesRobustnessTest, LayoutObjectFile) {
  TLayoutSections sections;
  // The kinds cover records with and without a trailing text, and the header gets an object too,
  // so that the damage also reaches the borders between sections.
  for (int kind : {0, 2, 3, 4, 6, 8, 14, 15}) sections[lsBody].push_back(CreateLayoutObject(kind, 1, "F", 2, true, 0));
  sections[lsHeader].push_back(CreateLayoutObject(okDataField, 1, "Surname", 2, false, 1));
  const std::string image = BuildPrintFile([&](TStream& s) { WriteLayoutSections(s, sections); });
  Damage(image, [](TStream& s, int v) {
    TLayoutSections read;
    return ReadLayoutSections(v, s, nullptr, read);
  });
}

TEST_F(PrintFilesRobustnessTest, PreviewFile) {
  TFixedMeasurer measurer;
  TRecordingCanvas canvas(measurer, {});
  const std::string fileName = Config("preview.tmp");
  {
    // The inner block ends the writer's life before the file is read back; Finish must have
    // succeeded by then.
    TPreviewFileWriter writer(fileName, 2, 210, 297);
    for (int p = 1; p <= 3; ++p) {
      canvas.StartPage(p);
      // Font, text and picture are recorded as three calls in this order, so the text is call 1
      // when the page is read again.
      canvas.SetFont({"Arial", 10, 1, 0});
      canvas.DrawText(10, 20, "Page " + std::to_string(p));
      canvas.DrawPicture({1, 2, 3, 4}, "logo.bmp");
      writer.WritePage(canvas.Page());
    }
    ASSERT_TRUE(writer.Finish());
  }
  const std::string image = ReadBytes(fileName);
  TPreviewFile good;
  ASSERT_TRUE(good.Open(fileName));
  EXPECT_EQ(good.PageCount(), 3);
  EXPECT_EQ(good.Copies(), 2);
  TRecordedPage page;
  // Pages are read by an index from 0 though they were drawn as 1 to 3: index 2 is "Page 3", and
  // index 3 is past the end.
  ASSERT_TRUE(good.ReadPage(2, page));
  ASSERT_EQ(page.Calls.size(), 3u);
  EXPECT_EQ(page.Calls[1].Text, "Page 3");
  EXPECT_FALSE(good.ReadPage(3, page));

  const std::string damaged = Config("damaged.tmp");
  // Refusing to open the file is a good outcome. If it opens, the pages it claims to have are all
  // read, since the damage may lie in a page and not in the header; a page may fail to read.
  auto readAll = [&](const std::string& bytes) {
    WriteBytes(damaged, bytes);
    TPreviewFile f;
    if (!f.Open(damaged)) return;
    TRecordedPage p;
    for (int i = 0; i < f.PageCount(); ++i) f.ReadPage(i, p);
  };
  for (std::size_t n = 0; n < image.size(); ++n) {
    WriteBytes(damaged, image.substr(0, n));
    TPreviewFile f;
    // A cut file must be refused on opening, before any page is asked for, even when its first
    // pages are whole.
    EXPECT_FALSE(f.Open(damaged)) << "cut at " << n;
  }
  for (std::size_t i = 0; i < image.size(); ++i) {
    std::string changed = image;
    changed[i] = static_cast<char>(changed[i] ^ 0xFF);
    readAll(changed);
  }
}

}  // namespace
