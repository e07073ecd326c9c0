/*
 * Asks which entries to delete and deletes none itself: the caller runs the dialog and, after an
 * accept, reads Choice.
 */
#include "book/DeleteEntriesDlg.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"

TDeleteEntries::TDeleteEntries(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DeleteEntries"));
  setWindowTitle(QStringLiteral("Delete Entries"));
  auto* layout = new QVBoxLayout(this);
  DeleteGroup = new QGroupBox(QStringLiteral("Delete "), this);
  DeleteGroup->setObjectName(QStringLiteral("DeleteGroup"));
  auto* group = new QVBoxLayout(DeleteGroup);
  SelectedEntry = AddRadio(DeleteGroup, group, "SelectedEntry", QStringLiteral("Selected Entry Only"));
  AllDisplayed =
      AddRadio(DeleteGroup, group, "AllDisplayed", QStringLiteral("All Entries Displayed in the Index List"));
  AllTaggedEntries = AddRadio(DeleteGroup, group, "AllTaggedEntries", QStringLiteral("All Tagged Entries"));
  // The narrowest choice is preset, so an OK without any click means one entry at most.
  SelectedEntry->setChecked(true);
  layout->addWidget(DeleteGroup);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, &QDialog::accept);
}

TDeleteEntries::TChoice TDeleteEntries::Choice() const {
  // The buttons exclude one another, so the order of the tests does not matter; SelectedOnly is
  // also the answer if none is checked.
  if (AllDisplayed->isChecked()) return AllListed;
  if (AllTaggedEntries->isChecked()) return AllTagged;
  return SelectedOnly;
}
