// TOptionsDlg, "General Options": the program-wide options, the folder of the configuration
// files and the list of word processors, on six pages. The word processors are edited in the
// program's live list; Cancel puts back the copy taken when the dialog opened. OK saves the list,
// moves the configuration files when the folder changed and, only when that succeeded, takes every
// option from its control and saves the settings; a refused move keeps the dialog open on the
// "File Options" page and changes no option.
//
// ShowOptionsDialog opens it over the main window on a page and, after OK, has every open book
// window take the display options at once.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>
#include <string>

class TIniFile;
class TWordProList;

// The pages of the dialog, in order.
enum TOptionsPage : int {
  opGeneral = 0,
  opFileOptions = 1,
  opReminders = 2,
  opNotes = 3,
  opWordProcessor = 4,
  opNetwork = 5
};

class TOptionsDlg : public QDialog {
  Q_OBJECT

 public:
  // The "Tooltips" key is read from and written to `ini` (the program's INI file), and the
  // settings are saved to it at OK.
  explicit TOptionsDlg(TIniFile& ini, QWidget* parent = nullptr);
  ~TOptionsDlg() override;

  // The live reactions.
  void UpdateDependentControls();
  void UpdateSamples();
  // The word-processor commands.
  void SelectWordProcessor();
  void AddOrEditWordProcessor(bool edit);
  void DeleteWordProcessorLine();
  // "Select" of the configuration folder.
  void Button1Click();
  // OK. Ending the dialog any other way (Cancel, Esc, the close box) puts the word-processor list
  // back as it was when the dialog opened.
  void OKBtnClick();
  void done(int result) override;

  QTabWidget* Tabs;
  // "General"
  QCheckBox* General1;
  QCheckBox* General2;
  QCheckBox* General3;
  QCheckBox* Confirm2;
  QCheckBox* General5;
  QCheckBox* General6;
  QCheckBox* General4;
  QCheckBox* General7;
  QSpinBox* Undo1;
  QComboBox* TaggedColor;
  // "File Options"
  QCheckBox* Save1;
  QCheckBox* Save2;
  QSpinBox* Save3;
  QLabel* Save3L;
  QLabel* DirName;
  QPushButton* Button1;
  // "Reminders"
  QCheckBox* Alarm1;
  QSpinBox* Alarm3;
  QLabel* Alarm2;
  QSpinBox* Reminder2;
  QCheckBox* Confirm1;
  QCheckBox* Confirm3;
  QCheckBox* ShowLights;
  QLineEdit* DateFMT;
  QLabel* DateSample;
  // "Notes"
  QLineEdit* DTF;
  QLabel* Sample;
  QRadioButton* Loc1;
  QRadioButton* Loc2;
  // "Word Processor"
  QListWidget* WordProList;
  QPushButton* Addbtn;
  QPushButton* EditBtn;
  QPushButton* DeleteBtn;
  QPushButton* SelectBtn;
  QLabel* WordP;
  QMenu* WordProPopup;
  // "Network"
  QCheckBox* Scan1;
  QSpinBox* Scan3;
  QLabel* Scan2;

  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* SpeedButton1;

 private:
  void BuildPages();
  void FormCreate();
  // Refills the list from the live word processors and selects the line of `name` (the first
  // line when it is not listed), or line `row` (the last line when the list got shorter).
  void FillWordProList();
  void SelectLineOf(const std::string& name);
  void SelectRow(int row);
  void ShowSelectedWordProcessor();
  void TakeOptions();

  TIniFile& ini_;
  std::string oldDirectory_;
  std::unique_ptr<TWordProList> saved_;
  // The live list was written to disk by an OK whose move failed.
  bool savedByFailedOk_ = false;
};

// Opens the dialog on a page (0-5; others show the first) over the main window; after OK every
// open book window re-applies the screen font, its hints and repaints its visible entry lines.
// Answers the modal result.
int ShowOptionsDialog(int page);
