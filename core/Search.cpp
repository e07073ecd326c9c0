/*
 * Finds text in buffers, decides which entries a search lets through, and reads and writes
 * searches as a stream. A TFilterList owns the searches and the current name, a TFilter its basic
 * options and rules, and a TRule tests one entry. TFilter::Matches runs the basic options first
 * and then asks each rule. Text rules end in FindForward, which expects a pattern already in upper
 * case when letter case does not count; rules and start texts therefore keep a folded copy. Each
 * stream constructor must read its fields in the order in which Store writes them.
 */
#include "core/Search.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr int kStrUntitled = 41;

// The smallest stored search: seven flags, two empty texts, two empty lists.
constexpr std::size_t kMinFilterBytes = 7 + 2 + 2 + 2 + 2;

using UpperTable = std::array<unsigned char, 256>;

// Built once, on the first call, and then shared. The searched text goes through this table while
// the pattern goes through UpperCase, so the two must fold characters alike.
const UpperTable& Upper() {
  static const UpperTable table = [] {
    UpperTable t{};
    for (int i = 0; i < 256; ++i)
      t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(UpperChar(static_cast<char>(i)));
    return t;
  }();
  return table;
}

// A plain char may be signed; without the cast a byte above 127 would become a negative table
// index.
inline unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

// A pattern ready for searching: in upper case when letter case does not count.
struct TPattern {
  // Only a view: the string behind it, often a local folded copy, must live until the search is
  // over.
  std::string_view text;
  bool matchCase;
  bool wholeWord;
};

// Folds only the buffer side, so p must already be in upper case when matchCase is false. The
// caller makes sure that p.size() characters can be read at b.
inline bool EqualAt(const char* b, std::string_view p, bool matchCase, const UpperTable& up) {
  if (matchCase) return std::memcmp(b, p.data(), p.size()) == 0;
  for (std::size_t j = 0; j < p.size(); ++j)
    if (up[Byte(b[j])] != Byte(p[j])) return false;
  return true;
}

// Whether the characters before and after b[pos .. pos+m), where present, are delimiters.
inline bool WordBoundsAt(std::string_view b, std::size_t pos, std::size_t m) {
  // Either end of the buffer counts as a delimiter. For "art" in "start now" the character before
  // the match is t, so it is no whole word. IsWordChar knows only unaccented letters and digits;
  // any other byte separates words.
  return (pos == 0 || !IsWordChar(b[pos - 1])) && (pos + m >= b.size() || !IsWordChar(b[pos + m]));
}

// Candidates first, first + 1, ... last (last + pattern length <= buffer length).
std::ptrdiff_t FindForward(std::string_view b, std::size_t first, std::size_t last, const TPattern& p) {
  const std::size_t m = p.text.size();
  if (p.matchCase) {
    std::size_t pos = first;
    while (pos <= last) {
      const std::size_t f = b.find(p.text, pos);
      if (f == std::string_view::npos || f > last) return -1;
      if (!p.wholeWord || WordBoundsAt(b, f, m)) return static_cast<std::ptrdiff_t>(f);
      // Moves on by one, not by the pattern length, because a rejected match may overlap a good
      // one. For the whole word "a-a" in "ba-a-a", the match at 1 follows a b and fails, while the
      // one at 3 holds.
      pos = f + 1;
    }
    return -1;
  }
  const UpperTable& up = Upper();
  // Needs a pattern of at least one character; SearchBuffer and ContainsPattern deal with an empty
  // one before they come here.
  const unsigned char head = Byte(p.text[0]);
  const std::string_view tail = p.text.substr(1);
  for (std::size_t i = first; i <= last; ++i) {
    // Comparing the first character alone rules out most positions cheaply before the rest is
    // looked at.
    if (up[Byte(b[i])] != head) continue;
    if (EqualAt(b.data() + i + 1, tail, false, up) && (!p.wholeWord || WordBoundsAt(b, i, m)))
      return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Candidates first, first - 1, ... 0 (first + pattern length <= buffer length).
std::ptrdiff_t FindBackward(std::string_view b, std::size_t first, const TPattern& p) {
  const UpperTable& up = Upper();
  const std::size_t m = p.text.size();
  // The index is unsigned, so it is tested before it is lowered: with first = 2 the body sees 2,
  // 1, 0 and the loop then ends.
  for (std::size_t i = first + 1; i-- > 0;) {
    if (EqualAt(b.data() + i, p.text, p.matchCase, up) && (!p.wholeWord || WordBoundsAt(b, i, m)))
      return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

// Whether the prepared pattern occurs in the text; an empty pattern occurs in every text.
bool ContainsPattern(std::string_view text, const TPattern& p) {
  if (p.text.empty()) return true;
  // Also keeps the unsigned subtraction below from wrapping round.
  if (text.size() < p.text.size()) return false;
  return FindForward(text, 0, text.size() - p.text.size(), p) >= 0;
}

bool ContainsText(std::string_view text, std::string_view pattern, bool matchCase, bool wholeWord) {
  if (matchCase) return ContainsPattern(text, TPattern{pattern, true, wholeWord});
  // Must stay a named local, since the pattern passed on is a view into it.
  const std::string folded = UpperCase(pattern);
  return ContainsPattern(text, TPattern{folded, false, wholeWord});
}

template <class List>
void StoreList(List& list, TStream& s) {
  // Packing comes before the count, so that the number written equals the number of items that
  // follow and the loop meets no empty slot.
  list.Pack();
  s.WriteCount(static_cast<std::size_t>(list.Count()));
  for (const auto& item : list) item->Store(s);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Text search

bool IsWordChar(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Returns the offset of the next match or -1. Downwards the search begins at the end of the
// selection; upwards the first candidate is the one that ends where the selection starts. In
// "abcabc" with the first three characters selected, "abc" is found at 3 going down; with the
// caret at 3 it is found at 0 going up.
std::ptrdiff_t SearchBuffer(std::string_view buffer, std::ptrdiff_t selStart, std::ptrdiff_t selLength,
                            std::string_view pattern, TSearchOptions options) {
  const auto len = static_cast<std::ptrdiff_t>(buffer.size());
  const auto m = static_cast<std::ptrdiff_t>(pattern.size());
  if (len <= 0 || m == 0) return -1;

  // Declared outside the condition because p may refer to it until the function returns.
  std::string folded;
  const bool matchCase = (options & soMatchCase) != 0;
  if (!matchCase) folded = UpperCase(pattern);
  const TPattern p{matchCase ? pattern : std::string_view(folded), matchCase, (options & soWholeWord) != 0};

  constexpr std::ptrdiff_t kMax = std::numeric_limits<std::ptrdiff_t>::max();
  constexpr std::ptrdiff_t kMin = std::numeric_limits<std::ptrdiff_t>::min();
  if (options & soDown) {
    // Checks that the sum on the next line cannot overflow, in either direction.
    if ((selLength > 0 && selStart > kMax - selLength) || (selLength < 0 && selStart < kMin - selLength)) return -1;
    const std::ptrdiff_t start = selStart + selLength;
    // Once start lies within 0..len and the pattern fits behind it, len - m is at least start, so
    // neither value is negative when cast to unsigned.
    if (start < 0 || start > len || len - start - m < 0) return -1;
    return FindForward(buffer, static_cast<std::size_t>(start), static_cast<std::size_t>(len - m), p);
  }
  if (selStart < kMin + m) return -1;
  std::ptrdiff_t start = selStart - m;
  // For a buffer of 10 and a pattern of 3, a selection start of 14 gives 11 and ends here, while
  // 12 gives 9, which is moved back to 7 below.
  if (start < 0 || start > len) return -1;
  if (start > len - m) start = len - m;  // no match can run past the end
  // Reached when the pattern is longer than the buffer, which makes len - m negative.
  if (start < 0) return -1;
  return FindBackward(buffer, static_cast<std::size_t>(start), p);
}

bool TextContains(std::string_view text, std::string_view pattern, bool matchCase, bool wholeWord) {
  // Only the first kMaxText characters are searched; PCharContains takes the text at full length.
  return ContainsText(text.substr(0, kMaxText), pattern, matchCase, wholeWord);
}

bool PCharContains(std::string_view text, std::string_view pattern, bool matchCase, bool wholeWord) {
  return ContainsText(text, pattern, matchCase, wholeWord);
}

bool FindTextInControl(ISearchableText& control, std::string_view pattern, TSearchOptions options) {
  if (pattern.empty()) return false;
  const std::string text = control.Text();
  if (text.empty()) return false;
  const std::ptrdiff_t pos = SearchBuffer(text, control.SelStart(), control.SelLength(), pattern, options);
  if (pos < 0) return false;
  // The match becomes the selection, so a repeated call downwards goes on behind it and one
  // upwards goes on before it. When nothing is found the control keeps its selection.
  control.Select(pos, static_cast<std::ptrdiff_t>(pattern.size()));
  return true;
}

// ---------------------------------------------------------------------------------------------
// Rules

TRule::TRule(TStream& s) {
  field_ = s.ReadWord();
  template_ = s.ReadWord();
  isText_ = s.ReadFlag();
  text_ = s.ReadShortString(kMaxText);
  matchCase_ = s.ReadFlag();
  wholeWord_ = s.ReadFlag();
  from_ = s.ReadDouble();
  to_ = s.ReadDouble();
  // The folded copy is not part of the stream and has to be rebuilt after reading.
  Fold();
}

void TRule::Store(TStream& s) const {
  s.WriteWord(field_);
  s.WriteWord(template_);
  s.WriteFlag(isText_);
  s.WriteShortString(text_, kMaxText);
  s.WriteFlag(matchCase_);
  s.WriteFlag(wholeWord_);
  s.WriteDouble(from_);
  s.WriteDouble(to_);
}

void TRule::Set(int field, int templateNumber, bool isText, std::string_view text, bool matchCase, bool wholeWord,
                TDateTime from, TDateTime to) {
  SetField(field);
  SetTemplate(templateNumber);
  isText_ = isText;
  SetText(text);
  matchCase_ = matchCase;
  wholeWord_ = wholeWord;
  // A date rule that is turned into a text rule keeps nothing of its old range. The text, in
  // contrast, is stored for either kind.
  from_ = isText ? 0.0 : from;
  to_ = isText ? 0.0 : to;
}

void TRule::SetText(std::string_view text) {
  text_ = CutText(text);
  // text_ and folded_ must change together, because Contains searches with the folded one when
  // letter case does not count.
  Fold();
}

void TRule::Fold() { folded_ = UpperCase(text_); }

bool TRule::Contains(std::string_view text, bool anyLength) const {
  // anyLength is set for the address and notes fields, which are searched in full; other texts
  // count only up to kMaxText characters.
  if (!anyLength) text = text.substr(0, kMaxText);
  return ContainsPattern(text, TPattern{matchCase_ ? text_ : folded_, matchCase_, wholeWord_});
}

bool TRule::InDays(TDateTime dt) const {
  // Compares whole days with both ends included: a range from 100.75 to 102.0 holds 100.1 as well
  // as 102.9. A range whose last day lies before its first holds no date.
  const double day = std::trunc(dt);
  return std::trunc(from_) <= day && day <= std::trunc(to_);
}

bool TRule::AddressHolds(const TRecord& entry) const {
  const TAddressList& addresses = entry.Addresses();
  const TAddress* address = addresses.At(addresses.IndexOfTemplate(template_));
  // An entry without an address of this template does not satisfy the rule.
  if (!address) return false;
  if (field_ >= 0 && field_ < kAddressFieldCount) return Contains(*address->FieldPChar(field_), field_ == afAddress);
  // The reminder, document and date fields belong to the entry, so with a template number they
  // hold for no entry.
  if (field_ != rufAnyField) return false;
  for (int f = 0; f < kAddressFieldCount; ++f)
    if (Contains(*address->FieldPChar(f), f == afAddress)) return true;
  return false;
}

bool TRule::Holds(const TRecord& entry) const {
  if (template_ >= 0) return AddressHolds(entry);
  // The field alone decides which test runs; isText_ is not consulted. Where an entry has several
  // reminders or documents, one that fits is enough.
  switch (field_) {
    case rufCreated: return InDays(entry.Created());
    case rufUpdated: return InDays(entry.Updated());
    case rufLastCalled: return InDays(entry.LastCalled());
    case rufReminderDates:
      for (const auto& r : entry.Reminders())
        if (r && InDays(r->Event())) return true;
      return false;
    case rufReminderDescriptions:
      for (const auto& r : entry.Reminders())
        if (r && Contains(r->GetDescription(), false)) return true;
      return false;
    case rufReminderNotes:
      for (const auto& r : entry.Reminders())
        if (r && Contains(r->GetNotes(), false)) return true;
      return false;
    case rufDocumentDescriptions:
      for (const auto& d : entry.Documents())
        if (d && Contains(d->GetDescription(), false)) return true;
      return false;
    case rufAnyField:
      // Looks through the entry's own fields, then its document descriptions, then the fields of
      // each address, and stops at the first hit. Reminder texts are not included; they have field
      // numbers of their own.
      for (int f = 0; f < kEntryFieldCount; ++f)
        if (Contains(*entry.FieldPChar(f), f == efNotes)) return true;
      for (const auto& d : entry.Documents())
        if (d && Contains(d->GetDescription(), false)) return true;
      for (const auto& a : entry.Addresses()) {
        if (!a) continue;
        for (int f = 0; f < kAddressFieldCount; ++f)
          if (Contains(*a->FieldPChar(f), f == afAddress)) return true;
      }
      return false;
    default:
      if (field_ >= 0 && field_ < kEntryFieldCount) return Contains(*entry.FieldPChar(field_), field_ == efNotes);
      // An unknown field number holds for no entry, and since Matches needs each rule to hold,
      // such a rule empties the whole result.
      return false;
  }
}

TRulesList::TRulesList(TStream& s, int /*fileVersion*/) {
  const std::size_t n = s.ReadCount(kRuleBytes);
  Reserve(n);
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) Add(std::make_unique<TRule>(s));
}

void TRulesList::Store(TStream& s) { StoreList(*this, s); }

// The list owns the new copy; the caller keeps its rule. Returns what Add returns for it.
int TRulesList::AddCopy(const TRule& rule) { return Add(std::make_unique<TRule>(rule)); }

// ---------------------------------------------------------------------------------------------
// Searches

TFilter::TFilter(std::string_view name) {
  SetName(name);
  // Reset leaves the name alone, so the name set above survives.
  Reset();
}

TFilter::TFilter(TStream& s, int fileVersion) {
  startTextOn_ = s.ReadFlag();
  // Goes through the setter, not a plain assignment, so that the folded start text is built as
  // well.
  SetStartText(ReadStreamText(s));
  SetName(ReadStreamText(s));
  excludeTagged_ = s.ReadFlag();
  excludeNotTagged_ = s.ReadFlag();
  excludeNoDue_ = s.ReadFlag();
  excludeNoDocuments_ = s.ReadFlag();
  categoriesOn_ = s.ReadFlag();
  anyCategory_ = s.ReadFlag();
  rules_ = TRulesList(s, fileVersion);
  categories_ = TCategoryInUseList(s, fileVersion);
}

void TFilter::Store(TStream& s) {
  s.WriteFlag(startTextOn_);
  WriteStreamPChar(startText_, s);
  WriteStreamPChar(name_, s);
  s.WriteFlag(excludeTagged_);
  s.WriteFlag(excludeNotTagged_);
  s.WriteFlag(excludeNoDue_);
  s.WriteFlag(excludeNoDocuments_);
  s.WriteFlag(categoriesOn_);
  s.WriteFlag(anyCategory_);
  rules_.Store(s);
  categories_.Store(s);
}

void TFilter::Reset() {
  startTextOn_ = false;
  SetStartText({});
  categoriesOn_ = false;
  // The one option whose default is true; it has no effect until categoriesOn_ is set.
  anyCategory_ = true;
  categories_ = TCategoryInUseList();
  excludeTagged_ = false;
  excludeNotTagged_ = false;
  excludeNoDue_ = false;
  excludeNoDocuments_ = false;
  rules_ = TRulesList();
}

void TFilter::SetName(std::string_view name) { name_ = TrimCut(name); }

void TFilter::SetStartText(std::string_view text) {
  startText_ = TrimCut(text);
  // StartTextHolds compares with this copy only, so startText_ must not be changed without it.
  foldedStart_ = UpperCase(startText_);
}

// A prefix test that ignores letter case: the start text "sm" holds for "Smith" but not for "S",
// which is too short. An empty start text holds for any sort text.
bool TFilter::StartTextHolds(std::string_view sortText) const {
  const std::size_t n = foldedStart_.size();
  if (sortText.size() < n) return false;
  const UpperTable& up = Upper();
  for (std::size_t i = 0; i < n; ++i)
    if (up[Byte(sortText[i])] != Byte(foldedStart_[i])) return false;
  return true;
}

bool TFilter::CategoriesHold(const TCategoryInUseList& carried) const {
  // With the category option on but no category chosen, only entries that carry no category pass.
  if (categories_.Empty()) return carried.Empty();
  for (const auto& c : categories_) {
    if (!c) continue;
    const bool has = carried.IndexOf(c->Number()) >= 0;
    if (anyCategory_ && has) return true;
    if (!anyCategory_ && !has) return false;
  }
  // Reached when no category settled the matter: in any-mode none was found, so the answer is
  // false; in all-mode none was missing, so it is true. With 2 and 5 chosen and only 5 carried,
  // any-mode says true at 5 and all-mode says false at 2.
  return !anyCategory_;
}

// The conditions are joined by and: the first that fails rejects the entry, and a search with
// nothing set lets each entry through. sortText is the text that the start text is compared with.
bool TFilter::Matches(const TRecord& entry, std::string_view sortText) const {
  if (startTextOn_ && !StartTextHolds(sortText)) return false;
  if (categoriesOn_ && !CategoriesHold(entry.Categories())) return false;
  if (excludeTagged_ && entry.Tagged()) return false;
  // Together with the test above this lets no entry through when both flags are set.
  if (excludeNotTagged_ && !entry.Tagged()) return false;
  if (excludeNoDue_ && entry.AlarmState() == rsNothingDue) return false;
  if (excludeNoDocuments_ && entry.Documents().Empty()) return false;
  for (const auto& rule : rules_)
    if (rule && !rule->Holds(entry)) return false;
  return true;
}

bool TFilter::IsActive(bool basicOnly) const {
  if (startTextOn_ || categoriesOn_ || excludeTagged_ || excludeNotTagged_ || excludeNoDue_ || excludeNoDocuments_)
    return true;
  // With basicOnly the rules are left out, which is how FillSearchRules decides on its note line.
  return !basicOnly && !rules_.Empty();
}

// ---------------------------------------------------------------------------------------------
// Search lists

TFilterList::TFilterList() {
  Add(std::make_unique<TFilter>(LoadStr(kStrUntitled)));
  // Taken from the search itself, not from the string, because SetName may have trimmed or cut it.
  currentName_ = At(0)->GetName();
}

TFilterList::TFilterList(TStream& s, int fileVersion) {
  // Before version 2 a single word stands where the current name is now. It still has to be read,
  // or the widths and the count after it would be taken from the wrong place.
  if (fileVersion >= 2) {
    currentName_ = CutText(ReadStreamText(s));
  } else {
    s.ReadWord();  // carries no meaning
    currentName_ = LoadStr(kStrUntitled);
  }
  widths_[0] = s.ReadWord();
  widths_[1] = s.ReadWord();
  const std::size_t n = s.ReadCount(kMinFilterBytes);
  Reserve(n);
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) Add(std::make_unique<TFilter>(s, fileVersion));
  // Mends a list that was read without any search, or whose current name fits none of those read.
  EnsureDefault();
}

void TFilterList::EnsureDefault() {
  // Empty slots go first; otherwise Empty could report false for a list without a search, and
  // At(0) could be null below.
  Pack();
  if (Empty()) Add(std::make_unique<TFilter>(LoadStr(kStrUntitled)));
  if (IndexOfName(currentName_) < 0) currentName_ = At(0)->GetName();
}

void TFilterList::Store(TStream& s) {
  Pack();
  // Writes the layout with the current name in front, the one the constructor reads for version 2
  // and above.
  WriteStreamPChar(currentName_, s);
  s.WriteWord(widths_[0]);
  s.WriteWord(widths_[1]);
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& f : *this) f->Store(s);
}

// Ignores letter case; when several searches share a name, the first one is found.
int TFilterList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (const TFilter* f = At(i); f && SameText(f->GetName(), name)) return i;
  return -1;
}

void TFilterList::SetCurrentName(std::string_view name) {
  // An unknown name changes nothing. A known one is stored in the search's own spelling, not the
  // caller's.
  if (const TFilter* f = At(IndexOfName(CutText(name)))) currentName_ = f->GetName();
}

TFilter* TFilterList::CurrentFilter() {
  const int i = IndexOfName(currentName_);
  // Falls back to the default search when the current name fits none.
  return At(i >= 0 ? i : 0);
}

const TFilter* TFilterList::CurrentFilter() const {
  const int i = IndexOfName(currentName_);
  return At(i >= 0 ? i : 0);
}

TFilter* TFilterList::SetCurrent(std::string_view name) {
  // Trimmed and cut just as SetName does it, so a name typed with blanks around it finds its
  // search instead of adding a second one.
  const std::string wanted = TrimCut(name);
  int i = IndexOfName(wanted);
  if (i < 0) i = Add(std::make_unique<TFilter>(wanted));
  TFilter* f = At(i);
  currentName_ = f->GetName();
  return f;
}

void TFilterList::ResetCurrent() {
  // Guarantees that item 0 exists, since the pointer to it is used without a test.
  EnsureDefault();
  TFilter* f = At(0);
  currentName_ = f->GetName();
  f->Reset();
}

void TFilterList::Rename(int i, std::string_view name) {
  TFilter* f = At(i);
  if (!f) return;
  // Must be asked before SetName runs, because afterwards the old name is gone and the current
  // name would fit no search.
  const bool wasCurrent = SameText(f->GetName(), currentName_);
  f->SetName(name);
  if (wasCurrent) currentName_ = f->GetName();
}

void TFilterList::DeleteSearch(int i) {
  if (i <= 0 || !InRange(i)) return;
  Delete(i);
  // If the deleted search was the current one, this makes item 0 current.
  EnsureDefault();
}

int TFilterList::ColumnWidth(int i) const { return i == 0 || i == 1 ? widths_[static_cast<std::size_t>(i)] : -1; }

void TFilterList::SetColumnWidth(int i, int width) {
  // Store writes the widths as words, so a width has to fit into 16 bits.
  if (i == 0 || i == 1) widths_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(width);
}
