/*
 * Draws list items into small off-screen images and checks single pixels, then lays out real
 * widgets and checks their geometry. The drawing tests pass a drawing call to Render and read the
 * image back with At, so no window is needed. The layout tests place widgets on a page and compare
 * positions worked out by hand from sizes, gaps and edges. The splitter test shows its window,
 * since it checks true visibility and screen coordinates.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRubberBand>
#include <QTextEdit>
#include <QWidget>

#include "platform/OwnerDraw.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kSilver(192, 192, 192);

// The image starts out green, a colour that none of the pixel checks expect, so a spot that the
// drawing call leaves untouched fails its check. The painter is ended before the image is
// returned, so that all drawing has reached it.
QImage Render(const std::function<void(QPainter&, const QRect&)>& draw, QSize size = QSize(40, 16)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::green);
  QPainter p(&image);
  draw(p, QRect(QPoint(0, 0), size));
  p.end();
  return image;
}

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

}  // namespace

TEST(OwnerDrawTest, ColourItems) {
  for (int i = 0; i < 16; ++i) {
    // In a 40 x 16 item, (20, 8) lies in the middle of the colour swatch, while (0, 0) and (39,
    // 15) are opposite corners of its silver frame.
    const QImage img = Render([i](QPainter& p, const QRect& r) { DrawColourItem(p, r, i, QBrush(kWhite)); });
    EXPECT_EQ(At(img, 20, 8), ToQColor(ColourTable[static_cast<std::size_t>(i)])) << i;
    EXPECT_EQ(At(img, 0, 0), kSilver) << i;
    EXPECT_EQ(At(img, 39, 15), kSilver) << i;
  }
  // Index 16 is one past the last colour: only the background is painted, without swatch or frame.
  const QImage none = Render([](QPainter& p, const QRect& r) { DrawColourItem(p, r, 16, QBrush(kWhite)); });
  EXPECT_EQ(At(none, 20, 8), kWhite);
  EXPECT_EQ(At(none, 0, 0), kWhite);
}

TEST(OwnerDrawTest, BrushStyleItems) {
  const QImage solid = Render([](QPainter& p, const QRect& r) { DrawBrushStyleItem(p, r, 0, QBrush(kWhite)); });
  EXPECT_EQ(At(solid, 20, 8), kSilver);
  EXPECT_EQ(At(solid, 0, 0), QColor(Qt::black));
  const QImage clear = Render([](QPainter& p, const QRect& r) { DrawBrushStyleItem(p, r, 1, QBrush(kWhite)); });
  EXPECT_EQ(At(clear, 20, 8), kWhite);
  EXPECT_EQ(At(clear, 0, 0), QColor(Qt::black));
  // A hatch leaves background between its lines.
  const QImage hatch = Render([](QPainter& p, const QRect& r) { DrawBrushStyleItem(p, r, 2, QBrush(kWhite)); });
  int silver = 0, white = 0;
  // Style 2 is the horizontal hatch, so the scan runs down a column; along a row it could meet a
  // single colour. Rows 0 and 15 are left out because the black frame lies there.
  for (int y = 1; y < 15; ++y) {
    const QColor c = At(hatch, 20, y);
    if (c == kSilver)
      ++silver;
    else if (c == kWhite)
      ++white;
  }
  EXPECT_GT(silver, 0);
  EXPECT_GT(white, 0);
}

TEST(OwnerDrawTest, LineStyleItems) {
  const QImage solid =
      Render([](QPainter& p, const QRect& r) { DrawLineStyleItem(p, r, 0, QString(), QBrush(kWhite), Qt::black); },
             QSize(60, 16));
  // Without text the line starts 12 pixels in, 8 below the top, and runs to the right edge.
  EXPECT_EQ(At(solid, 11, 8), kWhite);
  for (int x = 12; x < 60; ++x) EXPECT_EQ(At(solid, x, 8), QColor(Qt::black)) << x;
  // The row above the line stays white, so the line does not spread upwards.
  EXPECT_EQ(At(solid, 30, 7), kWhite);
  // Style 5 is the one without a pen: the background is painted but no line.
  const QImage none =
      Render([](QPainter& p, const QRect& r) { DrawLineStyleItem(p, r, 5, QString(), QBrush(kWhite), Qt::black); },
             QSize(60, 16));
  EXPECT_EQ(At(none, 30, 8), kWhite);
  const QImage dotted =
      Render([](QPainter& p, const QRect& r) { DrawLineStyleItem(p, r, 2, QString(), QBrush(kWhite), Qt::black); },
             QSize(60, 16));
  int gaps = 0;
  // Each comparison adds 1 for a white pixel, so gaps counts the breaks in the dotted line.
  for (int x = 12; x < 60; ++x) gaps += At(dotted, x, 8) == kWhite;
  EXPECT_GT(gaps, 0);
}

TEST(OwnerDrawTest, StyleTables) {
  // Index 6 maps to a solid line again, just as index 0 does.
  const Qt::PenStyle pens[] = {Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                               Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(PenStyleOf(i), pens[i]) << i;
  const Qt::BrushStyle brushes[] = {Qt::SolidPattern, Qt::NoBrush,      Qt::HorPattern,   Qt::VerPattern,
                                    Qt::FDiagPattern, Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(BrushStyleOf(i), brushes[i]) << i;
  // One check for each direction of the conversion: pure blue must be found at entry 12, and entry
  // 3 must come out as (128, 128, 0).
  EXPECT_EQ(FromQColor(QColor(0, 0, 255)), ColourTable[12]);
  EXPECT_EQ(ToQColor(ColourTable[3]), QColor(128, 128, 0));
}

TEST(OwnerDrawTest, FontMeasurerShortensWithAnEllipsis) {
  const QFont font;
  const TFontMeasurer m(font);
  const std::string text = "Quarterly Report for the Board.odt";
  const int full = m.TextWidth(text);
  EXPECT_GT(full, 0);
  // A text exactly as wide as the room is returned whole; the limit is inclusive.
  EXPECT_EQ(FitTextWithEllipsis(m, full, text), text);
  const std::string fitted = FitTextWithEllipsis(m, full / 2, text);
  ASSERT_GT(fitted.size(), 3u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  // What stands before the three dots must be an unchanged beginning of the text.
  EXPECT_EQ(text.compare(0, fitted.size() - 3, fitted, 0, fitted.size() - 3), 0);
  // Only the part before the dots is held to the limit, so the whole result may be wider than full
  // / 2 by the width of the dots.
  EXPECT_LE(m.TextWidth(fitted.substr(0, fitted.size() - 3)), full / 2);
  // Windows-1252 bytes are measured as the characters they stand for.
  EXPECT_EQ(m.TextWidth("\xE9"), QFontMetrics(font).horizontalAdvance(QString(QChar(0xE9))));
}

TEST(EntryLayoutTest, WidthsAndCentring) {
  // The page is never shown, so isVisible() would be false for all of its children. The layout
  // functions must go by whether a widget was itself hidden, as only the third label is.
  QWidget page;
  QLabel a("Position", &page), b("Company Name", &page), hidden("A very long hidden caption", &page);
  a.resize(40, 13);
  b.resize(70, 13);
  hidden.resize(200, 13);
  hidden.hide();
  // The second argument is the width found so far: 40 beats 10 but not 50, and the hidden label's
  // 200 does not count.
  EXPECT_EQ(MaxVisibleWidth(&a, 10), 40);
  EXPECT_EQ(MaxVisibleWidth(&a, 50), 50);
  EXPECT_EQ(MaxVisibleWidth(&hidden, 50), 50);
  // Empty places in the list are skipped. The widest shown label gives 70; with none shown, as in
  // the next check, the result is 4.
  EXPECT_EQ(MaxCaptionWidth({&a, &b, &hidden, nullptr, nullptr, nullptr, nullptr}), 70);
  EXPECT_EQ(MaxCaptionWidth({&hidden, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}), 4);
  QLineEdit field(&page);
  field.resize(100, 21);
  // The middle of the field minus half the text height, each half rounded down: 21 / 2 = 10 and 13
  // / 2 = 6, so 30 + 10 - 6 = 34.
  EXPECT_EQ(CentredTop(13, 30, &field), 30 + 10 - 6);
}

TEST(EntryLayoutTest, PlaceEntryControl) {
  QWidget page;
  QLineEdit edit(&page);
  edit.setGeometry(10, 20, 150, 21);
  QFrame panel(&page);
  panel.setGeometry(10, 50, 150, 30);
  QWidget button(&page);
  button.resize(18, 5);

  // The button keeps its width of 18 and ends at the right edge 200, or 199 beside a panel. It
  // sits one pixel inside the reference at top and bottom: the edit at 20, 21 high, gives top 21
  // and height 19. Only the low byte of the tag decides on showing, so 0x0201 shows and 0x0100
  // hides. The bounds are set even when the button ends up hidden.
  const struct {
    const char* what;
    QWidget* reference;
    bool referenceShown;
    int tag;
    bool shown;
    QRect bounds;
  } cases[] = {
      {"beside an edit", &edit, true, 1, true, QRect(200 - 18, 21, 18, 19)},
      {"beside a panel", &panel, true, 0x0201, true, QRect(199 - 18, 51, 18, 28)},
      {"low byte of the tag 0", &edit, true, 0x0100, false, QRect(200 - 18, 21, 18, 19)},
      {"hidden reference", &edit, false, 1, false, QRect(200 - 18, 21, 18, 19)},
  };
  for (const auto& c : cases) {
    c.reference->setVisible(c.referenceShown);
    button.setProperty("Tag", c.tag);
    // The button starts each case shown, so a hidden result must come from the call. The reference
    // is shown again afterwards because several cases share the edit.
    button.show();
    PlaceEntryControl(c.reference, &button, 200);
    EXPECT_EQ(IsShown(&button), c.shown) << c.what;
    EXPECT_EQ(button.geometry(), c.bounds) << c.what;
    c.reference->show();
  }
}

// A field beside its label starts at left + label width + 8, here 3 + 70 + 8 = 81, and fills up to
// the right edge: 300 - 81 = 219. The label is centred on a single-line field, 100 + 10 - 6 = 104.
// Without a shown label the field starts at the left edge 3.
TEST(EntryLayoutTest, LayoutFieldRow) {
  struct Case {
    const char* what;
    bool fieldShown, labelShown, withLabel, labelAbove, measureOnly, memo;
    QPoint labelAt;  // (-1, -1): not moved
    QRect fieldAt;   // empty: not moved
    // The top moves on by the height placed plus the gap: 100 + 21 + 4 = 125 for a field, 154 for
    // a memo. With the label above it moves by the label only, 100 + 13 + 4 = 117, and the field
    // stays where it was. A hidden field takes no room.
    int runningTop;  // after
    bool labelShownAfter;
  };
  // Label 60 x 13, field 21 high (memo 50), gap 4, right 300, label width 70, running top 100.
  const Case cases[] = {
      {"label beside the field", true, true, true, false, false, false, QPoint(3, 104), QRect(81, 100, 219, 21), 125,
       true},
      {"memo keeps its label at the top", true, true, true, false, false, true, QPoint(3, 100), QRect(81, 100, 219, 50),
       154, true},
      {"label above", true, true, true, true, false, false, QPoint(3, 100), QRect(), 117, true},
      {"measure only", true, true, true, false, true, false, QPoint(-1, -1), QRect(), 125, true},
      {"without a label", true, true, false, false, false, false, QPoint(-1, -1), QRect(3, 100, 297, 21), 125, true},
      {"hidden label", true, false, true, false, false, false, QPoint(-1, -1), QRect(3, 100, 297, 21), 125, false},
      {"hidden field hides its label", false, true, true, false, false, false, QPoint(-1, -1), QRect(), 100, false},
  };
  for (const Case& c : cases) {
    QWidget page;
    QLabel label("Caption", &page);
    // Label and field start far away from every expected place, so one that was not moved can be
    // told from one that was.
    label.setGeometry(500, 500, 60, 13);
    QWidget* field = c.memo ? static_cast<QWidget*>(new QTextEdit(&page)) : new QLineEdit(&page);
    field->setGeometry(600, 600, 10, c.memo ? 50 : 21);
    field->setVisible(c.fieldShown);
    label.setVisible(c.labelShown);
    int top = 100;
    LayoutFieldRow(&label, field, c.withLabel, c.labelAbove, c.measureOnly, 4, 300, 70, top);
    EXPECT_EQ(top, c.runningTop) << c.what;
    EXPECT_EQ(label.pos(), c.labelAt == QPoint(-1, -1) ? QPoint(500, 500) : c.labelAt) << c.what;
    EXPECT_EQ(label.size(), QSize(60, 13)) << c.what;
    EXPECT_EQ(field->geometry(), c.fieldAt.isEmpty() ? QRect(600, 600, 10, c.memo ? 50 : 21) : c.fieldAt) << c.what;
    EXPECT_EQ(IsShown(&label), c.labelShownAfter) << c.what;
  }

  // The variant with its own left edge.
  QWidget page;
  QLabel label("Caption", &page);
  label.resize(60, 13);
  QLineEdit field(&page);
  field.resize(10, 21);
  int top = 10;
  // The same sums from left edge 150: the field starts at 150 + 50 + 8 = 208 and is 400 - 208 =
  // 192 wide, the label's top is 10 + 10 - 6 = 14, and the next row starts at 10 + 21 + 2 = 33.
  // The second call carries on from that top.
  LayoutFieldRowEx(150, &label, &field, true, false, false, 2, 400, 50, top);
  EXPECT_EQ(label.pos(), QPoint(150, 14));
  EXPECT_EQ(field.geometry(), QRect(208, 10, 192, 21));
  EXPECT_EQ(top, 33);
  LayoutFieldRowEx(150, &label, &field, false, false, false, 2, 400, 50, top);
  EXPECT_EQ(field.geometry(), QRect(150, 33, 250, 21));
}

TEST(EntryLayoutTest, SplitterBar) {
  QWidget window;
  window.resize(300, 200);
  QWidget pane(&window);
  pane.setGeometry(10, 20, 280, 150);
  window.show();
  QRect last;
  DrawSplitterBar(40, &pane, last, false);
  // last holds the bar in screen coordinates, while the bar itself is a child of the pane and uses
  // the pane's own. It is 3 wide and as high as the pane.
  EXPECT_EQ(last, QRect(pane.mapToGlobal(QPoint(40, 0)), QSize(3, 150)));
  auto* bar = pane.findChild<QRubberBand*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->geometry(), QRect(40, 0, 3, 150));
  // Dragging on moves the existing bar; a second one would be left behind on the pane.
  DrawSplitterBar(60, &pane, last, false);
  EXPECT_EQ(bar->geometry(), QRect(60, 0, 3, 150));
  EXPECT_EQ(pane.findChildren<QRubberBand*>().size(), 1);
  // The final call hides the bar instead of moving it.
  DrawSplitterBar(0, &pane, last, true);
  EXPECT_FALSE(bar->isVisible());
}
