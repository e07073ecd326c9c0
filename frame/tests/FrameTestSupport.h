// What the main-window tests share: a private configuration and data directory, the program's
// globals reset, and a fake MDI child that records what the main window asks of it.
#pragma once

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/CommonFiles.h"
#include "core/ProgramSettings.h"
#include "core/WinText.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/SettingsHome.h"
#include "core/tests/support/TempDir.h"
#include "frame/MdiChild.h"
#include "frame/ProgramFlags.h"
#include "platform/FileTypeRegistration.h"

// The configuration directory ($XDG_CONFIG_HOME/quilldex) and the data directory of a test, and
// the program-wide state back at its start values.
class TFrameHome {
 public:
  TFrameHome() : data_("XDG_DATA_HOME", (Dir().Path() / "data").string()) {
    Reset();
    CreateFindRule();  // as at start-up
    previousRefresher_ = SetDesktopCacheRefresher([this](const QString&) { ++cacheRefreshes; });
  }
  ~TFrameHome() {
    SetDesktopCacheRefresher(std::move(previousRefresher_));
    Reset();
  }
  int cacheRefreshes = 0;

  std::string Config() const { return settings_.Config(); }
  std::string Ini() const { return settings_.Ini(); }
  // A file of the test's own (created with some bytes when `create`).
  std::string File(const std::string& name, bool create = true) const {
    const std::string path = (Dir().Path() / name).string();
    if (create) WriteBytes(path, "contents");
    return path;
  }
  const TTempDir& Dir() const { return settings_.Dir(); }

 private:
  static void Reset() {
    CloseProgramIni();
    FreeFindRule();
    Options() = DefaultOptions();
    for (auto& item : MRUList()) item = TMRUItem{};
    TChildFactory::Register(TChildKind::Book, {});
    TChildFactory::Register(TChildKind::Diary, {});
    CalendarOpen = PreviewOpen = DesignerOpen = MainClosing = false;
  }

  TDesktopCacheRefresher previousRefresher_;
  TSettingsHome settings_;
  TEnvVar data_;
};

// A child window that answers from its settings and writes what it was asked to a shared log.
class TFakeChild : public QWidget, public IMdiChild {
 public:
  TFakeChild(TChildKind kind, std::string fileName, std::vector<std::string>* log = nullptr)
      : kind_(kind), fileName_(std::move(fileName)), log_(log) {
    setWindowTitle(QString::fromStdString(ExtractFileName(fileName_)));
    resize(200, 120);
  }

  TChildKind ChildKind() const override { return kind_; }
  QWidget* ChildWidget() override { return this; }
  std::string ChildFileName() const override { return fileName_; }
  std::string ChildFileTitle() const override { return fileName_.empty() ? "" : UpperCase(ExtractFileName(fileName_)); }
  bool CloseQuery() override {
    ++queries;
    Log("query " + Name());
    return agree;
  }
  bool CloseChild() override {
    ++closes;
    Log("close " + Name());
    if (onClose) onClose();
    return closeAgrees;
  }
  void ActivateIfFileMessage(const std::string& title) override {
    Log("1025 " + Name() + " " + title);
    if (!fileName_.empty() && SameText(title, ChildFileTitle())) ActivateChild(*this);
  }
  void ApplyScreenFont(const QFont& font) override {
    ++fontChanges;
    lastFont = font;
  }
  void ApplyDisplayOptions() override { ++displayApplies; }
  QList<QMenu*> ChildMenus() override { return menus; }

  // A menu of the child's own with one item; the item's short cut (when given) belongs to the
  // child's widget, and each trigger counts in `triggered`.
  QMenu* AddMenu(const QString& title, const QKeySequence& shortcut = QKeySequence()) {
    auto* menu = new QMenu(title, this);
    QAction* item = menu->addAction(title + QStringLiteral(" item"));
    if (!shortcut.isEmpty()) {
      item->setShortcut(shortcut);
      item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      addAction(item);
    }
    QObject::connect(item, &QAction::triggered, [this] { ++triggered; });
    menus << menu;
    return menu;
  }

  std::string Name() const {
    return fileName_.empty() ? "kind" + std::to_string(int(kind_)) : ExtractFileName(fileName_);
  }

  bool agree = true;
  bool closeAgrees = true;
  int queries = 0;
  int closes = 0;
  int fontChanges = 0;
  int displayApplies = 0;
  int triggered = 0;
  QList<QMenu*> menus;
  QFont lastFont;
  std::function<void()> onClose;

 private:
  void Log(const std::string& line) {
    if (log_) log_->push_back(line);
  }
  TChildKind kind_;
  std::string fileName_;
  std::vector<std::string>* log_;
};
