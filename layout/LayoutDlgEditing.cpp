// The page designer's editing: the palettes, placing objects, the selection with the three
// handles, the commands on the selection, the Objects and pop-up menus and the window state
// written into the main window. What is decided without widgets (the palette items and which
// buttons stay down, what is enabled, the texts and the ruler markers) comes from
// core/DesignerPalette.h, core/DesignerState.h and core/DesignerSelection.h.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>

#include "core/BookData.h"
#include "core/DesignerPalette.h"
#include "core/DesignerSelection.h"
#include "core/DesignerState.h"
#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "core/Strings.h"
#include "frame/MainForm.h"
#include "frame/MenuMerge.h"
#include "layout/DesignerDialogs.h"
#include "layout/DesignerToolbar.h"
#include "layout/LayoutDlg.h"
#include "layout/LayoutObjectCreate.h"
#include "layout/Rulers.h"
#include "layout/StretchHandle.h"
#include "platform/CommonForms.h"
#include "platform/OwnerDraw.h"
#include "platform/PainterCanvas.h"
#include "platform/TextCodec.h"

namespace {

// Panel2 shows one of these two strings as the heading of the palette; FillPalette picks it by the
// tab and loads it with LoadStr.
constexpr int kStrDataPalette = 356;
constexpr int kStrObjectPalette = 357;

// The palette buttons' column in DataScroll.
constexpr int kPaletteLeft = 4;
// The first button's top edge. Each further top is the previous one plus the button's height and
// kPaletteGap, so buttons 20 pixels high would stand at 2, 24 and 46.
constexpr int kPaletteTop = 2;
constexpr int kPaletteGap = 2;
constexpr int kPaletteMargin = 8;  // DataScroll's width less the buttons' width
constexpr int kCaptionMargin = 5;  // a caption is fitted to its button's width less this
// The data field that is placed under a name of one character.
constexpr int kSortCharacterCode = 18;
const std::string kSortCharacterName = "I";

// The section numbers also index the selection counts, so they must stay 0 to 2. Loops over the
// sections run body first, then header and footer.
constexpr std::array<int, 3> kSections = {dsBody, dsHeader, dsFooter};

// The texts are string literals, held only as pointers. A null hint means the item gets none, as
// in the pop-up menu.
struct TMenuItemSpec {
  const char* name;
  const char* caption;
  const char* hint;
};

// An item of an editing menu; checkable ones show the text alignment and the borders.
QAction* AddItem(QMenu* menu, const TMenuItemSpec& spec, std::function<void(QObject*)> handler,
                 bool checkable = false) {
  // The object name is more than a label: MenuItem finds the item by it, and the alignment,
  // justify and stacking handlers read their command from it. Renaming an item therefore changes
  // what it does.
  auto* item = new QAction(QString::fromLatin1(spec.caption), menu);
  item->setObjectName(QLatin1String(spec.name));
  if (spec.hint) ApplyHint(item, std::string(spec.hint) + "|");
  item->setCheckable(checkable);
  // The signal is triggered, not toggled, so the ticks that SetChecked writes when a menu opens do
  // not run the command again. The item itself is passed on as the sender.
  QObject::connect(item, &QAction::triggered, menu, [item, handler] { handler(item); });
  menu->addAction(item);
  return item;
}

QMenu* AddSubMenu(QMenu* menu, const char* name, const char* caption, const char* hint) {
  QMenu* sub = menu->addMenu(QString::fromLatin1(caption));
  sub->setObjectName(QLatin1String(name));
  // The submenu's own action carries the same name because MenuItem looks for a QAction; enabling
  // or disabling that action switches the whole submenu.
  sub->menuAction()->setObjectName(QLatin1String(name));
  if (hint) ApplyHint(sub->menuAction(), std::string(hint) + "|");
  return sub;
}

// A separator, named as the menus' other items are.
void AddSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QLatin1String(name));
}

// The menu's item of that name; a missing one is a fault of this file.
QAction* MenuItem(const QMenu* menu, const char* name) {
  // The search is recursive, so items inside a submenu are found from the top menu as well. In a
  // build without assertions a missing name gives null, which SetEnabled and SetChecked skip.
  auto* item = menu->findChild<QAction*>(QLatin1String(name));
  Q_ASSERT_X(item, "MenuItem", name);
  return item;
}

void SetEnabled(const QMenu* menu, const char* name, bool enabled) {
  if (QAction* item = MenuItem(menu, name)) item->setEnabled(enabled);
}

void SetChecked(const QMenu* menu, const char* name, bool checked) {
  if (QAction* item = MenuItem(menu, name)) item->setChecked(checked);
}

// The position is relative to the widget's parent, not to the screen or the paper.
TPixelRect BoundsOf(const QWidget& w) { return {w.x(), w.y(), w.width(), w.height()}; }

// A call without a sender gives an empty name, which the name lookups then have to treat like any
// other unknown one.
std::string SenderName(const QObject* sender) { return sender ? ToAnsi(sender->objectName()) : std::string(); }

// The section of a section panel (-1 for any other widget).
int SectionOfPanel(const TLayoutDlg& dlg, const QWidget* panel) {
  for (int section : kSections)
    if (panel && dlg.SectionPanel(section) == panel) return section;
  // The body's number is 0, so callers must test for a negative answer and not for zero.
  return -1;
}

// Clears the selection in all three sections; the objects themselves stay where they are.
void DetachAll(TLayoutDlg& dlg) {
  for (int section : kSections)
    if (TStretchHandle* handle = dlg.SectionHandle(section)) handle->Detach();
}

// The objects attached to a handle, in attaching order.
std::vector<TLayoutObjectView*> AttachedObjects(const TStretchHandle& handle) {
  // The answer is a copy of the pointers. Commands need that when they detach the handle and then
  // go on working with its former objects.
  std::vector<TLayoutObjectView*> objects;
  objects.reserve(static_cast<std::size_t>(handle.Count()));
  for (int i = 0; i < handle.Count(); ++i)
    if (TLayoutObjectView* view = handle.Child(i)) objects.push_back(view);
  return objects;
}

// The three section panels show the "LAYOUT" cursor while a placement is pending.
void ShowPlacingCursor(TLayoutDlg& dlg) {
  // Must be called after each change of PlacingPending, as nothing else here keeps the cursor in
  // step. Without a pending placement a panel goes back to its parent's cursor.
  for (int section : kSections) {
    QWidget* panel = dlg.SectionPanel(section);
    if (!panel) continue;
    if (dlg.PlacingPending)
      panel->setCursor(dlg.LayoutCursor);
    else
      panel->unsetCursor();
  }
}

void RepaintSections(TLayoutDlg& dlg) {
  for (int section : kSections) {
    if (QWidget* panel = dlg.SectionPanel(section)) panel->update();
    if (TStretchHandle* handle = dlg.SectionHandle(section)) handle->update();
  }
}

// Places the down palette items at (x, y) of the section: the first down item becomes the
// object and every further one (data fields only stay down together) joins its fields. Every
// down button is released. True when an object was created.
bool PlaceAt(TLayoutDlg& dlg, int section, int x, int y) {
  if (!dlg.CurrentLayout()) return false;
  // The old selection goes first, even when no button turns out to be down. A press on empty paper
  // therefore deselects.
  DetachAll(dlg);
  TLayoutObjectView* created = nullptr;
  for (TLayoutDlg::TPaletteSlot& slot : dlg.Palette) {
    // FillPalette shows buttons from the first slot on without gaps, so the first hidden one ends
    // the list. isHidden is used because it tells only whether the button itself was hidden,
    // whatever its parents' state.
    if (!slot.Button || slot.Button->isHidden()) break;
    if (!slot.Button->isChecked() || !slot.Item) continue;
    // A copy, so the record stays valid even if the palette is refilled while the object is being
    // created, which may involve an editor.
    const TLayoutRecord item = *slot.Item;
    if (!created)
      created = dlg.CreateLayoutObject(section, item, x, y);
    else
      dlg.AddFieldToBox(item.Caption, item.Code, item.Kind, *created);
    // setChecked does not emit clicked, so Button_Clicked does not run in the middle of the loop.
    // With three fields down, the first creates the object, the other two join it, and all three
    // buttons end up released.
    slot.Button->setChecked(false);
    dlg.PlacingPending = false;
  }
  // The loop has cleared PlacingPending by now, so this takes the placing cursor off the panels.
  ShowPlacingCursor(dlg);
  dlg.RefreshWindowState();
  return created != nullptr;
}

// The objects attached to the body, header and footer handles.
std::array<int, 3> SelectedCounts(const TLayoutDlg& dlg) {
  // Indexed by section number. A section whose handle does not exist counts as 0, so this also
  // works before the handles are created.
  std::array<int, 3> counts{};
  for (int section : kSections)
    if (TStretchHandle* handle = dlg.SectionHandle(section))
      counts[static_cast<std::size_t>(section)] = handle->Count();
  return counts;
}

// Collects what the menus and the tool buttons depend on. Both take their states from this one
// snapshot, so they cannot disagree about the selection, borders or alignment.
TDesignerState StateOf(const TLayoutDlg& dlg) {
  TDesignerState state;
  state.LayoutCurrent = dlg.CurrentLayout() != nullptr;
  state.LayoutsExist = LayoutCount() > 0;
  // The preview data is asked for only when a layout is current.
  state.PreviewSource = state.LayoutCurrent && dlg.HasPreviewSource();
  state.Selected = SelectedCounts(dlg);
  state.ShowBorders = dlg.ShowObjectBorders;
  state.Alignment = dlg.TextAlignment;
  return state;
}

bool AnyObjectHasText(const TStretchHandle& handle) {
  // One object with text is enough; an empty selection answers false.
  for (const TLayoutObjectView* view : AttachedObjects(handle))
    if (view->Object().HasText()) return true;
  return false;
}

}  // namespace

// ---- Messages of the objects

bool TLayoutDlg::PlacePending(int section, const QPoint& globalPos) {
  // Without a pending placement the answer is false and nothing has changed, so a press on an
  // object can still be used to select it.
  if (!PlacingPending) return false;
  QWidget* panel = SectionPanel(section);
  if (!panel) return false;
  // The press landed on an object lying in the panel, so its point is converted from the screen to
  // the panel's own coordinates, in which objects are placed.
  const QPoint at = panel->mapFromGlobal(globalPos);
  return PlaceAt(*this, section, at.x(), at.y());
}

void TLayoutDlg::ObjectPressed(TLayoutObjectView& object, int section, bool shift) {
  // The selection never spans sections: the handles of the other sections are always detached,
  // with Shift or without. Shift only keeps what is already attached in the pressed object's own
  // section. Shift-pressing a header object while two body objects are selected drops those two
  // and adds the header object to the header's selection.
  for (int other : kSections) {
    TStretchHandle* handle = SectionHandle(other);
    if (handle && (other != section || !shift) && handle->Count() > 0) handle->Detach();
  }
  if (TStretchHandle* handle = SectionHandle(section)) handle->Attach(&object);
}

void TLayoutDlg::RefreshDesignerState() { RefreshWindowState(); }

// ---- The palettes

void TLayoutDlg::CreatePaletteButtons() {
  // The buttons are created hidden and without items; FillPalette moves and shows as many as it
  // needs. They are reused for both palettes and not created again.
  for (std::size_t i = 0; i < Palette.size(); ++i) {
    auto* button = new QToolButton(DataScrollContents);
    button->setObjectName(QStringLiteral("PaletteButton%1").arg(i + 1));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->resize(std::max(DataScroll->viewport()->width() - kPaletteMargin, 1), button->sizeHint().height());
    button->hide();
    // clicked comes only from the user or a click call, so the setChecked calls elsewhere cannot
    // start this handler.
    connect(button, &QToolButton::clicked, this, [this, button] { Button_Clicked(button); });
    Palette[i].Button = button;
  }
}

// Works before the buttons exist too: the items are dropped either way. A pending placement has to
// end here because the item it would have placed is gone.
void TLayoutDlg::ResetPalette() {
  for (TPaletteSlot& slot : Palette) {
    slot.Item.reset();
    if (!slot.Button) continue;
    slot.Button->hide();
    slot.Button->setChecked(false);
  }
  PlacingPending = false;
  ShowPlacingCursor(*this);
}

void TLayoutDlg::FillPalette(int tab) {
  ResetPalette();
  Panel2->setText(FromAnsi(LoadStr(tab == kObjectPaletteTab ? kStrObjectPalette : kStrDataPalette)));
  const TLayout* layout = CurrentLayout();
  // Without a layout the heading still changes with the tab, but the palette stays empty, since
  // the items depend on the layout's data source.
  if (!layout) return;
  const std::vector<TLayoutRecord> items =
      tab == kObjectPaletteTab ? ObjectPaletteItems(layout->DataSource)
                               : DataPaletteItems(layout->DataSource, BookData(), BookDefaultsFileName());
  int top = kPaletteTop;
  // Items beyond the number of palette buttons are not shown.
  for (std::size_t i = 0; i < items.size() && i < Palette.size(); ++i) {
    TPaletteSlot& slot = Palette[i];
    // Before the first show there are no buttons to carry items.
    if (!slot.Button) break;
    slot.Item = items[i];
    slot.Button->move(kPaletteLeft, top);
    // The full caption is set first. FitPaletteCaptions shortens it, but does nothing before the
    // window's activation, so until then the full text stands.
    slot.Button->setText(FromAnsi(items[i].Caption));
    slot.Button->show();
    top += slot.Button->height() + kPaletteGap;
  }
  // The buttons' column is as high as they are; the scroll box scrolls it.
  DataScrollContents->resize(DataScroll->viewport()->width(), top);
  FitPaletteCaptions();
}

void TLayoutDlg::FieldItemsChange() { FillPalette(FieldItems->currentIndex()); }

void TLayoutDlg::FitPaletteCaptions() {
  // Resizes that arrive before the first activation or during closing are ignored.
  if (!Activated() || Closing()) return;
  const TFontMeasurer measurer(CanvasLabel->font());
  // With a viewport 120 pixels wide the buttons become 112 wide and their captions are fitted to
  // 107.
  const int width = DataScroll->viewport()->width() - kPaletteMargin;
  DataScrollContents->resize(DataScroll->viewport()->width(), DataScrollContents->height());
  for (TPaletteSlot& slot : Palette) {
    if (!slot.Button || slot.Button->isHidden() || !slot.Item) continue;
    slot.Button->resize(std::max(width, 1), slot.Button->height());
    // The text is always fitted from the item's full caption and not from the button's current
    // text; otherwise a caption once shortened would stay short after the palette is widened.
    if (width > kCaptionMargin)
      slot.Button->setText(FromAnsi(FitTextWithEllipsis(measurer, width - kCaptionMargin, slot.Item->Caption)));
  }
}

void TLayoutDlg::DataScrollResize() { FitPaletteCaptions(); }

// Decides afresh which buttons are down after a press. The button has already toggled when clicked
// arrives, so isChecked below gives the state after the press.
void TLayoutDlg::Button_Clicked(QToolButton* sender) {
  PlacingPending = false;
  // Picking something to place and having objects selected exclude each other, so the selection is
  // dropped first.
  DetachAll(*this);
  RefreshWindowState();
  std::vector<int> kinds;
  std::vector<bool> down;
  int pressed = -1;
  for (const TPaletteSlot& slot : Palette) {
    // Stopping at the first hidden button keeps the positions in kinds and down equal to those in
    // Palette; the write-back below relies on that.
    if (!slot.Button || slot.Button->isHidden()) break;
    if (slot.Button == sender) pressed = static_cast<int>(kinds.size());
    // A shown button without an item gets -1 as its kind.
    kinds.push_back(slot.Item ? slot.Item->Kind : -1);
    down.push_back(slot.Button->isChecked());
  }
  down = PaletteDownAfterPress(kinds, down, pressed);
  for (std::size_t i = 0; i < down.size(); ++i) {
    Palette[i].Button->setChecked(down[i]);
    // A placement is pending as long as at least one button stays down. Releasing the last one by
    // pressing it again ends it.
    PlacingPending = PlacingPending || down[i];
  }
  ShowPlacingCursor(*this);
}

// Only the pending placement is dropped; the palette's items and the selection are kept.
void TLayoutDlg::CancelDropClick() {
  for (TPaletteSlot& slot : Palette)
    if (slot.Button) slot.Button->setChecked(false);
  PlacingPending = false;
  ShowPlacingCursor(*this);
}

// ---- Placing

void TLayoutDlg::PaperPanelMouseDown(QWidget* sender, QMouseEvent* event) {
  const int section = SectionOfPanel(*this, sender);
  // Section 0 is the body and passes. Other mouse buttons neither place nor deselect.
  if (section < 0 || event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // PlacingPending is not tested here on purpose of the call: with no button down, PlaceAt creates
  // nothing but still clears the selection and refreshes the window.
  PlaceAt(*this, section, at.x(), at.y());
}

TLayoutObjectView* TLayoutDlg::CreateLayoutObject(int section, const TLayoutRecord& item, int x, int y) {
  // Any section number other than header or footer is treated as the body.
  QWidget* panel = SectionPanel(section == dsHeader || section == dsFooter ? section : dsBody);
  const TLayout* layout = CurrentLayout();
  if (!panel || !layout) return nullptr;
  // The kinds from okStaticText to okPageNumber, both ends included, are the design objects; every
  // kind outside that range holds data fields. Field codes are compared only for data boxes,
  // because the same code in a design object need not mean the same field.
  const bool dataBox = item.Kind < okStaticText || item.Kind > okPageNumber;
  const std::string& name = dataBox && item.Code == kSortCharacterCode ? kSortCharacterName : item.Caption;
  TLayoutObjectView* view = CreateLayoutObjectView(panel, this, x, y, name, item.Code, item.Kind, layout->DataSource,
                                                   ShowObjectBorders, TextAlignment);
  // A cancelled editor placed nothing: the layout stays as it was.
  if (view) SetModified(true);
  return view;
}

void TLayoutDlg::AddFieldToBox(const std::string& name, int code, int kind, TLayoutObjectView& object) {
  TLayoutBox& box = object.Object();
  // The new field is added before the joins are normalised, and the joins are normalised before
  // they are read for the height below. Changing that order would size the box from outdated
  // flags.
  AddField(name, code, kind, true, box.Fields);
  NormalizeFieldJoin(box.Fields);
  const QFontMetrics metrics(ReportQFont(box.Font));
  // The height of a line of "D" in the object's font.
  const int textHeight = metrics.height();
  // One line takes one and a half text heights, in whole pixels: a text height of 15 gives 15 + 7
  // = 22. If the first field is not joined to the next, the box gets three such lines, here 66.
  int lineHeight = textHeight + textHeight / 2;
  if (!GetFieldJoin(0, box.Fields)) lineHeight *= 3;
  const QRect measured = MeasureObjectText(object.pos(), GetFieldsDisplayText(box.Fields, kObjectTextBuffer), box.Font,
                                           box.BorderWidth, false);
  // Only the width comes from the measured text; the height is the one worked out above. The
  // top-left corner stays, so the object grows to the right and downwards.
  object.SetBounds(object.x(), object.y(), measured.width(), lineHeight);
  object.update();
}

// ---- The selection

TStretchHandle* TLayoutDlg::SelectedHandle() const {
  // A negative section means that nothing is selected, and the answer is null; each command on the
  // selection tests for it first.
  const int section = SelectedSection(SelectedCounts(*this));
  return section < 0 ? nullptr : SectionHandle(section);
}

void TLayoutDlg::RefreshWindowState() {
  const TLayout* layout = CurrentLayout();
  if (MainForm) {
    // A panel is made as wide as its text with a "W" on either side as padding. An empty text
    // leaves the panel's width as it was.
    auto show = [](QLabel* panel, const std::string& text) {
      panel->setText(FromAnsi(text));
      if (!text.empty()) panel->setFixedWidth(panel->fontMetrics().horizontalAdvance(FromAnsi("W" + text + "W")));
    };
    if (layout) {
      const TPaper* paper = CurrentPaper();
      show(MainForm->PaperTemplate, layout->GetName());
      show(MainForm->PaperType, paper ? PaperTypeText(*paper, layout->Portrait) : std::string());
      // Writes the third panel, SelectionStats, together with the ruler markers, so a full refresh
      // and a moved handle share the same code.
      HandleBoundsChanged();
    } else {
      for (QLabel* panel : {MainForm->SelectionStats, MainForm->PaperType, MainForm->PaperTemplate})
        panel->setText(QString());
    }
  }

  if (!MainForm) return;
  for (const TToolButtonState& b : DesignerToolButtonStates(StateOf(*this))) {
    // The buttons are looked up by name in the main window's toolbar, so the names in the state
    // list and those of the buttons must agree.
    QToolButton* button = DesignerToolButton(b.Name.c_str());
    Q_ASSERT_X(button, "RefreshWindowState", b.Name.c_str());
    if (!button) continue;
    button->setEnabled(b.Enabled);
    // Setting the check by code does not emit clicked, so showing a state does not carry out the
    // button's command.
    if (button->isCheckable()) button->setChecked(b.Down);
  }
}

void TLayoutDlg::HandleBoundsChanged() {
  const TLayout* layout = CurrentLayout();
  const TLayoutList* list = LayoutList();
  if (!layout || !list || !list->RulersVisible) return;
  const int section = DescribedSection(SelectedCounts(*this));
  std::string text;
  // Stays at its default values when nothing is selected, and is then still passed to the rulers
  // so that old markers go away.
  TRulerMarkers markers;
  if (section < 0) {
    text = SelectionObjectText(0, {});
  } else {
    const TStretchHandle& handle = *SectionHandle(section);
    TSelectedObject first;
    // The description is based on the first attached object, together with the number of objects
    // attached.
    if (const TLayoutObjectView* view = handle.Child(0)) {
      first.Kind = view->Object().Kind;
      first.FieldCount = static_cast<int>(view->Object().Fields.Count());
      first.FirstFieldName = GetFieldName(0, view->Object().Fields);
    }
    // These are the bounds of the handle in its own section. The header's state, the body's height
    // and the margins go along in the placement so that they can be converted to ruler positions.
    const TPixelRect bounds = BoundsOf(handle);
    text = SelectionStatsText(SelectionObjectText(handle.Count(), first), bounds, CurrentPaper());
    TSectionPlacement place;
    place.HeaderShown = HeaderView && !HeaderView->isHidden();
    place.HeaderHeight = HeaderView ? HeaderView->height() : 0;
    place.BodyHeight = PaperPanel ? PaperPanel->height() : 0;
    place.LeftMargin = MarginLeft;
    place.TopMargin = MarginTop;
    markers = SelectionRulerMarkers(bounds, section, place);
  }
  if (MainForm) MainForm->SelectionStats->setText(FromAnsi(text));
  if (HRuler) {
    HRuler->SetMarkers(markers.HFrom, markers.HTo);
    HRuler->update();
  }
  if (VRuler) {
    VRuler->SetMarkers(markers.VFrom, markers.VTo);
    VRuler->update();
  }
}

// ---- Commands on the selection

void TLayoutDlg::Del2Click() {
  TStretchHandle* handle = SelectedHandle();
  if (!handle) return;
  // The list is taken before detaching, since the handle no longer holds it afterwards. Detaching
  // before deleting keeps the handle from pointing at freed objects.
  const std::vector<TLayoutObjectView*> objects = AttachedObjects(*handle);
  handle->Detach();
  for (TLayoutObjectView* view : objects) delete view;
  SetModified(true);
}

void TLayoutDlg::Tops1Click(QObject* sender) {
  TStretchHandle* handle = SelectedHandle();
  // The menu item's or button's name selects the edge; 0 stands for a name that is no align
  // command.
  const int mode = AlignModeOfSender(SenderName(sender));
  if (!handle || mode == 0) return;
  handle->Align(mode);
  RefreshWindowState();
}

void TLayoutDlg::JustifyLeft2Click(QObject* sender) {
  const int alignment = JustifyOfSender(SenderName(sender));
  if (alignment < 0) return;
  // Set even without a selection, because CreateLayoutObject gives this alignment to each new
  // object.
  TextAlignment = alignment;
  if (QToolButton* button = DesignerToolButton(JustifyButtonName(alignment).c_str())) button->setChecked(true);
  bool changed = false;
  if (TStretchHandle* handle = SelectedHandle()) {
    for (TLayoutObjectView* view : AttachedObjects(*handle)) {
      // The comparison must come before the assignment. The result is collected over all objects,
      // so one that differed is enough to mark the layout as modified.
      changed = changed || view->Object().Alignment != alignment;
      view->Object().Alignment = alignment;
      view->update();
    }
    handle->update();
  }
  RepaintSections(*this);
  // The alignment is written with the objects: a changed one must not be lost at closing.
  if (changed)
    SetModified(true);
  else
    RefreshWindowState();
}

void TLayoutDlg::Font2Click() {
  TStretchHandle* handle = SelectedHandle();
  // At least one selected object must have text, otherwise there is no font to change.
  if (!handle || !AnyObjectHasText(*handle)) return;
  handle->ChangeFont();
  RefreshWindowState();
}

void TLayoutDlg::Editor3Click() {
  TStretchHandle* handle = SelectedHandle();
  // Only the first attached object is edited, even if several are selected.
  TLayoutObjectView* view = handle ? handle->Child(0) : nullptr;
  if (!view) return;
  // The edited values are written with the object: they must not be lost at closing.
  if (view->EditProperties()) {
    handle->update();
    SetModified(true);
  }
}

void TLayoutDlg::BringtoFront1Click(QObject* sender) {
  TStretchHandle* handle = SelectedHandle();
  if (!handle) return;
  // A sender whose name does not mean "to front" sends the objects to the back.
  if (BringsToFront(SenderName(sender)))
    handle->BringToFront();
  else
    handle->SendToBack();
  RefreshWindowState();
}

void TLayoutDlg::Size1Click() {
  TStretchHandle* handle = SelectedHandle();
  // When the dialog answers false, the selection is left attached as it is.
  if (!handle || !SizeObjectsDialog(*handle)) return;
  const std::vector<TLayoutObjectView*> objects = AttachedObjects(*handle);
  // Detaching and attaching again makes the handle take in the objects with their new sizes. The
  // copied list keeps the attaching order, so the first object remains the one that is described
  // and edited.
  handle->Detach();
  for (TLayoutObjectView* view : objects) handle->Attach(view);
  RepaintSections(*this);
  RefreshWindowState();
}

void TLayoutDlg::Borders2Click() {
  ShowObjectBorders = !ShowObjectBorders;
  if (QToolButton* button = DesignerToolButton("Borders2")) button->setChecked(ShowObjectBorders);
  // Goes through the objects of all sections, selected or not. Objects created later get the same
  // flag from CreateLayoutObject.
  for (int section : kSections)
    for (TLayoutObjectView* view : SectionObjects(section)) {
      view->Object().ShowDesignFrame = ShowObjectBorders;
      view->update();
    }
  RepaintSections(*this);
  RefreshWindowState();
}

// ---- Menus

void TLayoutDlg::CreateEditingMenus() {
  // These handlers serve both menus. Those that pass the sender on cover several items each and
  // tell them apart by name; the others ignore it.
  auto align = [this](QObject* sender) { Tops1Click(sender); };
  auto justify = [this](QObject* sender) { JustifyLeft2Click(sender); };
  auto stacking = [this](QObject* sender) { BringtoFront1Click(sender); };
  auto del = [this](QObject*) { Del2Click(); };
  auto size = [this](QObject*) { Size1Click(); };
  auto font = [this](QObject*) { Font2Click(); };
  auto editor = [this](QObject*) { Editor3Click(); };

  // The Objects menu goes before the Window menu.
  const qsizetype window = MainMenu1.indexOf(Window1);
  Objects1 = AddChildMenu(this, MainMenu1, QStringLiteral("&Objects"));
  // Window1's position was taken before the new menu was added. In File, Tools, Window it is 2, so
  // Objects moves to 2 and Window follows at 3.
  if (window >= 0) MainMenu1.move(MainMenu1.indexOf(Objects1), window);
  Objects1->setObjectName(QStringLiteral("Objects1"));
  ApplyHint(Objects1->menuAction(), "Object Related Commands|");
  AddItem(Objects1, {"Del1", "&Delete Objects", "Delete the Currently Highlighted Object(s)"}, del);
  QMenu* alignObjects = AddSubMenu(Objects1, "AlignObjects1", "Align &Objects", "Objects Alignment Menu");
  AddItem(alignObjects, {"LeftEdges1", "&Left Edges", "Align the Currently Selected Objects to their Left Edge"},
          align);
  AddItem(alignObjects, {"RightEdges1", "&Right Edges", "Align the Currently Selected Objects to their Right Edge"},
          align);
  AddItem(alignObjects, {"Tops1", "&Tops", "Align the Currently Selected Objects to their Top Edge"}, align);
  AddItem(alignObjects, {"Bottoms1", "&Bottoms", "Align the Currently Selected Objects to their Bottom Edge"}, align);
  QMenu* alignText = AddSubMenu(Objects1, "AlignText1", "&Align Text", "Text Alignment Menu");
  AddItem(alignText, {"JustifyLeft1", "&Left", "Align Text in Selected Objects to the Left"}, justify, true);
  AddItem(alignText, {"JustifyRight1", "&Right", "Align Text in Selected Objects to the Right"}, justify, true);
  AddItem(alignText, {"JustifyCenter1", "&Centre", "Align Text in Selected Objects to the Centre"}, justify, true);
  AddSeparator(Objects1, "N1");
  AddItem(Objects1, {"Size1", "&Size...", "Adjust the Size of the Selected Object or Objects"}, size);
  AddItem(Objects1, {"Font1", "Change Text &Font...", "Change the Font used for the Currently Selected Objects"}, font);
  AddItem(Objects1, {"Editor1", "&Property Editor...", "Edit the Selected Object's Properties "}, editor);
  AddSeparator(Objects1, "N2");
  AddItem(Objects1,
          {"BringtoFront1", "Bring to &Front", "Bring the Currently Selected Objects to the Front of the Display"},
          stacking);
  AddItem(Objects1, {"SendtoBack1", "Send to &Back", "Send the Currently Selected Objects to the Back of the Display"},
          stacking);
  // The states are worked out each time the menu opens, so changes of the selection need not
  // update the items in between.
  connect(Objects1, &QMenu::aboutToShow, this, [this] { Edit1Click(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QMenu* popupText = AddSubMenu(PopupMenu1, "AlignText2", "Align Text", nullptr);
  AddItem(popupText, {"JustifyLeft3", "&Left", nullptr}, justify, true);
  AddItem(popupText, {"JustifyRight3", "&Right", nullptr}, justify, true);
  AddItem(popupText, {"JustifyCenter3", "&Centre", nullptr}, justify, true);
  QMenu* popupAlign = AddSubMenu(PopupMenu1, "AlignObjects2", "Align Objects", nullptr);
  AddItem(popupAlign, {"LeftEdges3", "&Left Edges", nullptr}, align);
  AddItem(popupAlign, {"RightEdges3", "&Right Edges", nullptr}, align);
  AddItem(popupAlign, {"Tops3", "&Tops", nullptr}, align);
  AddItem(popupAlign, {"Bottoms3", "&Bottoms", nullptr}, align);
  AddSeparator(PopupMenu1, "N3");
  AddItem(PopupMenu1, {"Size3", "&Size...", nullptr}, size);
  AddItem(PopupMenu1, {"Font3", "Change Text Font...", nullptr}, font);
  AddItem(PopupMenu1, {"Editor3", "Property Editor...", nullptr}, editor);
  AddSeparator(PopupMenu1, "N4");
  AddItem(PopupMenu1, {"BringtoFront3", "Bring to &Front", nullptr}, stacking);
  AddItem(PopupMenu1, {"SendtoBack3", "Send to &Back", nullptr}, stacking);
  AddSeparator(PopupMenu1, "N5");
  AddItem(PopupMenu1, {"Del3", "&Delete Objects...", nullptr}, del);
  AddItem(
      PopupMenu1, {"Borders3", "Show Borders", nullptr}, [this](QObject*) { Borders2Click(); }, true);
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });

  // The section handles must exist before this runs: one that is missing here gets neither the
  // pop-up menu nor the callback that keeps the selection text and ruler markers current.
  for (int section : kSections)
    if (TStretchHandle* handle = SectionHandle(section)) {
      handle->SetPopupMenu(PopupMenu1);
      handle->OnBoundsChanged = [this] { HandleBoundsChanged(); };
    }
}

namespace {

void ApplyJustifyTicks(const QMenu* menu, const TDesignerMenuStates& m, char suffix) {
  // The order must match the alignment numbers: 0 left, 1 right, 2 centre. The suffix picks the
  // menu's own items, so '3' with index 2 ticks "JustifyCenter3".
  const char* names[3] = {"JustifyLeft", "JustifyRight", "JustifyCenter"};
  for (std::size_t a = 0; a < 3; ++a) SetChecked(menu, (std::string(names[a]) + suffix).c_str(), m.JustifyChecked[a]);
}

}  // namespace

// Runs just before the Objects menu is shown and sets its items from the current selection. The
// names must match those given in CreateEditingMenus.
void TLayoutDlg::Edit1Click() {
  const TDesignerMenuStates m = DesignerMenuStates(StateOf(*this));
  SetEnabled(Objects1, "AlignObjects1", m.AlignObjects);
  SetEnabled(Objects1, "BringtoFront1", m.Stacking);
  SetEnabled(Objects1, "SendtoBack1", m.Stacking);
  SetEnabled(Objects1, "AlignText1", m.AlignText);
  ApplyJustifyTicks(Objects1, m, '1');
  SetEnabled(Objects1, "Font1", m.ChangeFont);
  SetEnabled(Objects1, "Del1", m.Delete);
  SetEnabled(Objects1, "Size1", m.Size);
  SetEnabled(Objects1, "Editor1", m.PropertyEditor);
}

void TLayoutDlg::PopupMenu1Popup() {
  const TDesignerMenuStates m = DesignerMenuStates(StateOf(*this));
  SetEnabled(PopupMenu1, "AlignObjects2", m.AlignObjects);
  ApplyJustifyTicks(PopupMenu1, m, '3');
  // A click on this item has already flipped its tick; setting it from ShowObjectBorders at each
  // opening also covers changes made with the tool button.
  SetChecked(PopupMenu1, "Borders3", m.ShowBordersChecked);
  SetEnabled(PopupMenu1, "Font3", m.ChangeFont);
  SetEnabled(PopupMenu1, "Editor3", m.PropertyEditor);
  SetEnabled(PopupMenu1, "Del3", m.Delete);
  SetEnabled(PopupMenu1, "Size3", m.Size);
  SetEnabled(PopupMenu1, "BringtoFront3", m.Stacking);
  SetEnabled(PopupMenu1, "SendtoBack3", m.Stacking);
}
