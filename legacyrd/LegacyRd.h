// LEGACYRD: reads one address book of an earlier version (1.2, 2.0 or 2.5) and hands it out field
// by field through a C interface. The program loads legacyrd.so at run time from its own
// directory and binds the eleven exports by name; it never links against the library.
//
// The library holds at most one book. Every text it answers is owned by the library and stays
// valid until the book is freed or another is loaded; an absent or empty text is a null pointer.
// Indexes count from 0; an index outside the book, and every call while no book is loaded,
// answers null, 0 or -1 (the settings and the address then read as zero and empty).
#pragma once

#include <cstdint>

#if defined(QDX_BUILDING_LEGACYRD)
#define QDX_LEGACYRD_EXPORT __attribute__((visibility("default")))
#else
#define QDX_LEGACYRD_EXPORT
#endif

// The library's file name beside the program.
inline constexpr const char kLegacyRdFileName[] = "legacyrd.so";

// The old versions the loader knows (the second argument of DLL_LOAD_BOOK).
enum : std::int16_t { kLegacyVersion12 = 12, kLegacyVersion20 = 20, kLegacyVersion25 = 25 };

// Field codes of DLL_GET_RECORD.
enum : std::int16_t {
  kOldTitle = 0,
  kOldName = 2,
  kOldField1 = 3,  // further fields 1-6: codes 3-8
  kOldNotes = 9,
  kOldCompany = 10,
  kOldPosition = 11,
  kOldPhone1 = 12,  // telephone numbers 1-4: codes 12-15
  kOldCategory = 16,
  kOldReminder1 = 17,  // reminder dates 1-3 (decimal DOS packed date-times): codes 17-19
  kOldRecurrence = 20,
  kOldKind = 21,  // "!LABELS" marks the captions record
  kOldAddress1 = 22,
};

// The size of the caller's address buffer: DLL_GET_ADDRESS never writes more, the zero included.
inline constexpr int kLegacyAddressBufferSize = 32560;
// Buffer sizes for DLL_GET_SETTINGS: at most 31 and 61 bytes and a zero are copied.
inline constexpr int kLegacyText31BufferSize = 32;
inline constexpr int kLegacyText61BufferSize = 62;

extern "C" {
// Reads the book (version 12, 20 or 25); false when the file cannot be read or is damaged, and
// then no book is loaded. Any book loaded before is freed first.
QDX_LEGACYRD_EXPORT std::uint8_t DLL_LOAD_BOOK(const char* fileName, std::int16_t oldVersion) noexcept;
// Frees the book and all its texts.
QDX_LEGACYRD_EXPORT void DLL_FREE_BOOK() noexcept;
// The number of entries, the captions record included.
QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_ENTRY_COUNT() noexcept;
// The book-wide settings: two DOS packed date-times, a text of up to 31 bytes (buffer of 32), a
// text of up to 61 bytes (buffer of 62) and a 16-bit value. Null arguments are skipped.
QDX_LEGACYRD_EXPORT void DLL_GET_SETTINGS(std::uint32_t* date1, std::uint32_t* date2, char* text31, char* text61,
                                          std::int16_t* value) noexcept;
// One field of an entry, or null.
QDX_LEGACYRD_EXPORT const char* DLL_GET_RECORD(std::int16_t index, std::int16_t code) noexcept;
// Address lines 1-5 joined by CR LF into the caller's buffer of kLegacyAddressBufferSize bytes.
QDX_LEGACYRD_EXPORT void DLL_GET_ADDRESS(std::int16_t index, char* buffer) noexcept;
// The entry's old index number mapped to a current field number, or -1.
QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_INDEX_FIELD(std::int16_t index) noexcept;
// The book's default index mapped likewise, or -1.
QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_DEFAULTINDEX() noexcept;
// The number of document links of an entry.
QDX_LEGACYRD_EXPORT std::int16_t DLL_GET_DOCUMENT_COUNT(std::int16_t index) noexcept;
// The description and the file name of one document link, or null.
QDX_LEGACYRD_EXPORT const char* DLL_GET_DOCUMENT_DESC(std::int16_t index, std::int16_t link) noexcept;
QDX_LEGACYRD_EXPORT const char* DLL_GET_DOCUMENT_FILENAME(std::int16_t index, std::int16_t link) noexcept;
}

// The types the program binds the exports to, and their names.
using TDllLoadBook = std::uint8_t (*)(const char*, std::int16_t) noexcept;
using TDllFreeBook = void (*)() noexcept;
using TDllGetEntryCount = std::int16_t (*)() noexcept;
using TDllGetSettings = void (*)(std::uint32_t*, std::uint32_t*, char*, char*, std::int16_t*) noexcept;
using TDllGetRecord = const char* (*)(std::int16_t, std::int16_t) noexcept;
using TDllGetAddress = void (*)(std::int16_t, char*) noexcept;
using TDllGetIndexField = std::int16_t (*)(std::int16_t) noexcept;
using TDllGetDefaultIndex = std::int16_t (*)() noexcept;
using TDllGetDocumentCount = std::int16_t (*)(std::int16_t) noexcept;
using TDllGetDocumentText = const char* (*)(std::int16_t, std::int16_t) noexcept;

inline constexpr const char kDllLoadBook[] = "DLL_LOAD_BOOK";
inline constexpr const char kDllFreeBook[] = "DLL_FREE_BOOK";
inline constexpr const char kDllGetEntryCount[] = "DLL_GET_ENTRY_COUNT";
inline constexpr const char kDllGetSettings[] = "DLL_GET_SETTINGS";
inline constexpr const char kDllGetRecord[] = "DLL_GET_RECORD";
inline constexpr const char kDllGetAddress[] = "DLL_GET_ADDRESS";
inline constexpr const char kDllGetIndexField[] = "DLL_GET_INDEX_FIELD";
inline constexpr const char kDllGetDefaultIndex[] = "DLL_GET_DEFAULTINDEX";
inline constexpr const char kDllGetDocumentCount[] = "DLL_GET_DOCUMENT_COUNT";
inline constexpr const char kDllGetDocumentDesc[] = "DLL_GET_DOCUMENT_DESC";
inline constexpr const char kDllGetDocumentFileName[] = "DLL_GET_DOCUMENT_FILENAME";
