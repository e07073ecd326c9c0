/*
 * Implements the address book entry and the list of entries: reading and storing them, composing
 * their display and sort texts from index keys, and exporting them. Entry texts sit in one array,
 * while addresses, reminders, documents, calls and categories are lists of their own that read and
 * store themselves. Display and sort texts both draw on KeyFieldValue, and FieldValue and the
 * export translate numeric codes into entry or address fields. A process-wide last stamp lets each
 * new entry get its own stamp, by which the list finds entries again.
 */
#include "core/Record.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "core/CSVFile.h"
#include "core/CommonText.h"
#include "core/ExportColumns.h"
#include "core/Strings.h"
#include "core/WinText.h"

namespace {

constexpr int kStrNoIndexSpecified = 17;

// One millisecond as a fraction of a day.
constexpr double kOneMillisecond = 1.0 / 86400000.0;

// The smallest stored entry: an empty key list, two flags, ten empty texts, four dates and five
// empty lists.
constexpr std::size_t kMinRecordBytes = 2 + 2 + kEntryFieldCount * 2 + 4 * 8 + 5 * 2;

// The last stamp made in this process.
std::atomic<double> g_lastStamp{0.0};

// KeyFieldValue returns a reference, so its empty answer needs an object that outlives the call.
const std::string kEmpty;

// Only the blank itself: tabs and other control characters stay, as Trim keeps them.
bool IsBlank(char c) { return c == ' '; }

// Leading and trailing blanks removed in place.
void TrimInPlace(std::string& s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  s.resize(n);
  std::size_t i = 0;
  while (i < n && IsBlank(s[i])) ++i;
  if (i > 0) s.erase(0, i);
}

// Appends a blank and the value, the whole text kept within 255 characters.
void AppendKey(std::string& text, const std::string& value) {
  // Also keeps the subtraction below from wrapping. At 254 characters the blank makes 255, the
  // room is 0 and nothing of the value follows.
  if (text.size() >= kMaxText) return;
  text += ' ';
  const std::size_t room = kMaxText - text.size();
  text.append(value, 0, std::min(room, value.size()));
}

// Replaces character for character, so the length, and with it the limit kept by AppendKey, is
// unchanged.
void FlattenInPlace(std::string& s) {
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
}

bool IsEntryTextCode(int code) { return (code >= 0 && code <= 2) || (code >= 10 && code <= 15); }
// Codes 0 to 2 are the field numbers themselves; 10 to 15 continue them as 3 to 8. The codes
// between belong to addresses, whose field number is the code less 3.
int EntryFieldOfCode(int code) { return code >= 10 ? code - 7 : code; }
bool IsAddressFieldCode(int code) { return code == 3 || code == 4 || (code >= 6 && code <= 9); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TRecord

TDateTime TRecord::NewStamp() {
  // Two entries made at the same clock reading t get t and t plus one millisecond; a clock set
  // back also still gives rising stamps. When another thread changes the last stamp first, the
  // failed exchange reloads it into last and the stamp is computed anew.
  const TDateTime now = Now();
  double last = g_lastStamp.load();
  double stamp;
  do {
    stamp = std::max(now, last + kOneMillisecond);
  } while (!g_lastStamp.compare_exchange_weak(last, stamp));
  return stamp;
}

TRecord::TRecord() : stamp_(NewStamp()) {}

// Mirrors Store field by field, so a change to one needs the same change in the other. The stamp
// comes from the file instead of NewStamp, which keeps the entry's identity from one run to the
// next.
TRecord::TRecord(TStream& s, int fileVersion) : indexKeys_(s, fileVersion) {
  usesDefaultKeys_ = s.ReadFlag();
  tagged_ = s.ReadFlag();
  for (auto& text : texts_) text = ReadStreamText(s);
  created_ = s.ReadDouble();
  updated_ = s.ReadDouble();
  lastCalled_ = s.ReadDouble();
  stamp_ = s.ReadDouble();
  categories_ = TCategoryInUseList(s, fileVersion);
  addresses_ = TAddressList(s, fileVersion);
  reminders_ = TRemindersList(s, fileVersion);
  documents_ = TDocumentList(s, fileVersion);
  calls_ = TLogList(s, fileVersion);
}

TRecord::TRecord(const TRecord& source)
    : stamp_(source.stamp_),
      usesDefaultKeys_(source.usesDefaultKeys_),
      tagged_(source.tagged_),
      indexKeys_(source.indexKeys_),
      created_(source.created_),
      updated_(source.updated_),
      lastCalled_(source.lastCalled_),
      categories_(source.categories_),
      addresses_(source.addresses_),
      reminders_(source.reminders_),
      documents_(source.documents_),
      calls_(source.calls_) {
  for (int i = 0; i < efNotes; ++i) texts_[i] = source.texts_[i];
  // Notes pass through SetNotes, so a copy loses trailing blanks and line ends that the source may
  // still hold after being read from a file; the other texts are copied unchanged. The stamp is
  // copied too, so source and copy share it.
  SetNotes(source.texts_[efNotes]);
}

TRecord& TRecord::operator=(const TRecord& source) {
  if (this != &source) {
    // The copy is completed before anything here changes, so an exception while copying leaves
    // this entry as it was. It also gives assignment the same trimming of the notes as copying.
    TRecord copy(source);
    *this = std::move(copy);
  }
  return *this;
}

void TRecord::AssignFrom(const TRecord& source, bool touch) {
  Assign(source);
  // Set after the assignment so that the source's own update time cannot overwrite it.
  if (touch) updated_ = Now();
}

void TRecord::Store(TStream& s) {
  indexKeys_.Store(s);
  s.WriteFlag(usesDefaultKeys_);
  s.WriteFlag(tagged_);
  for (const auto& text : texts_) WriteStreamPChar(std::string_view(text), s);
  s.WriteDouble(created_);
  s.WriteDouble(updated_);
  s.WriteDouble(lastCalled_);
  s.WriteDouble(stamp_);
  categories_.Store(s);
  addresses_.Store(s);
  reminders_.Store(s);
  documents_.Store(s);
  calls_.Store(s);
}

std::string TRecord::GetField(int i) const { return i >= 0 && i < kEntryFieldCount ? texts_[i] : std::string(); }

void TRecord::SetField(int i, std::string_view text) {
  // The cut applies to the notes as well when they are set by number; SetNotes takes them at full
  // length.
  if (i >= 0 && i < kEntryFieldCount) texts_[i].assign(CutView(text));
}

const std::string* TRecord::FieldPChar(int i) const { return i >= 0 && i < kEntryFieldCount ? &texts_[i] : nullptr; }

// Takes "call\r\n \r\n" down to "call". Tabs at the end and blanks at the start stay.
void TRecord::SetNotes(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\r' || text[n - 1] == '\n')) --n;
  texts_[efNotes].assign(text.data(), n);
}

// With discard the entry keeps its own list. The address comparison lets a caller hand back the
// entry's own list without copying it onto itself; the two setters below work alike.
void TRecord::SetAddresses(const TAddressList& list, bool discard) {
  if (!discard && &list != &addresses_) addresses_ = list;
}

void TRecord::SetCallLog(const TLogList& list, bool discard) {
  if (!discard && &list != &calls_) calls_ = list;
}

void TRecord::SetIndexKeys(const TIndexList& list, bool discard) {
  if (!discard && &list != &indexKeys_) indexKeys_ = list;
}

void TRecord::ApplyDefaultKeys(const TIndexList& defaultKeys) {
  if (!usesDefaultKeys_ || &defaultKeys == &indexKeys_) return;
  // Keys are compared in order by field and sort flag, and a missing key on either side counts as
  // a difference. The stored keys are replaced only when they differ from the defaults.
  bool same = indexKeys_.Count() == defaultKeys.Count();
  for (int i = 0; same && i < defaultKeys.Count(); ++i) {
    const TIndex* a = indexKeys_.At(i);
    const TIndex* b = defaultKeys.At(i);
    same = a && b && a->Field() == b->Field() && a->SortBy() == b->SortBy();
  }
  if (!same) indexKeys_.AssignFrom(defaultKeys);
}

const std::string& TRecord::KeyFieldValue(int field) const {
  // Numbers from kEntryFieldCount up to kAddressKeyBase name no field and give the empty text.
  // From kAddressKeyBase on, the field is taken from the first address, and an entry without one
  // falls through to the empty text.
  if (field >= 0 && field < kAddressKeyBase) return field < kEntryFieldCount ? texts_[field] : kEmpty;
  if (field >= kAddressKeyBase) {
    const std::string* value = addresses_.FieldPCharOf(0, field - kAddressKeyBase);
    if (value) return *value;
  }
  return kEmpty;
}

std::string TRecord::ComposeDisplayText(const TIndexList& keys) const {
  std::string text;
  text.reserve(64);
  for (const auto& key : keys) {
    if (!key) continue;
    // Trimming after each key keeps empty values from leaving double blanks: "Smith", "" and
    // "Anna" give "Smith Anna". Line ends are turned into blanks first, so that those at the end
    // of a value are trimmed too.
    AppendKey(text, KeyFieldValue(key->Field()));
    FlattenInPlace(text);
    TrimInPlace(text);
  }
  if (text.empty()) return LoadStr(kStrNoIndexSpecified);
  return text;
}

// This overload may rewrite the entry's stored keys to match the defaults; the const one below
// leaves the entry unchanged.
std::string TRecord::DisplayText(const TIndexList& defaultKeys) {
  ApplyDefaultKeys(defaultKeys);
  return ComposeDisplayText(EffectiveKeys(defaultKeys));
}

std::string TRecord::DisplayText(const TIndexList& defaultKeys) const {
  return ComposeDisplayText(EffectiveKeys(defaultKeys));
}

std::string TRecord::ComposeSortText(const TIndexList& keys, int code) const {
  if (code == scSortByKeys) {
    std::string text;
    for (const auto& key : keys) {
      // Keys not marked for sorting are skipped. If the marked ones yield no text, the entry sorts
      // by its display text, which may be the text for a missing index.
      if (!key || !key->SortBy()) continue;
      AppendKey(text, KeyFieldValue(key->Field()));
      TrimInPlace(text);
    }
    if (!text.empty()) return text;
    return ComposeDisplayText(keys);
  }
  if (IsEntryTextCode(code)) return texts_[EntryFieldOfCode(code)];
  if (IsAddressFieldCode(code)) return addresses_.FieldOf(0, code - 3);
  if (code >= scAddressLine1 && code <= scAddressLine6) {
    const std::string* address = addresses_.AddressTextOf(0);
    return address ? GetTextLine(*address, code - (scAddressLine1 - 1)) : std::string();
  }
  return std::string();
}

std::string TRecord::SortText(const TIndexList& defaultKeys, int sortCode) {
  ApplyDefaultKeys(defaultKeys);
  return ComposeSortText(EffectiveKeys(defaultKeys), sortCode);
}

std::string TRecord::SortText(const TIndexList& defaultKeys, int sortCode) const {
  return ComposeSortText(EffectiveKeys(defaultKeys), sortCode);
}

// No value means an unknown code or an address field of a missing address, which differs from a
// field that is merely empty. For dfAddress, however, a missing address gives an empty text.
std::optional<std::string> TRecord::FieldValue(int code, int addressIndex, int sortCode, const TIndexList& defaultKeys,
                                               const TTemplateList& templates) const {
  if (IsEntryTextCode(code)) return texts_[EntryFieldOfCode(code)];
  if (code == dfNotes) return texts_[efNotes];
  if (IsAddressFieldCode(code)) {
    const std::string* value = addresses_.FieldPCharOf(addressIndex, code - 3);
    if (!value) return std::nullopt;
    return *value;
  }
  switch (code) {
    case dfAddress: return FormatAddress(addressIndex, templates);
    // Being const, this method picks the const overloads, so asking for a value does not alter the
    // stored keys.
    case dfSortString: return CutText(SortText(defaultKeys, sortCode));
    case dfSortCharacter: {
      std::string text = SortText(defaultKeys, sortCode);
      if (text.size() > 1) text.resize(1);
      return text;
    }
    case dfDisplayText: return CutText(DisplayText(defaultKeys));
    default: return std::nullopt;
  }
}

std::string TRecord::FormatAddress(int addressIndex, const TTemplateList& templates) const {
  const TAddress* address = addresses_.At(addressIndex);
  if (!address) return std::string();
  const int t = templates.IndexOfNumber(address->TemplateNumber());
  // An address whose template no longer exists is treated as freeform and returned as it stands.
  const int format = t >= 0 ? templates.FormatOf(t) : fmtFreeform;
  if (format != fmtSeparateFields && format != fmtUSPostal && format != fmtUKPostal) return address->AddressText();

  std::vector<std::string> lines;
  SplitTextLines(lines, std::string_view(address->AddressText()).substr(0, 32559));
  std::string result;
  // At most five lines are used, and empty ones are skipped without changing the count of those
  // after them.
  for (int n = 1; n <= 5 && n <= static_cast<int>(lines.size()); ++n) {
    const std::string& line = lines[static_cast<std::size_t>(n - 1)];
    if (line.empty()) continue;
    result += line;
    result += format == fmtUSPostal && n >= 3 ? "   " : "\r\n";
  }
  return result;
}

void TRecord::WriteExportRecord(TCSVFile& csv, const IExportColumns& columns, const TAddress* address) const {
  csv.BeginRecord();
  for (int slot = 0; slot < kExportWrittenSlots; ++slot) {
    const int code = columns.GetColumn(slot);
    if (IsEntryTextCode(code)) {
      csv.WriteText(texts_[EntryFieldOfCode(code)]);
    } else if (IsAddressFieldCode(code)) {
      // A missing address still writes an empty text, so the columns after it keep their places. A
      // slot whose code matches no branch writes nothing.
      csv.WriteText(address ? std::string_view(*address->FieldPChar(code - 3)) : std::string_view());
    } else if (code == dfAddress) {
      csv.WriteLines(address ? std::string_view(address->AddressText()) : std::string_view(),
                     columns.GetAddressSplit());
    } else if (code == dfNotes) {
      csv.WritePChar(texts_[efNotes]);
    }
  }
  csv.EndRecord();
}

// The choices differ when addresses are lacking: for every address, an entry without any writes no
// record; for the first address, it writes one with the address columns empty; for a given
// template, no record is written unless an address uses it.
void TRecord::WriteExport(TCSVFile& csv, const IExportColumns& columns, int addressChoice) const {
  if (addressChoice == kExportEveryAddress) {
    for (const auto& address : addresses_)
      if (address) WriteExportRecord(csv, columns, address.get());
  } else if (addressChoice == kExportFirstAddress) {
    WriteExportRecord(csv, columns, addresses_.At(0));
  } else if (addressChoice >= 0) {
    const TAddress* address = addresses_.At(addresses_.IndexOfTemplate(addressChoice));
    if (address) WriteExportRecord(csv, columns, address);
  }
}

// ---------------------------------------------------------------------------------------------
// TRecordList

TRecordList::TRecordList(TStream& s, int fileVersion) {
  const std::size_t n = s.ReadLargeCount(kMinRecordBytes);
  Reserve(n);
  // A stream failure ends the loop, so a damaged count does not go on producing entries.
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) Add(std::make_unique<TRecord>(s, fileVersion));
}

void TRecordList::Store(TStream& s) {
  // Must run before the count is written: the loop dereferences each slot without a null test, and
  // the count has to equal the number of entries that follow.
  Pack();
  s.WriteLargeCount(static_cast<std::size_t>(Count()));
  for (const auto& entry : *this) entry->Store(s);
}

int TRecordList::AddCopy(const TRecord& entry) {
  auto copy = TRecord::CreateCopy(entry);
  // The creation time is renewed on the copy, leaving the source as it is.
  copy->SetCreated(Now());
  return Add(std::move(copy));
}

bool TRecordList::TaggedOf(int i) const {
  const TRecord* r = At(i);
  return r ? r->Tagged() : false;
}

TDateTime TRecordList::StampOf(int i) const {
  const TRecord* r = At(i);
  return r ? r->Stamp() : 0.0;
}

int TRecordList::AlarmStateOf(int i) const {
  const TRecord* r = At(i);
  return r ? r->AlarmState() : rsNothingDue;
}

// Not const because it reaches the DisplayText overload that may bring the stored keys up to date;
// SortTextOf does the same.
std::string TRecordList::DisplayTextOf(int i, const TIndexList& defaultKeys) {
  TRecord* r = At(i);
  return r ? r->DisplayText(defaultKeys) : std::string();
}

std::string TRecordList::SortTextOf(int i, const TIndexList& defaultKeys, int sortCode) {
  TRecord* r = At(i);
  return r ? r->SortText(defaultKeys, sortCode) : std::string();
}

int TRecordList::IndexOfStamp(TDateTime stamp) const {
  const auto& items = Items();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->Stamp() == stamp) return static_cast<int>(i);
  return -1;
}

// An unknown stamp gives index -1, which At answers with a null pointer.
TRecord* TRecordList::FindByStamp(TDateTime stamp) { return At(IndexOfStamp(stamp)); }
const TRecord* TRecordList::FindByStamp(TDateTime stamp) const { return At(IndexOfStamp(stamp)); }

void TRecordList::TagAll(bool value) {
  for (auto& entry : *this)
    if (entry) entry->SetTagged(value);
}

// Changes just the entries handed in; the rest of the list keeps its tags.
void TRecordList::TagAll(bool value, std::span<TRecord* const> only) {
  for (TRecord* entry : only)
    if (entry) entry->SetTagged(value);
}

int TRecordList::TaggedCount() const {
  int n = 0;
  for (const auto& entry : *this)
    if (entry && entry->Tagged()) ++n;
  return n;
}
