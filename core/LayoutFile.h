// The file of one layout's objects (00000007.TPL for layout 7): the header, body and footer
// sections, each as its object count - 1 (-1 when empty) and the object records.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/LayoutObjects.h"

class TBookData;
class TStream;
struct TPrintFileResult;

// Sections in the file's order.
enum : int { lsHeader = 0, lsBody = 1, lsFooter = 2 };
using TLayoutSection = std::vector<std::unique_ptr<TLayoutBox>>;
using TLayoutSections = std::array<TLayoutSection, 3>;
// The sections as a window holds them (objects owned elsewhere), in the file's order.
using TLayoutSectionRefs = std::array<std::vector<const TLayoutBox*>, 3>;

// Reads the three sections from a stream positioned after the version word; false when the
// stream runs short or a count cannot be right (objects read before stay in their sections).
bool ReadLayoutSections(int version, TStream& s, const TBookData* book, TLayoutSections& sections);
void WriteLayoutSections(TStream& s, const TLayoutSections& sections);
void WriteLayoutSections(TStream& s, const TLayoutSectionRefs& sections);
// Reads the layout's file. Missing: no file; Damaged: a file that failed (what was read before
// the failure stays in the sections).
TPrintFileResult LoadLayoutObjects(int layoutId, const TBookData* book, TLayoutSections& sections);
// Writes the layout's file (reported on failure); false on failure.
bool SaveLayoutObjects(int layoutId, const TLayoutSections& sections);
bool SaveLayoutObjects(int layoutId, const TLayoutSectionRefs& sections);
