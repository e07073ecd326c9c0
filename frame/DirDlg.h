// TDirDlg, "Select Folder": chooses a folder from a tree of the file system. The drive list
// offers the file-system root and the user's home folder; choosing one moves the tree there.
// OK opens the highlighted folder (as a double click would) and closes; Directory() is then the
// chosen folder. Cancel changes nothing.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QString>
#include <QTreeView>

class QFileSystemModel;

class TDirDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TDirDlg(QWidget* parent = nullptr);

  // The tree starts at (opens) this folder; a folder that does not exist leaves the home folder.
  void SetDirectory(const QString& dir);
  // The folder the tree has open (absolute).
  const QString& Directory() const { return directory_; }
  // Opens the highlighted folder (a double click on it).
  void OpenHighlighted();
  void OKBtnClick();

  QTreeView* DirList;
  QComboBox* DriveComboBox1;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* SpeedButton1;

 private:
  void OpenDirectory(const QString& dir);
  void DriveChange(int index);

  QFileSystemModel* model_;
  QString directory_;
};
