/*
 * Lets the user pick a folder while the tree, the drive list and directory_ stay in step. The
 * start folder, SetDirectory, a double click, a drive choice and OK all go through OpenDirectory,
 * which stores what OpenFolder returns rather than the path asked for. The dialog reports nothing
 * by itself: the caller reads Directory() after it closes.
 */
#include "frame/DirDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/DialogButtons.h"
#include "frame/FolderTree.h"
#include "frame/KVHHelp.h"

TDirDlg::TDirDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DirDlg"));
  setWindowTitle(QStringLiteral("Select Folder"));
  auto* layout = new QVBoxLayout(this);
  auto* folders = new QGroupBox(QStringLiteral("&Folders"), this);
  folders->setObjectName(QStringLiteral("GroupBox1"));
  auto* foldersLayout = new QVBoxLayout(folders);
  DirList = new QTreeView(folders);
  DirList->setObjectName(QStringLiteral("DirList"));
  model_ = ShowFoldersIn(DirList);
  foldersLayout->addWidget(DirList);
  layout->addWidget(folders, 1);
  auto* drives = new QGroupBox(QStringLiteral("Dri&ves:"), this);
  drives->setObjectName(QStringLiteral("GroupBox2"));
  auto* drivesLayout = new QVBoxLayout(drives);
  DriveComboBox1 = new QComboBox(drives);
  DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
  AddDriveItems(DriveComboBox1);
  drivesLayout->addWidget(DriveComboBox1);
  layout->addWidget(drives);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  const TDialogButtons buttons = AddDialogButtons(*this, row, "OKBtn", "CancelBtn", "SpeedButton1");
  OKBtn = buttons.OK;
  CancelBtn = buttons.Cancel;
  SpeedButton1 = buttons.Help;
  layout->addLayout(row);
  resize(320, 380);
  TKVHHelp* help = buttons.KVHHelp1;
  // The help keys repeat the object names set above; rename both together.
  help->HelpText().AddHelp("DirList", "The folders; double-click a folder to open it.");
  help->HelpText().AddHelp("DriveComboBox1",
                           "Start the folder list at the root of the file system or at your home folder.");
  connect(OKBtn, &QPushButton::clicked, this, &TDirDlg::OKBtnClick);
  connect(DirList, &QTreeView::doubleClicked, this, [this] { OpenHighlighted(); });
  // activated reports a user's choice only, so setting the combo box from code does not come back
  // into DriveChange.
  connect(DriveComboBox1, &QComboBox::activated, this, &TDirDlg::DriveChange);
  // Must stay last: it uses DirList, model_ and DriveComboBox1, and gives directory_ its first
  // value.
  OpenDirectory(QDir::homePath());
}

void TDirDlg::SetDirectory(const QString& dir) {
  if (QFileInfo(dir).isDir()) OpenDirectory(dir);
}

void TDirDlg::OpenDirectory(const QString& dir) { directory_ = OpenFolder(DirList, model_, DriveComboBox1, dir); }

void TDirDlg::OpenHighlighted() {
  const QModelIndex index = DirList->currentIndex();
  // With no current row this is skipped and directory_ keeps its value, so OK then accepts the
  // folder already open.
  if (index.isValid()) OpenDirectory(model_->filePath(index));
}

void TDirDlg::DriveChange(int index) {
  if (index >= 0) OpenDirectory(DriveComboBox1->itemData(index).toString());
}

void TDirDlg::OKBtnClick() {
  // Runs before accept() so that directory_ is final when the caller gets control back.
  OpenHighlighted();
  accept();
}
