/*
 * Runs a splitter drag in three steps: BeginTrack records the splitter and pane and shows the bar,
 * TrackTo moves it, and EndTrack hides it and resizes the pane once. A non-null Splitter is what
 * marks a drag in progress. Position stays in the splitter's own coordinates throughout; BarRect
 * converts it to the form's for drawing, EndTrack to the pane's for the new size.
 */
#include "frame/SplitControl.h"

#include <QPainter>
#include <algorithm>

namespace {

// The bar: inverts what lies beneath it (white with exclusive or), over every control of the form.
class TSplitBar : public QWidget {
 public:
  explicit TSplitBar(QWidget* form) : QWidget(form) {
    setObjectName(QStringLiteral("SplitBar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(rect(), Qt::white);
  }
};

}  // namespace

TSplitControl::TSplitControl(QWidget* form) : Form(form) {}

// The form owns the bar as its child; if the form went first, the QPointer is already null and
// nothing is deleted twice.
TSplitControl::~TSplitControl() { delete bar_.data(); }

void TSplitControl::BeginTrack(QWidget* splitter, QWidget* pane) {
  if (!Form || !splitter) return;
  if (IsTracking()) EndTrack();
  // The splitter holds the mouse from its button press until the release.
  Splitter = splitter;
  Pane = pane;
  // A square splitter counts as vertical.
  Horizontal = splitter->width() > splitter->height();
  Position = QPoint(0, 0);
  if (!bar_) bar_ = new TSplitBar(Form);
  DrawBar();
}

QRect TSplitControl::BarRect() const {
  if (!Form || !Splitter) return QRect();
  auto toForm = [this](QPoint p) { return Form->mapFromGlobal(Splitter->mapToGlobal(p)); };
  const QPoint start = toForm(Position);
  if (Horizontal) {
    // The bar is centred on the position: with a splitter 4 high and a position at form y 110, it
    // covers y 108 to 111.
    const int thickness = Splitter->height();
    const int end = toForm(QPoint(Splitter->width(), 0)).x();
    return QRect(start.x(), start.y() - thickness / 2, end - start.x(), thickness);
  }
  const int thickness = Splitter->width();
  const int end = toForm(QPoint(0, Splitter->height())).y();
  return QRect(start.x() - thickness / 2, start.y(), thickness, end - start.y());
}

void TSplitControl::DrawBar() {
  if (!bar_) return;
  // Each call flips between shown and hidden, so TrackTo calls it in pairs around the change of
  // Position.
  barDrawn_ = !barDrawn_;
  if (!barDrawn_) {
    bar_->hide();
    return;
  }
  bar_->setGeometry(BarRect());
  bar_->raise();
  bar_->show();
}

void TSplitControl::TrackTo(int x, int y) {
  if (!IsTracking()) return;
  DrawBar();
  if (Horizontal)
    Position.setY(y);
  else
    Position.setX(x);
  DrawBar();
}

void TSplitControl::EndTrack() {
  if (!IsTracking()) return;
  if (barDrawn_) DrawBar();
  QWidget* splitter = Splitter;
  QWidget* pane = Pane;
  QPoint inPane;
  if (pane) inPane = pane->mapFromGlobal(splitter->mapToGlobal(Position));
  Splitter = nullptr;
  if (!pane || !Form) return;
  if (Horizontal)
    pane->resize(pane->width(), std::max(0, std::min(inPane.y(), Form->height() - 4)));
  else
    pane->resize(std::max(0, std::min(inPane.x(), Form->width() - 4)), pane->height());
}
