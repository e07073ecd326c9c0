// TDocRemoveDlg, "Remove Document": removes a document's link from the entry, or the link and
// the file itself (the italic warning shows while that choice is made).
#pragma once

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <string>

class TDocRemoveDlg : public QDialog {
  Q_OBJECT

 public:
  TDocRemoveDlg(QWidget* parent, const std::string& description, const std::string& fileName);

  bool RemoveFileChosen() const { return RemoveFile->isChecked(); }

  QLabel* DescriptionLabel;
  QLabel* FileNameLabel;
  QRadioButton* RemoveLink;
  QRadioButton* RemoveFile;
  QLabel* Care;
};
