// Page 4 of the address book window: the documents linked to the current entry in one of four
// views (large icons, small icons, list, detail), listed by description or by file name, with
// the "Doc&uments" menu and the list's popup: adding, editing, removing (optionally deleting
// the file), opening with the associated program, the properties box, and the files dropped on
// the window.
//
// While viewing, every change is applied to the selected entry at once; while adding or
// updating it waits for Apply or Cancel.
#pragma once

#include <QListWidget>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <string>

class QAction;
class QFrame;
class QMenu;
class TBook;

class TDocumentsPage : public QObject {
  Q_OBJECT

 public:
  // Builds the page into `panel` and adds the "Doc&uments" menu to the book's menu bar.
  TDocumentsPage(TBook& book, QWidget* panel);

  // TBook.RefreshDocuments: the current entry's documents, the first row selected, the view's
  // geometry.
  void RefreshDocuments();
  // TBook.Doc_PanelResize.
  void Doc_PanelResize();

  void AddDocument1Click(bool add);
  void DeleteDocument1Click();
  void Doc_ListDblClick();
  void DocIndex0Click(int tag);
  void DocView1Click(int tag);
  void Properties1Click();
  // TBook.FilesDropped: the dropped URLs become documents of the current entry (one question
  // for all of them when Confirm Drops is on).
  void FilesDropped(const QList<QUrl>& urls);
  void Documents1Click();  // the menu opens
  void DocPopUpPopup();    // the popup opens
  // The selected document's index in the current entry's list; -1 when no row is selected.
  int SelectedDocument() const;

  QFrame* Doc_Panel;
  QListWidget* Doc_List;
  QMenu* Documents1;
  QMenu* DocPopUp;

  struct TItems {
    QAction* Add = nullptr;
    QAction* Edit = nullptr;
    QAction* Remove = nullptr;
    QAction* Open = nullptr;
    QAction* Index[2] = {};
    QAction* View[4] = {};
    QAction* Properties = nullptr;
  };
  TItems Menu;   // in Documents1
  TItems Popup;  // in DocPopUp

 private:
  void BuildMenu(QMenu* menu, TItems& items, const char* suffix);
  void EnableItems(TItems& items);
  bool Locked() const;
  void ApplyWhileViewing();
  // Refills and selects the row of the document with this file name (letter case ignored).
  void RefillAndSelectFile(const std::string& fileName);
  void RefillAndSelectRow(int row);
  bool AddDroppedFile(const QUrl& url);

  bool eventFilter(QObject* watched, QEvent* e) override;

  TBook& book_;
};
