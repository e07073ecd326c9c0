// The one line breaker of layout texts, used by the printed memo and the designer's painting:
// the text's own line breaks (CR LF, LF, CR) are kept, tabs are blanks to the next multiple of
// eight, and each line is broken before the word that would pass the width (a word wider than
// the width alone is broken between characters).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TWidthOf = std::function<double(std::string_view)>;

std::vector<std::string> WrapText(std::string_view text, double width, const TWidthOf& widthOf);
