// The layout details dialog: a layout's name, data source, paper, printer, orientation and page
// control, for a new layout, the open layout's properties, or Save As. The layout is changed in
// place at OK (Cancel leaves it untouched); a data source other than entries prints on listings only.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TKVHHelp;
class TLayout;

// Modes.
enum : int { ldNew = 1, ldProperties = 2, ldSaveAs = 3 };
// The pages of Sheets.
enum : int { lpEnvelopes = 0, lpLabels = 1, lpListings = 2, lpReminders = 3, lpDiarys = 4 };

class TLayoutPDlg : public QDialog {
  Q_OBJECT

 public:
  TLayoutPDlg(QWidget* owner, TLayout& layout, int mode);

  void FormShow();
  void FillPrinterList();
  void Button5Click();  // Printer Setup
  void OwnerChange();
  void PaperTypeChange();
  void FillLayoutPapers();
  void TUsedChange();
  // OK: the checks, then the layout changed; the dialog stays open after a message.
  void Button1Click();

  QLineEdit* Edit1;
  QComboBox *Owner, *PaperType, *TUsed;
  QStackedWidget* Sheets;
  QRadioButton* EnvelopeOption1;
  QRadioButton* LabelOption1;
  QRadioButton *ListingOption1, *ListingOption2, *ListingOption3;
  QRadioButton *RemindersOption1, *RemindersOption2;
  QRadioButton *DiaryOption1, *DiaryOption2;
  QComboBox* PrtList;
  QPushButton* Button5;
  QRadioButton *Portrait, *Landscape;
  QPushButton *Button1, *Button2, *SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int DataSource() const;
  int PaperTypeChosen() const;
  bool Refuse(int heading, const std::string& text, QWidget* focus);

  TLayout& layout_;
  int mode_;
  std::string shownName_;
  // The paper chosen; the layout takes it at OK only, so that Cancel leaves the layout as it was.
  int paperId_;
  bool shown_ = false;
};

// True after OK.
bool EditPageLayoutDetails(TLayout& layout, int mode);
