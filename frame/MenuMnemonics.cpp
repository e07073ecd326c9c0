#include "frame/MenuMnemonics.h"

#include <QAction>
#include <QMenuBar>
#include <QTabBar>
#include <QVariant>
#include <QWidget>
#include <set>

namespace {

constexpr char kOriginal[] = "qdxMnemonicText";

QString Stripped(const QString& title) {
  QString out;
  for (qsizetype i = 0; i < title.size(); ++i) {
    if (title[i] == QLatin1Char('&')) {
      if (i + 1 < title.size() && title[i + 1] == QLatin1Char('&')) out += title[++i];
      continue;
    }
    out += title[i];
  }
  return out;
}

// A title that may answer its letter gets it back; one that may not loses it.
template <class Get, class Set>
void Apply(QObject* holder, const char* key, bool allowed, Get get, Set set) {
  const QString text = get();
  const QVariant original = holder->property(key);
  if (allowed) {
    if (original.isValid() && text == Stripped(original.toString())) set(original.toString());
    holder->setProperty(key, QVariant());
  } else if (!MnemonicLetter(text).isNull()) {
    holder->setProperty(key, text);
    set(Stripped(text));
  }
}

QChar LetterOf(QObject* holder, const char* key, const QString& text) {
  const QVariant original = holder->property(key);
  return MnemonicLetter(original.isValid() ? original.toString() : text);
}

void ApplyToBar(QMenuBar* bar, bool allowed, const std::set<QChar>* taken, std::set<QChar>* used) {
  for (QAction* a : bar->actions()) {
    const QChar letter = LetterOf(a, kOriginal, a->text());
    const bool may = allowed && !(taken && taken->count(letter));
    Apply(
        a, kOriginal, may, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); });
    if (may && used && !letter.isNull()) used->insert(letter);
  }
}

void ApplyToTabs(QTabBar* tabs, bool allowed, const std::set<QChar>& taken) {
  for (int i = 0; i < tabs->count(); ++i) {
    const QByteArray key = QByteArray(kOriginal) + QByteArray::number(i);
    const QChar letter = LetterOf(tabs, key.constData(), tabs->tabText(i));
    Apply(
        tabs, key.constData(), allowed && !taken.count(letter), [tabs, i] { return tabs->tabText(i); },
        [tabs, i](const QString& t) { tabs->setTabText(i, t); });
  }
}

}  // namespace

QChar MnemonicLetter(const QString& title) {
  for (qsizetype i = 0; i + 1 < title.size(); ++i) {
    if (title[i] != QLatin1Char('&')) continue;
    if (title[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return title[i + 1].toUpper();
  }
  return {};
}

void ApplyMenuMnemonics(QMenuBar* mainBar, const std::vector<QWidget*>& children, const QWidget* active) {
  std::set<QChar> used;
  for (QWidget* child : children) {
    if (!child) continue;
    const bool isActive = child == active;
    std::set<QChar> childLetters;
    for (QMenuBar* bar : child->findChildren<QMenuBar*>()) ApplyToBar(bar, isActive, nullptr, &childLetters);
    for (QTabBar* tabs : child->findChildren<QTabBar*>()) ApplyToTabs(tabs, isActive, childLetters);
    if (isActive) used = childLetters;
  }
  if (mainBar) ApplyToBar(mainBar, true, &used, nullptr);
}
