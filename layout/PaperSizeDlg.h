// "Paper Size Maintenance": the paper list with each size's width and height, filtered by type;
// Edit, Delete (custom sizes only), Custom and Copy. OK saves the paper file; Cancel puts back the
// list exactly as it was when the dialog opened. PaperSizeDialog shows it modally.
#pragma once

#include <QDialog>
#include <QStyledItemDelegate>
#include <memory>

class QComboBox;
class QHeaderView;
class QListWidget;
class QPushButton;
class QStandardItemModel;
class TKVHHelp;
class TPaper;
class TPaperList;

class TPaperSizeDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TPaperSizeDlg(QWidget* owner);
  ~TPaperSizeDlg() override;

  void FormShow();
  void FillPaperSizeList(int index);
  void SavedListClick();
  void HeaderSized();
  void Button4Click();  // Edit
  void Button5Click();  // Delete
  void Button1Click();  // Custom
  void Button3Click();  // Copy
  void Button2Click();  // OK
  void Button6Click();  // Cancel
  TPaper* SelectedPaper() const;

  QHeaderView* Header;
  QListWidget* SavedList;
  QComboBox* SavedFilter;
  QPushButton *Button4, *Button5, *Button1, *Button3, *Button2, *Button6, *SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void SelectPaper(const TPaper* paper);

  QStandardItemModel* headerModel_;
  std::unique_ptr<TPaperList> copy_;
  bool shown_ = false;
};

// A line of the list: the name in the first header section, the width and the height in the
// next two, right-aligned at the width of "9999.99" and followed by the units.
class TPaperSizeDelegate : public QStyledItemDelegate {
 public:
  TPaperSizeDelegate(QHeaderView* header, QObject* parent) : QStyledItemDelegate(parent), header_(header) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QHeaderView* header_;
};

// True after OK.
bool PaperSizeDialog();
