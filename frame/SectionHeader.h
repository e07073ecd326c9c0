// A header control of named sections over an event list: the section widths are set by the
// owner and reported after the user drags one (OnSized). The last section takes the rest.
#pragma once

#include <QHeaderView>
#include <QStringList>
#include <functional>

class QStandardItemModel;

class TSectionHeader : public QHeaderView {
  Q_OBJECT

 public:
  TSectionHeader(const QStringList& captions, QWidget* parent);

  int SectionWidth(int i) const { return sectionSize(i); }
  void SetSectionWidth(int i, int width);
  // The right edge of section i (the sum of the widths of sections 0..i).
  int SectionRight(int i) const;

  std::function<void()> OnSized;

 private:
  QStandardItemModel* model_;
  int setting_ = 0;
};
