/*
 * Builds the style, colour and width controls of a group box and moves values between them and the
 * caller's variables. The row number is the value: a style is its row, a colour the ColourTable
 * entry at its row. Show selects the rows, and Read takes the caller's current values and replaces
 * those for which a row is selected. A value that has no row thus survives a Show and Read
 * unchanged.
 */
#include "layout/BoxStyleControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <array>
#include <string>

namespace {

// The order is fixed, since the row is stored as the pen style: "Dots" is style 2.
constexpr std::array<const char*, 5> kPenStyleNames = {"Solid ", "Dashes", "Dots", "Dash, Dot", "Dash, Dot, Dot"};
// Row i must name ColourTable[i], because ChosenColour looks the colour up by row.
constexpr std::array<const char*, 16> kColourNames = {
    "Black",  "Maroon", "Green",      "Olive green", "Navy blue", "Purple",  "Teal", "Gray",
    "Silver", "Red",    "Lime green", "Yellow",      "Blue",      "Fuchsia", "Aqua", "White"};
constexpr int kBrushStyles = 8;
constexpr int kListWidth = 140;

TOwnerDrawComboBox* MakeList(QWidget* parent, TOwnerDrawKind kind, const std::string& name) {
  auto* list = new TOwnerDrawComboBox(kind, parent);
  list->setObjectName(QString::fromStdString(name));
  list->setMinimumWidth(kListWidth);
  return list;
}

TOwnerDrawComboBox* MakePenStyleList(QWidget* parent, const std::string& name) {
  TOwnerDrawComboBox* list = MakeList(parent, TOwnerDrawKind::LineStyle, name);
  for (const char* text : kPenStyleNames) list->addItem(QString::fromLatin1(text));
  return list;
}

TOwnerDrawComboBox* MakeBrushStyleList(QWidget* parent, const std::string& name) {
  TOwnerDrawComboBox* list = MakeList(parent, TOwnerDrawKind::BrushStyle, name);
  for (int i = 0; i < kBrushStyles; ++i) list->addItem(QString::number(i));
  return list;
}

// The label takes the widget the grid is laid out on as its parent, so the grid must already
// belong to one. The buddy makes the label's & shortcut move the focus to the control.
QLabel* AddRow(QGridLayout* grid, int row, const QString& text, QWidget* control) {
  auto* label = new QLabel(text, grid->parentWidget());
  label->setBuddy(control);
  grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
  return label;
}

}  // namespace

TOwnerDrawComboBox* MakeColourList(QWidget* parent, const char* name) {
  TOwnerDrawComboBox* list = MakeList(parent, TOwnerDrawKind::Colour, name);
  for (const char* text : kColourNames) list->addItem(QString::fromLatin1(text));
  return list;
}

void SelectColour(TOwnerDrawComboBox* list, TColor colour) { list->setCurrentIndex(ColourTableIndex(colour)); }

TColor ChosenColour(const TOwnerDrawComboBox* list, TColor unchanged) {
  const int i = list->currentIndex();
  return i >= 0 && i < static_cast<int>(ColourTable.size()) ? ColourTable[static_cast<std::size_t>(i)] : unchanged;
}

// Style 5 in the five-row pen list selects nothing, and ChosenStyle then returns the value passed
// to it.
void SelectStyle(TOwnerDrawComboBox* list, int style) {
  list->setCurrentIndex(style >= 0 && style < list->count() ? style : -1);
}

int ChosenStyle(const TOwnerDrawComboBox* list, int unchanged) {
  const int i = list->currentIndex();
  return i >= 0 ? i : unchanged;
}

TBorderControls::TBorderControls(QGroupBox* group, const char* prefix, const TBorderLabels& labels, int minWidth) {
  auto* grid = new QGridLayout(group);
  const std::string p(prefix);
  Style = MakePenStyleList(group, p + "Style");
  Colour = MakeColourList(group, (p + "Colour").c_str());
  Width = new QSpinBox(group);
  Width->setObjectName(QString::fromStdString(p + "Width"));
  // The spin box clamps: a width of 150 is shown, and read back, as 100.
  Width->setRange(minWidth, 100);
  AddRow(grid, 0, labels.Style, Style);
  AddRow(grid, 1, labels.Colour, Colour);
  AddRow(grid, 2, labels.Width, Width);
  grid->addWidget(new QLabel(QStringLiteral("(Pixels)"), group), 2, 2);
}

// With the width's signal blocked, LineWidthChange does not run from here: width 3 with style 2 is
// shown as given, and the style list stays enabled or disabled as it was.
void TBorderControls::Show(TColor colour, int style, int width) {
  SelectStyle(Style, style);
  SelectColour(Colour, colour);
  const QSignalBlocker quiet(Width);  // showing the width is no change of it
  Width->setValue(width);
}

void TBorderControls::Read(TColor& colour, int& style, int& width) const {
  colour = ChosenColour(Colour, colour);
  style = ChosenStyle(Style, style);
  width = Width->value();
}

// Going from width 1 to 3 selects row 0, and returning to 1 enables the list again without
// bringing the earlier style back. Width 0 disables the list but keeps its selection.
void TBorderControls::LineWidthChange() {
  if (Width->value() > 1) Style->setCurrentIndex(0);
  Style->setEnabled(Width->value() == 1);
}

void TBorderControls::FollowWidth() {
  // The lambda holds this, so the object must stay at its address for as long as the spin box can
  // signal. Width as context ends the connection with the spin box.
  QObject::connect(Width, &QSpinBox::valueChanged, Width, [this] { LineWidthChange(); });
}

TBackgroundControls::TBackgroundControls(QGroupBox* group, const char* prefix, const QString& styleLabel,
                                         const QString& colourLabel) {
  auto* grid = new QGridLayout(group);
  const std::string p(prefix);
  Style = MakeBrushStyleList(group, p + "Style");
  Colour = MakeColourList(group, (p + "Colour").c_str());
  AddRow(grid, 0, styleLabel, Style);
  AddRow(grid, 1, colourLabel, Colour);
}

void TBackgroundControls::Show(TColor colour, int style) {
  SelectStyle(Style, style);
  SelectColour(Colour, colour);
}

void TBackgroundControls::Read(TColor& colour, int& style) const {
  colour = ChosenColour(Colour, colour);
  style = ChosenStyle(Style, style);
}
