// Replacing a text in an edit control (the notes' Find and Replace): the selection when it is
// the text searched for, then each following occurrence for Replace All, or the next one
// selected for Replace.
#pragma once

#include <string_view>

#include "core/Search.h"

// An edit control whose selection can be replaced.
class IEditableText : public ISearchableText {
 public:
  // The selection becomes the text; nothing is selected afterwards, the caret after it.
  virtual void ReplaceSelection(std::string_view text) = 0;
};

// 1. When the selected text equals the find text (letter case by soMatchCase) it is replaced.
// 2. The next occurrence is searched (FindTextInControl); with `all` it is replaced and the
//    search goes on forwards after the inserted text, so a replacement that holds the find
//    text ends;
//    without, the occurrence stays selected.
// Answers whether the last search found an occurrence (false: the text ran out).
bool ReplaceInControl(IEditableText& control, std::string_view find, std::string_view replacement,
                      TSearchOptions options, bool all);
