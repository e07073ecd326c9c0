// TWordProEdit, "Add New Word Processor" / "Edit Word Processor": the name of one word processor
// and the text that its running main window shows in the title bar. The caller sets the mode and,
// for Edit, the name before showing it, and reads the name back after OK; storing the word
// processor is the caller's (the options dialog's) job. OK refuses an empty name, an empty title
// text and a name that another word processor already has, keeping the dialog open.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <string>

class TWordProEdit : public QDialog {
  Q_OBJECT

 public:
  explicit TWordProEdit(QWidget* parent = nullptr);

  // Edit mode (true) or Add mode; the name being edited (at most 255 characters).
  void SetEditMode(bool edit) { editMode_ = edit; }
  bool EditMode() const { return editMode_; }
  void SetName(const std::string& name);
  const std::string& Name() const { return name_; }
  // The trimmed title-bar text as typed.
  std::string Title() const;

  // Fills the edits and the caption from the mode and the name.
  void FormShow();
  // Checks the entries; closes with OK when they pass.
  void OKBtnClick();

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* SpeedButton1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool editMode_ = false;
  std::string name_;
};
