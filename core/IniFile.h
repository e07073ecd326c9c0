// The profile class of the program's INI files, with the semantics of Windows profiles:
// sections and keys compared without regard to case, keys may contain blanks, values are
// unquoted text after the first "=", integers read from their leading digits, Booleans written
// "1"/"0". The order of sections and lines, comments and unknown lines are kept. Every write
// saves the whole file at once, atomically.
//
// Reading: "[name]" starts a section (the name trimmed); "key=value" is a key of the section
// above it, key and value trimmed of blanks, and a value enclosed in a pair of the same quote
// character (" or ') loses the pair. Lines starting with ";" and every other line are kept as
// they are. Both CR LF and LF end a line; the file is written with LF.
// Writing: a value that the reading rules would change (surrounding blanks, or a pair of quotes
// around it) is written inside double quotes so that it reads back as written. A new key goes
// at the end of its section, before the blank lines that close it; a new section at the end of
// the file. Section names, keys and values containing a line break, keys containing "=" and
// section names containing "]" are refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TIniFile {
 public:
  // Reads the file when it exists; a missing file is an empty profile.
  explicit TIniFile(std::string path);

  const std::string& FileName() const { return path_; }

  std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
  long ReadInteger(std::string_view section, std::string_view key, long def) const;
  // "0" (by its leading integer) is false, any other integer true; a missing or non-numeric
  // value gives the default.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Each write saves the file; false when the save failed (the file on disk unchanged).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInteger(std::string_view section, std::string_view key, long value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);
  bool EraseSection(std::string_view section);
  bool DeleteKey(std::string_view section, std::string_view key);

  bool SectionExists(std::string_view section) const;
  bool ValueExists(std::string_view section, std::string_view key) const;
  // The keys of a section in file order; the section names in file order.
  std::vector<std::string> ReadSection(std::string_view section) const;
  std::vector<std::string> ReadSections() const;

  // Reads the file again from disk.
  void Reload();
  // True when the file exists but could not be read: the profile is then empty and every write
  // is refused, so that the unread file is never overwritten.
  bool LoadFailed() const { return loadFailed_; }

 private:
  enum class Kind { Other, Section, Key };
  struct Line {
    std::string text;  // the line as read or written
    Kind kind = Kind::Other;
    std::string name;  // the section or key name, trimmed
  };
  static Line ParseLine(std::string text);
  // Replaces the lines and saves; on failure the old lines come back.
  bool Commit(std::vector<Line> lines);
  bool Save();
  int FindSection(std::string_view section) const;           // index of the "[section]" line, -1
  int FindKey(int sectionLine, std::string_view key) const;  // index of the key's line, -1
  int SectionEnd(int sectionLine) const;                     // one past the section's last line

  std::string path_;
  std::vector<Line> lines_;
  bool loadFailed_ = false;
};
