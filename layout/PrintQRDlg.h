// The list of stored quick reports for an address book or a diary (TPrintQRDlg): filtered by the
// kind of report, marked where a report is linked to a print-link button; it prints, previews,
// edits, deletes and links them. ShowQuickReports runs it as one print action.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QStyledItemDelegate>

#include "frame/PrintCommands.h"

class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class TKVHHelp;
class TQReport;

// The mark of a print link (1 the first link or the diary's, 2 the second), 16 x 16.
QPixmap ReportLinkMark(int which);

// Modal results of the dialog's Print and Preview buttons.
enum : int { kQRPrintResult = 7, kQRPreviewResult = 6 };

class TPrintQRDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TPrintQRDlg(QWidget* owner);

  // 1 address book, 2 diary; set before the dialog is shown.
  int PrintType = 1;
  TPrintData Data;
  // A report was deleted or edited.
  bool Changed = false;

  void FormShow();
  void FillQuickReportList(int index);
  void SavedListClick();
  void SavedFilterChange();
  void Link1Click(int button);  // 1 Link1, 2 Link2
  void Button5Click();          // Delete
  void Button4Click();          // Edit
  // The report of the selected line; none without one.
  TQReport* SelectedReport() const;
  // The name of the selected line ("" without one).
  std::string SelectedName() const;

  QGroupBox* GroupBox1;
  QListWidget* SavedList;
  QComboBox* SavedFilter;
  QPushButton* Button4;
  QPushButton* Link1;
  QPushButton* Link2;
  QPushButton* Button5;
  QPushButton* Button1;
  QPushButton* Button3;
  QPushButton* Button2;
  QPushButton* Button6;
  QPushButton* SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool shown_ = false;
};

// Lines of the list: the link mark at the left edge one pixel down, the name 20 pixels in and 2
// down, 18 pixels high.
class TQuickReportDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The quick-report list as one print action: the print lists loaded, Cancel restores the list,
// Print and Preview run the selected report, the list is saved in every case.
void ShowQuickReports(const TPrintData& data);
// Runs the stored quick report of that name (the print lists loaded); an unknown name does
// nothing.
void RunQuickReport(const std::string& name, const TPrintData& data, bool preview);
