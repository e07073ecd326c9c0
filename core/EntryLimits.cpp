/*
 * Checks the current entry's notes and address texts against the longest text a stream can store.
 * FindOverlongEntryText stops at the first text that is too long, and CheckEntryTextLimits turns
 * that result into a message and a refusal.
 */
#include "core/EntryLimits.h"

#include <vector>

#include "core/BookDefinitions.h"
#include "core/DataAccess.h"
#include "core/Stream.h"
#include "core/Strings.h"
#include "core/UIServices.h"

namespace {

constexpr int kHeadingValidationFailed = 1004;
constexpr int kStrTextTooLong = 4005;
constexpr int kNotesPage = 1;

// A caption without its accelerator mark ("&Notes" is "Notes").
std::string WithoutAccelerator(const std::string& caption) {
  std::string r;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // The character after the mark is copied untested, so "A && B" becomes "A & B". A mark at the
    // very end is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    r += caption[i];
  }
  return r;
}

}  // namespace

std::optional<TOverlongText> FindOverlongEntryText(const TBookData& book) {
  if (const std::size_t n = GetEntryNotes(book).size(); n > kMaxStreamTextLength)
    return TOverlongText{WithoutAccelerator(GetBookPageCaption(book, kNotesPage)), n};
  std::vector<std::string> templates;
  ListEntryAddressTemplates(book, templates);
  for (int a = 0; a < GetEntryAddressCount(book); ++a) {
    const std::size_t n = GetEntryAddressText(book, a).size();
    if (n <= kMaxStreamTextLength) continue;
    const int t = GetEntryAddressTemplate(book, a);
    // An address whose template number is outside the list, or whose template has no name, is
    // reported as plain "Address"; one with the template "Home" is reported as "Home Address".
    const std::string name =
        t >= 0 && t < static_cast<int>(templates.size()) ? templates[static_cast<std::size_t>(t)] : "";
    return TOverlongText{name.empty() ? std::string("Address") : name + " Address", n};
  }
  return std::nullopt;
}

bool CheckEntryTextLimits(const TBookData& book) {
  const auto overlong = FindOverlongEntryText(book);
  if (!overlong) return true;
  ShowMessageDlg(kHeadingValidationFailed,
                 FmtLoadStr(kStrTextTooLong, {overlong->field, static_cast<long long>(overlong->length),
                                              static_cast<long long>(kMaxStreamTextLength)}),
                 mkError, bsOK);
  return false;
}
