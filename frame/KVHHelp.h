// Popup help: every window and dialog carries one TKVHHelp ("KVHHelp1") holding a short help
// text for each of its controls, by the control's object name. The form's Help button calls
// Execute; the cursor turns into the help cursor and the next left click on a control shows that
// control's text in a small borderless popup beside it. A text with a help-file context ends with
// a link; clicking it, or pressing F1, opens the application's help file at that context
// (platform/Help.h). Escape, a click
// where no help exists, or a change of focus ends the mode without a popup.
//
// The help list (TKVHHelpText), its stored form and the look-up with redirections need no
// widgets; the mask and the popup are the two widgets of a help mode.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TStream;

// ---------------------------------------------------------------------------------------------
// Help entries

// The help entry of one control. A Text that begins with "->" is a redirection: the rest of it
// names another control of the same form whose entry is shown instead.
struct TKVHHelpData {
  TKVHHelpData() = default;
  TKVHHelpData(std::optional<std::string> text, std::int32_t helpContext)
      : Text(std::move(text)), HelpContext(helpContext) {}
  // The reserved value is not copied.
  TKVHHelpData(const TKVHHelpData& other) : Text(other.Text), Flag(other.Flag), HelpContext(other.HelpContext) {}
  TKVHHelpData& operator=(const TKVHHelpData& other) {
    Text = other.Text;
    Flag = other.Flag;
    HelpContext = other.HelpContext;
    return *this;
  }

  std::int16_t Reserved = 0;        // always 0
  std::optional<std::string> Text;  // none, or the text (Windows-1252)
  std::uint8_t Flag = 1;            // always 1
  std::int32_t HelpContext = 0;     // help-file context; 0 = none
};

// The redirection marker at the start of a help text.
inline constexpr std::string_view kKVHRedirect = "->";

enum class TKVHLookup {
  Found,     // an entry with a text to show
  NotFound,  // no entry with a text under the name (or under the name redirected to)
  Cycle,     // the redirections go round: nothing is shown and the help mode ends
};

// The help list of a form: item i is the object name of one control (exact characters and
// case) with an optional entry, which the list owns. Copies are deep.
class TKVHHelpText {
 public:
  TKVHHelpText() = default;
  TKVHHelpText(const TKVHHelpText& other);
  TKVHHelpText& operator=(const TKVHHelpText& other);
  TKVHHelpText(TKVHHelpText&&) noexcept = default;
  TKVHHelpText& operator=(TKVHHelpText&&) noexcept = default;

  int Count() const { return static_cast<int>(items_.size()); }
  // The name of item i; the empty text out of range.
  const std::string& Strings(int i) const;
  // The entry of item i; none out of range or when the item has none.
  TKVHHelpData* Objects(int i) const;
  // Appends a name with an entry (or none); answers its index.
  int AddObject(std::string name, std::unique_ptr<TKVHHelpData> data);
  int Add(std::string name) { return AddObject(std::move(name), nullptr); }
  // Appends a name with the entry (text, context).
  int AddHelp(std::string name, std::string text, std::int32_t helpContext = 0);
  // Replaces the entry of item i (freeing the old one); nothing out of range.
  void SetObject(int i, std::unique_ptr<TKVHHelpData> data);
  void Clear() { items_.clear(); }

  // The stored entries ("HelpData"), read after the names: a 16-bit count (0 or less: nothing
  // follows), then per entry a presence byte (0 = no entry) and, when present, the reserved word,
  // the text (16-bit length counting its zero, 0 = no text), the flag byte and the 32-bit
  // context. Entry i belongs to name i. Answers false, changing nothing, when the data is cut
  // short or holds more entries than there are names.
  bool ReadHelpData(TStream& s);
  // Writes the entries of every name in that form. Raises TStreamError for more than 32767
  // names or a text of more than 32766 bytes.
  void WriteHelpData(TStream& s) const;

  // The entry shown for a control named `name`: scans from the first item for an item of that
  // exact name with a non-empty text; a redirection restarts the scan under the name it gives
  // (at most 255 characters). At most Count() redirections are followed; one more is a cycle.
  TKVHLookup Lookup(std::string_view name, TKVHHelpData** entry) const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TKVHHelpData>>> items_;
};

// ---------------------------------------------------------------------------------------------
// Popup geometry

// Where the popup goes and how it is divided, from the measured texts.
struct TKVHPopupGeometry {
  QRect TextRect;     // (0, 0, text width + 16, text height + 10), paint-box coordinates
  QRect BoxRect;      // the outlined box: the text rectangle, lowered by the more text's height
  QRect TextArea;     // where the text is drawn
  QRect MoreRect;     // the more text is drawn at its bottom right
  QRect MoreHitRect;  // a click here opens the help
  QSize PaintBoxSize;
  QRect PopupBounds;  // in screen coordinates (paint box plus the 6-pixel shadow margin)
};

// textExtent: the word-wrapped extent of the text in a rectangle MaxWidth wide; moreSize: the
// measured more text (used only with hasMore); control: the clicked control's screen rectangle;
// screen: the screen's bounds.
TKVHPopupGeometry ComputeKVHPopupGeometry(QSize textExtent, bool hasMore, QSize moreSize, const QRect& control,
                                          const QRect& screen);

// A colour value as the forms store it ($00BBGGRR).
QColor ColorFromKVH(std::uint32_t color);

// ---------------------------------------------------------------------------------------------
// Help access

// A control's own help context (0 = none), used when its entry has none.
void SetControlHelpContext(QWidget* control, std::int32_t context);
std::int32_t ControlHelpContext(const QWidget* control);

// ---------------------------------------------------------------------------------------------
// The component

class TKVHHelpMask;
class TKVHHelpPopup;

class TKVHHelp : public QObject {
  Q_OBJECT

 public:
  static constexpr std::uint32_t kDefaultColor = 0xE8FFFF;  // 15269887, pale yellow
  static constexpr std::int16_t kDefaultMaxWidth = 300;
  static constexpr const char* kDefaultMoreText = "Click here or press F1 for more...";
  // What every form of the program stores as its more text.
  static constexpr const char* kFormMoreText = "More Information...";

  // A component owned by the form `owner` (named "KVHHelp1").
  explicit TKVHHelp(QWidget* owner);
  ~TKVHHelp() override;

  // The component every form carries: "KVHHelp1" with the form's stored settings (colour
  // 15269887, MaxWidth 300, ParentFont on, MoreText "More Information...").
  static TKVHHelp* CreateForForm(QWidget* form);

  const TKVHHelpText& HelpText() const { return helpText_; }
  TKVHHelpText& HelpText() { return helpText_; }
  void SetHelpText(const TKVHHelpText& text) { helpText_ = text; }

  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t color) { color_ = color; }
  const QFont& Font() const { return font_; }
  void SetFont(const QFont& font) { font_ = font; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool on) { parentFont_ = on; }
  std::int16_t MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(std::int16_t width) { maxWidth_ = width; }
  const std::string& MoreText() const { return moreText_; }
  void SetMoreText(std::string_view text);  // cut at 255

  // Called when a help mode ends: with the mask when no popup was shown, with the popup when a
  // popup that the mode showed hides.
  std::function<void(QObject* sender)> OnHelpDone;

  // Starts a help mode on the owner form and returns at once.
  void Execute();

  // The mask of the running help mode, or none; the popup form once it exists.
  static TKVHHelpMask* ActiveMask();
  static TKVHHelpPopup* Popup();

 private:
  QWidget* owner_;
  TKVHHelpText helpText_;
  std::uint32_t color_ = kDefaultColor;
  QFont font_;
  bool parentFont_ = true;
  std::int16_t maxWidth_ = kDefaultMaxWidth;
  std::string moreText_ = kDefaultMoreText;
};

// The zero-size control ("KVHMask") that holds the mouse and the focus while a help mode runs.
class TKVHHelpMask : public QWidget {
  Q_OBJECT

 public:
  explicit TKVHHelpMask(QWidget* form);
  ~TKVHHelpMask() override;

  // What the mode does on a left click at a screen point: shows the help of the control there
  // (or of its nearest parent with help) or ends without a popup.
  void ClickAt(const QPoint& globalPos);
  // Ends the mode without a popup (Escape, loss of focus).
  void Cancel();

  QPointer<QWidget> ActiveControl;  // the form's focus control before the help mode
  bool Closing = false;

 protected:
  bool event(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void Finish(bool helpShown);
};

// The popup form, created the first time a text is shown and reused for the rest of the run.
class TKVHHelpPopup : public QWidget {
  Q_OBJECT

 public:
  TKVHHelpPopup();

  // Shows the text of `entry` beside the control at screen rectangle `control`.
  void ShowEntry(const TKVHHelpData& entry, const QRect& control);

  QWidget* PaintBox1;

  const std::string& Text() const { return text_; }
  bool HasMore() const { return hasMore_; }
  std::int32_t HelpContext() const { return helpContext_; }
  const TKVHPopupGeometry& Geometry() const { return geometry_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void PaintBox(QWidget* box);
  void OpenHelp();

  std::int32_t helpContext_ = 0;
  QRect controlRect_;
  QColor boxColor_;
  std::string text_;
  bool hasMore_ = false;
  TKVHPopupGeometry geometry_;
  QPixmap behind_;  // the screen behind the popup when it was shown
  bool showing_ = false;
  QMetaObject::Connection appStateConnection_;
};
