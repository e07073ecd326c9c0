/*
 * Tests TCSVFile in both directions, mostly through tables of literal bytes and expected results.
 * Written runs a callback against a writer and answers the bytes produced, while Read parses bytes
 * into a table of fields; the two are chained to show that escaped fields survive a round trip.
 * Tests of positions, typed fields, file replacement and failures use the class directly on files
 * in a temporary directory. The last test compares the field reader with ReferenceField, a plain
 * scanner kept here as a second implementation, over generated lines.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/Abort.h"
#include "core/CSVFile.h"
#include "core/DateFormat.h"
#include "core/tests/support/FileSizeLimit.h"
#include "core/tests/support/TempDir.h"

namespace {

// Writes a file with the given records through the CSV writer and answers its bytes.
std::string Written(char separator, char quote, bool escape, const std::function<void(TCSVFile&)>& body) {
  TTempDir dir;
  const std::string name = dir.File("out.csv");
  {
    // The explicit Close matters: the file gets its new contents only then, and a failed write is
    // thrown from there. The bytes are read back after the writer is gone.
    TCSVFile csv(name, TCSVFile::modeWrite, separator, quote, escape);
    body(csv);
    csv.Close();
  }
  return ReadBytes(name);
}

// The fields 1..max of every line of the given bytes, read with these characters; a field that
// does not exist is shown as "<none>".
std::vector<std::vector<std::string>> Read(const std::string& bytes, char separator, char quote, int fields,
                                           bool normalise = false) {
  TTempDir dir;
  const std::string name = dir.File("in.csv");
  WriteBytes(name, bytes);
  // The last constructor argument depends on the mode: here it asks for line breaks inside fields
  // to be normalised, while in Written it turns escaping on.
  TCSVFile csv(name, TCSVFile::modeRead, separator, quote, normalise);
  std::vector<std::vector<std::string>> lines;
  while (csv.ReadLine()) {
    std::vector<std::string> line;
    for (int n = 1; n <= fields; ++n) {
      // The preset text exposes a reader that reports an empty field as present but forgets to
      // clear the output.
      std::string f = "junk";
      line.push_back(csv.FieldText(n, f) ? f : std::string("<none>"));
    }
    lines.push_back(line);
  }
  return lines;
}

using Fields = std::vector<std::string>;

TEST(CSVFile, FieldsOfALine) {
  struct Case {
    std::string line;
    Fields fields;  // fields 1..4
  };
  // An empty field exists only if its separator starts the line or directly follows another
  // separator. So "a,,b" has an empty field 2, but "a," has no field 2 at all. A quote in the
  // middle of a field also opens quoting, which makes the comma in the fifth case text, and it
  // stays in the result because only quotes at the ends of a field are removed.
  const Case cases[] = {
      {"\"a\",\"b,c\",\"d\"\"e\"", {"a", "b,c", "d\"e", "<none>"}},
      {"a,,b", {"a", "", "b", "<none>"}},
      {"a,", {"a", "<none>", "<none>", "<none>"}},
      {",b", {"", "b", "<none>", "<none>"}},
      {"ab\"c,d", {"ab\"c,d", "<none>", "<none>", "<none>"}},  // a stray quote opens quoting
      {"\"\",x", {"", "x", "<none>", "<none>"}},
      {"\"\"\"\",\"a\"\"\"", {"\"", "a\"", "<none>", "<none>"}},
      {"\"\"\"a\"\"\",\"\"\"\"\"\"", {"\"a\"", "\"\"", "<none>", "<none>"}},
      {"plain, spaced ,x", {"plain", " spaced ", "x", "<none>"}},
      // A doubled quote right before a separator is part of the text, not the closing quote.
      {"\"He said \"\"no\"\", then left\",b", {"He said \"no\", then left", "b", "<none>", "<none>"}},
  };
  for (const Case& c : cases) {
    const auto lines = Read(c.line + "\r\n", ',', '"', 4);
    ASSERT_EQ(lines.size(), 1u) << c.line;
    EXPECT_EQ(lines[0], c.fields) << c.line;
  }
}

TEST(CSVFile, LinesEndAtCRLFOnlyAndTheLastLineNeedsNoLineEnd) {
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end. The reader drops that byte, so the second line comes back as "two", while a lone CR or LF
  // stays inside its line.
  const std::string bytes = std::string("one\r\ntw\0o\r\n\r\nlone\rcr\nlf\r\nlast", 29);
  TTempDir dir;
  const std::string name = dir.File("in.csv");
  WriteBytes(name, bytes);
  TCSVFile csv(name, TCSVFile::modeRead, ',', '"', false);
  std::vector<std::string> lines;
  while (csv.ReadLine()) lines.push_back(csv.Line());
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "lone\rcr\nlf", "last"}));
  EXPECT_FALSE(csv.ReadLine());
  // The end is stable, as two failed reads in a row show. Counting the lines is what puts the
  // reader back at the start, so code that calls LineCount in the middle of reading loses its
  // place.
  EXPECT_EQ(csv.LineCount(), 5);
  EXPECT_TRUE(csv.ReadLine());  // back at the start
  EXPECT_EQ(csv.Line(), "one");
}

TEST(CSVFile, LastLineRules) {
  struct Case {
    std::string bytes;
    int lines;
  };
  // A line end closes a line and does not open another, so "a\r\n" is one line and "a\r\n\r\n" is
  // two, the second one empty. Text after the last line end counts as a line of its own, and a
  // lone CR is such text.
  const Case cases[] = {
      {"", 0},
      {"a\r\n", 1},
      {"a\r\nb", 2},
      {"a\r\n\r\n", 2},
      {std::string("a\r\n\0", 4), 1},  // only a zero byte after the last line end
      {"a\r", 1},
  };
  for (const Case& c : cases) {
    TTempDir dir;
    WriteBytes(dir.File("f.csv"), c.bytes);
    TCSVFile csv(dir.File("f.csv"), TCSVFile::modeRead, ',', '"', false);
    EXPECT_EQ(csv.LineCount(), c.lines) << c.bytes.size();
  }
}

TEST(CSVFile, LinesOfAnyLengthAreReadWhole) {
  const std::string big(200000, 'x');
  const auto lines = Read("\"" + big + "\",b\r\nnext\r\n", ',', '"', 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0][0].size(), 255u);  // a field read as text is cut at 255
  EXPECT_EQ(lines[0][1], "b");
  EXPECT_EQ(lines[1][0], "next");

  TTempDir dir;
  WriteBytes(dir.File("f.csv"), "\"" + big + "\",b\r\n");
  TCSVFile csv(dir.File("f.csv"), TCSVFile::modeRead, ',', '"', false);
  ASSERT_TRUE(csv.ReadLine());
  std::string field;
  // The limit is counted on the field without its opening quote. A limit above the length gives
  // all 200000 characters, and asking again with 10 gives the first ten, so extracting a field
  // does not use up the line.
  ASSERT_TRUE(csv.ExtractField(1, field, 1000000));
  EXPECT_EQ(field, big);
  ASSERT_TRUE(csv.ExtractField(1, field, 10));
  EXPECT_EQ(field, std::string(10, 'x'));
}

TEST(CSVFile, EmbeddedLineBreaksAreNormalisedOnRequest) {
  const std::string bytes = "\"Street\nTown\rCounty\",x\r\n";
  EXPECT_EQ(Read(bytes, ',', '"', 1, false)[0][0], "Street\nTown\rCounty");
  EXPECT_EQ(Read(bytes, ',', '"', 1, true)[0][0], "Street\r\nTown\r\nCounty");
  // The limit applies to the result, not to the input. The LF grows to CR LF, which already fills
  // the three characters, so the "b" is lost.
  EXPECT_EQ(TCSVFile::NormaliseLineBreaks("a\nb", 3), "a\r\n");
  EXPECT_EQ(TCSVFile::NormaliseLineBreaks("a\nb", 100), "a\r\nb");
  // The cut may fall inside a pair: the CR becomes CR LF, but only the CR fits within three
  // characters.
  EXPECT_EQ(TCSVFile::NormaliseLineBreaks("ab\r", 3), "ab\r");
}

// A line break at any place of a longer field, also within and across eight-byte blocks.
TEST(CSVFile, LineBreaksAreFoundAnywhereInALongField) {
  // With 31 characters the text has three whole eight-byte blocks and a rest of seven, so the loop
  // puts a break at each position of a block and in the shorter tail.
  const std::string plain = "0123456789abcdefghijklmnopqrstu";
  for (std::size_t at = 0; at < plain.size(); ++at) {
    for (const char lineBreak : {'\r', '\n'}) {
      std::string text = plain;
      text[at] = lineBreak;
      // One character is replaced by two, which makes 32, well below the limit of 100 used here.
      const std::string expected = plain.substr(0, at) + "\r\n" + plain.substr(at + 1);
      EXPECT_EQ(TCSVFile::NormaliseLineBreaks(text, 100), expected) << at;
      EXPECT_EQ(Read("\"" + text + "\"\r\n", ',', '"', 1, true)[0][0], expected) << at;
    }
  }
  EXPECT_EQ(TCSVFile::NormaliseLineBreaks(plain, 100), plain);
  EXPECT_EQ(TCSVFile::NormaliseLineBreaks("0123456789\r\n", 11), "0123456789\r");
}

TEST(CSVFile, OtherQuoteAndSeparatorCharacters) {
  EXPECT_EQ(Read("'it''s';'say \"hi\"';x\r\n", ';', '\'', 3)[0], (Fields{"it's", "say \"hi\"", "x"}));
  // The tab at the end of the line follows text, so it closes field 2 without creating a third.
  EXPECT_EQ(Read("\"a\"\tb c\t\r\n", '\t', '"', 3)[0], (Fields{"a", "b c", "<none>"}));
  // Quote character 0: quote characters are ordinary characters.
  EXPECT_EQ(Read("\"a\",b\"\"c\r\n", ',', '\0', 2)[0], (Fields{"\"a\"", "b\"\"c"}));
}

TEST(CSVFile, RecordsAreQuotedSeparatedAndEndInCRLF) {
  const std::string out = Written(',', '"', true, [](TCSVFile& csv) {
    csv.BeginRecord();
    csv.WritePChar("a");
    csv.WritePChar("");
    csv.WriteInteger(-12);
    csv.EndRecord();
    csv.BeginRecord();
    csv.WriteText(std::string(300, 'z'));
    csv.EndRecord();
    csv.BeginRecord();
    csv.EndRecord();
  });
  // Numbers are quoted like texts, and an empty text still writes a pair of quotes, so later
  // fields keep their position. WriteText cuts the 300 characters to 255. A record without fields
  // is just a line end.
  EXPECT_EQ(out, "\"a\",\"\",\"-12\"\r\n\"" + std::string(255, 'z') + "\"\r\n\r\n");
}

TEST(CSVFile, EscapingDoublesTheQuoteInUseAndDropsLineFeeds) {
  struct Case {
    char quote;
    bool escape;
    std::string text;
    std::string written;  // the field as written, quotes included
  };
  // Escaping does two separate things: it doubles the quote character in use and it removes each
  // LF, leaving the CR of a pair behind. Without a quote character there is nothing to double, but
  // the LF still goes.
  const Case cases[] = {
      {'"', true, "say \"hi\"", "\"say \"\"hi\"\"\""},
      {'"', true, "Street\r\nTown", "\"Street\rTown\""},
      {'"', true, "it's", "\"it's\""},
      {'\'', true, "say \"hi\"", "'say \"hi\"'"},                  // no single quote, no LF: unchanged
      {'\'', true, "it's \"hi\"", "'it''s \"hi\"'"},               // the single quote doubled, double quotes once
      {'"', false, "say \"hi\"\r\nnow", "\"say \"hi\"\r\nnow\""},  // mail merge: written raw
      {'\0', true, "say \"hi\"\nnow", "say \"hi\"now"},            // no quoting: nothing around, nothing doubled
  };
  for (const Case& c : cases) {
    const std::string out = Written(',', c.quote, c.escape, [&](TCSVFile& csv) {
      csv.BeginRecord();
      csv.WritePChar(c.text);
      csv.EndRecord();
    });
    EXPECT_EQ(out, c.written + "\r\n") << c.text;
  }
}

TEST(CSVFile, EscapedFieldsReadBackAsWritten) {
  // Quotes alone, at either end and beside commas are the texts where doubled and closing quotes
  // are easiest to confuse. With the single quote in use, "''" takes that part: it is written as
  // six quotes, two around it and four for the doubled pair, and must come back as two.
  const std::vector<std::string> texts = {
      "\"", "\"\"", "a\"", "\"a", "\"a\"", ",", "x\"\",y", "", "plain", "''", "He said \"no\", then left", "a,\"\"\""};
  for (char quote : {'"', '\''}) {
    const std::string out = Written(',', quote, true, [&](TCSVFile& csv) {
      csv.BeginRecord();
      for (const auto& t : texts) csv.WritePChar(t);
      csv.EndRecord();
    });
    const auto lines = Read(out, ',', quote, static_cast<int>(texts.size()));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], texts) << "quote " << quote;
  }
}

TEST(CSVFile, WriteLinesSplitsAnAddressIntoFields) {
  struct Case {
    std::string text;
    int n;
    std::string written;
  };
  // The record gets exactly n fields whatever the text holds: lines beyond n are dropped and
  // missing ones are written empty. A lone CR separates lines just as CR LF does, and an empty
  // line keeps its field, so "c" stays third in the fifth case. With n = 1 the text is not split.
  const Case cases[] = {
      {"Street\r\nTown", 3, "\"Street\",\"Town\",\"\""},
      {"1\r\n2\r\n3\r\n4\r\n5", 3, "\"1\",\"2\",\"3\""},
      {"One line", 3, "\"One line\",\"\",\"\""},
      {"a\rb\r\nc", 3, "\"a\",\"b\",\"c\""},
      {"a\r\n\r\nc", 3, "\"a\",\"\",\"c\""},
      {"Street\r\nTown", 1, "\"Street\rTown\""},  // one field: the whole text (LF dropped by escaping)
      {"", 2, "\"\",\"\""},
  };
  for (const Case& c : cases) {
    const std::string out = Written(',', '"', true, [&](TCSVFile& csv) {
      csv.BeginRecord();
      csv.WriteLines(c.text, c.n);
      csv.EndRecord();
    });
    EXPECT_EQ(out, c.written + "\r\n") << c.text << " n=" << c.n;
  }
}

TEST(CSVFile, DatesTimesAndNumbersOfFields) {
  // Writer and reader take their formats from the shared settings, so the old values are copied
  // here and put back in the last line of the test.
  TFormatSettings saved = FormatSettings();
  FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  FormatSettings().DateSeparator = '/';
  FormatSettings().ShortTimeFormat = "hh:nn";
  // One value carries both the day and the time, and WriteDate and WriteTime each write only their
  // own part of it.
  const TDateTime dt = EncodeDate(2024, 3, 1) + EncodeTime(9, 5, 0);
  const std::string out = Written(',', '"', true, [&](TCSVFile& csv) {
    csv.BeginRecord();
    csv.WriteDate(dt);
    csv.WriteTime(dt);
    csv.EndRecord();
  });
  EXPECT_EQ(out, "\"01/03/2024\",\"09:05\"\r\n");

  TTempDir dir;
  WriteBytes(dir.File("f.csv"), "\"01/03/2024\",\"09:05\",\" 42 \",\"x\",\"\",\"-7\"\r\n");
  TCSVFile csv(dir.File("f.csv"), TCSVFile::modeRead, ',', '"', false);
  ASSERT_TRUE(csv.ReadLine());
  TDateTime d = 0, t = 0;
  int v = 0;
  EXPECT_TRUE(csv.FieldDate(1, d));
  EXPECT_EQ(d, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(csv.FieldTime(2, t));
  // Times are fractions of a day, so they are compared with a tolerance; 1e-9 of a day is less
  // than a tenth of a millisecond.
  EXPECT_NEAR(t, EncodeTime(9, 5, 0), 1e-9);
  EXPECT_FALSE(csv.FieldDate(4, d));
  EXPECT_TRUE(csv.FieldInteger(3, v));
  EXPECT_EQ(v, 42);
  EXPECT_TRUE(csv.FieldInteger(6, v));
  EXPECT_EQ(v, -7);
  // Three different ways to have no number: field 4 holds a letter, field 5 is empty, and field 7
  // is past the end of the line.
  EXPECT_FALSE(csv.FieldInteger(4, v));
  EXPECT_FALSE(csv.FieldInteger(5, v));
  EXPECT_FALSE(csv.FieldInteger(7, v));
  EXPECT_FALSE(csv.FieldTime(4, t));
  FormatSettings() = saved;
}

TEST(CSVFile, SkipLinesStartsFromTheTop) {
  TTempDir dir;
  WriteBytes(dir.File("f.csv"), "1\r\n2\r\n3\r\n");
  TCSVFile csv(dir.File("f.csv"), TCSVFile::modeRead, ',', '"', false);
  ASSERT_TRUE(csv.ReadLine());
  ASSERT_TRUE(csv.ReadLine());
  // Two lines have been read by now, yet the next one read is "2": the count starts at the top of
  // the file, not at the current line.
  EXPECT_TRUE(csv.SkipLines(1));
  ASSERT_TRUE(csv.ReadLine());
  EXPECT_EQ(csv.Line(), "2");
  // Positions are byte offsets that include the line ends. Each line here takes three bytes, so
  // the second starts at 3 and the one after it at 6.
  EXPECT_EQ(csv.LineStart(), 3u);
  EXPECT_EQ(csv.NextLineStart(), 6u);
  // Skipping exactly as many lines as the file has succeeds and leaves nothing to read; only a
  // count beyond that fails.
  EXPECT_TRUE(csv.SkipLines(3));
  EXPECT_FALSE(csv.ReadLine());
  EXPECT_FALSE(csv.SkipLines(4));
}

TEST(CSVFile, FilesThatCannotBeOpenedRaiseTheSilentAbort) {
  TTempDir dir;
  EXPECT_THROW(TCSVFile(dir.File("missing.csv"), TCSVFile::modeRead, ',', '"', false), EAbort);
  EXPECT_THROW(TCSVFile(dir.File("no/such/dir/out.csv"), TCSVFile::modeWrite, ',', '"', true), EAbort);
  // The name is that of an existing directory, which must be refused by the constructor and not
  // later at Close.
  EXPECT_THROW(TCSVFile(dir.Path().string(), TCSVFile::modeWrite, ',', '"', true), EAbort);
}

TEST(CSVFile, WritingReplacesTheFileAtCloseAndLeavesNoTemporaryFile) {
  TTempDir dir;
  const std::string name = dir.File("out.csv");
  WriteBytes(name, "old contents\r\n");
  ::chmod(name.c_str(), 0640);
  {
    TCSVFile csv(name, TCSVFile::modeWrite, ',', '"', true);
    csv.BeginRecord();
    csv.WritePChar("new");
    csv.EndRecord();
    EXPECT_EQ(ReadBytes(name), "old contents\r\n");  // in place only when closed
  }                                                  // the destructor closes
  EXPECT_EQ(ReadBytes(name), "\"new\"\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  // The old file was given mode 0640 above, so the replacement has to take over its permissions.
  // The mask leaves out the file type bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  // Only out.csv may remain; a forgotten temporary file would make it two.
  EXPECT_EQ(files, 1);
}

TEST(CSVFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TTempDir dir;
  const std::string name = dir.File("out.csv");
  WriteBytes(name, "old contents\r\n");
  {
    // Each record takes 26 bytes (22 of text, two quotes and the line end), so 200 records come to
    // 5200 and cannot fit in 1000. The limit is declared before the writer, so it is still in
    // force when the writer is destroyed.
    TFileSizeLimit limit(1000);
    TCSVFile csv(name, TCSVFile::modeWrite, ',', '"', true);
    for (int i = 0; i < 200; ++i) {
      csv.BeginRecord();
      csv.WritePChar("a field of some length");
      csv.EndRecord();
    }
    // The calls in the loop are not expected to throw; the failure has to surface here, before the
    // old file is touched.
    EXPECT_THROW(csv.Close(), TCSVFileError);
  }
  EXPECT_EQ(ReadBytes(name), "old contents\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1);
}

TEST(CSVFile, WritingThroughALinkWritesItsTarget) {
  TTempDir dir;
  const std::string target = dir.File("target.csv");
  WriteBytes(target, "old\r\n");
  const std::string link = dir.File("link.csv");
  // A relative target is resolved from the directory of the link, so this works whatever the
  // current directory is.
  ASSERT_EQ(::symlink("target.csv", link.c_str()), 0);
  {
    TCSVFile csv(link, TCSVFile::modeWrite, ',', '"', true);
    csv.BeginRecord();
    csv.WritePChar("new");
    csv.EndRecord();
  }
  // Replacing the file under the link's own name would turn the link into a regular file and leave
  // the target with its old contents.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), "\"new\"\r\n");
}

TEST(CSVFile, ReadOperationsDoNothingWhenWritingAndWritesDoNothingWhenReading) {
  TTempDir dir;
  const std::string name = dir.File("f.csv");
  WriteBytes(name, "a\r\n");
  {
    TCSVFile csv(name, TCSVFile::modeRead, ',', '"', false);
    csv.BeginRecord();
    csv.WritePChar("x");
    csv.WriteLines("x\r\ny", 2);
    csv.EndRecord();
  }
  EXPECT_EQ(ReadBytes(name), "a\r\n");
  TCSVFile csv(dir.File("g.csv"), TCSVFile::modeWrite, ',', '"', true);
  std::string f;
  EXPECT_FALSE(csv.ReadLine());
  EXPECT_FALSE(csv.FieldText(1, f));
  EXPECT_EQ(csv.LineCount(), 0);
  // Even skipping no lines answers false for a writer, so the result also tells that the file is
  // not open for reading.
  EXPECT_FALSE(csv.SkipLines(0));
}

}  // namespace

namespace {

// Field n of a line by the field rules, scanning the line from its start for that one field.
bool ReferenceField(const std::string& line, char separator, char quote, int n, std::string& out) {
  const std::size_t len = line.size();
  const bool quoting = quote != '\0';
  int counter = 1;
  bool inQuotes = false;
  bool found = false;
  std::string field;
  // The counter is the number of the field being scanned, and the scan stops once it has passed
  // field n.
  for (std::size_t i = 0; i < len && counter <= n; ++i) {
    const char c = line[i];
    bool isSeparator = false;
    if (!inQuotes && c == separator) {
      // This is the one place where an empty unquoted field is found. For "a,,b" and n = 2 the
      // second comma follows the first, so the field exists; for "a," the line ends without
      // another separator and field 2 is never found.
      if (counter == n && (i == 0 || line[i - 1] == separator)) found = true;
      ++counter;
      isSeparator = true;
    }
    if (quoting && c == quote) {
      if (!inQuotes) {
        inQuotes = true;
      } else if (i + 1 < len && line[i + 1] == quote) {
        if (counter == n) {
          found = true;
          field += c;
        }
        // A doubled quote adds one character. The second is skipped, and the jump past the code
        // below keeps the first from being added again.
        ++i;
        continue;
      } else if (i + 1 >= len || line[i + 1] == separator) {
        // A quote closes only at the end of the line or before a separator. Elsewhere in quoted
        // text it is an ordinary character and quoting goes on.
        inQuotes = false;
      }
    }
    // Opening and closing quotes are collected too and removed after the loop. When separator and
    // quote are the same character, one character both ends a field and opens quoting, so it is
    // added as the first character of the new field.
    if ((inQuotes || !isSeparator) && counter == n) {
      found = true;
      field += c;
    }
  }
  if (!found) return false;
  // For "a""b" in quotes as written, the loop has collected "a"b" and the two end quotes go,
  // leaving a"b. Each end is checked by itself, so a quote at just one end is removed as well.
  if (quoting && !field.empty() && field.front() == quote) field.erase(0, 1);
  if (quoting && !field.empty() && field.back() == quote) field.pop_back();
  out = field;
  return true;
}

}  // namespace

TEST(CSVFile, EveryFieldOfGeneratedLinesFollowsTheFieldRules) {
  // Lines made of separators, quotes, letters and blanks in every mix, read with and without
  // quoting and with the quote character as separator.
  const char alphabet[] = {',', '"', 'a', 'b', ' ', ';'};
  std::string bytes;
  std::vector<std::string> lines;
  // The fixed start value gives the same lines on every run, so a failure can be repeated. The
  // unsigned arithmetic wraps around by definition, and the higher bits are used because the low
  // bits of such a generator repeat after a short period.
  std::uint32_t state = 12345;
  for (int k = 0; k < 3000; ++k) {
    std::string line;
    // Lengths run from 1 to 13. Even 13 separators cannot make more than 14 fields, which is why
    // the loop below asks for no number above 14.
    const int length = 1 + static_cast<int>(k % 13);
    for (int i = 0; i < length; ++i) {
      state = state * 1103515245u + 12345u;
      line += alphabet[(state >> 16) % sizeof alphabet];
    }
    lines.push_back(line);
    bytes += line + "\r\n";
  }
  struct Chars {
    char separator, quote;
  };
  TTempDir dir;
  const std::string name = dir.File("mix.csv");
  WriteBytes(name, bytes);
  for (const Chars chars : {Chars{',', '"'}, Chars{';', '\0'}, Chars{',', ','}, Chars{'"', '"'}}) {
    TCSVFile csv(name, TCSVFile::modeRead, chars.separator, chars.quote, false);
    for (const std::string& line : lines) {
      ASSERT_TRUE(csv.ReadLine());
      ASSERT_EQ(csv.Line(), line);
      // Fields asked for out of order and twice, as the import preview does.
      for (int n : {3, 1, 2, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        std::string want, got = "junk";
        const bool exists = ReferenceField(line, chars.separator, chars.quote, n, want);
        // Presence is compared first, because neither text means anything for a missing field. The
        // limit of 255 never cuts lines this short.
        ASSERT_EQ(csv.ExtractField(n, got, 255), exists) << line << " field " << n;
        if (exists) {
          EXPECT_EQ(got, want) << line << " field " << n;
        }
      }
    }
  }
}
