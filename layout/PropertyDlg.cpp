/*
 * Builds the frame of the property editors and carries box styles in and out of it. The
 * constructor lays out an empty column beside the buttons, and an editor then adds the groups it
 * needs, calls ShowStyle, runs the dialog and fetches the result with ReadStyle. BoxStyleOf and
 * ApplyBoxStyle move the same values between a layout object and the style.
 */
#include "layout/PropertyDlg.h"

#include <QHBoxLayout>

#include "core/LayoutObjects.h"
#include "core/UIServices.h"
#include "frame/DialogButtons.h"
#include "frame/KVHHelp.h"
#include "platform/ModalSeam.h"

TBoxStyle BoxStyleOf(const TLayoutBox& o) {
  // The values are matched to the fields of TBoxStyle by position, so reordering the fields there
  // could swap colours or numbers without a compile error.
  return {o.BackgroundColour, o.BackgroundStyle, o.BorderColour, o.BorderStyle, o.BorderWidth};
}

void ApplyBoxStyle(const TBoxStyle& s, TLayoutBox& o) {
  o.BackgroundColour = s.BackgroundColour;
  o.BackgroundStyle = s.BackgroundStyle;
  o.BorderColour = s.BorderColour;
  o.BorderStyle = s.BorderStyle;
  o.BorderWidth = s.BorderWidth;
}

TPropertyDlg::TPropertyDlg(QWidget* owner, const char* name, const QString& caption) : QDialog(owner) {
  setObjectName(QLatin1String(name));
  setWindowTitle(caption);
  auto* outer = new QHBoxLayout(this);
  Body = new QVBoxLayout;
  outer->addLayout(Body, 1);
  auto* column = new QVBoxLayout;
  const TDialogButtons buttons = AddDialogButtons(*this, column, "OKBtn", "CancelBtn", "HelpBtn");
  column->addStretch(1);
  outer->addLayout(column);
  OKBtn = buttons.OK;
  CancelBtn = buttons.Cancel;
  HelpBtn = buttons.Help;
  KVHHelp1 = buttons.KVHHelp1;
  // The lambda calls the virtual method at the time of the click, so an editor's override runs
  // although the connection is made in the base constructor.
  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
}

TPropertyDlg::~TPropertyDlg() = default;

void TPropertyDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Later shows keep the focus where the user left it.
  if (focused_) return;
  focused_ = true;
  // The buttons were made before the settings and would take the focus; the first setting takes
  // it, so that what the user types at once goes into it rather than pressing a button.
  for (QWidget* w = HelpBtn->nextInFocusChain(); w != this && w != OKBtn; w = w->nextInFocusChain()) {
    // Labels and disabled or hidden controls are passed over. If no setting qualifies, the loop
    // ends at the dialog or the OK button and the focus stays as it was.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

QGroupBox* TPropertyDlg::AddGroup(const QString& title, const char* name) {
  auto* group = new QGroupBox(title, this);
  group->setObjectName(QLatin1String(name));
  Body->addWidget(group);
  return group;
}

void TPropertyDlg::AddBorderGroup(const QString& title, const char* prefix, const TBorderLabels& labels, int minWidth) {
  Border = std::make_unique<TBorderControls>(AddGroup(title, "BorderGroup"), prefix, labels, minWidth);
  // Help texts are filed under the control's object name, which varies with the prefix and so is
  // read from the control.
  KVHHelp1->HelpText().AddHelp(Border->Style->objectName().toStdString(),
                               "The style of the border line; only a line 1 pixel wide can be other than solid.");
  KVHHelp1->HelpText().AddHelp(Border->Colour->objectName().toStdString(), "The colour of the border line.");
  KVHHelp1->HelpText().AddHelp(Border->Width->objectName().toStdString(), "The width of the border line in pixels.");
}

void TPropertyDlg::AddBackgroundGroup(const QString& title, const QString& styleLabel, const QString& colourLabel) {
  Background =
      std::make_unique<TBackgroundControls>(AddGroup(title, "BackgroundGroup"), "Interior", styleLabel, colourLabel);
  KVHHelp1->HelpText().AddHelp("InteriorStyle", "The pattern the object is filled with.");
  KVHHelp1->HelpText().AddHelp("InteriorColour", "The colour the object is filled with.");
}

void TPropertyDlg::ShowStyle(const TBoxStyle& style) {
  if (Border) Border->Show(style.BorderColour, style.BorderStyle, style.BorderWidth);
  if (Background) Background->Show(style.BackgroundColour, style.BackgroundStyle);
}

// A group that was not added leaves its values alone, so the caller passes in a style already
// filled: with a border group only, the background comes back unchanged.
void TPropertyDlg::ReadStyle(TBoxStyle& style) const {
  if (Border) Border->Read(style.BorderColour, style.BorderStyle, style.BorderWidth);
  if (Background) Background->Read(style.BackgroundColour, style.BackgroundStyle);
}

void TPropertyDlg::OKBtnClick() { accept(); }

bool RunPropertyDlg(TPropertyDlg& dlg) { return ExecModal(dlg) == mrOK; }

QWidget* PropertyDlgOwner() { return MainFormWidget(); }
