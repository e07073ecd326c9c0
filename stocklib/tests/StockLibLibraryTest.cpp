// stocklib.so opened with plain dlopen from the build directory, so that these tests need no Qt
// and run in the sanitizer build as well. The whole tables are compared with the platform tests'
// fixture through the program's own loader; here: the answers at and around every boundary.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "core/Real48.h"
#include "stocklib/StockLib.h"

namespace {

// Holds the open library together with the two functions found in it. The pointers are usable only
// while the handle is open, and each stays null if its step failed.
struct TOpened {
  void* handle = nullptr;
  TPsNumberOfPapers numberOfPapers = nullptr;
  TPsGetPaper getPaper = nullptr;

  TOpened() {
    const std::string path = std::string(QDX_BIN_DIR) + "/" + kStockLibFileName;
    // RTLD_NOW resolves the library's symbols at once, so a missing one shows up here and not in
    // the middle of a test.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    numberOfPapers = reinterpret_cast<TPsNumberOfPapers>(dlsym(handle, kPsNumberOfPapers));
    getPaper = reinterpret_cast<TPsGetPaper>(dlsym(handle, kPsGetPaper));
  }
  ~TOpened() {
    if (handle != nullptr) dlclose(handle);
  }
};

// Opened on first use and shared by all tests; closed when the program ends. It is handed out by
// reference because a copy would close the same handle again.
const TOpened& Lib() {
  static TOpened opened;
  return opened;
}

class StockLibLibrary : public ::testing::Test {
 protected:
  // Runs before each test. A failed ASSERT here keeps the test body from running, so the tests can
  // call through the pointers without checking them.
  void SetUp() override {
    ASSERT_NE(Lib().handle, nullptr) << dlerror();
    ASSERT_NE(Lib().numberOfPapers, nullptr);
    ASSERT_NE(Lib().getPaper, nullptr);
  }
};

double Real(const std::uint8_t (&field)[6]) { return real48::Decode(field); }

TEST_F(StockLibLibrary, HighestIndexOfEachKind) {
  EXPECT_EQ(Lib().numberOfPapers(0), 16);
  EXPECT_EQ(Lib().numberOfPapers(1), 76);
  EXPECT_EQ(Lib().numberOfPapers(2), 17);
  // Includes both ends of the 16-bit range as well as the direct neighbours of the valid kinds.
  for (std::int16_t kind : {-32768, -1, 3, 4, 32767}) EXPECT_EQ(Lib().numberOfPapers(kind), 0);
}

TEST_F(StockLibLibrary, EveryKindAndIndexAnswersWithinItsRangeOnly) {
  for (int kind = -2; kind <= 4; ++kind) {
    // An unknown kind gets -1 instead of the library's answer of 0, which would make index 0 count
    // as valid.
    const int highest = kind >= 0 && kind <= 2 ? Lib().numberOfPapers(static_cast<std::int16_t>(kind)) : -1;
    // 16 to 18 lie around the ends of the envelopes and sheet papers, 36 and 37 where the label
    // tables meet, 76 and 77 at the end of the labels.
    for (int index : {-32768, -2, -1, 0, 1, 16, 17, 18, 36, 37, 76, 77, 78, 32767}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " index " + std::to_string(index));
      TStockPaper paper;
      // A recognisable filling, so that any byte written by a refused call shows.
      std::memset(&paper, 0xA5, sizeof paper);
      const auto got = Lib().getPaper(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index), &paper);
      const bool valid = index >= 0 && index <= highest;
      EXPECT_EQ(got, valid ? 1 : 0);
      if (valid) {
        EXPECT_GT(paper.Name[0], 0);
        EXPECT_GT(Real(paper.Width), 0.0);
        EXPECT_GT(Real(paper.Height), 0.0);
      } else {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&paper);
        for (std::size_t i = 0; i < sizeof paper; ++i) ASSERT_EQ(bytes[i], 0xA5) << i;
      }
      // A null pointer is refused even where the kind and index are valid.
      EXPECT_EQ(Lib().getPaper(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index), nullptr), 0);
    }
  }
}

TEST_F(StockLibLibrary, FirstLabelSheetIsDeliveredInMillimetres) {
  TStockPaper paper;
  std::memset(&paper, 0, sizeof paper);
  ASSERT_EQ(Lib().getPaper(1, 0, &paper), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(paper.Name + 1), paper.Name[0]), "Avery J8160 Address Label");
  EXPECT_EQ(paper.PaperId, 9);
  EXPECT_EQ(paper.Units, kStockMillimetres);
  // 21 x 10 is exact in binary. Values such as 15.9 are not, and the 6-byte real holds fewer
  // digits than a double, hence the tolerance below.
  EXPECT_DOUBLE_EQ(Real(paper.Width), 210.0);
  EXPECT_NEAR(Real(paper.Height), 297.0, 1e-9);
  EXPECT_NEAR(Real(paper.TopMargin), 15.9, 1e-9);
  EXPECT_NEAR(Real(paper.LeftMargin), 7.2, 1e-9);
  EXPECT_NEAR(Real(paper.VertPitch), 38.1, 1e-9);
  EXPECT_NEAR(Real(paper.HorzPitch), 66.0, 1e-9);
  EXPECT_NEAR(Real(paper.LabelHeight), 38.1, 1e-9);
  EXPECT_NEAR(Real(paper.LabelWidth), 63.5, 1e-9);
  EXPECT_NEAR(Real(paper.HorzGap), 2.5, 1e-9);
  // Pitch and label height come from the same literal, so their difference is exactly zero.
  EXPECT_EQ(Real(paper.VertGap), 0.0);
  EXPECT_EQ(paper.Across, 3);
  EXPECT_EQ(paper.Down, 7);
}

TEST_F(StockLibLibrary, FirstEnvelopeIsInInchesWithoutLabels) {
  TStockPaper paper;
  // Filled with ones so that the zeros checked below must have been written by the library.
  std::memset(&paper, 0xFF, sizeof paper);
  ASSERT_EQ(Lib().getPaper(0, 0, &paper), 1);
  EXPECT_EQ(paper.Units, kStockInches);
  EXPECT_EQ(paper.PaperId, 19);
  EXPECT_EQ(Real(paper.Width), 8.875);
  EXPECT_EQ(Real(paper.Height), 3.875);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&paper);
  // Covers the 52 bytes from offset 272 to the end: eight reals of six bytes and two 16-bit
  // counts.
  for (std::size_t i = offsetof(TStockPaper, TopMargin); i < sizeof paper; ++i) EXPECT_EQ(bytes[i], 0) << i;
}

}  // namespace
