// Placing a new layout object on a section panel of the designer: the object of the kind with the
// creation defaults, sized from its text as the designer measures it. Static texts, an empty
// return address and pictures first ask the user through the designer's dialogs; a cancelled
// dialog places nothing.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <string>

class ILayoutDesigner;
class QWidget;
class TLayoutObjectView;
struct TReportFont;

// The dialogs creation asks (filled by the designer; an empty one counts as cancelled).
struct TLayoutCreationDialogs {
  // The static-text editor on a new text; true on OK (text and the object's colours set).
  std::function<bool(TLayoutObjectView& view)> EditStaticText;
  // The return-address dialog when the stored text is empty; true on OK.
  std::function<bool()> AskReturnAddress;
  // The picture chooser; the chosen file, or the empty text.
  std::function<std::string()> ChoosePicture;
};
TLayoutCreationDialogs& LayoutCreationDialogs();

// The rectangle of a text measured from the top-left point: at most 30 "W" wide, single line or
// word-wrapped in the font, and 4 × the border width more to the right and bottom.
QRect MeasureObjectText(const QPoint& at, const std::string& text, const TReportFont& font, int borderWidth,
                        bool wrapped);

// Creates the object of the kind at (x, y) of the panel with one field (name, code), or none when
// its dialog was cancelled or its picture cannot be loaded.
TLayoutObjectView* CreateLayoutObjectView(QWidget* panel, ILayoutDesigner* designer, int x, int y,
                                          const std::string& fieldName, int fieldCode, int kind, int dataSource,
                                          bool showFrame, int alignment);
