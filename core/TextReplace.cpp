/*
 * A match that is already selected is replaced first; FindTextInControl then selects the next one,
 * which stays selected for the following call or is replaced in turn.
 */
#include "core/TextReplace.h"

#include <string>

#include "core/WinText.h"

namespace {

bool SelectionIs(IEditableText& control, std::string_view find, bool matchCase) {
  const std::string text = control.Text();
  const std::ptrdiff_t start = control.SelStart();
  const std::ptrdiff_t length = control.SelLength();
  // An empty selection or one reaching past the text is refused here, which keeps the view below
  // inside the text.
  if (length <= 0 || start < 0 || static_cast<std::size_t>(start + length) > text.size()) return false;
  const std::string_view selected(text.data() + start, static_cast<std::size_t>(length));
  return matchCase ? selected == find : SameText(selected, find);
}

}  // namespace

bool ReplaceInControl(IEditableText& control, std::string_view find, std::string_view replacement,
                      TSearchOptions options, bool all) {
  if (find.empty()) return false;
  // Replace All runs forwards only, so that the caret after each replacement moves on.
  if (all) options |= soDown;
  if (SelectionIs(control, find, (options & soMatchCase) != 0)) control.ReplaceSelection(replacement);
  // With all set, the loop ends only when a search fails, so Replace All answers false even after
  // replacements.
  while (FindTextInControl(control, find, options)) {
    if (!all) return true;
    control.ReplaceSelection(replacement);
  }
  return false;
}
