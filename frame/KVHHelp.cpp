/*
 * Runs a mode in which a click on a control shows that control's help text in a popup. Execute
 * copies the component's settings into the shared state and starts a mask that holds mouse and
 * focus. The mask's ClickAt climbs from the clicked control through its parents, looks each object
 * name up in the owning component's list and gives a copy of the entry to the popup. The
 * completion handler runs from the mask's Finish when no text was found or the mode was cancelled,
 * otherwise from the popup's hideEvent.
 */
#include "frame/KVHHelp.h"

#include <QApplication>
#include <QBrush>
#include <QCursor>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVariant>

#include "core/Stream.h"
#include "core/WinText.h"
#include "platform/FormFont.h"
#include "platform/Help.h"
#include "platform/TextCodec.h"

// ---------------------------------------------------------------------------------------------
// Help list

TKVHHelpText::TKVHHelpText(const TKVHHelpText& other) { *this = other; }

// Makes a deep copy, so the two lists share no entry; names without data stay without. The copy is
// built aside and moved in last, so an exception on the way leaves the old list whole.
TKVHHelpText& TKVHHelpText::operator=(const TKVHHelpText& other) {
  if (this == &other) return *this;
  std::vector<std::pair<std::string, std::unique_ptr<TKVHHelpData>>> copy;
  copy.reserve(other.items_.size());
  for (const auto& [name, data] : other.items_)
    copy.emplace_back(name, data ? std::make_unique<TKVHHelpData>(*data) : nullptr);
  items_ = std::move(copy);
  return *this;
}

const std::string& TKVHHelpText::Strings(int i) const {
  static const std::string kEmpty;
  if (i < 0 || i >= Count()) return kEmpty;
  return items_[static_cast<std::size_t>(i)].first;
}

// The list keeps ownership: the pointer dies when SetObject or ReadHelpData replaces the entry.
TKVHHelpData* TKVHHelpText::Objects(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(i)].second.get();
}

int TKVHHelpText::AddObject(std::string name, std::unique_ptr<TKVHHelpData> data) {
  items_.emplace_back(std::move(name), std::move(data));
  return Count() - 1;
}

int TKVHHelpText::AddHelp(std::string name, std::string text, std::int32_t helpContext) {
  return AddObject(std::move(name), std::make_unique<TKVHHelpData>(std::move(text), helpContext));
}

// With an index out of range the list stays as it is and the data handed over is freed.
void TKVHHelpText::SetObject(int i, std::unique_ptr<TKVHHelpData> data) {
  if (i < 0 || i >= Count()) return;
  items_[static_cast<std::size_t>(i)].second = std::move(data);
}

// The stream holds no names: entries belong to the names already in the list by position, so the
// names must be added first and in the order of writing. All entries are read aside, and a failure
// leaves the list unchanged. A count below Count() replaces only the first entries; zero replaces
// none.
bool TKVHHelpText::ReadHelpData(TStream& s) {
  const int count = s.ReadWord();
  if (s.Failed()) return false;
  std::vector<std::unique_ptr<TKVHHelpData>> read;
  if (count > 0) {
    // Every entry is at least its presence byte long.
    if (static_cast<std::size_t>(count) > s.Remaining() || count > Count()) return false;
    read.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      // An absent entry is kept as null so that later ones hold their positions. It skips the
      // check at the end of the loop body, which is why the stream is checked once more after the
      // loop.
      if (s.ReadByte() == 0) {
        read.emplace_back();
        continue;
      }
      auto data = std::make_unique<TKVHHelpData>();
      data->Reserved = s.ReadWord();
      // The length counts the closing zero: "abc" has length 4, an empty text 1, and 0 means that
      // there is no text at all.
      const int length = s.ReadWord();
      if (length > 0) {
        if (static_cast<std::size_t>(length) > s.Remaining()) return false;
        std::string text(static_cast<std::size_t>(length), '\0');
        s.ReadRaw(text.data(), text.size());
        const auto zero = text.find('\0');
        if (zero != std::string::npos) text.resize(zero);
        data->Text = std::move(text);
      }
      data->Flag = s.ReadByte();
      data->HelpContext = s.ReadLong();
      if (s.Failed()) return false;
      read.push_back(std::move(data));
    }
    if (s.Failed()) return false;
  }
  for (std::size_t i = 0; i < read.size(); ++i) items_[i].second = std::move(read[i]);
  return true;
}

void TKVHHelpText::WriteHelpData(TStream& s) const {
  constexpr std::size_t kMaxHelpText = 32766;  // the length word is signed and counts the zero
  // All limits are checked before the first byte goes out, so a refused list leaves nothing half
  // written in the stream.
  if (items_.size() > kMaxStreamListCount) throw TStreamError("more than 32767 help entries cannot be stored");
  for (const auto& item : items_)
    if (item.second && item.second->Text && item.second->Text->size() > kMaxHelpText)
      throw TStreamError("a help text of more than 32766 bytes cannot be stored");
  s.WriteWord(static_cast<int>(items_.size()));
  for (const auto& [name, data] : items_) {
    if (!data) {
      s.WriteByte(0);
      continue;
    }
    s.WriteByte(1);
    s.WriteWord(data->Reserved);
    if (data->Text) {
      // The longest allowed text, 32766 bytes, gives 32767 here, the largest value of a signed
      // 16-bit word.
      s.WriteWord(static_cast<int>(data->Text->size() + 1));
      s.WriteRaw(data->Text->data(), data->Text->size());
      s.WriteByte(0);
    } else {
      s.WriteWord(0);
    }
    s.WriteByte(data->Flag);
    s.WriteLong(data->HelpContext);
  }
}

// Takes the first entry whose name matches exactly and whose text is not empty, so an entry
// without text does not hide a later one of the same name. A text that begins with kKVHRedirect
// names the entry to look up next.
TKVHLookup TKVHHelpText::Lookup(std::string_view name, TKVHHelpData** entry) const {
  if (entry) *entry = nullptr;
  std::string wanted(name);
  int redirections = 0;
  for (;;) {
    const TKVHHelpData* match = nullptr;
    for (const auto& [itemName, data] : items_) {
      if (itemName == wanted && data && data->Text && !data->Text->empty()) {
        match = data.get();
        break;
      }
    }
    if (!match) return TKVHLookup::NotFound;
    const std::string& text = *match->Text;
    if (text.compare(0, kKVHRedirect.size(), kKVHRedirect) == 0) {
      // A chain that repeats no entry has fewer redirections than the list has entries. With two
      // entries that point at each other the third redirection exceeds 2 and ends the search.
      if (++redirections > Count()) return TKVHLookup::Cycle;
      wanted = CutText(std::string_view(text).substr(kKVHRedirect.size()), kMaxText);
      continue;
    }
    // The caller gets a writable entry from a const method: ClickAt stores a help context in it.
    if (entry) *entry = const_cast<TKVHHelpData*>(match);
    return TKVHLookup::Found;
  }
}

// ---------------------------------------------------------------------------------------------
// Popup geometry

namespace {

// A rectangle given by its edges, the right and bottom ones exclusive.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

}  // namespace

// Works out the rectangles of the box in its own coordinates and the popup's place on the screen.
// A text of 200 by 40 with a "more" label of 50 by 15 gives a box of 216 by 65, a paint box of 216
// by 68, a hit area from (158, 48) to (208, 63) and a popup of 222 by 74.
TKVHPopupGeometry ComputeKVHPopupGeometry(QSize textExtent, bool hasMore, QSize moreSize, const QRect& control,
                                          const QRect& screen) {
  TKVHPopupGeometry g;
  const int right = textExtent.width() + 16;
  const int bottom = textExtent.height() + 10;
  const int moreHeight = hasMore ? moreSize.height() : 0;
  g.TextRect = Edges(0, 0, right, bottom);
  g.BoxRect = Edges(0, 0, right, bottom + moreHeight);
  g.TextArea = Edges(8, 4, right - 8, bottom + 10);
  g.MoreRect = Edges(0, 0, g.TextArea.x() + g.TextArea.width(), bottom + moreHeight - 2);
  const int moreRight = g.MoreRect.x() + g.MoreRect.width();
  const int moreBottom = g.MoreRect.y() + g.MoreRect.height();
  g.MoreHitRect =
      hasMore ? Edges(moreRight - moreSize.width(), moreBottom - moreSize.height(), moreRight, moreBottom) : QRect();
  g.PaintBoxSize = QSize(right, bottom + (hasMore ? 3 + moreHeight : 0));
  // The 6 extra pixels to the right and below are the margins in which paintEvent draws the
  // shadow.
  const int width = g.PaintBoxSize.width() + 6;
  const int height = g.PaintBoxSize.height() + 6;
  const int screenRight = screen.x() + screen.width();
  const int screenBottom = screen.y() + screen.height();
  int left = control.x() - right / 2;
  if (left < screen.x()) left = screen.x();
  if (left + width > screenRight) left = screenRight - width - 10;
  int top = control.y() + 8;
  // On a screen 480 high, a popup 74 high for a control at y 450 would start at 458 and end at
  // 532, so it moves up to 396.
  if (top + height > screenBottom) top = screenBottom - height - 10;
  g.PopupBounds = QRect(left, top, width, height);
  return g;
}

// Red is the low byte and blue the third: 0x00E1FFFF gives red 255, green 255, blue 225. The top
// byte is ignored.
QColor ColorFromKVH(std::uint32_t color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

// ---------------------------------------------------------------------------------------------
// Shared state of the running help mode

namespace {

const char* const kHelpContextProperty = "HelpContext";

// What the running help mode and its popup need, copied from the component by Execute. The popup
// reads it after the mask is gone, and so does not depend on the component still being there.
struct TKVHShared {
  QPointer<TKVHHelp> component;  // whose help mode runs (its handler is called while it lives)
  std::function<void(QObject*)> onHelpDone;
  std::uint32_t color = TKVHHelp::kDefaultColor;
  std::string moreText;
  QFont font;
  int maxWidth = TKVHHelp::kDefaultMaxWidth;
  QPointer<TKVHHelpMask> mask;
  QPointer<TKVHHelpPopup> popup;
  bool cursorPushed = false;
};

// Never destroyed: it holds Qt values that must not outlive the application object at exit.
TKVHShared& Shared() {
  static TKVHShared* shared = new TKVHShared;
  return *shared;
}

// The sender is the mask when no help was shown and the popup when it closes. Nothing is called
// once the component is destroyed.
void CallHelpDone(QObject* sender) {
  TKVHShared& sh = Shared();
  if (!sh.component || !sh.onHelpDone) return;
  auto handler = sh.onHelpDone;  // the handler may start another help mode
  handler(sender);
}

void PushHelpCursor() {
  TKVHShared& sh = Shared();
  // The flag keeps one entry of ours on Qt's cursor stack: a second setOverrideCursor would need a
  // second restore, and the help cursor would stay after the mode.
  if (sh.cursorPushed) {
    QGuiApplication::changeOverrideCursor(QCursor(Qt::WhatsThisCursor));
  } else {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WhatsThisCursor));
    sh.cursorPushed = true;
  }
}

void RestoreDefaultCursor() {
  TKVHShared& sh = Shared();
  if (!sh.cursorPushed) return;
  QGuiApplication::restoreOverrideCursor();
  sh.cursorPushed = false;
}

// True when `ancestor` is `w` or one of its parents, across windows.
bool IsParentChain(const QWidget* ancestor, const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (w == ancestor) return true;
  return false;
}

// True when a modal dialog keeps input away from the window `form`.
bool BlockedByModal(const QWidget* form) {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return false;
  if (IsParentChain(modal, form)) return false;  // the dialog itself or a window above it
  // A window-modal dialog blocks only the windows on its own parent chain; other windows still
  // take help clicks. With any other modality the function answers true below.
  if (modal->windowModality() == Qt::WindowModal) {
    for (const QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
      if (p->window() == form) return true;
    return false;
  }
  return true;
}

bool AcceptsHelp(const QWidget* window) { return window && window->isEnabled() && !BlockedByModal(window); }

// A form: a window, or a widget that carries its own help component (a window inside the main
// window). The walk from a clicked control up to its parents ends below it.
bool IsForm(const QWidget* w) {
  return w->isWindow() || !w->findChildren<TKVHHelp*>(Qt::FindDirectChildrenOnly).isEmpty();
}

// The help component that owns the help of control `c`: the last TKVHHelp of the nearest
// parent that carries one.
TKVHHelp* OwningHelp(const QWidget* c) {
  for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
    const auto found = p->findChildren<TKVHHelp*>(Qt::FindDirectChildrenOnly);
    if (!found.isEmpty()) return found.last();
  }
  return nullptr;
}

QString HelpQString(const std::string& text) {
  QString s = FromAnsi(text);
  // The pairs must go first: if single returns were replaced before them, "a\r\nb" would get two
  // line breaks.
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

void SetControlHelpContext(QWidget* control, std::int32_t context) {
  if (control) control->setProperty(kHelpContextProperty, QVariant(static_cast<int>(context)));
}

// A control whose property was never set answers 0, which the popup takes as no further help.
std::int32_t ControlHelpContext(const QWidget* control) {
  if (!control) return 0;
  return static_cast<std::int32_t>(control->property(kHelpContextProperty).toInt());
}

// ---------------------------------------------------------------------------------------------
// Component

TKVHHelp::TKVHHelp(QWidget* owner) : QObject(owner), owner_(owner), font_(FormFont("MS Sans Serif", 11)) {
  setObjectName(QStringLiteral("KVHHelp1"));
}

TKVHHelp::~TKVHHelp() = default;

// The form becomes the component's QObject parent, so it frees the component, and OwningHelp finds
// it among the form's direct children.
TKVHHelp* TKVHHelp::CreateForForm(QWidget* form) {
  auto* help = new TKVHHelp(form);
  help->SetColor(kDefaultColor);
  help->SetMaxWidth(kDefaultMaxWidth);
  help->SetParentFont(true);
  help->SetMoreText(kFormMoreText);
  return help;
}

void TKVHHelp::SetMoreText(std::string_view text) { moreText_ = CutText(text, kMaxText); }

TKVHHelpMask* TKVHHelp::ActiveMask() { return Shared().mask.data(); }
TKVHHelpPopup* TKVHHelp::Popup() { return Shared().popup.data(); }

void TKVHHelp::Execute() {
  if (!owner_) return;
  TKVHShared& sh = Shared();
  // Must come before the shared values change, so that the cancelled mode still reports to its own
  // component's handler.
  if (sh.mask) sh.mask->Cancel();  // one help mode at a time
  sh.component = this;
  sh.onHelpDone = OnHelpDone;

  auto* mask = new TKVHHelpMask(owner_);
  // With no size the mask covers nothing, so widgetAt finds the real control under the pointer;
  // mouse and keys reach the mask through the grab and the focus.
  mask->setGeometry(0, 0, 0, 0);
  mask->raise();
  sh.mask = mask;

  PushHelpCursor();

  sh.color = color_;
  sh.moreText = moreText_;
  sh.font = parentFont_ ? owner_->font() : font_;
  sh.maxWidth = maxWidth_;

  mask->show();
  // Read before the mask takes the focus, so that Finish can give the focus back to this control.
  mask->ActiveControl = owner_->focusWidget();
  mask->setFocus(Qt::OtherFocusReason);
  // Only a visible widget can grab the mouse, so this has to follow show().
  mask->grabMouse();
}

// ---------------------------------------------------------------------------------------------
// Mask

TKVHHelpMask::TKVHHelpMask(QWidget* form) : QWidget(form) {
  setObjectName(QStringLiteral("KVHMask"));
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the cursor would not change as
  // the pointer passes over windows.
  setMouseTracking(true);
}

TKVHHelpMask::~TKVHHelpMask() {
  // Cancel and ClickAt set Closing after they have released the mouse, so this cleanup runs only
  // when neither was called. The completion handler is not called here.
  if (!Closing) {
    // The form went away during the help mode.
    Closing = true;
    releaseMouse();
    RestoreDefaultCursor();
  }
}

bool TKVHHelpMask::event(QEvent* e) {
  switch (e->type()) {
    // Accepting the override makes Qt send the key as an ordinary KeyPress, so Escape reaches
    // keyPressEvent even where a shortcut uses it.
    case QEvent::ShortcutOverride:
      // No shortcut or mnemonic acts during the help mode.
      e->accept();
      return true;
    case QEvent::KeyPress:
      // Tab and Backtab too: the focus stays with the mask.
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    default: return QWidget::event(e);
  }
}

void TKVHHelpMask::mouseMoveEvent(QMouseEvent* e) {
  // Once the mode's cursor is popped, a change would hit an override cursor set by someone else.
  if (Closing) return;
  QWidget* under = QApplication::widgetAt(e->globalPosition().toPoint());
  // widgetAt gives null over other programs; there, and over disabled or blocked windows, the
  // arrow tells that a click brings no help.
  const bool ours = under && AcceptsHelp(under->window());
  QGuiApplication::changeOverrideCursor(QCursor(ours ? Qt::WhatsThisCursor : Qt::ArrowCursor));
}

void TKVHHelpMask::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) ClickAt(e->globalPosition().toPoint());
  e->accept();
}

void TKVHHelpMask::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) Cancel();
  e->accept();
}

void TKVHHelpMask::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  // Finish moves the focus away itself; Closing is set by then, so that loss does not cancel a
  // second time.
  if (!Closing) Cancel();
}

void TKVHHelpMask::Cancel() {
  if (Closing) return;
  releaseMouse();
  Closing = true;
  RestoreDefaultCursor();
  Finish(false);
}

// Ends the mode whatever was hit. The grab and the cursor are given up first, then the nearest
// control with a help entry is sought, and only after Finish does the popup open.
void TKVHHelpMask::ClickAt(const QPoint& globalPos) {
  if (Closing) return;
  releaseMouse();
  Closing = true;
  RestoreDefaultCursor();

  TKVHHelpData* entry = nullptr;
  QRect controlRect;
  QWidget* control = QApplication::widgetAt(globalPos);
  if (control == this) control = nullptr;
  if (control && AcceptsHelp(control->window())) {
    // Climbs until an entry is found: a label without one inside a group box that has one shows
    // the group box's help. The form itself is not looked up.
    for (QWidget* c = control; c && !IsForm(c); c = c->parentWidget()) {
      TKVHHelp* help = OwningHelp(c);
      TKVHLookup found = TKVHLookup::NotFound;
      if (help) found = help->HelpText().Lookup(c->objectName().toStdString(), &entry);
      // A circle of redirections ends the whole search; the parents are not tried.
      if (found == TKVHLookup::Cycle) {
        entry = nullptr;
        break;
      }
      if (found == TKVHLookup::Found) {
        // pos() is relative to the parent, so the parent maps it. The parent exists, because
        // IsForm ends the loop at any window.
        controlRect = QRect(c->parentWidget()->mapToGlobal(c->pos()), c->size());
        // The context is written into the form's list, so later lookups of this entry find it
        // already set.
        if (entry->HelpContext == 0) entry->HelpContext = ControlHelpContext(c);
        QWidget* form = c->window();
        form->raise();
        form->activateWindow();
        break;
      }
      entry = nullptr;
    }
  }
  // The popup copies what it shows: the form may free its help list while the popup is up.
  std::optional<TKVHHelpData> shown;
  if (entry) shown = *entry;
  // When help is shown, the handler waits until the popup closes.
  Finish(shown.has_value());
  if (shown) {
    TKVHShared& sh = Shared();
    // The popup is made once and reused; it has no parent, so it outlives the form that was
    // clicked.
    if (!sh.popup) sh.popup = new TKVHHelpPopup();
    sh.popup->ShowEntry(*shown, controlRect);
  }
}

void TKVHHelpMask::Finish(bool helpShown) {
  if (!helpShown) CallHelpDone(this);
  if (ActiveControl) ActiveControl->setFocus(Qt::OtherFocusReason);
  // The handler called above may have started a new mode; its mask is then in the shared state and
  // must not be cleared.
  if (Shared().mask == this) Shared().mask = nullptr;
  hide();
  // Finish can run inside one of the mask's own event handlers, so the mask must not be deleted at
  // once.
  deleteLater();
}

// ---------------------------------------------------------------------------------------------
// Popup

TKVHHelpPopup::TKVHHelpPopup() : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint) {
  setObjectName(QStringLiteral("KVHHelpPopup"));
  setAttribute(Qt::WA_TranslucentBackground);
  // The popup does not count as a window that keeps the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFocusPolicy(Qt::StrongFocus);
  PaintBox1 = new QWidget(this);
  PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
  PaintBox1->move(0, 0);
  // Presses on the box fall through to the popup, whose mousePressEvent handles them all; as the
  // box sits at (0, 0), the coordinates are the same.
  PaintBox1->setAttribute(Qt::WA_TransparentForMouseEvents);
  PaintBox1->installEventFilter(this);
}

void TKVHHelpPopup::ShowEntry(const TKVHHelpData& entry, const QRect& control) {
  TKVHShared& sh = Shared();
  // A popup still open goes through hideEvent first, which would otherwise clear the new text.
  if (isVisible()) hide();

  QObject::disconnect(appStateConnection_);
  appStateConnection_ = connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive && isVisible()) hide();
  });

  helpContext_ = entry.HelpContext;
  controlRect_ = control;
  boxColor_ = ColorFromKVH(sh.color);
  text_ = entry.Text.value_or(std::string());
  PaintBox1->setFont(sh.font);

  hasMore_ = helpContext_ != 0;
  const QFontMetrics fm(sh.font);
  QSize moreSize;
  if (hasMore_) {
    const QString more = FromAnsi(sh.moreText);
    moreSize = QSize(fm.horizontalAdvance(more), fm.height());
  }
  // Measured with the flags and the line-end conversion that PaintBox draws with, so that the
  // lines wrap alike. The height of 10 is no limit: the result grows with the text.
  const QRect extent = fm.boundingRect(QRect(0, 0, sh.maxWidth, 10), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                       HelpQString(text_));

  QScreen* screen = QGuiApplication::screenAt(control.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 640, 480);
  geometry_ = ComputeKVHPopupGeometry(extent.size(), hasMore_, moreSize, control, screenRect);

  PaintBox1->resize(geometry_.PaintBoxSize);
  // What lies behind the popup, so that its margins show the screen (darkened by the shadow)
  // also where the desktop does not blend windows; none where the screen cannot be read.
  behind_ = QPixmap();
  if (screen) {
    // grabWindow counts from the screen's corner: on a screen that starts at x 1920, a popup at
    // 2000 is read from 80. It must happen before show(), or the popup would be in its own
    // picture.
    const QRect b = geometry_.PopupBounds.translated(-screenRect.topLeft());
    behind_ = screen->grabWindow(0, b.x(), b.y(), b.width(), b.height());
  }
  setGeometry(geometry_.PopupBounds);
  // Tells hideEvent that an entry is up whose end has to be reported.
  showing_ = true;
  show();
  raise();
  update();
}

void TKVHHelpPopup::paintEvent(QPaintEvent*) {
  // The shadow: a 50 % dither that darkens what lies behind the right and bottom margins.
  QPainter p(this);
  if (!behind_.isNull()) p.drawPixmap(0, 0, behind_);
  // The fill runs under the box as well, but the child PaintBox1 is painted over it, so the shadow
  // shows only in the margins.
  p.fillRect(QRect(6, 6, width(), height()), QBrush(Qt::black, Qt::Dense4Pattern));
}

bool TKVHHelpPopup::eventFilter(QObject* watched, QEvent* e) {
  if (watched == PaintBox1 && e->type() == QEvent::Paint) {
    PaintBox(PaintBox1);
    // The event ends here, so the plain widget does no painting of its own.
    return true;
  }
  return QWidget::eventFilter(watched, e);
}

void TKVHHelpPopup::PaintBox(QWidget* box) {
  TKVHShared& sh = Shared();
  QPainter p(box);
  QFont font = sh.font;
  p.setFont(font);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(boxColor_);
  const QRect& b = geometry_.BoxRect;
  // A one-pixel pen draws one pixel beyond the given size: for a box 216 wide, a rectangle of 215
  // covers columns 0 to 215.
  p.drawRect(QRect(0, 0, b.width() - 1, b.height() - 1));
  p.setBackgroundMode(Qt::TransparentMode);
  p.drawText(geometry_.TextArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, HelpQString(text_));
  if (hasMore_) {
    font.setBold(!font.bold());
    p.setFont(font);
    p.drawText(geometry_.MoreRect, Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine, FromAnsi(sh.moreText));
  }
}

// The program's own help file, also after Using help or Printing Overview set another one.
void TKVHHelpPopup::OpenHelp() { ShowHelpTopic(helpContext_); }

void TKVHHelpPopup::mousePressEvent(QMouseEvent* e) {
  e->accept();
  const QPoint pos = e->position().toPoint();
  // A window of type Qt::Popup also receives presses outside it, with positions beyond its
  // rectangle.
  if (!rect().contains(pos)) {
    hide();  // a press elsewhere deactivates the popup
    return;
  }
  // Other buttons inside the popup leave it open.
  if (e->button() != Qt::LeftButton) return;
  if (hasMore_ && geometry_.MoreHitRect.contains(pos)) OpenHelp();
  hide();
}

// Any key closes the popup; F1 opens the help topic first if there is one.
void TKVHHelpPopup::keyPressEvent(QKeyEvent* e) {
  e->accept();
  if (e->key() == Qt::Key_F1 && hasMore_) OpenHelp();
  hide();
}

void TKVHHelpPopup::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // Lets each shown entry report its end once, even if the popup is hidden again.
  if (!showing_) return;
  showing_ = false;
  text_.clear();
  behind_ = QPixmap();
  QObject::disconnect(appStateConnection_);
  // Comes last, because the handler may start another help mode and must find this popup already
  // cleared.
  CallHelpDone(this);
}
