// LEGACYRD's C interface over the old-book reader. One book at a time; nothing is thrown across
// the boundary: every export catches everything and answers its neutral value.
#include "legacyrd/LegacyRd.h"

#include <cstring>

#include "legacyrd/OldBook.h"

namespace {

using legacyrd::TOldBook;
using legacyrd::TOldEntry;
using legacyrd::TOldLink;

// Owns every text handed out by pointer. Resetting or replacing it makes all those pointers
// invalid at once.
std::unique_ptr<TOldBook> g_book;

// With three entries, 0 to 2 are valid, while -1 and 3 give null. The exports rely on this one
// check both for a bad index and for no loaded book.
const TOldEntry* EntryAt(std::int16_t index) {
  if (!g_book || index < 0 || static_cast<std::size_t>(index) >= g_book->entries.size()) return nullptr;
  return &g_book->entries[static_cast<std::size_t>(index)];
}

const TOldLink* LinkAt(std::int16_t index, std::int16_t link) {
  const TOldEntry* entry = EntryAt(index);
  if (entry == nullptr || link < 0 || static_cast<std::size_t>(link) >= entry->documents.size()) return nullptr;
  return &entry->documents[static_cast<std::size_t>(link)];
}

// The library's texts: an empty text is handed out as null.
const char* TextOrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

// Copies at most max bytes of text (up to its first zero) and a zero into buffer.
void CopyCut(char* buffer, const std::string& text, std::size_t max) {
  // The buffer needs room for max + 1 bytes. With max 31, a text of 40 bytes is cut to 31 and the
  // zero goes to buffer[31].
  if (buffer == nullptr) return;
  std::size_t n = std::strlen(text.c_str());
  if (n > max) n = max;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

extern "C" {

QDX_LEGACYRD_EXPORT std::uint8_t DLL_LOAD_BOOK(const char* fileName, std::int16_t oldVersion) noexcept {
  try {
    // The old book goes first, so its texts are invalid even if the new file then fails to load.
    g_book.reset();
    g_book = legacyrd::LoadOldBook(fileName, oldVersion);
    return g_book ? 1 : 0;
  } catch (...) {
    g_book.reset();
    return 0;
  }
}

QDX_LEGACYRD_EXPORT void DLL_FREE_BOOK() noexcept { g_book.reset(); }

QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_ENTRY_COUNT() noexcept {
  // The reader keeps at most 32767 entries (a collection's count is a positive 16-bit value).
  return g_book ? static_cast<std::int16_t>(g_book->entries.size()) : 0;
}

QDX_LEGACYRD_EXPORT void DLL_GET_SETTINGS(std::uint32_t* date1, std::uint32_t* date2, char* text31, char* text61,
                                          std::int16_t* value) noexcept {
  // An empty book stands in when none is loaded, so the caller's variables and buffers are still
  // written and don't keep stale contents.
  static const TOldBook kNone;
  const TOldBook& book = g_book ? *g_book : kNone;
  if (date1 != nullptr) *date1 = book.date1;
  if (date2 != nullptr) *date2 = book.date2;
  CopyCut(text31, book.text31, kLegacyText31BufferSize - 1);
  CopyCut(text61, book.text61, kLegacyText61BufferSize - 1);
  if (value != nullptr) *value = book.value;
}

QDX_LEGACYRD_EXPORT const char* DLL_GET_RECORD(std::int16_t index, std::int16_t code) noexcept {
  const TOldEntry* entry = EntryAt(index);
  // Code 1 is a gap between the title (0) and the name (2). Codes above 22 are refused too, so the
  // address lines after the first can be had only through DLL_GET_ADDRESS.
  if (entry == nullptr || code < 0 || code > kOldAddress1 || code == 1) return nullptr;
  return TextOrNull(entry->fields[static_cast<std::size_t>(code)]);
}

QDX_LEGACYRD_EXPORT void DLL_GET_ADDRESS(std::int16_t index, char* buffer) noexcept {
  if (buffer == nullptr) return;
  // Written before the lookup, so an index outside the book leaves a valid empty text.
  buffer[0] = '\0';
  // Joining the lines builds a new string, which can throw when memory runs out. Under noexcept an
  // escaping exception would end the program.
  try {
    if (const TOldEntry* entry = EntryAt(index))
      CopyCut(buffer, legacyrd::JoinAddress(*entry), kLegacyAddressBufferSize - 1);
  } catch (...) {
    buffer[0] = '\0';
  }
}

// The answer -1 can mean a missing entry or an old index number without a current field.
QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_INDEX_FIELD(std::int16_t index) noexcept {
  const TOldEntry* entry = EntryAt(index);
  return entry ? static_cast<std::int16_t>(legacyrd::MapEntryIndex(*entry)) : -1;
}

QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_DEFAULTINDEX() noexcept {
  return g_book ? static_cast<std::int16_t>(legacyrd::MapDefaultIndex(*g_book)) : -1;
}

// Zero stands both for an entry without links and for an index outside the book.
QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_DOCUMENT_COUNT(std::int16_t index) noexcept {
  const TOldEntry* entry = EntryAt(index);
  return entry ? static_cast<std::int16_t>(entry->documents.size()) : 0;
}

// Null can mean a missing link or an empty description. A caller that must tell them apart
// compares link with DLL_GET_DOCUMENT_COUNT first.
QDX_LEGACYRD_EXPORT const char* DLL_GET_DOCUMENT_DESC(std::int16_t index, std::int16_t link) noexcept {
  const TOldLink* l = LinkAt(index, link);
  return l ? TextOrNull(l->description) : nullptr;
}

// The pointer leads into the loaded book, so a caller that needs the name after DLL_FREE_BOOK or
// another load has to copy it.
QDX_LEGACYRD_EXPORT const char* DLL_GET_DOCUMENT_FILENAME(std::int16_t index, std::int16_t link) noexcept {
  const TOldLink* l = LinkAt(index, link);
  return l ? TextOrNull(l->fileName) : nullptr;
}

}  // extern "C"
