/*
 * Collects button builders under string keys and gives them the means to fill a tool-bar page.
 * RegisterToolButtons stores a builder and sets the main form's hook, which later runs the stored
 * ones against the form; a builder can wrap a page in TToolPage and add buttons and gaps from left
 * to right.
 */
#include "frame/ToolPage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <map>

#include "frame/MainForm.h"
#include "platform/CommonForms.h"

namespace {

constexpr int kButtonSize = 25;

std::map<std::string, std::function<void(TMainForm&)>>& Builders() {
  // Created on first use, so a registration made during static initialization finds the map ready.
  static std::map<std::string, std::function<void(TMainForm&)>> builders;
  return builders;
}

}  // namespace

void RegisterToolButtons(const std::string& key, std::function<void(TMainForm&)> create) {
  Builders()[key] = std::move(create);
  MainFormHooks().CreateToolButtons = [](TMainForm& form) {
    // The map is read when the hook runs, so later registrations are included; builders run in key
    // order, not in order of registration.
    for (const auto& [name, build] : Builders())
      if (build) build(form);
  };
}

// The page must already have a QHBoxLayout, since the cast is unchecked.
TToolPage::TToolPage(QWidget* page) : page_(page), layout_(static_cast<QHBoxLayout*>(page->layout())) {}

QToolButton* TToolPage::Add(const char* name, const QIcon& icon, const char* hint, std::function<void()> click) {
  auto* b = new QToolButton(page_);
  b->setObjectName(QLatin1String(name));
  b->setAutoRaise(true);
  b->setFixedSize(kButtonSize, kButtonSize);
  b->setIcon(icon);
  b->setIconSize(QSize(16, 16));
  ApplyHint(b, std::string(hint) + "|");
  layout_->addWidget(b);
  if (click) QObject::connect(b, &QToolButton::clicked, b, [click = std::move(click)] { click(); });
  return b;
}

void TToolPage::Gap() { layout_->addSpacing(6); }

QIcon TextIcon(const QString& text) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QFont f = QApplication::font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, text);
  return QIcon(pm);
}

void CloseActiveChild() {
  if (!MainForm) return;
  if (IMdiChild* child = MainForm->ActiveMdiChild())
    if (TMdiChildWindow* sub = TMdiChildWindow::Of(*child)) sub->close();
}
