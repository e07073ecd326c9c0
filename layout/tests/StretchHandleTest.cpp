// The move and size handle over object views on a section panel: which presses it keeps and
// which reach the widget below, moving, resizing and snapping by mouse, the arrow keys, align,
// stacking, the font, Locked, and attaching across sections.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QTest>
#include <functional>

#include "core/ReportCanvas.h"
#include "layout/LayoutObjectView.h"
#include "layout/StretchHandle.h"
#include "platform/FontDialog.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// Drives the selection handle with hand-made mouse and key events over object views on two section
// panels. The recording designer notes which object was pressed and, when selectOn is set, selects
// it as the real designer would; the recording panels note the presses that pass through. The
// handle surrounds the attached objects, 2 pixels out at the left and top and 5 pixels larger in
// width and height, and sits in their panel. Tests attach objects, send events in panel
// coordinates, then compare object bounds, Changed and the count of OnBoundsChanged calls.
class TRecordingDesigner : public ILayoutDesigner {
 public:
  std::vector<std::string> calls;
  // Selects as the designer does: a pressed object alone on this handle.
  TStretchHandle* selectOn = nullptr;
  // False says that no new object is waiting to be placed, so a press goes on to the object.
  bool PlacePending(int, const QPoint&) override { return false; }
  void ObjectPressed(TLayoutObjectView& object, int, bool) override {
    calls.push_back("pressed " + object.objectName().toStdString());
    if (selectOn) {
      // Attach adds to the selection, so it is emptied first to leave the pressed object alone.
      selectOn->Detach();
      selectOn->Attach(&object);
    }
  }
  void RefreshDesignerState() override {}
};

// A section panel that records the presses and releases it receives.
class TRecordingPanel : public QWidget {
 public:
  using QWidget::QWidget;
  std::vector<std::pair<QEvent::Type, QPoint>> received;

 protected:
  // The base handler is not called, as it would ignore the event and send it on to the window.
  void mousePressEvent(QMouseEvent* e) override { received.emplace_back(e->type(), e->position().toPoint()); }
  void mouseReleaseEvent(QMouseEvent* e) override { received.emplace_back(e->type(), e->position().toPoint()); }
};

class StretchHandleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(600, 500);
    body_ = new TRecordingPanel(&window_);
    body_->setGeometry(0, 0, 500, 400);
    body_->setProperty("Tag", 0);
    header_ = new TRecordingPanel(&window_);
    header_->setGeometry(0, 400, 500, 100);
    header_->setProperty("Tag", 1);
    // Starts as a child of the window; Attach moves it into the panel of the attached object, and
    // Detach brings it back.
    handle_ = new TStretchHandle(&window_);
    handle_->setObjectName(QStringLiteral("Handles"));
    handle_->OnBoundsChanged = [this] { ++boundsChanged_; };
    // Shown here because isVisible of the handle is true just when its parents are visible too.
    window_.show();
  }

  // The view belongs to its panel. It needs its own show call, since a child added to a window
  // already shown stays hidden.
  TLayoutObjectView* Object(const char* name, QRect r, QWidget* panel = nullptr) {
    auto* view =
        new TLayoutObjectView(panel ? panel : body_, CreateLayoutObject(okStaticText, 1, "", 0, false, 0), &designer_);
    view->setObjectName(QLatin1String(name));
    view->SetBounds(r.x(), r.y(), r.width(), r.height());
    view->show();
    return view;
  }

  // Mouse events at points of the section panel, sent to the handle in its own coordinates.
  void Send(QEvent::Type type, QPoint panelPoint, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The handle is a child of the panel, so its position is subtracted. This is worked out for
    // each event, because the handle moves between events. An object must be attached, or the
    // handle is not in the panel at all.
    const QPointF local = panelPoint - handle_->pos();
    QMouseEvent e(type, local, local, handle_->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(handle_, &e);
  }
  void Hover(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
  void Press(QPoint p) { Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
  void DragTo(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
  // After a release the button is named as the cause but is no longer among those held down.
  void Release(QPoint p) { Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
  // One move is enough when the handle keeps the press, since the distance then counts from the
  // press.
  void Drag(QPoint from, QPoint to) {
    Press(from);
    DragTo(to);
    Release(to);
  }
  // Sent straight to the handle, so it does not depend on keyboard focus.
  void Key(int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(handle_, &e);
  }

  QWidget window_;
  TRecordingPanel* body_ = nullptr;
  TRecordingPanel* header_ = nullptr;
  TStretchHandle* handle_ = nullptr;
  TRecordingDesigner designer_;
  int boundsChanged_ = 0;
};

// A covers x 20 to 59 and y 20 to 39, so 61 is two pixels to its right and 41 two below. B starts
// at 200, 100, so 198 and 98 are the last points kept on those sides.
TEST_F(StretchHandleTest, APressWithinTwoPixelsOfAnObjectIsKeptFurtherOutItReachesThePanel) {
  // Two objects far apart: the handle spans both, so it lies over the space between them.
  TLayoutObjectView* a = Object("A", {20, 20, 40, 20});
  TLayoutObjectView* b = Object("B", {200, 100, 40, 20});
  // A null object is ignored and leaves the selection empty.
  handle_->Attach(nullptr);
  EXPECT_EQ(handle_->Count(), 0);
  handle_->Attach(a);
  handle_->Attach(b);
  ASSERT_EQ(handle_->Count(), 2);
  const struct {
    const char* name;
    QPoint at;
    bool kept;
  } cases[] = {
      {"two left of B", {198, 110}, true}, {"three left of B", {197, 110}, false},
      {"two below A", {30, 41}, true},     {"three below A", {30, 42}, false},
      {"two right of A", {61, 30}, true},  {"three right of A", {62, 30}, false},
      {"two above B", {210, 98}, true},    {"three above B", {210, 97}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    body_->received.clear();
    Press(c.at);
    EXPECT_EQ(handle_->Dragging(), c.kept);
    Release(c.at);
    EXPECT_FALSE(handle_->Dragging());
    if (c.kept) {
      EXPECT_TRUE(body_->received.empty());
    } else {
      // A press passed on takes its release with it, both in panel coordinates, so the panel sees
      // a whole click.
      ASSERT_EQ(body_->received.size(), 2u);
      EXPECT_EQ(body_->received[0], std::make_pair(QEvent::MouseButtonPress, c.at));
      EXPECT_EQ(body_->received[1], std::make_pair(QEvent::MouseButtonRelease, c.at));
    }
  }
  // Nothing moved.
  EXPECT_EQ(handle_->Child(0)->geometry(), QRect(20, 20, 40, 20));
  // An index outside the selection gives null instead of failing.
  EXPECT_EQ(handle_->Child(2), nullptr);
  EXPECT_EQ(handle_->Child(-1), nullptr);
}

// The point lies in C and more than 2 pixels from A and B. selectOn is not set, so the designer
// notes the press but the selection stays as it was, and the moves that follow must not drag A and
// B along.
TEST_F(StretchHandleTest, APressBesideTheSelectionOnAnotherObjectSelectsThatObject) {
  TLayoutObjectView* a = Object("A", {20, 20, 40, 20});
  Object("C", {100, 60, 30, 20});  // under the handle, not attached
  TLayoutObjectView* b = Object("B", {200, 100, 40, 20});
  handle_->Attach(a);
  handle_->Attach(b);
  Press({110, 70});
  EXPECT_EQ(designer_.calls, std::vector<std::string>{"pressed C"});
  EXPECT_FALSE(handle_->Dragging());
  // The moves of that press drag nothing.
  DragTo({150, 90});
  Release({150, 90});
  EXPECT_EQ(a->geometry(), QRect(20, 20, 40, 20));
  EXPECT_EQ(boundsChanged_, 0);
}

TEST_F(StretchHandleTest, AnObjectSelectedByAPressIsDraggedByTheMovesOfThatPress) {
  TLayoutObjectView* a = Object("A", {20, 20, 40, 20});
  TLayoutObjectView* c = Object("C", {100, 60, 30, 20});
  TLayoutObjectView* b = Object("B", {200, 100, 40, 20});
  designer_.selectOn = handle_;
  handle_->Attach(a);
  handle_->Attach(b);
  // C lies under the handle: the press reaches it, it is selected alone, the drag moves it.
  Press({110, 70});
  ASSERT_EQ(handle_->Count(), 1);
  EXPECT_EQ(handle_->Child(0), c);
  // After a press that was passed on, the first move marks the start of the drag. The distance is
  // taken from here: 120 - 112 = 8 and 75 - 72 = 3, which puts C at 108, 63.
  DragTo({112, 72});
  DragTo({120, 75});
  Release({120, 75});
  EXPECT_EQ(c->geometry(), QRect(108, 63, 30, 20));
  EXPECT_EQ(a->geometry(), QRect(20, 20, 40, 20));
  // Reported once at the release, not for each move.
  EXPECT_EQ(boundsChanged_, 1);
}

TEST_F(StretchHandleTest, WithTwoObjectsEveryDragMovesBothAlike) {
  TLayoutObjectView* a = Object("A", {20, 20, 40, 20});
  TLayoutObjectView* b = Object("B", {200, 100, 40, 20});
  handle_->Attach(a);
  handle_->Attach(b);
  // Clears the flag, so that the check at the end speaks for the drags alone.
  handle_->SetChanged(false);
  // From A's middle, from the handle's top-left corner and from B's bottom-right corner: no
  // resize hot spots with two objects.
  const std::function<QPoint()> starts[] = {[&] { return a->geometry().center(); }, [&] { return handle_->pos(); },
                                            [&] { return b->geometry().bottomRight() + QPoint(2, 2); }};
  int dx = 0;
  for (const auto& start : starts) {
    const QPoint from = start();
    Hover(from);
    EXPECT_EQ(handle_->cursor().shape(), Qt::ArrowCursor);
    Drag(from, from + QPoint(7, 5));
    dx += 7;
    // Each drag adds 7 and 5, so dx * 5 / 7 divides evenly: 7, 14 and 21 give 5, 10 and 15.
    EXPECT_EQ(a->geometry(), QRect(20 + dx, 20 + dx * 5 / 7, 40, 20));
    EXPECT_EQ(b->geometry(), QRect(200 + dx, 100 + dx * 5 / 7, 40, 20));
  }
  EXPECT_EQ(handle_->geometry().topLeft(), QPoint(18 + dx, 18 + dx * 5 / 7));
  EXPECT_TRUE(handle_->Changed());
  EXPECT_EQ(boundsChanged_, 3);
}

TEST_F(StretchHandleTest, DraggingShowsTheOutlineAndTheReleaseRemovesIt) {
  TLayoutObjectView* a = Object("A", {50, 40, 60, 30});
  handle_->Attach(a);
  Press({80, 55});
  DragTo({90, 60});
  // The outline follows the object's bounds, not the larger bounds of the handle.
  EXPECT_EQ(handle_->DragOutline(), QRect(60, 45, 60, 30));
  EXPECT_EQ(handle_->cursor().shape(), Qt::DragMoveCursor);
  EXPECT_EQ(a->geometry(), QRect(50, 40, 60, 30));  // the objects move on the release
  Release({90, 60});
  EXPECT_TRUE(handle_->DragOutline().isNull());
  EXPECT_EQ(a->geometry(), QRect(60, 45, 60, 30));
}

// A corner changes both measures, an edge just one: the right edge takes the 10 across and drops
// the 6 down. Dragging the top left moves the position and shrinks the object by the same amount,
// 60 - 10 = 50 and 30 - 6 = 24, so the opposite corner stays put.
TEST_F(StretchHandleTest, OneObjectResizesFromItsHotSpots) {
  // The handle is (48, 38, 65, 35); presses land 1 pixel inside the hot spots' reach of the
  // handle's corners and edge middles, within 2 pixels of the object.
  const struct {
    const char* name;
    QPoint press;
    Qt::CursorShape cursor;
    QRect after;  // the object after a drag by (+10, +6)
  } cases[] = {
      {"bottom right", {110, 70}, Qt::SizeFDiagCursor, {50, 40, 70, 36}},
      {"top left", {49, 39}, Qt::SizeFDiagCursor, {60, 46, 50, 24}},
      {"top right", {110, 39}, Qt::SizeBDiagCursor, {50, 46, 70, 24}},
      {"bottom left", {49, 70}, Qt::SizeBDiagCursor, {60, 40, 50, 36}},
      {"right edge", {111, 56}, Qt::SizeHorCursor, {50, 40, 70, 30}},
      {"bottom edge", {81, 71}, Qt::SizeVerCursor, {50, 40, 60, 36}},
      {"middle", {80, 55}, Qt::ArrowCursor, {60, 46, 60, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handle_->Detach();
    // A new object per case, so that each starts from the same bounds.
    TLayoutObjectView* a = Object("A", {50, 40, 60, 30});
    handle_->Attach(a);
    Hover(c.press);
    EXPECT_EQ(handle_->cursor().shape(), c.cursor);
    Drag(c.press, c.press + QPoint(10, 6));
    EXPECT_EQ(a->geometry(), c.after);
    // Deleted while still attached, which the handle has to bear; Detach then clears it at the
    // start of the next case.
    delete a;
  }
}

// The handle works out how far its new bounds differ from the old ones and applies that to each
// object. Here it is 3 to the right, 10 wider and 4 higher, so A goes from 20 to 23 across and
// from 40 x 20 to 50 x 24.
TEST_F(StretchHandleTest, SetBoundsResizesEveryObjectByTheSameAmount) {
  TLayoutObjectView* a = Object("A", {20, 20, 40, 20});
  TLayoutObjectView* b = Object("B", {100, 50, 60, 30});
  handle_->Attach(a);
  handle_->Attach(b);
  handle_->SetChanged(false);
  const QRect h = handle_->geometry();
  handle_->SetBounds(h.x() + 3, h.y(), h.width() + 10, h.height() + 4);
  EXPECT_EQ(a->geometry(), QRect(23, 20, 50, 24));
  EXPECT_EQ(b->geometry(), QRect(103, 50, 70, 34));
  EXPECT_EQ(handle_->geometry(), QRect(h.x() + 3, h.y(), h.width() + 10, h.height() + 4));
  EXPECT_TRUE(handle_->Changed());
  EXPECT_EQ(boundsChanged_, 1);
}

// The handle lies 2 pixels before the object, so the object itself ends on a multiple of 8.
// Positions round down: 50 + 13 = 63 goes to 56, and 50 + 3 = 53 goes to 48, left of where it
// began.
TEST_F(StretchHandleTest, OnAGridOfEightAMoveEndsAtAMultipleOfEightMinusTwo) {
  const struct {
    QPoint drag;
    QPoint objectAt;
  } cases[] = {{{13, 5}, {56, 40}}, {{-13, 21}, {32, 56}}, {{3, 3}, {48, 40}}, {{30, -30}, {80, 8}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drag.x());
    handle_->Detach();
    TLayoutObjectView* a = Object("A", {50, 40, 60, 30});
    handle_->Attach(a);
    handle_->SetGridX(8);
    handle_->SetGridY(8);
    Drag({80, 55}, QPoint(80, 55) + c.drag);
    EXPECT_EQ(a->pos(), c.objectAt);
    EXPECT_EQ((handle_->x() + 2) % 8, 0);
    EXPECT_EQ((handle_->y() + 2) % 8, 0);
    EXPECT_EQ(a->size(), QSize(60, 30));
    delete a;
  }
}

TEST_F(StretchHandleTest, ArrowKeysMoveTheSelectionOnePixel) {
  TLayoutObjectView* a = Object("A", {50, 40, 60, 30});
  handle_->Attach(a);
  handle_->SetChanged(false);
  Key(Qt::Key_Right);
  Key(Qt::Key_Right);
  Key(Qt::Key_Up);
  EXPECT_EQ(a->pos(), QPoint(52, 39));
  EXPECT_EQ(handle_->pos(), QPoint(50, 37));
  Key(Qt::Key_Down);
  Key(Qt::Key_Left);
  EXPECT_EQ(a->pos(), QPoint(51, 40));
  EXPECT_TRUE(handle_->Changed());
  // One report for each of the five keys.
  EXPECT_EQ(boundsChanged_, 5);
  // Built here rather than through Key, because the event is examined afterwards. A key event
  // starts out accepted, so the handle must refuse it actively for it to travel on to the parent.
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::sendEvent(handle_, &other);
  EXPECT_FALSE(other.isAccepted());
}

// The bottom edge of the first object is at 10 + 20 = 30, so C with height 25 goes to 5. Its right
// edge is at 150, so C with width 30 goes to 120. B with width 200 is held at 0 and keeps its
// width, so its right edge ends at 200 and not at 150.
TEST_F(StretchHandleTest, AlignPutsTheFollowingObjectsOnTheFirstOnesEdge) {
  const struct {
    int mode;
    QRect b, c;  // the second and third object after aligning on the first (100, 10, 50, 20)
  } cases[] = {
      {amTops, {20, 10, 200, 20}, {20, 10, 30, 25}},
      {amBottoms, {20, 10, 200, 20}, {20, 5, 30, 25}},
      {amLeftEdges, {100, 50, 200, 20}, {100, 80, 30, 25}},
      {amRightEdges, {0, 50, 200, 20}, {120, 80, 30, 25}},  // B would start at -50
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    handle_->Detach();
    TLayoutObjectView* a = Object("A", {100, 10, 50, 20});
    TLayoutObjectView* b = Object("B", {20, 50, 200, 20});
    TLayoutObjectView* d = Object("C", {20, 80, 30, 25});
    // The order counts: the object attached first is the one the others align to.
    for (auto* v : {a, b, d}) handle_->Attach(v);
    handle_->SetChanged(false);
    handle_->Align(c.mode);
    EXPECT_EQ(a->geometry(), QRect(100, 10, 50, 20));
    EXPECT_EQ(b->geometry(), c.b);
    EXPECT_EQ(d->geometry(), c.c);
    EXPECT_TRUE(handle_->Changed());
    delete a;
    delete b;
    delete d;
  }
}

// None of the calls may move an object, set Changed or report new bounds. Detach lifts the lock,
// so a later selection starts unlocked.
TEST_F(StretchHandleTest, ALockedHandleIgnoresDragsKeysAndAlignUntilDetached) {
  TLayoutObjectView* a = Object("A", {50, 40, 60, 30});
  TLayoutObjectView* b = Object("B", {150, 90, 60, 30});
  handle_->Attach(a);
  handle_->Attach(b);
  handle_->SetLocked(true);
  handle_->SetChanged(false);
  Hover({80, 55});
  EXPECT_EQ(handle_->cursor().shape(), Qt::ForbiddenCursor);
  Drag({80, 55}, {100, 75});
  Key(Qt::Key_Right);
  handle_->Align(amTops);
  handle_->SetBounds(0, 0, 300, 300);
  handle_->BringToFront();
  EXPECT_EQ(a->geometry(), QRect(50, 40, 60, 30));
  EXPECT_EQ(b->geometry(), QRect(150, 90, 60, 30));
  EXPECT_FALSE(handle_->Changed());
  EXPECT_EQ(boundsChanged_, 0);
  handle_->Detach();
  EXPECT_FALSE(handle_->Locked());
  EXPECT_EQ(handle_->Count(), 0);
}

// Qt keeps sibling widgets in the child list from bottom to top, so this order is the stacking
// order. The handle is in the same list but is no object view, so the cast leaves it out.
std::vector<std::string> ObjectOrder(const QWidget& panel) {
  std::vector<std::string> order;
  for (QObject* o : panel.children())
    if (auto* v = qobject_cast<TLayoutObjectView*>(o)) order.push_back(v->objectName().toStdString());
  return order;
}

// C was attached before A. Each is raised in turn, so A ends on top. Sending back works in the
// same order: C goes to the bottom first and A then goes below it, giving A, C, B, D. B and D keep
// their order throughout.
TEST_F(StretchHandleTest, BringToFrontAndSendToBackRestackTheSelectionInListOrder) {
  TLayoutObjectView* a = Object("A", {10, 10, 40, 20});
  Object("B", {20, 20, 40, 20});
  TLayoutObjectView* c = Object("C", {30, 30, 40, 20});
  TLayoutObjectView* d = Object("D", {40, 40, 40, 20});
  handle_->Attach(c);
  handle_->Attach(a);
  handle_->SetChanged(false);
  handle_->BringToFront();
  EXPECT_EQ(ObjectOrder(*body_), (std::vector<std::string>{"B", "D", "C", "A"}));
  // The handle must be raised again after the objects, or they would cover it and take its mouse
  // presses.
  EXPECT_EQ(body_->children().back(), handle_);
  EXPECT_TRUE(handle_->Changed());
  handle_->SetChanged(false);
  handle_->SendToBack();
  EXPECT_EQ(ObjectOrder(*body_), (std::vector<std::string>{"A", "C", "B", "D"}));
  EXPECT_EQ(body_->children().back(), handle_);
  EXPECT_TRUE(handle_->Changed());
  (void)d;
}

// A font dialog that answers a font and colour, or only a font (as a dialog without colours).
class TFontAnswer : public IFontDialog {
 public:
  // Left empty, the dialog counts as cancelled.
  std::optional<QFont> font;
  std::optional<QColor> colour;
  // Keeps what the dialog was opened with, so a test can check the starting font and colour.
  TFontChoice asked;
  std::optional<QFont> ChooseFont(const QFont& initial, const QString&) override {
    asked.Font = initial;
    return font;
  }
  std::optional<TFontChoice> ChooseFontAndColour(const TFontChoice& initial, const QString& title) override {
    if (!colour) return IFontDialog::ChooseFontAndColour(initial, title);
    asked = initial;
    if (!font) return std::nullopt;
    return TFontChoice{*font, *colour};
  }
};

TEST_F(StretchHandleTest, ChangeFontGivesEveryObjectTheChosenFontAndColour) {
  TLayoutObjectView* a = Object("A", {10, 10, 40, 20});
  TLayoutObjectView* b = Object("B", {60, 10, 40, 20});
  // The two objects differ, so the checks show that the dialog starts from the font of the first
  // one attached.
  a->Object().Font = {"Arial", 10, fsItalic, RGBColour(0, 0, 128)};
  b->Object().Font = {"Arial", 8, 0, 0};
  handle_->Attach(a);
  handle_->Attach(b);
  handle_->SetChanged(false);

  TFontAnswer answer;
  // The font dialog is shared by the program and answer is local, so the previous one must be put
  // back before the test ends.
  IFontDialog* previous = SetFontDialog(&answer);
  QFont courier(QStringLiteral("Courier New"));
  courier.setPointSize(12);
  courier.setBold(true);
  answer.colour = QColor(255, 0, 0);
  handle_->ChangeFont();  // cancelled
  EXPECT_EQ(answer.asked.Font.pointSize(), 10);
  EXPECT_TRUE(answer.asked.Font.italic());
  EXPECT_EQ(answer.asked.Colour, QColor(0, 0, 128));
  EXPECT_EQ(b->Object().Font.Size, 8);
  EXPECT_FALSE(handle_->Changed());

  answer.font = courier;
  handle_->ChangeFont();
  // The chosen font replaces the old one whole: A's italic goes along with its colour.
  const TReportFont chosen{"Courier New", 12, fsBold, RGBColour(255, 0, 0)};
  EXPECT_EQ(a->Object().Font, chosen);
  EXPECT_EQ(b->Object().Font, chosen);
  EXPECT_TRUE(handle_->Changed());

  // A dialog without colours keeps the colour as stored, a system colour included.
  const TColor systemColour = static_cast<TColor>(0x80000008);
  a->Object().Font.Colour = systemColour;
  answer.colour.reset();
  handle_->ChangeFont();
  EXPECT_EQ(a->Object().Font.Colour, systemColour);
  // B was red before and takes the stored colour of the first object, as the dialog gave none.
  EXPECT_EQ(b->Object().Font.Colour, systemColour);
  SetFontDialog(previous);
}

TEST_F(StretchHandleTest, AttachingAcrossSectionsAndWindows) {
  TLayoutObjectView* a = Object("A", {10, 10, 40, 20});
  TLayoutObjectView* h = Object("H", {10, 10, 40, 20}, header_);
  handle_->Attach(a);
  handle_->Attach(a);  // already attached
  EXPECT_EQ(handle_->Count(), 1);
  EXPECT_EQ(handle_->parentWidget(), body_);
  EXPECT_TRUE(handle_->isVisible());
  // 10 - 2 = 8 for the position, 40 + 5 and 20 + 5 for the size.
  EXPECT_EQ(handle_->geometry(), QRect(8, 8, 45, 25));
  // Locked on purpose: the change of section must clear the lock together with the old selection.
  handle_->SetLocked(true);
  handle_->Attach(h);  // another section: the body's selection goes
  EXPECT_EQ(handle_->Count(), 1);
  EXPECT_EQ(handle_->Child(0), h);
  EXPECT_EQ(handle_->parentWidget(), header_);
  EXPECT_FALSE(handle_->Locked());

  // Without a parent the view is a window of its own, and there is no panel for the handle to move
  // into.
  TLayoutObjectView window(nullptr, CreateLayoutObject(okStaticText, 1, "", 0, false, 0), nullptr);
  try {
    handle_->Attach(&window);
    ADD_FAILURE() << "a window was attached";
  } catch (const EBadChild& e) {
    EXPECT_STREQ(e.what(), "Handles can not be attached to a Form!");
  }
  // The refused object leaves the selection on the header as it was.
  EXPECT_EQ(handle_->Count(), 1);

  handle_->Detach();
  EXPECT_EQ(handle_->parentWidget(), &window_);
  EXPECT_FALSE(handle_->isVisible());
  EXPECT_FALSE(handle_->isEnabled());
  EXPECT_EQ(handle_->size(), QSize(24, 24));
}

TEST_F(StretchHandleTest, AnObjectFreedWhileAttachedDropsOut) {
  TLayoutObjectView* a = Object("A", {10, 10, 40, 20});
  TLayoutObjectView* b = Object("B", {100, 50, 40, 20});
  handle_->Attach(a);
  handle_->Attach(b);
  delete a;
  // The key must pass over the deleted object and still move the one that is left.
  Key(Qt::Key_Right);
  EXPECT_EQ(handle_->Count(), 1);
  EXPECT_EQ(b->pos(), QPoint(101, 50));
  delete b;
  Key(Qt::Key_Right);
  EXPECT_EQ(handle_->Count(), 0);
  // With its last object gone the handle hides, though nobody called Detach.
  EXPECT_FALSE(handle_->isVisible());
}

// The mouse as the window system delivers it: the press reaches the object view, which the
// designer attaches; the moves of that same press then go to the handle and drag the object.
TEST_F(StretchHandleTest, PressingAnObjectAndDraggingMovesItThroughTheWindow) {
  TLayoutObjectView* a = Object("A", {50, 40, 60, 30});
  TLayoutObjectView* b = Object("B", {200, 100, 40, 20});
  designer_.selectOn = handle_;
  // Events sent through the window find their widget by position, so the window must be on screen
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  QWindow* w = window_.windowHandle();
  const auto at = [&](QPoint panelPoint) { return body_->mapTo(&window_, panelPoint); };
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at({60, 50}));
  ASSERT_EQ(handle_->Child(0), a);
  // The press went to the object and not to the handle, so this first move marks the start. The
  // next one drags by 80 - 62 = 18 and 61 - 52 = 9.
  QTest::mouseMove(w, at({62, 52}));
  QTest::mouseMove(w, at({80, 61}));
  EXPECT_EQ(handle_->DragOutline(), QRect(68, 49, 60, 30));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at({80, 61}));
  EXPECT_EQ(a->geometry(), QRect(68, 49, 60, 30));
  // A mouse grab left behind would send all later clicks to the handle.
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);

  // A press on B beside the selection: B alone is selected and dragged.
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, at({210, 110}));
  ASSERT_EQ(handle_->Count(), 1);
  EXPECT_EQ(handle_->Child(0), b);
  QTest::mouseMove(w, at({212, 110}));
  // Counted from the move to 212, 110 before it: 10 to the left and 10 down, so B goes from 200,
  // 100 to 190, 110.
  QTest::mouseMove(w, at({202, 120}));
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at({202, 120}));
  EXPECT_EQ(b->geometry(), QRect(190, 110, 40, 20));
  EXPECT_EQ(a->geometry(), QRect(68, 49, 60, 30));
}

}  // namespace
