/*
 * Both editors share one run of the dialog over a TBoxStyle. The style is shown first and read
 * back into the caller's object only when RunPropertyDlg answers true, so a run that ends
 * otherwise leaves the object as it was.
 */
#include "layout/RectPropDlg.h"

#include "core/Strings.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrReturnAddressEditor = 369;

bool RunRectangleEditor(const QString& caption, TBoxStyle& style) {
  TRectPropDlg dlg(PropertyDlgOwner(), caption);
  dlg.FormShow(style);
  if (!RunPropertyDlg(dlg)) return false;
  dlg.ReadStyle(style);
  return true;
}

}  // namespace

TRectPropDlg::TRectPropDlg(QWidget* owner, const QString& caption) : TPropertyDlg(owner, "RectPropDlg", caption) {
  AddBorderGroup(QStringLiteral("Border Settings"), "Border", TBorderLabels{}, 0);
  AddBackgroundGroup(QStringLiteral("Interior Settings"), QStringLiteral("&Interior Style :"),
                     QStringLiteral("Internal Colou&r :"));
  Border->FollowWidth();
}

void TRectPropDlg::FormShow(const TBoxStyle& style) {
  ShowStyle(style);
  // Comes after ShowStyle, so that it works on the width just shown and not on the initial one.
  Border->LineWidthChange();
}

bool EditRectangleProperties(TBoxStyle& style) {
  return RunRectangleEditor(QStringLiteral("Rectangle Property Editor"), style);
}

bool EditReturnAddressProperties(TBoxStyle& style) {
  return RunRectangleEditor(FromAnsi(LoadStr(kStrReturnAddressEditor)), style);
}
