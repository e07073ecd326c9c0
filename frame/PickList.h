// The program's list box for picking several items at once: selected items show a crossed check
// box or bold text instead of the usual highlight; items may hold tabs expanded at the list's tab
// stops; OnChange fires when the item index changes by the user's hand.
#pragma once

#include <QListWidget>
#include <QRect>
#include <QStyledItemDelegate>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

enum TSelectedStyle : int { psStandard = 0, psCheckbox = 1, psBoldText = 2, psOwnerDraw = 3 };

// The state flags of an item being drawn.
using TOwnerDrawState = unsigned;
inline constexpr TOwnerDrawState odSelected = 1;
inline constexpr TOwnerDrawState odFocused = 2;
inline constexpr TOwnerDrawState odDisabled = 4;

// Raised when a tab stop text holds a value that is not an integer; the message is the value
// followed by " is an invalid tab stop".
class ETabStopError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The tab stops of a list: each a whole number of average character widths, kept as typed.
class TTabStopList {
 public:
  // The stops joined by ";" ("" when there are none).
  std::string Text() const;
  // Clears the list, then appends the values of `text` split at each ";" that is not the first
  // character of what remains; each value must be an integer or ETabStopError is raised (the
  // values before it stay). A trailing ";" leaves an empty last value, which raises.
  void SetText(std::string_view text);
  // The stops times the average character width.
  std::vector<int> Positions(int averageCharWidth) const;
  int Count() const { return static_cast<int>(items_.size()); }

 private:
  std::vector<std::string> items_;
};

// The integer in a text as the toolkit's conversion reads it: blanks before it, an optional sign,
// decimal digits or "$"/"0x" and hexadecimal digits, nothing after; within 32 bits.
bool TryStrToInt(std::string_view text, int& value);

// Where a tab at pen position x moves the pen: to the first of `positions` beyond x (tab origin
// 0); beyond the last one, or without positions, to the next multiple of the default width, which
// is eight average character widths, or the only position when there is one.
int NextTabX(int x, const std::vector<int>& positions, int averageCharWidth);

class TPickList;

// Draws the items of a pick list through TPickList::DrawItem.
class TPickListDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit TPickListDelegate(TPickList* list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TPickList* list_;
};

class TPickList : public QListWidget {
  Q_OBJECT

 public:
  explicit TPickList(QWidget* parent = nullptr);

  bool UseTabStops() const { return useTabStops_; }
  void SetUseTabStops(bool on);
  TSelectedStyle SelectedStyle() const { return selectedStyle_; }
  void SetSelectedStyle(TSelectedStyle style);
  std::string TabStops() const { return tabStopList_.Text(); }
  // Raises ETabStopError for a value that is not an integer.
  void SetTabStops(std::string_view text);

  // Select or clear every item at once when several items may be selected; otherwise nothing.
  void SelectAll();
  void UnselectAll();

  // The list box's own properties.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool on);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool on);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool on);
  // Columns > 0: the items run down one column after the other, each column a share of the
  // width; 0: one column.
  int Columns() const { return columns_; }
  void SetColumns(int columns);

  int LastIndex() const { return lastIndex_; }

  // The click notification of the list (the user changed the selection or pressed an item);
  // OnChange follows when the item index differs from the last one reported.
  std::function<void(QObject* sender)> OnClick;
  std::function<void(QObject* sender)> OnChange;
  // Drawing of an item in the owner-drawn style; the painter comes with the list's font, the
  // highlight brush and pen for a selected item, the list's otherwise.
  std::function<void(TPickList* list, int index, QPainter& canvas, const QRect& rect, TOwnerDrawState state)>
      OnDrawItem;

  // Draws item `index` in `rect`; the style decides how.
  void DrawItem(QPainter& canvas, int index, const QRect& rect, TOwnerDrawState state);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Click();
  void ApplySelectionMode();
  void ApplyColumns();
  QList<int> SelectedRows() const;

  bool useTabStops_ = true;
  TSelectedStyle selectedStyle_ = psCheckbox;
  short lastIndex_ = -1;
  TTabStopList tabStopList_;
  int itemHeight_ = 16;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  int columns_ = 0;
  TPickListDelegate* delegate_;
};
