/*
 * Checks TStream against byte strings written out by hand, in both directions, and then the book
 * and diary signature checks that read from such a stream. A test that reads back its own output
 * seeks to 0 first, while a stream built from a string is read from its start at once. Short input
 * shows up in Failed() with zero or shortened values, and a count or text too large for its length
 * word raises TStreamError on writing.
 */
#include <gtest/gtest.h>

#include "core/Stream.h"

namespace {

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // The unsigned type keeps bytes from 0x80 up positive; with a signed char, c >> 4 would index
  // before the start of digits.
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(Stream, ValueKindsAreWrittenByteExact) {
  TStream s;
  s.WriteWord(-2);
  s.WriteFlag(true);
  s.WriteFlag(false);
  // The length word counts the closing zero, so "Ab" gives 03 00 41 62 00. The empty text below
  // has length 0 and no zero byte after it.
  WriteStreamPChar(std::string_view("Ab"), s);
  WriteStreamPChar(std::string_view(""), s);
  s.WriteDouble(1.5);
  s.WriteReal(1.0);
  s.WriteColour(0x00FF0080);
  // The space of 4 excludes the length byte and is padded with zeros: 02 48 69 00 00, five bytes
  // in all.
  s.WriteShortString("Hi", 4);
  s.WriteCount(3);
  EXPECT_EQ(
      Hex(s.Bytes()),
      "FE FF 01 00 03 00 41 62 00 00 00 00 00 00 00 00 00 F8 3F 81 00 00 00 00 00 80 00 FF 00 02 48 69 00 00 03 00");
}

TEST(Stream, ValueKindsReadBack) {
  TStream s;
  s.WriteWord(12345);
  s.WriteFlag(true);
  WriteStreamPChar(std::string_view("text"), s);
  // This value and -12.375 have exact binary forms, which is why they can be compared with
  // EXPECT_EQ after the round trip.
  s.WriteDouble(738000.25);
  s.WriteReal(-12.375);
  s.WriteShortString("Letter", 31);
  s.Seek(0);
  EXPECT_EQ(s.ReadWord(), 12345);
  EXPECT_TRUE(s.ReadFlag());
  EXPECT_EQ(ReadStreamText(s), "text");
  EXPECT_EQ(s.ReadDouble(), 738000.25);
  EXPECT_EQ(s.ReadReal(), -12.375);
  EXPECT_EQ(s.ReadShortString(31), "Letter");
  EXPECT_TRUE(s.AtEnd());
  EXPECT_FALSE(s.Failed());
}

TEST(Stream, AnyNonZeroFlagByteIsTrue) {
  TStream s(std::string("\x07", 1));
  EXPECT_TRUE(s.ReadFlag());
}

TEST(Stream, TextLengthOneIsEmptyAndNoneIsEmpty) {
  // The size 5 is needed because the text holds zero bytes and would otherwise end after the first
  // byte. Length 1 covers just the closing zero and gives an empty text; length 0 gives no text at
  // all.
  TStream s(std::string("\x01\x00\x00\x00\x00", 5));
  EXPECT_EQ(ReadStreamPChar(s), std::optional<std::string>(""));
  EXPECT_EQ(ReadStreamPChar(s), std::nullopt);
  EXPECT_FALSE(s.Failed());
}

TEST(Stream, LongTextKeepsItsLength) {
  const std::string notes(300, 'n');
  TStream s;
  WriteStreamPChar(std::string_view(notes), s);
  EXPECT_EQ(s.Size(), 2u + 301u);
  // 301 is stored low byte first as 45 and 1, since 45 + 256 = 301.
  EXPECT_EQ(static_cast<unsigned char>(s.Bytes()[0]) | (static_cast<unsigned char>(s.Bytes()[1]) << 8), 301);
  s.Seek(0);
  EXPECT_EQ(ReadStreamText(s), notes);
}

TEST(Stream, TextConsumesItsWholeLengthAndStopsAtFirstZero) {
  // The literal is split because a hex escape takes in every hex digit that follows, so "\x00ab"
  // would be read as one escape. The length 5 covers "ab", a zero and "cd"; all five must be
  // consumed for the next word to be 42.
  TStream s(
      std::string("\x05\x00"
                  "ab\0cd"
                  "\x2A\x00",
                  9));
  EXPECT_EQ(ReadStreamText(s), "ab");
  EXPECT_EQ(s.ReadWord(), 42);
}

TEST(Stream, ReadingPastTheEndReadsZeroAndFails) {
  TStream s(std::string("\x05", 1));
  // The missing high byte counts as zero, so the word is 5, yet the stream is marked as failed.
  EXPECT_EQ(s.ReadWord(), 5);
  EXPECT_TRUE(s.Failed());
  EXPECT_EQ(s.ReadDouble(), 0.0);
  // The length says 255 but three bytes remain: those are returned and the failure is recorded.
  TStream t(
      std::string("\xFF\x00"
                  "abc",
                  5));
  EXPECT_EQ(ReadStreamText(t), "abc");
  EXPECT_TRUE(t.Failed());
}

TEST(Stream, CountsAreCheckedAgainstWhatRemains) {
  TStream big(
      std::string("\xFF\x7F"
                  "abcd",
                  6));  // 32767 items in four bytes
  // The argument is the smallest size of one item. 32767 items of 2 bytes need 65534 bytes and 4
  // remain, so the count becomes 0 and a loop over it does nothing.
  EXPECT_EQ(big.ReadCount(2), 0u);
  EXPECT_TRUE(big.Failed());
  // A count of -1 is read as an empty list and is no failure.
  TStream negative(std::string("\xFF\xFF", 2));
  EXPECT_EQ(negative.ReadCount(), 0u);
  EXPECT_FALSE(negative.Failed());
  TStream fits(
      std::string("\x02\x00"
                  "abcd",
                  6));
  EXPECT_EQ(fits.ReadCount(2), 2u);
}

TEST(Stream, OversizedValuesRaiseInsteadOfWrapping) {
  TStream s;
  EXPECT_THROW(s.WriteCount(32768), TStreamError);
  EXPECT_NO_THROW(s.WriteCount(32767));
  // The closing zero counts towards the 16-bit length: 65535 + 1 no longer fits, while 65534 + 1 =
  // 65535 just does.
  EXPECT_THROW(WriteStreamPChar(std::string(65535, 'x'), s), TStreamError);
  EXPECT_NO_THROW(WriteStreamPChar(std::string(65534, 'x'), s));
}

TEST(Stream, ShortStringLengthIsBoundedByItsSpace) {
  std::string bytes(1 + 31, 'A');
  // A length byte of 200 is cut to the 31 bytes of space, and the position still ends at 1 + 31 =
  // 32.
  bytes[0] = static_cast<char>(200);
  TStream s(bytes);
  EXPECT_EQ(s.ReadShortString(31), std::string(31, 'A'));
  EXPECT_EQ(s.Position(), 32u);
}

struct RealCase {
  const char* hex;
  double value;
};

// Expects two-digit pairs with one character between them; p[2] is zero after the last pair, so
// the step is then 2 and lands on the terminator.
std::string FromHex(const char* hex) {
  std::string out;
  for (const char* p = hex; *p; p += (p[2] ? 3 : 2))
    out += static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16));
  return out;
}

// The first byte is the exponent plus 129 and the top bit of the last byte is the sign; the
// leading 1 of the mantissa is not stored. For 12.5, 0x84 gives 2^3 and 0x48 gives 72 / 128 =
// 0.5625, so 8 * 1.5625 = 12.5.
TEST(Stream, SixByteRealTable) {
  const RealCase cases[] = {
      {"81 00 00 00 00 00", 1.0},   {"81 00 00 00 00 80", -1.0}, {"00 00 00 00 00 00", 0.0},
      {"82 00 00 00 00 00", 2.0},   {"80 00 00 00 00 00", 0.5},  {"84 00 00 00 00 48", 12.5},
      {"87 00 00 00 00 7A", 125.0}, {"7F 00 00 00 00 00", 0.25},
  };
  for (const auto& c : cases) {
    TStream in(FromHex(c.hex));
    EXPECT_EQ(in.ReadReal(), c.value) << c.hex;
    TStream out;
    out.WriteReal(c.value);
    EXPECT_EQ(Hex(out.Bytes()), c.hex) << c.value;
  }
  // An exponent byte of zero is zero whatever follows.
  TStream junk(FromHex("00 12 34 56 78 9A"));
  EXPECT_EQ(junk.ReadReal(), 0.0);
}

TEST(Stream, SixByteRealRoundTripsMillimetres) {
  for (double v : {25.4, 210.0, 297.0, 0.1, 3.175, -63.5, 1e-5, 12345.678}) {
    TStream s;
    s.WriteReal(v);
    s.Seek(0);
    // The mantissa stores 39 bits, a relative step of about 2e-12, so values such as 0.1 come back
    // close but not equal.
    EXPECT_NEAR(s.ReadReal(), v, std::abs(v) * 1e-11);
  }
}

// --- signatures ---------------------------------------------------------------

std::string Sig(std::string_view sig) { return std::string(1, static_cast<char>(sig.size())) + std::string(sig); }

struct BookSigCase {
  std::string bytes;
  bool detect;
  bool ok;
  int status;
  std::string_view reason;
};

// With detection on, a failed signature is also looked at as a word, low byte first: F5 01 is 501
// and gives status 12, 4 and 7 give 20, and 8 gives 25. The rows for 3 and 9 hold the limits on
// both sides. With detection off, the failing rows give the corrupt reason and -1.
TEST(Signature, BookSignatureTable) {
  const BookSigCase cases[] = {
      {Sig("VA-V3"), true, true, 30, ""},
      {"", false, false, -1, kReasonBookCorrupt},
      {"", true, false, -1, kReasonNotVersion3},
      {std::string("\xF5\x01", 2) + "xxxx", true, false, 12, kReasonVersion12},
      {std::string("\x04\x00", 2), true, false, 20, kReasonVersion20},
      {std::string("\x07\x00", 2), true, false, 20, kReasonVersion20},
      {std::string("\x08\x00", 2), true, false, 25, kReasonVersion25},
      {std::string("\x03\x00", 2), true, false, -1, kReasonNotVersion3},
      {std::string("\x09\x00", 2), true, false, -1, kReasonNotVersion3},
      {std::string("\x08", 1), true, false, -1, kReasonNotVersion3},  // shorter than a word: 0
      {Sig("va-v3"), false, false, -1, kReasonBookCorrupt},
      {Sig("VD-V3"), true, false, -1, kReasonNotVersion3},
  };
  for (const auto& c : cases) {
    TStream s(c.bytes);
    std::string reason;
    int status = 0;
    EXPECT_EQ(CheckBookSignature(s, reason, c.detect, status), c.ok) << c.bytes;
    EXPECT_EQ(status, c.status) << c.bytes;
    if (!c.ok) {
      EXPECT_EQ(reason, c.reason) << c.bytes;
    }
  }
}

TEST(Signature, TrailerChecksTheLastSixBytesAndKeepsThePosition) {
  TStream good(Sig("VA-V3") + "body" + Sig("VA-V3"));
  // Position 6 is just after the leading signature, where reading of the body would go on; the
  // trailer check must come back to it.
  good.Seek(6);
  std::string reason;
  int status = 0;
  EXPECT_TRUE(CheckBookTrailer(good, reason, status));
  EXPECT_EQ(good.Position(), 6u);

  TStream damaged(Sig("VA-V3") + "body" + Sig("VA-V4"));
  damaged.Seek(6);
  EXPECT_FALSE(CheckBookTrailer(damaged, reason, status));
  EXPECT_EQ(reason, kReasonBookCorrupt);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(damaged.Position(), 6u);

  TStream tiny(std::string("\x05VA", 3));
  EXPECT_FALSE(CheckBookTrailer(tiny, reason, status));
}

TEST(Signature, DiaryReasons) {
  std::string reason;
  TStream bad(Sig("VA-V3"));
  EXPECT_FALSE(CheckDiarySignature(bad, kDiarySignature, reason, true));
  EXPECT_EQ(reason, kReasonNotDiary);
  bad.Seek(0);
  EXPECT_FALSE(CheckDiarySignature(bad, kDiarySignature, reason, false));
  EXPECT_EQ(reason, kReasonDiaryCorrupt);

  TStream good(Sig("VD-V3") + "xy" + Sig("VD-V3"));
  EXPECT_TRUE(CheckDiarySignature(good, kDiarySignature, reason, true));
  EXPECT_TRUE(CheckDiaryTrailer(good, kDiarySignature, reason));
  EXPECT_EQ(good.Position(), 6u);
  // The last signature lacks its length byte, so the final six bytes are "yVD-V3" and do not
  // match.
  TStream cut(Sig("VD-V3") + "xy" + "VD-V3");
  EXPECT_FALSE(CheckDiaryTrailer(cut, kDiarySignature, reason));
  EXPECT_EQ(reason, kReasonDiaryCorrupt);
}

}  // namespace

namespace {

TEST(Stream, LargeCountsKeepTheWordFormUpTo32767) {
  TStream small;
  small.WriteLargeCount(32767);
  EXPECT_EQ(small.Bytes(), std::string("\xFF\x7F", 2));
  TStream big;
  // Above 32767 the word FF FF announces a four-byte count, low byte first: 100000 is 0x000186A0,
  // hence A0 86 01 00.
  big.WriteLargeCount(100000);
  EXPECT_EQ(big.Bytes(), std::string("\xFF\xFF\xA0\x86\x01\x00", 6));
  big.WriteRaw(std::string(100000, 'x').data(), 100000);
  big.Seek(0);
  EXPECT_EQ(big.ReadLargeCount(1), 100000u);
  big.Seek(0);
  EXPECT_EQ(big.ReadLargeCount(2), 0u);  // the rest cannot hold 100000 two-byte items
  EXPECT_TRUE(big.Failed());
  // The four-byte count is itself -1 here, which reads as 0 without a failure, as with ReadCount.
  TStream negative(std::string("\xFF\xFF\xFF\xFF\xFF\xFF", 6));
  EXPECT_EQ(negative.ReadLargeCount(), 0u);
  EXPECT_FALSE(negative.Failed());
}

}  // namespace
