// TDeleteEntries, "Delete Entries": which entries "&Delete Entries..." deletes - the selected
// entry only, all entries of the index list, or all tagged entries of the index list.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

class TDeleteEntries : public QDialog {
  Q_OBJECT

 public:
  explicit TDeleteEntries(QWidget* parent);

  enum TChoice { SelectedOnly, AllListed, AllTagged };
  TChoice Choice() const;

  QGroupBox* DeleteGroup;
  QRadioButton* SelectedEntry;
  QRadioButton* AllDisplayed;
  QRadioButton* AllTaggedEntries;
};
