// Placing new objects in the designer: data boxes three times as wide as their text (and high
// when multi-line), dates sized by their format, lines in black, large pictures at a fifth, and
// the dialogs whose Cancel places nothing.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "core/LayoutList.h"
#include "core/tests/support/PrintFixture.h"
#include "layout/LayoutObjectCreate.h"
#include "layout/LayoutObjectView.h"
#include "platform/PainterCanvas.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Replaces the layout list with an empty one and keeps a copy of the creation dialogs. Both are
// shared beyond the fixture, so TearDown has to put them back or a picture or text dialog set by
// one test would answer in the next.
class LayoutObjectCreateTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // Large enough that a box three times the width of its text is not cut at the edge of the
    // panel.
    panel_.resize(2000, 2000);
    saved_ = LayoutCreationDialogs();
    SetLayoutList(std::make_unique<TLayoutList>());
  }
  void TearDown() override {
    LayoutCreationDialogs() = saved_;
    SetLayoutList(nullptr);
    PrintFixture::TearDown();
  }
  // Creates a view at 10, 20 with no designer. A null result means nothing was placed; otherwise
  // the view is a child of panel_.
  TLayoutObjectView* Place(int kind, const std::string& name = "Surname", int code = 2) {
    return CreateLayoutObjectView(&panel_, nullptr, 10, 20, name, code, kind, 1, true, 0);
  }
  QWidget panel_;
  TLayoutCreationDialogs saved_;
};

TEST_F(LayoutObjectCreateTest, DataBoxesAreThreeTimesTheirText) {
  TLayoutObjectView* box = Place(okDataField);
  ASSERT_NE(box, nullptr);
  const QRect text = MeasureObjectText(QPoint(10, 20), "{Surname}", box->Object().Font, 1, false);
  // The width is tripled but a single-line box keeps the height of its text; the multi-line box
  // below triples its height as well.
  EXPECT_EQ(box->geometry(), QRect(10, 20, 3 * text.width(), text.height()));
  EXPECT_EQ(box->Object().Font.Name, "Arial");
  EXPECT_EQ(box->Object().Font.Size, 8);
  TLayoutObjectView* address = Place(okMultiLineField, "Address", 5);
  const QRect lines = MeasureObjectText(QPoint(10, 20), "{Address}", address->Object().Font, 1, false);
  EXPECT_EQ(address->height(), 3 * lines.height());
  EXPECT_EQ(Place(okHorzLine)->Object().BorderColour, 0);
  const QFontMetrics m(ReportQFont(box->Object().Font));
  // Page numbers are sized by a fixed sample text in the default font, not by the field name
  // passed to Place.
  EXPECT_EQ(Place(okPageNumber)->width(), m.horizontalAdvance(QStringLiteral("{##W")));
}

TEST_F(LayoutObjectCreateTest, LargePicturesArePlacedAtAFifth) {
  const std::string file = dir_.File("big.png");
  // At a fifth, 1000 x 600 pixels become the 200 x 120 expected below.
  QImage(1000, 600, QImage::Format_RGB32).save(QString::fromStdString(file));
  LayoutCreationDialogs().ChoosePicture = [&] { return file; };
  TLayoutObjectView* picture = Place(okGraphic);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->size(), QSize(200, 120));
  // A chosen file that cannot be found counts like a cancelled dialog: no view is made.
  LayoutCreationDialogs().ChoosePicture = [&] { return dir_.File("missing.png"); };
  EXPECT_EQ(Place(okGraphic), nullptr);
}

TEST_F(LayoutObjectCreateTest, CancelledDialogsPlaceNothing) {
  EXPECT_EQ(Place(okStaticText), nullptr);     // no editor: cancelled
  EXPECT_EQ(Place(okReturnAddress), nullptr);  // no return address and no dialog
  // Stands in for the text editor: it fills the first field and returns true, which accepts the
  // new object.
  LayoutCreationDialogs().EditStaticText = [](TLayoutObjectView& view) {
    SetFieldValue(0, "Dear Sir or Madam", view.Object().Fields);
    return true;
  };
  TLayoutObjectView* memo = Place(okStaticText);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->DesignText(), "Dear Sir or Madam");
  // Once a return address exists, the object is placed without a dialog.
  SetReturnAddress("Me\r\nHere");
  EXPECT_NE(Place(okReturnAddress), nullptr);
  // The memo and the return address; the two cancelled attempts left no half-made view on the
  // panel.
  EXPECT_EQ(panel_.findChildren<TLayoutObjectView*>().size(), 2u);
}

}  // namespace
