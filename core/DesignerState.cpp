/*
 * Derives button and menu states from a snapshot of the designer, and commands from the names of
 * their senders. CountsOf reduces the three handles' object counts to three flags, which the tool
 * buttons and the menus both use, so the two agree on what a selection allows. Nothing is stored
 * here; the caller asks again after a change.
 */
#include "core/DesignerState.h"

#include <string_view>

namespace {

// The index is the alignment number, 0 left, 1 right and 2 centre, so this order must match
// JustifyOfSender.
constexpr std::array<std::string_view, 3> kJustifyButtons = {"JustifyLeft2", "JustifyRight2", "JustifyCenter2"};

// The result points into the caller's string and must not outlive it. Dropping the last character
// lets "Tops2" and a menu item such as "Tops1" give the same command.
std::string_view WithoutLastCharacter(const std::string& name) {
  return name.empty() ? std::string_view() : std::string_view(name).substr(0, name.size() - 1);
}

struct TSelectionCounts {
  bool Any = false;
  bool Several = false;  // a handle holds more than one object
  bool One = false;      // a handle holds exactly one
};

// The flags are judged per handle, not on the total: counts of 1, 1, 0 set Any and One but not
// Several, while 3, 1, 0 set all three.
TSelectionCounts CountsOf(const TDesignerState& state) {
  TSelectionCounts c;
  for (int n : state.Selected) {
    c.Any = c.Any || n > 0;
    c.Several = c.Several || n > 1;
    c.One = c.One || n == 1;
  }
  return c;
}

}  // namespace

int SelectedSection(const std::array<int, 3>& selected) {
  // The search order is what sets this apart from DescribedSection: with two objects in the body
  // and one in the footer, this answers the footer and the other the body.
  for (int section : {dsFooter, dsBody, dsHeader})
    if (selected[static_cast<std::size_t>(section)] > 0) return section;
  return -1;
}

int DescribedSection(const std::array<int, 3>& selected) {
  for (int section : {dsHeader, dsBody, dsFooter})
    if (selected[static_cast<std::size_t>(section)] > 0) return section;
  return -1;
}

std::vector<TToolButtonState> DesignerToolButtonStates(const TDesignerState& state) {
  const bool layout = state.LayoutCurrent;
  const TSelectionCounts c = CountsOf(state);
  std::vector<TToolButtonState> buttons = {
      {"LayoutOpenBtn", state.LayoutsExist, false},
      {"SaveBtn", layout, false},
      {"LayoutCloseBtn", layout, false},
      {"PreviewBtn", layout && state.PreviewSource, false},
      {"Borders2", layout, state.ShowBorders},
      {"LeftEdges2", layout && c.Several, false},
      {"RightEdges2", layout && c.Several, false},
      {"Tops2", layout && c.Several, false},
      {"Bottoms2", layout && c.Several, false},
      {"Font2", layout && c.Any, false},
      {"Del2", layout && c.Any, false},
      {"Editor2", layout && c.One, false},
  };
  for (int a = 0; a < 3; ++a)
    buttons.push_back({std::string(kJustifyButtons[static_cast<std::size_t>(a)]), layout, state.Alignment == a});
  return buttons;
}

TDesignerMenuStates DesignerMenuStates(const TDesignerState& state) {
  const bool layout = state.LayoutCurrent;
  const TSelectionCounts c = CountsOf(state);
  TDesignerMenuStates m;
  m.AlignObjects = layout && c.Several;
  m.AlignText = layout;
  for (int a = 0; a < 3; ++a) m.JustifyChecked[static_cast<std::size_t>(a)] = state.Alignment == a;
  m.ShowBordersChecked = state.ShowBorders;
  m.ChangeFont = m.Delete = m.Size = layout && c.Any;
  m.PropertyEditor = layout && c.One;
  // Depends on the selection alone, unlike the other object commands, which also need a current
  // layout.
  m.Stacking = c.Any;
  return m;
}

int AlignModeOfSender(const std::string& name) {
  const std::string_view stem = WithoutLastCharacter(name);
  if (stem == "Tops") return 1;
  if (stem == "Bottoms") return 2;
  if (stem == "LeftEdges") return 3;
  if (stem == "RightEdges") return 4;
  return 0;
}

int JustifyOfSender(const std::string& name) {
  const std::string_view stem = WithoutLastCharacter(name);
  if (stem == "JustifyLeft") return 0;
  if (stem == "JustifyRight") return 1;
  if (stem == "JustifyCenter") return 2;
  // 0 already means left, so "no alignment" needs a value of its own.
  return -1;
}

std::string JustifyButtonName(int alignment) {
  return alignment >= 0 && alignment < 3 ? std::string(kJustifyButtons[static_cast<std::size_t>(alignment)])
                                         : std::string();
}

// The whole name is compared here, digit included, unlike the two functions above that drop the
// last character.
bool BringsToFront(const std::string& name) { return name == "BringtoFront1" || name == "BringtoFront3"; }
