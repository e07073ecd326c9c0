/*
 * Moves window settings between their structs and one section of an INI file: a last-used
 * directory, a form's placement and a font. Each writer has a reader that uses the same key names,
 * so a key renamed in one must be renamed in the other. Readers pass a default with every key, and
 * writers answer whether the writes succeeded. No state is kept here between calls.
 */
#include "core/WindowSettings.h"

#include "core/FileNames.h"
#include "core/IniFile.h"

bool WriteDirectorySetting(TIniFile& ini, std::string_view section, std::string_view key, std::string_view fileName) {
  return ini.WriteString(section, key, ExtractFilePath(fileName));
}

std::string ReadDirectorySetting(const TIniFile& ini, std::string_view section, std::string_view key) {
  // The default gets a trailing slash so that it has the same form as the value
  // WriteDirectorySetting stores.
  return ini.ReadString(section, key, IncludeTrailingSlash(DefaultDataDirectory()));
}

TFormPlacement RestoreFormPlacement(const TIniFile& ini, std::string_view section, int defTop, int defLeft,
                                    int defWidth, int defHeight) {
  TFormPlacement p;
  // The number is passed on unchecked, so a value outside 1 to 3 reaches the caller.
  p.State = static_cast<int>(ini.ReadInteger(section, "State", kStateNormal));
  p.Top = static_cast<int>(ini.ReadInteger(section, "Top", defTop));
  p.Left = static_cast<int>(ini.ReadInteger(section, "Left", defLeft));
  p.Width = static_cast<int>(ini.ReadInteger(section, "Width", defWidth));
  p.Height = static_cast<int>(ini.ReadInteger(section, "Height", defHeight));
  return p;
}

bool SaveFormPlacement(TIniFile& ini, std::string_view section, const TFormPlacement& placement) {
  // The four bounds are left untouched in the file here, so the last normal position and size
  // survive for a later restore.
  if (placement.State == kStateMaximised || placement.State == kStateMinimised)
    return ini.WriteInteger(section, "State", placement.State);
  bool ok = ini.WriteInteger(section, "State", kStateNormal);
  // The write stands before "&& ok" so that it still runs after an earlier one failed; swapping
  // the operands would skip the remaining keys.
  ok = ini.WriteInteger(section, "Top", placement.Top) && ok;
  ok = ini.WriteInteger(section, "Left", placement.Left) && ok;
  ok = ini.WriteInteger(section, "Width", placement.Width) && ok;
  ok = ini.WriteInteger(section, "Height", placement.Height) && ok;
  return ok;
}

bool SaveFont(TIniFile& ini, std::string_view section, const TFontSettings& font) {
  bool ok = ini.WriteString(section, "Font Name", font.Name);
  ok = ini.WriteInteger(section, "Font Size", font.Size) && ok;
  ok = ini.WriteInteger(section, "Font Color", font.Color) && ok;
  ok = ini.WriteBool(section, "Font Bold", font.Bold) && ok;
  ok = ini.WriteBool(section, "Font Italic", font.Italic) && ok;
  ok = ini.WriteBool(section, "Font Underline", font.Underline) && ok;
  ok = ini.WriteBool(section, "Font StrikeOut", font.StrikeOut) && ok;
  return ok;
}

TFontSettings LoadFont(const TIniFile& ini, std::string_view section) {
  TFontSettings f;
  // Name, size and colour fall back to the initial values of the struct, which f still holds at
  // this point.
  f.Name = ini.ReadString(section, "Font Name", f.Name);
  f.Size = static_cast<int>(ini.ReadInteger(section, "Font Size", f.Size));
  f.Color = static_cast<std::int32_t>(ini.ReadInteger(section, "Font Color", f.Color));
  f.Bold = ini.ReadBool(section, "Font Bold", false);
  f.Italic = ini.ReadBool(section, "Font Italic", false);
  f.Underline = ini.ReadBool(section, "Font Underline", false);
  f.StrikeOut = ini.ReadBool(section, "Font StrikeOut", false);
  return f;
}
