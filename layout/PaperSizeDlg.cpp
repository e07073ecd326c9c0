/*
 * Shows the shared paper list as rows that each carry a raw TPaper pointer, and applies edits,
 * additions and deletions to that list at once. The constructor takes a copy of the list before
 * anything can change; reject puts it back, while OK saves the list and closes. After an accepted
 * change the handlers refill SavedList, and selecting a row decides which buttons are enabled. The
 * delegate draws its columns from the section sizes of Header, so resizing a section moves the
 * columns.
 */
#include "layout/PaperSizeDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "core/Format.h"
#include "core/IniFile.h"
#include "core/PaperList.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "layout/NamedWidget.h"
#include "layout/PaperDlg.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrAllPaperTypes = 382;  // .. 385: all, envelopes, labels, listings
constexpr int kStrConfirmDelete = 392;
constexpr int kHeadingDeletionRequested = 1006;
constexpr const char kPapersSection[] = "Papers";
constexpr int kDefaultHeader = 281;
constexpr int kDefaultHeader1 = 79;
constexpr int kLineHeight = 16;
// Holds the TPaper pointer of a row as a void*. FillPaperSizeList writes it; the delegate,
// SelectedPaper and SelectPaper read it, so all of them must use the same role and type.
constexpr int kPaperRole = Qt::UserRole;

// Reads a stored section width and falls back to def when no ini file is open or the value is
// outside 1 to 3999. A stored 0 for "Header" therefore gives 281, so a damaged entry can't make a
// column vanish.
int IniWidth(const char* key, int def) {
  if (!ProgramIniOpen()) return def;
  const int w = ProgramIni().ReadInteger(kPapersSection, key, def);
  return w > 0 && w < 4000 ? w : def;
}

}  // namespace

// Paints the whole row itself, background included, because the base class paint is not called.
// The selection colours must therefore be chosen here.
void TPaperSizeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool selected = option.state & QStyle::State_Selected;
  painter->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
  painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
  const auto* paper = static_cast<const TPaper*>(index.data(kPaperRole).value<void*>());
  const QRect r = option.rect;
  const int first = header_->sectionSize(0);
  const int second = header_->sectionSize(1);
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  painter->drawText(QRect(r.left() + 2, r.top(), first - 2, r.height()), flags | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString());
  if (!paper) return;
  // A label sheet is listed by the size of one label, the other types by the size of the sheet.
  const bool labels = paper->Type == ptLabelSheet;
  const double values[2] = {labels ? paper->LabelWidth : paper->SheetWidth,
                            labels ? paper->LabelHeight : paper->SheetHeight};
  const QString units = paper->Units != puInches ? QStringLiteral("mm") : QStringLiteral("in.");
  const int w = option.fontMetrics.horizontalAdvance(QStringLiteral("9999.99"));
  // The columns start where the header sections do: with widths of 281 and 79 the width column
  // begins 281 pixels from the left edge of the row and the height column at 360.
  const int starts[2] = {r.left() + first, r.left() + first + second};
  for (int i = 0; i < 2; ++i) {
    const QString number = FromAnsi(Format("%f", {values[i]}));
    painter->drawText(QRect(starts[i], r.top(), w, r.height()), flags | Qt::AlignRight, number);
    painter->drawText(QRect(starts[i] + w + 2, r.top(), 40, r.height()), flags | Qt::AlignLeft, units);
  }
}

// Fixes the row height at kLineHeight whatever the font, which keeps the promise made by
// setUniformItemSizes.
QSize TPaperSizeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return QSize(QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight);
}

TPaperSizeDlg::TPaperSizeDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PaperSizeDlg"));
  setWindowTitle(QStringLiteral("Paper Size Maintenance"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);
  SavedFilter = Named<QComboBox>(this, "SavedFilter");
  auto* filterLabel = new QLabel(QStringLiteral("&Filter Paper Sizes:"), this);
  filterLabel->setBuddy(SavedFilter);
  auto* filterRow = new QHBoxLayout;
  filterRow->addWidget(filterLabel);
  filterRow->addWidget(SavedFilter, 1);
  left->addLayout(filterRow);
  headerModel_ = new QStandardItemModel(0, 3, this);
  headerModel_->setHorizontalHeaderLabels(
      {QStringLiteral("Paper Name"), QStringLiteral("Width"), QStringLiteral("Height")});
  Header = new QHeaderView(Qt::Horizontal, this);
  Header->setObjectName(QStringLiteral("Header"));
  // The model must be set before the sections are resized, since the header has no sections until
  // it has a model with columns.
  Header->setModel(headerModel_);
  Header->setSectionsClickable(false);
  Header->setStretchLastSection(true);
  Header->resizeSection(0, IniWidth("Header", kDefaultHeader));
  Header->resizeSection(1, IniWidth("Header1", kDefaultHeader1));
  left->addWidget(Header);
  SavedList = Named<QListWidget>(this, "SavedList");
  // setItemDelegate does not take ownership, so SavedList is passed as the parent that frees the
  // delegate.
  SavedList->setItemDelegate(new TPaperSizeDelegate(Header, SavedList));
  SavedList->setUniformItemSizes(true);
  SavedList->setMinimumSize(460, 220);
  left->addWidget(SavedList, 1);

  auto* buttons = new QVBoxLayout;
  Button4 = Named<QPushButton>(this, "Button4", QStringLiteral("&Edit"));
  Button5 = Named<QPushButton>(this, "Button5", QStringLiteral("&Delete"));
  Button1 = Named<QPushButton>(this, "Button1", QStringLiteral("Custo&m"));
  Button3 = Named<QPushButton>(this, "Button3", QStringLiteral("&Copy"));
  Button2 = Named<QPushButton>(this, "Button2", QStringLiteral("OK"));
  Button6 = Named<QPushButton>(this, "Button6", QStringLiteral("Cancel"));
  SpeedButton1 = Named<QPushButton>(this, "SpeedButton1", QStringLiteral("Help"));
  Button2->setDefault(true);
  for (QPushButton* b : {Button4, Button5, Button1, Button3, Button2, Button6, SpeedButton1}) buttons->addWidget(b);
  buttons->addStretch(1);
  outer->addLayout(buttons);
  KVHHelp1 = TKVHHelp::CreateForForm(this);
  // This is the state Cancel returns to, so it has to be taken before any handler can touch the
  // list.
  copy_ = CopyPaperList();

  connect(SavedList, &QListWidget::itemSelectionChanged, this, [this] { SavedListClick(); });
  connect(SavedList, &QListWidget::itemDoubleClicked, this, [this] { Button4Click(); });
  // activated fires only on a choice by the user, not on setCurrentIndex, so FormShow has to fill
  // the list itself.
  connect(SavedFilter, &QComboBox::activated, this, [this] { FillPaperSizeList(0); });
  // Connected after the stored widths are applied, so restoring them above does not write them
  // back to the ini file.
  connect(Header, &QHeaderView::sectionResized, this, [this] { HeaderSized(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
}

// Defined here because unique_ptr needs the complete TPaperList to destroy copy_, and the header
// only declares that class.
TPaperSizeDlg::~TPaperSizeDlg() = default;

void TPaperSizeDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// A dialog can get more than one show event; shown_ keeps the four filter entries from being added
// again.
void TPaperSizeDlg::FormShow() {
  if (shown_) return;
  shown_ = true;
  for (int i = 0; i < 4; ++i) SavedFilter->addItem(FromAnsi(LoadStr(kStrAllPaperTypes + i)));
  SavedFilter->setCurrentIndex(0);
  FillPaperSizeList(0);
}

// Rebuilds the rows from the paper list and selects row index, counted after sorting. An index out
// of range selects the last row: after deleting row 4 of 5, index 4 is no longer below the count
// of 4, so row 3 is selected.
void TPaperSizeDlg::FillPaperSizeList(int index) {
  SavedList->clear();
  const int filter = SavedFilter->currentIndex();
  for (int i = 0; i < PaperCount(); ++i) {
    TPaper* paper = PaperAt(i);
    // The filter position is compared directly with the paper type, so the order of the filter
    // entries must follow the type values; position 0 lets every paper through.
    if (filter > 0 && paper->Type != filter) continue;
    auto* item = new QListWidgetItem(FromAnsi(paper->GetName()));
    item->setData(kPaperRole, QVariant::fromValue<void*>(paper));
    SavedList->addItem(item);
  }
  SavedList->sortItems();
  if (SavedList->count() > 0)
    SavedList->setCurrentRow(index >= 0 && index < SavedList->count() ? index : SavedList->count() - 1);
  // Called explicitly so that the buttons are also updated when the filter leaves the list empty
  // and no row gets selected.
  SavedListClick();
}

// Returns null unless the current row is also selected, because Qt can keep a current item that is
// not selected. The pointer still belongs to the paper list.
TPaper* TPaperSizeDlg::SelectedPaper() const {
  QListWidgetItem* item = SavedList->currentItem();
  if (!item || !item->isSelected()) return nullptr;
  return static_cast<TPaper*>(item->data(kPaperRole).value<void*>());
}

// Finds a paper by pointer, since its row depends on sorting. If the filter hides it, no row
// matches and the selection made by FillPaperSizeList stays.
void TPaperSizeDlg::SelectPaper(const TPaper* paper) {
  for (int i = 0; i < SavedList->count(); ++i)
    if (SavedList->item(i)->data(kPaperRole).value<void*>() == paper) SavedList->setCurrentRow(i);
  SavedListClick();
}

void TPaperSizeDlg::SavedListClick() {
  const TPaper* paper = SelectedPaper();
  Button4->setEnabled(paper != nullptr);
  Button5->setEnabled(paper && paper->WinPaper == kCustomPaperNumber);
}

// Stores both widths whichever section changed, then repaints the rows, because the delegate reads
// the section sizes only while painting.
void TPaperSizeDlg::HeaderSized() {
  if (ProgramIniOpen()) {
    ProgramIni().WriteInteger(kPapersSection, "Header", Header->sectionSize(0));
    ProgramIni().WriteInteger(kPapersSection, "Header1", Header->sectionSize(1));
  }
  SavedList->viewport()->update();
}

// Also reached by a double click, which the disabled state of the button does not stop, hence the
// null check.
void TPaperSizeDlg::Button4Click() {
  TPaper* paper = SelectedPaper();
  if (!paper) return;
  const int line = SavedList->currentRow();
  if (EditPaperSetup(*paper, pmEdit)) FillPaperSizeList(line);
}

void TPaperSizeDlg::Button5Click() {
  const TPaper* paper = SelectedPaper();
  if (!paper || paper->WinPaper != kCustomPaperNumber) return;
  // The row number is taken before the deletion; afterwards the paper pointer must not be used,
  // and the refill replaces the row that still holds it.
  const int line = SavedList->currentRow();
  if (ShowMessageDlg(kHeadingDeletionRequested, FmtLoadStr(kStrConfirmDelete, {paper->GetName()}), mkConfirmation,
                     bsYesNo) != mrYes)
    return;
  DeletePaper(paper);
  FillPaperSizeList(line);
}

// The new paper joins the list before it is edited and is deleted again if the edit is cancelled.
// SavedList needs no refill then, as it never had a row for it.
void TPaperSizeDlg::Button1Click() {
  TPaper* paper = AddPaper("", ptEnvelope);
  if (!paper) return;
  if (EditPaperSetup(*paper, pmEdit)) {
    FillPaperSizeList(0);
    SelectPaper(paper);
  } else {
    DeletePaper(paper);
  }
}

// Works like Button1Click, but starts from a custom copy of the selected paper, which itself stays
// unchanged.
void TPaperSizeDlg::Button3Click() {
  const TPaper* selected = SelectedPaper();
  if (!selected) return;
  TPaper* paper = CopyPaperAsCustom(*selected);
  if (!paper) return;
  if (EditPaperSetup(*paper, pmCopy)) {
    FillPaperSizeList(0);
    SelectPaper(paper);
  } else {
    DeletePaper(paper);
    FillPaperSizeList(SavedList->currentRow());
  }
}

void TPaperSizeDlg::Button2Click() {
  SavePaperList();
  accept();
}

void TPaperSizeDlg::Button6Click() { reject(); }

// Cancel, Escape and the window's close button all end here, so each of them undoes the changes.
// Moving copy_ leaves it null, and a second call then replaces nothing.
void TPaperSizeDlg::reject() {
  if (copy_) ReplacePaperList(std::move(copy_), false);
  QDialog::reject();
}

bool PaperSizeDialog() {
  TPaperSizeDlg dlg(MainFormWidget());
  return ExecModal(dlg) == mrOK;
}
