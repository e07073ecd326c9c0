// The data core side by side with other ways of doing the same work, in one run:
// - LoadBook of the generated 100,000-entry book against reading the same records from SQLite
//   into structs of std::string (one table per record kind, seven SELECTs; the database is built
//   once from the book, outside the timing) and against a plain read() of the file;
// - the peak memory of LoadBook (VmHWM of a fresh child process) against the file size;
// - the index list filled on opening a book of 10,000 and of 100,000 entries;
// - TCSVFile reading a 100,000-row, 32-column file (ReadLine and every ExtractField) against a
//   plain memchr line-and-field splitter making the same strings, and against Python 3's
//   csv.reader (timed inside the interpreter; skipped with a note when python3 is missing).
//
// The machine is shared and noisy: each round measures both sides of every ratio seconds apart,
// and the figures are the best of the rounds (QDX_BENCH_ROUNDS, 7 by default) with the range of
// the per-round ratios beside them.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/CSVFile.h"
#include "core/IndexListModel.h"
#include "core/Record.h"
#include "core/tests/support/SampleBook.h"

namespace {

// The index list figure compares these two sizes, ten to one. The report's labels spell the
// numbers out as text, so a change here needs the same change there.
constexpr int kBigBook = 100000;
constexpr int kSmallBook = 10000;
constexpr int kCsvRows = 100000;
// Also the length of TRow, and with kCsvRows the field count PythonSeconds insists on: 100,000 x
// 32 = 3,200,000.
constexpr int kCsvColumns = 32;

// The directory is made on the first call and its name kept for the run. mkdtemp writes the final
// name into tmpl itself, so tmpl must be a writable array, and the name is copied into a string
// before the array goes out of scope.
const std::string& WorkDir() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/qdx-side-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (!made) std::abort();
    return std::string(made);
  }();
  return dir;
}

// Uses the steady clock, which a change of the system time does not move, so a round cannot come
// out negative or stretched.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The file on disk is the cache: a second call with the same n finds it and returns the name
// without generating the book again.
std::string BookFile(int n) {
  const std::string name = WorkDir() + "/book-" + std::to_string(n) + ".adr";
  if (!std::filesystem::exists(name)) {
    auto book = sample_book::MakeBook(name, n);
    if (!SaveBook(*book, false)) std::abort();
  }
  return name;
}

// Aborts on a failed load, so a quick failure can never be recorded as a fast time.
std::unique_ptr<TBookData> Load(const std::string& file) {
  auto book = LoadBook(file, false);
  if (!book) std::abort();
  return book;
}

// ---------------------------------------------------------------------------------------------
// The same records in SQLite

struct SAddress {
  // One row of the addresses table. The four per-telephone switches are packed into flags the way
  // BuildDatabase writes them, and are kept packed on reading.
  int templateNumber = 0;
  std::array<std::string, kAddressFieldCount> fields;
  std::array<std::string, kTelephoneCount> prefixes;
  int flags = 0;
};
struct SReminder {
  double event = 0, until = 0;
  int completed = 0, hasTime = 0, frequency = 0, interval = 0, advance = 0, priority = 0;
  std::string description, notes;
};
struct SDocument {
  std::string description, fileName;
};
struct SCall {
  double start = 0, end = 0;
  std::string number, comments;
};
struct SKey {
  int field = 0, sortBy = 0;
};
// An entry with its child records in vectors of its own. Every text is a separate std::string, so
// the SQLite side pays for building the strings and not just for stepping through rows.
struct SEntry {
  std::array<std::string, kEntryFieldCount> texts;
  double created = 0, updated = 0, lastCalled = 0, stamp = 0;
  int usesDefaultKeys = 0, tagged = 0;
  std::vector<SKey> keys;
  std::vector<int> categories;
  std::vector<SAddress> addresses;
  std::vector<SReminder> reminders;
  std::vector<SDocument> documents;
  std::vector<SCall> calls;
};

// Runs all the statements in the string, one after another, and ends the program with SQLite's
// message at the first error.
void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", error ? error : "?");
    std::abort();
  }
}

// Owns one prepared statement and finalizes it at destruction, which is why copying is disabled.
// Mind the two numberings: Bind counts parameters from 1, while Int, Real and Text count result
// columns from 0.
class TStatement {
 public:
  TStatement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) std::abort();
  }
  ~TStatement() { sqlite3_finalize(stmt_); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;
  sqlite3_stmt* operator*() const { return stmt_; }
  bool Step() { return sqlite3_step(stmt_) == SQLITE_ROW; }
  // For statements that return no rows. The reset makes the statement ready for the next row but
  // leaves the bound values in place, so a caller must bind every parameter again or the previous
  // row's value is stored.
  void Done() {
    if (sqlite3_step(stmt_) != SQLITE_DONE) std::abort();
    sqlite3_reset(stmt_);
  }
  int Int(int i) const { return sqlite3_column_int(stmt_, i); }
  double Real(int i) const { return sqlite3_column_double(stmt_, i); }
  // The text is fetched before its length, because sqlite3_column_bytes then counts the bytes of
  // that same UTF-8 form. A NULL column becomes an empty string.
  std::string Text(int i) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
  }
  void Bind(int i, int v) { sqlite3_bind_int(stmt_, i, v); }
  void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once. Callers pass temporaries that are gone
  // before Done steps the statement.
  void Bind(int i, const std::string& v) {
    sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// Writes each entry as one row of entries and its child records as rows of the other six tables,
// tied to it by the entry's position in the book. Text columns have no declared type, so SQLite
// stores a value such as a telephone number as the text it was given.
std::string BuildDatabase(const TBookData& book) {
  const std::string name = WorkDir() + "/book.sqlite";
  sqlite3* db = nullptr;
  if (sqlite3_open(name.c_str(), &db) != SQLITE_OK) std::abort();
  // The closing BEGIN puts every insert below into one transaction. Without it SQLite would commit
  // each row by itself, which is very slow for a book of this size.
  Exec(db,
       "CREATE TABLE entries(id INTEGER PRIMARY KEY, t0,t1,t2,t3,t4,t5,t6,t7,t8,t9, created REAL, updated REAL, "
       "lastcalled REAL, stamp REAL, usesdefaults INT, tagged INT);"
       "CREATE TABLE keys(entry INT, field INT, sortby INT);"
       "CREATE TABLE categories(entry INT, number INT);"
       "CREATE TABLE addresses(entry INT, template INT, f0,f1,f2,f3,f4,f5,f6, p0,p1,p2,p3, flags INT);"
       "CREATE TABLE reminders(entry INT, event REAL, until REAL, completed INT, hastime INT, frequency INT, "
       "interval INT, advance INT, priority INT, description, notes);"
       "CREATE TABLE documents(entry INT, description, filename);"
       "CREATE TABLE calls(entry INT, start REAL, end REAL, number, comments);"
       "BEGIN;");
  TStatement entry(db, "INSERT INTO entries VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  TStatement key(db, "INSERT INTO keys VALUES(?,?,?)");
  TStatement category(db, "INSERT INTO categories VALUES(?,?)");
  TStatement address(db, "INSERT INTO addresses VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  TStatement reminder(db, "INSERT INTO reminders VALUES(?,?,?,?,?,?,?,?,?,?,?)");
  TStatement document(db, "INSERT INTO documents VALUES(?,?,?)");
  TStatement call(db, "INSERT INTO calls VALUES(?,?,?,?,?)");
  // Ids run from 0 without gaps. ReadDatabase uses them directly as vector positions.
  int id = 0;
  for (const auto& e : book.Entries()) {
    entry.Bind(1, id);
    // Parameter 1 is the id and the ten texts take 2 to 11, so the dates start at 12. Another
    // number of entry fields would need the table, the placeholders and every later index changed
    // together.
    for (int i = 0; i < kEntryFieldCount; ++i) entry.Bind(2 + i, *e->FieldPChar(i));
    entry.Bind(12, e->Created());
    entry.Bind(13, e->Updated());
    entry.Bind(14, e->LastCalled());
    entry.Bind(15, e->Stamp());
    entry.Bind(16, e->UsesDefaultKeys() ? 1 : 0);
    entry.Bind(17, e->Tagged() ? 1 : 0);
    entry.Done();
    for (const auto& k : e->IndexKeys()) {
      key.Bind(1, id);
      key.Bind(2, k->Field());
      key.Bind(3, k->SortBy() ? 1 : 0);
      key.Done();
    }
    for (const auto& c : e->Categories()) {
      category.Bind(1, id);
      category.Bind(2, c->Number());
      category.Done();
    }
    for (const auto& a : e->Addresses()) {
      address.Bind(1, id);
      address.Bind(2, a->TemplateNumber());
      // The seven address fields take parameters 3 to 9, the four prefixes 10 to 13 and the flags
      // 14.
      for (int f = 0; f < kAddressFieldCount; ++f) address.Bind(3 + f, *a->FieldPChar(f));
      int flags = 0;
      for (int p = 0; p < kTelephoneCount; ++p) {
        const int f = afTelephone1 + p;
        address.Bind(10 + p, a->GetPrefix(f));
        // Each switch has a group of four bits, one bit per telephone: defaults in 0 to 3, prefix
        // in 4 to 7, charge in 8 to 11, call logging in 12 to 15. For the third telephone, p = 2,
        // these are bits 2, 6, 10 and 14. The shifts bind tighter than the ors.
        flags |= (a->GetUseDefaults(f) ? 1 : 0) << p | (a->GetUsePrefix(f) ? 1 : 0) << (4 + p) |
                 (a->GetChargeDialling(f) ? 1 : 0) << (8 + p) | (a->GetLogCall(f) ? 1 : 0) << (12 + p);
      }
      address.Bind(14, flags);
      address.Done();
    }
    for (const auto& r : e->Reminders()) {
      reminder.Bind(1, id);
      reminder.Bind(2, r->Event());
      reminder.Bind(3, r->Until());
      reminder.Bind(4, r->Completed() ? 1 : 0);
      reminder.Bind(5, r->HasTime() ? 1 : 0);
      reminder.Bind(6, r->Frequency());
      reminder.Bind(7, r->Interval());
      reminder.Bind(8, r->AdvanceDays());
      reminder.Bind(9, r->Priority());
      reminder.Bind(10, r->GetDescription());
      reminder.Bind(11, r->GetNotes());
      reminder.Done();
    }
    for (const auto& d : e->Documents()) {
      document.Bind(1, id);
      document.Bind(2, d->GetDescription());
      document.Bind(3, d->GetFileName());
      document.Done();
    }
    for (const auto& c : e->Calls()) {
      call.Bind(1, id);
      call.Bind(2, c->Start());
      call.Bind(3, c->End());
      call.Bind(4, c->GetNumber());
      call.Bind(5, c->GetComments());
      call.Done();
    }
    ++id;
  }
  // Must follow the last insert; until then the rows belong to the open transaction and another
  // connection would not see them.
  Exec(db, "COMMIT;");
  sqlite3_close(db);
  return name;
}

// Every record of the database into structs, table by table.
std::vector<SEntry> ReadDatabase(const std::string& name) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) std::abort();
  std::vector<SEntry> entries;
  {
    // The vector gets its full size first, so child rows can be placed by id and no entry is moved
    // by later growth. This SELECT is one of the seven.
    TStatement count(db, "SELECT count(*) FROM entries");
    count.Step();
    entries.resize(static_cast<std::size_t>(count.Int(0)));
  }
  // Checked access: an id outside the counted range throws instead of writing past the vector.
  auto at = [&entries](int id) -> SEntry& { return entries.at(static_cast<std::size_t>(id)); };
  {
    // SELECT * gives the columns in the order of CREATE TABLE. They count from 0, so each index
    // here is one lower than the one bound in BuildDatabase: created was parameter 12 and is
    // column 11.
    TStatement q(db, "SELECT * FROM entries ORDER BY id");
    while (q.Step()) {
      SEntry& e = at(q.Int(0));
      for (int i = 0; i < kEntryFieldCount; ++i) e.texts[static_cast<std::size_t>(i)] = q.Text(1 + i);
      e.created = q.Real(11);
      e.updated = q.Real(12);
      e.lastCalled = q.Real(13);
      e.stamp = q.Real(14);
      e.usesDefaultKeys = q.Int(15);
      e.tagged = q.Int(16);
    }
  }
  {
    // Column 0 of every child table is the entry's id, which is enough to find the owner, so the
    // child tables need neither a join nor a sort.
    TStatement q(db, "SELECT * FROM keys");
    while (q.Step()) at(q.Int(0)).keys.push_back(SKey{q.Int(1), q.Int(2)});
  }
  {
    TStatement q(db, "SELECT * FROM categories");
    while (q.Step()) at(q.Int(0)).categories.push_back(q.Int(1));
  }
  {
    TStatement q(db, "SELECT * FROM addresses");
    while (q.Step()) {
      // Filled as a local and then moved into its entry, so the strings are built once and not
      // copied.
      SAddress a;
      a.templateNumber = q.Int(1);
      for (int f = 0; f < kAddressFieldCount; ++f) a.fields[static_cast<std::size_t>(f)] = q.Text(2 + f);
      for (int p = 0; p < kTelephoneCount; ++p) a.prefixes[static_cast<std::size_t>(p)] = q.Text(9 + p);
      a.flags = q.Int(13);
      at(q.Int(0)).addresses.push_back(std::move(a));
    }
  }
  {
    TStatement q(db, "SELECT * FROM reminders");
    while (q.Step()) {
      SReminder r;
      r.event = q.Real(1);
      r.until = q.Real(2);
      r.completed = q.Int(3);
      r.hasTime = q.Int(4);
      r.frequency = q.Int(5);
      r.interval = q.Int(6);
      r.advance = q.Int(7);
      r.priority = q.Int(8);
      r.description = q.Text(9);
      r.notes = q.Text(10);
      at(q.Int(0)).reminders.push_back(std::move(r));
    }
  }
  {
    TStatement q(db, "SELECT * FROM documents");
    while (q.Step()) at(q.Int(0)).documents.push_back(SDocument{q.Text(1), q.Text(2)});
  }
  {
    TStatement q(db, "SELECT * FROM calls");
    while (q.Step()) at(q.Int(0)).calls.push_back(SCall{q.Real(1), q.Real(2), q.Text(3), q.Text(4)});
  }
  sqlite3_close(db);
  return entries;
}

// The whole file with read(), in the pieces a plain reader would use.
std::size_t PlainRead(const std::string& file) {
  // Allocating and zero-filling the buffer happen inside the timed call, as part of what a plain
  // reader has to do.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) std::abort();
  std::string buffer(std::filesystem::file_size(file), '\0');
  std::size_t got = 0;
  // read may deliver fewer bytes than asked for, so the loop goes on from where the last piece
  // ended. It stops early at end of file or on an error, and the count returned is what really
  // arrived.
  while (got < buffer.size()) {
    const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  benchmark::DoNotOptimize(buffer.data());
  return got;
}

// ---------------------------------------------------------------------------------------------
// Peak memory: a fresh process loads the book and reports its VmHWM less what it held before.

long StatusKilobytes(const char* field) {
  // Takes the number from a line such as "VmHWM:   51200 kB": n + 1 skips the name and its colon,
  // strtol skips the blanks and stops before the unit, giving 51200. The result is -1 when no line
  // starts with the field.
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0) return std::strtol(line.c_str() + n + 1, nullptr, 10);
  return -1;
}

// VmHWM is a high-water mark that does not fall when memory is freed, so the load must be the
// first large work of the process. The result goes to standard output, which PeakPerFileByte has
// connected to its pipe.
int PeakChild(const char* file) {
  const long before = StatusKilobytes("VmRSS");
  auto book = LoadBook(file, false);
  const long peak = StatusKilobytes("VmHWM");
  std::printf("%ld\n", book ? peak - before : -1);
  return book ? 0 : 1;
}

// Starts this program again with --peak-load and reads the one number it prints. The exec matters:
// after a fork alone the child would still hold the parent's books and buffers. Returns -1 when
// the child gives no output or does not exit with 0.
double PeakPerFileByte(const std::string& file) {
  int out[2];
  if (pipe(out) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    // Standard output becomes the pipe's write end. The original descriptors are then closed,
    // since the child needs neither of them.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    // The arguments must match main's test: three in all, with --peak-load second and the book
    // file third.
    execl("/proc/self/exe", "side_by_side_bench", "--peak-load", file.c_str(), static_cast<char*>(nullptr));
    // Reached only if the exec failed. _exit leaves without flushing the output buffers copied
    // from the parent, which would otherwise print their text twice.
    _exit(127);
  }
  // The parent has to give up its own write end, or the read below would wait for ever when the
  // child ends without printing.
  close(out[1]);
  // Zero-filled and read one byte short, so the text is always terminated for strtod.
  char text[64] = {};
  const ssize_t n = read(out[0], text, sizeof text - 1);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (n <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  // The child reports kilobytes: 50,000 kB for a file of 25,600,000 bytes is 51,200,000 /
  // 25,600,000 = 2.0.
  return std::strtod(text, nullptr) * 1024.0 / static_cast<double>(std::filesystem::file_size(file));
}

// ---------------------------------------------------------------------------------------------
// The index list filled on opening: every entry's sort text (the effective-keys rule applied,
// as the first fill after loading does), the lines sorted once.

double FillSeconds(TBookData& book) {
  // Declared outside the timed work, so building and destroying the model are not counted, only
  // adding the lines and sorting them.
  TIndexListModel model;
  const TIndexList& keys = book.DefaultKeys();
  const double t = Seconds([&] {
    model.BeginUpdate();
    for (const auto& entry : book.Entries()) model.Add(entry->SortText(keys, scSortByKeys), entry.get());
    model.EndUpdate();
  });
  // A fill that lost lines would look fast, so the count is checked once the clock has stopped.
  if (model.Count() != book.Entries().Count()) std::abort();
  return t;
}

// ---------------------------------------------------------------------------------------------
// CSV reading

std::string CsvFile() {
  // Every field is quoted, and none of the words holds a comma, a quote or a line end.
  // ReadCsvMemchr depends on this, because it splits at every comma without looking at quotes.
  const std::string name = WorkDir() + "/rows.csv";
  std::string text;
  sample_book::TRandom r(7);
  static const char* const words[] = {"Smith", "Oxford",     "High Street", "01865 123456", "Acme Ltd", "Manager",
                                      "Mary",  "2024-03-10", "Dear John",   "Northwind",    "OX1 2AB",  "x"};
  for (int row = 0; row < kCsvRows; ++row) {
    for (int c = 0; c < kCsvColumns; ++c) {
      if (c > 0) text += ',';
      text += '"';
      // Gives a mix of fields. In row 12, column 0 is a word and the number, as in "Smith 12";
      // column 4 is empty; column 9 has no word and is just " 12" with its leading blank.
      if (c % 5 != 4) text += r.Pick(words);
      if (c % 3 == 0) text += " " + std::to_string(row);
      text += '"';
    }
    text += "\r\n";
  }
  // The unnamed stream closes at the end of this statement, so the file is complete before any
  // reader opens it. Binary mode keeps the \r\n endings as written.
  std::ofstream(name, std::ios::binary) << text;
  return name;
}

using TRow = std::array<std::string, kCsvColumns>;

// Rows read through TCSVFile: each line, then every field into the row's strings.
std::size_t ReadCsvOurs(const std::string& file, TRow& row, std::vector<TRow>* keep = nullptr) {
  // The same row is filled again for each line, so its strings can reuse their storage. The keep
  // vector is passed only for the comparison before the rounds, as copying rows would distort the
  // timing.
  TCSVFile csv(file, TCSVFile::modeRead, ',', '"', false);
  std::size_t fields = 0;
  while (csv.ReadLine()) {
    // ExtractField numbers the fields from 1, the row's strings from 0. Only fields it reports as
    // found are counted.
    for (int c = 0; c < kCsvColumns; ++c)
      if (csv.ExtractField(c + 1, row[static_cast<std::size_t>(c)], 255)) ++fields;
    if (keep) keep->push_back(row);
  }
  return fields;
}

// The plain splitter: the file read whole, lines found with memchr, fields split at the
// separator and their enclosing quotes dropped.
std::size_t ReadCsvMemchr(const std::string& file, TRow& row, std::vector<TRow>* keep = nullptr) {
  std::string bytes(std::filesystem::file_size(file), '\0');
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::size_t fields = 0;
  const char* p = bytes.data();
  const char* end = p + got;
  while (p < end) {
    // Looks for the \r of the row's \r\n; text after the last one counts as a row up to the end of
    // the file.
    const char* eol = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    if (!eol) eol = end;
    std::size_t c = 0;
    const char* f = p;
    while (c < row.size()) {
      const char* sep = static_cast<const char*>(std::memchr(f, ',', static_cast<std::size_t>(eol - f)));
      const char* fe = sep ? sep : eol;
      const char* a = f;
      const char* b = fe;
      // Drops at most one quote at each end. The length tests keep the two pointers from crossing:
      // "" becomes an empty string, and a lone quote is taken off once, not twice.
      if (b > a && *a == '"') ++a;
      if (b > a && b[-1] == '"') --b;
      row[c++].assign(a, static_cast<std::size_t>(b - a));
      ++fields;
      if (!sep) break;
      f = sep + 1;
    }
    if (keep) keep->push_back(row);
    // Steps over both characters of the \r\n that CsvFile puts after every row.
    p = eol + 2;
  }
  return fields;
}

// Python 3's csv.reader over the file, timed inside the interpreter; negative when python3
// cannot be run.
double PythonSeconds(const std::string& file) {
  // The script stands in single quotes for the shell, so it may use only double quotes itself. The
  // clock starts after the interpreter is up, but covers opening and decoding the file. latin-1
  // gives every byte a character, so decoding cannot fail.
  const std::string command =
      "python3 -c 'import csv,sys,time\n"
      "t=time.perf_counter()\n"
      "n=0\n"
      "with open(sys.argv[1],newline=\"\",encoding=\"latin-1\") as f:\n"
      "  for row in csv.reader(f): n+=len(row)\n"
      "print(time.perf_counter()-t, n)' '" +
      file + "' 2>/dev/null";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  char text[128] = {};
  const bool read = std::fgets(text, sizeof text, p) != nullptr;
  // The shell's exit status is nonzero when python3 is missing or the script fails; its error text
  // has gone to /dev/null.
  const int status = pclose(p);
  if (!read || status != 0) return -1;
  double seconds = -1;
  long fields = 0;
  // The time counts only if Python saw all 3,200,000 fields, the same work as the other readers.
  if (std::sscanf(text, "%lf %ld", &seconds, &fields) != 2 || fields != long{kCsvRows} * kCsvColumns) return -1;
  return seconds;
}

// ---------------------------------------------------------------------------------------------
// Reporting

struct TFigure {
  // Both vectors grow together in Add, so the same index is the same round. The best times and
  // ratios need at least one round, which Rounds guarantees.
  std::vector<double> ours, theirs;  // seconds per round
  void Add(double a, double b) {
    ours.push_back(a);
    theirs.push_back(b);
  }
  double BestOurs() const { return *std::min_element(ours.begin(), ours.end()); }
  double BestTheirs() const { return *std::min_element(theirs.begin(), theirs.end()); }
  // ours ÷ theirs of the best times, and its range over the rounds.
  void Ratios(bool inverse, double& best, double& low, double& high) const {
    // Each side's best time may come from a different round. With ours 2 s and 1 s against 1 s and
    // 2 s, the best ratio is 1 / 1 = 1 and the range 0.5 .. 2. The inverse form turns times into
    // speed: 0.1 s against 0.5 s gives 5, five times as fast.
    best = inverse ? BestTheirs() / BestOurs() : BestOurs() / BestTheirs();
    low = 1e300;
    high = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      const double r = inverse ? theirs[i] / ours[i] : ours[i] / theirs[i];
      low = std::min(low, r);
      high = std::max(high, r);
    }
  }
};

// The target is only printed beside the figure; nothing compares the two, and the exit code does
// not depend on it. The column widths match the heading line in main.
void Row(const char* what, const char* target, const TFigure& f, bool inverse = false) {
  double best, low, high;
  f.Ratios(inverse, best, low, high);
  std::printf("%-66s %8.2f   %6.2f .. %-6.2f  %s\n", what, best, low, high, target);
}

// A value that is not a number becomes 0 in atoi, and 0 or less falls back to 7, so at least one
// round is run.
int Rounds() {
  const char* env = std::getenv("QDX_BENCH_ROUNDS");
  const int n = env ? std::atoi(env) : 7;
  return n > 0 ? n : 7;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before anything else, so the child started for the memory figure makes no directory of
  // its own and prints nothing but its number.
  if (argc == 3 && std::strcmp(argv[1], "--peak-load") == 0) return PeakChild(argv[2]);
  setenv("XDG_CONFIG_HOME", WorkDir().c_str(), 1);

  std::printf("Preparing: the generated books of %d and %d entries, their SQLite copy, a %d x %d CSV file...\n",
              kSmallBook, kBigBook, kCsvRows, kCsvColumns);
  std::fflush(stdout);
  const std::string big = BookFile(kBigBook);
  const std::string small = BookFile(kSmallBook);
  const double fileBytes = static_cast<double>(std::filesystem::file_size(big));
  std::string database;
  {
    // The block frees the book and the rows before the rounds begin. Reading the database back
    // once shows that it holds as many entries as the book.
    auto book = Load(big);
    database = BuildDatabase(*book);
    auto rows = ReadDatabase(database);
    if (rows.size() != static_cast<std::size_t>(book->Entries().Count())) std::abort();
  }
  const std::string csv = CsvFile();
  {
    // Keeps every row from both readers and compares them string by string. The time ratio means
    // something only if both produce the same strings.
    TRow row;
    std::vector<TRow> a, b;
    ReadCsvOurs(csv, row, &a);
    ReadCsvMemchr(csv, row, &b);
    if (a != b) {
      std::fprintf(stderr, "the two CSV readers disagree\n");
      return 1;
    }
  }

  const int rounds = Rounds();
  TFigure loadVsSql, loadVsRead, fill, csvVsMemchr, csvVsPython;
  std::vector<double> peaks;
  bool python = true;
  for (int round = 0; round < rounds; ++round) {
    double tLoad = 0, tSql = 0, tRead = 0;
    {
      // The result is declared outside the timed call, so freeing the book is not part of the load
      // time. The SQLite rows are treated the same way.
      std::unique_ptr<TBookData> book;
      tLoad = Seconds([&] { book = Load(big); });
    }
    {
      std::vector<SEntry> rows;
      tSql = Seconds([&] { rows = ReadDatabase(database); });
    }
    tRead = Seconds([&] { PlainRead(big); });
    loadVsSql.Add(tLoad, tSql);
    loadVsRead.Add(tLoad, tRead);

    {
      // Loaded anew in every round, so each fill is the first one after loading and not a repeat
      // on a book already used.
      auto smallBook = Load(small);
      auto bigBook = Load(big);
      const double tSmall = FillSeconds(*smallBook);
      const double tBig = FillSeconds(*bigBook);
      // Here the big book stands as ours and the small one as theirs, so a ratio of 10 means the
      // time grew exactly with the number of entries.
      fill.Add(tBig, tSmall);
    }

    TRow row;
    const double tOurs = Seconds([&] { benchmark::DoNotOptimize(ReadCsvOurs(csv, row)); });
    const double tMemchr = Seconds([&] { benchmark::DoNotOptimize(ReadCsvMemchr(csv, row)); });
    csvVsMemchr.Add(tOurs, tMemchr);
    // After the first failure Python is not tried again and its line is reported as skipped, even
    // if earlier rounds had succeeded.
    if (python) {
      const double tPython = PythonSeconds(csv);
      if (tPython < 0)
        python = false;
      else
        csvVsPython.Add(tOurs, tPython);
    }
    peaks.push_back(PeakPerFileByte(big));
    std::printf("round %d of %d done\n", round + 1, rounds);
    std::fflush(stdout);
  }

  std::printf("\nSide by side, best of %d rounds (file %.1f MB, %d entries); range = the per-round ratios\n\n", rounds,
              fileBytes / 1e6, kBigBook);
  std::printf("%-66s %8s   %-16s  %s\n", "figure", "best", "range", "target");
  Row("LoadBook time / SQLite read of the same records (7 SELECTs)", "<= 0.35", loadVsSql);
  Row("LoadBook time / plain read() of the file", "-", loadVsRead);
  {
    // Throughput uses the load times alone: 40 MB in 0.1 s is 400 MB/s. The shortest time gives
    // the highest rate, so the best figure is also the upper end of the range.
    double best = fileBytes / 1e6 / loadVsSql.BestOurs(), low = 1e300, high = 0;
    for (double t : loadVsSql.ours) {
      low = std::min(low, fileBytes / 1e6 / t);
      high = std::max(high, fileBytes / 1e6 / t);
    }
    std::printf("%-66s %8.0f   %6.0f .. %-6.0f  %s\n", "LoadBook throughput (MB/s)", best, low, high, ">= 400");
    std::printf("%-66s %8.0f   %16s  %s\n", "plain read() throughput (MB/s)", fileBytes / 1e6 / loadVsRead.BestTheirs(),
                "", "-");
  }
  {
    // Less memory is better, so the lowest peak serves both as the best figure and as the start of
    // the range.
    const double low = *std::min_element(peaks.begin(), peaks.end());
    const double high = *std::max_element(peaks.begin(), peaks.end());
    std::printf("%-66s %8.2f   %6.2f .. %-6.2f  %s\n", "peak memory of LoadBook / file size (child VmHWM)", low, low,
                high, "<= 2.5");
  }
  Row("index list fill on opening, 100,000 / 10,000 entries", "<= 11", fill);
  std::printf("%-66s %8.1f ms / %.1f ms\n", "  (best fill times, 100,000 and 10,000 entries)", fill.BestOurs() * 1e3,
              fill.BestTheirs() * 1e3);
  if (python)
    Row("TCSVFile speed / Python 3 csv.reader speed (100,000 x 32)", ">= 4", csvVsPython, true);
  else
    std::printf("%-66s %8s   (python3 could not be run; skipped)\n", "TCSVFile speed / Python 3 csv.reader speed", "-");
  Row("TCSVFile time / plain memchr splitter time (same strings)", "<= 3", csvVsMemchr);
  std::printf("%-66s %8.1f ms / %.1f ms\n", "  (best CSV times, TCSVFile and memchr)", csvVsMemchr.BestOurs() * 1e3,
              csvVsMemchr.BestTheirs() * 1e3);
  // Removes the books, the database and the CSV file along with their directory, so it has to stay
  // after the last use of any of them.
  std::filesystem::remove_all(WorkDir());
  return 0;
}
