// The frame of every print action: the paper, layout and quick-report lists are loaded together
// (LoadPrintLists), made consistent with one another when all three were read intact
// (ValidatePrintLists), and freed again (FreePrintLists). While the page designer is open the
// lists are shared: each LoadPrintLists counts, and the lists go at the last FreePrintLists.
//
// What is written by an automatic action: a paper list rebuilt from the library is saved only
// when its file was missing or empty and no layout exists; the validation saves only after it
// ran on intact lists. A damaged file is reported and left as it is on disk.
#pragma once

// Loads the three lists (or shares them when they are loaded) and counts one user more.
void LoadPrintLists();
// One user less; at the last the three lists are freed.
void FreePrintLists();
// Whether the lists are loaded.
bool PrintListsLoaded();
// The consistency pass: layouts on missing papers deleted with their files, quick reports on
// missing layouts removed, report links naming no stored report reset; then the layout list and
// the quick reports saved. Runs only when every list was read intact in this load and the paper
// list holds a paper; answers whether it ran.
bool ValidatePrintLists();

// Whether the paper file of the current load was read whole (not missing, damaged or rebuilt):
// only then does a paper missing from the list prove that it was deleted.
bool PaperListIntact();
// Whether the layout list file of the current load exists but could not be read (it is then
// written only after the user changed the list).
bool LayoutListFileDamaged();

// Whether the quick-report file of the current load exists but could not be read (it is then
// written only after the user changed the list).
bool QuickReportFileDamaged();

// The guard of one print action.
class TPrintListsScope {
 public:
  TPrintListsScope() { LoadPrintLists(); }
  ~TPrintListsScope() { FreePrintLists(); }
  TPrintListsScope(const TPrintListsScope&) = delete;
  TPrintListsScope& operator=(const TPrintListsScope&) = delete;
};
