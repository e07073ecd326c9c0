// TTagForm, "Tag Entries": which entries "Apply Tags to &Entries..." tags or "&Remove Tags from
// Entries..." untags - the selected entry only, all entries of the index list, or all entries
// of the book.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

class TTagForm : public QDialog {
  Q_OBJECT

 public:
  // `setting`: tags are set (else cleared); `currentTagged`: the current entry's tag, which
  // decides whether "&Selected Entry Only" can be chosen.
  TTagForm(QWidget* parent, bool setting, bool currentTagged);

  enum TChoice { SelectedOnly, AllListed, AllInBook };
  TChoice Choice() const;

  QGroupBox* TagGroup;
  QRadioButton* SelectedEntry;
  QRadioButton* AllDisplayed;
  QRadioButton* AllEntries;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool shown_ = false;
};
