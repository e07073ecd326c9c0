/*
 * Checks Format, which fills the specifiers of a format text from a list of arguments. A table
 * covers single specifiers with their width, precision, rounding and mismatched arguments; further
 * tests cover several arguments in order and missing ones. The rest feeds it extreme or random
 * formats, which must neither raise nor produce unbounded text, and a C locale with a decimal
 * comma, which must not alter the output.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "core/Format.h"

namespace {

// FmtArg takes texts, integers and floating-point values alike, so one table can pair any
// specifier with any kind of argument.
struct OneArgCase {
  const char* format;
  FmtArg arg;
  const char* expected;
};

TEST(Format, SpecifiersWithOneArgument) {
  // Halves are rounded away from zero: 4.125 gives 4.13 and 2.5 gives 3, where printf, rounding
  // ties to even, would give 4.12 and 2. A result that rounds to zero loses its minus sign, as
  // -0.001 shows.
  const OneArgCase cases[] = {
      // texts
      {"Diary - %s", "BOOK", "Diary - BOOK"},
      {" Velmo Address - %S", "3.0", " Velmo Address - 3.0"},
      {"[%6s]", "ab", "[    ab]"},
      {"[%-6s]", "ab", "[ab    ]"},
      {"[%.3s]", "abcdef", "[abc]"},
      {"[%s]", "", "[]"},
      // integers
      {"Day: %d", 37, "Day: 37"},
      {"%D Outstanding Reminders", 12, "12 Outstanding Reminders"},
      {"%d", -5, "-5"},
      {"%.2d", 5, "05"},
      {"%.2d", 123, "123"},
      {"%.2d", -5, "-05"},
      {"%.8d", 7, "00000007"},
      {"%.8D", 3, "00000003"},
      {"%.1d", 12, "12"},
      {"%2d", 5, " 5"},
      {"%2d", 2024, "2024"},
      {"%02d", 5, " 5"},  // no zero flag: the width pads with blanks
      {"%-4d|", 7, "7   |"},
      {"%5.3d", 7, "  007"},
      {"%d", 9223372036854775807LL, "9223372036854775807"},
      {"%d", (-9223372036854775807LL - 1), "-9223372036854775808"},
      {"%u", 42u, "42"},
      {"%u", -1, "4294967295"},
      {"%x", 255, "FF"},
      {"%.4X", 255, "00FF"},
      {"%x", -1, "FFFFFFFF"},
      // an integer given as a floating-point value is rounded
      {"%d", 2.5, "3"},
      {"%d", 2.4, "2"},
      // floating point
      {"%f", 8.5, "8.50"},
      {"%f", 11, "11.00"},
      {"%f", 4.125, "4.13"},
      {"%f", 0.145, "0.15"},
      {"%f", -4.125, "-4.13"},
      {"%f", -0.001, "0.00"},
      {"%f", 0.0, "0.00"},
      {"%f", 9.999, "10.00"},
      {"%f", 1e-9, "0.00"},
      {"%f", 0.005, "0.01"},
      {"%f", 123456789.125, "123456789.13"},
      {"%.0f", 215.9, "216"},
      {"%.0f", 279.4, "279"},
      {"%.0f", 2.5, "3"},
      {"%.0f", 0.4, "0"},
      {"%.0f", 99.5, "100"},
      {"%.3f", 1.0005, "1.001"},
      {"%.1f", 0.05, "0.1"},
      {"%8.2f|", 3.14159, "    3.14|"},
      {"%f", 1e20, "100000000000000000000.00"},
      {"%n", 1234567.891, "1,234,567.89"},
      {"%.0n", 999.5, "1,000"},
      {"%f", std::numeric_limits<double>::infinity(), "INF"},
      {"%f", std::nan(""), "NAN"},
      // an argument of another kind is written as text, never raises
      {"%d", "abc", "abc"},
      {"%f", "abc", "abc"},
      {"%x", "abc", "abc"},
      {"%s", 42, "42"},
      {"%s", 2.5, "2.50"},
      // unknown specifiers stay literal and keep the argument for the next specifier
      {"Printing page %p", 3, "Printing page %p"},
      {"%q%d", 4, "%q4"},
      {"%%d", 5, "%d"},
      {"100%% %d", 5, "100% 5"},
      {"%", 1, "%"},
      {"abc %", 1, "abc %"},
      {"%-", 1, "%-"},
      {"%5", 1, "%5"},
      {"%.", 1, "%."},
      {"%.2", 1, "%.2"},
      {"%*d", 1, "%*d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, {c.arg}), c.expected) << "format " << c.format;
  }
}

TEST(Format, EmbeddedZeroInATextArgumentIsKept) {
  // The length is given explicitly because a plain C string would end at the zero byte and leave
  // just "a".
  const std::string withZero("a\0b", 3);
  EXPECT_EQ(Format("[%s]", {withZero}), std::string("[a\0b]", 5));
}

TEST(Format, SeveralArgumentsInOrder) {
  EXPECT_EQ(Format("Page %d of %d", {2, 9}), "Page 2 of 9");
  EXPECT_EQ(Format("%s  (%s)  [%D x %d]", {"Text", "1.25 Inches x 0.50 Inches", 120, 48}),
            "Text  (1.25 Inches x 0.50 Inches)  [120 x 48]");
  EXPECT_EQ(Format("%f Inches x %f Inches", {4.125, 9.5}), "4.13 Inches x 9.50 Inches");
  EXPECT_EQ(Format("%.0f mm x %.0f mm", {110.0, 220.0}), "110 mm x 220 mm");
  EXPECT_EQ(Format("%.2d:%.2d:%.2d", {49, 5, 0}), "49:05:00");
  EXPECT_EQ(Format("Please Confirm the Deletion of %s: %s \n\n%s", {"Category", "Business", "Warning"}),
            "Please Confirm the Deletion of Category: Business \n\nWarning");
  EXPECT_EQ(Format("%.8d%s", {7, ".TPL"}), "00000007.TPL");
}

TEST(Format, MissingArgumentsLeaveTheRestLiteral) {
  // Once the arguments run out, the remaining specifiers are copied as they stand, with their
  // width and precision. Surplus arguments are ignored.
  EXPECT_EQ(Format("Page %d of %d", {3}), "Page 3 of %d");
  EXPECT_EQ(Format("%s and %s", {}), "%s and %s");
  EXPECT_EQ(Format("%.2d:%5s", {}), "%.2d:%5s");
  EXPECT_EQ(Format("no specifiers", {1, 2}), "no specifiers");
  EXPECT_EQ(Format("", {1}), "");
}

TEST(Format, ArgumentTextIsNeverAFormat) {
  // Inserted text is not scanned again. Otherwise a percent sign in a file name would use up
  // arguments or change the output.
  EXPECT_EQ(Format("File: %s", {"50%d %s %n.TXT"}), "File: 50%d %s %n.TXT");
  EXPECT_EQ(Format("%s%s", {"%s", "%d"}), "%s%d");
}

TEST(Format, HugeWidthsAndPrecisionsAreBounded) {
  // A damaged format can ask for a width of 999999999. The limits keep the result small instead of
  // allocating that much.
  EXPECT_LE(Format("%999999999d", {1}).size(), 4096u);
  EXPECT_LE(Format("%.999999999d", {1}).size(), 64u);
  EXPECT_LE(Format("%.999999999f", {1.5}).size(), 64u);
  EXPECT_EQ(Format("%.99s", {"abc"}), "abc");
}

TEST(Format, NeverRaisesOnDamagedFormats) {
  // The fixed seed makes each run try the same formats, so a failure can be repeated. The failing
  // format is printed with the message.
  std::mt19937 rng(1234);
  // The percent sign appears three times to make specifiers frequent among the random characters.
  const std::string alphabet = "%%%-.0123456789sSdDfFxXunNeEgGpq* a";
  for (int round = 0; round < 20000; ++round) {
    std::string f;
    const int len = static_cast<int>(rng() % 12);
    for (int k = 0; k < len; ++k) f += alphabet[rng() % alphabet.size()];
    std::string out;
    ASSERT_NO_THROW(out = Format(f, {-7, 1e300, "txt", -1.5e-300, 0})) << f;
    // The limit grows with the format: 11 characters, the longest tried, allow 11 * 4200 + 1000 =
    // 47200.
    EXPECT_LE(out.size(), f.size() * 4200 + 1000) << f;
  }
}

TEST(Format, DecimalPointDoesNotFollowTheCLocale) {
  // Qt sets the C locale from the environment; the formatter must still write ".".
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The name is copied because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const std::string text = Format("%f %.0f %g", {8.5, 2.5, 0.25});
  // The locale is restored before the check, so a failure cannot carry the decimal comma into
  // other tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "8.50 3 0.25");
}

}  // namespace
