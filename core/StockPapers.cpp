/*
 * Holds the one replaceable opener and turns both a missing opener and one that throws into a null
 * library, so callers need to test only the pointer.
 */
#include "core/StockPapers.h"

#include <utility>

namespace {
TStockLibraryOpener& Opener() {
  static TStockLibraryOpener opener;
  return opener;
}
}  // namespace

TStockLibraryOpener SetStockLibraryOpener(TStockLibraryOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

std::unique_ptr<IStockPaperLibrary> OpenStockLibrary() {
  if (!Opener()) return nullptr;
  try {
    return Opener()();
  } catch (...) {
    return nullptr;
  }
}
