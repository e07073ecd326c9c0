// TTemplates, "Add a New Address Template" / "Update Template: %s": the name, options, address
// format, field captions and shown fields (and dial buttons) of one address template, which the
// dialog stores itself on OK (RunTemplateDialog). A new template starts from the base template.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <string>

class TBookData;

class TTemplates : public QDialog {
  Q_OBJECT

 public:
  TTemplates(QWidget* parent, TBookData& book, int index);

  TBookData& Book;
  int Index;  // -1 for a new template
  std::string OriginalName;
  bool IsNew = false;
  int OriginalFormat = 0;

  QTabWidget* Pages;
  QLineEdit* Edit1;
  QCheckBox* MakeDefault;
  QCheckBox* MakeBase;
  QComboBox* FormatBox;
  std::array<QLineEdit*, 7> Caption{};      // F_Position .. F_Phone4
  std::array<QToolButton*, 7> ShowField{};  // S_Position .. S_Phone4
  std::array<QToolButton*, 4> ShowDial{};   // B_Phone1 .. B_Phone4

  void DefaultClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void LoadSettings(int t);
  void HideAll();
  void OKBtnClick();
  bool shown_ = false;
};

bool RunTemplateDialog(QWidget* parent, TBookData& book, std::string& name, int maxLength = 255);
