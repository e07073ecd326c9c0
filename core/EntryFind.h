// The entry search of an address-book window ("Find Entry with Text"): the next listed entry
// whose fields hold a text, matched as the saved searches match (a temporary search whose only
// rule is a copy of the program-wide find rule), and the program-wide state the search keeps
// between runs: the last text that was found and the direction.
//
// Only the lines of the index list are searched: entries that the active search hides are
// never found.
#pragma once

#include <string>

class TIndexListModel;
class TRule;

struct TEntryFindState {
  std::string LastFindText;  // empty at start and after a search that found nothing
  bool FindDownwards = true;
};
// The one state of the program.
TEntryFindState& EntryFindState();

// The line of the first listed entry, from `selected` on (-1: no line selected), that passes a
// search whose only rule is `rule`; -1 when none does. Downwards the search runs to the last
// line, upwards to the first; `next` starts one line further (below or above the selection).
// With no selection a downward search starts at the first line and an upward one finds nothing.
// No line outside the list is read.
int FindListedEntry(const TIndexListModel& list, const TRule& rule, int selected, bool downwards, bool next);
