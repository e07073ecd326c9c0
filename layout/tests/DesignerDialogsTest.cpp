// The page designer's small dialogs: the grid options, the return address and sizing the
// selected objects.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>

#include "core/LayoutList.h"
#include "core/tests/support/BookFixture.h"
#include "layout/DesignerDialogs.h"
#include "layout/GridDlg.h"
#include "layout/LayoutObjectView.h"
#include "layout/SizeObjDlg.h"
#include "layout/StretchHandle.h"
#include "layout/TextInputDlg.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

using DesignerDialogsTest = BookFixture;

// The grid comes in as 500 by 0, which the two fields show as 32 and 2, the ends of their range.
// OK hands back what the fields hold and not what came in, so an untouched field still changes an
// out-of-range step.
TEST_F(DesignerDialogsTest, GridStepsAreEnabledOnlyWithTheGrid) {
  TModalScript script;
  // The answer works on the dialog while it is up, and the value it returns closes it. The cast is
  // unchecked, so each script must match the dialog that the call under test opens.
  script.Answer([](QDialog& d) {
    auto& g = static_cast<TGridDlg&>(d);
    EXPECT_FALSE(g.CheckBox1->isChecked());
    EXPECT_EQ(g.GridX->value(), 32);  // held in 2..32
    EXPECT_EQ(g.GridY->value(), 2);
    for (QWidget* w : {static_cast<QWidget*>(g.GridX), static_cast<QWidget*>(g.GridY), static_cast<QWidget*>(g.Label1),
                       static_cast<QWidget*>(g.Label2)})
      EXPECT_FALSE(w->isEnabled());
    g.CheckBox1->setChecked(true);
    EXPECT_TRUE(g.GridX->isEnabled());
    EXPECT_TRUE(g.Label2->isEnabled());
    g.GridX->setValue(12);
    return static_cast<int>(mrOK);
  });
  TGridOptions grid{false, 500, 0};
  ASSERT_TRUE(GridOptionsDialog(grid));
  // Y went in as 0 and comes back as 2, although only X was edited: OK stores the held value.
  EXPECT_EQ(grid, (TGridOptions{true, 12, 2}));
  EXPECT_EQ(script.asked[0].title, QStringLiteral("Page Designer"));
  script.Answer(mrCancel);
  // Cancel returns false and leaves the caller's struct as the first round set it.
  EXPECT_FALSE(GridOptionsDialog(grid));
  EXPECT_EQ(grid, (TGridOptions{true, 12, 2}));
}

// Line ends are CR LF in the stored address and plain LF in the memo, so the text is converted
// both ways. Cancel must leave the stored address alone.
TEST_F(DesignerDialogsTest, TheReturnAddressTakesTabsAndIsKeptTo32000Bytes) {
  // The address needs a layout list to live in. The test puts in an empty one and takes it out at
  // its end, so that no address is left for a later test.
  SetLayoutList(std::make_unique<TLayoutList>());
  SetReturnAddress("Me\r\nHere");
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& t = static_cast<TTextInputDlg&>(d);
    EXPECT_EQ(t.Memo1->toPlainText(), QStringLiteral("Me\nHere"));
    t.Memo1->setFocus();
    t.Memo1->moveCursor(QTextCursor::End);
    // A real key event is sent because Tab could also move the focus; the memo has to take it as
    // text.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(t.Memo1, &tab);
    return static_cast<int>(mrOK);
  });
  ASSERT_TRUE(EditReturnAddress());
  // The memo held "Me", LF, "Here" and the tab; the LF is stored as CR LF again and the tab stays
  // at the end.
  EXPECT_EQ(GetReturnAddress(), "Me\r\nHere\t");
  script.Answer([](QDialog& d) {
    static_cast<TTextInputDlg&>(d).Memo1->setPlainText(QString(40000, u'x'));
    return static_cast<int>(mrOK);
  });
  ASSERT_TRUE(EditReturnAddress());
  // Each x is one byte, so of the 40000 typed exactly the first kReturnAddressMax remain.
  EXPECT_EQ(GetReturnAddress(), std::string(kReturnAddressMax, 'x'));
  script.Answer(mrCancel);
  EXPECT_FALSE(EditReturnAddress());
  EXPECT_EQ(GetReturnAddress().size(), kReturnAddressMax);
  EXPECT_EQ(script.asked[0].title, QStringLiteral("Return Mail Address"));
  SetLayoutList(nullptr);
}

// Shrink and grow compare objects with each other, so with one object they are disabled and only
// "no change" and a fixed value are left.
TEST_F(DesignerDialogsTest, OneObjectOffersNoChangeAndAValueOnly) {
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& s = static_cast<TSizeObjDlg&>(d);
    EXPECT_TRUE(s.WidthNoChange->isChecked());
    EXPECT_TRUE(s.HeightNoChange->isChecked());
    for (QRadioButton* b : {s.WidthShrink, s.WidthGrow, s.HeightShrink, s.HeightGrow}) EXPECT_FALSE(b->isEnabled());
    EXPECT_EQ(s.WidthValue->value(), 50);
    EXPECT_EQ(s.HeightValue->value(), 20);
    s.HeightValue->setValue(30);  // selects "Height:"
    EXPECT_TRUE(s.HeightFixed->isChecked());
    return static_cast<int>(mrOK);
  });
  const auto sized = AskObjectSizes({{5, 6, 50, 20}});
  ASSERT_TRUE(sized);
  // The width stays 50 because its "no change" button was never left; only the height follows the
  // typed 30.
  EXPECT_EQ(*sized, (std::vector<TPixelRect>{{5, 6, 50, 30}}));
  // An empty list gives no result and opens no dialog, which is why the script has still been
  // asked only once.
  EXPECT_FALSE(AskObjectSizes({}));
  EXPECT_EQ(script.asked.size(), 1u);
}

TEST_F(DesignerDialogsTest, GrowingTwoObjectsGivesBothTheLargestWidth) {
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& s = static_cast<TSizeObjDlg&>(d);
    EXPECT_TRUE(s.WidthGrow->isEnabled());
    s.WidthGrow->setChecked(true);
    s.HeightShrink->setChecked(true);
    return static_cast<int>(mrOK);
  });
  const auto sized = AskObjectSizes({{0, 0, 50, 20}, {10, 40, 80, 12}});
  ASSERT_TRUE(sized);
  // Width grows to the larger of 50 and 80, height shrinks to the smaller of 20 and 12. The
  // positions stay, so objects may overlap afterwards.
  EXPECT_EQ(*sized, (std::vector<TPixelRect>{{0, 0, 80, 12}, {10, 40, 80, 12}}));
  script.Answer(mrCancel);
  EXPECT_FALSE(AskObjectSizes({{0, 0, 50, 20}}));
}

// The sizes go from the views through the dialog and back to the same views, which must stay
// attached, with the handle marked changed and stretched around the new bounds.
TEST_F(DesignerDialogsTest, SizingTheHandlesObjectsKeepsThemSelected) {
  QWidget window;
  window.resize(400, 300);
  auto* panel = new QWidget(&window);
  panel->setGeometry(0, 0, 400, 300);
  auto* handle = new TStretchHandle(&window);
  TModalScript script;
  EXPECT_FALSE(SizeObjectsDialog(*handle));  // nothing attached: no dialog
  EXPECT_TRUE(script.asked.empty());
  TLayoutObjectView* views[2];
  const QRect bounds[2] = {{10, 10, 50, 20}, {100, 60, 80, 30}};
  for (int i = 0; i < 2; ++i) {
    views[i] = new TLayoutObjectView(panel, CreateLayoutObject(okDataField, 1, "Surname", 2, false, 0), nullptr);
    views[i]->SetBounds(bounds[i].x(), bounds[i].y(), bounds[i].width(), bounds[i].height());
    handle->Attach(views[i]);
  }
  // Cleared here so that the Changed() check at the end can only be answered by the sizing.
  handle->SetChanged(false);
  script.Answer([](QDialog& d) {
    static_cast<TSizeObjDlg&>(d).WidthGrow->setChecked(true);
    return static_cast<int>(mrOK);
  });
  ASSERT_TRUE(SizeObjectsDialog(*handle));
  // The width goes from 50 to 80, the larger of the two, while the height keeps its own 20 because
  // nothing was chosen for it.
  EXPECT_EQ(views[0]->geometry(), QRect(10, 10, 80, 20));
  EXPECT_EQ(views[1]->geometry(), QRect(100, 60, 80, 30));
  EXPECT_EQ(handle->Count(), 2);
  EXPECT_TRUE(handle->Changed());
  EXPECT_TRUE(handle->geometry().contains(views[1]->geometry()));
}

}  // namespace
