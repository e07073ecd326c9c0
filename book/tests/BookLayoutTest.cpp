// The book window's layout rules: the main splitter's limits and the address memo's height.
#include <QMouseEvent>
#include <QScrollArea>

#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"

namespace {

// A move event names no button as its cause and reports the held ones in the buttons argument.
// Press and release name the left button.
void Mouse(QWidget* w, QEvent::Type type, int x, Qt::MouseButtons buttons) {
  const QPointF local(x, 2);
  QMouseEvent e(type, local, w->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The held button is passed with the press and the move but not with the release, which ends the
// drag.
void Drag(QWidget* splitter, int dx) {
  Mouse(splitter, QEvent::MouseButtonPress, 0, Qt::LeftButton);
  Mouse(splitter, QEvent::MouseMove, dx, Qt::LeftButton);
  Mouse(splitter, QEvent::MouseButtonRelease, dx, Qt::NoButton);
}

// A drag of 5000 pixels goes far past either side, so the resulting width is the limit itself: 8
// pixels short of the notebook's width, or the left edge of the list pane.
TEST_F(BookWindowTest, TheMainSplitterStopsShortOfTheNotebookAndAtTheListPane) {
  TEntrySpec e;
  e.surname = "Smith";
  TBook* b = Open(MakeBook("ONE.ADR", {e}));
  Drag(b->Splitter, 5000);
  EXPECT_EQ(b->ListWidth(), b->Tabs->width() - 8);
  Drag(b->Splitter, -5000);
  EXPECT_EQ(b->ListWidth(), b->LB_Panel->x());
}

TEST_F(BookWindowTest, WithoutTelephonesTheAddressMemoTakesTheRoomBelowTheCompany) {
  TEntrySpec e;
  e.surname = "Smith";
  e.address = "1 Road";
  const std::string path = MakeBook("ONE.ADR", {e});
  {
    auto book = LoadBook(path);
    // Fields 3 to 6 of template 1 are the four telephones.
    for (int f = 3; f <= 6; ++f) SetTemplateFieldHidden(*book, 1, f, true);
    ASSERT_TRUE(SaveBook(*book, false));
  }
  TBook* b = Open(path);
  b->resize(600, 500);
  // Called directly as well, so the layout is done before the heights are read, whether or not the
  // resize event has arrived.
  b->FormResize();
  const int h = b->F_Phone[0]->height();
  const int viewport = b->ScrollBox->viewport()->height();
  // The memo takes what is left below its top edge, less one row, but at least three rows. With h
  // = 20, a viewport of 400 and the memo at 80, that is max(60, 300) = 300.
  EXPECT_EQ(b->F_Address->height(), std::max(3 * h, viewport - b->F_Address->y() - h));
  const int tall = b->F_Address->height();
  b->resize(600, 150);  // below the window's smallest size
  b->FormResize();
  // In a window this low, the remaining room no longer decides the height. It falls to the minimum
  // of three rows, with up to one row of slack allowed.
  EXPECT_GE(b->F_Address->height(), 3 * h);
  EXPECT_LT(b->F_Address->height(), tall);
  EXPECT_LE(b->F_Address->height(), 4 * h);
}

}  // namespace
