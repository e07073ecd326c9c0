// A layout object on the page designer's section panel: a small widget that paints the object
// (core/LayoutObjects.h, owned) as the designer shows it, keeps its bounds on its section, tells
// the designer of presses and runs the object's property editor. Positions are screen pixels
// while designing; the object's millimetres are brought up to date before it is written
// (SyncToObject) and give the widget's place when it is read (SyncFromObject).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "core/LayoutObjects.h"

class QPainter;
class TLayoutObjectView;

// What an object asks of the designer window when it is pressed.
class ILayoutDesigner {
 public:
  virtual ~ILayoutDesigner() = default;
  // A palette object is pending: place it at the press point (screen coordinates) of the section
  // (0 body, 1 header, 2 footer); true when one was placed there.
  virtual bool PlacePending(int section, const QPoint& globalPos) = 0;
  // The object was pressed and placed nothing: the selection of its section (with Shift added to).
  virtual void ObjectPressed(TLayoutObjectView& object, int section, bool shift) = 0;
  // The window's state after a press.
  virtual void RefreshDesignerState() = 0;
};

// The property editors of the objects, by the designer (an empty one refuses every edit).
using TLayoutObjectEditor = std::function<bool(TLayoutObjectView& view)>;
TLayoutObjectEditor SetLayoutObjectEditor(TLayoutObjectEditor editor);

class TLayoutObjectView : public QWidget {
  Q_OBJECT

 public:
  // The section panel is the owner and parent; the designer may be none (read for showing only).
  TLayoutObjectView(QWidget* sectionPanel, std::unique_ptr<TLayoutBox> object, ILayoutDesigner* designer);

  TLayoutBox& Object() { return *object_; }
  const TLayoutBox& Object() const { return *object_; }
  ILayoutDesigner* Designer() const { return designer_; }

  // Width and height below 10 become 10, a negative left or top 0; the size is cut at the
  // section panel's right and bottom edges.
  void SetBounds(int left, int top, int width, int height);
  // The widget's place from the object's millimetres, and the millimetres from the place.
  void SyncFromObject();
  void SyncToObject();
  // The property editor; true after OK (the object is then repainted). A data box without a
  // designer is refused.
  bool EditProperties();
  // What the designer shows: design frame, background and border, the kind's text or drawing.
  void Paint(QPainter& painter);
  // The text the designer shows for the object.
  std::string DesignText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void DrawBackgroundAndBorder(QPainter& painter);
  std::unique_ptr<TLayoutBox> object_;
  ILayoutDesigner* designer_;
};
