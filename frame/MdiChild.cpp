/*
 * Wraps a child in an MDI sub-window that asks it before closing, keeps one creator function per
 * child kind, and reads a child's frame placement. A close runs CloseQuery and then CloseChild,
 * and either can refuse. Once both agree, closed_ stays set and later closes pass unasked.
 */
#include "frame/MdiChild.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <array>

namespace {

// Built on first use, so even a registration during static initialisation finds it ready; a kind
// without one yields an empty function.
std::array<TChildCreator, 6>& Creators() {
  static std::array<TChildCreator, 6> creators;
  return creators;
}

}  // namespace

void ActivateChild(IMdiChild& child) {
  TMdiChildWindow* sub = TMdiChildWindow::Of(child);
  if (!sub || sub->IsClosed()) return;
  if (sub->isMinimized())
    sub->showNormal();
  else if (!sub->isVisible())
    sub->show();
  if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  sub->raise();
}

TMdiChildWindow::TMdiChildWindow(IMdiChild& child) : child_(&child) {
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget* widget = child.ChildWidget();
  setWidget(widget);
}

TMdiChildWindow::~TMdiChildWindow() { closed_ = true; }

// For callers that already have the child's consent: skips CloseQuery, but CloseChild can still
// refuse, giving false.
bool TMdiChildWindow::CloseAnswered() {
  if (closed_) return true;
  answered_ = true;
  close();
  answered_ = false;
  return closed_;
}

TMdiChildWindow* TMdiChildWindow::Of(const IMdiChild& child) {
  // The nearest enclosing sub-window decides; if it wraps another child, the answer is nullptr.
  for (QWidget* w = const_cast<IMdiChild&>(child).ChildWidget(); w; w = w->parentWidget())
    if (auto* sub = qobject_cast<TMdiChildWindow*>(w)) return sub->child_ == &child ? sub : nullptr;
  return nullptr;
}

void TMdiChildWindow::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  const bool asked = answered_;
  // Consumed before child code runs, so a nested or later close asks again.
  answered_ = false;
  if (!asked && !child_->CloseQuery()) {
    event->ignore();
    return;
  }
  if (!child_->CloseChild()) {
    event->ignore();
    return;
  }
  closed_ = true;
  // The child has closed: the sub-window goes whatever its widget's own close handler says.
  QMdiSubWindow::closeEvent(event);
  event->accept();
}

void TChildFactory::Register(TChildKind kind, TChildCreator creator) {
  Creators()[static_cast<std::size_t>(kind)] = std::move(creator);
}

const TChildCreator& TChildFactory::Creator(TChildKind kind) { return Creators()[static_cast<std::size_t>(kind)]; }

TChildFrameState ChildFrameState(QWidget* child) {
  auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  const QWidget* frame = sub ? static_cast<QWidget*>(sub) : child;
  const int state = frame->isMinimized() ? 1 : frame->isMaximized() ? 2 : 0;
  return {sub, frame->geometry(), state};
}
