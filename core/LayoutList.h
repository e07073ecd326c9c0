// The page layouts of the installation: what each prints (its data source), on which paper,
// orientation, page control, printer, header and footer; kept in the layout list file
// QUILLDEX.TPL together with the page designer's settings and the return address. The objects
// of a layout live in its own file (core/LayoutFile.h). The loaded list (LayoutList()) exists
// only during a print action or while the designer is open (core/PrintLists.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/MyList.h"

class TIniFile;
class TStream;
struct TPrintFileResult;

// Page controls.
enum : int { pcEntryChange = 1, pcIndexCharChange = 2, pcAutomatic = 3, pcEventDateChange = 4 };

class TLayout {
 public:
  // Footer and header off, portrait, heights 25 mm, page control 3, reserved -1, printer "",
  // paper -1.
  TLayout(std::string_view name, int id, int dataSource);
  TLayout(int version, TStream& s);
  TLayout(const TLayout&) = default;
  TLayout& operator=(const TLayout&) = default;
  void SaveToStream(TStream& s) const;
  void Assign(const TLayout& other) { *this = other; }

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed, cut at 255
  const std::string& GetPrinterName() const { return printer_; }
  void SetPrinterName(std::string_view name);

  int DataSource = -1;
  int Id = 0;
  int PaperId = -1;
  bool FooterOn = false;
  bool HeaderOn = false;
  double HeaderHeight = 25.0;
  double FooterHeight = 25.0;
  int PageControl = pcAutomatic;
  int Reserved = -1;
  bool Portrait = true;

 private:
  std::string name_;
  std::string printer_;
};

class TLayoutList : public TMyList<TLayout> {
 public:
  // The default list: next id 0, the designer defaults and the return address from the
  // program's INI file (keys "Return Address 1" to "6" of section "General"), when one is open.
  TLayoutList();
  TLayoutList(int version, TStream& s);
  void SaveToStream(TStream& s) const;

  TLayout* AddLayout(std::string_view name, int dataSource);
  int IndexOfName(std::string_view name) const;  // letter case ignored; -1
  int IndexOfId(int id) const;                   // -1
  // Only while the list holds no layout: the designer settings become their defaults.
  void SetDefaults();

  int NextId = 0;
  std::string ReturnAddress;
  bool RulersVisible = true;
  bool ShowObjectBorders = true;
  int DefaultAlignment = 0;
  int PaletteWidth = 130;
  int RulerUnits = 1;
  int GridX = 8;
  int GridY = 8;
  bool GridOn = true;
};

// The return address of the INI file: each non-empty trimmed line of "Return Address 1".."6"
// (at most 255 characters each), joined by CR LF.
std::string ReturnAddressFromIni(const TIniFile& ini);

// ---- The loaded list (none outside print actions)
TLayoutList* LayoutList();
void SetLayoutList(std::unique_ptr<TLayoutList> list);
std::unique_ptr<TLayoutList> TakeLayoutList();
// Reads QUILLDEX.TPL into list; on any failure list is the default list.
TPrintFileResult ReadLayoutListFile(std::unique_ptr<TLayoutList>& list);
// Writes the loaded list (reported on failure); false on failure or without a list.
bool SaveLayoutList();
// Deletes the layout's own file (a missing one is no error) and removes it from the list.
void DeleteLayout(const TLayout* layout);
// The same, removing the list entry only (the file is deleted once the list has been saved).
void RemoveLayoutEntry(const TLayout* layout);

int LayoutCount();
TLayout* LayoutAt(int index);
std::string LayoutNameAt(int index);  // ""
int LayoutSourceAt(int index);        // -1
int LayoutPaperIdAt(int index);       // -1
TLayout* FindLayout(int id);
bool LayoutExists(int id);
std::string LayoutNameOf(int id);  // ""
int LayoutSourceOf(int id);        // -1
TLayout* FindLayoutByName(std::string_view name);
int IndexOfLayoutName(std::string_view name);
int LayoutIdByName(std::string_view name);  // -1
TLayout* AddLayout(std::string_view name, int dataSource);
TLayout* CopyLayoutAsNew(const TLayout& layout);
std::unique_ptr<TLayoutList> CopyLayoutList();
void ReplaceLayoutList(std::unique_ptr<TLayoutList> list, bool discardOnly);
std::string GetReturnAddress();
void SetReturnAddress(std::string_view text);
