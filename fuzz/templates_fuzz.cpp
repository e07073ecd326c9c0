// The export- and import-template readers on arbitrary files: every input either reads or is
// refused, without a crash, undefined behaviour or an allocation out of proportion. A list that
// reads writes and reads again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/ExportTemplates.h"
#include "core/ImportTemplates.h"
#include "core/Stream.h"

namespace {

template <class TList>
void RoundTrip(std::unique_ptr<TList> list, std::string (*bytesOf)(TList&),
               std::unique_ptr<TList> (*read)(const std::string&)) {
  if (!list) return;
  std::string image;
  try {
    image = bytesOf(*list);
  } catch (const TStreamError&) {
    return;
  }
  auto again = read(image);
  if (!again || bytesOf(*again) != image) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip(ReadExportTemplateFile(bytes), &ExportTemplateFileBytes, &ReadExportTemplateFile);
  RoundTrip(ReadImportTemplateFile(bytes), &ImportTemplateFileBytes, &ReadImportTemplateFile);
  return 0;
}
