/*
 * Translates between Qt objects and the toolkit-free records of the core: placements, font
 * settings, recent files and hints are converted here, with texts changing between QString and the
 * core's byte strings on the way. InstallCommonServices has to run once the application object
 * exists, since it reads the program's path and the primary screen. It hands the core its
 * services, QtEventPump among them, as function pointers.
 */
#include "platform/CommonForms.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cmath>

#include "core/CommonText.h"
#include "core/ImportText.h"
#include "platform/FormFont.h"
#include "platform/OwnerDraw.h"
#include "platform/SecretStore.h"
#include "platform/SerialPort.h"
#include "platform/TextCodec.h"

namespace {

// The widest a recently used file's name is shown in the File menu, in average characters.
constexpr int kMRUTextChars = 60;

constexpr const char* kSystemFontName = "MS Sans Serif";

// A point is 1/72 inch: 8 points at 96 pixels per inch give 10.67, rounded to 11.
int PixelsOfPoints(int points) {
  return static_cast<int>(std::lround(static_cast<double>(points) * ScreenPixelsPerInchY() / 72.0));
}

}  // namespace

void ApplyFormPlacement(QWidget& form, const TFormPlacement& placement) {
  if (!form.isWindow()) return;
  const Qt::WindowStates before = form.windowState();
  // Only these three bits are replaced; others, such as Qt::WindowActive, carry over into the new
  // state.
  const Qt::WindowStates normal = before & ~(Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
  Qt::WindowStates state = before;
  switch (placement.State) {
    case kStateMaximised: state = normal | Qt::WindowMaximized; break;
    case kStateMinimised: state = normal | Qt::WindowMinimized; break;
    case kStateNormal: state = normal; break;
    default: break;  // the form keeps its state
  }
  // Setting the bounds gives a maximised form its normal bounds and makes it normal; the state
  // is put back afterwards.
  form.move(placement.Left, placement.Top);
  form.resize(placement.Width, placement.Height);
  if (form.windowState() != state) form.setWindowState(state);
}

TFormPlacement FormPlacementOf(const QWidget& form) {
  TFormPlacement p;
  const Qt::WindowStates s = form.windowState();
  // Minimised is tested first because a window can carry the minimised and maximised bits
  // together. Full screen has no value of its own and is stored as maximised.
  p.State = (s & Qt::WindowMinimized)                            ? kStateMinimised
            : (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) ? kStateMaximised
                                                                 : kStateNormal;
  // x() and y() include the window frame while width() and height() leave it out, which is the
  // same convention that move() and resize() use in ApplyFormPlacement.
  p.Top = form.y();
  p.Left = form.x();
  p.Width = form.width();
  p.Height = form.height();
  return p;
}

QFont FontFromSettings(const TFontSettings& settings) {
  const int points = settings.Size > 0 ? settings.Size : 8;
  QFont font = FormFont(FromAnsi(settings.Name), PixelsOfPoints(points), settings.Bold);
  font.setItalic(settings.Italic);
  font.setUnderline(settings.Underline);
  font.setStrikeOut(settings.StrikeOut);
  return font;
}

QColor FontColourFromSettings(const TFontSettings& settings) {
  // Values with the high byte set name system colours, which the screen font does not use.
  return (settings.Color & 0xFF000000) ? QColor(Qt::black) : ToQColor(settings.Color);
}

TFontSettings FontSettingsOf(const QFont& font, const QColor& colour) {
  TFontSettings s;
  const QFont system = FormFont(QLatin1String(kSystemFontName), 11);
  s.Name = font.family() == system.family() ? std::string(kSystemFontName) : ToAnsi(font.family());
  const int ppi = ScreenPixelsPerInchY();
  // Qt reports -1 for the unit in which the size was not given, so pixels are tried first and
  // points second. At 96 pixels per inch, 11 pixels give 8.25 and are stored as 8, which
  // FontFromSettings turns back into 11.
  if (font.pixelSize() > 0)
    s.Size = static_cast<int>(std::lround(font.pixelSize() * 72.0 / ppi));
  else if (font.pointSize() > 0)
    s.Size = font.pointSize();
  s.Color = FromQColor(colour);
  s.Bold = font.bold();
  s.Italic = font.italic();
  s.Underline = font.underline();
  s.StrikeOut = font.strikeOut();
  return s;
}

void RefreshMRUMenu(QAction* separator, QMenu* menu) {
  if (!separator || !menu) return;
  const QList<QAction*> actions = menu->actions();
  // The slots are found by position alone, so their actions must directly follow the separator. A
  // separator that is not in this menu leaves everything unchanged.
  const qsizetype at = actions.indexOf(separator);
  if (at < 0) return;
  for (int i = 0; i < kMRUCount && at + 1 + i < actions.size(); ++i) {
    QAction* item = actions[at + 1 + i];
    const std::string& name = MRUList()[static_cast<std::size_t>(i)].Name;
    // The menu shows the number as the accelerator and every "&" of the name as itself.
    // A long path gives up its middle: the menu stays narrow and the file's name shows.
    const QFontMetrics metrics(menu->font());
    QString text =
        metrics.elidedText(FromNativePath(name), Qt::ElideMiddle, kMRUTextChars * metrics.averageCharWidth());
    // Doubling comes after the eliding, so the extra characters do not count towards the width and
    // no pair is cut in half.
    text.replace(QLatin1Char('&'), QLatin1String("&&"));
    item->setText(QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + text);
    item->setVisible(!name.empty());
  }
  separator->setVisible(!MRUList()[0].Name.empty());
}

void ApplyHint(QObject* target, const std::string& hint) {
  const QString tip = FromAnsi(HintToolTip(hint));
  const QString status = FromAnsi(HintStatusText(hint));
  // A null target, or an object that is neither an action nor a widget, fails both casts and is
  // ignored.
  if (auto* action = qobject_cast<QAction*>(target)) {
    action->setToolTip(tip);
    action->setStatusTip(status);
  } else if (auto* widget = qobject_cast<QWidget*>(target)) {
    widget->setToolTip(tip);
    widget->setStatusTip(status);
  }
}

void UpdateReportLinkHints(QObject* printLink1, QObject* printLink2, QObject* printLink3,
                           const std::array<std::string, 3>& linkNames) {
  QObject* targets[] = {printLink1, printLink2, printLink3};
  for (int i = 0; i < 3; ++i)
    if (targets[i]) ApplyHint(targets[i], ReportLinkHint(i + 1, linkNames[static_cast<std::size_t>(i)]));
}

void QtEventPump(int maxWaitMs) {
  // No event loop can run without an application object, so the thread just sleeps.
  if (!QCoreApplication::instance()) {
    QThread::msleep(static_cast<unsigned long>(std::max(maxWaitMs, 0)));
    return;
  }
  // This nested loop also delivers user input and other timers, so slots may have changed the
  // program's state by the time the wait returns.
  QEventLoop loop;
  QTimer::singleShot(std::max(maxWaitMs, 0), &loop, &QEventLoop::quit);
  loop.exec();
}

void InstallCommonServices() {
  SetProgramFile(ToNativePath(QCoreApplication::applicationFilePath()));
  SetVersionResource(QDX_VERSION, QDX_VERSION);
  // The cast fails for a plain QCoreApplication, which has no screens; the resolution is then not
  // set here.
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    if (const QScreen* screen = app->primaryScreen())
      SetScreenPixelsPerInch(static_cast<int>(std::lround(screen->logicalDotsPerInchX())),
                             static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
  }
  SetEventPump(&QtEventPump);
  InstallSecretStore();
  InstallSerialPorts();
  SetUtf8Converter(&Utf8ToAnsi);
}
