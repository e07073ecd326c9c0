/*
 * Builds a tabbed options dialog, fills it from Options() and the INI, and copies the controls
 * back on OK. Plain options wait in the controls until TakeOptions, but word processor edits
 * change the live list at once; FormCreate therefore keeps a copy in saved_, and done() puts it
 * back unless the dialog was accepted. OKBtnClick saves that list, moves the configuration files
 * and reloads before it takes any option. oldDirectory_ and savedByFailedOk_ hold what a refused
 * move needs for a retry or a cancel. ShowOptionsDialog passes accepted changes on to the open
 * windows.
 */
#include "frame/OptionsDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/CommonText.h"
#include "core/ConfigFiles.h"
#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WordPro.h"
#include "frame/DialogButtons.h"
#include "frame/DirDlg.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/MdiChild.h"
#include "frame/WordProEdit.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrMoveRefused = 228;
constexpr int kStrConfirmDelete = 229;
constexpr int kHeadingDenied = 1000;
constexpr int kHeadingConfirmDelete = 1006;
constexpr const char* kDisplay = "Display";
constexpr const char* kTooltips = "Tooltips";
// White, the last colour of the table, is the colour of untagged entries.
constexpr int kTagSwatches = 15;

template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QCheckBox* AddCheck(QWidget* page, QLayout* layout, const char* name, const char* caption) {
  auto* box = Named(new QCheckBox(QString::fromUtf8(caption), page), name);
  layout->addWidget(box);
  return box;
}

// setValue clamps to this range, so an option outside it is shown as the nearest limit, and OK
// then stores that limit.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high) {
  auto* spin = Named(new QSpinBox(parent), name);
  spin->setRange(low, high);
  return spin;
}

// The buddy takes the focus for the label's "&" letter, so the control has to be created before
// its label.
QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  label->setBuddy(buddy);
  return label;
}

// A label and its spin edit on one row.
void AddSpinRow(QLayout* layout, QLabel* label, QSpinBox* spin) {
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(spin);
  row->addStretch(1);
  // Only a box layout can take a nested row here. The callers all pass a QVBoxLayout, so the cast
  // succeeds for them.
  if (auto* box = qobject_cast<QBoxLayout*>(layout)) box->addLayout(row);
}

QLabel* MakePanel(QWidget* parent, const char* name) { return MakeValueLabel(parent, name, 200); }

// Draws the colour as a grey-framed rectangle, so that pale colours still stand out from the
// list's background.
QIcon Swatch(TColor colour) {
  QPixmap pixmap(48, 14);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(QColor(192, 192, 192));
  painter.setBrush(QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour)));
  // A one-pixel outline reaches one pixel beyond the given size: 47 by 13 covers the whole 48 by
  // 14 pixmap, while the full size would lose the right and bottom edges.
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

// Uses the moment of the call, so a sample shows the time of the last update and does not run on
// like a clock.
std::string FormattedNow(const QLineEdit* format) { return FormatDateTime(ToAnsi(format->text()), Now()); }

// Reads back the pointer that FillWordProList stored in the line as an integer. It is valid only
// while the live list is unchanged, so whatever replaces or frees entries must refill the widget
// before a line is used again.
TWordPro* ItemOf(const QListWidgetItem* line) {
  return line ? reinterpret_cast<TWordPro*>(line->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

}  // namespace

TOptionsDlg::TOptionsDlg(TIniFile& ini, QWidget* parent) : QDialog(parent), ini_(ini) {
  setObjectName(QStringLiteral("OptionsDlg"));
  setWindowTitle(QStringLiteral("General Options"));
  // Creates the controls that FormCreate fills; the minimum width below also needs the tabs to be
  // present.
  BuildPages();
  // Every page's tab in view at once.
  Tabs->setMinimumWidth(Tabs->tabBar()->sizeHint().width() + 16);
  FormCreate();
}

TOptionsDlg::~TOptionsDlg() = default;

// Creates controls and connections but loads no values. Because the connections exist before
// FormCreate runs, the update slots may already be called while it is filling the controls, so
// they must cope with a half-filled dialog.
void TOptionsDlg::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  Tabs = Named(new QTabWidget(this), "Tabs");
  layout->addWidget(Tabs);

  // ---- "General"
  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  General1 = AddCheck(general, generalLayout, "General1", "Enable &Fast Edit of Entries");
  General2 = AddCheck(general, generalLayout, "General2", "Enable &Tooltips");
  General3 = AddCheck(general, generalLayout, "General3", "&Keep Active Tab between Entries");
  Confirm2 = AddCheck(general, generalLayout, "Confirm2", "&Confirm Deletion of Address Book Entries");
  General5 = AddCheck(general, generalLayout, "General5", "Use &Bold Font for Field Labels");
  General6 = AddCheck(general, generalLayout, "General6", "&Save Current Entry Selection between Sessions");
  General4 = AddCheck(general, generalLayout, "General4", "Indicate Inde&xed Fields on Address Books");
  General7 = AddCheck(general, generalLayout, "General7", "Confirm &Addition of Drag and Dropped  Documents");
  Undo1 = MakeSpin(general, "Undo1", kUndoLevelMin, kUndoLevelMax);
  AddSpinRow(generalLayout, MakeLabel(general, "Label1", "Number of Undo E&vents to Save", Undo1), Undo1);
  TaggedColor = Named(new QComboBox(general), "TaggedColor");
  TaggedColor->setIconSize(QSize(48, 14));
  // An item's position equals its index in ColourTable. FormCreate and TakeOptions both rely on
  // this, so the items must not be sorted or filtered.
  for (int i = 0; i < kTagSwatches; ++i)
    TaggedColor->addItem(Swatch(ColourTable[static_cast<std::size_t>(i)]), QString());
  auto* tagRow = new QHBoxLayout;
  tagRow->addWidget(MakeLabel(general, "Label2", "Display Colour for Ta&gged Entries", TaggedColor));
  tagRow->addWidget(TaggedColor);
  tagRow->addStretch(1);
  generalLayout->addLayout(tagRow);
  generalLayout->addStretch(1);
  // The order of the addTab calls fixes the page numbers: opFileOptions and the page given to
  // ShowOptionsDialog are used directly as tab indexes.
  Tabs->addTab(general, QStringLiteral("General"));

  // ---- "File Options"
  auto* file = new QWidget;
  auto* fileLayout = new QVBoxLayout(file);
  Save1 = AddCheck(file, fileLayout, "Save1", "&Back-up Files on Closing");
  Save2 = AddCheck(file, fileLayout, "Save2", "&Enable Automatic Saving");
  Save3 = MakeSpin(file, "Save3", kAutoSaveIntervalMin, kAutoSaveIntervalMax);
  Save3L = MakeLabel(file, "Save3L", "&Updates before Auto-Save", Save3);
  AddSpinRow(fileLayout, Save3L, Save3);
  fileLayout->addWidget(new QLabel(QStringLiteral("Folder to Store Configuration files:"), file));
  auto* dirRow = new QHBoxLayout;
  DirName = MakePanel(file, "DirName");
  // A label takes no focus by default; this lets OKBtnClick put the focus here after a refused
  // move.
  DirName->setFocusPolicy(Qt::StrongFocus);
  Button1 = Named(new QPushButton(QStringLiteral("Select"), file), "Button1");
  dirRow->addWidget(DirName, 1);
  dirRow->addWidget(Button1);
  fileLayout->addLayout(dirRow);
  fileLayout->addStretch(1);
  Tabs->addTab(file, QStringLiteral("File Options"));

  // ---- "Reminders"
  auto* reminders = new QWidget;
  auto* remindersLayout = new QVBoxLayout(reminders);
  Alarm1 = AddCheck(reminders, remindersLayout, "Alarm1", "&Enable Alarm");
  Alarm3 = MakeSpin(reminders, "Alarm3", kScanMinutesMin, kScanMinutesMax);
  Alarm2 = MakeLabel(reminders, "Alarm2", "Alarm Interval (&Minutes)", Alarm3);
  AddSpinRow(remindersLayout, Alarm2, Alarm3);
  Reminder2 = MakeSpin(reminders, "Reminder2", kAdvanceWarningMin, kAdvanceWarningMax);
  AddSpinRow(remindersLayout, MakeLabel(reminders, "Label3", "Number of Days for Default Advance &Warning", Reminder2),
             Reminder2);
  Confirm1 = AddCheck(reminders, remindersLayout, "Confirm1", "&Confirm Acknowledgement of Reminders");
  Confirm3 = AddCheck(reminders, remindersLayout, "Confirm3", "Confirm the &Deletion of Reminder Events");
  ShowLights = AddCheck(reminders, remindersLayout, "ShowLights", "Show &Reminder Indicators on Index Lists");
  auto* dateGroup = Named(new QGroupBox(QStringLiteral("Event List Date Format"), reminders), "GroupBox1");
  auto* dateLayout = new QVBoxLayout(dateGroup);
  DateFMT = Named(new QLineEdit(dateGroup), "DateFMT");
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(MakeLabel(dateGroup, "Label4", "Use &Format:", DateFMT));
  dateRow->addWidget(DateFMT, 1);
  dateLayout->addLayout(dateRow);
  DateSample = MakePanel(dateGroup, "DateSample");
  auto* dateSampleRow = new QHBoxLayout;
  dateSampleRow->addWidget(new QLabel(QStringLiteral("Sample Date:"), dateGroup));
  dateSampleRow->addWidget(DateSample, 1);
  dateLayout->addLayout(dateSampleRow);
  remindersLayout->addWidget(dateGroup);
  remindersLayout->addStretch(1);
  Tabs->addTab(reminders, QStringLiteral("Reminders"));

  // ---- "Notes"
  auto* notes = new QWidget;
  auto* notesLayout = new QVBoxLayout(notes);
  auto* stampGroup = Named(new QGroupBox(QStringLiteral("Time Stamp Format"), notes), "GroupBox2");
  auto* stampLayout = new QVBoxLayout(stampGroup);
  DTF = Named(new QLineEdit(stampGroup), "DTF");
  auto* stampRow = new QHBoxLayout;
  stampRow->addWidget(MakeLabel(stampGroup, "Label5", "&Format:", DTF));
  stampRow->addWidget(DTF, 1);
  stampLayout->addLayout(stampRow);
  Sample = MakePanel(stampGroup, "Sample");
  auto* sampleRow = new QHBoxLayout;
  sampleRow->addWidget(new QLabel(QStringLiteral("Sample Time Stamp:"), stampGroup));
  sampleRow->addWidget(Sample, 1);
  stampLayout->addLayout(sampleRow);
  notesLayout->addWidget(stampGroup);
  auto* locGroup = Named(new QGroupBox(QStringLiteral("Time Stamp Location"), notes), "GroupBox3");
  auto* locLayout = new QVBoxLayout(locGroup);
  // Both buttons share the group box as parent, which makes them exclude each other.
  Loc1 =
      Named(new QRadioButton(QStringLiteral("&Place Time Stamp on the First Line of Notes Field"), locGroup), "Loc1");
  Loc2 = Named(new QRadioButton(QStringLiteral("Place Time Stamp on the &Last Line of Notes Field"), locGroup), "Loc2");
  locLayout->addWidget(Loc1);
  locLayout->addWidget(Loc2);
  notesLayout->addWidget(locGroup);
  notesLayout->addStretch(1);
  Tabs->addTab(notes, QStringLiteral("Notes"));

  // ---- "Word Processor"
  auto* words = new QWidget;
  auto* wordsLayout = new QVBoxLayout(words);
  auto* listGroup = Named(new QGroupBox(QStringLiteral("Word &Processors"), words), "GroupBox4");
  auto* listLayout = new QHBoxLayout(listGroup);
  WordProList = Named(new QListWidget(listGroup), "WordProList");
  // Makes the list emit customContextMenuRequested, to which the popup menu is connected at the
  // end of this method; with the default policy the menu would not open.
  WordProList->setContextMenuPolicy(Qt::CustomContextMenu);
  listLayout->addWidget(WordProList, 1);
  auto* buttons = new QVBoxLayout;
  Addbtn = Named(new QPushButton(QStringLiteral("Add"), listGroup), "Addbtn");
  EditBtn = Named(new QPushButton(QStringLiteral("Edit"), listGroup), "EditBtn");
  DeleteBtn = Named(new QPushButton(QStringLiteral("Delete"), listGroup), "DeleteBtn");
  SelectBtn = Named(new QPushButton(QStringLiteral("Select"), listGroup), "SelectBtn");
  Addbtn->setToolTip(QStringLiteral("Add a New Word Processor"));
  EditBtn->setToolTip(QStringLiteral("Edit the Selected Definition"));
  DeleteBtn->setToolTip(QStringLiteral("Delete the Selected Word Processor"));
  SelectBtn->setToolTip(QStringLiteral("Select the Indicated Word Processor"));
  for (QPushButton* b : {Addbtn, EditBtn, DeleteBtn, SelectBtn}) buttons->addWidget(b);
  buttons->addStretch(1);
  listLayout->addLayout(buttons);
  wordsLayout->addWidget(listGroup, 1);
  auto* selectedGroup = Named(new QGroupBox(QStringLiteral("Selected Word Processor"), words), "GroupBox5");
  auto* selectedLayout = new QVBoxLayout(selectedGroup);
  WordP = Named(new QLabel(selectedGroup), "WordP");
  selectedLayout->addWidget(WordP);
  wordsLayout->addWidget(selectedGroup);
  Tabs->addTab(words, QStringLiteral("Word Processor"));
  WordProPopup = Named(new QMenu(this), "WordProPopup");
  QAction* select = WordProPopup->addAction(QStringLiteral("Select "));
  select->setObjectName(QStringLiteral("Select1"));
  WordProPopup->addSeparator();
  QAction* add = WordProPopup->addAction(QStringLiteral("Add..."));
  add->setObjectName(QStringLiteral("Add1"));
  QAction* edit = WordProPopup->addAction(QStringLiteral("Edit..."));
  edit->setObjectName(QStringLiteral("Edit1"));
  QAction* remove = WordProPopup->addAction(QStringLiteral("Delete..."));
  remove->setObjectName(QStringLiteral("Delete1"));

  // ---- "Network"
  auto* network = new QWidget;
  auto* networkLayout = new QVBoxLayout(network);
  auto* netGroup = Named(new QGroupBox(QStringLiteral("Networked Books"), network), "GroupBox6");
  auto* netLayout = new QVBoxLayout(netGroup);
  Scan1 = AddCheck(netGroup, netLayout, "Scan1", "Enable Synchronisation of Networked Books");
  Scan3 = MakeSpin(netGroup, "Scan3", kScanMinutesMin, kScanMinutesMax);
  Scan2 = MakeLabel(netGroup, "Scan2", "Synchronisation Interval (Minutes)", Scan3);
  AddSpinRow(netLayout, Scan2, Scan3);
  networkLayout->addWidget(netGroup);
  networkLayout->addStretch(1);
  Tabs->addTab(network, QStringLiteral("Network"));

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons dialogButtons = AddDialogButtons(*this, row, "OKBtn", "CancelBtn", "SpeedButton1");
  OKBtn = dialogButtons.OK;
  CancelBtn = dialogButtons.Cancel;
  SpeedButton1 = dialogButtons.Help;
  layout->addLayout(row);

  TKVHHelp* help = dialogButtons.KVHHelp1;
  help->HelpText().AddHelp("TaggedColor", "The colour in which tagged entries are shown in the entry lists.");
  help->HelpText().AddHelp("DirName", "The folder that holds the configuration files of the program.");
  help->HelpText().AddHelp("Button1", "Choose another folder for the configuration files; they are moved there at OK.");
  help->HelpText().AddHelp("DateFMT", "The format of the dates in the event lists; the sample shows today.");
  help->HelpText().AddHelp("DTF", "The format of the time stamp put into the notes; the sample shows now.");
  help->HelpText().AddHelp("WordProList", "The word processors that entries can be inserted into.");

  connect(OKBtn, &QPushButton::clicked, this, &TOptionsDlg::OKBtnClick);
  // Each of these boxes governs the interval below it, and one slot refreshes all three pairs.
  for (QCheckBox* box : {Save2, Alarm1, Scan1})
    connect(box, &QCheckBox::toggled, this, &TOptionsDlg::UpdateDependentControls);
  connect(DTF, &QLineEdit::textChanged, this, &TOptionsDlg::UpdateSamples);
  connect(DateFMT, &QLineEdit::textChanged, this, &TOptionsDlg::UpdateSamples);
  connect(Button1, &QPushButton::clicked, this, &TOptionsDlg::Button1Click);
  // The button, the menu item and the double click share one slot. It reads the list's current
  // line and ignores the signal's arguments, so all three act alike.
  connect(SelectBtn, &QPushButton::clicked, this, &TOptionsDlg::SelectWordProcessor);
  connect(select, &QAction::triggered, this, &TOptionsDlg::SelectWordProcessor);
  connect(WordProList, &QListWidget::itemDoubleClicked, this, &TOptionsDlg::SelectWordProcessor);
  // The lambda supplies the edit flag. A direct connection would pass the button's checked state
  // in its place.
  connect(Addbtn, &QPushButton::clicked, this, [this] { AddOrEditWordProcessor(false); });
  connect(add, &QAction::triggered, this, [this] { AddOrEditWordProcessor(false); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { AddOrEditWordProcessor(true); });
  connect(edit, &QAction::triggered, this, [this] { AddOrEditWordProcessor(true); });
  connect(DeleteBtn, &QPushButton::clicked, this, &TOptionsDlg::DeleteWordProcessorLine);
  connect(remove, &QAction::triggered, this, &TOptionsDlg::DeleteWordProcessorLine);
  // For a scroll area such as this list Qt reports the position in viewport coordinates, so it is
  // the viewport that maps it to the screen.
  connect(WordProList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { WordProPopup->popup(WordProList->viewport()->mapToGlobal(at)); });
}

// Fills the controls from the current options without changing them. The word processor part comes
// last and in a fixed order: copy the list, fill the widget, then select a line in it.
void TOptionsDlg::FormCreate() {
  const TProgramOptions& o = Options();
  General1->setChecked(o.FastEdit);
  // This option is read from its own INI key and not from Options(); OKBtnClick writes the same
  // key.
  General2->setChecked(ini_.ReadBool(kDisplay, kTooltips, true));
  General3->setChecked(o.LockTab);
  Confirm2->setChecked(o.ConfirmDeletes);
  General5->setChecked(o.BoldLabels);
  General6->setChecked(o.SaveSelection);
  General4->setChecked(o.HighlightIndex);
  General7->setChecked(o.ConfirmDrops);
  Undo1->setValue(o.UndoLevel);
  // -1 means not found. The loop ends at the first match, and setting index -1 leaves the box
  // without a selection.
  int swatch = -1;
  for (int i = 0; i < kTagSwatches && swatch < 0; ++i)
    if (ColourTable[static_cast<std::size_t>(i)] == o.TagColor) swatch = i;
  TaggedColor->setCurrentIndex(swatch);
  Save1->setChecked(o.Backup);
  Save2->setChecked(o.AutoSave);
  Save3->setValue(o.AutoSaveInterval);
  // Remembers where the files are now. Button1Click may change the shown folder, but saving,
  // moving and going back after a refusal all need the original one.
  oldDirectory_ = o.ConfigDirectory;
  DirName->setText(FromAnsi(oldDirectory_));
  Alarm1->setChecked(o.ScanActive);
  Alarm3->setValue(o.ScanReminders);
  Reminder2->setValue(o.AdvanceWarning);
  Confirm1->setChecked(o.ConfirmReminders);
  Confirm3->setChecked(o.ConfirmDeleteReminders);
  ShowLights->setChecked(o.IndicateReminders);
  DateFMT->setText(FromAnsi(o.EventFormat));
  DTF->setText(FromAnsi(o.TimeStamp));
  Loc1->setChecked(o.TimeStampLocation);
  Loc2->setChecked(!o.TimeStampLocation);
  Scan1->setChecked(o.NetworkScan);
  Scan3->setValue(o.NetworkInterval);
  // setChecked sends no signal when the state stays the same. With automatic saving off, Save2 is
  // unchecked before and after, so without this call its interval could stay enabled.
  UpdateDependentControls();
  // Needed for the same reason: setting an empty format on an empty edit sends no textChanged.
  UpdateSamples();
  // Must come before any edit can happen, since this copy is what a cancelled dialog restores.
  saved_ = CopyWordProcessors();
  FillWordProList();
  ShowSelectedWordProcessor();
  SelectLineOf(GetCurrentWordProcessor());
}

void TOptionsDlg::UpdateDependentControls() {
  Save3->setEnabled(Save2->isChecked());
  Save3L->setEnabled(Save2->isChecked());
  Alarm3->setEnabled(Alarm1->isChecked());
  Alarm2->setEnabled(Alarm1->isChecked());
  Scan3->setEnabled(Scan1->isChecked());
  Scan2->setEnabled(Scan1->isChecked());
}

// Refreshes both samples whichever format changed, so the two always show nearly the same moment.
void TOptionsDlg::UpdateSamples() {
  Sample->setText(FromAnsi(FormattedNow(DTF)));
  DateSample->setText(FromAnsi(FormattedNow(DateFMT)));
}

void TOptionsDlg::FillWordProList() {
  std::vector<TWordProLine> lines;
  FillWordProcessorList(lines);
  // Sorts by name without regard to case. The stable sort keeps names that differ only in case in
  // the order in which the list delivered them.
  std::stable_sort(lines.begin(), lines.end(), [](const TWordProLine& a, const TWordProLine& b) {
    return QString::compare(FromAnsi(a.Name), FromAnsi(b.Name), Qt::CaseInsensitive) < 0;
  });
  // clear() deletes the old items, so a line pointer obtained earlier is dead from here on.
  // Callers take the name, row or entry they need before calling this method.
  WordProList->clear();
  for (const TWordProLine& line : lines) {
    // Giving the list as parent both appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(FromAnsi(line.Name), WordProList);
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(line.Item)));
  }
}

// Looks for the exact name, letter case included. A name that is not in the list, such as an empty
// one, selects the first line.
void TOptionsDlg::SelectLineOf(const std::string& name) {
  const QString text = FromAnsi(name);
  for (int row = 0; row < WordProList->count(); ++row)
    if (WordProList->item(row)->text() == text) {
      WordProList->setCurrentRow(row);
      return;
    }
  SelectRow(0);
}

void TOptionsDlg::SelectRow(int row) {
  // Needed before the clamp: with no lines the upper limit would be -1, below the lower limit 0,
  // which std::clamp does not allow.
  if (WordProList->count() == 0) return;
  // After the last of five lines is deleted, row 4 is asked for while only rows 0 to 3 exist, so
  // row 3 is selected.
  WordProList->setCurrentRow(std::clamp(row, 0, WordProList->count() - 1));
}

void TOptionsDlg::ShowSelectedWordProcessor() { WordP->setText(FromAnsi(GetCurrentWordProcessor())); }

// Changes the current word processor at once, not at OK. Highlighting a line alone does not select
// it; that takes this call.
void TOptionsDlg::SelectWordProcessor() {
  const QListWidgetItem* line = WordProList->currentItem();
  if (!line) return;
  SetCurrentWordProcessor(ToAnsi(line->text()));
  ShowSelectedWordProcessor();
}

// Serves both commands. Adding needs no current line and passes a null entry to
// StoreWordProcessor; editing passes the entry behind the line and does nothing when no line is
// current.
void TOptionsDlg::AddOrEditWordProcessor(bool edit) {
  const QListWidgetItem* line = WordProList->currentItem();
  if (edit && !line) return;
  TWordPro* item = edit ? ItemOf(line) : nullptr;
  TWordProEdit dlg(this);
  dlg.SetEditMode(edit);
  if (edit) dlg.SetName(ToAnsi(line->text()));
  // Leaving the editor without OK returns before anything is stored, so the live list and the
  // widget stay as they were.
  if (ExecModal(dlg) != mrOK) return;
  StoreWordProcessor(dlg.Name(), dlg.Title(), item);
  FillWordProList();
  ShowSelectedWordProcessor();
  // Searches by name and not by the old row, because a new or changed name may have moved the line
  // in the sorted list.
  SelectLineOf(dlg.Name());
}

void TOptionsDlg::DeleteWordProcessorLine() {
  const QListWidgetItem* line = WordProList->currentItem();
  if (!line) return;
  // The row is noted before the list is refilled, so that the line which moves up into the gap can
  // be selected afterwards.
  const int row = WordProList->currentRow();
  if (ShowMessageDlg(kHeadingConfirmDelete, FmtLoadStr(kStrConfirmDelete, {ToAnsi(line->text())}), mkConfirmation,
                     bsYesNo) != mrYes)
    return;
  // The entry is read from the line first; after the refill below, the line no longer exists.
  DeleteWordProcessor(ItemOf(line));
  FillWordProList();
  ShowSelectedWordProcessor();
  SelectRow(row);
}

// Only changes the folder shown. The files stay where they are until OKBtnClick compares this text
// with oldDirectory_ by way of MoveConfigFiles.
void TOptionsDlg::Button1Click() {
  TDirDlg dlg(this);
  dlg.SetDirectory(DirName->text());
  if (ExecModal(dlg) == mrOK) DirName->setText(dlg.Directory());
}

// Called only after the files were moved, so a refused OK leaves the options as they were. The
// configuration folder is not taken here; OKBtnClick sets it.
void TOptionsDlg::TakeOptions() {
  TProgramOptions& o = Options();
  o.FastEdit = General1->isChecked();
  o.Tooltips = General2->isChecked();
  o.LockTab = General3->isChecked();
  o.ConfirmDeletes = Confirm2->isChecked();
  o.BoldLabels = General5->isChecked();
  o.SaveSelection = General6->isChecked();
  o.HighlightIndex = General4->isChecked();
  o.ConfirmDrops = General7->isChecked();
  o.UndoLevel = Undo1->value();
  // No swatch selected (the colour was white or not in the table): the colour stays.
  if (const int swatch = TaggedColor->currentIndex(); swatch >= 0 && swatch < kTagSwatches)
    o.TagColor = ColourTable[static_cast<std::size_t>(swatch)];
  o.Backup = Save1->isChecked();
  o.AutoSave = Save2->isChecked();
  o.AutoSaveInterval = Save3->value();
  o.ScanActive = Alarm1->isChecked();
  o.ScanReminders = Alarm3->value();
  o.AdvanceWarning = Reminder2->value();
  o.ConfirmReminders = Confirm1->isChecked();
  o.ConfirmDeleteReminders = Confirm3->isChecked();
  o.IndicateReminders = ShowLights->isChecked();
  o.EventFormat = ToAnsi(DateFMT->text());
  o.TimeStamp = ToAnsi(DTF->text());
  o.TimeStampLocation = Loc1->isChecked();
  o.NetworkScan = Scan1->isChecked();
  o.NetworkInterval = Scan3->value();
}

// The order matters: the list is written to the old folder, so the move takes the edited version
// along, and it is loaded again from wherever the files ended up. The options follow only when
// nothing can refuse any more.
void TOptionsDlg::OKBtnClick() {
  // A list that could not be written stays live and the dialog open, so no edit is lost.
  if (!SaveWordProcessors(oldDirectory_)) return;
  // Both outcomes of the move load the list again, from the new folder or from the old one, so the
  // entries in memory are given up here.
  FreeWordProcessors();
  const std::string target = ToAnsi(DirName->text());
  if (!MoveConfigFiles(target, oldDirectory_)) {
    // The reload creates new entries, so the pointers kept in the list's lines are out of date
    // until FillWordProList replaces them.
    LoadWordProcessors(oldDirectory_);
    // The file now holds the edited list although the dialog stays open. This tells done() that a
    // later cancel has to restore the file as well as the memory.
    savedByFailedOk_ = true;
    FillWordProList();
    SelectLineOf(GetCurrentWordProcessor());
    // The page is switched before the message appears, so the user sees the folder in question,
    // and the focus can then go to a visible control.
    Tabs->setCurrentIndex(opFileOptions);
    ShowMessageDlg(kHeadingDenied, LoadStr(kStrMoveRefused), mkError, bsOK);
    DirName->setFocus();
    return;
  }
  // Set before SaveSettings, which is given only the INI, so that the options already name the new
  // folder by then.
  Options().ConfigDirectory = target;
  LoadWordProcessors(target);
  TakeOptions();
  ini_.WriteBool(kDisplay, kTooltips, General2->isChecked());
  SaveSettings(ini_);
  // The edits are final now, so the copy for cancelling is dropped.
  saved_.reset();
  accept();
}

// accept(), reject(), the Escape key and the close box all end here, so undoing the word processor
// edits at this point covers each of these ways out.
void TOptionsDlg::done(int result) {
  if (result != QDialog::Accepted && saved_) {
    ReplaceWordProcessors(saved_, false);
    // An OK whose move failed had already written the edited list; the file follows the list.
    if (savedByFailedOk_) SaveWordProcessors(oldDirectory_);
    // With the copy gone, a second call has nothing left to restore.
    saved_.reset();
  }
  // Called last, so the old list is back in place before the modal caller continues.
  QDialog::done(result);
}

int ShowOptionsDialog(int page) {
  TOptionsDlg dlg(ProgramIni(), MainFormWidget());
  // A page number outside the known range opens the first page.
  dlg.Tabs->setCurrentIndex(page >= opGeneral && page <= opNetwork ? page : opGeneral);
  const int result = ExecModal(dlg);
  // After a cancel nothing is passed on, because the options were not changed. MainForm may be
  // null, and then there are no windows to update.
  if (result == mrOK && MainForm) {
    MainForm->SetShowHint(Options().Tooltips);
    // The other kinds of window are skipped here; they do not get the new display options from
    // this dialog.
    for (IMdiChild* child : MainForm->MdiChildren())
      if (child->ChildKind() == TChildKind::Book) child->ApplyDisplayOptions();
  }
  return result;
}
