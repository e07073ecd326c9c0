// The folder tree and the drive list that the folder and picture choosers share: the file
// system's folders in a tree, and in place of drives the file-system root and the home folder.
#pragma once

#include <QComboBox>
#include <QFileSystemModel>
#include <QString>
#include <QTreeView>

// Gives the tree a model of the folders below the root (names only, sorted), owned by the tree.
QFileSystemModel* ShowFoldersIn(QTreeView* tree);
// The root and the home folder, each item's data its path.
void AddDriveItems(QComboBox* drives);
// Opens a folder in the tree (current, expanded, in view) and selects the drive item it lies
// under; answers the folder's clean absolute path.
QString OpenFolder(QTreeView* tree, QFileSystemModel* model, QComboBox* drives, const QString& dir);
