/*
 * Reads and writes the three object sections of a layout in a fixed order and ties them to the
 * layout's own file. Both save forms end in the writer that takes plain pointers, so the stored
 * form is defined once. Loading appends to the sections it is given, so callers should pass empty
 * ones.
 */
#include "core/LayoutFile.h"

#include "core/AtomicFile.h"
#include "core/PrintFiles.h"
#include "core/Stream.h"

namespace {

// The smallest object record: kind, data source, an empty field list and the fixed values.
constexpr std::size_t kMinObjectBytes = 2 + 2 + 2 + 1 + 4 + 1 + 4 + 1 + 2 + 4 * 6 + 4 + 2 + 1 + 32;

}  // namespace

bool ReadLayoutSections(int version, TStream& s, const TBookData* book, TLayoutSections& sections) {
  for (TLayoutSection& section : sections) {
    const int last = s.ReadWord();
    if (s.Failed()) return false;
    // Other negative values count as empty too, not only -1.
    if (last < 0) continue;
    const std::size_t n = static_cast<std::size_t>(last) + 1;
    // Bounds the count before an object is built: a record takes at least 82 bytes, so 1000
    // remaining bytes allow 12 objects at most.
    if (n > s.Remaining() / kMinObjectBytes) {
      s.SetFailed();
      return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
      auto object = ReadLayoutObject(version, s, book);
      if (s.Failed()) return false;
      section.push_back(std::move(object));
    }
  }
  return !s.Failed();
}

void WriteLayoutSections(TStream& s, const TLayoutSectionRefs& sections) {
  for (const auto& section : sections) {
    if (section.size() > kMaxStreamListCount) throw TStreamError("too many layout objects");
    s.WriteWord(static_cast<int>(section.size()) - 1);
    for (const TLayoutBox* object : section) object->SaveToStream(s);
  }
}

// Borrows the objects for the write only; the sections keep owning them.
void WriteLayoutSections(TStream& s, const TLayoutSections& sections) {
  TLayoutSectionRefs refs;
  for (std::size_t i = 0; i < sections.size(); ++i)
    for (const auto& object : sections[i]) refs[i].push_back(object.get());
  WriteLayoutSections(s, refs);
}

TPrintFileResult LoadLayoutObjects(int layoutId, const TBookData* book, TLayoutSections& sections) {
  if (layoutId < 0) return {};
  return ReadPrintFile(LayoutObjectFileName(layoutId),
                       [&](TStream& s, int version) { return ReadLayoutSections(version, s, book, sections); });
}

bool SaveLayoutObjects(int layoutId, const TLayoutSectionRefs& sections) {
  return SavePrintFile(LayoutObjectFileName(layoutId), [&](TStream& s) { WriteLayoutSections(s, sections); });
}

bool SaveLayoutObjects(int layoutId, const TLayoutSections& sections) {
  return SavePrintFile(LayoutObjectFileName(layoutId), [&](TStream& s) { WriteLayoutSections(s, sections); });
}
