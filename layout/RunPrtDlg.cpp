/*
 * Carries out one report run while a modal status dialog is on screen, and asks for the first
 * label of a sheet when the run wants it. RunReport makes the temporary file for a preview, fills
 * the dialog's public fields and executes it. Showing the dialog queues FormActivate, which runs
 * the report on the same thread, feeds its progress to the widgets through hooks and closes the
 * dialog. Cancel gets through because one hook processes events during the run. Afterwards
 * RunReport reads the outcome and opens the preview or removes the file.
 */
#include "layout/RunPrtDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/LayoutList.h"
#include "core/QuickReports.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "frame/MainForm.h"
#include "layout/PreviewDlg.h"
#include "layout/ReportRun.h"
#include "platform/ModalSeam.h"
#include "platform/PrintDevice.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrPreparingPreview = 404;
constexpr int kStrPreviewStatus = 410;
constexpr int kStrLayoutInvalid = 372;
constexpr int kHeadingRequestDenied = 1000;

}  // namespace

TRunPrtDlg::TRunPrtDlg(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("RunPrtDlg"));
  setWindowTitle(QStringLiteral("Print Status"));
  auto* column = new QVBoxLayout(this);
  StatusLabel = new QLabel(QStringLiteral("Extracting Data..."), this);
  StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
  column->addWidget(StatusLabel);
  GroupBox1 = new QGroupBox(this);
  auto* group = new QVBoxLayout(GroupBox1);
  Label20 = new QLabel(QStringLiteral("Printing Records"), GroupBox1);
  Label20->setObjectName(QStringLiteral("Label20"));
  QFont bold = Label20->font();
  bold.setBold(true);
  Label20->setFont(bold);
  Label20->setAlignment(Qt::AlignCenter);
  Label21 = new QLabel(QStringLiteral("Please Wait..."), GroupBox1);
  Label21->setObjectName(QStringLiteral("Label21"));
  Label21->setAlignment(Qt::AlignCenter);
  Progress = new QProgressBar(GroupBox1);
  Progress->setObjectName(QStringLiteral("Progress"));
  // A range of 0 to 0 makes the bar show a busy state until the run reports its maximum.
  Progress->setRange(0, 0);
  Progress->setValue(0);
  Progress->setTextVisible(false);
  group->addWidget(Label20);
  group->addWidget(Label21);
  group->addWidget(Progress);
  column->addWidget(GroupBox1);
  Button1 = new QPushButton(QStringLiteral("Cancel"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(Button1);
  row->addStretch(1);
  column->addLayout(row);
  setMinimumWidth(300);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TRunPrtDlg::~TRunPrtDlg() = default;

void TRunPrtDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The zero timer lets the showing finish and the event loop start before the run takes over the
  // thread. Since the timer is bound to this dialog, it does not fire once the dialog is
  // destroyed.
  if (!activated_) QTimer::singleShot(0, this, [this] { FormActivate(); });
}

// Escape and the window's close button end up here too. During a run they may only ask for a stop:
// closing at once would end the dialog while FormActivate is still working with its widgets.
void TRunPrtDlg::reject() {
  if (running_) {
    Button1Click();
    return;
  }
  QDialog::reject();
}

void TRunPrtDlg::Button1Click() {
  // The flag is set even when there is no run to abort, and it outlives the run, so FormActivate
  // can still see the request after Execute has returned.
  cancelled_ = true;
  if (run_) run_->Abort();
  if (!running_) QDialog::reject();
}

void TRunPrtDlg::FormActivate() {
  if (activated_) return;
  // Set before anything that can process events, so a second call, such as the timer firing after
  // a direct call, does nothing.
  activated_ = true;
  // Paints the dialog at once; an ordinary update would wait for the event loop, which the run
  // holds up.
  repaint();
  if (!Report || !FindLayout(Report->LayoutId)) {
    ShowMessageDlg(kHeadingRequestDenied, LoadStr(kStrLayoutInvalid), mkError, bsOK);
    QDialog::reject();
    return;
  }
  std::unique_ptr<IPrintDevice> device = CreatePrintDevice();
  TReportRunHooks hooks;
  // The run shares the thread with the dialog, so repainting and clicks depend on this call.
  // cancelled_ is read after the events, so a click handled just now stops the run at this very
  // check.
  hooks.ShouldStop = [this] {
    QCoreApplication::processEvents();
    return cancelled_;
  };
  hooks.AskStartLabel = [](int count) { return ::AskStartLabel(count); };
  // A maximum of 0 would put the bar back into its busy state, so it is raised to 1.
  hooks.ProgressMaximum = [this](int maximum) { Progress->setRange(0, maximum > 0 ? maximum : 1); };
  // QProgressBar ignores values outside its range. With a maximum of 10, a count of 12 therefore
  // shows as 10, a full bar.
  hooks.ProgressValue = [this](int done) { Progress->setValue(std::min(done, Progress->maximum())); };
  hooks.PageStatus = [this](const std::string& text) { StatusLabel->setText(FromAnsi(text)); };
  TReportRun run(*Report, Data.Book, Data.Diary, Data.IndexList, *device, std::move(hooks));
  // run_ points at a local object and is valid only until Execute has returned; it is cleared
  // below, before that object goes out of scope.
  run_ = &run;
  running_ = true;
  // Exceptions are stopped here because this code is called from Qt's event loop, which does not
  // support exceptions passing through it.
  try {
    // Without preview the file name passed is empty. A run that finishes although Cancel was
    // clicked late still counts as not completed.
    completed_ = run.Execute(Preview ? FileName : std::string()) && !cancelled_;
  } catch (const std::exception& e) {
    completed_ = false;
    ShowMessageDlg(kHeadingRequestDenied, e.what(), mkError, bsOK);
  } catch (...) {
    completed_ = false;
  }
  running_ = false;
  run_ = nullptr;
  if (completed_)
    accept();
  else
    QDialog::reject();
}

bool RunReport(const TQReport& report, const TPrintData& data, bool preview, bool printable) {
  std::string fileName;
  if (preview) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/VA-XXXXXX.tmp"));
    // The QTemporaryFile object ends with this block, but its file has to stay: the run and the
    // preview use it by name.
    file.setAutoRemove(false);
    if (!file.open()) {
      ShowMessageDlg(kHeadingRequestDenied, ToAnsi(file.errorString()), mkError, bsOK);
      return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    fileName = QFile::encodeName(file.fileName()).toStdString();
  }
  // Does nothing when printing, as fileName is then empty. decodeName reverses the encodeName
  // above, so the same file is meant.
  auto removeFile = [&] {
    if (!fileName.empty()) QFile::remove(QFile::decodeName(fileName.c_str()));
  };
  bool completed = false;
  try {
    TRunPrtDlg dlg(MainFormWidget());
    dlg.Preview = preview;
    dlg.FileName = fileName;
    dlg.Data = data;
    // The fields must be set before ExecModal, because showing the dialog starts the run that
    // reads them. Report is a plain pointer, which holds because the caller's report outlives this
    // call.
    dlg.Report = &report;
    if (preview) {
      dlg.Label20->setText(FromAnsi(LoadStr(kStrPreparingPreview)));
      dlg.setWindowTitle(FromAnsi(LoadStr(kStrPreviewStatus)));
    }
    ExecModal(dlg);
    completed = dlg.Completed();
  } catch (const std::exception& e) {
    ShowMessageDlg(kHeadingRequestDenied, e.what(), mkError, bsOK);
    completed = false;
  }
  if (preview) {
    // The dialog is already destroyed here, so the preview does not open on top of the status
    // window. A completed file stays in place for ShowPreview.
    if (completed)
      ShowPreview(report.GetName(), fileName, printable);
    else
      removeFile();
  }
  return completed;
}

// ---- Label Print

TSkipDlg::TSkipDlg(QWidget* owner, int count) : QDialog(owner), count_(count) {
  setObjectName(QStringLiteral("SkipDlg"));
  setWindowTitle(QStringLiteral("Label Print"));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  Label1 = new QLabel(QStringLiteral("Starting Label Number:"), this);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  SpinEdit1->setRange(0, 99);  // two digits; OK checks the range of the sheet
  SpinEdit1->setValue(1);
  Label1->setBuddy(SpinEdit1);
  row->addWidget(Label1);
  row->addWidget(SpinEdit1);
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  SpeedButton1 = new QPushButton(QStringLiteral("Help"), this);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(SpeedButton1);
  column->addLayout(buttons);
  KVHHelp1 = TKVHHelp::CreateForForm(this);
  // The dialog closes only when the check passes; otherwise it stays open with the corrected
  // number.
  connect(Button1, &QPushButton::clicked, this, [this] {
    if (Button1Click()) accept();
  });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
  SpinEdit1->setFocus();
}

void TSkipDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SpinEdit1->setFocus();
  // With the number selected, typing replaces it instead of adding digits to it.
  SpinEdit1->selectAll();
}

bool TSkipDlg::Button1Click() {
  const int value = SpinEdit1->value();
  // A count below 1 is treated as 1, so the upper bound cannot fall below the lower one. With 30
  // labels, 45 is corrected to 30 and 0 to 1.
  const int maximum = count_ < 1 ? 1 : count_;
  if (value > maximum || value < 1) {
    MessageBeep();
    SpinEdit1->setValue(value > maximum ? maximum : 1);
    SpinEdit1->setFocus();
    return false;
  }
  return true;
}

int AskStartLabel(int count) {
  TSkipDlg dlg(MainFormWidget(), count);
  // 0 is free to mean "no answer", because OK does not accept a value below 1.
  if (ExecModal(dlg) != mrOK) return 0;
  return dlg.SpinEdit1->value();
}
