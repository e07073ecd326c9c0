// LoadBook on arbitrary files: every input either loads or fails with a reason, without a
// crash, a leak, undefined behaviour or an allocation out of proportion. A book that loads
// stores and reloads to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/BookData.h"
#include "core/Stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = fuzz::InputFile("input.adr");
  fuzz::WriteInput(file, data, size);
  // No converter is installed: an old version is reported (to the silent UI) and fails.
  auto book = LoadBook(file);
  if (!book) return 0;

  std::string image;
  try {
    image = BookFileImage(*book);
  } catch (const TStreamError&) {
    return 0;  // a text or list beyond the stream format: the save is refused
  }
  std::string reason;
  int status = 0;
  auto again = ReadBookImage(image, reason, status);
  if (!again || BookFileImage(*again) != image) std::abort();
  return 0;
}
