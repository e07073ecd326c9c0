// The geometry of the address book window: the index list pane and its splitter, the page panel
// beside it, the three-part name row with its splitters, the rows of the Address and Others
// pages, the address memo's height, and the pages that only fill their panel.
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "book/Book.h"
#include "frame/PickList.h"
#include "frame/SplitControl.h"
#include "platform/OwnerDraw.h"

namespace {

// Counts a running layout for the length of a scope. The destructor takes the count back on every
// way out, so an early return cannot leave FormResize locked.
struct TLayoutGuard {
  explicit TLayoutGuard(int& n) : n_(n) { ++n_; }
  ~TLayoutGuard() { --n_; }
  int& n_;
};

// Asks the style rather than the bar itself, because the width is needed before the layout has
// decided whether the bar is shown.
int ScrollBarWidth(const QWidget* w) { return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w); }

// The page widget's top-left corner in the coordinates of `panel`.
QPoint PageOrigin(const QTabWidget* tabs, const QWidget* panel) {
  // With no current page the first one serves. The notebook must hold at least one page, and
  // `panel` must be an ancestor of it for mapTo to work.
  const QWidget* page = tabs->currentWidget() ? tabs->currentWidget() : tabs->widget(0);
  return page->mapTo(panel, QPoint(0, 0));
}

}  // namespace

// Stores the wish unlimited; FormResize limits what is drawn. During a running layout the nested
// FormResize returns at once, so only the value is stored.
void TBook::SetListWidth(int width) {
  listWidth_ = width;
  FormResize();
}

// Lays out from the outside in: notebook, list pane, splitter, page panel, then the contents of
// the shown page only. Other pages keep their old geometry until they are shown and this runs
// again. A call made while a layout runs, or while the window is being destroyed, does nothing.
void TBook::FormResize() {
  if (layingOut_ > 0 || destroying_) return;
  TLayoutGuard guard(layingOut_);

  // The notebook fills the panel within its border; the index list pane lies over the left of
  // its pages.
  Tabs->setGeometry(5, 5, std::max(0, Panel2->width() - 10), std::max(0, Panel2->height() - 10));
  // Read after the notebook has its new geometry, since the page's position depends on it.
  const QPoint origin = PageOrigin(Tabs, Panel2);
  const int lbLeft = origin.x() + 2;
  const int lbTop = origin.y() + 2;
  // The list width is limited to the notebook; the width chosen stays for a wider window.
  const int maxList = Tabs->width() - 8;
  // Despite its name this is the x of the splitter in Panel2, not the width of the pane. With
  // lbLeft 9, listWidth_ 400 and a notebook 308 wide, the splitter stands at 300 while listWidth_
  // stays 400. The inner max keeps the upper limit from falling below lbLeft in a very narrow
  // window.
  const int listWidth = std::max(lbLeft, std::min(listWidth_, std::max(lbLeft, maxList)));
  const int lbHeight = std::max(0, Panel2->height() - lbTop - 13);
  LB_Panel->setGeometry(lbLeft, lbTop, std::max(0, listWidth - lbLeft - 1), lbHeight);
  Splitter->setGeometry(listWidth, lbTop + 2, 2, std::max(0, lbHeight - 4));

  // The page panel beside the list, in the page's coordinates.
  QWidget* panel = PagePanel[std::clamp(shownPage_, 0, 5)];
  const int panelLeft = listWidth + 3;
  // The panel is a child of the page, so the page origin is taken off. With the splitter at 200,
  // an origin x of 7 and Panel2 600 wide, it starts at 203 in Panel2, which is 196 in the page,
  // and is 381 wide.
  panel->setGeometry(panelLeft - origin.x(), lbTop - origin.y(), std::max(0, Panel2->width() - listWidth - 19),
                     lbHeight);

  switch (shownPage_) {
    case 0: LayoutAddressPage(); break;
    case 1: {
      const int headerHeight = L_Notes->isVisible() ? QFontMetrics(L_Notes->font()).height() + 4 : 0;
      L_Notes->setGeometry(0, 0, panel->width(), headerHeight);
      F_Notes->setGeometry(0, headerHeight, panel->width(), std::max(0, panel->height() - headerHeight));
      break;
    }
    case 3: LayoutOthersPage(); break;
    case 5: {
      const int headerHeight = QFontMetrics(CatHeader->font()).height() + 4;
      CatHeader->setGeometry(0, 0, panel->width(), headerHeight);
      CatList->setGeometry(0, headerHeight, panel->width(), std::max(0, panel->height() - headerHeight));
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Address page

void TBook::AlignNameRow() {
  // Divides the name row from the widths the panels have now: the title part lies inside the
  // title-plus-first-name part, the first name takes what the title leaves, and the surname takes
  // the rest of the row. The panels themselves are the only record of the split used here, so a
  // title cut to fit stays cut. A hidden part gets width 0.
  const int h = NamePanel->height();
  const int subWidth = IsShown(SubName_Panel) ? SubName_Panel->width() : 0;
  SubName_Panel->setGeometry(0, 0, subWidth, h);
  const int titleWidth = IsShown(TitlePanel) ? std::min(TitlePanel->width(), subWidth) : 0;
  TitlePanel->setGeometry(0, 0, titleWidth, h);
  InitialsPanel->setGeometry(titleWidth, 0, std::max(0, subWidth - titleWidth), h);
  SurNamePanel->setGeometry(subWidth, 0, std::max(0, NamePanel->width() - subWidth), h);

  auto place = [](QLabel* label, QLineEdit* edit, int left, int labelWidth, int editWidth) {
    label->setGeometry(left + 1, 4, std::max(0, labelWidth), label->height());
    const int editTop = IsShown(label) ? label->height() + 4 : 6;
    edit->setGeometry(left, editTop, std::max(0, editWidth), edit->height());
  };
  // TitlePanelResize: the splitter at the right edge of the title part.
  const int ts = TitleSplitter->width();
  // With a title part of 60 and a splitter of 3, the label is 51 wide, the edit 56, and the
  // splitter starts at 57, so the edit never lies under it.
  place(L_Title, F_Title, 0, titleWidth - ts - 6, titleWidth - ts - 1);
  TitleSplitter->setGeometry(std::max(0, titleWidth - ts), 0, ts, h);
  // InitialsPanelResize.
  place(L_Initials, F_Initials, 0, InitialsPanel->width() - 1, InitialsPanel->width() - 1);
  // SurNamePanelResize: right of the first-name splitter.
  const int is = InitialsSplitter->width();
  InitialsSplitter->setGeometry(0, 0, is, h);
  place(L_Name, F_Name, is + 1, SurNamePanel->width() - 7, SurNamePanel->width() - 7);
}

// Stacks the name row, the scrolling fields and the address tabs. The fields take three passes:
// the first finds where the memo starts, the second measures with the memo's new height, and the
// third places the controls once it is known whether a scroll bar takes some of the width.
void TBook::LayoutAddressPage() {
  QWidget* panel = PagePanel[0];
  const bool anyLabel = IsShown(L_Title) || IsShown(L_Initials) || IsShown(L_Name);
  const bool anyEdit = IsShown(F_Title) || IsShown(F_Initials) || IsShown(F_Name);
  int nameHeight = 0;
  // One shown label is enough to reserve label height for the whole row. With labels of 13 and
  // edits of 21 the row is 49 high, or 36 without labels; with nothing shown it is 0 and the
  // address starts at the top.
  if (anyLabel)
    nameHeight = L_Title->height() + F_Title->height() + 15;
  else if (anyEdit)
    nameHeight = F_Title->height() + 15;
  NamePanel->setGeometry(0, 0, panel->width(), nameHeight);
  AlignNameRow();

  const int addressTop = nameHeight > 0 ? nameHeight + 8 : 0;
  const int addressHeight = std::max(0, panel->height() - addressTop);
  AddressPanel->setGeometry(0, addressTop, panel->width(), addressHeight);
  const int tabHeight = TabSet->count() > 0 ? TabSet->sizeHint().height() : 0;
  TabSet->setVisible(TabSet->count() > 0);
  ScrollBox->setGeometry(0, 0, panel->width(), std::max(0, addressHeight - tabHeight));
  TabSet->setGeometry(0, std::max(0, addressHeight - tabHeight), panel->width(), tabHeight);

  // The rows: measured first; a scroll bar takes its width when they do not fit.
  const std::array<const QWidget*, 7> labels = {L_Position, L_Company,  L_Address, L_Phone[0],
                                                L_Phone[1], L_Phone[2], L_Phone[3]};
  const int labelWidth = MaxCaptionWidth(labels);
  const int viewHeight = ScrollBox->height();
  int right = ScrollBox->width() - 4;
  int top = 4;
  LayoutAddressFields(true, right, labelWidth, top);
  // Needs memoTop_ from the pass above. It changes the memo's height, so `top` must be measured
  // afresh before the scroll decision.
  ScrollBoxResize();
  top = 4;
  LayoutAddressFields(true, right, labelWidth, top);
  // Rows that exactly reach the view height already count as too tall.
  const bool scrolls = top >= viewHeight;
  ScrollBox->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (scrolls) right -= ScrollBarWidth(ScrollBox);
  top = 4;
  LayoutAddressFields(false, right, labelWidth, top);
  // The client fills the view when the rows fit, and otherwise is as tall as the rows. With a box
  // 300 wide and a bar of 16, `right` goes from 296 to 280 and the client is 284 wide.
  ScrollBoxClient->resize(std::max(0, right + 4), std::max(top, scrolls ? top : viewHeight));
  // The buttons wait for the final `right`; placed earlier, they would miss the width taken by the
  // scroll bar.
  for (int n = 0; n < 4; ++n) {
    PlaceEntryControl(F_Phone[n], B_Phone[n], right);
    B_Phone[n]->raise();
  }
}

// Runs through the rows from `top` downwards and leaves the end position in `top`, so the caller
// must reset it before each pass. Measuring and placing share this code, so both see the same rows
// in the same order.
void TBook::LayoutAddressFields(bool measureOnly, int right, int labelWidth, int& top) {
  for (int i = 1; i < 5; ++i) L_AddressLine[i]->clear();
  LayoutFieldRow(L_Position, F_Position, true, false, measureOnly, 4, right, labelWidth, top);
  LayoutFieldRow(L_Company, F_Company, true, false, measureOnly, 8, right, labelWidth, top);
  switch (addressFormat_) {
    case 0:
      // Recorded before the memo's row moves `top` on, as ScrollBoxResize works out the space left
      // below this point.
      memoTop_ = top;
      LayoutFieldRow(L_Address, F_Address, true, false, measureOnly, 4, right, labelWidth, top);
      break;
    case 2: {
      L_AddressLine[2]->setText(QStringLiteral("City"));
      L_AddressLine[3]->setText(QStringLiteral("State"));
      L_AddressLine[4]->setText(QStringLiteral("Zip"));
      for (int i = 2; i < 5; ++i) L_AddressLine[i]->adjustSize();
      LayoutFieldRow(L_Address, F_AddressLine[0], true, false, measureOnly, 2, right, labelWidth, top);
      LayoutFieldRow(L_AddressLine[1], F_AddressLine[1], true, false, measureOnly, 2, right, labelWidth, top);
      // State beside City on one row.
      const int stateWidth = L_AddressLine[3]->width();
      const int xs = QFontMetrics(F_AddressLine[3]->font()).horizontalAdvance(QStringLiteral("XXXXXX"));
      // Leaves room for the State label, its edit and two gaps of 4. With `right` 300, a label of
      // 30 and an xs of 48, City ends at 210, the label runs from 214 to 244, and the edit from
      // 248 to 300.
      const int cityRight = right - stateWidth - xs - 4 - 8;
      // City's row moves `top` on, so the position is kept for State. State adds no height of its
      // own and is therefore skipped when measuring.
      const int rowTop = top;
      LayoutFieldRow(L_AddressLine[2], F_AddressLine[2], true, false, measureOnly, 2, cityRight, labelWidth, top);
      if (!measureOnly && IsShown(F_AddressLine[3])) {
        const int stateEditLeft = right - xs - 4;
        L_AddressLine[3]->move(cityRight + 4, CentredTop(L_AddressLine[3]->height(), rowTop, F_AddressLine[3]));
        F_AddressLine[3]->setGeometry(stateEditLeft, rowTop, right - stateEditLeft, F_AddressLine[3]->height());
      }
      LayoutFieldRow(L_AddressLine[4], F_AddressLine[4], true, false, measureOnly, 8, right, labelWidth, top);
      break;
    }
    // Every other format has five separate lines; format 3 differs only in the caption of the last
    // one.
    default: {
      if (addressFormat_ == 3) {
        L_AddressLine[4]->setText(QStringLiteral("Post Code"));
        L_AddressLine[4]->adjustSize();
      }
      LayoutFieldRow(L_Address, F_AddressLine[0], true, false, measureOnly, 2, right, labelWidth, top);
      for (int i = 1; i < 4; ++i)
        LayoutFieldRow(L_AddressLine[i], F_AddressLine[i], true, false, measureOnly, 2, right, labelWidth, top);
      LayoutFieldRow(L_AddressLine[4], F_AddressLine[4], true, false, measureOnly, 8, right, labelWidth, top);
      break;
    }
  }
  for (int n = 0; n < 4; ++n)
    LayoutFieldRow(L_Phone[n], F_Phone[n], true, false, measureOnly, n < 3 ? 2 : 4, right, labelWidth, top);
}

void TBook::ScrollBoxResize() {
  // Gives the memo the height left over after the shown phone rows plus one spare row. With edits
  // of 21, a viewport of 300, memoTop_ 58 and four phones, it gets 300 - 58 - 105 = 137. It never
  // drops below three edit heights, here 63, so in a low window the page scrolls instead of
  // squeezing the memo.
  const int h = F_Phone[0]->height();
  int k = 1;
  for (QLineEdit* e : F_Phone)
    if (IsShown(e)) ++k;
  const int height = std::max(3 * h, ScrollBox->viewport()->height() - memoTop_ - k * h);
  F_Address->resize(F_Address->width(), height);
}

// ---------------------------------------------------------------------------------------------
// Others page

void TBook::LayoutOthersPage() {
  QWidget* panel = PagePanel[3];
  ScrollBox2->setGeometry(0, 0, panel->width(), panel->height());
  // The seventh element stays null; this page has six captions to measure.
  std::array<const QWidget*, 7> labels{};
  for (int i = 0; i < 6; ++i) labels[i] = L_Others[i];
  const int labelWidth = MaxCaptionWidth(labels);
  const int viewHeight = ScrollBox2->height();

  // Used once to measure and once to place, and returns the end of the rows. No field here adapts
  // its height to the view, so one measuring pass is enough.
  auto rows = [&](bool measureOnly, int right) {
    int top = 4;
    for (int i = 0; i < 6; ++i)
      LayoutFieldRow(L_Others[i], F_Others[i], true, false, measureOnly, i < 5 ? 4 : 8, right, labelWidth, top);
    if (!measureOnly) Bevel1->setGeometry(3, top, std::max(0, right - 3), 2);
    // The line's 2 pixels and the gap of 8 count in both passes; otherwise the measured height
    // would differ from the placed one.
    top += 2 + 8;
    for (auto [label, field] :
         {std::pair<QLabel*, QLineEdit*>{L_Created, F_Created}, {L_Updated, F_Updated}, {L_Called, F_Called}}) {
      LayoutFieldRow(label, field, true, true, measureOnly, 2, right, labelWidth, top);
      // The date fields get the full width below the position LayoutFieldRow has reached, so their
      // height is added here by hand.
      if (!measureOnly) field->setGeometry(3, top, std::max(0, right - 3), field->height());
      top += field->height() + 6;
    }
    return top;
  };
  int right = ScrollBox2->width() - 4;
  const bool scrolls = rows(true, right) >= viewHeight;
  ScrollBox2->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  if (scrolls) right -= ScrollBarWidth(ScrollBox2);
  const int top = rows(false, right);
  ScrollBox2Client->resize(std::max(0, right + 4), std::max(top, scrolls ? top : viewHeight));
  PlaceEntryControl(F_Called, B_Called, right);
  B_Called->raise();
}

// ---------------------------------------------------------------------------------------------
// Splitters

void TBook::SplitterMouse(QObject* watched, QEvent* e) {
  const auto type = e->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return;
  auto* me = static_cast<QMouseEvent*>(e);
  auto* splitter = static_cast<QWidget*>(watched);

  if (watched == Splitter) {
    // The main splitter: a line follows the pointer; the list takes the width on release.
    const int x = me->position().toPoint().x();
    // The limits are offsets from listWidth_, because x is relative to the splitter, which stays
    // put during the drag. With the pane at 9, listWidth_ 200 and a notebook 590 wide, dx runs
    // from -191 to 382.
    const int minX = LB_Panel->x() - listWidth_;
    const int maxX = Tabs->width() - 8 - listWidth_;
    const int dx = std::clamp(x, minX, maxX);
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
      splitterRect_ = QRect();
      splitterDragging_ = true;
      // Release uses the offset of the last move, so a click without a move must find 0 here and
      // leave the width as it was.
      splitterDelta_ = 0;
      DrawSplitterBar(listWidth_ + dx, Panel2, splitterRect_, false);
    } else if (type == QEvent::MouseMove && splitterDragging_) {
      splitterDelta_ = dx;
      DrawSplitterBar(listWidth_ + dx, Panel2, splitterRect_, false);
    } else if (type == QEvent::MouseButtonRelease && splitterDragging_) {
      splitterDragging_ = false;
      DrawSplitterBar(0, Panel2, splitterRect_, true);
      splitterRect_ = QRect();
      SetListWidth(std::max(listWidth_ + splitterDelta_, LB_Panel->x()));
    }
    return;
  }

  // The name-row splitters size the title part and the title-plus-first-name part.
  TSplitControl* tracker = watched == TitleSplitter ? TitleSplit.get() : InitialsSplit.get();
  QWidget* pane = watched == TitleSplitter ? TitlePanel : SubName_Panel;
  if (!tracker) return;
  // Tracking starts only when no other mouse button is held.
  if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton && me->buttons() == Qt::LeftButton) {
    tracker->BeginTrack(splitter, pane);
  } else if (type == QEvent::MouseMove && tracker->IsTracking()) {
    QWidget* parent = pane->parentWidget();
    QPoint p = splitter->mapTo(parent, me->position().toPoint());
    const int minX = watched == TitleSplitter ? 4 : 8;
    // Limited in the coordinates of the pane's parent, then mapped back for the tracker. In a
    // parent 200 wide the title edge stays between 4 and 196. The inner max keeps the range valid
    // for std::clamp when the parent is narrower than the minimum.
    p.setX(std::clamp(p.x(), minX, std::max(minX, parent->width() - 4)));
    const QPoint s = splitter->mapFrom(parent, p);
    tracker->TrackTo(s.x(), s.y());
  } else if (type == QEvent::MouseButtonRelease && tracker->IsTracking()) {
    // Read before EndTrack, so the title's width from before the resize is known. With a title of
    // 60, a new part of 150 leaves 90 for the first name; a part of 40 cuts the title to 40 and
    // leaves the first name nothing.
    const int oldTitle = TitlePanel->width();
    tracker->EndTrack();
    if (watched == InitialsSplitter) {
      // The title part keeps its width within the new part.
      TitlePanel->resize(std::min(oldTitle, SubName_Panel->width()), TitlePanel->height());
    }
    // Takes the new panel widths as its input, so it has to come after the resizing.
    AlignNameRow();
  }
}
