// The routines through which the search dialog and the address book window manage a book's
// saved searches, edit the rules of the current search and describe a rule in the three columns
// of the dialog's rule list. Item 0 of the search list is the default search "<Untitled>" and is
// never deleted; the list's current name always names one of its searches.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"
#include "core/MyList.h"

class TBookData;
class TFilterList;
class TRule;

// ---- saved searches
// The name of the current search.
std::string GetSearchName(const TBookData& book);
// Appends the names of the searches from index n to the end.
void FillSavedSearchNames(const TBookData& book, std::vector<std::string>& names, int n);
// Letter case ignored; -1 when none.
int IndexOfSavedSearch(const TBookData& book, std::string_view name);
// Makes the named search current; a name that no search has is added as a new search first.
void ApplySavedSearch(TBookData& book, std::string_view name);
// Makes the default search current and resets it to its default options.
void ResetSearch(TBookData& book);
// Renames search i; the current name follows when it was the current search.
void RenameSavedSearch(TBookData& book, int i, std::string_view name);
// Removes the search of that name when its index is above 0; when it was the current search the
// current name becomes item 0's ("<Untitled>").
void DeleteSavedSearch(TBookData& book, std::string_view name);
// The editing pattern for the whole list: a deep copy; with discard the book's list stays as it
// is, otherwise it becomes a deep copy of the given one.
TFilterList CopySavedSearches(const TBookData& book);
void ReplaceSavedSearches(TBookData& book, const TFilterList& list, bool discard);
// Widths of columns 0 and 1 of the dialog's rule list (-1 for other columns).
int GetSearchColumnWidth(const TBookData& book, int i);
void SetSearchColumnWidth(TBookData& book, int i, int width);

// ---- rules of the current search
// The lines of the dialog's rule list: a line's text and an owned rule or none.
using TRuleLines = TMyStringList<TRule>;
// When the basic options of the current search restrict anything, first the line string 285
// "Note: Basic Filter is Active" without a rule; then one line with an empty text per rule, each
// holding a copy of the rule.
void FillSearchRules(const TBookData& book, TRuleLines& lines);
// The current search's rules become copies of the rules of the lines, in line order (lines
// without a rule are skipped).
void SetSearchRules(TBookData& book, const TRuleLines& lines);
// A new rule with these values; a text rule gets both dates 0.0.
std::unique_ptr<TRule> CreateRule(int field, int templateNumber, bool isText, std::string_view text, bool matchCase,
                                  bool wholeWord, TDateTime firstDate, TDateTime lastDate);
// Overwrites every value of the rule (the same rule as CreateRule).
void UpdateRule(TRule& rule, int field, int templateNumber, bool isText, std::string_view text, bool matchCase,
                bool wholeWord, TDateTime firstDate, TDateTime lastDate);
// Field -1: all fields; template below 0: the field is an entry field.
int GetRuleField(const TRule& rule);
int GetRuleTemplate(const TRule& rule);
bool IsTextRule(const TRule& rule);
std::string GetRuleText(const TRule& rule);
bool GetRuleMatchCase(const TRule& rule);
bool GetRuleWholeWord(const TRule& rule);
TDateTime GetRuleFirstDate(const TRule& rule);
TDateTime GetRuleLastDate(const TRule& rule);
// The three columns of a rule, each cut to its maximum length:
// field: entry field -1 "<All Fields>", 10..16 strings 214..220, others the entry field's caption
// in template item 0; an address field "[" template name "] " and the field's caption in that
// template (empty when no template has the number); every "&" removed.
// kind and value: a text rule "Containing Word" (whole word) or "Containing Text" and the text in
// double quotes; a date rule "Between Dates" and "first" and "last", or "On the Date" and
// "first" when both dates are equal, in the short date format.
void DescribeRule(const TBookData& book, const TRule& rule, std::string& fieldText, std::size_t fieldMax,
                  std::string& kindText, std::size_t kindMax, std::string& valueText, std::size_t valueMax);
