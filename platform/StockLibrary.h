// The paper-size library stocklib.so as the data core's stock paper source: loaded by absolute
// path from the program's directory, its two exports bound by name (a missing one is a load
// failure), each record copied out at once, the library closed when the source goes.
#pragma once

#include <memory>

#include "core/StockPapers.h"

// Opens stocklib.so; nullptr when it cannot be loaded or lacks an export.
std::unique_ptr<IStockPaperLibrary> OpenStockLib();
