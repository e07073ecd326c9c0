// The layout chooser of the page designer: "Open Page Layout" answers the layout to open or asks
// for a new one; "Page Layout Maintainance" edits and deletes layouts and saves the list at OK.
// The layout open in the designer is listed but can be neither opened, edited nor deleted here.
// Delete only takes a layout out of the list: its own file goes once OK has saved the list, and
// Cancel puts the list back with every file as it was.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QListWidget;
class QPushButton;
class TKVHHelp;
class TLayout;
class TLayoutList;

// The modal result of New.
inline constexpr int kLayoutNewResult = 3;

class TLayoutODlg : public QDialog {
  Q_OBJECT

 public:
  TLayoutODlg(QWidget* owner, const TLayout* current, bool openMode);
  ~TLayoutODlg() override;

  void FormActivate();
  void FillLayoutChooser(int index);
  void ListBox2Click();
  void OpenBtnClick();
  void EditBtnClick();
  void DeleteBtnClick();
  void ListBox2DblClick();
  void Button1Click();  // OK (maintenance)
  TLayout* SelectedLayout() const;
  // Open mode: the layout chosen (none before Open).
  TLayout* Chosen() const { return chosen_; }

  QListWidget* ListBox2;
  QComboBox* FilterBox;
  QPushButton *OpenBtn, *NewBtn, *EditBtn, *DeleteBtn, *Button1, *Button2, *SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  std::unique_ptr<TLayoutList> copy_;
  const TLayout* current_;
  TLayout* chosen_ = nullptr;
  bool openMode_;
  bool shown_ = false;
  // The ids of the layouts taken out of the list, whose files go after the list was saved.
  std::vector<int> removed_;
};

// The chooser; the chosen layout after Open in open mode, none otherwise; newRequested tells
// whether New ended it.
TLayout* OpenPageLayoutDialog(const TLayout* current, bool openMode, bool& newRequested);
