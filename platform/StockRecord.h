// The paper record of stocklib.so as the data core's stock paper record (the 6-byte reals
// decoded, the name's length byte honoured). Header-only and Qt-free: the program's stock source
// and the samples tool, which links the library directly, both use it.
#pragma once

#include <string>

#include "core/Real48.h"
#include "core/StockPapers.h"
#include "stocklib/StockLib.h"

inline TStockPaperRecord StockRecordOf(const TStockPaper& raw) {
  TStockPaperRecord record;
  record.Name.assign(reinterpret_cast<const char*>(raw.Name + 1), raw.Name[0]);
  record.PaperId = raw.PaperId;
  record.Units = raw.Units;
  record.Width = real48::Decode(raw.Width);
  record.Height = real48::Decode(raw.Height);
  record.TopMargin = real48::Decode(raw.TopMargin);
  record.LeftMargin = real48::Decode(raw.LeftMargin);
  record.LabelWidth = real48::Decode(raw.LabelWidth);
  record.LabelHeight = real48::Decode(raw.LabelHeight);
  record.HorzGap = real48::Decode(raw.HorzGap);
  record.VertGap = real48::Decode(raw.VertGap);
  record.Across = raw.Across;
  record.Down = raw.Down;
  return record;
}
