// The index list of an address book window: a list view over the book's index-list model
// (core/IndexListModel.h: one line per listed entry, its text the entry's sort text, its object
// the entry), drawn by the window's own painter (display text, reminder mark, tag colour,
// italics for an entry the active search hides), with a type-ahead search on the lines' texts.
//
// Only the lines in view are drawn, so a book of 100,000 entries lists as fast as a small one.
// Selecting a line (mouse, keys, type-ahead) sets the model's selection and then runs OnClick;
// a selection that the program sets on the model only moves the view.
#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QListView>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>
#include <string>

#include "core/IndexListModel.h"

// ---------------------------------------------------------------------------------------------
// Type-ahead without widgets

// Characters typed within this time continue the typed text; a longer pause starts afresh.
inline constexpr std::int64_t kTypeAheadPauseMs = 1500;
// The typed text never grows beyond the longest line text.
inline constexpr std::size_t kTypeAheadMaxText = 255;

enum class TTypeAheadKind {
  Select,       // select `line` and show it
  SelectFirst,  // the typed text was emptied by Backspace: the first line is selected and shown
  Beep,         // nothing to go back from, or nothing found: beep, the selection stays
};
struct TTypeAheadResult {
  TTypeAheadKind kind = TTypeAheadKind::Beep;
  int line = -1;
};

// One character typed into an index list at the monotonic time `now` (ch 8 is Backspace).
// Updates the typed text and the program-wide time of the last typed character.
TTypeAheadResult TypeAheadChar(const TIndexListModel& model, std::string& typedText, char ch, std::int64_t now);

// The first line whose text begins with the prefix, letter case ignored; -1 when none.
int FindLineStartingWith(const TIndexListModel& model, std::string_view prefix);

// When the last character was typed into any index list (monotonic milliseconds).
std::int64_t& LastTypedTime();

// ---------------------------------------------------------------------------------------------
// What a line shows

struct TIndexLineLook {
  std::string displayText;  // Windows-1252
  int alarmState = 2;       // -1 overdue, 0 due today, 1 within its advance warning, 2 none
  bool tagged = false;
  bool passesSearch = true;  // false: drawn in italics (a line shown for a reminder)
};

// The reminder marks "Alert1" (overdue), "Alert2" (due today), "Alert3" (within the advance
// warning); a null pixmap for any other state.
QPixmap AlertBitmap(int alarmState);

class TVelmoListBox;

// The Qt face of the index-list model.
class TIndexListItemModel : public QAbstractListModel, public IIndexListObserver {
  Q_OBJECT

 public:
  TIndexListItemModel(TVelmoListBox& box, QObject* parent);
  void SetSource(TIndexListModel* model);
  TIndexListModel* Source() const { return source_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // Display role: the line's display text; the user role: the line's (sort) text.
  QVariant data(const QModelIndex& index, int role) const override;

  // IIndexListObserver
  void BeginInsertLine(int i) override;
  void EndInsertLine() override;
  void BeginRemoveLine(int i) override;
  void EndRemoveLine() override;
  void BeginResetLines() override;
  void EndResetLines() override;
  void SelectionChanged(int i) override;
  void TopIndexChanged(int i) override;

 private:
  TVelmoListBox& box_;
  TIndexListModel* source_ = nullptr;
};

// Draws a line as TBook.ListBoxDrawItem does.
class TIndexLineDelegate : public QStyledItemDelegate {
 public:
  explicit TIndexLineDelegate(TVelmoListBox& box) : QStyledItemDelegate(nullptr), box_(box) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TVelmoListBox& box_;
};

class TVelmoListBox : public QListView {
  Q_OBJECT

 public:
  explicit TVelmoListBox(QWidget* parent = nullptr);
  ~TVelmoListBox() override;

  // The lines shown (none: an empty list). The caller keeps the model.
  void SetSource(TIndexListModel* model);
  TIndexListModel* Source() const { return items_->Source(); }

  int Count() const;
  // The model's selection and top line.
  int ItemIndex() const;
  void SetItemIndex(int i);
  int TopIndex() const;
  void SetTopIndex(int i);
  // The line at a point of the viewport, -1 when none.
  int ItemAtPos(const QPoint& pos) const;

  // The line height: the height of "W" in the label font plus 2, at least 16.
  int ItemHeight() const { return itemHeight_; }
  void SetLabelFont(const QFont& font);
  // Lines that fit the client height, less one.
  int PageLines() const;

  // What a line shows; set by the window.
  std::function<TIndexLineLook(int line)> LineLook;
  bool IndicateReminders = true;
  QColor TagColour = Qt::red;
  // While the window closes nothing is drawn.
  bool Closing = false;

  // The characters typed so far.
  std::string TypedText;

  // The user selected a line (the window shows its entry).
  std::function<void()> OnClick;
  // A double click on a line.
  std::function<void()> OnDblClick;
  // The right button pressed over the list, after the line under it was selected and shown.
  std::function<void(const QPoint& globalPos)> OnPopup;

  // Runs the type-ahead for one character, as a character typed into the list does.
  void TypeChar(char ch);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  friend class TIndexListItemModel;
  // Puts the model's selection and top line into the view without running OnClick.
  void SyncFromModel();
  void ScrollLineToTop(int i);
  void CurrentRowChanged(const QModelIndex& current);
  void SelectByUser(int i);
  void PageDown();

  TIndexListItemModel* items_;
  TIndexLineDelegate* delegate_;
  int itemHeight_ = 16;
  int syncing_ = 0;
};
