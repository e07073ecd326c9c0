/*
 * Builds a fixed-size box from absolutely placed labels, frames and a picture painted at run time.
 * The constructor creates the widgets, lets FormCreate fill in the caption and version, and
 * centres the result. MakeSplash then reshapes a finished box into the splash window, so it relies
 * on the label geometry set during construction. Both forms share CentreOnScreen, which works from
 * the current size and therefore has to run after each resize.
 */
#include "frame/AboutBox.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include "core/CommonFiles.h"
#include "platform/FormFont.h"
#include "platform/TextCodec.h"

namespace {

// The positions in the constructor are absolute within this area, so they have to be adjusted
// along with it.
constexpr int kClientWidth = 393;
constexpr int kClientHeight = 258;

// The parent owns the label, so callers keep only a plain pointer.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& bounds, bool bold,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setFont(FormFont(QStringLiteral("MS Sans Serif"), 11, bold));
  label->setAlignment(align);
  label->setGeometry(bounds);
  return label;
}

QFrame* MakeBevel(QWidget* parent, const char* name, const QRect& bounds) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QLatin1String(name));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(bounds);
  return frame;
}

}  // namespace

QPixmap ProgramPicture(int size) {
  QPixmap pm(size, size);
  // A new pixmap's contents are undefined until filled; transparency keeps the area around the
  // book clear.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // All coordinates below are on a 64 by 64 grid; a size of 32 halves them. Later shapes cover
  // earlier ones, so the drawing order matters.
  p.scale(size / 64.0, size / 64.0);
  // The cover, the pages and the index tabs of an address book.
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.setBrush(QColor(128, 0, 0));
  p.drawRoundedRect(QRectF(8, 6, 42, 52), 4, 4);
  p.setBrush(QColor(250, 248, 236));
  p.drawRect(QRectF(13, 10, 35, 44));
  const QColor tabs[] = {QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255)};
  for (int i = 0; i < 4; ++i) {
    p.setBrush(tabs[i]);
    p.drawRoundedRect(QRectF(48, 12 + i * 10.5, 8, 8), 2, 2);
  }
  // A card with a name and lines of an address.
  p.setPen(QPen(QColor(0, 0, 128), 2));
  p.drawLine(QPointF(18, 18), QPointF(42, 18));
  p.setPen(QPen(QColor(90, 90, 90), 1.2));
  // Lines at y 26, 32, 38 and 44 end alternately at x 38 and 32, giving a ragged right edge.
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(18, 26 + i * 6), QPointF(38 - (i % 2) * 6, 26 + i * 6));
  // The spine's rings.
  p.setPen(QPen(QColor(192, 192, 192), 2));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < 5; ++i) p.drawEllipse(QRectF(5, 11 + i * 9.5, 7, 5));
  return pm;
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  setFont(FormFont(QStringLiteral("MS Sans Serif"), 11));
  setFixedSize(kClientWidth, kClientHeight);

  Border = MakeBevel(this, "Border", QRect(0, 0, kClientWidth, kClientHeight));
  Border->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Border->setLineWidth(2);
  // Hidden in the dialog form; MakeSplash shows it and raises it, because widgets created later
  // lie above it.
  Border->hide();

  Bevel1 = MakeBevel(this, "Bevel1", QRect(8, 8, 375, 190));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(20, 20, 100, 100);
  // Without this the panel would not paint its teal window colour.
  Panel1->setAutoFillBackground(true);
  QPalette teal = Panel1->palette();
  teal.setColor(QPalette::Window, QColor(0, 128, 128));
  Panel1->setPalette(teal);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(ProgramPicture(64));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setGeometry(2, 2, 96, 96);

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Velmo Address"), QRect(136, 22, 235, 18), true);
  VersionText =
      MakeLabel(this, "VersionText", QString(), QRect(136, 44, 235, 18), true, Qt::AlignRight | Qt::AlignVCenter);
  Label2 =
      MakeLabel(this, "Label2", QStringLiteral("Address books, diaries and reminders"), QRect(136, 82, 235, 16), false);
  Label3 = MakeLabel(this, "Label3", QStringLiteral("with printing, dialling, export and import"),
                     QRect(136, 100, 235, 16), false);
  Label4 = MakeLabel(this, "Label4", QStringLiteral("A personal organiser for the Linux desktop"),
                     QRect(20, 150, 351, 16), false);
  LegalNote =
      MakeLabel(this, "LegalNote", QStringLiteral("This program is provided as is, without warranty of any kind."),
                QRect(8, 204, 375, 17), false, Qt::AlignCenter);

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(159, 226, 75, 25);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

  FormCreate();
  CentreOnScreen();
}

void TAboutBox::FormCreate() {
  setWindowTitle(QStringLiteral("Velmo Address for Windows 3.x"));
  // The leading :: is needed because the label member of the same name hides the function.
  VersionText->setText(FromAnsi(::VersionText()) + QStringLiteral("-16"));
}

void TAboutBox::MakeSplash() {
  Border->show();
  Border->raise();
  // Changing window flags hides a widget, so the caller has to show the box after MakeSplash.
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setWindowTitle(QString());
  Button1->hide();
  const QRect note = LegalNote->geometry();
  // From the note's rectangle this gives 8 + 375 + 10 = 393 wide and 204 + 17 + 10 = 231 high,
  // which cuts off the button row.
  setFixedSize(note.x() + note.width() + 10, note.y() + note.height() + 10);
  CentreOnScreen();
}

// The result is Accepted however the box is closed, so callers cannot tell Escape from OK.
void TAboutBox::reject() { accept(); }

void TAboutBox::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Keeps the border on the edge when MakeSplash shrinks the box.
  Border->setGeometry(rect());
}

void TAboutBox::CentreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the box stays where it is.
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}
