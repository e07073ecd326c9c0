/*
 * Builds the print preview's tool-bar row and links it with the preview window in both directions.
 * A click on a paging or print button asks ActivePreviewWindow for its target and is dropped when
 * there is none. SetPreviewPaging and SetPreviewZoomText carry state the other way and find their
 * controls by object name. The names given while building are therefore a contract: after a rename
 * the lookup finds nothing and the control silently stops following the preview.
 */
#include "frame/PreviewTools.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <array>
#include <cmath>

#include "frame/MainForm.h"
#include "frame/ToolPage.h"
#include "platform/CommonForms.h"

namespace {

constexpr int kButtonSize = 25;
// Outside the 0 to 5 that PreviewPagingClick handles, so the print button cannot be taken for a
// paging one.
constexpr int kPrintTag = -1;

// In the page's order; the paging buttons carry their tag, the print button none.
struct TPreviewButton {
  const char* name;
  const char* hint;
  QStyle::StandardPixmap icon;
  int tag;
};

const std::array<TPreviewButton, 7> kPreviewButtons = {{
    {"SpeedButton1", "Print the Preview Image", QStyle::SP_DialogSaveButton, kPrintTag},
    {"FirstPageBtn", "First Page", QStyle::SP_MediaSkipBackward, 0},
    {"PrevPageBtn", "Previous Page", QStyle::SP_MediaSeekBackward, 1},
    {"NextPageBtn", "Next Page", QStyle::SP_MediaSeekForward, 2},
    {"LastPageBtn", "Last Page", QStyle::SP_MediaSkipForward, 3},
    {"SpeedButton2", "Page Width", QStyle::SP_ToolBarHorizontalExtensionButton, 4},
    {"SpeedButton7", "Full Page", QStyle::SP_TitleBarMaxButton, 5},
}};

}  // namespace

IPreviewWindow* ActivePreviewWindow() {
  if (!MainForm) return nullptr;
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child || child->ChildKind() != TChildKind::Preview) return nullptr;
  // The cast crosses from IMdiChild to the separate IPreviewWindow interface, so it has to be
  // dynamic; it gives nullptr when the child does not implement it.
  return dynamic_cast<IPreviewWindow*>(child);
}

void PreviewPagingClick(IPreviewWindow& preview, int tag) {
  switch (tag) {
    case 0: preview.FirstPage1Click(); break;
    case 1: preview.PrevPage1Click(); break;
    case 2: preview.NextPage1Click(); break;
    case 3: preview.LastPage1Click(); break;
    case 4: preview.PageWidth1Click(); break;
    case 5: preview.Fit1Click(); break;
    default: break;
  }
}

void CreatePreviewToolbar(TMainForm& form) {
  QWidget* page = form.ToolbarPage[4];
  // The unchecked cast relies on page 4 already having a QHBoxLayout with the stretch as its last
  // item. With the stretch alone, the first control goes in at index 0 and the next at 1, so the
  // controls stand in the order of the calls.
  auto* row = static_cast<QHBoxLayout*>(page->layout());
  // The page's stretch stays last.
  auto place = [row](QWidget* w) { row->insertWidget(row->count() - 1, w); };
  auto make = [&](const char* name, QStyle::StandardPixmap icon, const char* hint) {
    auto* b = new QToolButton(page);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setIcon(page->style()->standardIcon(icon));
    b->setIconSize(QSize(16, 16));
    ApplyHint(b, std::string(hint) + "|");
    place(b);
    return b;
  };
  for (const TPreviewButton& button : kPreviewButtons) {
    QToolButton* b = make(button.name, button.icon, button.hint);
    // The preview is looked up on each click and not captured, so the button holds no pointer to a
    // window that may have been closed.
    QObject::connect(b, &QToolButton::clicked, b, [tag = button.tag] {
      IPreviewWindow* preview = ActivePreviewWindow();
      if (!preview) return;
      if (tag == kPrintTag)
        preview->Print1Click();
      else
        PreviewPagingClick(*preview, tag);
    });
  }
  place(CreateZoomBox(page));
  QToolButton* ret = make("Return1Btn", QStyle::SP_DialogCloseButton, "Return to Velmo Address");
  QObject::connect(ret, &QToolButton::clicked, ret, CloseActiveChild);
  QToolButton* help = make("SpeedButton6", QStyle::SP_TitleBarContextHelpButton, "Context Help");
  QObject::connect(help, &QToolButton::clicked, &form, [&form] { form.HelpBtnClick(); });
}

// On the first of three pages the arguments are false and true; on a single page both are false. A
// button that does not exist yet is passed over.
void SetPreviewPaging(TMainForm& form, bool notFirst, bool notLast) {
  for (const char* name : {"FirstPageBtn", "PrevPageBtn"})
    if (auto* b = form.findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(notFirst);
  for (const char* name : {"NextPageBtn", "LastPageBtn"})
    if (auto* b = form.findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(notLast);
}

void SetPreviewZoomText(TMainForm& form, double zoom) {
  if (auto* box = form.findChild<QComboBox*>(QStringLiteral("ComboBox1"))) {
    // lround takes halves away from zero, so 66.5 shows as 67%.
    box->setCurrentText(QString::number(std::lround(zoom)) + QLatin1Char('%'));
    if (box->lineEdit()) box->lineEdit()->selectAll();
  }
}
