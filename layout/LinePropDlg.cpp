/*
 * Edits the pen of a line object through a property dialog with a single border group; the
 * caller's style is written only after OK.
 */
#include "layout/LinePropDlg.h"

#include "core/Strings.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrPropertyEditor = 368;
constexpr int kLineWidthMin = 1;

}  // namespace

TLinePropDlg::TLinePropDlg(QWidget* owner, const std::string& name)
    : TPropertyDlg(owner, "LinePropDlg", FromAnsi(FmtLoadStr(kStrPropertyEditor, {name}))) {
  AddBorderGroup(QStringLiteral("Format"), "Line", TBorderLabels{}, kLineWidthMin);
  Border->FollowWidth();
}

void TLinePropDlg::FormShow(const TBoxStyle& style) {
  ShowStyle(style);
  // Runs after ShowStyle so that the controls depending on the width match the width just shown.
  Border->LineWidthChange();
}

bool EditLineProperties(const std::string& name, TBoxStyle& style) {
  TLinePropDlg dlg(PropertyDlgOwner(), name);
  dlg.FormShow(style);
  if (!RunPropertyDlg(dlg)) return false;
  dlg.ReadStyle(style);
  return true;
}
