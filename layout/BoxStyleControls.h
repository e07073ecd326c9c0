// The border and background controls that the property editors share: owner-drawn lists of
// pen styles, colours and brush styles, the width spin edit with "(Pixels)", and the rule that
// a border wider than 1 pixel is solid (LineWidthChange).
#pragma once

#include <QSpinBox>
#include <QString>

#include "core/CommonText.h"
#include "platform/OwnerDraw.h"

class QGroupBox;

// A colour list of the sixteen table colours; the colour's item (none for a colour outside the
// table) and the colour chosen (the given colour while no item is selected).
TOwnerDrawComboBox* MakeColourList(QWidget* parent, const char* name);
void SelectColour(TOwnerDrawComboBox* list, TColor colour);
TColor ChosenColour(const TOwnerDrawComboBox* list, TColor unchanged);
// A style list: the item at the style (none outside the list), and the style chosen.
void SelectStyle(TOwnerDrawComboBox* list, int style);
int ChosenStyle(const TOwnerDrawComboBox* list, int unchanged);

struct TBorderLabels {
  QString Style = QStringLiteral("&Line Style :");
  QString Colour = QStringLiteral("Line &Colour :");
  QString Width = QStringLiteral("Line &Width:");
};

// Pen style, colour and width in a group box; the control names are prefix + "Style",
// "Colour" and "Width".
class TBorderControls {
 public:
  TBorderControls(QGroupBox* group, const char* prefix, const TBorderLabels& labels, int minWidth);
  void Show(TColor colour, int style, int width);
  // The values chosen; a list without a selected item keeps the value given.
  void Read(TColor& colour, int& style, int& width) const;
  // A width above 1 makes the style solid; the style list is enabled only at width 1.
  void LineWidthChange();
  // Applies LineWidthChange on every change of the width.
  void FollowWidth();

  TOwnerDrawComboBox* Style;
  TOwnerDrawComboBox* Colour;
  QSpinBox* Width;
};

// Brush style and colour in a group box; the control names are prefix + "Style" and "Colour".
class TBackgroundControls {
 public:
  TBackgroundControls(QGroupBox* group, const char* prefix, const QString& styleLabel, const QString& colourLabel);
  void Show(TColor colour, int style);
  void Read(TColor& colour, int& style) const;

  TOwnerDrawComboBox* Style;
  TOwnerDrawComboBox* Colour;
};
