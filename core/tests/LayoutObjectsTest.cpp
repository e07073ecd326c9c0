// Layout objects: their records in the layout file (one of each kind, byte by byte), their
// texts, and what they print on a page (recorded calls).
#include <gtest/gtest.h>

#include "core/LayoutFile.h"
#include "core/LayoutObjects.h"
#include "core/PrintFiles.h"
#include "core/ReportRecorder.h"
#include "core/Stream.h"
#include "core/tests/support/ByteBuilder.h"
#include "core/tests/support/PrintFixture.h"

namespace {

// One object record as the file holds it (version 6 and later with the join byte).
std::string ObjectRecord(int kind, const std::string& field, int fieldKind, const std::string& font,
                         const std::string* tail = nullptr, int version = 10) {
  TByteBuilder b;
  b.Word(kind).Word(1).Word(1).Text(field).Word(2).Word(fieldKind);
  // Version 5 and older have no join byte. Reading one where it is absent would shift all the
  // values after it by a byte.
  if (version >= 6) b.Flag(true);
  // Alignment comes first, then the background colour, and the border colour and width close the
  // line. The cast is needed because the border colour has its top bit set and does not fit a
  // signed 32-bit literal.
  b.Byte(1).Long(0x00FFEEDD).Byte(1).Long(static_cast<std::int32_t>(0x80000008u)).Byte(2).Word(3);
  // The four reals are the object's place and size in millimetres, from Left (20) to Height (10);
  // the font's colour, size and style follow.
  b.Real(20).Real(5).Real(50).Real(10).Long(0x000000FF).Word(12).Byte(fsBold | fsItalic);
  // The font name fills a fixed 32 bytes: a length byte, up to 31 characters, and zeros to the
  // end. "Arial" is the byte 5, five letters and 26 zeros; a name of 40 characters is stored as
  // its first 31 with the length 31.
  std::string name(32, '\0');
  name[0] = static_cast<char>(font.size() > 31 ? 31 : font.size());
  name.replace(1, font.size() > 31 ? 31 : font.size(), font.substr(0, 31));
  b.Raw(name);
  // A null tail writes nothing at all, which differs from an empty text. In the table below, kinds
  // 3, 7, 13 and 15 have a tail: the picture's file name, or the format of the date or page
  // number.
  if (tail) b.Text(*tail);
  return b.Bytes();
}

class LayoutObjectsTest : public PrintFixture {
 protected:
  // Gives text a predictable size, 2 mm a character and 5 mm a line at font size 10, so positions
  // can be worked out by hand.
  TFixedMeasurer measurer_;
};

TEST_F(LayoutObjectsTest, EveryKindReadsItsRecordAndWritesTheSameBytes) {
  const std::string format = "dd/mm/yyyy";
  const std::string picture = "C:\\PICTURES\\LOGO.BMP";
  const std::string pageFormat = "Page %.2d";
  struct Case {
    int kind;
    const std::string* tail;
    const char* className;
  };
  // Kind 42 is one the program does not know. It reads as a record without a tail and keeps its
  // number, so saving the layout again does not lose or alter it.
  const Case cases[] = {{0, nullptr, "data"},      {1, nullptr, "data"},      {2, nullptr, "memo"},
                        {3, &picture, "graphic"},  {4, nullptr, "vertical"},  {5, nullptr, "horizontal"},
                        {6, nullptr, "rectangle"}, {7, &format, "date"},      {13, &format, "date"},
                        {14, nullptr, "return"},   {15, &pageFormat, "page"}, {42, nullptr, "data"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string bytes = ObjectRecord(c.kind, "Surname", 0, "Times New Roman", c.tail);
    TStream in(bytes);
    auto object = ReadLayoutObject(10, in, nullptr);
    ASSERT_FALSE(in.Failed());
    // Nothing may be left over: a kind whose tail was not read would still pass the field checks,
    // but the next object in a file would start at the wrong byte.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(object->Kind, c.kind);
    EXPECT_EQ(object->Alignment, 1);
    EXPECT_EQ(object->BackgroundColour, 0x00FFEEDD);
    EXPECT_EQ(static_cast<std::uint32_t>(object->BorderColour), 0x80000008u);  // kept as stored
    EXPECT_EQ(object->BorderWidth, 3);
    EXPECT_DOUBLE_EQ(object->Left, 20);
    EXPECT_DOUBLE_EQ(object->Height, 10);
    EXPECT_EQ(object->Font.Name, "Times New Roman");
    EXPECT_EQ(object->Font.Size, 12);
    // Kinds 3 to 6, the graphic, the two lines and the rectangle, have no text; the unknown kind
    // 42 does.
    EXPECT_EQ(object->HasText(), c.kind != 3 && (c.kind < 4 || c.kind > 6));
    if (c.kind == 3) {
      EXPECT_EQ(static_cast<TGraphicBox&>(*object).FileName, picture);
    }
    TStream out;
    object->SaveToStream(out);
    // Comparing the bytes also covers the values not checked singly above, such as the font's
    // colour and style.
    EXPECT_EQ(out.Bytes(), bytes);
  }
}

TEST_F(LayoutObjectsTest, OlderRecordsReadJoinedAndLongFontNamesAreCut) {
  // The version passed to the reader must match the one the record was built for, as the record
  // itself does not say whether the join byte is there.
  const std::string old = ObjectRecord(0, "Surname", 0, "Arial", nullptr, 5);
  TStream in(old);
  auto object = ReadLayoutObject(5, in, nullptr);
  ASSERT_FALSE(in.Failed());
  EXPECT_TRUE(object->Fields.At(0)->Join);

  auto box = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0);
  // The cut happens on the way through the file: 40 characters are set on the object, and 31 come
  // back.
  box->Font.Name = std::string(40, 'F');
  TStream out;
  box->SaveToStream(out);
  TStream back(out.Bytes());
  EXPECT_EQ(ReadLayoutObject(10, back, nullptr)->Font.Name, std::string(31, 'F'));
}

TEST_F(LayoutObjectsTest, TextsOfStaticDatePageAndReturnAddressObjects) {
  auto memo = CreateLayoutObject(okStaticText, 1, "Hello there", 0, false, 0);
  // The last argument limits the length, so "Hello there" is cut to its first 5 characters.
  EXPECT_EQ(memo->GetMergedText({}, 1, 5), "Hello");
  auto date = CreateLayoutObject(okDate, 1, "Date", 0, false, 0);
  EXPECT_EQ(date->GetMergedText({}, 1, 255), "");  // 0.0 prints nothing
  auto printed = CreateLayoutObject(okDatePrinted, 1, "Date", 0, false, 0);
  // The printing date comes from the fixture's clock and needs no record, whereas okDate above
  // finds no value in an empty one.
  EXPECT_EQ(printed->GetMergedText({}, 1, 255), "10/03/2024");
  auto page = CreateLayoutObject(okPageNumber, 1, "Page", 0, false, 0);
  // The second argument is the page number, which the other kinds here ignore.
  EXPECT_EQ(page->GetMergedText({}, 12, 255), "12");
  auto ret = CreateLayoutObject(okReturnAddress, 1, "Return", 0, false, 0);
  static_cast<TReturnAddress&>(*ret).ReturnAddress = "Me";
  EXPECT_EQ(ret->GetMergedText({}, 1, 255), "Me");
}

TEST_F(LayoutObjectsTest, PageNumberFormatsTakeOnlyTheNumberSpecifiers) {
  // The precision is a minimum number of digits, filled with zeros: 7 under "%.3d" is "007", and
  // 12 under "%.1d" stays "12".
  EXPECT_EQ(FormatPageNumber("%.1d", 12), "12");
  EXPECT_EQ(FormatPageNumber("Page %.3d of it", 7), "Page 007 of it");
  // The format comes out of a layout file and there is just one number to print, so "%s", "%n" and
  // "%x" must stay plain text; a printf call would look for arguments that were not passed. "%%"
  // is not folded into one sign either.
  EXPECT_EQ(FormatPageNumber("%s %n %x %d%%", 4), "%s %n %x 4%%");
  EXPECT_EQ(FormatPageNumber("%.", 4), "%.");
}

TEST_F(LayoutObjectsTest, SectionEdgesFollowTheCellAndTheUnprintableMargin) {
  auto box = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0);
  box->Left = 20;
  box->Width = 50;
  box->Top = 5;
  box->Height = 10;
  // The 6 is the page's left unprintable margin, which counts only in the second half of this
  // test.
  TRecordingCanvas page(measurer_, {210, 297, 6, 4, 4});
  // The cell's top is 30 and its left 70, with a further 8 down. Left is 70 + 20 = 90 and Right 90
  // + 50 = 140; Top is 30 + 8 + 5 = 43 and Bottom 43 + 10 = 53.
  TRectMM r = box->ObjectSection(page, {30, 70, 8, false});
  EXPECT_DOUBLE_EQ(r.Left, 90);
  EXPECT_DOUBLE_EQ(r.Right, 140);
  EXPECT_DOUBLE_EQ(r.Top, 43);
  EXPECT_DOUBLE_EQ(r.Bottom, 53);
  // With the flag set the section moves right by the margin of 6, from 90 to 96, and keeps its
  // width of 50.
  r = box->ObjectSection(page, {30, 70, 8, true});
  EXPECT_DOUBLE_EQ(r.Left, 96);
  EXPECT_DOUBLE_EQ(r.Right, 146);
}

TEST_F(LayoutObjectsTest, BorderlessBackgroundFillsToWholeMillimetresHalfToEven) {
  auto box = CreateLayoutObject(okRectangle, 1, "", 0, false, 0);
  // Without a border the area grows by 1 mm on each side and is then rounded. Left and right show
  // the rounding rule: rounding halves up would give 1 and 5 in place of 0 and 4.
  box->BorderWidth = 0;
  box->Left = 1.5;  // section left 1.5 - 1 = 0.5 -> 0 (even)
  box->Width = 2;   // right 3.5 + 1 = 4.5 -> 4
  box->Top = 2.5;   // 1.5 -> 2
  box->Height = 2;  // 5.5 -> 6
  TRecordingCanvas page(measurer_, {});
  box->PrintOnReport(page, {}, {0, 0, 0, false});
  const TDrawCall& fill = page.Page().Calls.back();
  ASSERT_EQ(fill.Op, TDrawOp::Fill);
  EXPECT_DOUBLE_EQ(fill.X1, 0);
  EXPECT_DOUBLE_EQ(fill.X2, 4);
  EXPECT_DOUBLE_EQ(fill.Y1, 2);
  EXPECT_DOUBLE_EQ(fill.Y2, 6);

  box->BorderWidth = 2;
  // A new page starts an empty list of calls, so the indexes below count from this print alone.
  page.StartPage(1);
  box->PrintOnReport(page, {}, {0, 0, 0, false});
  ASSERT_EQ(page.Page().Calls[1].Op, TDrawOp::Pen);
  // The border width is in pixels at 96 to the inch and the pen's in millimetres: 2 * 25.4 / 96 is
  // about 0.53. The bordered rectangle keeps its edge at 0.5, without rounding.
  EXPECT_DOUBLE_EQ(page.Page().Calls[1].X1, 2 * 25.4 / 96);
  EXPECT_EQ(page.Page().Calls[2].Op, TDrawOp::Rectangle);
  EXPECT_DOUBLE_EQ(page.Page().Calls[2].X1, 0.5);
}

TEST_F(LayoutObjectsTest, MemoBreaksLinesInTheSectionAlignsThemAndStopsAtTheBottom) {
  auto memo = CreateLayoutObject(okStaticText, 1, "aaa bbb ccc ddd", 0, false, 1);
  memo->Font.Size = 10;  // 2 mm a character, 5 mm a line
  memo->Left = 10;
  memo->Width = 16;   // 8 characters
  // Both lines just fit, at 5 mm each.
  memo->Height = 10;  // two lines
  TRecordingCanvas page(measurer_, {});
  memo->PrintOnReport(page, {}, {0, 0, 0, false});
  std::vector<TDrawCall> texts;
  for (const auto& c : page.Page().Calls)
    if (c.Op == TDrawOp::Text) texts.push_back(c);
  // "aaa bbb" has 7 characters and fits into 8; adding " ccc" would make 11, so the line breaks
  // there and the space at the break is dropped.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].Text, "aaa bbb");
  // The right edge is 10 + 16 = 26 and the line is 7 * 2 = 14 wide, so it starts at 12.
  EXPECT_DOUBLE_EQ(texts[0].X1, 26 - 14);  // right-aligned
  EXPECT_EQ(texts[1].Text, "ccc ddd");
  EXPECT_DOUBLE_EQ(texts[1].Y1, 5);

  auto empty = CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0);
  page.StartPage(1);
  empty->PrintOnReport(page, {}, {0, 0, 0, false});
  ASSERT_FALSE(page.Page().Calls.empty());
  EXPECT_EQ(page.Page().Calls.back().Op, TDrawOp::Rectangle);  // background and border only
}

TEST_F(LayoutObjectsTest, LinesAndMissingPicturesPrintWhatTheyHave) {
  auto v = CreateLayoutObject(okVertLine, 1, "", 0, false, 0);
  v->Left = 5, v->Top = 1, v->Width = 2, v->Height = 30;
  TRecordingCanvas page(measurer_, {});
  v->PrintOnReport(page, {}, {10, 0, 0, false});
  ASSERT_EQ(page.Page().Calls.size(), 2u);
  // The line runs down the object's left edge, from 10 + 1 = 11 to 11 + 30 = 41. The object's
  // width of 2 plays no part.
  EXPECT_EQ(page.Page().Calls[1], (TDrawCall{TDrawOp::Line, 5, 11, 5, 41, 0, 0, 0, ""}));
  auto h = CreateLayoutObject(okHorzLine, 1, "", 0, false, 0);
  h->Left = 5, h->Top = 1, h->Width = 20, h->Height = 2;
  page.StartPage(1);
  h->PrintOnReport(page, {}, {0, 0, 0, false});
  // It runs along the top edge, from 5 to 5 + 20 = 25; here the height plays no part.
  EXPECT_EQ(page.Page().Calls[1], (TDrawCall{TDrawOp::Line, 5, 1, 25, 1, 0, 0, 0, ""}));
  auto g = CreateLayoutObject(okGraphic, 1, "", 0, false, 0);
  page.StartPage(1);
  g->PrintOnReport(page, {}, {0, 0, 0, false});
  // A graphic without a file name draws nothing, not even a background or border.
  EXPECT_TRUE(page.Page().Calls.empty());
}

TEST_F(LayoutObjectsTest, PicturesNamedByAWindowsPathResolveByTheirLastComponent) {
  EXPECT_EQ(ResolvePictureFile(""), "");
  // A picture that cannot be found gives an empty name, the same answer as for no name, so callers
  // have one case to test.
  EXPECT_EQ(ResolvePictureFile("C:\\NOWHERE\\NONE.BMP"), "");
  const std::string here = dir_.File("logo.bmp");
  WriteBytes(here, "BM");
  EXPECT_EQ(ResolvePictureFile(here), here);
}

TEST_F(LayoutObjectsTest, LayoutFileKeepsItsSectionsAndEmptySectionsAreMinusOne) {
  TLayoutSections sections;
  sections[lsBody].push_back(CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0));
  sections[lsFooter].push_back(CreateLayoutObject(okPageNumber, 1, "Page", 0, false, 2));
  ASSERT_TRUE(SaveLayoutObjects(7, sections));
  const std::string bytes = ReadBytes(Config("00000007.TPL"));
  // An empty section is stored as the 16-bit value -1, two 0xFF bytes, and not as a count of 0.
  EXPECT_EQ(bytes.substr(8, 2), std::string("\xFF\xFF", 2));  // the empty header
  TLayoutSections back;
  EXPECT_EQ(LoadLayoutObjects(7, nullptr, back).State, TPrintFileState::Ok);
  EXPECT_TRUE(back[lsHeader].empty());
  ASSERT_EQ(back[lsBody].size(), 1u);
  ASSERT_EQ(back[lsFooter].size(), 1u);
  EXPECT_EQ(back[lsFooter][0]->Kind, okPageNumber);
  // The format was not set after creation, so this is the default that the object was created with
  // and that the file carried.
  EXPECT_EQ(static_cast<TPageNumber&>(*back[lsFooter][0]).Format, "%.1d");
  TLayoutSections none;
  // A layout with no object file is reported as missing, which callers can tell apart from a
  // damaged one.
  EXPECT_EQ(LoadLayoutObjects(8, nullptr, none).State, TPrintFileState::Missing);
}

TEST_F(LayoutObjectsTest, SystemColoursDrawAsFixedColours) {
  // A TColor keeps red in its lowest byte, while the result has red in the highest of three:
  // 0x0000FF becomes 0xFF0000.
  EXPECT_EQ(ColourToRgb(0x000000FF), 0xFF0000u);
  // With the top bit set, the low byte is the number of a system colour. 5 draws as white and 8 as
  // black, and the unknown number 255 falls back to black.
  EXPECT_EQ(ColourToRgb(static_cast<TColor>(0x80000005u)), 0xFFFFFFu);
  EXPECT_EQ(ColourToRgb(static_cast<TColor>(0x80000008u)), 0x000000u);
  EXPECT_EQ(ColourToRgb(static_cast<TColor>(0x800000FFu)), 0x000000u);
}

}  // namespace
