// TDocAddDlg, "Add Document to Entry" (or "Edit Document Details"): the description and the
// file name of a document linked to an entry. The caller sets FileName and Description before
// and reads them after an OK. OK refuses an empty description or file name, a file name that
// the book's texts cannot hold, and a file that fails the document test (an existing file
// needs an associated program; a missing one may be created).
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

class TDocAddDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TDocAddDlg(QWidget* parent);

  std::string FileName;  // Windows-1252, as the book stores it
  std::string Description;

  QLineEdit* Edit1;  // description
  QLineEdit* Edit2;  // file name
  QPushButton* BrowseBtn;
  QCheckBox* UseFileName;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void OKBtnClick();
  void BrowseBtnClick();
  void FollowFileName();

  bool shown_ = false;
};

// A file name typed or chosen as Qt text, in the book's Windows-1252 form; false when that form
// cannot hold it (string 263 was shown).
bool DocumentNameFits(const QString& fileName, std::string& ansi);
