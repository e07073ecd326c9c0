/*
 * Shows the documents linked to the current entry and carries out the commands on them, whether
 * they come from the list, the two menus or dropped files. Changes go into the TBookData first,
 * ApplyWhileViewing then confirms them where needed, and the list is rebuilt from the data. The
 * rows are sorted by caption, so a row number is not a document number: each item carries its
 * document's index, and the handlers go by that. TDocDelegate paints the rows in the cell size
 * that Doc_PanelResize works out for the view style.
 */
#include "book/DocumentsPage.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/DocAddDlg.h"
#include "book/DocProperties.h"
#include "book/DocRemoveDlg.h"
#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/DocumentLinks.h"
#include "core/FileNames.h"
#include "core/FileSystem.h"
#include "core/IndexListModel.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "platform/DocumentOpener.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

enum : int {
  kStrCannotDeleteFile = 126,
  kStrConfirmDrop = 128,
  kHeadingUnknownError = 1005,
  kHeadingDocuments = 1011,
};

// What the delegate needs beyond the caption is stored in the item at each refresh, so painting
// does not have to look up a file's icon.
enum TDocRole : int {
  kRoleIndex = Qt::UserRole,  // int: the document's index in the current entry's list
  kRoleOther,                 // QString: the other text of a detail row
  kRoleIcon,                  // QIcon: the associated program's, or none
};

// The native form of a document's file name (the book holds Windows-1252 text).
std::string NativeName(const std::string& ansi) { return ToNativePath(FromAnsi(ansi)); }

// Draws the rows as the book's view style asks (TBook.Doc_ListDrawItem).
class TDocDelegate : public QStyledItemDelegate {
 public:
  TDocDelegate(QObject* parent, TBook& book) : QStyledItemDelegate(parent), book_(book) {}

  // Paints the whole cell itself, background included, without calling the base class. With no
  // book data it leaves the cell alone.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TBookData* data = book_.BookData();
    if (!data) return;
    const QRect r = option.rect;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const QPalette& pal = option.palette;
    p->fillRect(r, selected ? pal.highlight() : pal.base());
    p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    const int style = GetDocumentViewStyle(*data);
    const bool byDescription = IsDocumentByDescription(*data);
    const QString caption = index.data(Qt::DisplayRole).toString();
    // When the caption is a file name, its folder is cut off: "docs/plan.txt" shows as "plan.txt".
    const QString namePart = byDescription ? caption : QFileInfo(caption).fileName();
    const QIcon program = index.data(kRoleIcon).value<QIcon>();
    const QIcon page = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QFontMetrics fm(option.font);
    // Shortens a text with dots to fit. The width is held at zero or more, as a cell narrower than
    // its icon margin would give a negative one.
    const auto fit = [&](const QString& s, int width) { return fm.elidedText(s, Qt::ElideRight, std::max(0, width)); };
    switch (style) {
      // Large icon centred over one line of text. In a cell 100 wide the icon starts at (100 - 32)
      // / 2 = 34; the text starts 40 below the top, which clears the icon's lower edge at 34.
      case 0: {
        const QIcon& icon = program.isNull() ? page : program;
        icon.paint(p, QRect(r.left() + (r.width() - 32) / 2, r.top() + 2, 32, 32));
        const QRect text(r.left(), r.top() + 40, r.width(), r.height() - 40);
        p->drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, fit(namePart, r.width()));
        break;
      }
      // Both small views use the general page icon, not the program's. They differ in the text:
      // style 1 cuts a file name's folder off, style 2 shows the full caption.
      case 1:
      case 2: {
        page.paint(p, QRect(r.left() + 2, r.top() + (r.height() - 16) / 2, 16, 16));
        const QRect text(r.left() + 20, r.top(), r.width() - 20, r.height());
        p->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                    fit(style == 1 ? namePart : caption, text.width()));
        break;
      }
      // Detail view, also used for a style outside 0 to 2: the caption at the top and the other
      // text at the bottom of the same rectangle. The row height from Doc_PanelResize leaves at
      // least two text lines here: for a font height of 20 the row is 44 and the rectangle 40.
      default: {
        const QIcon& icon = program.isNull() ? page : program;
        icon.paint(p, QRect(r.left() + 2, r.top() + (r.height() - 32) / 2, 32, 32));
        const QRect text(r.left() + 36, r.top() + 2, r.width() - 38, r.height() - 4);
        p->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, fit(caption, text.width()));
        p->drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                    fit(index.data(kRoleOther).toString(), text.width()));
        break;
      }
    }
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return cell; }

  // A starting size, replaced by the first Doc_PanelResize that finds book data.
  QSize cell{100, 20};

 private:
  TBook& book_;
};

QAction* AddItem(QMenu* menu, const std::string& name, const QString& text) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromStdString(name));
  return a;
}

}  // namespace

TDocumentsPage::TDocumentsPage(TBook& book, QWidget* panel) : QObject(&book), book_(book) {
  setObjectName(QStringLiteral("DocumentsPage"));
  auto* outer = new QVBoxLayout(panel);
  outer->setContentsMargins(0, 0, 0, 0);
  Doc_Panel = new QFrame(panel);
  Doc_Panel->setObjectName(QStringLiteral("Doc_Panel"));
  Doc_Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  outer->addWidget(Doc_Panel);
  auto* layout = new QVBoxLayout(Doc_Panel);
  layout->setContentsMargins(1, 1, 1, 1);
  Doc_List = new QListWidget(Doc_Panel);
  Doc_List->setObjectName(QStringLiteral("Doc_List"));
  Doc_List->setFrameStyle(QFrame::NoFrame);
  Doc_List->setUniformItemSizes(true);
  Doc_List->setResizeMode(QListView::Adjust);
  Doc_List->setMovement(QListView::Static);
  Doc_List->setContextMenuPolicy(Qt::CustomContextMenu);
  Doc_List->setItemDelegate(new TDocDelegate(Doc_List, book));
  layout->addWidget(Doc_List);
  // Resizes of the panel reach eventFilter, which lays the list out again.
  Doc_Panel->installEventFilter(this);
  connect(Doc_List, &QListWidget::itemDoubleClicked, this, [this] { Doc_ListDblClick(); });
  connect(Doc_List, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { DocPopUp->popup(Doc_List->viewport()->mapToGlobal(p)); });

  Documents1 = new QMenu(QStringLiteral("Doc&uments"), &book);
  Documents1->setObjectName(QStringLiteral("Documents1"));
  BuildMenu(Documents1, Menu, "1");
  DocPopUp = new QMenu(&book);
  DocPopUp->setObjectName(QStringLiteral("DocPopUp"));
  BuildMenu(DocPopUp, Popup, "2");
  // The items are enabled and ticked when a menu opens, so they need no update when the selection
  // or the page changes.
  connect(Documents1, &QMenu::aboutToShow, this, [this] { Documents1Click(); });
  connect(DocPopUp, &QMenu::aboutToShow, this, [this] { DocPopUpPopup(); });
}

// Fills one menu and its set of actions. The suffix keeps object names apart between the two
// menus: "AddDocument" becomes "AddDocument1" in one and "AddDocument2" in the other.
void TDocumentsPage::BuildMenu(QMenu* menu, TItems& items, const char* suffix) {
  const auto name = [suffix](const char* base) { return std::string(base) + suffix; };
  items.Add = AddItem(menu, name("AddDocument"), QStringLiteral("&Add Document..."));
  items.Edit = AddItem(menu, name("EditDocument"), QStringLiteral("&Edit Document..."));
  items.Remove = AddItem(menu, name("DeleteDocument"), QStringLiteral("&Remove Document..."));
  menu->addSeparator();
  items.Open = AddItem(menu, name("OpenDocument"), QStringLiteral("O&pen Document..."));
  menu->addSeparator();
  const char* const indexTexts[2] = {"View by Des&cription", "View by &File Name"};
  for (int i = 0; i < 2; ++i) {
    items.Index[i] = AddItem(menu, "DocIndex" + std::to_string(i) + suffix, QLatin1String(indexTexts[i]));
    items.Index[i]->setCheckable(true);
    items.Index[i]->setProperty("Tag", i);
    connect(items.Index[i], &QAction::triggered, this, [this, i] { DocIndex0Click(i); });
  }
  menu->addSeparator();
  const char* const viewTexts[4] = {"Large &Icons", "&Small Icons", "&List", "&Detail"};
  for (int i = 0; i < 4; ++i) {
    items.View[i] = AddItem(menu, "DocView" + std::to_string(i) + suffix, QLatin1String(viewTexts[i]));
    items.View[i]->setCheckable(true);
    items.View[i]->setProperty("Tag", i);
    connect(items.View[i], &QAction::triggered, this, [this, i] { DocView1Click(i); });
  }
  menu->addSeparator();
  items.Properties = AddItem(menu, name("Properties"), QStringLiteral("Proper&ties..."));
  // The shortcut goes to one menu only, because Qt treats a key shared by two active actions as
  // ambiguous. Adding the action to the book window makes the key work there and in its child
  // widgets without the menu being open.
  if (menu == Documents1) {
    items.Properties->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Return));
    items.Properties->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    book_.addAction(items.Properties);
  }
  connect(items.Add, &QAction::triggered, this, [this] { AddDocument1Click(true); });
  connect(items.Edit, &QAction::triggered, this, [this] { AddDocument1Click(false); });
  connect(items.Remove, &QAction::triggered, this, [this] { DeleteDocument1Click(); });
  connect(items.Open, &QAction::triggered, this, [this] { Doc_ListDblClick(); });
  connect(items.Properties, &QAction::triggered, this, [this] { Properties1Click(); });
}

bool TDocumentsPage::Locked() const { return book_.ReadOnly(); }

// In view mode a document change is confirmed at once through OKMenuClick. In another state
// nothing is called, and the change is left to the edit already under way.
void TDocumentsPage::ApplyWhileViewing() {
  if (book_.Updating() == esViewing) book_.OKMenuClick();
}

// Answers the document's index in the entry, not the row, or -1. A current item alone is not
// enough, since a list can have one that is not selected.
int TDocumentsPage::SelectedDocument() const {
  QListWidgetItem* item = Doc_List->currentItem();
  if (!item || !item->isSelected()) return -1;
  return item->data(kRoleIndex).toInt();
}

// Rebuilds the rows from the current entry; the book must have its data, as the pointer is not
// tested.
void TDocumentsPage::RefreshDocuments() {
  TBookData& data = *book_.BookData();
  struct TRow {
    std::string caption;
    int index;
  };
  std::vector<TRow> rows;
  for (int i = 0; i < GetEntryDocumentCount(data); ++i) rows.push_back({GetDocumentCaption(data, i), i});
  // Captions "Plan" and "Bill" at indexes 0 and 1 give the rows Bill (1) and Plan (0). Equal
  // captions keep the entry's order because the sort is stable.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TRow& a, const TRow& b) { return SortTextLess(a.caption, b.caption); });
  const bool byDescription = IsDocumentByDescription(data);
  Doc_List->clear();
  for (const TRow& row : rows) {
    auto* item = new QListWidgetItem(FromAnsi(row.caption));
    item->setData(kRoleIndex, row.index);
    // The second text is the one that the caption does not show: file name under description, or
    // the reverse.
    item->setData(kRoleOther, FromAnsi(byDescription ? GetDocumentFileName(data, row.index)
                                                     : GetDocumentDescription(data, row.index)));
    QIcon icon;
    std::string program;
    // Without an associated icon the role stays unset, and the delegate falls back to the page
    // icon.
    if (GetDocumentIcon(NativeName(GetDocumentFileName(data, row.index)), icon, program))
      item->setData(kRoleIcon, icon);
    Doc_List->addItem(item);
  }
  // Selecting the first row gives the commands a document to work on.
  if (Doc_List->count() > 0) Doc_List->setCurrentRow(0);
  Doc_PanelResize();
}

// Works out columns and cell size from the view style and the list's width. For a width of 330,
// large icons get 330 / 80 = 4 columns of 82, and small icons 330 / 100 = 3 columns of 110. A list
// narrower than one column still gets one, which also avoids a division by zero.
void TDocumentsPage::Doc_PanelResize() {
  TBookData* data = book_.BookData();
  if (!data) return;
  const int h = QFontMetrics(Doc_List->font()).height();
  const int width = std::max(1, Doc_List->viewport()->width());
  const int style = GetDocumentViewStyle(*data);
  // The cast relies on the constructor having installed a TDocDelegate; another delegate class
  // would break it.
  auto* delegate = static_cast<TDocDelegate*>(Doc_List->itemDelegate());
  int columns = 1;
  int rowHeight = h + 4;
  switch (style) {
    case 0:
      columns = std::max(1, width / 80);
      rowHeight = h + 44;
      break;
    case 1: columns = std::max(1, width / 100); break;
    case 2: break;
    default: rowHeight = std::max(2 * h + 4, 40); break;
  }
  delegate->cell = QSize(columns > 1 ? width / columns : width, rowHeight);
  // Several columns fill from left to right and wrap; a single column runs down without wrapping.
  Doc_List->setFlow(columns > 1 ? QListView::LeftToRight : QListView::TopToBottom);
  Doc_List->setWrapping(columns > 1);
  Doc_List->setGridSize(delegate->cell);
  Doc_List->doItemsLayout();
}

bool TDocumentsPage::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Doc_Panel && e->type() == QEvent::Resize) Doc_PanelResize();
  // The event is passed on, so the panel still handles its own resize.
  return QObject::eventFilter(watched, e);
}

// Finds the document by file name after the refill, since sorting may have put it in any row. If
// two links name the same file, the upper row is taken; with no match the first row stays
// selected.
void TDocumentsPage::RefillAndSelectFile(const std::string& fileName) {
  RefreshDocuments();
  TBookData& data = *book_.BookData();
  for (int row = 0; row < Doc_List->count(); ++row)
    if (SameText(GetDocumentFileName(data, Doc_List->item(row)->data(kRoleIndex).toInt()), fileName)) {
      Doc_List->setCurrentRow(row);
      return;
    }
}

void TDocumentsPage::RefillAndSelectRow(int row) {
  RefreshDocuments();
  // Holds the row within the list: after removing the last of three documents, row 2 becomes
  // min(2, 1) = 1. An empty list gets no selection.
  if (Doc_List->count() > 0) Doc_List->setCurrentRow(std::min(std::max(row, 0), Doc_List->count() - 1));
}

void TDocumentsPage::AddDocument1Click(bool add) {
  if (Locked()) return;
  // With no entry chosen in the index, a new one is begun so that the document has an entry to
  // belong to.
  if (book_.Updating() == esViewing && book_.IndexList().ItemIndex() < 0) book_.BeginAdd();
  TBookData& data = *book_.BookData();
  const int selected = SelectedDocument();
  if (!add && selected < 0) return;
  TDocAddDlg dlg(&book_);
  if (!add) {
    dlg.FileName = GetDocumentFileName(data, selected);
    dlg.Description = GetDocumentDescription(data, selected);
  }
  if (ExecModal(dlg) != mrOK) return;
  if (add) {
    // If the entry does not take the document, nothing is confirmed and the list stays as it is.
    if (!AddEntryDocument(data, dlg.Description, dlg.FileName)) return;
  } else {
    SetDocumentDescription(data, selected, dlg.Description);
    SetDocumentFileName(data, selected, dlg.FileName);
  }
  ApplyWhileViewing();
  // A new description or name can move the row, so it is looked up by file name.
  RefillAndSelectFile(dlg.FileName);
}

void TDocumentsPage::DeleteDocument1Click() {
  const int selected = SelectedDocument();
  if (Locked() || selected < 0) return;
  TBookData& data = *book_.BookData();
  const int row = Doc_List->currentRow();
  // Copied before the link is deleted, because the index stops naming this document then.
  const std::string fileName = GetDocumentFileName(data, selected);
  TDocRemoveDlg dlg(&book_, GetDocumentDescription(data, selected), fileName);
  if (ExecModal(dlg) != mrOK) return;
  // A failed deletion of the file is reported, but the link is still removed below.
  if (dlg.RemoveFileChosen() && !DeleteLinkedFile(NativeName(fileName)))
    ShowMessageDlg(kHeadingUnknownError, FmtLoadStr(kStrCannotDeleteFile, {fileName}), mkError, bsOK);
  DeleteEntryDocument(data, selected);
  ApplyWhileViewing();
  RefillAndSelectRow(row);
}

// Also serves the Open items. There is no lock test, so documents of a locked book can be opened.
void TDocumentsPage::Doc_ListDblClick() {
  const int selected = SelectedDocument();
  if (selected < 0) return;
  OpenDocument(NativeName(GetDocumentFileName(*book_.BookData(), selected)));
}

// Tag 0 is the view by description, 1 by file name. The captions change with it, so the rows are
// built and sorted again.
void TDocumentsPage::DocIndex0Click(int tag) {
  SetDocumentByDescription(*book_.BookData(), tag == 0);
  RefreshDocuments();
}

void TDocumentsPage::DocView1Click(int tag) {
  SetDocumentViewStyle(*book_.BookData(), tag);
  RefreshDocuments();
}

void TDocumentsPage::Properties1Click() {
  const int selected = SelectedDocument();
  // Tested here as well as in EnableItems, because the shortcut can arrive without the menu having
  // been opened.
  if (selected < 0) return;
  TDocProperties dlg(&book_);
  dlg.FileName = GetDocumentFileName(*book_.BookData(), selected);
  dlg.Description = GetDocumentDescription(*book_.BookData(), selected);
  ExecModal(dlg);
}

void TDocumentsPage::FilesDropped(const QList<QUrl>& urls) {
  TBusyCursor busy;
  if (urls.isEmpty()) return;
  // The program's window is brought up before the question, since a drop usually starts in another
  // program whose window may cover it.
  if (Options().ConfirmDrops) {
    IBookHost& host = BookHost();
    if (host.MainMinimised())
      host.RestoreApplication();
    else
      host.BringMainToFront();
    TBookData& data = *book_.BookData();
    const std::string text = FmtLoadStr(
        kStrConfirmDrop, {book_.FileTitle(), GetCurrentEntryDisplayText(data), static_cast<int>(urls.size())});
    // One answer counts for all the dropped files; a No adds none of them.
    if (ShowMessageDlg(kHeadingDocuments, text, mkConfirmation, bsYesNo) != mrYes) return;
  }
  // The result is not used, so a file that cannot be added does not stop the ones after it.
  for (const QUrl& url : urls) AddDroppedFile(url);
}

bool TDocumentsPage::AddDroppedFile(const QUrl& url) {
  // Unlike AddDocument1Click, a drop does not begin a new entry: without a chosen one nothing is
  // added.
  if (Locked() || book_.IndexList().ItemIndex() < 0) return false;
  // Only files of this machine: a remote address or a folder adds nothing.
  if (!url.isLocalFile()) return false;
  // Stored as an absolute path, so the link does not depend on the current folder.
  const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
  if (IsDirectory(ToNativePath(path)) || !QFileInfo::exists(path)) return false;
  std::string ansi;
  if (!DocumentNameFits(path, ansi)) return false;
  if (!AddEntryDocument(*book_.BookData(), DroppedFileDescription(ansi), ansi)) return false;
  ApplyWhileViewing();
  // The list is refilled for each file added, so after several drops the last one added is
  // selected.
  RefillAndSelectFile(ansi);
  return true;
}

// Sets one menu's items from the page, the lock and the selection. Edit and Remove build on Add
// and so inherit the lock; Open and Properties need just the page and a selected row, and stay
// usable in a locked book.
void TDocumentsPage::EnableItems(TItems& items) {
  TBookData& data = *book_.BookData();
  const bool shown = book_.CurrentPage() == 4;
  const bool row = SelectedDocument() >= 0;
  items.Add->setEnabled(shown && !Locked());
  items.Edit->setEnabled(items.Add->isEnabled() && row);
  items.Remove->setEnabled(items.Edit->isEnabled());
  items.Open->setEnabled(shown && row);
  items.Properties->setEnabled(items.Open->isEnabled());
  const bool byDescription = IsDocumentByDescription(data);
  const int style = GetDocumentViewStyle(data);
  for (int i = 0; i < 2; ++i) {
    items.Index[i]->setEnabled(shown);
    // Exactly one of the two is ticked: by file name, the comparison is false for i = 0 and true
    // for i = 1. Setting it at each opening also corrects the tick that a click on a checkable
    // action flips by itself.
    items.Index[i]->setChecked(byDescription == (i == 0));
  }
  for (int i = 0; i < 4; ++i) {
    items.View[i]->setEnabled(shown);
    items.View[i]->setChecked(style == i);
  }
}

// Each menu has its own actions, so just the one about to open is brought up to date.
void TDocumentsPage::Documents1Click() { EnableItems(Menu); }

void TDocumentsPage::DocPopUpPopup() { EnableItems(Popup); }
