/*
 * Lets the user link the columns of an import file to the fields of a book or diary. Mapping is
 * one flat list in which each field is a heading and the links below it, up to the next heading,
 * belong to it; Fields holds the file's columns that are not linked. Buttons, double clicks and
 * drops move columns between the two lists. Refresh builds both lists from the file and a
 * template's links, and StoreTemplate reads the links back from the order of the rows.
 */
#include "transfer/ImportTemplateDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "book/DialogParts.h"
#include "core/BookDefinitions.h"
#include "core/CSVFile.h"
#include "core/CommonText.h"
#include "core/Format.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"
#include "transfer/TemplateDialogs.h"

namespace {

constexpr int kFieldRole = Qt::UserRole;       // the import field of a Mapping item
constexpr int kColumnRole = Qt::UserRole + 1;  // the column of a link or Fields item; -1 a field item
constexpr int kStrReminderEvents = 221;
constexpr int kStrBookHeading = 222;  // "Templates for Address Book Imports"; 223 diary
constexpr int kOptionsTab = 1;

std::vector<std::string> Headings() { return {"40 " + LoadStr(kStrBookHeading), "50 " + LoadStr(kStrBookHeading + 1)}; }

int ColumnOf(const QListWidgetItem* item) { return item ? item->data(kColumnRole).toInt() : -1; }
int FieldOf(const QListWidgetItem* item) { return item ? item->data(kFieldRole).toInt() : -1; }
// A missing item counts as column -1, so this also covers Mapping->item(-1), which is null. An
// item without the role would read as 0 and pass for a link, which is why headings carry an
// explicit -1.
bool IsLink(const QListWidgetItem* item) { return item && ColumnOf(item) >= 0; }

// Book captions come in two groups: fields 0 to 2 are 0 to 2 of group 0, 3 to 9 are 0 to 6 of
// group 1, and 10 onwards continue group 0 from 3. Without a book, or with a blank caption, field
// 3 becomes "Field 03".
std::string FieldName(const TBookData* book, int type, int f) {
  if (type == itDiary) return GetDiaryFieldName(f);
  if (f == kImportReminderField) return LoadStr(kStrReminderEvents);
  std::string caption;
  if (book) {
    if (f <= 2)
      caption = GetTemplateFieldCaption(*book, 0, f);
    else if (f >= 10)
      caption = GetTemplateFieldCaption(*book, 0, f - 7);
    else
      caption = GetTemplateFieldCaption(*book, 1, f - 3);
  }
  caption = Trim(caption);
  return caption.empty() ? Format("Field %.2d", {f}) : caption;
}

// Link items are indented by the width of "WW" and joined to the item above by a red connector:
// a stroke down the middle of the indent and one across to the column number.
class TLinkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.data(kColumnRole).toInt() < 0) {
      QStyledItemDelegate::paint(p, option, index);
      return;
    }
    const int indent = option.fontMetrics.horizontalAdvance(QStringLiteral("WW"));
    QStyleOptionViewItem o(option);
    o.rect.setLeft(o.rect.left() + indent);
    QStyledItemDelegate::paint(p, o, index);
    p->save();
    p->setPen(Qt::red);
    // With an indent of 20 and a row starting at 0, the stroke runs at x = 10 from the top to the
    // middle of the row, then across to 20, where the shifted item begins.
    const int x = option.rect.left() + indent / 2;
    const int y = option.rect.center().y();
    p->drawLine(x, option.rect.top(), x, y);
    p->drawLine(x, y, option.rect.left() + indent, y);
    p->restore();
  }
};

}  // namespace

TImportTemplateDlg::TImportTemplateDlg(QWidget* parent)
    : TTemplateDlgBase(parent, "ImportTemplateDlg", QStringLiteral("Import Templates"), "Import", kind_, Headings(),
                       QStringLiteral("Sin&gle &Quotes")) {
  Fields = new TDragListBox(MappingPage);
  Fields->setObjectName(QStringLiteral("Fields"));
  Mapping = new TDragListBox(MappingPage);
  Mapping->setObjectName(QStringLiteral("Mapping"));
  Mapping->setItemDelegate(new TLinkDelegate(Mapping));
  AddBtn = MakeButton(MappingPage, "AddBtn", QStringLiteral("&Add"));
  DelBtn = MakeButton(MappingPage, "DelBtn", QStringLiteral("&Delete"));
  UpBtn = MakeButton(MappingPage, "UpBtn", QStringLiteral("Mov&e"));
  DownBtn = MakeButton(MappingPage, "DownBtn", QStringLiteral("Mo&ve"));
  RefreshFile = MakeButton(MappingPage, "RefreshFile", QStringLiteral("&Refresh"));
  LayoutMappingPage(QStringLiteral("Import  &Fields"), Fields, QStringLiteral("Ma&p to Book Field"), Mapping,
                    {AddBtn, DelBtn, UpBtn, DownBtn, RefreshFile});
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
  connect(UpBtn, &QPushButton::clicked, this, [this] { MoveClick(-1); });
  connect(DownBtn, &QPushButton::clicked, this, [this] { MoveClick(1); });
  connect(RefreshFile, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(Mapping, &QListWidget::itemDoubleClicked, this, [this] { AddBtnClick(); });
  Fields->AcceptsFrom = [this](const QListWidget* source) { return source == Mapping; };
  // Dropping a link on the file columns deletes it. The row it lands on does not matter, since
  // DelBtnClick finds the place by column number.
  Fields->Dropped = [this](QListWidget*, int sourceRow, int) {
    Mapping->setCurrentRow(sourceRow);
    DelBtnClick();
  };
  Mapping->CanDrag = [this](int row) { return IsLink(Mapping->item(row)); };
  Mapping->AcceptsFrom = [this](const QListWidget* source) { return source == Fields || source == Mapping; };
  Mapping->Dropped = [this](QListWidget* source, int sourceRow, int targetRow) {
    DropOnMapping(source, sourceRow, targetRow);
  };
  connect(Mapping, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(Fields, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });

  QWidget* g = GeneralGroup->parentWidget();
  General1 = new QCheckBox(QStringLiteral("&First Line of Import File contains Field Descriptions"), g);
  General1->setObjectName(QStringLiteral("General1"));
  General1->setChecked(true);
  General2 = new QRadioButton(QStringLiteral("&Ignore Descriptions for Import"), g);
  General2->setObjectName(QStringLiteral("General2"));
  General2->setChecked(true);
  General3 = new QRadioButton(QStringLiteral("&Use Descriptions to replace  Address Book Field Labels"), g);
  General3->setObjectName(QStringLiteral("General3"));
  for (QWidget* w : std::initializer_list<QWidget*>{General1, General2, General3}) GeneralGroup->addWidget(w);
  GeneralGroup->addStretch(1);
  connect(General1, &QCheckBox::toggled, this, [this] { UpdateGeneral(); });
  // Leaving the Options page stores the controls, so that Refresh reads with the new characters.
  connect(Tabs, &QTabWidget::currentChanged, this, [this](int) {
    // A page change while the dialog is hidden stores nothing, and neither does one without a
    // selected template.
    if (!isVisible()) return;
    if (const int i = SelectedIndex(); i >= 0) StoreTemplate(i);
  });
}

// The choice between the descriptions applies to book imports only. Disabling the radio buttons
// leaves them checked as they were, and StoreTemplate still reads them.
void TImportTemplateDlg::UpdateGeneral() {
  const bool on = General1->isChecked() && Type == itBook;
  General2->setEnabled(on);
  General3->setEnabled(on);
}

// The field is carried along, but StoreTemplate goes by the heading above a link, so moving a link
// needs no change to its data. The list takes ownership of the item.
void TImportTemplateDlg::InsertLink(int row, int field, int column, const QString& text) {
  auto* item = new QListWidgetItem(text);
  item->setData(kFieldRole, field);
  item->setData(kColumnRole, column);
  Mapping->insertItem(row, item);
}

void TImportTemplateDlg::Refresh() {
  // Works from the links last stored in the template, not from those in the list.
  if (const TImport* t = GetImportTemplate(SelectedIndex())) Refresh(*t);
}

void TImportTemplateDlg::Refresh(const TImport& columns) {
  TBusyCursor busy;
  Fields->clear();
  Mapping->clear();
  try {
    TCSVFile csv(FileName, TCSVFile::modeRead, columns.Separator(), columns.Quote(), false);
    csv.ReadAsImportFile();
    std::string text;
    if (csv.ReadLine())
      for (int n = 1; n <= 999 && csv.FieldText(n, text); ++n) {
        auto* item = new QListWidgetItem(FromAnsi(Format("[%.2d] ", {n}) + text));
        item->setData(kColumnRole, n - 1);
        Fields->addItem(item);
      }
  } catch (const std::exception&) {
    // A file that cannot be read lists no columns; the links stay as "(not in file)".
  }
  const int shown = Type == itDiary ? kImportDiaryFields : kImportReminderField + 1;
  for (int f = 0; f < shown; ++f) {
    auto* item = new QListWidgetItem(FromAnsi(FieldName(Book, Type, f)));
    QFont bold = item->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setData(kFieldRole, f);
    item->setData(kColumnRole, -1);
    Mapping->addItem(item);
    // The first place below this heading; row++ then keeps the links in their stored order.
    int row = Mapping->count();
    const TLinkedFieldList& links = columns.GetFieldLink(f);
    for (int k = 0; k < links.Count(); ++k) {
      const int c = links.ColumnOf(k);
      bool inFile = false;
      for (int r = 0; r < Fields->count() && !inFile; ++r)
        if (ColumnOf(Fields->item(r)) == c) {
          inFile = true;
          // Taking the column out of Fields keeps it from being linked twice. takeItem hands over
          // ownership, so the item is deleted once its text has been copied.
          QListWidgetItem* column = Fields->takeItem(r);
          InsertLink(row++, f, c, column->text());
          delete column;
        }
      if (inFile) continue;
      // A column that another field has taken is dropped; one that the file lacks is kept.
      bool taken = false;
      // If fields 0 and 1 both link column 2, field 0 takes it and field 1 finds it here, so the
      // second link is dropped. With a file of three columns, a link to column 5 is found nowhere
      // and is listed as "[06] (not in file)".
      for (int r = 0; r < Mapping->count() && !taken; ++r)
        taken = IsLink(Mapping->item(r)) && ColumnOf(Mapping->item(r)) == c;
      if (!taken) InsertLink(row++, f, c, FromAnsi(Format("[%.2d] (not in file)", {c + 1})));
    }
  }
  Fields->setCurrentRow(0);
  Mapping->setCurrentRow(0);
  UpdateButtons();
}

// The new link goes below the current row, heading or link, and becomes current itself, so
// repeated adding keeps the columns in the order they were picked.
void TImportTemplateDlg::AddBtnClick() {
  const int mapRow = Mapping->currentRow();
  const int fieldRow = Fields->currentRow();
  if (mapRow < 0 || fieldRow < 0) return;
  QListWidgetItem* column = Fields->takeItem(fieldRow);
  InsertLink(mapRow + 1, FieldOf(Mapping->item(mapRow)), ColumnOf(column), column->text());
  Mapping->setCurrentRow(mapRow + 1);
  delete column;
  // With five columns, taking row 4 selects row 3; taking row 1 selects the column that moved up
  // into row 1.
  if (Fields->count() > 0) Fields->setCurrentRow(std::min(fieldRow, Fields->count() - 1));
  UpdateButtons();
}

void TImportTemplateDlg::DelBtnClick() {
  const int row = Mapping->currentRow();
  QListWidgetItem* link = Mapping->item(row);
  if (!IsLink(link)) return;
  link = Mapping->takeItem(row);
  const QString text = link->text().trimmed();
  // A column that the file lacks has no place in Fields, so its link just goes.
  if (!text.endsWith(QStringLiteral("(not in file)"))) {
    // Finds the sorted place: with columns 0, 1 and 4 in the list, column 3 goes in at position 2.
    int at = 0;
    while (at < Fields->count() && ColumnOf(Fields->item(at)) < ColumnOf(link)) ++at;
    auto* item = new QListWidgetItem(text);
    item->setData(kColumnRole, ColumnOf(link));
    Fields->insertItem(at, item);
    Fields->setCurrentItem(item);
  }
  delete link;
  if (Mapping->count() > 0) Mapping->setCurrentRow(std::min(row, Mapping->count() - 1));
  UpdateButtons();
}

// Moving past a heading gives the link to another field: from heading A, link, heading B, one step
// down puts the link under B. Row 0 is refused, because a link there would have no heading.
void TImportTemplateDlg::MoveClick(int step) {
  const int row = Mapping->currentRow();
  const int to = row + step;
  if (!IsLink(Mapping->item(row)) || to < 1 || to >= Mapping->count()) return;
  QListWidgetItem* item = Mapping->takeItem(row);
  Mapping->insertItem(to, item);
  Mapping->setCurrentRow(to);
}

void TImportTemplateDlg::DropOnMapping(QListWidget* source, int sourceRow, int targetRow) {
  if (source == Fields) {
    Fields->setCurrentRow(sourceRow);
    // Below the last item the current row is kept as the place to add.
    if (targetRow >= 0) Mapping->setCurrentRow(targetRow);
    AddBtnClick();
    return;
  }
  if (source != Mapping || !IsLink(Mapping->item(sourceRow))) return;
  const int target = targetRow < 0 ? Mapping->count() - 1 : targetRow;
  // Below the target once the dragged item is out of the list.
  int at = target > sourceRow ? target : target == sourceRow ? sourceRow + 1 : target + 1;
  // Rows below the dragged one move up when it is taken: dragging 1 to 3 inserts at 3, below the
  // old row 3, while dragging 4 to 1 inserts at 2.
  QListWidgetItem* item = Mapping->takeItem(sourceRow);
  // The upper limit is the count without the dragged item, and the lower limit of 1 keeps the
  // first heading on top.
  at = std::clamp(at, 1, Mapping->count());
  Mapping->insertItem(at, item);
  Mapping->setCurrentRow(at);
  UpdateButtons();
}

void TImportTemplateDlg::UpdateButtons() {
  AddBtn->setEnabled(Fields->count() > 0 && Mapping->currentRow() >= 0);
  const bool link = IsLink(Mapping->currentItem());
  for (QPushButton* b : {DelBtn, UpBtn, DownBtn}) b->setEnabled(link);
}

void TImportTemplateDlg::LoadTemplate(int i) {
  const TImport* t = GetImportTemplate(i);
  if (!t) return;
  // Keeps the lists from repainting while they are cleared and refilled.
  Mapping->setUpdatesEnabled(false);
  Fields->setUpdatesEnabled(false);
  Refresh(*t);
  Mapping->setUpdatesEnabled(true);
  Fields->setUpdatesEnabled(true);
  ShowCharacters(t->Separator(), t->Quote());
  General1->setChecked(t->FirstLineDescriptions());
  General3->setChecked(t->UseLabels());
  General2->setChecked(!t->UseLabels());
  // Called by hand because toggled fires only when the box changes, and the type counts here too.
  UpdateGeneral();
}

void TImportTemplateDlg::StoreTemplate(int i) {
  TImport* t = GetImportTemplate(i);
  if (!t) return;
  t->ClearLinks();
  // Reads the list from top to bottom with the last heading as the field: heading 0, links 2 and
  // 5, heading 1, link 0 gives field 0 the columns 2 and 5 and field 1 the column 0. Links marked
  // as not in the file are stored too, so a shorter file does not lose them.
  int field = -1;
  for (int r = 0; r < Mapping->count(); ++r) {
    const QListWidgetItem* item = Mapping->item(r);
    if (!IsLink(item))
      field = FieldOf(item);
    else if (field >= 0)
      t->GetFieldLink(field).AddColumn(ColumnOf(item));
  }
  t->SetImportType(Type);
  t->SetSeparator(ChosenSeparator(t->Separator()));
  t->SetQuote(ChosenQuote(t->Quote()));
  t->SetFirstLineDescriptions(General1->isChecked());
  t->SetUseLabels(General3->isChecked());
}

// Refresh reads the file for its columns, so FileName has to be set before ExecModal, like the
// book and the type. A result other than 1 leaves selected as it was.
bool RunImportTemplates(QWidget* parent, TBookData* book, TDiaryData* /*diary*/, int importType,
                        const std::string& fileName, const std::string& name, std::string& selected) {
  TImportTemplateDlg dlg(parent);
  dlg.Book = book;
  dlg.Type = importType;
  dlg.FileName = fileName;
  dlg.FirstName = name;
  dlg.SelectFirstWhenMissing = true;
  if (ExecModal(dlg) != 1) return false;
  selected = dlg.SelectedName();
  return true;
}
