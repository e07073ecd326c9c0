// The owner-drawn event list of the book's Reminders page, the diary window and the calendar
// view: each line has a text (the sort key) and an object (an event, or an alarm reference);
// lines are kept sorted by their texts, letter case ignored, equal texts in the order added (or
// unsorted, in the order added). The
// owner draws each line (DrawLine) and gives the line height; double clicks, the Delete key and
// the context menu are reported.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

class TEventListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TEventListBox(QWidget* parent = nullptr);

  // Lines are added with AddLine, in any order, then shown with EndFill (one sort).
  void BeginFill();
  void AddLine(const std::string& text, void* object);
  void EndFill();
  int LineCount() const { return count(); }
  std::string LineText(int line) const;
  void* LineObject(int line) const;
  // -1 when none.
  int Selected() const { return currentRow(); }
  // Selects the line (nothing outside the list; -1 clears the selection).
  void SelectLine(int line);
  int IndexOfObject(const void* object) const;

  // Draws line `line` into rect (its background included).
  std::function<void(QPainter& painter, const QRect& rect, int line, bool selected)> DrawLine;
  int LineHeight = 16;
  // False keeps the lines in the order added (the alarm list).
  bool Sorted = true;

  std::function<void()> OnDoubleClick;
  std::function<void()> OnDeleteKey;
  std::function<void(const QPoint& globalPos)> OnPopup;
  std::function<void()> OnSelect;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  struct TPending {
    std::string text;
    void* object;
  };
  std::vector<TPending> pending_;
};
