/*
 * Shows the captions through a model without rows and uses a counter to keep the owner's own width
 * changes from being reported back to it.
 */
#include "frame/SectionHeader.h"

#include <QStandardItemModel>
#include <algorithm>

TSectionHeader::TSectionHeader(const QStringList& captions, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), model_(new QStandardItemModel(0, static_cast<int>(captions.size()), this)) {
  model_->setHorizontalHeaderLabels(captions);
  setModel(model_);
  setStretchLastSection(true);
  setSectionsMovable(false);
  setSectionsClickable(false);
  setHighlightSections(false);
  setMinimumSectionSize(4);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(fontMetrics().height() + 8);
  // The signal also comes when the stretched last section follows a new header width, not just
  // after a drag.
  connect(this, &QHeaderView::sectionResized, this, [this] {
    if (setting_ == 0 && OnSized) OnSized();
  });
}

void TSectionHeader::SetSectionWidth(int i, int width) {
  // resizeSection emits sectionResized before it returns, so the handler sees a count above 0.
  ++setting_;
  resizeSection(i, std::max(width, 4));
  --setting_;
}

int TSectionHeader::SectionRight(int i) const {
  int right = 0;
  // Widths 100, 80 and 60 give 180 for i = 1; an i past the end gives the full 240, a negative one
  // 0.
  for (int k = 0; k <= i && k < count(); ++k) right += sectionSize(k);
  return right;
}
