/*
 * Asks how a document is to be removed and records the answer, but deletes nothing itself. The
 * caller reads RemoveFileChosen after an OK and acts on it.
 */
#include "book/DocRemoveDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"
#include "platform/TextCodec.h"

TDocRemoveDlg::TDocRemoveDlg(QWidget* parent, const std::string& description, const std::string& fileName)
    : QDialog(parent) {
  setObjectName(QStringLiteral("DocRemoveDlg"));
  setWindowTitle(QStringLiteral("Remove Document"));
  auto* layout = new QVBoxLayout(this);
  auto* details = new QGroupBox(QStringLiteral("Document Details:"), this);
  auto* detailRows = new QVBoxLayout(details);
  DescriptionLabel = MakePlainLabel(details, "DescriptionLabel", FromAnsi(description));
  FileNameLabel = MakePlainLabel(details, "FileNameLabel", FromAnsi(fileName));
  // Wrapping keeps a long path from stretching the dialog.
  FileNameLabel->setWordWrap(true);
  detailRows->addWidget(DescriptionLabel);
  detailRows->addWidget(FileNameLabel);
  layout->addWidget(details);
  RemoveLink = AddRadio(this, layout, "RemoveLink", QStringLiteral("&Remove Document Association Only"));
  RemoveFile = AddRadio(this, layout, "RemoveFile", QStringLiteral("Remove Document Association and Actual &File"));
  // The choice that leaves the file on disk is preselected. Both radio buttons have the dialog as
  // parent, so choosing one clears the other.
  RemoveLink->setChecked(true);
  Care = MakePlainLabel(this, "Care", QStringLiteral("Care: Removing the Actual File cannot be Undone"));
  QFont italic = Care->font();
  italic.setItalic(true);
  Care->setFont(italic);
  Care->setVisible(false);
  layout->addWidget(Care);
  // toggled fires in both directions, so the warning also disappears when the choice is taken
  // back.
  connect(RemoveFile, &QRadioButton::toggled, Care, &QLabel::setVisible);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, &QDialog::accept);
}
