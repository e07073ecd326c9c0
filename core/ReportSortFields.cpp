/*
 * Builds the list of sort captions and converts between a line of that list and a sort field. Both
 * converters work on the index alone, so a line added or moved in ReportSortCaptions changes the
 * field that the lines after it stand for.
 */
#include "core/ReportSortFields.h"

#include "core/Address.h"
#include "core/BookDefinitions.h"
#include "core/Format.h"
#include "core/WinText.h"

namespace {

constexpr int kEntryTemplate = 0;
constexpr int kAddressTemplate = 1;
// The sort field that stands for the whole address, which no line offers.
constexpr int kWholeAddressField = 5;

std::string CaptionOr(const TBookData& book, int t, int f, int number) {
  const std::string caption = Trim(GetTemplateFieldCaption(book, t, f));
  return caption.empty() ? Format("Field: %.2d - Unlabled", {number}) : caption;
}

}  // namespace

std::vector<std::string> ReportSortCaptions(const TBookData& book) {
  std::vector<std::string> lines;
  int number = 1;
  for (int f = 0; f <= 2; ++f) lines.push_back(CaptionOr(book, kEntryTemplate, f, number++));
  for (int f : {0, 1, 3, 4, 5, 6}) {
    // Address field 2 has no line, but its number 6 stays unused: fields 0 and 1 take 4 and 5,
    // fields 3..6 take 7..10, and the entry fields go on from 11.
    if (f == 3) number = 7;
    lines.push_back(CaptionOr(book, kAddressTemplate, f, number++));
  }
  for (int f = 3; f <= 8; ++f) lines.push_back(CaptionOr(book, kEntryTemplate, f, number++));
  lines.push_back("Address - Line 1");
  lines.push_back("Address - Line 2");
  const int format = GetTemplateAddressFormat(book, kAddressTemplate);
  if (format == fmtUSPostal) {
    lines.insert(lines.end(), {"Address - City", "Address - State", "Address - Zip"});
  } else {
    // Three lines in this branch too, so the list has 17 in either case.
    lines.insert(lines.end(), {"Address - Line 3", "Address - Line 4"});
    lines.push_back(format == fmtUKPostal ? "Address - Post Code" : "Address - Line 5");
  }
  return lines;
}

int SortFieldOfCaptionLine(int line) {
  if (line < 0) return -1;
  return line >= kWholeAddressField ? line + 1 : line;
}

int CaptionLineOfSortField(int field, int lineCount) {
  if (field < 0 || field == kWholeAddressField) return -1;
  const int line = field > kWholeAddressField ? field - 1 : field;
  return line < lineCount ? line : -1;
}
