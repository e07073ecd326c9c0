/*
 * Decides which titles may answer their Alt letter and rewrites the text of those that may not.
 * The set of taken letters is filled from the child's menus first, then from the bar's other menus
 * from left to right, and is only read for the tabs, so this order is the priority. The full title
 * waits in a dynamic property of the menu action or tab bar, so a later call still judges by the
 * real letter.
 */
#include "frame/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QVariant>
#include <QWidget>
#include <set>

#include "frame/MenuMerge.h"

namespace {

constexpr char kOriginal[] = "qdxMnemonicText";

// A title that may answer its letter gets it back; one that may not loses it.
template <class Get, class Set>
void Apply(QObject* holder, const char* key, bool allowed, Get get, Set set) {
  const QString text = get();
  const QVariant original = holder->property(key);
  if (allowed) {
    if (original.isValid() && text == MenuTitleText(original.toString())) set(original.toString());
    // Setting an invalid QVariant removes the dynamic property, so the next call starts from the
    // current text.
    holder->setProperty(key, QVariant());
  } else if (!MnemonicLetter(text).isNull()) {
    // Reached only while the text still has a mark, so a repeated refusal does not overwrite the
    // stored title with the stripped one.
    holder->setProperty(key, text);
    set(MenuTitleText(text));
  }
}

QChar LetterOf(QObject* holder, const char* key, const QString& text) {
  const QVariant original = holder->property(key);
  return MnemonicLetter(original.isValid() ? original.toString() : text);
}

void ApplyToAction(QAction* a, bool allowed) {
  Apply(
      a, kOriginal, allowed, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); });
}

void ApplyToTabs(QTabBar* tabs, bool allowed, const std::set<QChar>& taken) {
  for (int i = 0; i < tabs->count(); ++i) {
    // One tab bar holds many titles, so each index has a key of its own, such as qdxMnemonicText2
    // for the third tab.
    const QByteArray key = QByteArray(kOriginal) + QByteArray::number(i);
    const QChar letter = LetterOf(tabs, key.constData(), tabs->tabText(i));
    Apply(
        tabs, key.constData(), allowed && !taken.count(letter), [tabs, i] { return tabs->tabText(i); },
        [tabs, i](const QString& t) { tabs->setTabText(i, t); });
  }
}

}  // namespace

QChar MnemonicLetter(const QString& title) {
  // Stops one short of the end, since a closing "&" has no letter after it; "A && &b" skips the
  // pair and gives 'B'.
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

void ApplyMenuMnemonics(QMenuBar* bar, const QList<QMenu*>& childMenus, const std::vector<QWidget*>& children,
                        const QWidget* active) {
  std::set<QAction*> own;
  std::set<QChar> used;
  for (QMenu* m : childMenus) {
    if (!m) continue;
    own.insert(m->menuAction());
    const QChar letter = LetterOf(m->menuAction(), kOriginal, m->menuAction()->text());
    if (!letter.isNull()) used.insert(letter);
  }
  if (bar) {
    for (QAction* a : bar->actions()) {
      if (own.count(a)) {
        ApplyToAction(a, true);
        continue;
      }
      const QChar letter = LetterOf(a, kOriginal, a->text());
      // When two main menus share a letter, the one further left in the bar keeps it.
      const bool may = !used.count(letter);
      ApplyToAction(a, may);
      if (may && !letter.isNull()) used.insert(letter);
    }
  }
  for (QWidget* child : children) {
    if (!child) continue;
    for (QTabBar* tabs : child->findChildren<QTabBar*>()) ApplyToTabs(tabs, child == active, used);
  }
}
