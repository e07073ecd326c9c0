/*
 * Offers three ranges of entries as radio buttons and reports the chosen one; the tags themselves
 * are not changed here. The constructor fixes the texts and whether the single entry can be
 * chosen, and the first show event checks a default button.
 */
#include "book/TagForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "book/DialogParts.h"

namespace {

enum : int {
  kStrRemoveTagsCaption = 116,
  kStrRemoveTagsGroup = 117,
};

}  // namespace

TTagForm::TTagForm(QWidget* parent, bool setting, bool currentTagged) : QDialog(parent) {
  setObjectName(QStringLiteral("TagForm"));
  setWindowTitle(setting ? QStringLiteral("Tag Entries") : StrQ(kStrRemoveTagsCaption));
  auto* layout = new QVBoxLayout(this);
  TagGroup = new QGroupBox(setting ? QStringLiteral("Add Tags to:") : StrQ(kStrRemoveTagsGroup), this);
  TagGroup->setObjectName(QStringLiteral("TagGroup"));
  auto* group = new QVBoxLayout(TagGroup);
  SelectedEntry = AddRadio(TagGroup, group, "SelectedEntry", QStringLiteral("&Selected Entry Only"));
  AllDisplayed = AddRadio(TagGroup, group, "AllDisplayed", QStringLiteral("All Entries &Displayed in the Index List"));
  AllEntries = AddRadio(TagGroup, group, "AllEntries", QStringLiteral("&All Entries in the Address Book"));
  // Setting a tag the entry has, or clearing one it lacks, would toggle it the wrong way.
  SelectedEntry->setEnabled(setting ? !currentTagged : currentTagged);
  layout->addWidget(TagGroup);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row);
  layout->addLayout(row);
  connect(buttons.OK, &QPushButton::clicked, this, &QDialog::accept);
}

// The default is the first button that can be chosen: with `setting` and `currentTagged` both
// true, SelectedEntry is disabled and AllDisplayed is checked. Later show events keep the user's
// choice.
void TTagForm::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  shown_ = true;
  (SelectedEntry->isEnabled() ? SelectedEntry : AllDisplayed)->setChecked(true);
}

// SelectedOnly is also the answer while no button is checked, as before the first show.
TTagForm::TChoice TTagForm::Choice() const {
  if (AllDisplayed->isChecked()) return AllListed;
  if (AllEntries->isChecked()) return AllInBook;
  return SelectedOnly;
}
