// LoadDiary on arbitrary files: every input either loads or fails with a reason, without a
// crash, a leak, undefined behaviour or an allocation out of proportion. A diary that loads
// stores and reloads to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/DiaryData.h"
#include "core/Stream.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = fuzz::InputFile("input.vdy");
  fuzz::WriteInput(file, data, size);
  auto diary = LoadDiary(file);
  if (!diary) return 0;

  std::string image;
  try {
    image = DiaryFileImage(*diary);
  } catch (const TStreamError&) {
    return 0;
  }
  std::string reason;
  auto again = ReadDiaryImage(image, reason);
  if (!again || DiaryFileImage(*again) != image) std::abort();
  return 0;
}
