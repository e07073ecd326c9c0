// The picture chooser of picture objects: a folder tree (the file-system root and the home
// folder in place of drives), the pictures of the folder by the chosen file type (names
// matched without regard to case) and a preview with the picture's size. Only regular files
// are listed, previewed or accepted, so that a pipe or a device is never read.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeView>
#include <memory>
#include <optional>

#include "core/UIServices.h"
#include "layout/PropertyDlg.h"

class QFileSystemModel;

class TGrapPropDlg : public TPropertyDlg {
  Q_OBJECT

 public:
  explicit TGrapPropDlg(QWidget* owner);
  ~TGrapPropDlg() override;

  // Opens the file's folder and selects the file when it is an existing regular file.
  void SelectFile(const QString& fileName);
  // Opens a folder: the tree shows it and the file list holds its pictures.
  void OpenDirectory(const QString& dir);
  void FilterChange(int index);
  void FileListChange();
  // The preview of the selected file.
  void UpdatePreview();
  // Refuses (beep) a name with "*", "%" or "?" and a name of no existing regular file.
  void OKBtnClick() override;
  // The chosen file (absolute) after OK.
  const QString& FileName() const { return fileName_; }
  const QString& Directory() const { return directory_; }

  QLineEdit* FileEdit;
  QListWidget* FileListBox1;
  QComboBox* FilterComboBox1;
  QTreeView* DirectoryListBox1;
  QLabel* DirLabel;
  QComboBox* DriveComboBox1;
  QFrame* PreviewPanel;
  QLabel* Image1;
  QLabel* SizeLabel;
  QCheckBox* EnablePreview;
  QCheckBox* ScalePreview;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillFileList();
  QString SelectedFile() const;
  QString TypedFile() const;

  QFileSystemModel* dirModel_;
  QString directory_;
  QString fileName_;
  std::optional<TBusyCursor> wait_;
};
