// STOCKLIB: the predefined paper sizes (envelopes, label sheets and sheet papers), a shared
// library with a C interface. The program loads stocklib.so at run time from its own directory
// and binds the two exports by name; it never links against the library.
//
// Every record is 324 bytes, little-endian, filled into a buffer of the caller. Lengths are
// 6-byte reals (core/Real48.h) in the record's units.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(QDX_BUILDING_STOCKLIB)
#define QDX_STOCKLIB_EXPORT __attribute__((visibility("default")))
#else
#define QDX_STOCKLIB_EXPORT
#endif

// The library's file name beside the program.
inline constexpr const char kStockLibFileName[] = "stocklib.so";
// The export names.
inline constexpr const char kPsNumberOfPapers[] = "PS_NUMBER_OF_PAPERS";
inline constexpr const char kPsGetPaper[] = "PS_GET_PAPER";

// The kinds of paper the library delivers.
enum : std::int16_t { kStockEnvelopes = 0, kStockLabelSheets = 1, kStockSheetPapers = 2 };
// The units of a record.
enum : std::uint16_t { kStockInches = 0, kStockMillimetres = 1 };

#pragma pack(push, 1)
struct TStockPaper {
  // A length byte (0-255) followed by that many Windows-1252 characters; the library leaves the
  // bytes after the name as they were.
  std::uint8_t Name[256];
  std::uint16_t PaperId;  // the printer's paper-size number of the sheet (1 Letter, 9 A4, ...)
  std::uint16_t Units;    // kStockInches or kStockMillimetres
  std::uint8_t Width[6];
  std::uint8_t Height[6];
  std::uint8_t TopMargin[6];   // to the first label row
  std::uint8_t LeftMargin[6];  // to the first label column
  std::uint8_t HorzPitch[6];   // from one label's left edge to the next one's
  std::uint8_t VertPitch[6];   // from one label's top edge to the next one's
  std::uint8_t LabelHeight[6];
  std::uint8_t LabelWidth[6];
  std::uint8_t HorzGap[6];  // horizontal pitch - label width
  std::uint8_t VertGap[6];  // vertical pitch - label height
  std::uint16_t Across;
  std::uint16_t Down;
};
#pragma pack(pop)

static_assert(sizeof(TStockPaper) == 324, "the paper record is 324 bytes");
static_assert(offsetof(TStockPaper, PaperId) == 256);
static_assert(offsetof(TStockPaper, Units) == 258);
static_assert(offsetof(TStockPaper, Width) == 260);
static_assert(offsetof(TStockPaper, Height) == 266);
static_assert(offsetof(TStockPaper, TopMargin) == 272);
static_assert(offsetof(TStockPaper, LeftMargin) == 278);
static_assert(offsetof(TStockPaper, HorzPitch) == 284);
static_assert(offsetof(TStockPaper, VertPitch) == 290);
static_assert(offsetof(TStockPaper, LabelHeight) == 296);
static_assert(offsetof(TStockPaper, LabelWidth) == 302);
static_assert(offsetof(TStockPaper, HorzGap) == 308);
static_assert(offsetof(TStockPaper, VertGap) == 314);
static_assert(offsetof(TStockPaper, Across) == 320);
static_assert(offsetof(TStockPaper, Down) == 322);

extern "C" {
// The highest valid index of a kind (not a count): 16, 76 and 17 for kinds 0, 1 and 2; 0 for
// any other kind.
QDX_STOCKLIB_EXPORT std::int16_t PS_NUMBER_OF_PAPERS(std::int16_t kind) noexcept;
// Fills *paper with the paper of that kind and index and answers 1; answers 0 and leaves the
// record untouched for an unknown kind, an index outside the kind's range or a null pointer.
QDX_STOCKLIB_EXPORT std::uint8_t PS_GET_PAPER(std::int16_t kind, std::int16_t index, TStockPaper* paper) noexcept;
}

// The types the program binds the exports to.
using TPsNumberOfPapers = std::int16_t (*)(std::int16_t) noexcept;
using TPsGetPaper = std::uint8_t (*)(std::int16_t, std::int16_t, TStockPaper*) noexcept;
