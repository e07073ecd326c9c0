// The widgets of a two-list picker (core/TwoListPicker.h): the available and chosen list boxes
// of a dialog, drawing only each line's caption (the text after its first blank), the chosen
// list optionally with a 16x16 mark before a line, the drags between and within them, and the
// enabling of the dialog's Add, Delete and Move buttons.
#pragma once

#include <QAbstractButton>
#include <QListWidget>
#include <QObject>
#include <functional>

#include "core/TwoListPicker.h"

class TPickerLists : public QObject {
  Q_OBJECT

 public:
  // The two lists belong to the dialog; the target is the list being edited.
  TPickerLists(QListWidget* available, QListWidget* chosen, ITwoListTarget& target, QObject* parent);

  TTwoListPicker Picker;
  QListWidget* AvailableList;
  QListWidget* ChosenList;
  // The dialog's buttons (any may be none): Add, Delete, Move up, Move down, and more buttons
  // that follow Delete (Sort By).
  QAbstractButton* AddBtn = nullptr;
  QAbstractButton* DelBtn = nullptr;
  QAbstractButton* UpBtn = nullptr;
  QAbstractButton* DownBtn = nullptr;
  std::vector<QAbstractButton*> FollowDelete;
  // Whether chosen line i carries the mark (drawn before its caption); none: no marks.
  std::function<bool(int line)> Marked;
  // After every change of the lists.
  std::function<void()> OnChanged;

  // The buttons that add, delete and move the lines (any may be none); their clicks are
  // connected here.
  void SetButtons(QAbstractButton* add, QAbstractButton* del, QAbstractButton* up, QAbstractButton* down);
  // The widgets show the picker's lines and selections; the buttons follow.
  void Show();
  void AddClick();
  void DelClick();
  void StepClick(int direction);
  // A drop of line `fromLine` of `from` onto `onto` at the viewport point (below the lines:
  // appended; the available list takes only lines of the chosen list).
  bool DropAt(TTwoListPicker::TList onto, TTwoListPicker::TList from, int fromLine, const QPoint& point);
  void UpdateButtons();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  TTwoListPicker::TList ListOf(QObject* viewport) const;
  void Changed();

  ITwoListTarget& target_;
  int dragLine_ = -1;  // DragIndex
  TTwoListPicker::TList dragFrom_ = TTwoListPicker::Available;
  QPoint pressPos_;
  bool filling_ = false;
};
