// The controls of the address book window: its menus, the index list pane, the notebook with
// the six entry pages and their fields, and the popup menus. Their places are set by the layout
// (BookLayout.cpp), because the fields that a book's templates hide collapse and the rest close up.
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "book/Book.h"
#include "book/BookHost.h"
#include "book/BookMenuItem.h"
#include "book/DocumentsPage.h"
#include "book/RemindersPage.h"
#include "frame/KVHHelp.h"
#include "frame/PickList.h"
#include "frame/SplitControl.h"
#include "platform/CommonForms.h"
#include "platform/FormFont.h"
#include "platform/TextCodec.h"

namespace {

// Leaving out the shortcut gives an empty key sequence, which Qt treats as none.
QAction* MakeAction(QWidget* owner, QMenu* menu, const char* name, const QString& text,
                    const QKeySequence& shortcut = QKeySequence()) {
  return AddBookMenuItem(owner, menu, name, text, shortcut);
}

// The parent widget owns the menu and deletes it. The object name is the member's name, so the
// menu can be found by it.
QMenu* MakeMenu(QWidget* parent, const char* name, const QString& title) {
  auto* menu = new QMenu(title, parent);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

// A plain frame without a style of its own; callers that want a border set one afterwards. The
// splitter bars are made this way too.
QFrame* MakePanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  return panel;
}

// A small picture for the dial buttons (a handset) and the last-called button (a clock).
QIcon SmallIcon(char kind) {
  QPixmap pm(12, 12);
  // A new pixmap holds undefined pixels, so it is cleared before drawing.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(32, 32, 32), 1.2));
  // 'p' draws the handset; any other kind gives the clock, whose hands start in the middle at (6,
  // 6), one pointing up and one to the right.
  if (kind == 'p') {
    p.setBrush(QColor(32, 32, 32));
    p.drawRoundedRect(QRectF(1, 2, 10, 3), 1.5, 1.5);
    p.drawRect(QRectF(3, 5, 6, 5));
  } else {
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 10, 10));
    p.drawLine(QPointF(6, 6), QPointF(6, 3));
    p.drawLine(QPointF(6, 6), QPointF(8.5, 6));
  }
  return QIcon(pm);
}

}  // namespace

// No Qt layout manages the entry fields, so the label has to take its natural size itself. Without
// a text argument it starts empty.
QLabel* TBook::MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->adjustSize();
  return label;
}

QLineEdit* TBook::MakeEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaxLength(255);
  // The width is only a start value until the window's layout runs; the height is the natural one
  // of a single line and serves as the measure for the address box.
  edit->resize(100, edit->sizeHint().height());
  return edit;
}

// textEdited comes from the user's typing and not from setText, so filling a field from code does
// not begin an edit.
void TBook::ConnectTyping(QLineEdit* edit) {
  connect(edit, &QLineEdit::textEdited, this, [this, edit] { EditFieldChanged(edit); });
}

// Creates the menus and popups before the pages exist. The handlers therefore reach page controls
// through members when an item is chosen, not while the menus are built. The order matters within
// the method as well, since the helpers called later add to menus made earlier.
void TBook::CreateMenus() {
  CreateFileMenu();

  Edit1 = MakeMenu(this, "Edit1", QStringLiteral("&Edit"));
  Undo1 = MakeAction(this, Edit1, "Undo1", QStringLiteral("&Undo"), QKeySequence(Qt::ALT | Qt::Key_Backspace));
  Edit1->addSeparator();
  CopyEntry1 = MakeAction(this, Edit1, "CopyEntry1", QStringLiteral("&Copy Entry"));
  PasteEntry1 = MakeAction(this, Edit1, "PasteEntry1", QStringLiteral("&Paste Entry"));
  Duplicate1 = MakeAction(this, Edit1, "Duplicate1", QStringLiteral("Dup&licate Entry"));
  Edit1->addSeparator();
  AddMenu = MakeAction(this, Edit1, "AddMenu", QStringLiteral("&Add Entry"), QKeySequence(Qt::CTRL | Qt::Key_A));
  UpdateMenu =
      MakeAction(this, Edit1, "UpdateMenu", QStringLiteral("Update &Entry"), QKeySequence(Qt::CTRL | Qt::Key_U));
  OKMenu = MakeAction(this, Edit1, "OKMenu", QStringLiteral("Appl&y Addition/Update"),
                      QKeySequence(Qt::CTRL | Qt::Key_Return));
  // Replaces the single shortcut given above, so that both the main Return key and the keypad
  // Enter apply the edit.
  OKMenu->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  CancelMenu =
      MakeAction(this, Edit1, "CancelMenu", QStringLiteral("Ca&ncel Addition/Update"), QKeySequence(Qt::Key_Escape));
  DeleteMenu =
      MakeAction(this, Edit1, "DeleteMenu", QStringLiteral("&Delete Entries..."), QKeySequence(Qt::CTRL | Qt::Key_D));
  Edit1->addSeparator();
  IndexKeys1 = MakeAction(this, Edit1, "IndexKeys1", QStringLiteral("Select Index &Keys for Entry..."));
  Addresses1 = MakeAction(this, Edit1, "Addresses1", QStringLiteral("Select Address &Templates for Entry..."));
  Edit1->addSeparator();
  Find1 =
      MakeAction(this, Edit1, "Find1", QStringLiteral("&Find Entry with Text...."), QKeySequence(Qt::CTRL | Qt::Key_F));
  FindNext1 = MakeAction(this, Edit1, "FindNext1", QStringLiteral("Find Ne&xt"), QKeySequence(Qt::Key_F3));
  connect(Undo1, &QAction::triggered, this, [this] { UndoBtnClick(); });
  connect(CopyEntry1, &QAction::triggered, this, [this] { CopyEntry1Click(); });
  connect(PasteEntry1, &QAction::triggered, this, [this] { PasteEntry1Click(); });
  connect(DeleteMenu, &QAction::triggered, this, [this] { DeleteMenuClick(); });
  connect(Find1, &QAction::triggered, this, [this] { Find1Click(); });
  connect(FindNext1, &QAction::triggered, this, [this] { FindNext1Click(); });
  // Edit1Click also runs from UpdateToolBar; this connection catches what changed since then
  // without a change of state.
  connect(Edit1, &QMenu::aboutToShow, this, [this] { Edit1Click(); });
  connect(Duplicate1, &QAction::triggered, this, [this] { Duplicate1Click(); });
  connect(AddMenu, &QAction::triggered, this, [this] { AddMenuClick(); });
  connect(UpdateMenu, &QAction::triggered, this, [this] { UpdateMenuClick(); });
  connect(OKMenu, &QAction::triggered, this, [this] { OKMenuClick(); });
  connect(CancelMenu, &QAction::triggered, this, [this] { CancelMenuClick(); });
  connect(IndexKeys1, &QAction::triggered, this, [this] { B_IndexKeyClick(); });
  connect(Addresses1, &QAction::triggered, this, [this] { B_AddressesClick(); });

  Notes1 = MakeMenu(this, "Notes1", QStringLiteral("Note&s"));
  Cut1 = MakeAction(this, Notes1, "Cut1", QStringLiteral("Cu&t"));
  Copy1 = MakeAction(this, Notes1, "Copy1", QStringLiteral("&Copy"));
  Paste1 = MakeAction(this, Notes1, "Paste1", QStringLiteral("Past&e"));
  Delete1 = MakeAction(this, Notes1, "Delete1", QStringLiteral("&Delete "));
  Notes1->addSeparator();
  SelectAll1 = MakeAction(this, Notes1, "SelectAll1", QStringLiteral("&Select All"));
  Notes1->addSeparator();
  TStamp = MakeAction(this, Notes1, "TStamp", QStringLiteral("&Add Timestamp"), QKeySequence(Qt::CTRL | Qt::Key_S));
  Notes1->addSeparator();
  NotesFind1 = MakeAction(this, Notes1, "NotesFind1", QStringLiteral("&Find Text..."));
  NotesReplace1 = MakeAction(this, Notes1, "NotesReplace1", QStringLiteral("Find and &Replace Text..."));
  connect(NotesFind1, &QAction::triggered, this, [this] { NotesFind1Click(); });
  connect(NotesReplace1, &QAction::triggered, this, [this] { NotesReplace1Click(); });
  connect(Notes1, &QMenu::aboutToShow, this, [this] { Notes1Click(); });
  // F_Notes does not exist yet at this point. The lambda reads the member when the item is chosen,
  // by which time CreateNotesPage has set it.
  connect(Cut1, &QAction::triggered, this, [this] { F_Notes->cut(); });
  connect(Copy1, &QAction::triggered, this, [this] { F_Notes->copy(); });
  connect(Paste1, &QAction::triggered, this, [this] { F_Notes->paste(); });
  // Deletes the selection without putting it on the clipboard; with nothing selected it does
  // nothing.
  connect(Delete1, &QAction::triggered, this, [this] { F_Notes->textCursor().removeSelectedText(); });
  connect(SelectAll1, &QAction::triggered, this, [this] { F_Notes->selectAll(); });
  connect(TStamp, &QAction::triggered, this, [this] { TStampClick(); });

  Options1 = MakeMenu(this, "Options1", QStringLiteral("&Tools"));
  TagEntry1 = MakeAction(this, Options1, "TagEntry1", QStringLiteral("&Tag Entry"), QKeySequence(Qt::CTRL | Qt::Key_T));
  TagSelection = MakeAction(this, Options1, "TagSelection", QStringLiteral("Apply Tags to &Entries..."));
  RemoveTags1 = MakeAction(this, Options1, "RemoveTags1", QStringLiteral("&Remove Tags from Entries..."));
  connect(Options1, &QMenu::aboutToShow, this, [this] { UpdateEntryCommandItems(); });
  connect(TagEntry1, &QAction::triggered, this, [this] { TagEntryClick(); });
  connect(TagSelection, &QAction::triggered, this, [this] { TagSelectionClick(); });
  connect(RemoveTags1, &QAction::triggered, this, [this] { RemoveTags1Click(); });

  View1 = MakeMenu(this, "View1", QStringLiteral("&View"));
  SearchAddressBook1 = MakeAction(this, View1, "SearchAddressBook1", QStringLiteral("&Search Address Book..."),
                                  QKeySequence(Qt::Key_F10));
  RemoveActiveSearch1 = MakeAction(this, View1, "RemoveActiveSearch1", QStringLiteral("Re&move Active Search"));
  connect(View1, &QMenu::aboutToShow, this, [this] { UpdateEntryCommandItems(); });
  connect(SearchAddressBook1, &QAction::triggered, this, [this] { SetFilterClick(); });
  connect(RemoveActiveSearch1, &QAction::triggered, this, [this] { RemoveFilterClick(); });

  // A popup needs no title, as it is opened at the mouse position and does not hang in a menu bar.
  ListboxPopUp = MakeMenu(this, "ListboxPopUp", QString());
  AddEntry1 = MakeAction(this, ListboxPopUp, "AddEntry1", QStringLiteral("Add Entry"));
  UpdateEntry1 = MakeAction(this, ListboxPopUp, "UpdateEntry1", QStringLiteral("Update Entry"));
  TagEntry2 = MakeAction(this, ListboxPopUp, "TagEntry2", QStringLiteral("Tag Entry"));
  DeleteEntries1 = MakeAction(this, ListboxPopUp, "DeleteEntries1", QStringLiteral("Delete Entries..."));
  connect(TagEntry2, &QAction::triggered, this, [this] { TagEntryClick(); });
  connect(DeleteEntries1, &QAction::triggered, this, [this] { DeleteMenuClick(); });
  ListboxPopUp->addSeparator();
  SetDisplayFilter1 = MakeAction(this, ListboxPopUp, "SetDisplayFilter1", QStringLiteral("Set Display Filter..."));
  RemoveDisplayFilter1 =
      MakeAction(this, ListboxPopUp, "RemoveDisplayFilter1", QStringLiteral("Remove Display Filter"));
  ListboxPopUp->addSeparator();
  SelectIndexKeys1 = MakeAction(this, ListboxPopUp, "SelectIndexKeys1", QStringLiteral("Select Index Keys..."));
  SelectAddressTemplates1 =
      MakeAction(this, ListboxPopUp, "SelectAddressTemplates1", QStringLiteral("Select Address Templates..."));
  // The popup's items have no shortcuts, so it is enough to set their enabling at the moment it
  // opens.
  connect(ListboxPopUp, &QMenu::aboutToShow, this, [this] { ListboxPopUpPopup(); });
  connect(AddEntry1, &QAction::triggered, this, [this] { AddMenuClick(); });
  connect(UpdateEntry1, &QAction::triggered, this, [this] { UpdateMenuClick(); });
  connect(SetDisplayFilter1, &QAction::triggered, this, [this] { SetFilterClick(); });
  connect(RemoveDisplayFilter1, &QAction::triggered, this, [this] { RemoveFilterClick(); });
  connect(SelectIndexKeys1, &QAction::triggered, this, [this] { B_IndexKeyClick(); });
  connect(SelectAddressTemplates1, &QAction::triggered, this, [this] { B_AddressesClick(); });
  // Has to follow Options1 and ListboxPopUp: it inserts items before the first one in Options1 and
  // appends to the popup.
  CreateDialMenus();
  CreateInfoMenus();
  CreateViewMenus();

  TabSetPopup = MakeMenu(this, "TabSetPopup", QString());
  SelectTemplates1 =
      MakeAction(this, TabSetPopup, "SelectTemplates1", QStringLiteral("Select Address Templates for Entry..."));
  TemplateMaintenance1 =
      MakeAction(this, TabSetPopup, "TemplateMaintenance1", QStringLiteral("Template Maintenance..."));
  EditAddressFormat1 = MakeAction(this, TabSetPopup, "EditAddressFormat1", QStringLiteral("Edit Address Template..."));
  // Enabling is worked out at each opening, because the lock, the selection and the registered
  // dialogs may differ from the last time.
  connect(TabSetPopup, &QMenu::aboutToShow, this, [this] {
    const auto& hooks = BookWindowHooks();
    SelectTemplates1->setEnabled(HasSelectedLine() && !ReadOnly() && static_cast<bool>(hooks.SelectAddressTemplates));
    TemplateMaintenance1->setEnabled(!ReadOnly() && static_cast<bool>(hooks.ShowBookOptions));
    // Editing a template needs one to edit, so an empty tab bar disables the item.
    EditAddressFormat1->setEnabled(TabSet->count() > 0 && !ReadOnly() && static_cast<bool>(hooks.EditAddressTemplate));
  });
  connect(SelectTemplates1, &QAction::triggered, this, [this] { B_AddressesClick(); });
  connect(TemplateMaintenance1, &QAction::triggered, this, [this] { TemplateMaintenance1Click(); });
  connect(EditAddressFormat1, &QAction::triggered, this, [this] { EditAddressFormat1Click(); });

  CatsPopupMenu = MakeMenu(this, "CatsPopupMenu", QString());
  CategoryMaintenance1 =
      MakeAction(this, CatsPopupMenu, "CategoryMaintenance1", QStringLiteral("Category Maintenance..."));
  SelectAllCategories1 =
      MakeAction(this, CatsPopupMenu, "SelectAllCategories1", QStringLiteral("Select All Categories"));
  ClearallSelections1 = MakeAction(this, CatsPopupMenu, "ClearallSelections1", QStringLiteral("Clear all Selections"));
  // In a locked book none of the three items can be used; maintenance also needs the options
  // dialog to be registered.
  connect(CatsPopupMenu, &QMenu::aboutToShow, this, [this] {
    CategoryMaintenance1->setEnabled(!ReadOnly() && static_cast<bool>(BookWindowHooks().ShowBookOptions));
    SelectAllCategories1->setEnabled(!ReadOnly());
    ClearallSelections1->setEnabled(!ReadOnly());
  });
  connect(CategoryMaintenance1, &QAction::triggered, this, [this] { CategoryMaintenance1Click(); });
  connect(SelectAllCategories1, &QAction::triggered, this, [this] { SelectAllCategories1Click(); });
  connect(ClearallSelections1, &QAction::triggered, this, [this] { ClearallSelections1Click(); });
}

// Builds the window from the outside in: the menus, the notebook with its page panels, the
// contents of the pages, then the list pane and the splitter. Signals that would reach unfinished
// controls are connected after those controls exist.
void TBook::CreateControls() {
  CreateMenus();
  CreateKeyActions();
  // The Qt layout does no more than stretch Panel2 over the window. What lies inside Panel2 is
  // placed by FormResize.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel2 = MakePanel(this, "Panel2");
  layout->addWidget(Panel2);

  Tabs = new QTabWidget(Panel2);
  Tabs->setObjectName(QStringLiteral("Tabs"));
  // One row of tabs; arrows reach the tabs that a narrow window cannot show.
  Tabs->setUsesScrollButtons(true);
  // The position in this array is the page number that StorePage, ShowPage and FocusFirstField
  // switch on: 2 is the reminders page, 5 the categories. The panel names below must keep the same
  // order.
  static const char* const kPageNames[6] = {"AddressPage", "NotesPage",     "RemindersPage",
                                            "OthersPage",  "DocumentsPage", "CategoriesPage"};
  static const char* const kPanelNames[6] = {"AddressPagePanel", "NotesPanel",     "RemindersPanel",
                                             "OthersPanel",      "DocumentsPanel", "CategoriesPanel"};
  for (int i = 0; i < 6; ++i) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(kPageNames[i]));
    Tabs->addTab(page, QString());
    // The panel is a child of the tab page and carries the controls; it is the panel that gets
    // moved and sized.
    PagePanel[i] = new QWidget(page);
    PagePanel[i]->setObjectName(QLatin1String(kPanelNames[i]));
    // Lets the panel itself take the keyboard, which FocusFirstField relies on for the reminders
    // and documents pages.
    PagePanel[i]->setFocusPolicy(Qt::StrongFocus);
  }
  CreateAddressPage(PagePanel[0]);
  CreateNotesPage(PagePanel[1]);
  RemindersPage = new TRemindersPage(*this, PagePanel[2]);
  DocumentsPage = new TDocumentsPage(*this, PagePanel[4]);
  // Can be filled only now, because the last two menus belong to the page objects created just
  // above.
  Main = {File1, Edit1, Options1, View1, Notes1, DocumentsPage->Documents1, RemindersPage->Reminders1};
  CreateOthersPage(PagePanel[3]);
  CreateCategoriesPage(PagePanel[5]);
  // Connected after the tabs were added: adding the first one makes it current and emits this
  // signal, which would reach TabsChange before the pages were complete.
  connect(Tabs, &QTabWidget::currentChanged, this, [this](int page) { TabsChange(page); });

  LB_Panel = MakePanel(Panel2, "LB_Panel");
  LB_Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  ListBox = new TVelmoListBox(LB_Panel);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  ListBox->SetSource(&indexList_);
  ListBox->LineLook = [this](int line) { return LineLook(line); };
  // The list box reports through callbacks instead of signals. Selecting a line shows its entry, a
  // double click tags it.
  ListBox->OnClick = [this] { ListBoxChange(); };
  ListBox->OnDblClick = [this] { TagEntryClick(); };
  ListBox->OnPopup = [this](const QPoint& pos) { ListboxPopUp->popup(pos); };
  auto* lbLayout = new QVBoxLayout(LB_Panel);
  // Leaves one pixel around the list, inside the sunken frame of the pane.
  lbLayout->setContentsMargins(1, 1, 1, 1);
  lbLayout->addWidget(ListBox);

  Splitter = MakePanel(Panel2, "Splitter");
  Splitter->setCursor(Qt::SplitHCursor);
  // The splitter is a plain frame with no mouse handling of its own; the filter passes its events
  // to SplitterMouse.
  Splitter->installEventFilter(this);
  // Brings the list pane in front of the notebook and then the splitter in front of both, so the
  // bar can still be grasped where they overlap.
  LB_Panel->raise();
  Splitter->raise();

  KVHHelp1 = TKVHHelp::CreateForForm(this);
}

// Creates the name fields at the top, the scrolling box with the address and telephone fields, and
// the tab bar that chooses the address. The name fields sit in nested panels, so that a hidden or
// resized part moves its neighbours along with it.
void TBook::CreateAddressPage(QWidget* page) {
  NamePanel = new QWidget(page);
  NamePanel->setObjectName(QStringLiteral("NamePanel"));
  SubName_Panel = new QWidget(NamePanel);
  SubName_Panel->setObjectName(QStringLiteral("SubName_Panel"));
  TitlePanel = new QWidget(SubName_Panel);
  TitlePanel->setObjectName(QStringLiteral("TitlePanel"));
  InitialsPanel = new QWidget(SubName_Panel);
  InitialsPanel->setObjectName(QStringLiteral("InitialsPanel"));
  SurNamePanel = new QWidget(NamePanel);
  SurNamePanel->setObjectName(QStringLiteral("SurNamePanel"));

  L_Title = MakeLabel(TitlePanel, "L_Title");
  F_Title = MakeEdit(TitlePanel, "F_Title");
  TitleSplitter = MakePanel(TitlePanel, "TitleSplitter");
  TitleSplitter->setCursor(Qt::SplitHCursor);
  TitleSplitter->resize(4, 10);
  // Goes through the same event filter as the main splitter; this one lies between the title and
  // the initials.
  TitleSplitter->installEventFilter(this);
  L_Initials = MakeLabel(InitialsPanel, "L_Initials");
  F_Initials = MakeEdit(InitialsPanel, "F_Initials");
  // Belongs to the surname panel, although it is named after the initials: it forms the border
  // between the two and moves with the surname.
  InitialsSplitter = MakePanel(SurNamePanel, "InitialsSplitter");
  InitialsSplitter->setCursor(Qt::SplitHCursor);
  InitialsSplitter->resize(5, 10);
  InitialsSplitter->installEventFilter(this);
  L_Name = MakeLabel(SurNamePanel, "L_Name");
  F_Name = MakeEdit(SurNamePanel, "F_Name");
  // With a buddy set, an underlined letter in the label's text moves the keyboard to the field.
  L_Title->setBuddy(F_Title);
  L_Initials->setBuddy(F_Initials);
  L_Name->setBuddy(F_Name);
  for (QLineEdit* e : {F_Title, F_Initials, F_Name}) ConnectTyping(e);

  AddressPanel = new QWidget(page);
  AddressPanel->setObjectName(QStringLiteral("AddressPanel"));
  ScrollBox = new QScrollArea(AddressPanel);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  ScrollBox->setFrameStyle(QFrame::NoFrame);
  ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The client widget keeps the size the layout gives it. It can thus be taller than the visible
  // part, which is what makes the box scroll.
  ScrollBox->setWidgetResizable(false);
  // Tab goes from field to field; the box around them is no stop of its own.
  ScrollBox->setFocusPolicy(Qt::NoFocus);
  ScrollBoxClient = new QWidget;
  ScrollBoxClient->setObjectName(QStringLiteral("ScrollBoxClient"));
  ScrollBox->setWidget(ScrollBoxClient);
  // Viewport and client paint no background, so the page behind them shows through.
  ScrollBox->viewport()->setAutoFillBackground(false);
  ScrollBoxClient->setAutoFillBackground(false);
  // The viewport can change size without the window doing so, for instance when the vertical
  // scroll bar appears. eventFilter then runs the layout again.
  ScrollBox->viewport()->installEventFilter(this);

  QWidget* c = ScrollBoxClient;
  L_Position = MakeLabel(c, "L_Position");
  F_Position = MakeEdit(c, "F_Position");
  L_Company = MakeLabel(c, "L_Company");
  F_Company = MakeEdit(c, "F_Company");
  L_Address = MakeLabel(c, "L_Address");
  // The multi-line box and the separate lines below are both created; addressFormat_ decides which
  // of them takes part.
  F_Address = new QPlainTextEdit(c);
  F_Address->setObjectName(QStringLiteral("F_Address"));
  // Makes Tab leave the box for the next field instead of putting a tab character into the
  // address.
  F_Address->setTabChangesFocus(true);
  // As high as three single-line fields, measured on F_Position, which must therefore be created
  // first.
  F_Address->resize(100, 3 * F_Position->height());
  static const char* const kLineNames[5] = {"F_Address_1", "F_Address_2", "F_Address_3", "F_Address_4", "F_Address_5"};
  // The first line has no label of its own, as L_Address stands beside it. The loop skips the
  // null, so L_AddressLine[0] is not set here.
  static const char* const kLineLabels[5] = {nullptr, "L_Address_2", "L_Address_3", "L_Address_4", "L_Address_5"};
  for (int i = 0; i < 5; ++i) {
    F_AddressLine[i] = MakeEdit(c, kLineNames[i]);
    ConnectTyping(F_AddressLine[i]);
    if (kLineLabels[i]) L_AddressLine[i] = MakeLabel(c, kLineLabels[i]);
  }
  static const char* const kPhoneLabels[4] = {"L_Phone1", "L_Phone2", "L_Phone3", "L_Phone4"};
  static const char* const kPhoneEdits[4] = {"F_Phone1", "F_Phone2", "F_Phone3", "F_Phone4"};
  static const char* const kPhoneButtons[4] = {"B_Phone1", "B_Phone2", "B_Phone3", "B_Phone4"};
  for (int i = 0; i < 4; ++i) {
    L_Phone[i] = MakeLabel(c, kPhoneLabels[i]);
    F_Phone[i] = MakeEdit(c, kPhoneEdits[i]);
    ConnectTyping(F_Phone[i]);
    B_Phone[i] = new QToolButton(c);
    B_Phone[i]->setObjectName(QLatin1String(kPhoneButtons[i]));
    B_Phone[i]->setIcon(SmallIcon('p'));
    // A click on the button leaves the keyboard in the field being typed in.
    B_Phone[i]->setFocusPolicy(Qt::NoFocus);
    B_Phone[i]->resize(18, 18);
    // The button shows just its icon, but the ampersand in the text still gives it a key: i = 0
    // makes "&1", so Alt+1 presses the first button.
    B_Phone[i]->setText(QStringLiteral("&%1").arg(i + 1));
    // The handler counts from 1 and the array from 0. The index is captured by value, so each
    // button keeps its own.
    connect(B_Phone[i], &QToolButton::clicked, this, [this, i] { B_Phone4Click(i + 1); });
    L_Phone[i]->setBuddy(F_Phone[i]);
    // textChanged, unlike textEdited, also comes when ShowPage fills the field, so the dial
    // buttons follow a change of entry. The flag keeps late signals from a closing window away
    // from controls that may be gone.
    connect(F_Phone[i], &QLineEdit::textChanged, this, [this] {
      if (!destroying_) UpdateToolBar();
    });
  }
  L_Position->setBuddy(F_Position);
  L_Company->setBuddy(F_Company);
  // Connected here and not where they are made, just as for the name fields above; the address
  // lines and telephone fields were connected in their loops.
  for (QLineEdit* e : {F_Position, F_Company}) ConnectTyping(e);
  // A QPlainTextEdit has no signal for typing alone, so this also comes when the box is filled
  // from code. F_NotesChange tells the two apart by the fill guard.
  connect(F_Address, &QPlainTextEdit::textChanged, this, [this] { F_NotesChange(F_Address); });

  TabSet = new QTabBar(AddressPanel);
  TabSet->setObjectName(QStringLiteral("TabSet"));
  // The tabs hang from the lower edge of the address, so they are drawn rounded at the bottom.
  TabSet->setShape(QTabBar::RoundedSouth);
  TabSet->setDrawBase(true);
  TabSet->setExpanding(false);
  TabSet->setUsesScrollButtons(true);
  QFont small = TabSet->font();
  // One point smaller than the normal font, but not below 6: a size of 9 gives 8, and 6.5 gives 6.
  // A font set in pixels reports -1 and also ends at 6.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
  TabSet->setFont(small);
  // With this policy a right click emits the signal connected next. Its position is relative to
  // the tab bar and has to be mapped to the screen for the popup.
  TabSet->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(TabSet, &QTabBar::customContextMenuRequested, this,
          [this](const QPoint& p) { TabSetPopup->popup(TabSet->mapToGlobal(p)); });
  connect(TabSet, &QTabBar::currentChanged, this, [this](int tab) { TabSetChange(tab); });
}

void TBook::CreateNotesPage(QWidget* page) {
  L_Notes = MakeLabel(page, "L_Notes");
  L_Notes->setFrameStyle(QFrame::Panel | QFrame::Raised);
  L_Notes->setAutoFillBackground(true);
  F_Notes = new QPlainTextEdit(page);
  F_Notes->setObjectName(QStringLiteral("F_Notes"));
  // A scroll bar that is always there keeps the text width constant, so lines do not wrap anew
  // when the notes outgrow the page.
  F_Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  F_Notes->setTabChangesFocus(true);
  connect(F_Notes, &QPlainTextEdit::textChanged, this, [this] { F_NotesChange(F_Notes); });
  // Needed for the FocusOut event, by which eventFilter notices that the user has left the notes.
  F_Notes->installEventFilter(this);
}

// Builds the page with the six user fields and, below a dividing line, the entry's three dates.
// The scrolling box is set up like the one on the address page, and its viewport is watched for
// the same reason.
void TBook::CreateOthersPage(QWidget* page) {
  ScrollBox2 = new QScrollArea(page);
  ScrollBox2->setFocusPolicy(Qt::NoFocus);
  ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
  ScrollBox2->setFrameStyle(QFrame::NoFrame);
  ScrollBox2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ScrollBox2->setWidgetResizable(false);
  ScrollBox2Client = new QWidget;
  ScrollBox2Client->setObjectName(QStringLiteral("ScrollBox2Client"));
  ScrollBox2->setWidget(ScrollBox2Client);
  ScrollBox2->viewport()->setAutoFillBackground(false);
  ScrollBox2Client->setAutoFillBackground(false);
  ScrollBox2->viewport()->installEventFilter(this);
  QWidget* c = ScrollBox2Client;
  static const char* const kLabels[6] = {"L_Others1", "L_Others2", "L_Others3", "L_Others4", "L_Others5", "L_Others6"};
  static const char* const kEdits[6] = {"F_Others1", "F_Others2", "F_Others3", "F_Others4", "F_Others5", "F_Others6"};
  // The index ties box i to the user field efUser1 + i in StorePage and ShowPage, so the order of
  // the names must not change.
  for (int i = 0; i < 6; ++i) {
    L_Others[i] = MakeLabel(c, kLabels[i]);
    F_Others[i] = MakeEdit(c, kEdits[i]);
    L_Others[i]->setBuddy(F_Others[i]);
    ConnectTyping(F_Others[i]);
  }
  Bevel1 = MakePanel(c, "Bevel1");
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->resize(10, 2);
  L_Created = MakeLabel(c, "L_Created", QStringLiteral("Entry Created on:"));
  F_Created = MakeEdit(c, "F_Created");
  L_Updated = MakeLabel(c, "L_Updated", QStringLiteral("Entry Last Updated on:"));
  F_Updated = MakeEdit(c, "F_Updated");
  L_Called = MakeLabel(c, "L_Called", QStringLiteral("Entry Last Telephoned on:"));
  F_Called = MakeEdit(c, "F_Called");
  // The dates are shown but not typed, so these fields are not connected to ConnectTyping. Tab
  // passes them by, while a click still allows the text to be selected and copied.
  for (QLineEdit* e : {F_Created, F_Updated, F_Called}) {
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
  }
  B_Called = new QToolButton(c);
  B_Called->setObjectName(QStringLiteral("B_Called"));
  B_Called->setIcon(SmallIcon('c'));
  B_Called->setFocusPolicy(Qt::NoFocus);
  B_Called->resize(18, 18);
  B_Called->setProperty("Tag", 1);
  // The same handler that RunDialProgress calls after a dialled call, here for calls made without
  // the program.
  connect(B_Called, &QToolButton::clicked, this, [this] { B_CalledClick(); });
}

void TBook::CreateCategoriesPage(QWidget* page) {
  CatHeader = MakeLabel(page, "CatHeader", QStringLiteral("Categories"));
  CatHeader->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // The section's text starts where the notes header's does after its leading blank.
  CatHeader->setIndent(CatHeader->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 +
                       CatHeader->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
  CatHeader->setAutoFillBackground(true);
  CatList = new TPickList(page);
  CatList->setObjectName(QStringLiteral("CatList"));
  // An entry can belong to several categories at once.
  CatList->SetMultiSelect(true);
  // A start value; SetCategoryColumns runs whenever the list changes its size.
  CatList->SetColumns(2);
  CatList->setContextMenuPolicy(Qt::CustomContextMenu);
  // The list reports a click through this callback and passes itself as the argument, which is not
  // needed because there is one category list.
  CatList->OnClick = [this](QObject*) { CatListClick(); };
  // Watched for its Resize events alone.
  CatList->installEventFilter(this);
  connect(CatList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { CatsPopupMenu->popup(CatList->mapToGlobal(p)); });
}

// ---------------------------------------------------------------------------------------------
// Events

void TBook::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Comes after the base class has handled the event. FormResize does the placing inside the
  // window, so each new size needs it.
  FormResize();
}

// Handles the events of the watched child controls: mouse actions on the three splitters, the
// keyboard leaving the notes, and size changes of the scrolling boxes and the category list. It
// looks on without stopping anything; the event still reaches its control.
bool TBook::eventFilter(QObject* watched, QEvent* e) {
  // While the window is being destroyed the members compared below may point to deleted controls,
  // so nothing is done with the event.
  if (destroying_) return QWidget::eventFilter(watched, e);
  if (watched == Splitter || watched == TitleSplitter || watched == InitialsSplitter) {
    SplitterMouse(watched, e);
  } else if (watched == F_Notes && e->type() == QEvent::FocusOut) {
    // Another window taking the keyboard (the replace dialog itself) is no leaving of the notes.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
    // Pressing Tab or clicking another field runs F_NotesExit; a menu opening over the notes,
    // which has the popup reason, does not.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) F_NotesExit();
  } else if (e->type() == QEvent::Resize) {
    if (watched == ScrollBox->viewport() || watched == ScrollBox2->viewport())
      FormResize();
    else if (watched == CatList)
      SetCategoryColumns();
  }
  // The base class answers false, which lets Qt deliver the event to the watched control as usual.
  return QWidget::eventFilter(watched, e);
}
