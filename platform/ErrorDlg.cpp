#include "platform/ErrorDlg.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "platform/FormFont.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kTitleBase = 328;  // 328 + kind: the kind's title

// One button of a set: caption, modal result, and whether Enter (default), the initial focus and
// Esc (cancel) belong to it.
struct TButtonSpec {
  const char* caption;  // nullptr: the button is hidden
  int result;
  bool isDefault;
  bool focused;
  bool cancel;
};

// Per set, Button2, Button3, Button4, Button5 (right to left).
constexpr TButtonSpec kButtonSets[6][4] = {
    // 0: OK
    {{"OK", mrOK, true, true, false}, {}, {}, {}},
    // 1: OK Cancel
    {{"Cancel", mrCancel, false, false, true}, {"OK", mrOK, true, true, false}, {}, {}},
    // 2: Yes No
    {{"No", mrNo, false, false, true}, {"Yes", mrYes, true, true, false}, {}, {}},
    // 3: Abort Retry Ignore (the default button has the focus, so that Enter presses it)
    {{"Abort", mrAbort, true, true, false},
     {"Retry", mrRetry, false, false, true},
     {"Ignore", mrIgnore, false, false, false},
     {}},
    // 4: Yes No Cancel
    {{"Cancel", mrCancel, false, false, true},
     {"No", mrNo, false, false, false},
     {"Yes", mrYes, true, true, false},
     {}},
    // 5: Yes to All, Yes No Cancel
    {{"Cancel", mrCancel, false, false, true},
     {"No", mrNo, false, false, false},
     {"Yes", mrYes, true, true, false},
     {"Yes to All", mrYesToAll, false, false, false}},
};

// A path wider than the text's box cannot wrap: it gives up its middle instead of pushing the
// rest of the message out of sight.
QString ElideLongPaths(const QString& text, const QFontMetrics& metrics, int width) {
  QString result;
  QString word;
  const auto flush = [&] {
    const bool path = word.contains(u'/');
    result += path && metrics.horizontalAdvance(word) > width ? metrics.elidedText(word, Qt::ElideMiddle, width) : word;
    word.clear();
  };
  for (const QChar c : text) {
    if (c == u' ' || c == u'\n' || c == u'\t') {
      flush();
      result += c;
    } else {
      word += c;
    }
  }
  flush();
  return result;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& bounds, const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(bounds);
  label->setFont(font);
  label->setTextFormat(Qt::PlainText);  // no markup, and "&" is shown as it is
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QStyle::StandardPixmap IconOf(int kind) {
  switch (kind) {
    case mkWarning: return QStyle::SP_MessageBoxWarning;
    case mkError: return QStyle::SP_MessageBoxCritical;
    case mkInformation: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_MessageBoxQuestion;
  }
}

}  // namespace

TErrorDlg::TErrorDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ErrorDlg"));
  setWindowTitle(QStringLiteral("Velmo Address Message"));
  setFixedSize(424, 271);
  const QFont font = FormFont(QStringLiteral("MS Sans Serif"), 13);
  setFont(font);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);

  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(4, 2, 416, 57);
  ErrIcon = new QLabel(GroupBox1);
  ErrIcon->setObjectName(QStringLiteral("ErrIcon"));
  ErrIcon->setGeometry(8, 16, 32, 32);
  Err1 = MakeLabel(GroupBox1, "Err1", QRect(56, 20, 353, 24), FormFont(QStringLiteral("MS Sans Serif"), 17, true));

  GroupBox2 = new QGroupBox(this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(4, 60, 416, 171);
  Err2 = MakeLabel(GroupBox2, "Err2", QRect(11, 14, 394, 16), FormFont(QStringLiteral("MS Sans Serif"), 13, true));
  ErrText = MakeLabel(GroupBox2, "ErrText", QRect(11, 34, 394, 128), font);
  ErrText->setWordWrap(true);
  ErrText->setAutoFillBackground(true);
  QPalette textPal = ErrText->palette();
  textPal.setColor(QPalette::Window, textPal.color(QPalette::Button));
  ErrText->setPalette(textPal);

  const struct {
    QPushButton** member;
    const char* name;
    int x;
  } buttons[] = {
      {&Button2, "Button2", 330}, {&Button3, "Button3", 240}, {&Button4, "Button4", 149}, {&Button5, "Button5", 57}};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QLatin1String(buttons[i].name));
    b->setGeometry(buttons[i].x, 234, 89, 30);
    connect(b, &QPushButton::clicked, this, [this, i] { done(results_[i]); });
    *buttons[i].member = b;
  }
}

TErrorDlg::~TErrorDlg() {
  // A dialog freed while it is shown still gives the cursor back.
  FormCloseQuery();
}

void TErrorDlg::SetMessage(int heading, const std::string& text, int kind, int buttons) {
  Heading = heading;
  Text = FitMessageText(text, 255);
  Kind = kind;
  Buttons = buttons;
}

QPushButton* TErrorDlg::ButtonAt(int index) const {
  QPushButton* const all[4] = {Button2, Button3, Button4, Button5};
  return all[index];
}

int TErrorDlg::ButtonResult(const QPushButton* button) const {
  for (int i = 0; i < 4; ++i)
    if (ButtonAt(i) == button) return results_[i];
  return mrNone;
}

void TErrorDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TErrorDlg::FormShow() {
  // An hourglass of a running operation does not stand over the message.
  if (!cursorSaved_) {
    SavedCursor = UI().ScreenCursor();
    cursorSaved_ = true;
  }
  UI().SetScreenCursor(crDefault);
  MessageBeep();

  // Kinds and sets outside the ranges the program uses show as "no kind" and as plain OK.
  const int kind = (Kind >= mkWarning && Kind <= mkNone) ? Kind : int(mkNone);
  const int set =
      (ButtonSetOf(Buttons) >= bsOK && ButtonSetOf(Buttons) <= bsYesAllYesNoCancel) ? ButtonSetOf(Buttons) : int(bsOK);
  const bool defaultNo = (Buttons & bsDefaultNo) != 0;

  if (kind == mkNone)
    ErrIcon->clear();
  else
    ErrIcon->setPixmap(style()->standardIcon(IconOf(kind), nullptr, this).pixmap(32, 32));
  Err1->setText(FromAnsi(LoadStr(kTitleBase + kind)));
  Err2->setText(FromAnsi(LoadStr(Heading)));
  ErrText->setText(ElideLongPaths(FromAnsi(FitMessageText(Text, 255)), ErrText->fontMetrics(), ErrText->width()));

  cancelButton_ = nullptr;
  QPushButton* focused = nullptr;
  for (int i = 0; i < 4; ++i) {
    const TButtonSpec& spec = kButtonSets[set][i];
    QPushButton* b = ButtonAt(i);
    b->setDefault(false);
    if (!spec.caption) {
      b->hide();
      continue;
    }
    b->setText(QLatin1String(spec.caption));
    results_[i] = spec.result;
    b->show();
    const bool isNo = spec.result == mrNo;
    const bool isDefault = defaultNo && set != bsAbortRetryIgnore ? isNo : spec.isDefault;
    if (isDefault) b->setDefault(true);
    if (defaultNo && set != bsAbortRetryIgnore ? isNo : spec.focused) focused = b;
    if (spec.cancel) cancelButton_ = b;
  }
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}

void TErrorDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Esc presses the set's cancel button; a set without one ignores Esc.
    if (cancelButton_ && cancelButton_->isVisible()) cancelButton_->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TErrorDlg::FormCloseQuery() {
  if (cursorSaved_) {
    cursorSaved_ = false;
    UI().SetScreenCursor(SavedCursor);
  }
}

void TErrorDlg::done(int result) {
  FormCloseQuery();
  QDialog::done(result);
}

void TErrorDlg::reject() { done(mrCancel); }
