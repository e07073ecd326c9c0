// The property editors of layout objects: one routine per editor, each showing its dialog
// modally and answering true on OK with the new values in its arguments (Cancel leaves them as
// they were). The designer's object views call them by the object's class (ObjectEditing.h).
#pragma once

#include <cstddef>
#include <string>

#include "core/CommonText.h"

class TFieldsList;
class TLayoutBox;

// An object's background (brush) and border (pen). Styles index the brush styles 0..7 and the
// pen styles 0..4; the border width is in pixels, 0 for no border line.
struct TBoxStyle {
  TColor BackgroundColour = 0x00FFFFFF;
  int BackgroundStyle = 0;
  TColor BorderColour = 0x00FFFFFF;
  int BorderStyle = 0;
  int BorderWidth = 1;
  friend bool operator==(const TBoxStyle&, const TBoxStyle&) = default;
};
TBoxStyle BoxStyleOf(const TLayoutBox& object);
void ApplyBoxStyle(const TBoxStyle& style, TLayoutBox& object);

// The line editor, captioned "<name> Property Editor"; edits the border colour, style and width
// (1 to 100).
bool EditLineProperties(const std::string& name, TBoxStyle& style);
// The data object editor on a copy of the fields; on OK the fields are replaced by the edited
// list, in the order shown, every join flag the merge chosen.
bool EditDataObjectProperties(int dataSource, TFieldsList& fields, TBoxStyle& style);
// The field chooser: true when a field was chosen (name at most 255 characters, its code and
// kind). Only the entries' data source offers fields.
bool ChooseDataField(int dataSource, std::string& name, int& code, int& kind);
// The static text editor: the text (cut at size bytes on OK), background and border.
bool EditStaticText(std::string& text, std::size_t size, TBoxStyle& style);
// The picture chooser, starting at the given file when it exists; on OK the chosen file's full
// name (always an existing regular file).
bool ChooseGraphicFile(std::string& fileName);
// The date/time editor, captioned "<name> Property Editor": in date mode the format with a live
// preview, in page-number mode the number of digits ("%.<n>d").
bool EditDateTimeProperties(bool pageNumberMode, const std::string& name, std::string& format, TBoxStyle& style);
bool EditRectangleProperties(TBoxStyle& style);
// The rectangle editor captioned "Return Address Property Editor".
bool EditReturnAddressProperties(TBoxStyle& style);
