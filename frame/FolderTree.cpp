/*
 * Fills a folder tree and a two-item drive list, and moves both to a given folder.
 */
#include "frame/FolderTree.h"

#include <QDir>
#include <QFileInfo>

QFileSystemModel* ShowFoldersIn(QTreeView* tree) {
  auto* model = new QFileSystemModel(tree);
  model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model->setRootPath(QDir::rootPath());
  tree->setModel(model);
  tree->setHeaderHidden(true);
  tree->setSortingEnabled(true);
  tree->sortByColumn(0, Qt::AscendingOrder);
  // Column 0 is the name; the size, type and date columns are hidden.
  for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
  return model;
}

void AddDriveItems(QComboBox* drives) {
  drives->addItem(QDir::rootPath(), QDir::rootPath());
  drives->addItem(QDir::homePath(), QDir::homePath());
}

QString OpenFolder(QTreeView* tree, QFileSystemModel* model, QComboBox* drives, const QString& dir) {
  const QString folder = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
  const QModelIndex index = model->index(folder);
  tree->setCurrentIndex(index);
  tree->expand(index);
  tree->scrollTo(index);
  const QString home = QDir::cleanPath(QDir::homePath());
  // Item 1 is the home folder, as AddDriveItems appends it second. The slash keeps siblings out:
  // with home /home/me, /home/me/docs gives 1 but /home/media gives 0.
  drives->setCurrentIndex(folder == home || folder.startsWith(home + u'/') ? 1 : 0);
  return folder;
}
