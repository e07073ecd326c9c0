/*
 * Asks for a word processor's name and title-bar text and checks both before closing with OK. The
 * caller sets the mode and name first, because showing the dialog fills the edits from them.
 * OKBtnClick then either stores the name and accepts, or refuses and leaves the dialog open. The
 * title is not stored: Title() reads it from the edit.
 */
#include "frame/WordProEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/CommonText.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WordPro.h"
#include "frame/DialogButtons.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

// The kStr numbers are passed to LoadStr and FmtLoadStr for captions and messages; the kHeading
// numbers go to Refuse beside the message.
constexpr int kStrEditCaption = 280;
constexpr int kStrAddCaption = 281;
constexpr int kStrNameMissing = 282;
constexpr int kStrTitleMissing = 283;
constexpr int kStrNameTaken = 284;
constexpr int kHeadingMissing = 1010;
constexpr int kHeadingTaken = 1004;
constexpr int kMaxName = 255;

// Surrounding blanks do not count, so an entry of blanks alone is treated as empty.
std::string Trimmed(const QLineEdit* edit) { return ToAnsi(edit->text().trimmed()); }

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return QString::compare(FromAnsi(a), FromAnsi(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

TWordProEdit::TWordProEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("WordProEdit"));
  auto* layout = new QVBoxLayout(this);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(kMaxName);
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setMaxLength(kMaxName);
  auto* nameLabel = new QLabel(QStringLiteral("&Word Processor"), this);
  nameLabel->setObjectName(QStringLiteral("Label1"));
  // The buddy makes the label's Alt+W shortcut move the focus to the edit.
  nameLabel->setBuddy(Edit1);
  auto* explanation =
      new QLabel(QStringLiteral("In order to correctly identify when this Word Processor is running, specify the name "
                                "of the Word Processor as it appears in its Window Title bar."),
                 this);
  explanation->setObjectName(QStringLiteral("Label2"));
  explanation->setWordWrap(true);
  auto* titleLabel = new QLabel(QStringLiteral("&Title Bar Text"), this);
  titleLabel->setObjectName(QStringLiteral("Label3"));
  titleLabel->setBuddy(Edit2);
  layout->addWidget(nameLabel);
  layout->addWidget(Edit1);
  layout->addWidget(explanation);
  layout->addWidget(titleLabel);
  layout->addWidget(Edit2);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row, "OKBtn", "CancelBtn", "SpeedButton1");
  OKBtn = buttons.OK;
  CancelBtn = buttons.Cancel;
  SpeedButton1 = buttons.Help;
  layout->addLayout(row);
  TKVHHelp* help = buttons.KVHHelp1;
  help->HelpText().AddHelp("Edit1", "A descriptive name for the word processor, shown in the list of word processors.");
  help->HelpText().AddHelp("Edit2",
                           "Text that the title bar of the word processor's main window contains while it runs.");
  connect(OKBtn, &QPushButton::clicked, this, &TWordProEdit::OKBtnClick);
}

// Cut to the same limit as the edit, counted here in bytes of the string.
void TWordProEdit::SetName(const std::string& name) { name_ = name.substr(0, kMaxName); }

std::string TWordProEdit::Title() const { return Trimmed(Edit2); }

void TWordProEdit::showEvent(QShowEvent* event) {
  // Filling comes before the base class handles the event, and happens on each show, so a reused
  // dialog does not keep the entries of its last use.
  FormShow();
  QDialog::showEvent(event);
}

void TWordProEdit::FormShow() {
  Edit1->setText(FromAnsi(name_));
  if (editMode_) {
    // The title is looked up by name, so the name must be set before the dialog is shown.
    Edit2->setText(FromAnsi(FindWordProcessorTitle(name_)));
    setWindowTitle(FromAnsi(LoadStr(kStrEditCaption)));
  } else {
    Edit2->clear();
    setWindowTitle(FromAnsi(LoadStr(kStrAddCaption)));
  }
}

void TWordProEdit::OKBtnClick() {
  const std::string name = Trimmed(Edit1);
  // The name is checked before the title, so with both empty only the name is reported.
  if (name.empty()) {
    Refuse(Edit1, kHeadingMissing, LoadStr(kStrNameMissing));
    return;
  }
  if (Trimmed(Edit2).empty()) {
    Refuse(Edit2, kHeadingMissing, LoadStr(kStrTitleMissing));
    return;
  }
  // An empty title from the lookup means the name is free. In Edit mode the entry's own name is
  // still on record, so it is let through first: changing "Draft" to "DRAFT" passes, while
  // changing it to another entry's name is refused.
  if ((editMode_ && SameTextIgnoringCase(name, name_)) || FindWordProcessorTitle(name).empty()) {
    // The name changes only once the checks have passed; after Cancel, Name() still returns what
    // the caller set.
    name_ = name;
    accept();
    return;
  }
  Refuse(Edit1, kHeadingTaken, FmtLoadStr(kStrNameTaken, {name}));
}
