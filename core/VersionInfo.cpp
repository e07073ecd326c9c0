/*
 * SetVersionResource only stores the two parts in a shared static; the text changes when
 * ReadVersionInfo runs, so that call must follow it. One known part is enough to build the text.
 */
#include "core/VersionInfo.h"

#include <utility>

namespace {

struct TVersionState {
  std::string product, file, text = "N/A";
};

TVersionState& VersionState() {
  static TVersionState s;
  return s;
}

}  // namespace

void SetVersionResource(std::string productVersion, std::string fileVersion) {
  VersionState().product = std::move(productVersion);
  VersionState().file = std::move(fileVersion);
}

void ReadVersionInfo() {
  TVersionState& v = VersionState();
  v.text = "N/A";
  if (v.product.empty() && v.file.empty()) return;
  v.text = "Version: " + v.product + " Build: " + v.file;
}

const std::string& VersionText() { return VersionState().text; }
