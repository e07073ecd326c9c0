/*
 * Parses an INI file into a list of classified lines and answers lookups by scanning that list,
 * with no separate index. Reload fills the list through ParseLine; the read methods find a section
 * line, then a key line before the next section, and decode the value from the line's raw text.
 * The writers and erasers edit a copy of the list and hand it to Commit, which saves it or puts
 * the old list back. After a load that failed on an existing file, these changes are refused.
 */
#include "core/IniFile.h"

#include <sys/stat.h>

#include <cerrno>

#include "core/AtomicFile.h"
#include "core/WinText.h"

namespace {

// A line break inside a name or value would come back as two lines at the next load.
bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool IsQuote(char c) { return c == '"' || c == '\''; }

// The value of a key line: the text after the first "=", trimmed, a surrounding pair of
// quotes removed.
std::string ValueOf(const std::string& text) {
  // The text must be that of a Key line: ParseLine gives that kind only when an "=" is present, so
  // the position is not checked here.
  const auto eq = text.find('=');
  std::string v = TrimSpace(std::string_view(text).substr(eq + 1));
  // The length test keeps a lone quote character from counting as a pair. Only the outer pair
  // goes, so ""a"" still reads as "a" with its quotes.
  if (v.size() >= 2 && IsQuote(v.front()) && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

// The text that reads back as the value.
std::string EncodeValue(std::string_view value) {
  // A value that already has its own pair gets a second one, because ValueOf would otherwise strip
  // the first: 'a' is stored as "'a'" and reads back as 'a'.
  const bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
  if (quoted || TrimSpace(value).size() != value.size()) return "\"" + std::string(value) + "\"";
  return std::string(value);
}

bool ValidSection(std::string_view section) {
  const std::string name = TrimSpace(section);
  return !name.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
  const std::string name = TrimSpace(key);
  // A name starting with "[" or ";" would be parsed as a section or a comment on the next load,
  // and the key could not be found again.
  return !name.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos && name[0] != '[' &&
         name[0] != ';';
}

}  // namespace

TIniFile::Line TIniFile::ParseLine(std::string text) {
  Line line;
  line.text = std::move(text);
  const std::string t = TrimSpace(line.text);
  // Tested before the search for "=", so ";a=b" stays a comment and never becomes a key.
  if (t.empty() || t[0] == ';') return line;
  if (t[0] == '[') {
    const auto close = t.find(']');
    if (close != std::string::npos) {
      line.kind = Kind::Section;
      line.name = TrimSpace(std::string_view(t).substr(1, close - 1));
    }
    // A line that opens with "[" but has no "]" stays of kind Other, even when it contains "=".
    return line;
  }
  const auto eq = line.text.find('=');
  if (eq == std::string::npos) return line;
  std::string name = TrimSpace(std::string_view(line.text).substr(0, eq));
  if (name.empty()) return line;
  line.kind = Kind::Key;
  line.name = std::move(name);
  return line;
}

TIniFile::TIniFile(std::string path) : path_(std::move(path)) { Reload(); }

void TIniFile::Reload() {
  lines_.clear();
  loadFailed_ = false;
  std::string contents;
  if (!ReadWholeFile(path_, contents)) {
    // Only a file that is not there is an empty profile.
    struct stat st {};
    // If stat succeeds, the file exists but was unreadable; an error other than a missing path
    // leaves that open and counts as a failure too.
    loadFailed_ = ::stat(path_.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
    return;
  }
  std::size_t start = 0;
  while (start < contents.size()) {
    auto end = contents.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = contents.size();
    std::size_t len = end - start;
    if (!last && len > 0 && contents[end - 1] == '\r') --len;
    lines_.push_back(ParseLine(contents.substr(start, len)));
    // Text ending in a line feed adds no empty last line: for "a\n" the start becomes 2, the size,
    // and the loop stops.
    start = last ? end : end + 1;
  }
}

int TIniFile::FindSection(std::string_view section) const {
  // The first section with the name wins; lookups do not reach the keys of a later section of the
  // same name.
  const std::string name = TrimSpace(section);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::Section && SameText(lines_[i].name, name)) return static_cast<int>(i);
  return -1;
}

int TIniFile::SectionEnd(int sectionLine) const {
  std::size_t i = static_cast<std::size_t>(sectionLine) + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
  return static_cast<int>(i);
}

int TIniFile::FindKey(int sectionLine, std::string_view key) const {
  // Lets callers pass the result of FindSection straight in, so a missing section reads as a
  // missing key.
  if (sectionLine < 0) return -1;
  const std::string name = TrimSpace(key);
  const int end = SectionEnd(sectionLine);
  for (int i = sectionLine + 1; i < end; ++i)
    if (lines_[static_cast<std::size_t>(i)].kind == Kind::Key &&
        SameText(lines_[static_cast<std::size_t>(i)].name, name))
      return i;
  return -1;
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
  const int k = FindKey(FindSection(section), key);
  if (k < 0) return std::string(def);
  return ValueOf(lines_[static_cast<std::size_t>(k)].text);
}

long TIniFile::ReadInteger(std::string_view section, std::string_view key, long def) const {
  const int k = FindKey(FindSection(section), key);
  if (k < 0) return def;
  return static_cast<long>(LeadingInt(ValueOf(lines_[static_cast<std::size_t>(k)].text), def));
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const int k = FindKey(FindSection(section), key);
  if (k < 0) return def;
  bool ok = false;
  const long long v = LeadingInt(ValueOf(lines_[static_cast<std::size_t>(k)].text), 0, &ok);
  return ok ? v != 0 : def;
}

bool TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (loadFailed_ || !ValidSection(section) || !ValidKey(key) || HasLineBreak(value)) return false;
  // The indexes found in lines_ below are equally valid in this copy, which has the same lines
  // until it is edited.
  std::vector<Line> lines = lines_;
  const int s = FindSection(section);
  const int k = FindKey(s, key);
  const std::string encoded = EncodeValue(value);
  if (k >= 0) {
    Line& line = lines[static_cast<std::size_t>(k)];
    // The key keeps the spelling it has in the file, while blanks around "=" go: writing b over
    // "Key = a" gives "Key=b".
    line = ParseLine(line.name + "=" + encoded);
  } else if (s >= 0) {
    // Stepping back over blank lines stops at s + 1, so the new key never lands above its section
    // header.
    int at = SectionEnd(s);
    while (at > s + 1 && TrimSpace(lines[static_cast<std::size_t>(at - 1)].text).empty()) --at;
    lines.insert(lines.begin() + at, ParseLine(TrimSpace(key) + "=" + encoded));
  } else {
    if (!lines.empty() && !TrimSpace(lines.back().text).empty()) lines.push_back(ParseLine(""));
    lines.push_back(ParseLine("[" + TrimSpace(section) + "]"));
    lines.push_back(ParseLine(TrimSpace(key) + "=" + encoded));
  }
  return Commit(std::move(lines));
}

bool TIniFile::WriteInteger(std::string_view section, std::string_view key, long value) {
  return WriteString(section, key, IntToStr(value));
}

bool TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

bool TIniFile::EraseSection(std::string_view section) {
  if (loadFailed_) return false;
  if (FindSection(section) < 0) return true;
  const std::string name = TrimSpace(section);
  std::vector<Line> lines;
  lines.reserve(lines_.size());
  bool erasing = false;
  for (const Line& line : lines_) {
    // Decided anew at each header, so all sections of this name go, with their comments, and lines
    // before the first header stay.
    if (line.kind == Kind::Section) erasing = SameText(line.name, name);
    if (!erasing) lines.push_back(line);
  }
  return Commit(std::move(lines));
}

bool TIniFile::DeleteKey(std::string_view section, std::string_view key) {
  if (loadFailed_) return false;
  const int s = FindSection(section);
  if (FindKey(s, key) < 0) return true;
  const std::string name = TrimSpace(key);
  const int end = SectionEnd(s);
  std::vector<Line> lines;
  lines.reserve(lines_.size());
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    const Line& line = lines_[static_cast<std::size_t>(i)];
    // Removes repeated lines of the key too; dropping just the first would let a later duplicate
    // take its place.
    if (i > s && i < end && line.kind == Kind::Key && SameText(line.name, name)) continue;
    lines.push_back(line);
  }
  return Commit(std::move(lines));
}

bool TIniFile::SectionExists(std::string_view section) const { return FindSection(section) >= 0; }

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return FindKey(FindSection(section), key) >= 0;
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const int s = FindSection(section);
  if (s < 0) return keys;
  const int end = SectionEnd(s);
  for (int i = s + 1; i < end; ++i) {
    const Line& line = lines_[static_cast<std::size_t>(i)];
    if (line.kind != Kind::Key) continue;
    bool seen = false;
    for (const auto& k : keys) seen = seen || SameText(k, line.name);
    if (!seen) keys.push_back(line.name);
  }
  return keys;
}

std::vector<std::string> TIniFile::ReadSections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::Section) continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || SameText(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

bool TIniFile::Commit(std::vector<Line> lines) {
  // After the swap the parameter holds the old lines, so a second swap restores them when saving
  // fails.
  lines_.swap(lines);
  if (Save()) return true;
  lines_.swap(lines);
  return false;
}

bool TIniFile::Save() {
  std::string contents;
  std::size_t size = 0;
  for (const Line& line : lines_) size += line.text.size() + 1;
  contents.reserve(size);
  for (const Line& line : lines_) {
    contents += line.text;
    contents += '\n';
  }
  return WriteFileAtomically(path_, contents);
}
