/*
 * Opens the editor that fits an object's class and carries the result back into the object.
 * EditLayoutObject works on a copy of the box style and applies it only when EditObject returns
 * true.
 */
#include "layout/ObjectEditing.h"

#include <QImageReader>

#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "layout/DesignerDialogs.h"
#include "layout/LayoutObjectCreate.h"
#include "layout/LayoutObjectView.h"
#include "layout/PropertyEditors.h"
#include "layout/StretchHandle.h"

namespace {

// The first matching class wins, so a class derived from another one tested here must stand before
// it. Whatever matches none is edited as a data object.
bool EditObject(TLayoutBox& o, TBoxStyle& style) {
  if (auto* page = dynamic_cast<TPageNumber*>(&o))
    return EditDateTimeProperties(true, GetFieldName(0, o.Fields), page->Format, style);
  if (auto* date = dynamic_cast<TDateTimeBox*>(&o))
    return EditDateTimeProperties(false, GetFieldName(0, o.Fields), date->Format, style);
  if (dynamic_cast<TRectangle*>(&o)) return EditRectangleProperties(style);
  if (dynamic_cast<TLine*>(&o)) return EditLineProperties(GetFieldName(0, o.Fields), style);
  if (dynamic_cast<TReturnAddress*>(&o)) return EditReturnAddressProperties(style);
  if (auto* picture = dynamic_cast<TGraphicBox*>(&o)) {
    // The chooser starts from the file actually found, or from the stored name if none was.
    std::string file = picture->Resolved.empty() ? picture->FileName : picture->Resolved;
    if (!ChooseGraphicFile(file)) return false;
    picture->FileName = file;
    // An unreadable file keeps its name in the object, but Resolved is emptied.
    picture->Resolved = QImageReader(QString::fromLocal8Bit(file.c_str())).canRead() ? file : std::string();
    return true;
  }
  if (dynamic_cast<TStaticMemo*>(&o)) {
    const std::string* current = GetFieldValue(0, o.Fields);
    // An object without a value yet opens the editor with empty text.
    std::string text = current ? *current : std::string();
    if (!EditStaticText(text, kObjectTextBuffer, style)) return false;
    SetFieldValue(0, text, o.Fields);
    return true;
  }
  return EditDataObjectProperties(o.DataSource, o.Fields, style);
}

// Cancel gives an empty name.
std::string ChooseObjectPicture() {
  std::string file;
  return ChooseGraphicFile(file) ? file : std::string();
}

}  // namespace

bool EditLayoutObject(TLayoutObjectView& view) {
  TLayoutBox& o = view.Object();
  TBoxStyle style = BoxStyleOf(o);
  if (!EditObject(o, style)) return false;
  // Skipped after Cancel, so the object keeps its old style.
  ApplyBoxStyle(style, o);
  view.update();
  // The handle over a selection is drawn above the object.
  if (QWidget* panel = view.parentWidget())
    for (TStretchHandle* handle : panel->findChildren<TStretchHandle*>(Qt::FindDirectChildrenOnly)) handle->update();
  return true;
}

void InstallLayoutObjectEditors() {
  SetLayoutObjectEditor(&EditLayoutObject);
  TLayoutCreationDialogs& dialogs = LayoutCreationDialogs();
  // A newly placed static text is edited by the same function as an existing one.
  dialogs.EditStaticText = &EditLayoutObject;
  dialogs.AskReturnAddress = &EditReturnAddress;
  dialogs.ChoosePicture = &ChooseObjectPicture;
}
