// The progress meter: a sunken bar filled in proportion to Value / Max, with the percentage in
// its middle. A Max of 0 or below shows an empty bar; Value is kept within 0..Max.
#pragma once

#include <QWidget>

class TEPMeter : public QWidget {
  Q_OBJECT

 public:
  explicit TEPMeter(QWidget* parent = nullptr);

  int Max() const { return max_; }
  void SetMax(int max);
  int Value() const { return value_; }
  void SetValue(int value);
  // The whole percentage shown, 0..100.
  int Percent() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int max_ = 100;
  int value_ = 0;
};
