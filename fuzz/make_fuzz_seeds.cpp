// Writes the seed files of the fuzz corpora: books and diaries made by the data core, as the
// program saves them, and the heads of old-version books.
//   make_fuzz_seeds <corpus directory>   (writes <dir>/book/seed-*.adr and <dir>/diary/seed-*.vdy)
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "core/BookData.h"
#include "core/DateTime.h"
#include "core/DiaryData.h"
#include "core/ExportTemplates.h"
#include "core/ImportTemplates.h"
#include "core/Reminders.h"
#include "core/tests/support/SampleBook.h"

namespace {

// Stands still at noon on 10 March 2024, so that bytes the data core derives from the clock come
// out the same in each run.
class TFixedClock : public IClock {
 public:
  TDateTime Now() override { return EncodeDate(2024, 3, 10) + 0.5; }
  std::int64_t MonotonicMs() override { return 0; }
};

// True only when all bytes were taken and the close succeeded. fclose stands first in the last
// line so that the file is closed even after a short write, and because buffered bytes may fail
// only then.
bool Write(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// 32 bytes: the word with its low byte first, then 30 zeros. 501 is 0x01F5, so that head starts F5
// 01; 6 gives 06 00.
std::string OldBookHead(int firstWord) {
  std::string bytes;
  bytes += static_cast<char>(firstWord & 0xFF);
  bytes += static_cast<char>((firstWord >> 8) & 0xFF);
  bytes += std::string(30, '\0');
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus directory>\n", argv[0]);
    return 2;
  }
  const std::string corpus = argv[1];
  // Keep the user's configuration out of it: the defaults file is never read from there.
  char tmpl[] = "/tmp/qdx-seeds-XXXXXX";
  // mkdtemp fills in tmpl itself and returns a pointer to it, so config is valid until main
  // returns.
  const char* config = mkdtemp(tmpl);
  if (!config) return 1;
  setenv("XDG_CONFIG_HOME", config, 1);
  TFixedClock clock;
  SetClock(&clock);

  bool ok = true;
  const std::string books = corpus + "/book/";
  const std::string diaries = corpus + "/diary/";
  std::filesystem::create_directories(books);
  std::filesystem::create_directories(diaries);

  auto empty = sample_book::MakeBook("seed.adr", 0);
  // Write stands to the left of && here and below: after one failure the remaining seeds are still
  // written, and ok stays false.
  ok = Write(books + "seed-empty.adr", BookFileImage(*empty)) && ok;
  auto one = sample_book::MakeBook("seed.adr", 1, 7);
  ok = Write(books + "seed-one.adr", BookFileImage(*one)) && ok;
  auto three = sample_book::MakeBook("seed.adr", 3, 11);
  ok = Write(books + "seed-three.adr", BookFileImage(*three)) && ok;
  ok = Write(books + "seed-v12.adr", OldBookHead(501)) && ok;
  ok = Write(books + "seed-v20.adr", OldBookHead(6)) && ok;
  ok = Write(books + "seed-v25.adr", OldBookHead(8)) && ok;

  auto diary = NewDiary("seed.vdy");
  // The same diary is stored twice, here while it has no events and below with three, so this
  // write must come before the first Add.
  ok = Write(diaries + "seed-empty.vdy", DiaryFileImage(*diary)) && ok;
  const TDateTime day = EncodeDate(2024, 4, 1);
  // The fraction of a TDateTime is the time of day: 0.375 * 24 makes 09:00.
  diary->Events().Add(
      std::make_unique<TReminders>(day + 0.375, day + 90, "Standup", "Room 4", true, rfWeekly, 1, 2, 3));
  diary->Events().Add(std::make_unique<TReminders>(day, day, "Taxes", "", false, rfOnceOnly, 1, 0, 9));
  diary->Events().Add(
      std::make_unique<TReminders>(day + 10, day + 3650, "Anniversary", "Book the table", false, rfYearly, 1, 7, 1));
  ok = Write(diaries + "seed-events.vdy", DiaryFileImage(*diary)) && ok;

  const std::string templates = corpus + "/templates/";
  std::filesystem::create_directories(templates);
  ok = Write(templates + "seed-export.tpe", ExportTemplateFileBytes(*DefaultExportTemplates())) && ok;
  ok = Write(templates + "seed-import.tpi", ImportTemplateFileBytes(*DefaultImportTemplates())) && ok;

  // The first byte picks the template's characters (see csv_import_fuzz.cpp).
  const std::string csv = corpus + "/csv_import/";
  std::filesystem::create_directories(csv);
  // 0x10 selects comma and double quote and turns on only the first-line descriptions.
  ok = Write(csv + "seed-crlf.csv",
             "\x10"
             "Title,First,Surname,,,\"1 High St\"\r\n\"Dr\",\"Ann\",\"Smith\"\r\n") &&
       ok;
  // 0x01 selects the semicolon, with double quotes and both flags off. The literal must stay split
  // after it: a hex escape takes in every hex digit that follows, and the D and a of Date are such
  // digits.
  ok = Write(csv + "seed-lf.csv",
             "\x01"
             "Date;Alarm\n01/03/2024;09:30\n\"two\nlines\";x\n") &&
       ok;

  // The clock is a local of main, so it is taken out before it goes.
  SetClock(nullptr);
  std::filesystem::remove_all(config);
  if (!ok) std::fprintf(stderr, "%s: cannot write the seeds\n", argv[0]);
  return ok ? 0 : 1;
}
