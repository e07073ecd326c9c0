// stocklib.so through the program's loader: every row of the three tables against a fixture
// transcribed from the printed tables, the record's exact bytes and the refused calls.
#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Real48.h"
#include "platform/LibraryLoader.h"
#include "platform/TextCodec.h"
#include "stocklib/StockLib.h"

namespace {

// The environment variable wins if it is set and not empty; otherwise the path compiled in under
// the same name is used.
std::string TestData(const std::string& name) {
  const char* dir = std::getenv("QDX_TEST_DATA");
  return std::string(dir && *dir ? dir : QDX_TEST_DATA) + "/" + name;
}

class StockLib : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory must be set before Load, which looks for the library there. Every step is an
    // ASSERT, because the tests call through the pointers bound here without checking them.
    SetLibraryDirectory(QString::fromLocal8Bit(QDX_BIN_DIR));
    ASSERT_TRUE(lib_.Load(kStockLibFileName)) << lib_.ErrorText();
    // The program asks in mixed case.
    ASSERT_TRUE(lib_.Bind("PS_Number_of_Papers", numberOfPapers_)) << lib_.ErrorText();
    ASSERT_TRUE(lib_.Bind("PS_Get_Paper", getPaper_)) << lib_.ErrorText();
    ASSERT_TRUE(lib_.Ok());
  }
  void TearDown() override { SetLibraryDirectory(QString()); }

  // The bound pointers may be called only while lib_ keeps the library loaded, so the fixture
  // holds them together.
  TLoadedLibrary lib_;
  TPsNumberOfPapers numberOfPapers_ = nullptr;
  TPsGetPaper getPaper_ = nullptr;
};

// One row of the fixture: the values as the tables print them.
struct TRow {
  // The lengths stay text, so that centimetres can be turned into millimetres by moving the
  // decimal point instead of by a rounded multiplication.
  int kind = 0, index = 0;
  std::string name;  // UTF-8
  int paperId = 0, units = 0;
  std::array<std::string, 8> lengths;  // width height top left vpitch hpitch lheight lwidth
  int across = 0, down = 0;
};

// Blank lines and lines starting with # are skipped. A missing file gives no rows at all, which
// the caller's check of the row count catches.
std::vector<TRow> ReadRows() {
  std::ifstream in(TestData("stock_papers.tsv"));
  std::vector<TRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cells;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, '\t')) cells.push_back(cell);
    // 5 leading cells, 8 lengths and 2 counts make 15. A line with another number is reported and
    // left out, so that the indexing below stays in range.
    if (cells.size() != 15) {
      ADD_FAILURE() << "bad fixture line: " << line;
      continue;
    }
    TRow r;
    r.kind = std::stoi(cells[0]);
    r.index = std::stoi(cells[1]);
    r.name = cells[2];
    r.paperId = std::stoi(cells[3]);
    r.units = std::stoi(cells[4]);
    for (int i = 0; i < 8; ++i) r.lengths[i] = cells[5 + i];
    r.across = std::stoi(cells[13]);
    r.down = std::stoi(cells[14]);
    rows.push_back(r);
  }
  return rows;
}

// A decimal text times ten, by moving its point: "1.59" -> "15.9", "21" -> "210".
std::string TimesTen(std::string s) {
  const std::size_t point = s.find('.');
  if (point == std::string::npos) return s + "0";
  // A point at the very end is dropped: "3." -> "30".
  if (point + 1 == s.size()) return s.substr(0, point) + "0";
  // "0.5" becomes "05.", which strtod still reads as 5.
  std::swap(s[point], s[point + 1]);
  return s;
}

// Copied into an array because std::array compares by content; the parameter type accepts only
// fields of exactly 6 bytes.
std::array<unsigned char, 6> Bytes6(const std::uint8_t (&field)[6]) {
  std::array<unsigned char, 6> out{};
  std::memcpy(out.data(), field, 6);
  return out;
}

TEST_F(StockLib, EveryRowMatchesThePrintedTables) {
  const std::vector<TRow> rows = ReadRows();
  ASSERT_EQ(rows.size(), 17u + 77u + 18u);
  // The next index expected for each kind. The rows of a kind must count up from 0 without gaps,
  // and at the end each entry is the number of papers of that kind.
  int perKind[3] = {0, 0, 0};
  for (const TRow& r : rows) {
    SCOPED_TRACE("kind " + std::to_string(r.kind) + " index " + std::to_string(r.index) + " " + r.name);
    ASSERT_TRUE(r.kind >= 0 && r.kind <= 2);
    EXPECT_EQ(r.index, perKind[r.kind]++);
    TStockPaper paper;
    // A filler that shows which bytes the library wrote.
    std::memset(&paper, 0xA5, sizeof paper);
    ASSERT_EQ(getPaper_(static_cast<std::int16_t>(r.kind), static_cast<std::int16_t>(r.index), &paper), 1);

    const std::string name = ToAnsi(QString::fromUtf8(r.name.c_str()));
    // Name[0] holds the length and the characters follow without a terminator. They are single
    // bytes, so the UTF-8 name is converted before its size is compared.
    ASSERT_EQ(paper.Name[0], name.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(paper.Name + 1), paper.Name[0]), name);
    // The unused rest of the name field must still hold the filler.
    for (std::size_t i = 1 + name.size(); i < sizeof paper.Name; ++i)
      ASSERT_EQ(paper.Name[i], 0xA5) << "name byte " << i << " was written";

    // Units 2 in the fixture means centimetres. The library delivers such papers as unit 1,
    // millimetres, with the lengths times ten.
    const bool centimetres = r.units == 2;
    EXPECT_EQ(paper.PaperId, r.paperId);
    EXPECT_EQ(paper.Units, centimetres ? 1 : r.units);

    // Each length exactly the 6-byte real of the printed value (in millimetres for centimetres).
    std::array<double, 8> v{};
    // The order must match TRow::lengths, not the record, where the horizontal pitch comes before
    // the vertical one.
    const std::uint8_t(*fields[8])[6] = {&paper.Width,     &paper.Height,    &paper.TopMargin,   &paper.LeftMargin,
                                         &paper.VertPitch, &paper.HorzPitch, &paper.LabelHeight, &paper.LabelWidth};
    for (int i = 0; i < 8; ++i) {
      v[i] = std::strtod((centimetres ? TimesTen(r.lengths[i]) : r.lengths[i]).c_str(), nullptr);
      EXPECT_EQ(Bytes6(*fields[i]), real48::Encode(v[i])) << "length " << i << " = " << v[i];
    }
    // The gaps from the delivered values.
    EXPECT_NEAR(real48::Decode(paper.HorzGap), v[5] - v[7], 1e-9);
    // A gap is the pitch minus the label's size. A small tolerance is allowed, because the
    // difference of two 6-byte reals need not equal that of the doubles bit for bit.
    EXPECT_NEAR(real48::Decode(paper.VertGap), v[4] - v[6], 1e-9);
    EXPECT_EQ(paper.Across, r.across);
    EXPECT_EQ(paper.Down, r.down);
  }
  // The library gives the highest index, one less than the count.
  EXPECT_EQ(perKind[0], numberOfPapers_(0) + 1);
  EXPECT_EQ(perKind[1], numberOfPapers_(1) + 1);
  EXPECT_EQ(perKind[2], numberOfPapers_(2) + 1);
}

// An unknown kind also answers 0, so this result alone does not tell it from a kind with a single
// paper.
TEST_F(StockLib, HighestIndexPerKind) {
  EXPECT_EQ(numberOfPapers_(0), 16);
  EXPECT_EQ(numberOfPapers_(1), 76);
  EXPECT_EQ(numberOfPapers_(2), 17);
  EXPECT_EQ(numberOfPapers_(3), 0);
  EXPECT_EQ(numberOfPapers_(-1), 0);
}

TEST_F(StockLib, RecordBytesOfALabelSheet) {
  // 256 bytes of name, two 2-byte numbers, ten 6-byte reals and two more 2-byte numbers: 256 + 4 +
  // 60 + 4 = 324.
  std::array<unsigned char, 324> raw;
  raw.fill(0xEE);
  ASSERT_EQ(getPaper_(1, 0, reinterpret_cast<TStockPaper*>(raw.data())), 1);
  const std::string name = "Avery J8160 Address Label";
  EXPECT_EQ(raw[0], name.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&raw[1]), name.size()), name);
  EXPECT_EQ(raw[1 + name.size()], 0xEE);
  // The last byte of the name field, just before the paper number at 256, is not written either.
  EXPECT_EQ(raw[255], 0xEE);
  auto at = [&](std::size_t offset, std::size_t n) {
    return std::vector<unsigned char>(raw.begin() + offset, raw.begin() + offset + n);
  };
  auto real = [](double v) {
    const auto b = real48::Encode(v);
    return std::vector<unsigned char>(b.begin(), b.end());
  };
  using V = std::vector<unsigned char>;
  // Numbers are stored low byte first.
  EXPECT_EQ(at(256, 2), (V{9, 0}));  // A4
  EXPECT_EQ(at(258, 2), (V{1, 0}));  // millimetres
  EXPECT_EQ(at(260, 6), real(210));
  EXPECT_EQ(at(266, 6), real(297));
  EXPECT_EQ(at(272, 6), real(15.9));
  EXPECT_EQ(at(278, 6), real(7.2));
  EXPECT_EQ(at(284, 6), real(66));                     // horizontal pitch
  EXPECT_EQ(at(290, 6), real(38.1));                   // vertical pitch
  EXPECT_EQ(at(296, 6), real(38.1));                   // label height
  EXPECT_EQ(at(302, 6), real(63.5));                   // label width
  // The first byte is the exponent plus 129, the last holds the sign and the top bits of the
  // fraction. 66 - 63.5 = 2.5 = 1.25 x 2, so the exponent is 129 + 1 = 0x82 and the fraction 0.25
  // x 128 = 0x20.
  EXPECT_EQ(at(308, 6), (V{0x82, 0, 0, 0, 0, 0x20}));  // 2.5
  // 38.1 - 38.1: zero is stored as six zero bytes.
  EXPECT_EQ(at(314, 6), (V{0, 0, 0, 0, 0, 0}));        // 0
  EXPECT_EQ(at(320, 2), (V{3, 0}));
  EXPECT_EQ(at(322, 2), (V{7, 0}));
}

TEST_F(StockLib, RecordBytesOfAnEnvelopeAndASheet) {
  std::array<unsigned char, 324> raw;
  raw.fill(0xEE);
  ASSERT_EQ(getPaper_(0, 0, reinterpret_cast<TStockPaper*>(raw.data())), 1);
  using V = std::vector<unsigned char>;
  auto at = [&](std::size_t offset, std::size_t n) { return V(raw.begin() + offset, raw.begin() + offset + n); };
  EXPECT_EQ(at(256, 4), (V{19, 0, 0, 0}));             // paper 19, inches
  // 8.875 = 1.109375 x 8: exponent 129 + 3 = 0x84, fraction 0.109375 x 128 = 14 = 0x0E.
  EXPECT_EQ(at(260, 6), (V{0x84, 0, 0, 0, 0, 0x0E}));  // 8.875
  EXPECT_EQ(at(266, 6), (V{0x82, 0, 0, 0, 0, 0x78}));  // 3.875
  // Everything from the top margin at 272 to the end at 324 is written as zero, not left as
  // filler.
  EXPECT_EQ(at(272, 52), V(52, 0));                    // no labels

  // Filled again, since the first call has overwritten the record.
  raw.fill(0xEE);
  ASSERT_EQ(getPaper_(2, 0, reinterpret_cast<TStockPaper*>(raw.data())), 1);
  // The half sign is the single byte 0xBD, so the length is 19.
  EXPECT_EQ(at(0, 20),
            (V{19, 'L', 'e', 't', 't', 'e', 'r', ',', ' ', '8', 0xBD, ' ', 'x', ' ', '1', '1', ' ', 'i', 'n', '.'}));
  EXPECT_EQ(raw[20], 0xEE);
  EXPECT_EQ(at(256, 4), (V{1, 0, 0, 0}));
  EXPECT_EQ(at(260, 6), (V{0x84, 0, 0, 0, 0, 0x08}));  // 8.5
  EXPECT_EQ(at(266, 6), (V{0x84, 0, 0, 0, 0, 0x30}));  // 11
}

TEST_F(StockLib, RefusedCallsLeaveTheRecordUntouched) {
  // Holds the first index past the end of each kind, a negative index, kinds outside 0 to 2 and
  // the limits of the 16-bit parameters.
  const std::pair<int, int> refused[] = {{3, 0},  {0, -1},     {1, 77},    {0, 17},   {2, 18},
                                         {-1, 0}, {2, -32768}, {0, 32767}, {32767, 0}};
  for (const auto& [kind, index] : refused) {
    SCOPED_TRACE("kind " + std::to_string(kind) + " index " + std::to_string(index));
    std::array<unsigned char, 324> raw;
    // Since 7 is odd, the values differ over any 256 bytes in a row, so even a write of one
    // constant value would show.
    for (std::size_t i = 0; i < raw.size(); ++i) raw[i] = static_cast<unsigned char>(i * 7 + 1);
    const auto before = raw;
    EXPECT_EQ(getPaper_(static_cast<std::int16_t>(kind), static_cast<std::int16_t>(index),
                        reinterpret_cast<TStockPaper*>(raw.data())),
              0);
    EXPECT_EQ(raw, before);
  }
  TStockPaper paper{};
  // The last valid index still works, so the limit is exact. The same call without a record is
  // refused with 0.
  EXPECT_EQ(getPaper_(1, 76, &paper), 1);
  EXPECT_EQ(getPaper_(1, 76, nullptr), 0);
}

}  // namespace
