/*
 * Edits a date format or a page-number digit count on one of two stacked pages and turns the
 * result back into a format string. EditDateTimeProperties drives the dialog: the constructor
 * builds the controls, FormShow picks the page and loads the values, and after OK ChosenFormat and
 * ReadStyle hand them back. The current page is the dialog's record of its mode, so FormShow has
 * to run before ChosenFormat.
 */
#include "layout/DatePropDlg.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/DateFormat.h"
#include "core/DateTime.h"
#include "core/Strings.h"
#include "frame/DialogButtons.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrPropertyEditor = 368;
constexpr std::size_t kFormatMax = 255;
constexpr int kDigitsMin = 1;
constexpr int kDigitsMax = 9;

}  // namespace

int PageNumberDigits(const std::string& format) {
  // The size test comes first so that index 2 exists. "%.3d" gives 3, "%d" is too short and gives
  // 1, and "%.0d" gives 0, which max lifts to 1.
  if (format.size() < 3 || format[2] < '0' || format[2] > '9') return kDigitsMin;
  return std::max(kDigitsMin, format[2] - '0');
}

TDatePropDlg::TDatePropDlg(QWidget* owner, const std::string& name)
    : TPropertyDlg(owner, "DatePropDlg", FromAnsi(FmtLoadStr(kStrPropertyEditor, {name}))) {
  QGroupBox* group = AddGroup(QStringLiteral("Format"), "FormatGroup");
  auto* groupLayout = new QVBoxLayout(group);
  Notebook1 = new QStackedWidget(group);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  groupLayout->addWidget(Notebook1);

  auto* datePage = new QWidget(Notebook1);
  datePage->setObjectName(QStringLiteral("DatePage"));
  auto* dateGrid = new QGridLayout(datePage);
  FormatEdit = new QLineEdit(datePage);
  FormatEdit->setObjectName(QStringLiteral("FormatEdit"));
  FormatEdit->setMaxLength(static_cast<int>(kFormatMax));
  auto* formatLabel = new QLabel(QStringLiteral("Use &Format:"), datePage);
  formatLabel->setBuddy(FormatEdit);
  PreviewPanel = MakeValueLabel(datePage, "PreviewPanel", 220);
  // The preview echoes typed characters, so tags among them must show as typed and not be taken
  // for rich text.
  PreviewPanel->setTextFormat(Qt::PlainText);
  dateGrid->addWidget(formatLabel, 0, 0);
  dateGrid->addWidget(FormatEdit, 0, 1);
  dateGrid->addWidget(new QLabel(QStringLiteral("Preview:"), datePage), 1, 0);
  dateGrid->addWidget(PreviewPanel, 1, 1);
  Notebook1->addWidget(datePage);

  auto* pagePage = new QWidget(Notebook1);
  pagePage->setObjectName(QStringLiteral("PagePage"));
  auto* pageGrid = new QGridLayout(pagePage);
  DigitsEdit = new QSpinBox(pagePage);
  DigitsEdit->setObjectName(QStringLiteral("DigitsEdit"));
  DigitsEdit->setRange(kDigitsMin, kDigitsMax);
  auto* digitsLabel = new QLabel(QStringLiteral("&Number of Digits for Page Numbers"), pagePage);
  digitsLabel->setBuddy(DigitsEdit);
  pageGrid->addWidget(digitsLabel, 0, 0);
  pageGrid->addWidget(DigitsEdit, 0, 1);
  Notebook1->addWidget(pagePage);

  AddBorderGroup(QStringLiteral("Border Settings"), "Border", TBorderLabels{}, 0);
  AddBackgroundGroup(QStringLiteral("Background Settings"), QStringLiteral("&Interior Style :"),
                     QStringLiteral("Internal Colou&r :"));
  TKVHHelpText& help = KVHHelp1->HelpText();
  help.AddHelp("FormatEdit", "How the date or time is written, for example dd/mm/yyyy or hh:nn.");
  help.AddHelp("PreviewPanel", "The current date and time in the format.");
  help.AddHelp("DigitsEdit", "The least number of digits a page number prints with.");
  connect(FormatEdit, &QLineEdit::textChanged, this, [this] { FormatEditChange(); });
}

void TDatePropDlg::FormShow(bool pageNumberMode, const std::string& format, const TBoxStyle& style) {
  Notebook1->setCurrentIndex(pageNumberMode ? 1 : 0);
  if (pageNumberMode) {
    DigitsEdit->setValue(PageNumberDigits(format));
  } else {
    FormatEdit->setText(FromAnsi(format));
    // setText emits textChanged only when the text differs, so an empty format in a new dialog
    // would otherwise not reach the preview.
    FormatEditChange();
  }
  ShowStyle(style);
}

void TDatePropDlg::FormatEditChange() {
  try {
    PreviewPanel->setText(FromAnsi(FormatDateTime(ToAnsi(FormatEdit->text()), Now())));
  } catch (const std::exception&) {
    // The preview keeps the last format that could be applied.
  }
}

std::string TDatePropDlg::ChosenFormat() const {
  if (Notebook1->currentIndex() == 1) return "%." + std::to_string(DigitsEdit->value()) + "d";
  std::string format = ToAnsi(FormatEdit->text());
  // The field's own limit counts UTF-16 units; this one counts the bytes that ToAnsi returned,
  // which need not be the same number.
  if (format.size() > kFormatMax) format.resize(kFormatMax);
  return format;
}

bool EditDateTimeProperties(bool pageNumberMode, const std::string& name, std::string& format, TBoxStyle& style) {
  TDatePropDlg dlg(PropertyDlgOwner(), name);
  dlg.FormShow(pageNumberMode, format, style);
  // On Cancel neither format nor style is written, so the caller keeps its old values.
  if (!RunPropertyDlg(dlg)) return false;
  format = dlg.ChosenFormat();
  dlg.ReadStyle(style);
  return true;
}
