#include "frame/PreviewTools.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <cmath>

#include "core/UIServices.h"
#include "frame/MainForm.h"
#include "platform/CommonForms.h"

namespace {

constexpr int kButtonSize = 25;

IPreviewWindow* ActivePreview() {
  if (!MainForm) return nullptr;
  IMdiChild* child = MainForm->ActiveMdiChild();
  if (!child || child->ChildKind() != TChildKind::Preview) return nullptr;
  return dynamic_cast<IPreviewWindow*>(child);
}

// Keys typed into the zoom box: Enter applies, digits and Backspace pass, anything else beeps.
class TZoomKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      auto* box = qobject_cast<QComboBox*>(watched->parent() ? watched->parent() : watched);
      if (!box) box = qobject_cast<QComboBox*>(watched);
      if (IPreviewWindow* preview = ActivePreview(); preview && box) ApplyZoomText(*preview, box->currentText());
      return true;
    }
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Left ||
        key->key() == Qt::Key_Right || key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
        key->key() == Qt::Key_Tab)
      return false;
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).isDigit()) return false;
    if (text.isEmpty()) return false;
    MessageBeep();
    return true;
  }
};

}  // namespace

void ApplyZoomText(IPreviewWindow& preview, const QString& text) {
  if (text.startsWith(QLatin1Char('P'))) {
    preview.PageWidth1Click();
    return;
  }
  if (text.startsWith(QLatin1Char('F'))) {
    preview.Fit1Click();
    return;
  }
  QString digits;
  for (QChar c : text)
    if (c.isDigit()) digits += c;
  bool ok = false;
  const long long value = digits.left(9).toLongLong(&ok);
  if (!ok || value < 1) {
    MessageBeep();
    return;
  }
  preview.SetZoomPercent(value > 1000 ? 1000.0 : static_cast<double>(value));
}

void CreatePreviewToolbar(TMainForm& form) {
  QWidget* page = form.ToolbarPage[4];
  auto* row = static_cast<QHBoxLayout*>(page->layout());
  auto make = [&](const char* name, QStyle::StandardPixmap icon, const char* hint) {
    auto* b = new QToolButton(page);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFixedSize(kButtonSize, kButtonSize);
    b->setIcon(page->style()->standardIcon(icon));
    b->setIconSize(QSize(16, 16));
    ApplyHint(b, hint);
    row->insertWidget(row->count() - 1, b);
    return b;
  };
  auto button = [&](const char* name, QStyle::StandardPixmap icon, const char* hint, auto action) {
    QToolButton* b = make(name, icon, hint);
    QObject::connect(b, &QToolButton::clicked, b, [action] {
      if (IPreviewWindow* preview = ActivePreview()) action(*preview);
    });
  };
  button("SpeedButton1", QStyle::SP_DialogSaveButton, "Print the Preview Image|",
         [](IPreviewWindow& p) { p.Print1Click(); });
  button("FirstPageBtn", QStyle::SP_MediaSkipBackward, "First Page|", [](IPreviewWindow& p) { p.FirstPage1Click(); });
  button("PrevPageBtn", QStyle::SP_MediaSeekBackward, "Previous Page|", [](IPreviewWindow& p) { p.PrevPage1Click(); });
  button("NextPageBtn", QStyle::SP_MediaSeekForward, "Next Page|", [](IPreviewWindow& p) { p.NextPage1Click(); });
  button("LastPageBtn", QStyle::SP_MediaSkipForward, "Last Page|", [](IPreviewWindow& p) { p.LastPage1Click(); });
  button("SpeedButton2", QStyle::SP_ToolBarHorizontalExtensionButton, "Page Width|",
         [](IPreviewWindow& p) { p.PageWidth1Click(); });
  button("SpeedButton7", QStyle::SP_TitleBarMaxButton, "Full Page|", [](IPreviewWindow& p) { p.Fit1Click(); });

  auto* zoom = new QComboBox(page);
  zoom->setObjectName(QStringLiteral("ComboBox1"));
  zoom->setEditable(true);
  zoom->setInsertPolicy(QComboBox::NoInsert);
  zoom->addItems({QStringLiteral("200%"), QStringLiteral("150%"), QStringLiteral("100%"), QStringLiteral("80%"),
                  QStringLiteral("60%"), QStringLiteral("40%"), QStringLiteral("20%"), QStringLiteral("Page Width"),
                  QStringLiteral("Full Page")});
  zoom->setCurrentText(QStringLiteral("100%"));
  zoom->setFixedWidth(100);
  ApplyHint(zoom, "Zoom Amount|");
  zoom->lineEdit()->installEventFilter(new TZoomKeys(zoom));
  QObject::connect(zoom, &QComboBox::activated, zoom, [zoom](int index) {
    if (IPreviewWindow* preview = ActivePreview()) ApplyZoomText(*preview, zoom->itemText(index));
  });
  row->insertWidget(row->count() - 1, zoom);

  QToolButton* ret = make("Return1Btn", QStyle::SP_DialogCloseButton, "Return to Velmo Address|");
  QObject::connect(ret, &QToolButton::clicked, ret, [] {
    if (!MainForm) return;
    if (IMdiChild* child = MainForm->ActiveMdiChild())
      if (auto* sub = TMdiChildWindow::Of(*child)) sub->close();
  });
  QToolButton* help = make("SpeedButton6", QStyle::SP_TitleBarContextHelpButton, "Context Help|");
  QObject::connect(help, &QToolButton::clicked, &form, [&form] { form.HelpBtnClick(); });
}

void SetPreviewPaging(TMainForm& form, bool notFirst, bool notLast) {
  for (const char* name : {"FirstPageBtn", "PrevPageBtn"})
    if (auto* b = form.findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(notFirst);
  for (const char* name : {"NextPageBtn", "LastPageBtn"})
    if (auto* b = form.findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(notLast);
}

void SetPreviewZoomText(TMainForm& form, double zoom) {
  if (auto* box = form.findChild<QComboBox*>(QStringLiteral("ComboBox1"))) {
    box->setCurrentText(QString::number(std::lround(zoom)) + QLatin1Char('%'));
    if (box->lineEdit()) box->lineEdit()->selectAll();
  }
}
