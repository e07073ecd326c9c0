// Saved searches of an address book and the text search they are built on.
//
// A search (`TFilter`) combines basic options (the start of the entry's sort text, categories,
// four exclusions) with rules (`TRule`), each testing one field or a group of fields of an entry
// for a text or a date range; an entry passes when every part holds. A book keeps its searches in
// a `TFilterList` whose item 0 is the default search "<Untitled>"; the list's current name always
// names one of its searches.
//
// Texts are compared as Windows-1252 bytes; "letter case ignored" uses the one upper-case fold of
// core/WinText.h. Patterns are folded once when a rule or start text is set, never per entry.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateTime.h"
#include "core/EntryLists.h"
#include "core/MyList.h"
#include "core/Record.h"
#include "core/Stream.h"

// ---------------------------------------------------------------------------------------------
// Text search.

// Options of SearchBuffer (a bit set).
using TSearchOptions = unsigned;
inline constexpr TSearchOptions soDown = 1;       // search forwards (else backwards)
inline constexpr TSearchOptions soMatchCase = 2;  // letter case counts
inline constexpr TSearchOptions soWholeWord = 4;  // only whole words

// Word characters are 0-9, A-Z and a-z; every other byte (accented letters included) delimits.
bool IsWordChar(char c);

// Searches the buffer for the pattern from a selection. Forwards the search starts right after
// the selection, backwards the match must end at or before the selection's start; candidates are
// tried from that position (inclusive) onwards. Without match case both sides are compared in
// upper case. With whole word a match counts only when the characters before and after it (where
// the buffer has them) are delimiters. Answers the match's position, or -1 when there is none
// (an empty buffer or pattern finds nothing).
std::ptrdiff_t SearchBuffer(std::string_view buffer, std::ptrdiff_t selStart, std::ptrdiff_t selLength,
                            std::string_view pattern, TSearchOptions options);

// Whether the pattern occurs in the text (its first 255 characters), searching forwards from the
// start. An empty pattern is contained in every text.
bool TextContains(std::string_view text, std::string_view pattern, bool matchCase, bool wholeWord);
// The same for texts of any length (notes, address texts).
bool PCharContains(std::string_view text, std::string_view pattern, bool matchCase, bool wholeWord);

// What FindTextInControl needs of an edit control: its text (Windows-1252 bytes, one byte per
// character) and its selection.
class ISearchableText {
 public:
  virtual ~ISearchableText() = default;
  virtual std::string Text() const = 0;
  virtual std::ptrdiff_t SelStart() const = 0;
  virtual std::ptrdiff_t SelLength() const = 0;
  virtual void Select(std::ptrdiff_t start, std::ptrdiff_t length) = 0;
};

// Searches the control's text from its current selection; on a match selects the found text
// (start at the match, length of the pattern) and answers true. An empty pattern or an empty
// control answers false and changes nothing.
bool FindTextInControl(ISearchableText& control, std::string_view pattern, TSearchOptions options);

// ---------------------------------------------------------------------------------------------
// Size of a stored rule.
inline constexpr std::size_t kRuleBytes = 279;

// One rule of a search. Its field and template follow the rule-field numbering of core/Record.h.
class TRule {
 public:
  // Any field of the entry, a date rule with an empty text, no options, dates 0.0.
  TRule() { Fold(); }
  // Reads the 279 stored bytes.
  explicit TRule(TStream& s);
  TRule(const TRule&) = default;
  TRule& operator=(const TRule&) = default;

  void Store(TStream& s) const;

  // Overwrites every value. A text rule gets both dates 0.0.
  void Set(int field, int templateNumber, bool isText, std::string_view text, bool matchCase, bool wholeWord,
           TDateTime from, TDateTime to);

  int Field() const { return field_; }
  void SetField(int field) { field_ = static_cast<std::int16_t>(field); }
  // -1 (or below): the field is an entry field; t >= 0: an address field of template t.
  int Template() const { return template_; }
  void SetTemplate(int t) { template_ = static_cast<std::int16_t>(t); }
  bool IsText() const { return isText_; }
  void SetIsText(bool value) { isText_ = value; }
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);  // cut at 255 characters
  bool MatchCase() const { return matchCase_; }
  void SetMatchCase(bool value) { matchCase_ = value; }
  bool WholeWord() const { return wholeWord_; }
  void SetWholeWord(bool value) { wholeWord_ = value; }
  TDateTime From() const { return from_; }
  void SetFrom(TDateTime dt) { from_ = dt; }
  TDateTime To() const { return to_; }
  void SetTo(TDateTime dt) { to_ = dt; }

  // Whether the entry satisfies the rule.
  bool Holds(const TRecord& entry) const;

 private:
  void Fold();
  bool Contains(std::string_view text, bool anyLength) const;
  bool InDays(TDateTime dt) const;
  bool AddressHolds(const TRecord& entry) const;

  std::int16_t field_ = rufAnyField;
  std::int16_t template_ = kRuleEntryTemplate;
  bool isText_ = false;
  std::string text_;
  bool matchCase_ = false;
  bool wholeWord_ = false;
  TDateTime from_ = 0.0;
  TDateTime to_ = 0.0;
  std::string folded_;  // text_ in upper case, for searches that ignore letter case
};

class TRulesList : public TMyList<TRule> {
 public:
  using TMyList<TRule>::Add;

  TRulesList() = default;
  TRulesList(TStream& s, int fileVersion);
  TRulesList(const TRulesList&) = default;
  TRulesList& operator=(const TRulesList&) = default;
  TRulesList(TRulesList&&) noexcept = default;
  TRulesList& operator=(TRulesList&&) noexcept = default;

  // Removes empty slots, then writes the count and the rules. Raises TStreamError above 32767.
  void Store(TStream& s);

  // Appends a copy of the rule and answers its index.
  int AddCopy(const TRule& rule);
};

// ---------------------------------------------------------------------------------------------
// One saved search.
class TFilter {
 public:
  // The named search with the default options.
  explicit TFilter(std::string_view name = {});
  TFilter(TStream& s, int fileVersion);
  TFilter(const TFilter&) = default;
  TFilter& operator=(const TFilter&) = default;

  // Removes empty slots of its lists, then writes the search. Raises TStreamError for lists
  // beyond the stream format.
  void Store(TStream& s);

  // Every option back to its default, with empty category and rule lists; the name stays.
  void Reset();

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed, cut at 255
  bool StartTextOn() const { return startTextOn_; }
  void SetStartTextOn(bool value) { startTextOn_ = value; }
  const std::string& GetStartText() const { return startText_; }
  void SetStartText(std::string_view text);  // trimmed, cut at 255
  bool CategoriesOn() const { return categoriesOn_; }
  void SetCategoriesOn(bool value) { categoriesOn_ = value; }
  bool AnyCategory() const { return anyCategory_; }
  void SetAnyCategory(bool value) { anyCategory_ = value; }
  TCategoryInUseList& Categories() { return categories_; }
  const TCategoryInUseList& Categories() const { return categories_; }
  bool ExcludeTagged() const { return excludeTagged_; }
  void SetExcludeTagged(bool value) { excludeTagged_ = value; }
  bool ExcludeNotTagged() const { return excludeNotTagged_; }
  void SetExcludeNotTagged(bool value) { excludeNotTagged_ = value; }
  bool ExcludeNoDueReminders() const { return excludeNoDue_; }
  void SetExcludeNoDueReminders(bool value) { excludeNoDue_ = value; }
  bool ExcludeNoDocuments() const { return excludeNoDocuments_; }
  void SetExcludeNoDocuments(bool value) { excludeNoDocuments_ = value; }
  TRulesList& Rules() { return rules_; }
  const TRulesList& Rules() const { return rules_; }

  // Whether the entry passes: the start of its sort text (the text the index list sorts by),
  // its categories, the exclusions and every rule in order.
  bool Matches(const TRecord& entry, std::string_view sortText) const;
  // Whether the search restricts anything: a basic option, or (unless basicOnly) a rule.
  bool IsActive(bool basicOnly) const;

 private:
  bool StartTextHolds(std::string_view sortText) const;
  bool CategoriesHold(const TCategoryInUseList& carried) const;

  std::string name_;
  bool startTextOn_ = false;
  std::string startText_;
  std::string foldedStart_;  // startText_ in upper case
  bool categoriesOn_ = false;
  bool anyCategory_ = true;
  TCategoryInUseList categories_;
  bool excludeTagged_ = false;
  bool excludeNotTagged_ = false;
  bool excludeNoDue_ = false;
  bool excludeNoDocuments_ = false;
  TRulesList rules_;
};

// ---------------------------------------------------------------------------------------------
// The saved searches of a book. Item 0 is the default search ("<Untitled>", string 41) and is
// never deleted; the current name always names a search of the list.
class TFilterList : public TMyList<TFilter> {
 public:
  // One search "<Untitled>", current, column widths 100 and 100.
  TFilterList();
  // Reads the list of a book file of the given version. A list without searches gets the
  // default search as item 0; a current name that names no search becomes item 0's name.
  TFilterList(TStream& s, int fileVersion);
  TFilterList(const TFilterList&) = default;
  TFilterList& operator=(const TFilterList&) = default;
  TFilterList(TFilterList&&) noexcept = default;
  TFilterList& operator=(TFilterList&&) noexcept = default;

  // Removes empty slots, then writes the current name, the widths and the searches.
  void Store(TStream& s);

  // Index of the search with that name (letter case ignored), -1 when none.
  int IndexOfName(std::string_view name) const;
  const std::string& GetCurrentName() const { return currentName_; }
  // Sets the current name as given (cut at 255); callers pass the name of a listed search.
  void SetCurrentName(std::string_view name);
  // The search the current name names (item 0 should it name none).
  TFilter* CurrentFilter();
  const TFilter* CurrentFilter() const;
  // Adds a search of that name with the default options when none has it, then makes the
  // search of that name current. Answers it.
  TFilter* SetCurrent(std::string_view name);
  // Makes the default search current and resets it to the default options.
  void ResetCurrent();
  // Search i gets the name; when it was the current search the current name follows.
  void Rename(int i, std::string_view name);
  // Removes search i when i is above 0; when it was current the default search becomes current.
  void DeleteSearch(int i);

  // Widths of the search dialog's rule-list columns 0 and 1; -1 (and no change) for others.
  int ColumnWidth(int i) const;
  void SetColumnWidth(int i, int width);

 private:
  void EnsureDefault();

  std::string currentName_;
  std::array<std::int16_t, 2> widths_{100, 100};
};
