// What the page designer enables and ticks for its state, without widgets: the designer tool
// buttons of the main window (by their object names), the Objects menu and the handles' pop-up
// menu; and which section's selection the commands act on. The designer fills the state from its
// layout, its three handles and its settings, and applies the answer to the widgets.
#pragma once

#include <array>
#include <string>
#include <vector>

// The sections (the section panels' tags).
enum : int { dsBody = 0, dsHeader = 1, dsFooter = 2 };

struct TDesignerState {
  bool LayoutCurrent = false;
  bool LayoutsExist = false;
  // An open book or diary can preview the current layout.
  bool PreviewSource = false;
  // The objects attached to the body, header and footer handles (by section number).
  std::array<int, 3> Selected{};
  bool ShowBorders = false;
  int Alignment = 0;  // for new objects: 0 left, 1 right, 2 centre
};

// The section whose handle the commands act on: the footer's when it holds objects, else the
// body's, else the header's; -1 when nothing is selected.
int SelectedSection(const std::array<int, 3>& selected);
// The section the rulers and the selection text describe: the first of header, body and footer
// that holds objects; -1 when none does.
int DescribedSection(const std::array<int, 3>& selected);

struct TToolButtonState {
  std::string Name;  // the main window's button
  bool Enabled = false;
  bool Down = false;
  friend bool operator==(const TToolButtonState&, const TToolButtonState&) = default;
};
// The designer buttons the state decides (the others stay as they are).
std::vector<TToolButtonState> DesignerToolButtonStates(const TDesignerState& state);

struct TDesignerMenuStates {
  bool AlignObjects = false;             // the four edge alignments
  bool AlignText = false;                // Objects menu only
  std::array<bool, 3> JustifyChecked{};  // left, right, centre
  bool ShowBordersChecked = false;       // pop-up menu only
  bool ChangeFont = false;
  bool PropertyEditor = false;
  bool Delete = false;
  bool Size = false;
  bool Stacking = false;  // bring to front, send to back
  friend bool operator==(const TDesignerMenuStates&, const TDesignerMenuStates&) = default;
};
TDesignerMenuStates DesignerMenuStates(const TDesignerState& state);

// The commands chosen by the sender's name (menu items and tool buttons share handlers).
// The edge alignment of the name without its last character: "Tops" 1, "Bottoms" 2, "LeftEdges"
// 3, "RightEdges" 4; 0 (nothing) for any other name.
int AlignModeOfSender(const std::string& name);
// The text alignment of the name without its last character: "JustifyLeft" 0, "JustifyRight" 1,
// "JustifyCenter" 2; -1 for any other name.
int JustifyOfSender(const std::string& name);
// The tool button that shows a text alignment (0-2); empty for other values.
std::string JustifyButtonName(int alignment);
// "BringtoFront1" and "BringtoFront3" bring to the front; every other sender sends to the back.
bool BringsToFront(const std::string& name);
