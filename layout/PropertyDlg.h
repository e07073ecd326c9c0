// The frame that the property editors and the designer's small dialogs share: the dialog's
// groups in a column, OK (default), Cancel and Help beside them, the popup help, and the border
// and background groups with their values.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "layout/BoxStyleControls.h"
#include "layout/PropertyEditors.h"

class TKVHHelp;

class TPropertyDlg : public QDialog {
  Q_OBJECT

 public:
  TPropertyDlg(QWidget* owner, const char* name, const QString& caption);
  ~TPropertyDlg() override;

  // A group box of the column, named.
  QGroupBox* AddGroup(const QString& title, const char* name);
  // The border group (pen controls named prefix + Style, Colour, Width).
  void AddBorderGroup(const QString& title, const char* prefix, const TBorderLabels& labels, int minWidth);
  // The background group, "Background Settings" unless titled otherwise.
  void AddBackgroundGroup(const QString& title, const QString& styleLabel, const QString& colourLabel);
  // The groups' initial selections and the values chosen (a list without a selected item leaves
  // its value).
  void ShowStyle(const TBoxStyle& style);
  void ReadStyle(TBoxStyle& style) const;

  // OK: accepts; editors with checks override it.
  virtual void OKBtnClick();

  QVBoxLayout* Body;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;
  TKVHHelp* KVHHelp1;
  std::unique_ptr<TBorderControls> Border;
  std::unique_ptr<TBackgroundControls> Background;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool focused_ = false;
};

// Shows an editor modally over the main window; true on OK.
bool RunPropertyDlg(TPropertyDlg& dlg);
// The window that owns the editors while they are shown (the main window).
QWidget* PropertyDlgOwner();
