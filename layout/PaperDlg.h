// "Paper Setup": one paper of the paper list, edited in place: name, type, sheet size, units, the
// label geometry of a label sheet and how an envelope is fed. A predefined size (a printer paper
// number other than 256) keeps its sizes; its name changes only in a copy. EditPaperSetup shows
// it modally.
#pragma once

#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TKVHHelp;
class TPaper;

// Modes: editing a paper, or a copy just made from another.
enum : int { pmEdit = 0, pmCopy = 1 };
// The pages of Sheets, by paper type - 1.
enum : int { ppEnvelopes = 0, ppLabels = 1, ppListings = 2 };

class TPaperDlg : public QDialog {
  Q_OBJECT

 public:
  TPaperDlg(QWidget* owner, TPaper& paper, int mode);

  void FormShow();
  void ShowPaperSetup();
  void PaperTypeChange();
  void FaceUpClick();
  // A feed button was pressed: its panel highlighted, the feed position taken, the orientation
  // that position uses chosen.
  void Feed1uClick(int position);
  // An orientation button was chosen by the user (true: portrait).
  void EPortraitClick(bool portrait);
  void ProblemBtnClick();
  void Button1Click();
  bool ValidatePaperSetup();
  void StorePaperSetup();
  int SelectedFeed() const { return feed_; }

  QLineEdit* PName;
  QComboBox* PaperType;
  QLineEdit *PaperWidth, *PaperHeight;
  QComboBox* Measurement;
  QStackedWidget* Sheets;
  std::array<QFrame*, 6> FeedPanels{};
  // The pictures of each panel: u, d, and for positions 4 to 6 also r (rotated) and dr.
  std::array<std::array<QToolButton*, 4>, 6> FeedButtons{};
  QRadioButton *FaceUp, *FaceDown;
  QCheckBox* Rotate;
  QRadioButton *EPortrait, *ELandscape;
  QLineEdit *LabelWidth, *LabelHeight, *LabelsAcross, *LabelsDown, *TopMargin, *LeftMargin, *HorzGap, *VerticalGap;
  QPushButton *Button1, *Button2, *ProblemBtn, *SpeedButton1;
  TKVHHelp* KVHHelp1;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool CheckLength(QLineEdit* edit, double minimum);
  bool CheckCount(QLineEdit* edit);
  void SetOrientation(bool portrait);

  TPaper& paper_;
  int mode_;
  std::string shownName_;
  int feed_ = 4;
  bool shown_ = false;
  bool settingOrientation_ = false;
};

// True after OK.
bool EditPaperSetup(TPaper& paper, int mode);
