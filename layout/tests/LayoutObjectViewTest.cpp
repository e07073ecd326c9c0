// The designer's view of a layout object: its bounds on the section, pixels and millimetres, the
// text it shows, the press that goes to the designer, and painting every kind.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "core/CommonText.h"
#include "core/tests/support/PrintFixture.h"
#include "layout/LayoutObjectView.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Writes down the calls a view makes to its designer, so that their order can be compared as a
// list of strings.
class TRecordingDesigner : public ILayoutDesigner {
 public:
  // The answer PlacePending gives: true means that the press was used to place a new object.
  bool place = false;
  std::vector<std::string> calls;
  bool PlacePending(int section, const QPoint&) override {
    calls.push_back("place " + std::to_string(section));
    return place;
  }
  void ObjectPressed(TLayoutObjectView&, int section, bool shift) override {
    calls.push_back("pressed " + std::to_string(section) + (shift ? " shift" : ""));
  }
  void RefreshDesignerState() override { calls.push_back("refresh"); }
};

class LayoutObjectViewTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    panel_.resize(300, 200);
    // The view reads its section number from this property; it comes back as the 1 in the recorded
    // calls.
    panel_.setProperty("Tag", 1);  // the header
  }
  TLayoutObjectView* View(int kind) {
    // The object is measured in millimetres, 30 x 10 at 10, 5, and the view works out its pixels
    // from that when it is built. The panel owns the view.
    auto object = CreateLayoutObject(kind, 1, "Surname", 2, true, 0);
    object->Left = 10, object->Top = 5, object->Width = 30, object->Height = 10;
    return new TLayoutObjectView(&panel_, std::move(object), &designer_);
  }
  QWidget panel_;
  TRecordingDesigner designer_;
};

// A negative top becomes 0 and a 5 x 5 size grows to 10 x 10. On the 300 x 200 panel a 100 x 100
// box at 250, 150 is cut to 50 x 50, so the position is kept and the size gives way.
TEST_F(LayoutObjectViewTest, BoundsStayOnTheSectionAndAtLeastTenPixels) {
  TLayoutObjectView* view = View(okDataField);
  view->SetBounds(20, -4, 5, 5);
  EXPECT_EQ(view->geometry(), QRect(20, 0, 10, 10));
  view->SetBounds(250, 150, 100, 100);
  EXPECT_EQ(view->geometry(), QRect(250, 150, 50, 50));
}

TEST_F(LayoutObjectViewTest, PixelsFollowTheMillimetresAndBack) {
  TLayoutObjectView* view = View(okDataField);
  EXPECT_EQ(view->x(), UnitsToPixelsX(10, true));
  EXPECT_EQ(view->width(), UnitsToPixelsX(30, true));
  view->SetBounds(96, 48, 192, 96);  // at 96 pixels an inch
  // Carries the pixel bounds back into the object's millimetres. The comparison allows a tiny
  // difference because the units are floating point.
  view->SyncToObject();
  EXPECT_NEAR(view->Object().Left, PixelsToUnitsX(96, true), 1e-9);
  EXPECT_NEAR(view->Object().Height, PixelsToUnitsY(96, true), 1e-9);
}

TEST_F(LayoutObjectViewTest, DesignTextsByKind) {
  EXPECT_EQ(View(okDataField)->DesignText(), "{Surname}");
  EXPECT_EQ(View(okPageNumber)->DesignText(), "{1}");
  // The expected date is a constant, so the fixture has to supply a fixed day and not the real
  // one.
  EXPECT_EQ(View(okDatePrinted)->DesignText(), "{10/03/2024}");
}

TEST_F(LayoutObjectViewTest, APressPlacesAPendingObjectOrSelects) {
  TLayoutObjectView* view = View(okDataField);
  // The same event serves both presses. It carries Shift so that the flag passed to ObjectPressed
  // can be seen.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::ShiftModifier);
  designer_.place = true;
  QCoreApplication::sendEvent(view, &press);
  // When the designer uses the press for a pending object, the view stops there: the object under
  // the mouse is not selected.
  EXPECT_EQ(designer_.calls, (std::vector<std::string>{"place 1"}));
  designer_.place = false;
  designer_.calls.clear();
  QCoreApplication::sendEvent(view, &press);
  // With nothing pending, the designer is still asked first, then told of the press, and its state
  // is refreshed last.
  EXPECT_EQ(designer_.calls, (std::vector<std::string>{"place 1", "pressed 1 shift", "refresh"}));
}

TEST_F(LayoutObjectViewTest, EditingGoesToTheDesignersEditor) {
  TLayoutObjectView* view = View(okStaticText);
  EXPECT_FALSE(view->EditProperties());  // no editor yet
  int edits = 0;
  // The editor is shared by all views, so the one returned here is put back at the end of the
  // test. Its counter shows how often it was really called.
  auto previous = SetLayoutObjectEditor([&](TLayoutObjectView&) { return ++edits > 0; });
  EXPECT_TRUE(view->EditProperties());
  auto lone =
      std::make_unique<TLayoutObjectView>(nullptr, CreateLayoutObject(okDataField, 1, "F", 0, false, 0), nullptr);
  EXPECT_FALSE(lone->EditProperties());  // a data box without a designer
  // Still 1: the view without a designer returned false and never reached the editor.
  EXPECT_EQ(edits, 1);
  SetLayoutObjectEditor(previous);
}

TEST_F(LayoutObjectViewTest, EveryKindPaints) {
  // Counts on the kinds being numbered from 0 without gaps up to okPageNumber; a kind added after
  // that one would not be painted here.
  for (int kind = 0; kind <= okPageNumber; ++kind) {
    SCOPED_TRACE(kind);
    TLayoutObjectView* view = View(kind);
    QImage image(view->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view->Paint(painter);
    // A line of thickness 1 gets 4 pixels more, whatever the width of 30 set by View; the
    // horizontal line does the same with its height.
    if (kind == okVertLine) {
      EXPECT_EQ(view->width(), 1 + 4);
    }
    if (kind == okHorzLine) {
      EXPECT_EQ(view->height(), 1 + 4);
    }
  }
}

TEST_F(LayoutObjectViewTest, TheDesignFrameShowsOnEveryEdgeBesideTheBorder) {
  for (int kind : {okDataField, okStaticText, okRectangle}) {
    SCOPED_TRACE(kind);
    TLayoutObjectView* view = View(kind);
    QImage image(view->size(), QImage::Format_RGB32);
    // Filled with black so that silver found on an edge must have come from Paint.
    image.fill(Qt::black);
    QPainter painter(&image);
    view->Paint(painter);
    painter.end();
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
    const int w = view->width(), h = view->height();
    // Takes the middle pixel of the left, right, top and bottom edges. The last column is w - 1
    // and the last row h - 1.
    for (QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
      EXPECT_EQ(image.pixel(edge), silver) << edge.x() << "," << edge.y();
  }
}

}  // namespace
