// The page designer's rulers along the top (THRuler) and left (TVRuler) of the paper: a scale in
// inches or centimetres over the paper length the ruler spans, and a sunken band between two
// marker positions that shows the extent of the selection. They know nothing of the designer,
// which sets their length, units and markers. Where the ticks go comes from core/RulerTicks.h;
// every paint draws the scale and the band afresh (no off-screen copy of the whole ruler).
#pragma once

#include <QColor>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "core/RulerTicks.h"

enum THTickmarks : int { tmTop = 0, tmBottom = 1 };
enum TVTickmarks : int { tmLeft = 0, tmRight = 1 };

// What the two rulers share; the orientation decides the scale and where the numbers go.
class TRuler : public QWidget {
  Q_OBJECT

 public:
  // Lengths and markers are 16-bit values: held to -32768..32767.
  static constexpr int kMaxPixels = 32767;

  TUnits Units() const { return units_; }
  void SetUnits(TUnits units);
  // The paper length the ruler spans, in millimetres; 0 or less follows the screen's resolution.
  int RulerLength() const { return rulerLength_; }
  void SetRulerLength(int millimetres);
  int Marker1() const { return marker1_; }
  int Marker2() const { return marker2_; }
  void SetMarker1(int pixels);
  void SetMarker2(int pixels);
  void SetMarkers(int marker1, int marker2);
  // Switches between inches and centimetres.
  void FlipUnits();
  QColor Color() const { return color_; }
  void SetColor(const QColor& colour);

  // The ticks the ruler draws at its present size and units.
  std::vector<TRulerTick> Ticks() const;
  // The band it draws (from, to along the ruler), none when the markers give none.
  std::optional<std::pair<int, int>> Band() const;
  // The pixels along the ruler (its width or height, at most 32767).
  int LengthInPixels() const;

 protected:
  TRuler(TRulerOrientation orientation, QWidget* parent);
  // The edge the ticks grow from is the far one (bottom or right).
  virtual bool TicksFromFarEdge() const = 0;
  void paintEvent(QPaintEvent* event) override;

 private:
  void DrawNumber(QPainter& painter, int number, int x, int y) const;
  void DrawBand(QPainter& painter) const;

  TRulerOrientation orientation_;
  TUnits units_ = Inches;
  int rulerLength_ = 0;
  int marker1_ = 0;
  int marker2_ = 0;
  QColor color_;
};

class THRuler : public TRuler {
  Q_OBJECT

 public:
  // 200 x 33 pixels, ticks from the top.
  explicit THRuler(QWidget* parent = nullptr);
  THTickmarks Tickmarks() const { return tickmarks_; }
  void SetTickmarks(THTickmarks tickmarks);

 protected:
  bool TicksFromFarEdge() const override { return tickmarks_ == tmBottom; }

 private:
  THTickmarks tickmarks_ = tmTop;
};

class TVRuler : public TRuler {
  Q_OBJECT

 public:
  // 33 x 200 pixels, ticks from the left.
  explicit TVRuler(QWidget* parent = nullptr);
  TVTickmarks Tickmarks() const { return tickmarks_; }
  void SetTickmarks(TVTickmarks tickmarks);

 protected:
  bool TicksFromFarEdge() const override { return tickmarks_ == tmRight; }

 private:
  TVTickmarks tickmarks_ = tmLeft;
};
