/*
 * Edits a document's description and file name and checks both before the dialog is accepted. The
 * first showing fills the fields from the public members and OKBtnClick writes them back; a
 * refused OK may already have changed the members, so they count only after an accepted dialog.
 * While UseFileName is ticked, the description is derived from the file name, whether that was
 * typed or browsed.
 */
#include "book/DocAddDlg.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "core/WindowSettings.h"
#include "platform/DocumentOpener.h"
#include "platform/FileDialogs.h"
#include "platform/TextCodec.h"

namespace {

enum : int {
  kStrEditDocument = 192,
  kStrDescriptionMissing = 193,
  kStrFileNameMissing = 194,
  kStrSelectDocument = 195,
  kStrInvalidFileName = 263,
  kHeadingFileError = 1003,
  kHeadingRequired = 1010,
};

constexpr const char* kSection = "Documents";

}  // namespace

// Converts to the book's form and back and compares: a name with a Greek omega does not come back
// the same and is refused. The output text is overwritten even when the answer is false.
bool DocumentNameFits(const QString& fileName, std::string& ansi) {
  ansi = ToAnsi(fileName);
  if (FromAnsi(ansi) == fileName) return true;
  ShowMessageDlg(kHeadingFileError, LoadStr(kStrInvalidFileName), mkError, bsOK);
  return false;
}

TDocAddDlg::TDocAddDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DocAddDlg"));
  setWindowTitle(QStringLiteral("Add Document to Entry"));
  auto* layout = new QVBoxLayout(this);
  auto* descGroup = new QGroupBox(QStringLiteral("&Document Description"), this);
  auto* descRow = new QVBoxLayout(descGroup);
  Edit1 = new QLineEdit(descGroup);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(255);
  Edit1->setMinimumWidth(320);
  descRow->addWidget(Edit1);
  layout->addWidget(descGroup);
  auto* fileGroup = new QGroupBox(QStringLiteral("File Name"), this);
  auto* fileBox = new QVBoxLayout(fileGroup);
  auto* fileRow = new QHBoxLayout;
  Edit2 = new QLineEdit(fileGroup);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  BrowseBtn = MakeButton(fileGroup, "BrowseBtn", QStringLiteral("&Browse..."));
  fileRow->addWidget(Edit2, 1);
  fileRow->addWidget(BrowseBtn);
  fileBox->addLayout(fileRow);
  UseFileName = new QCheckBox(QStringLiteral("&Use File Name for Description"), fileGroup);
  UseFileName->setObjectName(QStringLiteral("UseFileName"));
  fileBox->addWidget(UseFileName);
  layout->addWidget(fileGroup);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(BrowseBtn, &QPushButton::clicked, this, [this] { BrowseBtnClick(); });
  connect(UseFileName, &QCheckBox::toggled, this, [this](bool on) {
    Edit1->setEnabled(!on);
    if (on) FollowFileName();
  });
  // textChanged also fires for setText, so a browsed file updates the description like a typed
  // one.
  connect(Edit2, &QLineEdit::textChanged, this, [this] {
    if (UseFileName->isChecked()) FollowFileName();
  });
}

void TDocAddDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Filling the fields once keeps typed text if the dialog is shown again.
  if (shown_) return;
  shown_ = true;
  // A file name given by the caller marks an edit of an existing link.
  if (!FileName.empty()) setWindowTitle(StrQ(kStrEditDocument));
  Edit1->setText(FromAnsi(Description));
  Edit2->setText(FromAnsi(FileName));
  // Ticking the box fires toggled, which takes the description from Edit2, so the file name has to
  // be filled in before this.
  UseFileName->setChecked(ProgramIni().ReadBool(kSection, "Use Filename", false));
  // Needed because setChecked(false) on an unticked box fires no signal.
  Edit1->setEnabled(!UseFileName->isChecked());
}

// Drops the folder and the last extension: "report.v2.doc" gives "report.v2".
void TDocAddDlg::FollowFileName() { Edit1->setText(QFileInfo(Edit2->text()).completeBaseName()); }

void TDocAddDlg::OKBtnClick() {
  Description = Trim(ToAnsi(Edit1->text()));
  const QString typed = Edit2->text().trimmed();
  // Saved before the checks, so the choice is remembered even if OK is refused.
  ProgramIni().WriteBool(kSection, "Use Filename", UseFileName->isChecked());
  if (Description.empty()) {
    Refuse(Edit1, kHeadingRequired, LoadStr(kStrDescriptionMissing));
    return;
  }
  if (typed.isEmpty()) {
    Refuse(Edit2, kHeadingRequired, LoadStr(kStrFileNameMissing));
    return;
  }
  // The name test runs first and stores the converted name in FileName; if it fails, the file
  // itself is not tested.
  if (!DocumentNameFits(typed, FileName) || !CheckDocumentFile(ToNativePath(typed))) {
    Edit2->setFocus();
    return;
  }
  accept();
}

void TDocAddDlg::BrowseBtnClick() {
  TFileDialogRequest request;
  request.title = StrQ(kStrSelectDocument);
  request.filter = QStringLiteral("All Files (*.*)|*.*");
  request.fileMustExist = true;
  request.pathMustExist = true;
  const QString current = Edit2->text().trimmed();
  TIniFile& ini = ProgramIni();
  // Browsing starts at the file already entered, or else at the remembered folder and extension.
  if (!current.isEmpty()) {
    const QFileInfo info(current);
    request.initialDir = info.absolutePath();
    request.fileName = info.fileName();
  } else {
    request.initialDir = FromNativePath(ReadDirectorySetting(ini, "File Management", "Document Directory"));
    request.fileName = FromAnsi(ini.ReadString(kSection, "Document Ext", "*.*"));
  }
  const auto chosen = FileDialogs().OpenFile(request);
  // A cancelled file dialog leaves the field and the settings as they were.
  if (!chosen) return;
  Edit2->setText(chosen->path);
  WriteDirectorySetting(ini, "File Management", "Document Directory", ToNativePath(chosen->path));
  const QString suffix = QFileInfo(chosen->path).suffix();
  // Keeps the last extension as a pattern: "archive.tar.gz" is stored as "*.gz", and a name
  // without an extension as "*".
  ini.WriteString(kSection, "Document Ext", ToAnsi(suffix.isEmpty() ? QStringLiteral("*") : "*." + suffix));
}
