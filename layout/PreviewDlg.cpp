/*
 * Shows a recorded report page by page and can send it to a printer. ShowPreview opens the file,
 * places the window in the main form or on its own, then shows the first page and applies the
 * remembered zoom. ShowPage reads a page into current_ and SetZoom sizes the page widget; both
 * then update the main form's panels and request a repaint. CloseChild stores the zoom, brings the
 * toolbar back and removes the recorded file, and closed_ keeps the destructor from doing that
 * work again.
 */
#include "layout/PreviewDlg.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "core/Format.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/MainForm.h"
#include "frame/MenuMerge.h"
#include "frame/ProgramFlags.h"
#include "layout/ReportRun.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintDevice.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrPageOf = 405;
constexpr int kStrCopies = 406;
constexpr int kStrOneCopy = 407;
constexpr int kStrPrintTitle = 409;
constexpr int kStrNotPrintable = 445;
constexpr int kHeadingRequestDenied = 1000;
// Share of the viewport width left free on each side of the page. SetZoom and the two fitting
// zooms must use the same value for a fitted page to fill the view.
constexpr double kMarginPercent = 2;

// Reads what ZoomToRemember stored: -2 for page width, -1 for full page, otherwise a percentage.
// Other values below 1 become 100 and large ones are capped, so -3 gives 100 and 1500 gives 1000.
int StoredScale() {
  if (!ProgramIniOpen()) return 100;
  const long scale = ProgramIni().ReadInteger("Preview", "Scale", 100);
  if (scale == -1 || scale == -2) return static_cast<int>(scale);
  if (scale < 1) return 100;
  return scale > 1000 ? 1000 : static_cast<int>(scale);
}

}  // namespace

// The page at the preview's zoom, on a grey ground with the margin around it.
class TPreviewPage : public QWidget {
 public:
  explicit TPreviewPage(TPreviewDlg& owner) : QWidget(nullptr), owner_(owner) {}
  // Takes the page size in millimetres and the margin in pixels. The margin is added on both
  // sides, so the widget is larger than the page and the scroll area can scroll over the grey
  // border too.
  void Resize(double pixelsPerMM, double width, double height, int margin) {
    scale_ = pixelsPerMM;
    margin_ = margin;
    resize(static_cast<int>(width * scale_) + 2 * margin, static_cast<int>(height * scale_) + 2 * margin);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::gray);
    // Moves the origin to the corner of the page, so the recorded page is drawn without knowing
    // about the margin.
    painter.translate(margin_, margin_);
    TPageSetup setup;
    setup.Width = owner_.File().PageWidth();
    setup.Height = owner_.File().PageHeight();
    PaintRecordedPage(painter, scale_, setup, owner_.Page(), owner_.CurrentPage());
  }

 private:
  TPreviewDlg& owner_;
  double scale_ = 1;
  int margin_ = 0;
};

TPreviewDlg::TPreviewDlg(QWidget* owner, const std::string& fileName) : QWidget(owner), fileName_(fileName) {
  setObjectName(QStringLiteral("PreviewDlg"));
  setWindowTitle(QStringLiteral("Print Preview"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  File1 = AddChildMenu(this, MainMenu1, QStringLiteral("&File"));
  Print1 = File1->addAction(QStringLiteral("&Print"));
  Print1->setObjectName(QStringLiteral("Print1"));
  Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // Limits Ctrl+P to when the focus is in the preview or one of its children, so it does not act
  // for other windows.
  Print1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(Print1);  // the preview answers its own short cut
  Close1 = File1->addAction(QStringLiteral("&Return"));
  Close1->setObjectName(QStringLiteral("Close1"));
  Tools1 = AddChildMenu(this, MainMenu1, QStringLiteral("&Tools"));
  Tools1->setObjectName(QStringLiteral("Tools1"));
  auto add = [this](const char* name, const char* text) {
    QAction* a = Tools1->addAction(QString::fromLatin1(text));
    a->setObjectName(QLatin1String(name));
    return a;
  };
  ZoomIn1 = add("ZoomIn1", "&Zoom In");
  ZoomOut1 = add("ZoomOut1", "Zoom &Out");
  Fit1 = add("Fit1", "Full &Page");
  PageWidth1 = add("PageWidth1", "Page &Width");
  FirstPage1 = add("FirstPage1", "&First Page");
  PrevPage1 = add("PrevPage1", "Pre&vious Page");
  NextPage1 = add("NextPage1", "&Next Page");
  LastPage1 = add("LastPage1", "&Last Page");
  QMenu* window = AddChildMenu(this, MainMenu1, QStringLiteral("&Window"));
  for (const char* text : {"&Cascade", "&Tile", "Arrange &Icons", "&Close All"})
    window->addAction(QString::fromLatin1(text))->setEnabled(false);

  ScrollBox1 = new QScrollArea(this);
  ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
  ScrollBox1->setFrameShape(QFrame::NoFrame);
  ScrollBox1->setAlignment(Qt::AlignCenter);
  ScrollBox1->setBackgroundRole(QPalette::Dark);
  pageView_ = new TPreviewPage(*this);
  // The scroll area takes ownership of the page widget, which therefore needs no parent or
  // deletion of its own.
  ScrollBox1->setWidget(pageView_);
  column->addWidget(ScrollBox1);

  connect(Print1, &QAction::triggered, this, [this] { Print1Click(); });
  connect(Close1, &QAction::triggered, this, [this] { Close1Click(); });
  connect(Tools1, &QMenu::aboutToShow, this, [this] { Tools1Click(); });
  connect(ZoomIn1, &QAction::triggered, this, [this] { ZoomIn1Click(); });
  connect(ZoomOut1, &QAction::triggered, this, [this] { ZoomOut1Click(); });
  connect(Fit1, &QAction::triggered, this, [this] { Fit1Click(); });
  connect(PageWidth1, &QAction::triggered, this, [this] { PageWidth1Click(); });
  connect(FirstPage1, &QAction::triggered, this, [this] { FirstPage1Click(); });
  connect(PrevPage1, &QAction::triggered, this, [this] { PrevPage1Click(); });
  connect(NextPage1, &QAction::triggered, this, [this] { NextPage1Click(); });
  connect(LastPage1, &QAction::triggered, this, [this] { LastPage1Click(); });
  PreviewOpen = true;
}

TPreviewDlg::~TPreviewDlg() {
  // Freed without its close (the main window going, a file that could not be read): the file
  // and the flag still go, the main window is left alone.
  if (closed_) return;
  QFile::remove(QFile::decodeName(fileName_.c_str()));
  PreviewOpen = false;
}

// At 96 dots per inch this is about 3.78 pixels per millimetre.
double TPreviewDlg::PixelsPerMMAt100() const { return logicalDpiX() / 25.4; }

// Gives the zoom in percent at which the page and its two side margins fill the viewport width. In
// a viewport of 1000 pixels the page gets 960; a page 210 mm wide takes about 794 pixels at 100%
// and 96 dpi, so the result is about 121.
double TPreviewDlg::PageWidthZoom() const {
  const double width = ScrollBox1->viewport()->width();
  const double page = file_.PageWidth() * PixelsPerMMAt100();
  // A file without a page width would otherwise cause a division by zero.
  if (page <= 0) return 100;
  return width * (1 - 2 * kMarginPercent / 100) / page * 100;
}

double TPreviewDlg::FullPageZoom() const {
  const double height = ScrollBox1->viewport()->height();
  const double page = file_.PageHeight() * PixelsPerMMAt100();
  if (page <= 0) return 100;
  // The smaller zoom wins, so a wide page is limited by its width and a tall one by its height.
  return std::min(PageWidthZoom(), height * (1 - 2 * kMarginPercent / 100) / page * 100);
}

// Every zoom change goes through here, which keeps zoom_ above 0 and at most 1000.
void TPreviewDlg::SetZoom(double percent) {
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(percent > 0)) percent = 100;
  zoom_ = std::min(percent, 1000.0);
  const double scale = PixelsPerMMAt100() * zoom_ / 100;
  // The margin follows the viewport and not the zoom, so it stays the same while the page grows.
  const int margin = static_cast<int>(ScrollBox1->viewport()->width() * kMarginPercent / 100);
  pageView_->Resize(scale, file_.PageWidth(), file_.PageHeight(), margin);
  PreviewUnitZoomChange();
}

// The steps multiply, so zooming in from 100 gives 125 and then 156.25, and zooming out returns
// the same way. From 900 the cap gives 1000, and the next step out is 800.
void TPreviewDlg::ZoomIn1Click() { SetZoom(zoom_ * 1.25); }
void TPreviewDlg::ZoomOut1Click() { SetZoom(std::max(zoom_ / 1.25, 1.0)); }

// Takes a page index counted from 0 and moves one beyond either end to the nearest page, so
// callers need not check it.
void TPreviewDlg::ShowPage(int index) {
  // With no pages the upper bound below would be -1, and std::clamp is undefined when its bounds
  // are reversed.
  if (PageCount() == 0) return;
  page_ = std::clamp(index, 0, PageCount() - 1);
  file_.ReadPage(page_, current_);
  pageView_->update();
  PreviewUnitPageChange();
}

void TPreviewDlg::PreviewUnitPageChange() {
  if (!MainForm) return;
  MainForm->Panel10->setText(FromAnsi(FmtLoadStr(kStrPageOf, {CurrentPage(), PageCount()})));
  // The two flags tell whether there is a page before and after this one: on the first of three
  // pages they are false and true.
  SetPreviewPaging(*MainForm, page_ > 0, page_ < PageCount() - 1);
}

void TPreviewDlg::PreviewUnitZoomChange() {
  if (MainForm) SetPreviewZoomText(*MainForm, zoom_);
  pageView_->update();
}

// Runs just before the menu opens, so the items match the current page. With a single page all
// four are disabled, as neither 0 > 0 nor 0 < 0 holds.
void TPreviewDlg::Tools1Click() {
  PrevPage1->setEnabled(page_ > 0);
  FirstPage1->setEnabled(page_ > 0);
  NextPage1->setEnabled(page_ < PageCount() - 1);
  LastPage1->setEnabled(page_ < PageCount() - 1);
}

void TPreviewDlg::Print1Click() {
  if (!Printable) {
    ShowMessageDlg(kHeadingRequestDenied, LoadStr(kStrNotPrintable), mkInformation, bsOK);
    return;
  }
  std::unique_ptr<IPrintDevice> device = CreatePrintDevice();
  device->SelectPrinter(-1);
  const double w = file_.PageWidth(), h = file_.PageHeight();
  // Orientation and paper are given separately: the paper has its short side first, and the
  // orientation tells how it is turned. A page of 297 by 210 is set as landscape on 210 by 297
  // paper; a square page counts as portrait.
  device->SetOrientation(w <= h);
  device->SetPaper(256, std::min(w, h), std::max(w, h));
  device->SetCopies(file_.Copies());
  // The job ends here if it could not be started, so EndJob is called only after a successful
  // BeginJob.
  if (!device->BeginJob(LoadStr(kStrPrintTitle))) return;
  // A page of its own for printing, so that current_, and with it the page on screen, stays as it
  // is.
  TRecordedPage page;
  for (int i = 0; i < PageCount(); ++i) {
    file_.ReadPage(i, page);
    device->EmitPage(page);
  }
  device->EndJob();
}

// Inside the main form the surrounding subwindow is what has to close; a preview without one does
// its closing work directly.
void TPreviewDlg::Close1Click() {
  if (auto* sub = TMdiChildWindow::Of(*this))
    sub->close();
  else
    CloseChild();
}

// Compares the zoom with the fitting zooms of the viewport as it is now, so a fit made before the
// window was resized may be stored as a plain number. Page width is tested first: if both fits
// coincide, -2 is stored. A zoom of 156.25 is stored as 156.
int TPreviewDlg::ZoomToRemember() const {
  if (std::fabs(zoom_ - PageWidthZoom()) < 0.01) return -2;
  if (std::fabs(zoom_ - FullPageZoom()) < 0.01) return -1;
  return static_cast<int>(std::lround(zoom_));
}

bool TPreviewDlg::CloseChild() {
  if (closed_) return true;
  // Set before the work, so that a repeated call returns at once.
  closed_ = true;
  if (opened_ && ProgramIniOpen()) ProgramIni().WriteInteger("Preview", "Scale", ZoomToRemember());
  if (MainForm) MainForm->MainToolBar->show();
  QFile::remove(QFile::decodeName(fileName_.c_str()));
  PreviewOpen = false;
  return true;
}

// Returns null if the file can't be opened. Otherwise the pointer does not own the window and is
// valid only until the window is freed.
TPreviewDlg* ShowPreview(const std::string& title, const std::string& fileName, bool printable) {
  auto owned = std::make_unique<TPreviewDlg>(nullptr, fileName);
  if (!owned->OpenFile()) return nullptr;  // freeing it removes the file
  TPreviewDlg* dlg = owned.get();
  // Hidden only once the file is open, because the destructor of a preview that failed to open
  // does not show the toolbar again.
  if (MainForm) MainForm->MainToolBar->hide();
  dlg->Printable = printable;
  dlg->Title = title;
  if (MainForm) {
    MainForm->Panel9->setText(dlg->Copies() == 1 ? FromAnsi(LoadStr(kStrOneCopy))
                                                 : FromAnsi(FmtLoadStr(kStrCopies, {dlg->Copies()})));
    MainForm->Panel8->setText(FromAnsi(title));
    if (QMdiSubWindow* sub = MainForm->AddMdiChild(owned.release())) sub->showMaximized();
  } else {
    // With no main form to take the window over, it has to free itself when closed.
    owned.release()->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
  }
  dlg->ShowPage(0);
  // The zoom comes after showing the window, because the fitting zooms are calculated from the
  // actual size of the viewport.
  const int scale = StoredScale();
  if (scale == -2)
    dlg->PageWidth1Click();
  else if (scale == -1)
    dlg->Fit1Click();
  else
    dlg->SetZoom(scale);
  return dlg;
}
