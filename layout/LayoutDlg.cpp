/*
 * Runs the page designer window, where a layout is opened, edited as objects on a body, a header
 * and a footer panel, saved and previewed. currentLayout_ is the state the methods share: opening
 * sets it, SetupPrinter derives the margins, ShowLayout clears and sizes the panels, and
 * ReadLayoutObjects fills them; saving gathers the objects from the panels again. Panels, handles
 * and objects are reached by section number: 0 body, 1 header, 2 footer. Unsaved changes are
 * recorded both in modified_ and in the handles. The print lists must stay loaded while
 * currentLayout_ points into them, until FormClose frees them.
 */
#include "layout/LayoutDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>
#include <utility>

#include "book/Book.h"
#include "core/CommonText.h"
#include "core/DiaryData.h"
#include "core/Format.h"
#include "core/GridOptions.h"
#include "core/LayoutList.h"
#include "core/PaperList.h"
#include "core/PrintDevice.h"
#include "core/PrintFiles.h"
#include "core/PrintLists.h"
#include "core/QuickReports.h"
#include "core/RecordSelection.h"
#include "core/RepeatMarks.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "frame/MenuMerge.h"
#include "frame/PrintCommands.h"
#include "frame/ProgramFlags.h"
#include "frame/SplitControl.h"
#include "layout/DesignerDialogs.h"
#include "layout/LayoutODlg.h"
#include "layout/LayoutPDlg.h"
#include "layout/PaperSizeDlg.h"
#include "layout/Rulers.h"
#include "layout/RunPrtDlg.h"
#include "layout/StretchHandle.h"
#include "platform/CommonForms.h"
#include "platform/TextCodec.h"
#include "resources/MessageHeadings.h"

namespace {

constexpr int kStrLayoutChanged = 366;
constexpr int kStrPaperGone = 403;
constexpr int kStrPreviewReportName = 408;
constexpr int kStrDefaultPrinter = 448;

// The grey bars between the sections.
constexpr int kSectionBarHeight = 4;
constexpr int kWorkspaceWidth = 4;
constexpr int kMostPaletteWidth = 2000;
// Also the side of the FlipUnits button and the place where both rulers begin.
constexpr int kRulerThickness = 33;
// Room beyond the paper's right and bottom edges in the scroll box.
constexpr int kPaperRoom = 10;
const QColor kMarkColour(0xC0, 0xC0, 0xC0);

// The QPointer turns null when the window is deleted, so a later OpenLayoutWindow does not
// activate a window that is gone.
QPointer<TLayoutDlg>& TheDesigner() {
  static QPointer<TLayoutDlg> designer;
  return designer;
}

// An empty source stands for asking Qt; see PrinterMarginsFor.
TPrinterMarginsSource& MarginsSource() {
  static TPrinterMarginsSource source;
  return source;
}

QPageSize PageSizeOfPaper(const TPaper& paper) {
  // A Windows paper number is tried first: 9, for example, is A4. A custom paper, or a number Qt
  // does not know, falls through to the sheet's millimetres, and A4 is the last resort when a side
  // is not above zero.
  if (paper.WinPaper != kCustomPaperNumber) {
    const QPageSize::PageSizeId id = QPageSize::id(paper.WinPaper);
    if (id != QPageSize::Custom) return QPageSize(id);
  }
  const double w = DesignLengthMM(paper.SheetWidthMM()), h = DesignLengthMM(paper.SheetHeightMM());
  // ExactMatch keeps Qt from replacing the measures by a standard size that is merely close.
  if (w > 0 && h > 0) return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  return QPageSize(QPageSize::A4);
}

// The installed printer's minimum margins for the paper and orientation.
TPrinterMarginsMM QtPrinterMargins(const std::string& printerName, const TPaper& paper, bool landscape) {
  if (printerName == kPdfPrinterName) return {};
  const QStringList installed = QPrinterInfo::availablePrinterNames();
  QString name = FromAnsi(printerName);
  // The default-printer entry and a printer that is no longer installed both end at the system's
  // default printer. If there is none either, the margins are zero.
  if (printerName == LoadStr(kStrDefaultPrinter) || !installed.contains(name))
    name = QPrinterInfo::defaultPrinterName();
  if (name.isEmpty()) return {};
  QPrinter printer(QPrinter::HighResolution);
  printer.setPrinterName(name);
  // Without native output there is no device whose margins could be asked, so the margins are zero
  // here as well.
  if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat) return {};
  printer.setPageSize(PageSizeOfPaper(paper));
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // Read after size and orientation are set, since the minimum margins depend on both. The copy is
  // switched to millimetres before they are taken from it.
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  const QMarginsF m = layout.minimumMargins();
  return {m.left(), m.top(), m.right(), m.bottom()};
}

// The cursor shown over the sections while a placement is pending: cross hairs with a small
// frame beside them.
QCursor MakeLayoutCursor() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // The shape is drawn twice, a wide white line under a thin black one, so that it shows on light
  // and dark ground. The hot spot at 8, 8 is where the two lines cross.
  p.setPen(QPen(Qt::white, 3));
  p.drawLine(8, 0, 8, 16);
  p.drawLine(0, 8, 16, 8);
  p.drawRect(12, 12, 14, 10);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(8, 0, 8, 16);
  p.drawLine(0, 8, 16, 8);
  p.drawRect(12, 12, 14, 10);
  p.end();
  return QCursor(pm, 8, 8);
}

QAction* AddItem(QMenu* menu, const char* name, const char* text, const char* hint) {
  QAction* a = menu->addAction(QString::fromLatin1(text));
  a->setObjectName(QLatin1String(name));
  if (hint) ApplyHint(a, std::string(hint) + "|");
  return a;
}

QMenu* AddMenu(QWidget* owner, QList<QMenu*>& menus, const char* name, const char* title, const char* hint) {
  QMenu* menu = AddChildMenu(owner, menus, QString::fromLatin1(title));
  menu->setObjectName(QLatin1String(name));
  if (hint) ApplyHint(menu->menuAction(), std::string(hint) + "|");
  return menu;
}

// tag is the section number, 1 for the header and 2 for the footer; the body's own panel class
// sets 0. The white background needs the auto fill, because a child widget otherwise shows its
// parent.
QFrame* MakeSectionPanel(QWidget* parent, const char* name, int tag) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setProperty("Tag", tag);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel->setPalette(pal);
  return panel;
}

QWidget* MakeSectionBar(QWidget* parent, const char* name) {
  auto* bar = new QWidget(parent);
  bar->setObjectName(QLatin1String(name));
  bar->setAutoFillBackground(true);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::Window, Qt::gray);
  bar->setPalette(pal);
  bar->setCursor(Qt::SplitVCursor);
  return bar;
}

// Where an object read from the file was shown: an object still there is written back with its
// millimetres exactly as read.
constexpr const char* kShownRectProperty = "qdxShownRect";

bool HandleChanged(const TStretchHandle* handle) { return handle && handle->Changed(); }
void ClearHandleChanged(TStretchHandle* handle) {
  if (handle) handle->SetChanged(false);
}
void DetachHandle(TStretchHandle* handle) {
  if (handle) handle->Detach();
}
// The grid off snaps to every pixel; on, to the stored steps.
void ApplyGridToHandle(TStretchHandle* handle, const TGridOptions& grid) {
  if (!handle) return;
  handle->SetSnapToGrid(grid.On);
  // With the grid off the handle keeps its former steps, which have no effect until snapping is on
  // again.
  if (!grid.On) return;
  handle->SetGridX(ClampGridStep(grid.StepX));
  handle->SetGridY(ClampGridStep(grid.StepY));
}
// The handle the arrow keys go to: one holding objects.
QWidget* HandleWidget(TStretchHandle* handle) { return handle && handle->Count() > 0 ? handle : nullptr; }

// An object read from a file is shown on its panel whatever its values: a place beyond the
// panel is moved in, so that it can be seen and is not dropped at the next save.
void ShowWithinPanel(TLayoutObjectView& view, const QWidget& panel) {
  const TLayoutBox& o = view.Object();
  // No object is shown smaller than 10 pixels either way, so that it can still be seen and
  // grasped.
  const int w = std::max(UnitsToPixelsX(o.Width, true), 10);
  const int h = std::max(UnitsToPixelsY(o.Height, true), 10);
  // With a panel 600 wide and an object 100 wide, a left of 900 becomes 500. The inner max keeps
  // the upper bound from falling below 0 when the object is wider than the panel, as std::clamp
  // needs ordered bounds.
  const int left = std::clamp(UnitsToPixelsX(o.Left, true), 0, std::max(panel.width() - w, 0));
  const int top = std::clamp(UnitsToPixelsY(o.Top, true), 0, std::max(panel.height() - h, 0));
  view.SetBounds(left, top, w, h);
}

TPixelRect PixelRectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The first open window that a preview of a layout of that data source would print from.
struct TPreviewSource {
  TPrintData Data;
  int Scope = 0;
};

std::optional<TPreviewSource> FindPreviewSource(const TLayout& layout) {
  if (!MainForm) return std::nullopt;
  for (IMdiChild* child : MainForm->MdiChildren()) {
    // Source 4 takes the first diary with events; the others take the first book with entries.
    // Windows without data are passed over, so the search goes on to the next child.
    if (layout.DataSource == 4) {
      TDiaryData* diary = child->ChildDiaryData();
      if (diary && diary->Events().Count() > 0) return TPreviewSource{TPrintData{nullptr, diary, nullptr}, 0};
    } else if (child->ChildKind() == TChildKind::Book) {
      auto* book = dynamic_cast<TBook*>(child);
      if (book && book->BookData() && book->BookData()->Entries().Count() > 0) {
        // An envelope is previewed for the selected entry, any other paper for all entries of the
        // book.
        const int scope = PaperTypeOf(layout.PaperId) == ptEnvelope ? psSelectedEntry : psAllEntries;
        return TPreviewSource{TPrintData{book->BookData(), nullptr, &book->IndexList()}, scope};
      }
    }
  }
  return std::nullopt;
}

// The book window that owns a book's data, or none.
QWidget* BookWindowOf(const TBookData* data) {
  if (!data || !MainForm) return nullptr;
  for (IMdiChild* child : MainForm->MdiChildren())
    if (auto* book = dynamic_cast<TBook*>(child); book && book->BookData() == data) return book;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Printer margins and opening

TPrinterMarginsSource SetPrinterMarginsSource(TPrinterMarginsSource source) {
  // The former source is returned so that a caller can put it back later.
  return std::exchange(MarginsSource(), std::move(source));
}

TPrinterMarginsMM PrinterMarginsFor(const std::string& printerName, const TPaper& paper, bool landscape) {
  if (MarginsSource()) return MarginsSource()(printerName, paper, landscape);
  return QtPrinterMargins(printerName, paper, landscape);
}

TLayoutDlg* OpenDesigner() { return TheDesigner(); }

TLayoutDlg* OpenLayoutWindow(QWidget* bookWindow) {
  // One designer at a time: a second request brings the open one forward and does not look at
  // bookWindow.
  if (TLayoutDlg* open = TheDesigner()) {
    ActivateChild(*open);
    return open;
  }
  // Opened before the papers are counted and kept to the return, so that it overlaps the
  // designer's own LoadPrintLists in the constructor.
  TPrintListsScope lists;
  // A layout is drawn on a paper, so without papers no window opens and the caller gets null.
  if (PaperCount() == 0) return nullptr;
  // The pointer owns the window until it is released to the main window or, without one, to the
  // delete-on-close attribute.
  auto owned = std::make_unique<TLayoutDlg>(nullptr, bookWindow);
  TLayoutDlg* dlg = owned.get();
  if (MainForm) {
    MainForm->MainToolBar->hide();
    if (QMdiSubWindow* sub = MainForm->AddMdiChild(owned.release())) sub->showMaximized();
  } else {
    owned.release()->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
  }
  return dlg;
}

void InstallPageDesignerCommand() {
  // The command hands over a book's data, but the designer wants the window, which BookData can
  // watch for closing.
  PrintCommands().OpenPageDesigner = [](TBookData* book) { OpenLayoutWindow(BookWindowOf(book)); };
}

// ---------------------------------------------------------------------------------------------
// The body panel

TPaperPanel::TPaperPanel(QWidget* parent, TLayoutDlg& designer) : QFrame(parent), designer_(designer) {
  setObjectName(QStringLiteral("PaperPanel"));
  setProperty("Tag", 0);
}

// Worked out afresh at each call and used for painting and for clicks, so the two agree. Two
// marked rows over three body objects give six marks.
std::vector<QRect> TPaperPanel::RepeatMarks() const {
  std::vector<QRect> marks;
  const TLayout* layout = designer_.CurrentLayout();
  const TPaper* paper = designer_.CurrentPaper();
  if (!layout || !paper) return marks;
  std::vector<TPixelRect> objects;
  for (const TLayoutObjectView* view : designer_.SectionObjects(0)) objects.push_back(PixelRectOf(view->geometry()));
  for (int row : RepeatMarkRows(objects, height(), paper->Type, layout->PageControl))
    for (const TPixelRect& o : objects) {
      const TPixelRect m = RepeatMarkOf(o, row);
      marks.emplace_back(m.Left, m.Top, m.Width, m.Height);
    }
  return marks;
}

bool TPaperPanel::event(QEvent* event) {
  // The marks follow the body's objects: any object added, removed, moved or sized repaints them.
  if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
    // The filter reports the child's later moves and sizes to eventFilter. At ChildAdded the child
    // may still be under construction, so it is handled as a plain QObject.
    if (auto* child = static_cast<QChildEvent*>(event)->child(); child && event->type() == QEvent::ChildAdded)
      child->installEventFilter(this);
    update();
  }
  return QFrame::event(event);
}

bool TPaperPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move || event->type() == QEvent::Resize) update();
  return QFrame::eventFilter(watched, event);
}

void TPaperPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  const std::vector<QRect> marks = RepeatMarks();
  if (marks.empty()) return;
  QPainter painter(this);
  painter.setPen(QPen(kMarkColour, 1));
  painter.setBrush(QBrush(kMarkColour, Qt::DiagCrossPattern));
  // An outline drawn with a pen one pixel wide covers one pixel more than the rectangle's width
  // and height. A mark 50 wide is therefore drawn with 49, which keeps it within the area that
  // mousePressEvent tests.
  for (const QRect& m : marks) painter.drawRect(m.adjusted(0, 0, -1, -1));
}

void TPaperPanel::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  for (const QRect& m : RepeatMarks())
    if (m.contains(at)) {
      // A mark only places a pending palette object; the answer does not matter.
      designer_.PlacePending(0, event->globalPosition().toPoint());
      return;
    }
  designer_.PaperPanelMouseDown(this, event);
}

// ---------------------------------------------------------------------------------------------
// Creation

TLayoutDlg::TLayoutDlg(QWidget* owner, QWidget* bookWindow)
    : QWidget(owner), bookWindow_(bookWindow), splitTracker_(std::make_unique<TSplitControl>(this)) {
  setObjectName(QStringLiteral("LayoutDlg"));
  setWindowTitle(QStringLiteral("Page Designer"));
  setFocusPolicy(Qt::StrongFocus);
  // Loaded before any control is built. listsLoaded_ records that this window owes one
  // FreePrintLists, which either FormClose or the destructor makes.
  LoadPrintLists();
  listsLoaded_ = true;
  TheDesigner() = this;
  DesignerOpen = true;
  // The order matters: the loop below asks the handles that CreateControls makes for a menu, and
  // FormCreate hides panels that must exist by then.
  CreateMenus();
  CreateControls();
  CreateEditingMenus();
  // A handle that has no popup menu by now gets the general one.
  for (int s = 0; s < 3; ++s)
    if (TStretchHandle* handle = SectionHandle(s); handle && !handle->PopupMenu()) handle->SetPopupMenu(PopupMenu1);
  FormCreate();
}

TLayoutDlg::~TLayoutDlg() {
  // The child widgets are deleted after this body has run, so the handles let go of their objects
  // while both still exist.
  for (int s = 0; s < 3; ++s) DetachHandle(SectionHandle(s));
  // Freed without its close (the main window going): the lists and the flag still go.
  if (!closed_) {
    closing_ = true;
    if (listsLoaded_) FreePrintLists();
    DesignerOpen = false;
  }
  if (TheDesigner() == this) TheDesigner() = nullptr;
}

void TLayoutDlg::CreateMenus() {
  File1 = AddMenu(this, MainMenu1, "File1", "&File", "File Related Commands");
  New1 = AddItem(File1, "New1", "&New Layout...", "Create a New Page Layout");
  Open1 = AddItem(File1, "Open1", "&Open Layout...", "Open an Existing Page Layout");
  Close2 = AddItem(File1, "Close2", "&Close Layout", "Closes the Currently Loaded Page Layout");
  File1->addSeparator();
  Save1 = AddItem(File1, "Save1", "&Save Layout", "Save the Loaded Page Layout");
  Saveas1 = AddItem(File1, "Saveas1", "Save Layout &as...", "Save the Loaded Layout under a new name");
  File1->addSeparator();
  PropsMenu =
      AddItem(File1, "PropsMenu", "&Maintenance...", "Allows Page Layouts to be Renamed, Deleted or Properties Edited");
  PaperSetup1 = AddItem(File1, "PaperSetup1", "&Paper Setup...",
                        "Allows the Available Paper Sizes to be Defined and/or Modified");
  File1->addSeparator();
  Close1 = AddItem(File1, "Close1", "&Return", "Returns to Velmo Address and closes the Page Designer Window");

  Tools1 = AddMenu(this, MainMenu1, "Tools1", "&Tools", "Tools Available");
  SetReturnAddress1 = AddItem(Tools1, "SetReturnAddress1", "Set Return &Address...",
                              "Set the Text to be Used for the Return Address Object");
  Tools1->addSeparator();
  ShowBorders1 = AddItem(Tools1, "ShowBorders1", "Show &Borders", "Enables the Showing of Borders around all Objects");
  ShowRulers1 = AddItem(Tools1, "ShowRulers1", "Show &Rulers", "Enables the Showing of Positioning Rulers");
  MeasurementUnits1 = Tools1->addMenu(QStringLiteral("Measurement &Units"));
  MeasurementUnits1->setObjectName(QStringLiteral("MeasurementUnits1"));
  Inches1 = AddItem(MeasurementUnits1, "Inches1", "&Inches", "Use Inches for All Measurements");
  // The tags are the values of RulerUnits in the layout list, 0 for inches and 1 for metric.
  // Inches1Click reads them back from its sender.
  Inches1->setProperty("Tag", 0);
  Metric1 = AddItem(MeasurementUnits1, "Metric1", "&Metric", "Use Centimetres for All Measurements");
  Metric1->setProperty("Tag", 1);
  // Tools1Click sets the ticks from the stored state when the menu opens, so what Qt toggles by
  // itself on a click does not last.
  for (QAction* a : {ShowBorders1, ShowRulers1, Inches1, Metric1}) a->setCheckable(true);
  Tools1->addSeparator();
  EnableHeaders1 =
      AddItem(Tools1, "EnableHeaders1", "Enable &Headers", "Enables the use of Headers on the Printed Output");
  EnableFooters1 =
      AddItem(Tools1, "EnableFooters1", "Enable &Footers", "Enables the use of Footers on the Printed Output");
  EnableHeaders1->setCheckable(true);
  EnableFooters1->setCheckable(true);
  Tools1->addSeparator();
  SnaptoGrid1 =
      AddItem(Tools1, "SnaptoGrid1", "Set Alignment Grid...", "Configures the use of a Grid to locate Objects");
  Tools1->addSeparator();
  Preview1 = AddItem(Tools1, "Preview1", "&Preview...", "Preview the current Layout's design as it would print.");

  Window1 = AddMenu(this, MainMenu1, "Window1", "&Window", nullptr);
  for (const char* text : {"&Cascade", "&Tile", "Arrange &Icons", "&Close All"})
    Window1->addAction(QString::fromLatin1(text))->setEnabled(false);

  connect(File1, &QMenu::aboutToShow, this, [this] { File1Click(); });
  connect(Tools1, &QMenu::aboutToShow, this, [this] { Tools1Click(); });
  connect(New1, &QAction::triggered, this, [this] { NewBtnClick(); });
  connect(Open1, &QAction::triggered, this, [this] { OpenbtnClick(); });
  connect(Close2, &QAction::triggered, this, [this] { Close2Click(); });
  connect(Save1, &QAction::triggered, this, [this] { SaveBtnClick(); });
  connect(Saveas1, &QAction::triggered, this, [this] { Saveas1Click(); });
  connect(PropsMenu, &QAction::triggered, this, [this] { PropsMenuClick(); });
  connect(PaperSetup1, &QAction::triggered, this, [this] { PaperSetup1Click(); });
  // Queued, so that the menu is gone before the window closes under it.
  connect(
      Close1, &QAction::triggered, this, [this] { Close1Click(); }, Qt::QueuedConnection);
  connect(SetReturnAddress1, &QAction::triggered, this, [this] { SetReturnAddress1Click(); });
  connect(ShowBorders1, &QAction::triggered, this, [this] { Borders2Click(); });
  connect(ShowRulers1, &QAction::triggered, this, [this] { ShowRulers1Click(); });
  connect(Inches1, &QAction::triggered, this, [this] { Inches1Click(Inches1); });
  connect(Metric1, &QAction::triggered, this, [this] { Inches1Click(Metric1); });
  connect(EnableHeaders1, &QAction::triggered, this, [this] { EnableHeaders1Click(); });
  connect(EnableFooters1, &QAction::triggered, this, [this] { EnableFooters1Click(); });
  connect(SnaptoGrid1, &QAction::triggered, this, [this] { SnaptoGrid1Click(); });
  connect(Preview1, &QAction::triggered, this, [this] { Preview1Click(); });
}

void TLayoutDlg::CreateControls() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  column->addLayout(row, 1);

  ButtonPanel = new QWidget(this);
  ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
  auto* palette = new QVBoxLayout(ButtonPanel);
  palette->setContentsMargins(0, 0, 0, 0);
  palette->setSpacing(0);
  Panel2 = new QLabel(QStringLiteral("Object List"), ButtonPanel);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameShape(QFrame::Panel);
  Panel2->setFrameShadow(QFrame::Raised);
  Panel2->setMinimumHeight(22);
  palette->addWidget(Panel2);
  DataScroll = new QScrollArea(ButtonPanel);
  DataScroll->setObjectName(QStringLiteral("DataScroll"));
  // Here and on the controls below, refusing focus leaves the keyboard to the window, whose
  // keyPressEvent handles Delete and the arrow keys.
  DataScroll->setFocusPolicy(Qt::NoFocus);
  DataScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DataScrollContents = new QWidget;
  DataScrollContents->setObjectName(QStringLiteral("DataScrollContents"));
  DataScroll->setWidget(DataScrollContents);
  DataScroll->setWidgetResizable(true);
  // eventFilter listens for this viewport's resize and passes it to DataScrollResize.
  DataScroll->viewport()->installEventFilter(this);
  palette->addWidget(DataScroll, 1);
  FieldItems = new QTabBar(ButtonPanel);
  FieldItems->setObjectName(QStringLiteral("FieldItems"));
  FieldItems->setShape(QTabBar::RoundedSouth);
  FieldItems->setFocusPolicy(Qt::NoFocus);
  FieldItems->addTab(QStringLiteral("Data"));
  FieldItems->addTab(QStringLiteral("Objects"));
  palette->addWidget(FieldItems);
  // Connected after the tabs are added, because adding the first one already changes the current
  // tab and would run FieldItemsChange before the rest is built.
  connect(FieldItems, &QTabBar::currentChanged, this, [this] { FieldItemsChange(); });
  row->addWidget(ButtonPanel);

  Workspace = new QWidget(this);
  Workspace->setObjectName(QStringLiteral("Workspace"));
  Workspace->setFixedWidth(kWorkspaceWidth);
  Workspace->setCursor(Qt::SplitHCursor);
  Workspace->installEventFilter(this);
  row->addWidget(Workspace);

  CanvasPanel = new QWidget(this);
  CanvasPanel->setObjectName(QStringLiteral("CanvasPanel"));
  auto* canvas = new QVBoxLayout(CanvasPanel);
  canvas->setContentsMargins(0, 0, 0, 0);
  PaperScrollBox = new QScrollArea(CanvasPanel);
  PaperScrollBox->setObjectName(QStringLiteral("PaperScrollBox"));
  PaperScrollBox->setFocusPolicy(Qt::NoFocus);
  // The contents do not follow the scroll box; PlacePaper sizes them to the paper, and that makes
  // the scroll bars appear.
  PaperScrollBox->setWidgetResizable(false);
  PaperScrollContents = new QWidget;
  PaperScrollContents->setObjectName(QStringLiteral("PaperScrollContents"));
  PaperScrollBox->setWidget(PaperScrollContents);
  canvas->addWidget(PaperScrollBox);
  row->addWidget(CanvasPanel, 1);

  FlipUnits = new QPushButton(PaperScrollContents);
  FlipUnits->setObjectName(QStringLiteral("FlipUnits"));
  FlipUnits->setGeometry(0, 0, kRulerThickness, kRulerThickness);
  FlipUnits->setFocusPolicy(Qt::NoFocus);
  connect(FlipUnits, &QPushButton::clicked, this, [this] { FlipUnitsClick(); });
  HRuler = new THRuler(PaperScrollContents);
  HRuler->setObjectName(QStringLiteral("HRuler"));
  HRuler->move(kRulerThickness, 0);
  VRuler = new TVRuler(PaperScrollContents);
  VRuler->setObjectName(QStringLiteral("VRuler"));
  VRuler->move(0, kRulerThickness);
  // The designer's rulers are silver with their ticks on the paper's side.
  HRuler->SetColor(QColor(0xC0, 0xC0, 0xC0));
  HRuler->SetTickmarks(tmBottom);
  VRuler->SetColor(QColor(0xC0, 0xC0, 0xC0));
  VRuler->SetTickmarks(tmRight);
  CanvasLabel = new QLabel(PaperScrollContents);
  CanvasLabel->setObjectName(QStringLiteral("CanvasLabel"));
  CanvasLabel->hide();

  PaperView = new QWidget(PaperScrollContents);
  PaperView->setObjectName(QStringLiteral("PaperView"));
  HeaderView = new QWidget(PaperView);
  HeaderView->setObjectName(QStringLiteral("HeaderView"));
  HeaderPanel = MakeSectionPanel(HeaderView, "HeaderPanel", 1);
  HeaderSplit = MakeSectionBar(HeaderView, "HeaderSplit");
  FooterView = new QWidget(PaperView);
  FooterView->setObjectName(QStringLiteral("FooterView"));
  FooterSplit = MakeSectionBar(FooterView, "FooterSplit");
  FooterPanel = MakeSectionPanel(FooterView, "FooterPanel", 2);
  PaperPanel = new TPaperPanel(PaperView, *this);
  PaperPanel->setAutoFillBackground(true);
  QPalette white = PaperPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  PaperPanel->setPalette(white);
  // These are plain widgets whose mouse events arrive through eventFilter. The body panel is
  // missing here because TPaperPanel overrides mousePressEvent itself.
  for (QWidget* w : {static_cast<QWidget*>(HeaderPanel), static_cast<QWidget*>(FooterPanel), HeaderSplit, FooterSplit})
    w->installEventFilter(this);

  // In the order of the section numbers, body, header, footer, as SectionHandle expects. One
  // handle serves one section, so a selection is held per panel.
  const char* handleNames[3] = {"Handles", "HandlesH", "HandlesF"};
  TStretchHandle** handles[3] = {&Handles, &HandlesH, &HandlesF};
  for (int i = 0; i < 3; ++i) {
    auto* handle = new TStretchHandle(this);
    handle->setObjectName(QLatin1String(handleNames[i]));
    handle->OnBoundsChanged = [this] { HandleBoundsChanged(); };
    *handles[i] = handle;
  }

  KVHHelp1 = new TKVHHelp(this);
  KVHHelp1->setObjectName(QStringLiteral("KVHHelp1"));
}

void TLayoutDlg::FormCreate() {
  closing_ = false;
  draggingSection_ = false;
  activated_ = false;
  modified_ = false;
  PlacingPending = false;
  // The palette, the drag bar and the canvas stay hidden until ShowLayout has a layout to show.
  Workspace->hide();
  ButtonPanel->hide();
  CanvasPanel->hide();
  currentLayout_ = nullptr;
  LayoutCursor = MakeLayoutCursor();
}

// ---------------------------------------------------------------------------------------------
// Showing, activating and closing

void TLayoutDlg::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt sends a show event whenever the window reappears, for example after being hidden. FormShow
  // must run once, since it clears modified_ and resets the palette.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TLayoutDlg::FormShow() {
  if (TLayoutList* list = LayoutList()) {
    // A width from the file is held to what a screen can show.
    ButtonPanel->setFixedWidth(std::clamp(list->PaletteWidth, 0, kMostPaletteWidth));
    ShowObjectBorders = list->ShowObjectBorders;
    TextAlignment = list->DefaultAlignment;
  }
  CreatePaletteButtons();
  ResetPalette();
  modified_ = false;
  ApplyRulers();
  ApplyGrid();
  // The status panels and tool buttons may still show what an earlier designer left there.
  RefreshWindowState();
  if (TMdiChildWindow* sub = TMdiChildWindow::Of(*this)) sub->showMaximized();
}

void TLayoutDlg::FormActivate() {
  if (MainForm) MainForm->MainToolBar->hide();
  if (TMdiChildWindow* sub = TMdiChildWindow::Of(*this); sub && !sub->isMaximized()) sub->showMaximized();
  // The main tool bar is hidden at each activation, but the greeting comes with the first one
  // alone.
  if (activated_) return;
  activated_ = true;
  // The greeting waits until the window is on screen and its activation is done.
  QTimer::singleShot(0, this, [this] { GreetUser(); });
}

void TLayoutDlg::GreetUser() {
  const QPointer<TLayoutDlg> self(this);
  // Handling the waiting events may close or delete this very window. The guarded pointer is
  // therefore tested before any member is read.
  QCoreApplication::processEvents();
  if (!self || closing_) return;
  if (!currentLayout_) OpenbtnClick();
}

// Once FormClose has run there is nothing left to save, so the question is not asked a second
// time.
bool TLayoutDlg::FormCloseQuery() { return closed_ || CheckSaveChanges(); }

bool TLayoutDlg::CloseChild() {
  if (!closed_) FormClose();
  return true;
}

void TLayoutDlg::FormClose() {
  if (closed_) return;
  // Painting is switched back on at the end only if it was on before, so that a caller's own pause
  // is kept.
  const bool updates = MainForm && MainForm->ClientArea && MainForm->ClientArea->updatesEnabled();
  if (updates) MainForm->ClientArea->setUpdatesEnabled(false);
  // Set early, so that a greeting still waiting in the event queue gives up.
  closing_ = true;
  ResetPalette();
  if (TLayoutList* list = LayoutList()) {
    // The window's settings must reach the list before SaveLayoutList writes it, and both must
    // happen before FreePrintLists.
    list->PaletteWidth = ButtonPanel->width();
    list->ShowObjectBorders = ShowObjectBorders;
    list->DefaultAlignment = TextAlignment;
    // A list that could not be read is written only after a command changed it.
    if (!LayoutListFileDamaged() || listChanged_) SaveLayoutList();
  }
  if (listsLoaded_) FreePrintLists();
  listsLoaded_ = false;
  // The layout belongs to the lists just given up, so the pointer must not be followed any longer.
  currentLayout_ = nullptr;
  if (MainForm) MainForm->MainToolBar->show();
  if (TMdiChildWindow* sub = TMdiChildWindow::Of(*this)) sub->showNormal();
  DesignerOpen = false;
  closed_ = true;
  if (updates) MainForm->ClientArea->setUpdatesEnabled(true);
}

void TLayoutDlg::closeEvent(QCloseEvent* event) {
  // Inside the main window the sub-window has asked and closed the child already; a window on
  // its own (no main window) asks here.
  if (!TMdiChildWindow::Of(*this) && !closed_) {
    if (!FormCloseQuery()) {
      event->ignore();
      return;
    }
    FormClose();
  }
  event->accept();
}

void TLayoutDlg::Close1Click() {
  // In the main window the sub-window is closed, and it asks this child first; on its own the
  // window goes through closeEvent.
  if (auto* sub = TMdiChildWindow::Of(*this))
    sub->close();
  else
    close();
}

// ---------------------------------------------------------------------------------------------
// Keys

void TLayoutDlg::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event)) QWidget::keyPressEvent(event);
}

bool TLayoutDlg::FormKeyDown(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Delete: Del2Click(); return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      // The selection's handle moves it one pixel.
      if (QWidget* handle = HandleWidget(SelectedHandle())) {
        // The handle gets an event of its own, so the one being delivered here keeps its accepted
        // state.
        QKeyEvent copy(event->type(), event->key(), event->modifiers());
        QCoreApplication::sendEvent(handle, &copy);
        return true;
      }
      // Without selected objects the key is not used up and goes on to QWidget.
      return false;
    default: return false;
  }
}

// ---------------------------------------------------------------------------------------------
// Menu states

void TLayoutDlg::File1Click() {
  const bool layout = currentLayout_ != nullptr;
  New1->setEnabled(true);
  Open1->setEnabled(LayoutCount() > 0);
  Save1->setEnabled(layout);
  Close2->setEnabled(layout);
  Saveas1->setEnabled(layout);
  PropsMenu->setEnabled(LayoutCount() > 0);
}

void TLayoutDlg::Tools1Click() {
  const bool layout = currentLayout_ != nullptr;
  const TLayoutList* list = LayoutList();
  // A preview needs both an open layout and an open window with data to print.
  Preview1->setEnabled(HasPreviewSource());
  ShowBorders1->setChecked(ShowObjectBorders);
  ShowBorders1->setEnabled(layout);
  SnaptoGrid1->setEnabled(layout);
  ShowRulers1->setEnabled(layout);
  MeasurementUnits1->setEnabled(layout);
  ShowRulers1->setChecked(list && list->RulersVisible);
  Inches1->setChecked(list && list->RulerUnits == 0);
  Metric1->setChecked(list && list->RulerUnits == 1);
  // Headers and footers can be switched only on ptListing paper; on other papers the two items are
  // greyed.
  const bool sheet = layout && PaperTypeOf(currentLayout_->PaperId) == ptListing;
  EnableHeaders1->setEnabled(sheet);
  EnableFooters1->setEnabled(sheet);
  EnableHeaders1->setChecked(layout && currentLayout_->HeaderOn);
  EnableFooters1->setChecked(layout && currentLayout_->FooterOn);
}

// ---------------------------------------------------------------------------------------------
// Saving and the modified state

bool TLayoutDlg::Modified() const {
  // Moves and sizes made through a handle are noted in the handle, other changes in modified_.
  // Reading modified_ alone would miss a dragged object.
  if (modified_) return true;
  for (int s = 0; s < 3; ++s)
    if (HandleChanged(SectionHandle(s))) return true;
  return false;
}

bool TLayoutDlg::CheckSaveChanges() {
  // True means that the caller may go on and drop the design. Yes does so after a good save, No at
  // once, and Cancel or a failed save returns false.
  if (!Modified()) return true;
  const int answer = ShowMessageDlg(kHeadingDataLoss, LoadStr(kStrLayoutChanged), mkWarning, bsYesNoCancel);
  if (answer == mrYes) {
    if (!SaveBtnClick()) {
      // The save failed (and was shown): nothing goes on, the changes stay.
      SetModified(true);
      return false;
    }
    SetModified(false);
    return true;
  }
  if (answer == mrNo) {
    // Clears the handles' flags too, so that the close that follows does not ask again.
    SetModified(false);
    return true;
  }
  // Takes what a handle noted over into modified_, so the change stays known even if that handle's
  // flag is cleared later.
  SetModified(true);
  return false;
}

void TLayoutDlg::SetModified(bool value) {
  // Setting the state leaves the handles' flags alone; clearing it has to reset them, or Modified
  // would still answer true.
  if (!value)
    for (int s = 0; s < 3; ++s) ClearHandleChanged(SectionHandle(s));
  modified_ = value;
  PaperPanel->update();
  RefreshWindowState();
}

bool TLayoutDlg::SaveBtnClick() {
  // No layout counts as saved, so a caller that saves before going on is not stopped.
  if (!currentLayout_) return true;
  bool saved = false;
  try {
    // A failure by exception is shown and then treated like a plain false: the modified state
    // stays and the caller stops.
    saved = WriteLayoutObjects(currentLayout_->Id);
  } catch (const std::exception& e) {
    ShowMessageDlg(kHeadingAccessError, e.what(), mkError, bsOK);
    saved = false;
  }
  if (!saved) {
    RefreshWindowState();
    return false;
  }
  // The file now holds the current design, so Preview1Click may save over it again.
  loadFailed_ = false;
  SetModified(false);
  return true;
}

bool TLayoutDlg::WriteLayoutObjects(int layoutId) {
  // Views may be deleted below, and a handle still attached to one would be left with a dead
  // pointer. Saving therefore also ends the selection.
  for (int s = 0; s < 3; ++s) DetachHandle(SectionHandle(s));
  // The heights the bars were dragged to; an untouched height stays as the list holds it.
  const int ppiY = ScreenPixelsPerInchY();
  // Compared in pixels because the conversion is not exact: at 96 pixels to the inch one pixel is
  // about 0.26 mm, so writing back an undragged height could shift it by a part of that.
  if (currentLayout_->HeaderOn && HeaderHeight != DesignPixels(currentLayout_->HeaderHeight, ppiY))
    currentLayout_->HeaderHeight = SectionHeightMM(HeaderHeight, ppiY);
  if (currentLayout_->FooterOn && FooterHeight != DesignPixels(currentLayout_->FooterHeight, ppiY))
    currentLayout_->FooterHeight = SectionHeightMM(FooterHeight, ppiY);

  TLayoutSectionRefs sections;
  // Indexed by panel number: panel 0, the body, goes to lsBody. ReadLayoutObjects holds the table
  // for the way back, so the two must be changed together.
  constexpr int kFileSectionOf[3] = {lsBody, lsHeader, lsFooter};
  for (int s = 0; s < 3; ++s) {
    QWidget* panel = SectionPanel(s);
    // SectionObjects returns its own vector, so deleting a view, which removes it from the panel's
    // children, does not disturb this loop.
    for (TLayoutObjectView* view : SectionObjects(s)) {
      // Objects that lie beyond their section are dropped.
      if (view->x() > panel->width() || view->y() > panel->height()) {
        delete view;
        continue;
      }
      // An object the user never moved keeps its millimetres exactly as read.
      if (view->property(kShownRectProperty).toRect() != view->geometry()) view->SyncToObject();
      // The references point into the views, which must therefore live until SaveLayoutObjects has
      // returned.
      sections[static_cast<std::size_t>(kFileSectionOf[s])].push_back(&view->Object());
    }
  }
  return SaveLayoutObjects(layoutId, sections);
}

// ---------------------------------------------------------------------------------------------
// File commands

void TLayoutDlg::NewBtnClick() {
  if (!CheckSaveChanges()) return;
  // The layout joins the list before its details are edited, so a cancelled dialog has to take it
  // out again.
  TLayout* layout = AddLayout("", -1);
  if (!layout) return;
  if (!EditPageLayoutDetails(*layout, ldNew)) {
    DeleteLayout(layout);
    RefreshWindowState();
    return;
  }
  currentLayout_ = layout;
  loadFailed_ = false;
  SaveList();
  // ShowLayout clears the handles' flags but not modified_, so the new layout still counts as
  // unsaved when it appears.
  SetModified(true);
  SetupPrinter();
  ShowLayout();
}

void TLayoutDlg::OpenbtnClick() {
  if (!CheckSaveChanges()) return;
  std::string remembered;
  if (currentLayout_) {
    SaveList();
    remembered = currentLayout_->GetName();
  }
  bool newRequested = false;
  TLayout* chosen = OpenPageLayoutDialog(currentLayout_, true, newRequested);
  // The chooser may have put the list back from a copy: the current layout is found again.
  if (!remembered.empty()) RestoreCurrentByName(remembered);
  // A chosen layout wins over the request for a new one. With neither, the buttons and panels are
  // brought up to date, as the dialog may have changed the list.
  if (chosen)
    OpenLayout(chosen);
  else if (newRequested)
    NewBtnClick();
  else
    RefreshWindowState();
}

void TLayoutDlg::OpenLayout(TLayout* layout) {
  if (!layout) return;
  if (!PaperExists(layout->PaperId)) {
    ShowMessageDlg(kHeadingRequestDenied, FmtLoadStr(kStrPaperGone, {layout->GetName()}), mkError, bsOK);
    // Only a paper list read whole proves the paper is gone for good.
    if (PaperListIntact()) {
      // Dropped before the delete, so that currentLayout_ is not left pointing at a layout that is
      // gone.
      if (layout == currentLayout_) currentLayout_ = nullptr;
      DeleteLayout(layout);
      // Allows FormClose to write the list even if its file could not be read.
      listChanged_ = true;
    }
    RefreshWindowState();
    return;
  }
  currentLayout_ = layout;
  // The order is fixed: ShowLayout sizes the paper from the margins found here, and it empties the
  // panels, so the objects can be read in only afterwards. They also need the final panel sizes to
  // be placed.
  SetupPrinter();
  ShowLayout();
  ReadLayoutObjects();
}

void TLayoutDlg::ReadLayoutObjects() {
  loadFailed_ = false;
  if (!currentLayout_) return;
  TLayoutSections sections;
  // A result that is neither Ok nor Damaged leaves the panels empty without a message.
  const TPrintFileResult result = LoadLayoutObjects(currentLayout_->Id, BookData(), sections);
  if (result.State == TPrintFileState::Damaged) {
    ReportDamagedPrintFile(LayoutObjectFileName(currentLayout_->Id), result);
    // Keeps Preview1Click from saving the emptied design over the damaged file. An explicit save,
    // a new layout or closing this one clears it.
    loadFailed_ = true;
    ClearDesign();
  } else if (result.State == TPrintFileState::Ok) {
    constexpr int kPanelSectionOf[3] = {1, 0, 2};  // file order: header, body, footer
    for (int f = 0; f < 3; ++f) {
      QWidget* panel = SectionPanel(kPanelSectionOf[f]);
      for (auto& object : sections[static_cast<std::size_t>(f)]) {
        // Set while the object is still held here; the next line moves it into its view.
        object->ShowDesignFrame = ShowObjectBorders;
        auto* view = new TLayoutObjectView(panel, std::move(object), this);
        ShowWithinPanel(*view, *panel);
        // Recorded after ShowWithinPanel may have moved the view in. WriteLayoutObjects compares
        // against this place, so that shift alone does not change the stored measures.
        view->setProperty(kShownRectProperty, view->geometry());
        view->show();
      }
    }
  }
  for (int s = 0; s < 3; ++s) SectionPanel(s)->update();
}

void TLayoutDlg::ShowLayout() {
  // Painting rests while the panels are emptied and sized, so the steps between do not show; the
  // last line must turn it on again. Without a layout the four widgets stay hidden and the window
  // is blank.
  setUpdatesEnabled(false);
  for (QWidget* w : {Workspace, ButtonPanel, CanvasPanel, static_cast<QWidget*>(PaperScrollBox)}) w->hide();
  RefreshWindowState();
  FieldItemsChange();
  ClearDesign();
  // What the handles noted belonged to the objects just deleted.
  for (int s = 0; s < 3; ++s) ClearHandleChanged(SectionHandle(s));
  SizePaper();
  if (currentLayout_)
    for (QWidget* w : {Workspace, ButtonPanel, CanvasPanel, static_cast<QWidget*>(PaperScrollBox)}) w->show();
  setUpdatesEnabled(true);
}

void TLayoutDlg::ClearDesign() {
  for (int s = 0; s < 3; ++s) {
    DetachHandle(SectionHandle(s));
    for (TLayoutObjectView* view : SectionObjects(s)) delete view;
    SectionPanel(s)->update();
  }
}

void TLayoutDlg::Close2Click() {
  if (!CheckSaveChanges()) return;
  // ShowLayout finds no layout and so deletes the views and leaves the canvas hidden.
  currentLayout_ = nullptr;
  loadFailed_ = false;
  ShowLayout();
}

void TLayoutDlg::Saveas1Click() {
  if (!currentLayout_) return;
  // The copy is a new list entry with an id of its own. The objects on the panels are then written
  // under that id, and the first layout's file is left as last saved.
  TLayout* copy = CopyLayoutAsNew(*currentLayout_);
  if (!copy) return;
  if (!EditPageLayoutDetails(*copy, ldSaveAs)) {
    DeleteLayout(copy);
    RefreshWindowState();
    return;
  }
  // Switched before writing, because WriteLayoutObjects stores the section heights in
  // currentLayout_.
  currentLayout_ = copy;
  bool written = false;
  try {
    written = WriteLayoutObjects(copy->Id);
  } catch (const std::exception& e) {
    ShowMessageDlg(kHeadingAccessError, e.what(), mkError, bsOK);
  }
  SaveList();
  if (written) {
    loadFailed_ = false;
    SetModified(false);
  } else {
    SetModified(true);
  }
  // The copy may have been given another paper or printer, so margins and sizes are worked out
  // again. ShowLayout would delete the objects, so SizePaper is called directly.
  SetupPrinter();
  SizePaper();
}

void TLayoutDlg::PropsMenuClick() {
  std::string remembered;
  if (currentLayout_) {
    // Saved before the dialog opens, so that the list on file includes the current state.
    SaveList();
    remembered = currentLayout_->GetName();
  }
  bool newRequested = false;
  OpenPageLayoutDialog(currentLayout_, false, newRequested);
  if (!remembered.empty()) RestoreCurrentByName(remembered);
  RefreshWindowState();
}

void TLayoutDlg::RestoreCurrentByName(const std::string& name) {
  currentLayout_ = FindLayoutByName(name);
  // The layout was deleted or renamed in the dialog, so its design is taken off the screen.
  if (!currentLayout_) ShowLayout();
}

void TLayoutDlg::SaveList() {
  // Set after a successful write only; it lets FormClose write a list whose file had been
  // unreadable at the start.
  if (SaveLayoutList()) listChanged_ = true;
}

void TLayoutDlg::PaperSetup1Click() {
  PaperSizeDialog();
  RefreshWindowState();
}

void TLayoutDlg::SetReturnAddress1Click() {
  if (!EditReturnAddress()) return;
  // Objects that show the return address may lie in any section, so the three panels are
  // repainted.
  for (int s = 0; s < 3; ++s) SectionPanel(s)->update();
}

// ---------------------------------------------------------------------------------------------
// Printer, paper and sections

const TPaper* TLayoutDlg::CurrentPaper() const { return currentLayout_ ? FindPaper(currentLayout_->PaperId) : nullptr; }

TBookData* TLayoutDlg::BookData() const {
  // bookWindow_ turns null when the book window is deleted, and a book that is closing counts as
  // none, so its data is not used while it is being taken down.
  if (auto* book = qobject_cast<TBook*>(bookWindow_.data())) return book->Closing() ? nullptr : book->BookData();
  return nullptr;
}

void TLayoutDlg::SetupPrinter() {
  // Zeroed first, so that the early returns leave no margins of an earlier layout. Label sheets
  // keep the zeros.
  marginsMM_ = {};
  MarginTop = MarginLeft = MarginRight = MarginBottom = 0;
  const TPaper* paper = CurrentPaper();
  if (!currentLayout_ || !paper) return;
  if (paper->Type == ptLabelSheet) return;
  // The layout's orientation counts for ptListing paper only; other papers are asked for as
  // portrait.
  const bool landscape = paper->Type == ptListing && !currentLayout_->Portrait;
  const TPrinterMarginsMM m = PrinterMarginsFor(currentLayout_->GetPrinterName(), *paper, landscape);
  marginsMM_ = {DesignLengthMM(m.Left), DesignLengthMM(m.Top), DesignLengthMM(m.Right), DesignLengthMM(m.Bottom)};
  // Left and right use the screen's horizontal resolution, top and bottom its vertical one, as the
  // two may differ.
  MarginLeft = DesignPixels(marginsMM_.Left, ScreenPixelsPerInchX());
  MarginRight = DesignPixels(marginsMM_.Right, ScreenPixelsPerInchX());
  MarginTop = DesignPixels(marginsMM_.Top, ScreenPixelsPerInchY());
  MarginBottom = DesignPixels(marginsMM_.Bottom, ScreenPixelsPerInchY());
}

void TLayoutDlg::SizePaper(bool scroll) {
  // Callers that only switch a section pass false, so that the user's scroll position is kept.
  if (scroll) {
    PaperScrollBox->horizontalScrollBar()->setValue(0);
    PaperScrollBox->verticalScrollBar()->setValue(0);
  }
  const TPaper* paper = CurrentPaper();
  if (!currentLayout_ || !paper) return;
  const TLayoutList* list = LayoutList();
  // Without a list the rulers count as visible, the same rule as in ApplyRulers.
  paperSize_ = SizeDesignerPaper(*currentLayout_, *paper, marginsMM_, !list || list->RulersVisible,
                                 ScreenPixelsPerInchX(), ScreenPixelsPerInchY());
  // The heights are taken afresh from the layout, which is why HeaderSplitMouseUp has to store a
  // dragged height there.
  HeaderHeight = paperSize_.HeaderHeight;
  FooterHeight = paperSize_.FooterHeight;
  PlacePaper();
}

void TLayoutDlg::PlacePaper() {
  SetRulerGeometry(paperSize_);
  const TPixelRect& p = paperSize_.Paper;
  PaperView->setGeometry(p.Left, p.Top, p.Width, p.Height);
  PlaceSectionViews();
  // The contents must hold the longer of paper and ruler. With the paper at 33 and 800 wide and a
  // ruler 820 wide, that is max(833, 853) plus 10, so 863.
  const int right = std::max(p.Left + p.Width, kRulerThickness + paperSize_.HRulerWidth);
  const int bottom = std::max(p.Top + p.Height, kRulerThickness + paperSize_.VRulerHeight);
  PaperScrollContents->resize(right + kPaperRoom, bottom + kPaperRoom);
}

void TLayoutDlg::PlaceSectionViews() {
  const int width = PaperView->width();
  const int height = PaperView->height();
  const bool header = currentLayout_ && currentLayout_->HeaderOn;
  const bool footer = currentLayout_ && currentLayout_->FooterOn;
  // The header is served first and the footer gets at most the rest. On a paper 1000 high a header
  // of 700 and a footer of 500 give 700 and 300, and the body shrinks to 0.
  const int headerHeight = header ? std::clamp(HeaderHeight, 0, height) : 0;
  const int footerHeight = footer ? std::clamp(FooterHeight, 0, height - headerHeight) : 0;
  HeaderView->setVisible(header);
  FooterView->setVisible(footer);
  HeaderView->setGeometry(0, 0, width, headerHeight);
  // The bar is cut out of the section's own height, on the side of the body: a header of 100 has a
  // panel of 96 with the bar below it, and a footer of 100 has the bar first and its panel from 4
  // on.
  HeaderPanel->setGeometry(0, 0, width, std::max(headerHeight - kSectionBarHeight, 0));
  HeaderSplit->setGeometry(0, std::max(headerHeight - kSectionBarHeight, 0), width,
                           std::min(kSectionBarHeight, headerHeight));
  FooterView->setGeometry(0, height - footerHeight, width, footerHeight);
  FooterSplit->setGeometry(0, 0, width, std::min(kSectionBarHeight, footerHeight));
  FooterPanel->setGeometry(0, std::min(kSectionBarHeight, footerHeight), width,
                           std::max(footerHeight - kSectionBarHeight, 0));
  PaperPanel->setGeometry(0, headerHeight, width, std::max(height - headerHeight - footerHeight, 0));
}

void TLayoutDlg::HeaderSplitMouseDown(QObject* sender, QMouseEvent* event) {
  (void)sender;
  if (event->button() == Qt::LeftButton) draggingSection_ = true;
}

void TLayoutDlg::HeaderSplitMouseMove(QObject* sender, QMouseEvent* event) {
  if (!draggingSection_) return;
  const bool headerBar = sender == HeaderSplit;
  // The offset is measured from the bar, which PlaceSectionViews moves along. Each move is thus a
  // step from the present height, not from where the drag began.
  const int offset = static_cast<int>(event->position().y());
  const int vRuler = paperSize_.VRulerHeight;
  if (headerBar)
    HeaderHeight = DraggedSectionHeight(HeaderHeight, offset, true, vRuler);
  else
    FooterHeight = DraggedSectionHeight(FooterHeight, offset, false, vRuler);
  // While dragging only the views move; the layout gets its new height when the button is
  // released.
  PlaceSectionViews();
}

void TLayoutDlg::HeaderSplitMouseUp(QObject* sender, QMouseEvent* event) {
  (void)event;
  if (!draggingSection_) return;
  draggingSection_ = false;
  SetModified(true);
  if (!currentLayout_) return;
  const int ppiY = ScreenPixelsPerInchY();
  // Only the height of the dragged bar is converted, so the other section keeps its exact
  // millimetres.
  if (sender == HeaderSplit && currentLayout_->HeaderOn)
    currentLayout_->HeaderHeight = SectionHeightMM(HeaderHeight, ppiY);
  else if (sender == FooterSplit && currentLayout_->FooterOn)
    currentLayout_->FooterHeight = SectionHeightMM(FooterHeight, ppiY);
}

void TLayoutDlg::WorkspaceMouseDown(QMouseEvent* event) {
  // The second test refuses a drag that starts while another button is held down.
  if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton)
    splitTracker_->BeginTrack(Workspace, ButtonPanel);
}

void TLayoutDlg::WorkspaceMouseMove(QMouseEvent* event) {
  if (!splitTracker_->IsTracking()) return;
  const QPoint p = event->position().toPoint();
  // Both limits are relative to the bar, as the mouse position is. In a window 1000 wide with the
  // bar at 200 they are -200 and 796, so the bar can go from the left edge to 4 pixels before the
  // right one.
  const int least = -Workspace->x();
  const int most = width() - 4 - Workspace->x();
  splitTracker_->TrackTo(std::clamp(p.x(), least, std::max(least, most)), p.y());
}

void TLayoutDlg::WorkspaceMouseUp(QMouseEvent* event) {
  (void)event;
  if (!splitTracker_->IsTracking()) return;
  // The palette keeps a fixed width in the window's row; the tracker may size it meanwhile.
  ButtonPanel->setMinimumWidth(0);
  ButtonPanel->setMaximumWidth(QWIDGETSIZE_MAX);
  splitTracker_->EndTrack();
  // Fixed again so that the row's layout does not stretch the palette. FormClose stores this width
  // for the next designer.
  ButtonPanel->setFixedWidth(std::max(ButtonPanel->width(), 0));
}

void TLayoutDlg::EnableHeaders1Click() {
  if (!currentLayout_) return;
  currentLayout_->HeaderOn = !currentLayout_->HeaderOn;
  EnableHeaders1->setChecked(currentLayout_->HeaderOn);
  SetModified(true);
  // SizePaper takes the sections' heights from the layout and places the views again; the scroll
  // position stays.
  SizePaper(false);
}

void TLayoutDlg::EnableFooters1Click() {
  if (!currentLayout_) return;
  currentLayout_->FooterOn = !currentLayout_->FooterOn;
  EnableFooters1->setChecked(currentLayout_->FooterOn);
  SetModified(true);
  SizePaper(false);
}

// ---------------------------------------------------------------------------------------------
// Rulers, units and grid

void TLayoutDlg::ShowRulers1Click() {
  // Changed in the loaded list only; FormClose writes it to the file.
  if (TLayoutList* list = LayoutList()) list->RulersVisible = !list->RulersVisible;
  ApplyRulers();
}

void TLayoutDlg::ApplyRulers() {
  const TLayoutList* list = LayoutList();
  // Without a list the rulers are shown in metric units.
  const bool shown = !list || list->RulersVisible;
  FlipUnits->setVisible(shown);
  ShowRulerWidgets(shown, list ? list->RulerUnits : 1);
  SizePaper();
}

void TLayoutDlg::Inches1Click(QObject* sender) {
  if (!sender) return;
  const int units = sender->property("Tag").toInt() == 0 ? 0 : 1;
  if (TLayoutList* list = LayoutList()) list->RulerUnits = units;
  SetRulerUnits(units);
}

void TLayoutDlg::FlipUnitsClick() {
  const int units = FlipRulerUnits();
  if (TLayoutList* list = LayoutList()) list->RulerUnits = units;
}

void TLayoutDlg::SnaptoGrid1Click() {
  TLayoutList* list = LayoutList();
  if (!list) return;
  // The dialog works on a copy, so Cancel leaves the list untouched.
  TGridOptions grid{list->GridOn, list->GridX, list->GridY};
  if (!GridOptionsDialog(grid)) return;
  list->GridOn = grid.On;
  list->GridX = grid.StepX;
  list->GridY = grid.StepY;
  ApplyGrid();
}

void TLayoutDlg::ApplyGrid() {
  const TLayoutList* list = LayoutList();
  if (!list) return;
  const TGridOptions grid{list->GridOn, list->GridX, list->GridY};
  for (int s = 0; s < 3; ++s) ApplyGridToHandle(SectionHandle(s), grid);
}

void TLayoutDlg::SetRulerGeometry(const TDesignerPaperSize& size) {
  // Only the widget is cut to the ruler's greatest size. PlacePaper still reckons with the full
  // width and height, so the scroll area covers the whole paper.
  HRuler->setGeometry(kRulerThickness, 0, std::min(size.HRulerWidth, TRuler::kMaxPixels), kRulerThickness);
  HRuler->SetRulerLength(size.HRulerLength);
  VRuler->setGeometry(0, kRulerThickness, kRulerThickness, std::min(size.VRulerHeight, TRuler::kMaxPixels));
  VRuler->SetRulerLength(size.VRulerLength);
}

void TLayoutDlg::ShowRulerWidgets(bool shown, int units) {
  HRuler->setVisible(shown);
  VRuler->setVisible(shown);
  SetRulerUnits(units);
}

void TLayoutDlg::SetRulerUnits(int units) {
  const TUnits u = units == 0 ? Inches : Centimeters;
  HRuler->SetUnits(u);
  VRuler->SetUnits(u);
}

int TLayoutDlg::FlipRulerUnits() {
  // Both rulers flip from what they show, which is right as long as they agree; SetRulerUnits
  // keeps them so. The horizontal one then gives the value for the list.
  HRuler->FlipUnits();
  VRuler->FlipUnits();
  return HRuler->Units() == Inches ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Preview

bool TLayoutDlg::HasPreviewSource() const { return currentLayout_ && FindPreviewSource(*currentLayout_).has_value(); }

void TLayoutDlg::Preview1Click() {
  if (!currentLayout_) return;
  const std::optional<TPreviewSource> source = FindPreviewSource(*currentLayout_);
  if (!source) return;
  // A layout whose file could not be read is not written over by the preview.
  if (!loadFailed_ && !SaveBtnClick()) return;
  TQReport report(LoadStr(kStrPreviewReportName));
  // Narrows the print to the selected entry when the paper is an envelope.
  report.Scope = source->Scope;
  report.LayoutId = currentLayout_->Id;
  report.LabelsMode = 0;
  report.StartingLabelPrompt = false;
  report.AllDates = true;
  report.FirstAddressOnly = true;
  report.IncludeCompleted = true;
  report.Count = 1;
  RunReport(report, source->Data, true, false);
}

// ---------------------------------------------------------------------------------------------
// Panels and handles as both halves see them

QWidget* TLayoutDlg::SectionPanel(int section) const {
  // Any number other than 1 and 2 means the body, here and in SectionHandle.
  if (section == 1) return HeaderPanel;
  if (section == 2) return FooterPanel;
  return PaperPanel;
}

TStretchHandle* TLayoutDlg::SectionHandle(int section) const {
  if (section == 1) return HandlesH;
  if (section == 2) return HandlesF;
  return Handles;
}

std::vector<TLayoutObjectView*> TLayoutDlg::SectionObjects(int section) const {
  std::vector<TLayoutObjectView*> objects;
  // Looks at direct children and skips those that are no object views. Their order among the
  // panel's children is also the order in which they are saved.
  for (QObject* child : SectionPanel(section)->children())
    if (auto* view = qobject_cast<TLayoutObjectView*>(child)) objects.push_back(view);
  return objects;
}

// ---------------------------------------------------------------------------------------------
// Events of the bars and panels

bool TLayoutDlg::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  const bool mouse =
      type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
  if (mouse) {
    auto* me = static_cast<QMouseEvent*>(event);
    if (watched == HeaderSplit || watched == FooterSplit) {
      if (type == QEvent::MouseButtonPress) HeaderSplitMouseDown(watched, me);
      if (type == QEvent::MouseMove) HeaderSplitMouseMove(watched, me);
      if (type == QEvent::MouseButtonRelease) HeaderSplitMouseUp(watched, me);
      // The bars' mouse events end here whether or not a drag is on, so they do not travel on to
      // the parent widgets.
      return true;
    }
    if (watched == Workspace) {
      if (type == QEvent::MouseButtonPress) WorkspaceMouseDown(me);
      if (type == QEvent::MouseMove) WorkspaceMouseMove(me);
      if (type == QEvent::MouseButtonRelease) WorkspaceMouseUp(me);
      return true;
    }
    // Only the press is taken over; moves and releases over the header and footer go on to the
    // panels.
    if ((watched == HeaderPanel || watched == FooterPanel) && type == QEvent::MouseButtonPress) {
      PaperPanelMouseDown(static_cast<QWidget*>(watched), me);
      return true;
    }
  }
  // The viewport's resize is noted and then passed on, since the scroll area needs it as well.
  if (watched == DataScroll->viewport() && type == QEvent::Resize) DataScrollResize();
  return QWidget::eventFilter(watched, event);
}
