// The about box: the program's picture, name and version. It serves both as the splash window
// shown while the main window loads (borderless, without the OK button) and as the dialog of the
// Help menu's About command (shown modally where it placed itself, at the screen's centre).
#pragma once

#include <QDialog>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QResizeEvent;

// The program's picture (an address book) at the given size.
QPixmap ProgramPicture(int size);

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  // Turns the box into the splash window: Border shown, no window border or caption, no OK
  // button, cut off below the notice line; stays on top at the screen's centre.
  void MakeSplash();

  QFrame* Border;
  QFrame* Bevel1;
  QFrame* Panel1;
  QLabel* Image1;
  QLabel* Label1;
  QLabel* VersionText;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* LegalNote;
  QPushButton* Button1;

  // Escape closes the box like OK.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormCreate();
  void CentreOnScreen();
};

// The splash window from its creation at start-up until the main window's first show frees it
// (its only owner; the program frees it at the end should the main window never show).
inline std::unique_ptr<TAboutBox> SplashForm;
