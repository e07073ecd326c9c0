/*
 * Gives the search dialog its access to a book's filter list. Most functions pass straight through
 * to that list or to a rule; the others add the handling around it. Rules make a round trip:
 * FillSearchRules copies them into lines, the lines are edited, and SetSearchRules puts copies
 * back into the current search. DescribeRule turns a rule into text for display and changes
 * nothing in the book.
 */
#include "core/SavedSearches.h"

#include "core/BookData.h"
#include "core/CommonText.h"
#include "core/DateFormat.h"
#include "core/Record.h"
#include "core/Search.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

enum : int {
  kStrAllFields = 213,
  kStrFirstRuleField = 214,  // 214..220: rule fields 10..16
  kStrBasicFilterActive = 285,
  kStrContainingWord = 290,
  kStrContainingText = 291,
  kStrOnTheDate = 292,
  kStrBetweenDates = 293,
};

// Quotes inside the text stay as they are.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string RuleFieldText(const TBookData& book, const TRule& rule) {
  const TTemplateList& templates = book.Templates();
  const int field = rule.Field();
  if (rule.Template() < 0) {
    if (field == rufAnyField) return LoadStr(kStrAllFields);
    // The string numbers run parallel to the field numbers, so the offset from rufReminderDates
    // selects the string: field 12 is 2 above 10 and gives 216.
    if (field >= rufReminderDates && field <= rufDocumentDescriptions)
      return LoadStr(kStrFirstRuleField + field - rufReminderDates);
    return templates.CaptionOf(0, field);
  }
  // A rule holds the template's number, not its place in the list, so the place has to be looked
  // up first.
  const int t = templates.IndexOfNumber(rule.Template());
  if (t < 0) return std::string();
  return "[" + templates.NameOf(t) + "] " + templates.CaptionOf(t, field);
}

}  // namespace

// ---- saved searches

std::string GetSearchName(const TBookData& book) { return book.Filters().GetCurrentName(); }

void FillSavedSearchNames(const TBookData& book, std::vector<std::string>& names, int n) {
  const TFilterList& filters = book.Filters();
  // A negative n counts as 0. Names already in the vector stay, and empty slots of the list add
  // nothing.
  for (int i = n < 0 ? 0 : n; i < filters.Count(); ++i)
    if (const TFilter* filter = filters.At(i)) names.push_back(filter->GetName());
}

int IndexOfSavedSearch(const TBookData& book, std::string_view name) { return book.Filters().IndexOfName(name); }

void ApplySavedSearch(TBookData& book, std::string_view name) { book.Filters().SetCurrent(name); }

void ResetSearch(TBookData& book) { book.Filters().ResetCurrent(); }

void RenameSavedSearch(TBookData& book, int i, std::string_view name) { book.Filters().Rename(i, name); }

void DeleteSavedSearch(TBookData& book, std::string_view name) {
  TFilterList& filters = book.Filters();
  const int i = filters.IndexOfName(name);
  // Covers both a name that was not found (-1) and the default search (0).
  if (i <= 0) return;
  // Has to be worked out before the deletion, because DeleteSearch may already move the current
  // name. Comparing indexes rather than names leaves letter case out of it.
  const bool wasCurrent = filters.IndexOfName(filters.GetCurrentName()) == i;
  filters.DeleteSearch(i);
  if (wasCurrent) {
    // EnsureDefault inside DeleteSearch keeps the current name as long as some search still bears
    // it. Setting it here makes item 0 current even when a second search has the deleted name.
    if (const TFilter* first = filters.At(0)) filters.SetCurrentName(first->GetName());
  }
}

TFilterList CopySavedSearches(const TBookData& book) { return book.CopyFilters(); }

void ReplaceSavedSearches(TBookData& book, const TFilterList& list, bool discard) { book.SetFilters(list, discard); }

int GetSearchColumnWidth(const TBookData& book, int i) { return book.Filters().ColumnWidth(i); }

void SetSearchColumnWidth(TBookData& book, int i, int width) { book.Filters().SetColumnWidth(i, width); }

// ---- rules

void FillSearchRules(const TBookData& book, TRuleLines& lines) {
  const TFilter* filter = book.Filters().CurrentFilter();
  if (!filter) return;
  // Passing true asks about the basic options alone; with false, the rules listed below would
  // bring up the note as well.
  if (filter->IsActive(true)) lines.Add(LoadStr(kStrBasicFilterActive));
  // The copies let the lines be edited or dropped while the book's own rules stay unchanged until
  // SetSearchRules runs.
  for (const auto& rule : filter->Rules())
    if (rule) lines.Add(std::string(), std::make_unique<TRule>(*rule));
}

void SetSearchRules(TBookData& book, const TRuleLines& lines) {
  TFilter* filter = book.Filters().CurrentFilter();
  if (!filter) return;
  TRulesList rules;
  // Skipping lines without a rule also drops the note line that FillSearchRules may have put
  // first, so it never turns into a rule.
  for (const auto& line : lines)
    if (line.object) rules.AddCopy(*line.object);
  filter->Rules() = std::move(rules);
}

std::unique_ptr<TRule> CreateRule(int field, int templateNumber, bool isText, std::string_view text, bool matchCase,
                                  bool wholeWord, TDateTime firstDate, TDateTime lastDate) {
  auto rule = std::make_unique<TRule>();
  rule->Set(field, templateNumber, isText, text, matchCase, wholeWord, firstDate, lastDate);
  return rule;
}

void UpdateRule(TRule& rule, int field, int templateNumber, bool isText, std::string_view text, bool matchCase,
                bool wholeWord, TDateTime firstDate, TDateTime lastDate) {
  rule.Set(field, templateNumber, isText, text, matchCase, wholeWord, firstDate, lastDate);
}

int GetRuleField(const TRule& rule) { return rule.Field(); }

int GetRuleTemplate(const TRule& rule) { return rule.Template(); }

bool IsTextRule(const TRule& rule) { return rule.IsText(); }

std::string GetRuleText(const TRule& rule) { return rule.GetText(); }

bool GetRuleMatchCase(const TRule& rule) { return rule.MatchCase(); }

bool GetRuleWholeWord(const TRule& rule) { return rule.WholeWord(); }

TDateTime GetRuleFirstDate(const TRule& rule) { return rule.From(); }

TDateTime GetRuleLastDate(const TRule& rule) { return rule.To(); }

void DescribeRule(const TBookData& book, const TRule& rule, std::string& fieldText, std::size_t fieldMax,
                  std::string& kindText, std::size_t kindMax, std::string& valueText, std::size_t valueMax) {
  // The accelerator marks go before the cut, so they do not use up any of fieldMax.
  fieldText = CutText(StripAccelerators(RuleFieldText(book, rule)), fieldMax);
  std::string kind;
  std::string value;
  if (rule.IsText()) {
    kind = LoadStr(rule.WholeWord() ? kStrContainingWord : kStrContainingText);
    value = Quoted(rule.GetText());
  } else if (DatePart(rule.From()) != DatePart(rule.To())) {
    kind = LoadStr(kStrBetweenDates);
    value = Quoted(DateToStr(rule.From())) + " and " + Quoted(DateToStr(rule.To()));
  } else {
    kind = LoadStr(kStrOnTheDate);
    value = Quoted(DateToStr(rule.From()));
  }
  kindText = CutText(kind, kindMax);
  // The cut comes after the quoting, so a long value can lose its closing quote: "Smith" in quotes
  // with a maximum of 6 ends at the h.
  valueText = CutText(value, valueMax);
}
