/*
 * Turns the bytes of an old address book into a TOldBook, and derives mapped index fields and a
 * joined address from the result. LoadOldBook collects a regular file's content and passes it to
 * ReadOldBook, which moves one TOldReader through the optional revision word, the entry collection
 * and the settings in strict file order. The reader's failure flag is shared by the nested
 * helpers, so they can read on without testing each value, and ReadOldBook discards the whole book
 * if the flag is set at the end. Fields carry no tags, so even an unused value must be read to
 * keep the position right.
 */
#include "legacyrd/OldBook.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace legacyrd {
namespace {

// Object types of the old stream.
constexpr std::uint16_t kEmptySlot = 0;
constexpr std::uint16_t kEntryCollectionTypes[] = {501, 601, 3001};
constexpr std::uint16_t kEntryTypes[] = {500, 600, 3000};
constexpr std::uint16_t kDocumentCollectionType = 603;
constexpr std::uint16_t kLinkType = 602;

template <std::size_t N>
bool OneOf(std::uint16_t type, const std::uint16_t (&types)[N]) {
  for (std::uint16_t t : types)
    if (t == type) return true;
  return false;
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string TrimBlanks(std::string_view s) {
  std::size_t i = 0, n = s.size();
  while (i < n && IsBlank(s[i])) ++i;
  while (n > i && IsBlank(s[n - 1])) --n;
  return std::string(s.substr(i, n - i));
}

// Little-endian reads over the file's bytes. A read past the end sets the sticky failure flag
// and gives zeros; once failed, nothing more is read.
class TOldReader {
 public:
  explicit TOldReader(std::string_view bytes) : bytes_(bytes) {}

  bool Failed() const { return failed_; }
  void Fail() { failed_ = true; }
  std::size_t Left() const { return failed_ ? 0 : bytes_.size() - pos_; }

  std::string_view Take(std::size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could overflow
    // for a huge n.
    if (failed_ || n > bytes_.size() - pos_) {
      failed_ = true;
      return {};
    }
    std::string_view out = bytes_.substr(pos_, n);
    pos_ += n;
    return out;
  }
  void Skip(std::size_t n) { Take(n); }
  std::uint8_t Byte() {
    std::string_view b = Take(1);
    return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
  }
  std::uint16_t Word() {
    std::string_view b = Take(2);
    if (b.size() != 2) return 0;
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | (static_cast<std::uint8_t>(b[1]) << 8));
  }
  std::int16_t Int16() { return static_cast<std::int16_t>(Word()); }
  std::uint32_t Long() {
    // Two statements fix the order of the reads, which a single | expression would not. Bytes 44
    // 33 22 11 give lo 0x3344 and hi 0x1122, so 0x11223344.
    const std::uint32_t lo = Word();
    const std::uint32_t hi = Word();
    return lo | (hi << 16);
  }
  // A 16-bit length and that many bytes; length 0 is no text.
  std::string SText() {
    const std::uint16_t length = Word();
    return std::string(Take(length));
  }
  // An S-text with leading and trailing blanks removed when it is shorter than 255 bytes.
  std::string Field() {
    std::string text = SText();
    // The length is tested before trimming: 254 bytes with outer blanks are trimmed, 255 bytes
    // stay as read.
    return text.size() < 255 ? TrimBlanks(text) : text;
  }
  // n bytes holding a zero-terminated text; without a zero the text is all n bytes.
  std::string Fixed(std::size_t n) {
    std::string_view b = Take(n);
    const std::size_t zero = b.find('\0');
    return std::string(zero == std::string_view::npos ? b : b.substr(0, zero));
  }

  // A collection's Count, Limit and Delta; the count of slots, or -1 (and failure) when it is
  // negative or the bytes left cannot hold that many slots of minSlotBytes each.
  int CollectionCount(std::size_t minSlotBytes) {
    const std::int16_t count = Int16();
    Word();  // Limit
    Word();  // Delta
    if (failed_) return -1;
    // The sign is tested first, because a negative count cast to size_t would be huge. With 2-byte
    // slots, count 5 needs 10 bytes and fails when 8 are left. This also bounds the callers'
    // reserve().
    if (count < 0 || static_cast<std::size_t>(count) * minSlotBytes > Left()) {
      failed_ = true;
      return -1;
    }
    return count;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

std::string TildesToLineBreaks(std::string_view notes) {
  std::string out;
  out.reserve(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // Pairs are taken from the left: "a~~~b" becomes "a", CR LF, "~b". A single tilde stays.
    if (notes[i] == '~' && i + 1 < notes.size() && notes[i + 1] == '~') {
      out += "\r\n";
      ++i;
    } else {
      out += notes[i];
    }
  }
  return out;
}

void ReadLinks(TOldReader& in, TOldEntry& entry) {
  if (in.Word() != kDocumentCollectionType) return in.Fail();
  const int count = in.CollectionCount(2);
  if (count < 0) return;
  entry.documents.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count && !in.Failed(); ++i) {
    const std::uint16_t type = in.Word();
    // An empty slot is its type word alone, so the next slot follows directly. After a failure the
    // loop condition ends the loop.
    if (in.Failed() || type == kEmptySlot) continue;
    if (type != kLinkType) return in.Fail();
    TOldLink link;
    link.description = in.SText();
    link.fileName = in.SText();
    entry.documents.push_back(std::move(link));
  }
}

// The order of the reads is the file layout. Revisions 0, 2 and 3 take neither middle block, so
// code 16 directly follows code 14.
void ReadEntry(TOldReader& in, int rev, TOldEntry& e) {
  auto& f = e.fields;
  f[21] = in.Field();
  f[2] = in.Field();
  f[22] = in.Field();
  for (std::string& line : e.moreLines) line = in.Field();
  for (int code = 12; code <= 14; ++code) f[code] = in.Field();
  if (rev == 1) {
    f[15] = in.Field();
    for (int code = 3; code <= 6; ++code) f[code] = in.Field();
  } else if (rev >= 4) {
    f[15] = in.Field();
    f[0] = in.Field();
    e.indexField = in.Field();
    f[10] = in.Field();
    for (int code = 17; code <= 19; ++code) f[code] = in.Field();
    f[11] = in.Field();
    if (rev <= 6) f[11].clear();  // read, but not kept before revision 7
    f[20] = in.Field();
    for (int code = 3; code <= 8; ++code) f[code] = in.Field();
  }
  f[16] = in.Field();
  // SText instead of Field, so notes keep their outer blanks at any length.
  f[9] = TildesToLineBreaks(in.SText());
  if (rev >= 8) ReadLinks(in, e);
}

void ReadEntries(TOldReader& in, int rev, TOldBook& book) {
  if (!OneOf(in.Word(), kEntryCollectionTypes)) return in.Fail();
  const int count = in.CollectionCount(2);
  if (count < 0) return;
  book.entries.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count && !in.Failed(); ++i) {
    const std::uint16_t type = in.Word();
    if (in.Failed() || type == kEmptySlot) continue;
    if (!OneOf(type, kEntryTypes)) return in.Fail();
    TOldEntry entry;
    ReadEntry(in, rev, entry);
    if (!in.Failed()) book.entries.push_back(std::move(entry));
  }
}

// Every mapping but 0 and 2 is shared by the entries and the book's default.
int MapNumber(long n) {
  // Examples: 4 gives 23, 7 gives 26, 9 gives 3 and 14 gives 8. The gap at 8, negatives and
  // numbers above 14 give -1.
  if (n == 1) return 20;
  if (n == 3) return 22;
  if (n >= 4 && n <= 7) return static_cast<int>(n) + 19;
  if (n >= 9 && n <= 14) return static_cast<int>(n) - 6;
  return -1;
}

}  // namespace

std::unique_ptr<TOldBook> ReadOldBook(std::string_view bytes, int oldVersion) {
  TOldReader in(bytes);
  auto book = std::make_unique<TOldBook>();
  // Without a revision word rev is 0, so reading stops after the entry collection and no settings
  // are expected.
  const int rev = oldVersion >= 20 ? in.Int16() : 0;
  if (in.Failed()) return nullptr;
  if (rev > 5) in.Skip(10);
  ReadEntries(in, rev, *book);
  if (rev >= 3) {
    in.Word();
    in.Fixed(61);
    in.Fixed(2);
    in.Skip(10);
  }
  if (rev >= 4) {
    book->date1 = in.Long();
    book->date2 = in.Long();
    in.Word();
    book->text31 = in.Fixed(31);
    book->defaultIndex = in.Fixed(3);
    in.Fixed(31);
    book->value = in.Int16();
    in.Byte();
  }
  if (rev >= 5) {
    in.Byte();
    book->text61 = in.Fixed(61);
  }
  // One test covers all the settings reads above, since the flag stays set. Bytes after the last
  // field read are ignored.
  if (in.Failed()) return nullptr;
  return book;
}

std::unique_ptr<TOldBook> LoadOldBook(const char* fileName, int oldVersion) {
  if (fileName == nullptr || *fileName == '\0') return nullptr;
  const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  std::string bytes;
  bool ok = false;
  struct stat st {};
  // A directory can be opened read-only too, so the file type is checked before reading.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    ok = true;
    char block[65536];
    for (;;) {
      const ssize_t got = ::read(fd, block, sizeof block);
      if (got > 0) {
        bytes.append(block, static_cast<std::size_t>(got));
      } else if (got == 0) {
        // The end of the file is taken from read() and not from st_size; a call interrupted by a
        // signal is repeated.
        break;
      } else if (errno != EINTR) {
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  if (!ok) return nullptr;
  return ReadOldBook(bytes, oldVersion);
}

long OldIndexNumber(std::string_view text) {
  std::string t = TrimBlanks(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  // Covers empty text and a lone sign.
  if (i == t.size()) return 0;
  long value = 0;
  // Twenty nines stop growing at 9999999, but the later characters are still checked, so a
  // trailing letter gives 0.
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return 0;
    // Anything this large maps to no field; keep it large without overflowing.
    if (value < 1000000) value = value * 10 + (t[i] - '0');
  }
  return negative ? -value : value;
}

int MapEntryIndex(const TOldEntry& entry) {
  const long n = OldIndexNumber(entry.indexField);
  // Numbers 0 and 2 depend on what the entry holds: 0 falls back to 21 without field 2, and 2
  // falls back to 2 without field 10.
  if (n == 0) return entry.fields[2].empty() ? 21 : 2;
  if (n == 2) return entry.fields[10].empty() ? 2 : 21;
  return MapNumber(n);
}

int MapDefaultIndex(const TOldBook& book) {
  const long n = OldIndexNumber(book.defaultIndex);
  if (n == 0) return 2;
  if (n == 2) return 21;
  return MapNumber(n);
}

std::string JoinAddress(const TOldEntry& entry) {
  // Going through c_str() cuts the line at its first zero byte. The view points into the entry's
  // own string, which outlives the join.
  auto line = [](const std::string& s) { return std::string_view(s.c_str()); };
  std::string out(line(entry.fields[22]));
  for (const std::string& more : entry.moreLines) {
    out += "\r\n";
    out += line(more);
  }
  return out;
}

}  // namespace legacyrd
