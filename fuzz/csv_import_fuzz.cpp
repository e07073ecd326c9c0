// The CSV import on arbitrary files: every input imports by the reader's rules into a book and a
// diary, without a crash, a hang, undefined behaviour or an allocation out of proportion. The
// first byte picks the separator and quote characters of the template.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/BookData.h"
#include "core/CsvImport.h"
#include "core/DiaryData.h"
#include "core/ImportTemplates.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char kSeparators[] = {',', ';', '\t', '|'};
  static const char kQuotes[] = {'"', '\'', '\0', '"'};
  const std::string& file = fuzz::InputFile("input.csv");
  fuzz::WriteInput(file, data + 1, size - 1);

  auto templates = DefaultImportTemplates();
  for (auto& t : *templates) {
    t->SetSeparator(kSeparators[data[0] & 3]);
    t->SetQuote(kQuotes[(data[0] >> 2) & 3]);
    t->SetFirstLineDescriptions((data[0] & 0x10) != 0);
    t->SetUseLabels((data[0] & 0x20) != 0);
    t->GetFieldLink(kImportReminderField).AddColumn(data[0] >> 6);
  }
  int count = 0;
  CountCsvRecords(file, *templates->At(0), count);
  TBookData book("fuzz.adr");
  ImportIntoBook(book, file, *templates->At(0), nullptr);
  TDiaryData diary("fuzz.vdy");
  ImportIntoDiary(diary, file, *templates->At(1), nullptr);
  return 0;
}
