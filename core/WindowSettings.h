// Settings of the INI file that the windows of every part of the program share: the directory
// last used for a kind of file, a form's placement and the screen font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class TIniFile;

// Writes the directory part of the file name, with its trailing "/", to the INI key.
bool WriteDirectorySetting(TIniFile& ini, std::string_view section, std::string_view key, std::string_view fileName);
// The INI value; default: the default data directory with a trailing "/".
std::string ReadDirectorySetting(const TIniFile& ini, std::string_view section, std::string_view key);

// Window states of the key "State".
enum : int { kStateMaximised = 1, kStateMinimised = 2, kStateNormal = 3 };

// A form's placement as the INI file holds it. State 1 maximised, 2 minimised, 3 normal; any
// other value read from the file means "leave the form's state as it is".
struct TFormPlacement {
  int State = kStateNormal;
  int Top = 0;
  int Left = 0;
  int Width = 0;
  int Height = 0;
};

// Reads "State" (default 3), then "Top", "Left", "Width", "Height" with the given defaults.
TFormPlacement RestoreFormPlacement(const TIniFile& ini, std::string_view section, int defTop, int defLeft,
                                    int defWidth, int defHeight);
// A maximised form writes "State" = 1 alone, a minimised one "State" = 2 alone; otherwise
// "State" = 3 and the four bounds. False when a write failed.
bool SaveFormPlacement(TIniFile& ini, std::string_view section, const TFormPlacement& placement);

// The screen font of the program's windows as the INI file holds it. Color is a colour value of
// the stored form (0x00BBGGRR).
struct TFontSettings {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  std::int32_t Color = 0;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
};

// "Font Name", "Font Size", "Font Color", "Font Bold", "Font Italic", "Font Underline",
// "Font StrikeOut".
bool SaveFont(TIniFile& ini, std::string_view section, const TFontSettings& font);
TFontSettings LoadFont(const TIniFile& ini, std::string_view section);
