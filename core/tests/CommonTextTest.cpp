/*
 * Checks the routines for texts, telephone numbers, names, colours and units, mostly by tables of
 * input and expected result. Settings and defaults files are built in temporary directories, and
 * text width and account number come from small fakes, so the results do not depend on fonts or
 * stored secrets. The account reader and the screen resolution are shared by the whole process;
 * the tests that replace them restore the earlier value at the end.
 */
#include <gtest/gtest.h>

#include "core/Address.h"
#include "core/CommonText.h"
#include "core/IniFile.h"
#include "core/Stream.h"
#include "core/tests/support/TempDir.h"

// ---------------------------------------------------------------------------------------------
// Texts

TEST(CommonTextTest, SmallTextRoutines) {
  EXPECT_EQ(LeftStr("abcdef", 3), "abc");
  EXPECT_EQ(LeftStr("ab", 5), "ab");
  EXPECT_EQ(LeftStr("ab", 0), "");
  EXPECT_EQ(LeftStr("ab", -1), "");
  EXPECT_EQ(TextAfterFirstBlank("12 Standard Letter"), "Standard Letter");
  EXPECT_EQ(TextAfterFirstBlank("NoBlank"), "NoBlank");
  EXPECT_EQ(TextAfterFirstBlank("trailing "), "");
  // Every ampersand goes, including both of a doubled one, so the two blanks around it end up side
  // by side.
  EXPECT_EQ(StripAccelerators("&File && &Edit"), "File  Edit");
  // Each CR and each LF becomes one blank of its own. The pair after "one" therefore leaves two
  // blanks, and the text keeps its length.
  std::string lines = "one\r\ntwo\nthree\r";
  FlattenLines(lines);
  EXPECT_EQ(lines, "one  two three ");
  EXPECT_EQ(MinInt(-3, 2), -3);
  EXPECT_EQ(MaxInt(-3, 2), 2);
}

// The number must start the text and be followed by a blank, so "12" alone is an error just like
// "1a x". A number too large for an int raises the error too and is not cut down.
TEST(CommonTextTest, LeadingNumber) {
  EXPECT_EQ(LeadingNumber("12 Standard Letter"), 12);
  EXPECT_EQ(LeadingNumber("-4 x"), -4);
  EXPECT_EQ(LeadingNumber("0 "), 0);
  for (const char* bad : {"12", "x 12", " 12 x", "", "1a x", "99999999999 x"})
    EXPECT_THROW(LeadingNumber(bad), EConvertError) << bad;
}

// The limit is on the whole text and not on the part added: 7 characters are there, so only 3 of
// the 6 in "hijklm" fit into 10. An absent value, as an empty optional or a null pointer, adds
// nothing.
TEST(CommonTextTest, AppendIfPresentIsBounded) {
  std::string t = "abc";
  AppendIfPresent(t, std::optional<std::string>(), 10);
  EXPECT_EQ(t, "abc");
  AppendIfPresent(t, std::optional<std::string>("defg"), 10);
  EXPECT_EQ(t, "abcdefg");
  AppendIfPresent(t, std::optional<std::string>("hijklm"), 10);
  EXPECT_EQ(t, "abcdefghij");
  const std::string more = "x";
  AppendIfPresent(t, &more, 10);
  EXPECT_EQ(t, "abcdefghij");
  AppendIfPresent(t, static_cast<const std::string*>(nullptr), 20);
  EXPECT_EQ(t, "abcdefghij");
}

TEST(CommonTextTest, SplitTextLines) {
  // CR LF is one break, but LF CR is two and leaves an empty line between them. A break at the
  // very end starts no further line, so "\r\n" gives one empty line and not two. The text ends at
  // a NUL, which is why that row states its length of 7, and a line is cut to 255 characters.
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc", {"a", "b", "c"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"only", {"only"}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},
      {std::string(300, 'x') + "\ny", {std::string(255, 'x'), "y"}},
  };
  for (const auto& c : cases) {
    // Filled beforehand to show that the list is replaced and not added to.
    std::vector<std::string> list = {"left over"};
    SplitTextLines(list, c.text);
    EXPECT_EQ(list, c.lines) << c.text.substr(0, 20);
  }
}

TEST(CommonTextTest, GetTextLine) {
  const std::string three = "12 High Street\r\nLittle Town\r\nShire";
  const struct {
    std::string text;
    int n;
    std::string line;
  } cases[] = {
      {three, 1, "12 High Street"},
      {three, 2, "Little Town"},
      {three, 3, "Shire"},
      {three, 4, ""},
      {three, 0, ""},
      {"", 1, ""},
      {"a\n\rb", 2, ""},
      {"a\n\rb", 3, "b"},
      // Only the first 32559 characters count.
      {std::string(32558, 'x') + "\nyz", 2, ""},
      {std::string(32557, 'x') + "\nyz", 2, "y"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTextLine(c.text, c.n), c.line) << c.text.substr(0, 20) << " " << c.n;
}

namespace {

// Every character is 10 pixels wide, "W" 20.
class TFixedMeasurer : public ITextMeasurer {
 public:
  int TextWidth(std::string_view text) const override {
    int w = 0;
    for (char c : text) w += c == 'W' ? 20 : 10;
    return w;
  }
};

}  // namespace

TEST(CommonTextTest, FitTextWithEllipsis) {
  const TFixedMeasurer m;
  // Text that fits exactly, such as "four" in 40, is left alone. Otherwise the characters that fit
  // are counted and three of them give way to the dots. For "aWWWWWWW" in 90, the a and four Ws
  // fit (10 + 80), and five less three leaves "aW". With three or fewer fitting only the dots
  // remain, even where they are wider than the space.
  const struct {
    int width;
    std::string text, result;
  } cases[] = {
      {100, "fits", "fits"}, {40, "four", "four"},  {80, "Quarterly Report.doc", "Quart..."},  // 8 fit, 3 more go
      {35, "abcdef", "..."}, {0, "abc", "..."},     {-5, "abc", "..."},
      {10, "", ""},          {50, "WWWWWW", "..."}, {90, "aWWWWWWW", "aW..."},
  };
  for (const auto& c : cases) EXPECT_EQ(FitTextWithEllipsis(m, c.width, c.text), c.result) << c.width << " " << c.text;
}

// ---------------------------------------------------------------------------------------------
// Telephone numbers

TEST(CommonPhoneTest, DigitsOnlyAndRemoveWord) {
  // Digits, blanks, hyphens, full stops and commas stay; the rest is dropped and the ends are
  // trimmed. Removing "ext" leaves the blanks on both sides of it, hence the two before the 5.
  EXPECT_EQ(PhoneDigitsOnly("(0123) 45-67"), "0123 45-67");
  EXPECT_EQ(PhoneDigitsOnly("  +44 (0)20 7946.0018, ext 5 "), "44 020 7946.0018,  5");
  EXPECT_EQ(PhoneDigitsOnly("call me"), "");

  // A word counts only with a blank on both sides, so the 44 inside 144 and the one at the very
  // end of " 44" stay. Only the first match is removed, and its surrounding blanks remain.
  const struct {
    std::string text, word, result;
  } cases[] = {
      {" 44 123 44 ", "44", "  123 44 "}, {" 144 44 ", "44", " 144  "}, {" 44", "44", " 44"},
      {" 12 34 ", "", " 12 34 "},         {" 12 34 ", "5", " 12 34 "},
  };
  for (const auto& c : cases) {
    std::string t = c.text;
    RemoveWord(t, c.word);
    EXPECT_EQ(t, c.result) << "[" << c.text << "] - " << c.word;
  }
}

namespace {

class TFakePins : public IPinAccessor {
 public:
  std::string pin;
  // Lets a test see whether the account number was asked for at all, and not just whether it
  // appears in the result.
  int reads = 0;
  std::string ReadPin(const TIniFile&) override {
    ++reads;
    return pin;
  }
  bool WritePin(TIniFile&, std::string_view value) override {
    pin = value;
    return true;
  }
};

}  // namespace

TEST(CommonPhoneTest, BuildDialString) {
  TTempDir dir;
  struct Case {
    const char* what;
    std::string country, area, provider, pin;
    bool useModem;
    std::string number, prefix;
    bool usePrefix, charge, reveal;
    std::string result;
  };
  // The result is put together as prefix, provider, account and number, separated by blanks. The
  // country code and then the area code are taken off only where they are the whole first group:
  // "44 123 456 78" becomes "456 78", while "012 456 78" stays. A code with nothing after it is
  // kept as the number. A number without digits gives an empty result, so no prefix is dialled
  // alone. Without reveal, {pin} stands in for the account.
  const Case cases[] = {
      {"own country and area code removed", "44", "123", "", "", true, "44 123 456 78", "", false, false, false,
       "456 78"},
      {"012 is not the area code 123", "44", "123", "", "", true, "012 456 78", "", false, false, false, "012 456 78"},
      {"the area code only as the first group", "44", "123", "", "", true, "0800 123 456", "", false, false, false,
       "0800 123 456"},
      {"the country code only as the first group", "44", "", "", "", true, "0161 44 55", "", false, false, false,
       "0161 44 55"},
      {"area code without the country code", "44", "123", "", "", true, "123 456 78", "", false, false, false,
       "456 78"},
      {"codes are cleaned like numbers", "+44", "(123)", "", "", true, "+44 (123) 456-78", "", false, false, false,
       "456-78"},
      {"a lone code is dialled", "44", "", "", "", true, "44", "", false, false, false, "44"},
      {"letters only", "44", "123", "", "", true, "Home", "9", true, true, true, ""},
      {"prefix", "", "", "", "", true, "456 78", "9", true, false, false, "9 456 78"},
      {"prefix not used", "", "", "", "", true, "456 78", "9", false, false, false, "456 78"},
      {"charge dialling hides the account", "", "", "9", "12345", true, "456 78", "", false, true, false,
       "9 {pin} 456 78"},
      {"charge dialling reveals the account", "", "", "9", " 12345 ", true, "456 78", "", false, true, true,
       "9 12345 456 78"},
      {"charge dialling without an account", "", "", "9", "", true, "456 78", "", false, true, true, "9 456 78"},
      {"charge dialling needs modem dialling", "", "", "9", "12345", false, "456 78", "", false, true, true, "456 78"},
      {"prefix before the provider", "44", "", "141", "77", true, "44 20 1234", "0", true, true, false,
       "0 141 {pin} 20 1234"},
  };
  TFakePins pins;
  // The fake is a local object, so the earlier accessor is kept and set again before the test
  // ends.
  IPinAccessor* const previous = SetPinAccessor(&pins);
  for (const Case& c : cases) {
    // Each case gets its own file, numbered by its position in the array, because keys written for
    // one case would otherwise still be there for the next. Codes that are empty are not written
    // at all.
    TIniFile ini(dir.File(std::string("Q") + std::to_string(&c - cases) + ".INI"));
    if (!c.country.empty()) ini.WriteString("Dial", "Country-Code", c.country);
    if (!c.area.empty()) ini.WriteString("Dial", "Local-Code", c.area);
    if (!c.provider.empty()) ini.WriteString("Dial", "Provider", c.provider);
    ini.WriteBool("Dial", "Use Modem", c.useModem);
    pins.pin = c.pin;
    pins.reads = 0;
    EXPECT_EQ(BuildDialString(ini, c.number, c.prefix, c.usePrefix, c.charge, c.reveal), c.result) << c.what;
    // The account number is only read when it is used.
    if (!c.charge || !c.useModem) {
      EXPECT_EQ(pins.reads, 0) << c.what;
    }
  }
  SetPinAccessor(previous);
}

TEST(CommonPhoneTest, PlainReaderUntilTheProtectedStoreIsInstalled) {
  TTempDir dir;
  TIniFile ini(dir.File("QUILLDEX.INI"));
  ini.WriteString("Dial", "PIN", "5555");
  // The plain reader returns the stored text but refuses to write, so the second call gives false.
  EXPECT_EQ(PinAccessor().ReadPin(ini), "5555");
  EXPECT_FALSE(PinAccessor().WritePin(ini, "6666"));
  ini.WriteString("Dial", "PIN", "$QDX-SB1$AAAA");
  // A value in this form is not handed on as an account number; the reader returns an empty text
  // instead.
  EXPECT_EQ(PinAccessor().ReadPin(ini), "");
}

// ---------------------------------------------------------------------------------------------
// Names

TEST(CommonNameTest, FieldAndRecurrenceNames) {
  EXPECT_EQ(GetCallLogFieldName(0), "Person Called");
  EXPECT_EQ(GetCallLogFieldName(7), "Comments");
  // One past the last field and negative numbers give an empty name and raise no error.
  EXPECT_EQ(GetCallLogFieldName(8), "");
  EXPECT_EQ(GetReminderFieldName(0), "Entry Name");
  EXPECT_EQ(GetReminderFieldName(10), "Notes");
  EXPECT_EQ(GetReminderFieldName(-1), "");
  EXPECT_EQ(GetDiaryFieldName(0), "Date");
  EXPECT_EQ(GetDiaryFieldName(9), "Notes");
  EXPECT_EQ(GetDiaryFieldName(10), "");

  const char* names[] = {"Note", "Once", "Daily", "Weekly", "Monthly", "Yearly"};
  for (int f = 0; f <= 5; ++f) {
    EXPECT_EQ(RecurrenceName(f), names[f]);
    EXPECT_EQ(RecurrenceTypeOfName(names[f]), f);
  }
  EXPECT_EQ(RecurrenceName(6), "");
  EXPECT_EQ(RecurrenceName(-1), "");
  // Names are matched without regard to case. An unknown or empty name counts as 1, "Once", and
  // not as an error.
  EXPECT_EQ(RecurrenceTypeOfName("weekly"), 3);
  EXPECT_EQ(RecurrenceTypeOfName("fortnightly"), 1);
  EXPECT_EQ(RecurrenceTypeOfName(""), 1);
}

TEST(CommonNameTest, FieldNameListFromTheDefaultsFile) {
  // Nineteen captions in the order in which LoadFieldNameList adds them. The changed captions
  // further down are placed by index into this list.
  const std::vector<std::string> builtIn = {"Title",      "First Name", "Surname",     "Position",      "Company",
                                            "Address",    "Home",       "Work",        "Mobile",        "Fax",
                                            "Salutation", "Undefined",  "Undefined",   "Undefined",     "Undefined",
                                            "Undefined",  "Notes",      "Sort String", "Sort Character"};
  TTempDir dir;

  // No defaults file, a damaged one and a short one: the built-in captions.
  WriteBytes(dir.File("BAD.DEF"), "VB-V3 and then nothing of use");
  std::string shortFile;
  {
    // A valid start followed by a template count that the data does not honour. This gets past the
    // signature check, so the failure comes only while the templates are being read.
    TStream s;
    WriteSignature(s, kBookSignature);
    s.WriteWord(2);
    s.WriteWord(1);
    s.WriteWord(5);  // five templates promised, none there
    shortFile = s.Bytes();
  }
  WriteBytes(dir.File("SHORT.DEF"), shortFile);
  for (const char* name : {"MISSING.DEF", "BAD.DEF", "SHORT.DEF"}) {
    // The captions are added behind what the list already holds, giving 1 + 19 = 20. A file that
    // fails part way must leave no half-read captions among them.
    std::vector<std::string> list = {"kept"};
    LoadFieldNameList(list, dir.File(name));
    ASSERT_EQ(list.size(), 20u) << name;
    EXPECT_EQ(list[0], "kept");
    EXPECT_EQ(std::vector<std::string>(list.begin() + 1, list.end()), builtIn) << name;
  }

  // A defaults file with the user's own captions.
  TTemplateList templates = TTemplateList::CreateDefault();
  // The arguments are template, field and caption. Template 0 supplies both ends of the list: its
  // field 9 lands at index 16, after the captions of the other template, whose field 3 lands at
  // index 6.
  templates.SetCaption(0, 0, "Honorific");
  templates.SetCaption(0, 9, "Remarks");
  templates.SetCaption(1, 3, "Private");
  TStream s;
  WriteSignature(s, kBookSignature);
  templates.Store(s);
  s.WriteWord(0);  // what follows the templates is not read
  WriteBytes(dir.File("QUILLDEX.DEF"), s.Bytes());
  std::vector<std::string> list;
  LoadFieldNameList(list, dir.File("QUILLDEX.DEF"));
  std::vector<std::string> expected = builtIn;
  expected[0] = "Honorific";
  expected[6] = "Private";
  expected[16] = "Remarks";
  EXPECT_EQ(list, expected);
}

TEST(CommonNameTest, ReportLinkHints) {
  EXPECT_EQ(ReportLinkHint(1, "Phone List"), "Print First Linked Quick Report|Quick Report:  Phone List");
  EXPECT_EQ(ReportLinkHint(2, "Labels"), "Print Second Linked Quick Report|Quick Report:  Labels");
  EXPECT_EQ(ReportLinkHint(3, "Week"), "Print Linked Quick Report|Quick Report:  Week");
  EXPECT_EQ(ReportLinkHint(4, "x"), "");

  // The part before the bar is the tool tip and the part after it the status text. If the second
  // part is missing or empty, the status falls back to the tip; an empty tip is not filled from
  // the status.
  const struct {
    std::string hint, tip, status;
  } cases[] = {
      {"Open|Opens a book", "Open", "Opens a book"},
      {"Open|", "Open", "Open"},
      {"Open", "Open", "Open"},
      {"|Status only", "", "Status only"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HintToolTip(c.hint), c.tip) << c.hint;
    EXPECT_EQ(HintStatusText(c.hint), c.status) << c.hint;
  }
}

// ---------------------------------------------------------------------------------------------
// Colours and units

TEST(ColourTableTest, TableOrderAndLookup) {
  // The position in the table matters as much as the colour, since ColourTableIndex has to return
  // the same i. Red sits in the lowest byte, so pure red is 0x000000FF.
  const int rgb[16][3] = {{0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
                          {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
                          {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(ColourRed(ColourTable[i]), rgb[i][0]) << i;
    EXPECT_EQ(ColourGreen(ColourTable[i]), rgb[i][1]) << i;
    EXPECT_EQ(ColourBlue(ColourTable[i]), rgb[i][2]) << i;
    EXPECT_EQ(ColourTableIndex(ColourTable[i]), i);
  }
  EXPECT_EQ(ColourTable[9], 0x000000FF);   // red as the files store it
  EXPECT_EQ(ColourTable[12], 0x00FF0000);  // blue
  // A colour that is not in the table gives -1; the nearest one is not chosen.
  EXPECT_EQ(ColourTableIndex(RGBColour(1, 2, 3)), -1);
}

TEST(CommonUnitsTest, ConversionsFollowTheScreenResolution) {
  const int savedX = ScreenPixelsPerInchX(), savedY = ScreenPixelsPerInchY();
  // Lengths are inches, or millimetres when metric is set, and pixels are rounded to the nearest:
  // 10 mm at 96 per inch is 10 / 25.4 * 96 = 37.795, so 38.
  const struct {
    int ppi;
    double length;
    bool metric;
    int pixels;
  } toPixels[] = {
      {96, 1.0, false, 96},   {96, 25.4, true, 96},   {96, 10.0, true, 38},  // 37.795
      {96, 0.5, false, 48},   {120, 2.5, false, 300}, {72, 25.4, true, 72},
      {96, -1.0, false, -96}, {96, 0.0, true, 0},     {96, 0.26, true, 1},  // 0.98
  };
  for (const auto& c : toPixels) {
    // The vertical resolution is twice the horizontal one, so half the length must give the same
    // pixels. A routine that used the wrong axis would be out by a factor of two.
    SetScreenPixelsPerInch(c.ppi, c.ppi * 2);
    EXPECT_EQ(UnitsToPixelsX(c.length, c.metric), c.pixels) << c.ppi << " " << c.length;
    EXPECT_EQ(UnitsToPixelsY(c.length / 2, c.metric), c.pixels) << c.ppi << " " << c.length;
  }
  SetScreenPixelsPerInch(96, 120);
  EXPECT_NEAR(PixelsToUnitsX(96, false), 1.0, 1e-12);
  EXPECT_NEAR(PixelsToUnitsX(96, true), 25.4, 1e-12);
  EXPECT_NEAR(PixelsToUnitsX(48, false), 0.5, 1e-12);
  EXPECT_NEAR(PixelsToUnitsY(120, false), 1.0, 1e-12);
  EXPECT_NEAR(PixelsToUnitsY(60, true), 12.7, 1e-12);
  // Whole pixels cannot hold 50 mm exactly: 188.98 rounds to 189, which is 50.006 mm. The
  // tolerance is the size of one pixel.
  EXPECT_NEAR(PixelsToUnitsX(UnitsToPixelsX(50.0, true), true), 50.0, 25.4 / 96);
  // A resolution the display cannot have is ignored.
  SetScreenPixelsPerInch(0, -1);
  EXPECT_EQ(ScreenPixelsPerInchX(), 96);
  EXPECT_EQ(ScreenPixelsPerInchY(), 120);
  SetScreenPixelsPerInch(savedX, savedY);
}
