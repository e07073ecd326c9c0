/*
 * Splits the text at its own line breaks, expands the tabs of each piece, then measures growing
 * runs through the caller's widthOf and cuts them at blanks. Tabs go first, so that measuring and
 * cutting deal with blanks only.
 */
#include "core/TextWrap.h"

namespace {

std::string ExpandTabs(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\t') {
      // Adds one blank before testing, so a tab at column 8 moves on to 16 instead of vanishing.
      do out += ' ';
      while (out.size() % 8 != 0);
    } else {
      out += c;
    }
  }
  return out;
}

void WrapLine(const std::string& line, double width, const TWidthOf& widthOf, std::vector<std::string>& out) {
  if (line.empty() || widthOf(line) <= width) {
    out.push_back(line);
    return;
  }
  std::size_t start = 0;
  while (start < line.size()) {
    // The longest run from start that fits, ending before a blank where one exists.
    std::size_t end = start;
    std::size_t lastBreak = std::string::npos;
    while (end < line.size() && widthOf(std::string_view(line).substr(start, end - start + 1)) <= width) {
      ++end;
      // The blank itself need not fit: "ab cd" at width 4, one per character, breaks at index 2
      // into "ab" and "cd".
      if (end < line.size() && line[end] == ' ') lastBreak = end;
    }
    if (end >= line.size()) {
      out.push_back(line.substr(start));
      return;
    }
    std::size_t cut = lastBreak != std::string::npos && lastBreak > start ? lastBreak : end;
    if (cut == start) cut = start + 1;  // not even one character fits: one per line
    out.push_back(line.substr(start, cut - start));
    start = cut;
    while (start < line.size() && line[start] == ' ') ++start;
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, double width, const TWidthOf& widthOf) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    WrapLine(ExpandTabs(text.substr(pos, end - pos)), width, widthOf, lines);
    if (end >= text.size()) break;
    pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    // A closing line break adds no empty line, while an empty text still gives one.
    if (pos == text.size()) break;
  }
  return lines;
}
