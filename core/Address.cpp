/*
 * Holds the addresses of an entry, the templates that caption and show their fields, and the
 * categories, and moves all three to and from the binary form of the book file. An address names
 * its template by number, so list positions can change without touching it. The stream
 * constructors and the Store methods must handle the same fields in the same order. List methods
 * that take an index return a neutral value, or do nothing, when there is no such item. Templates
 * and categories are first only marked deleted; copying or purging a list drops the marked ones,
 * and the mark itself is not stored.
 */
#include "core/Address.h"

#include <utility>

#include "core/WinText.h"

namespace {

// Smallest stored sizes, for checking counts against the bytes that remain.
constexpr std::size_t kMinAddressBytes = 2 + 1 + kAddressFieldCount * 2 + kTelephoneCount * (4 * kTelephoneCount + 2);
// Empty name 2, number 2, default flag 1, reserved byte 1, then for each caption an empty text 2
// and a flag 1, and the last show flag 1. The format word is left out because older files lack it;
// counting it would make the check too strict for them.
constexpr std::size_t kMinTemplateBytes = 2 + 2 + 1 + 1 + kTemplateCaptionCount * 3 + 1;
constexpr std::size_t kMinCategoryBytes = 2 + 2 + 1;

// Templates gained their address-format word with this file version.
constexpr int kTemplateFormatVersion = 9;

// The caller must have checked IsTelephoneField first; for another field the result is no valid
// bit or array position.
int PhoneSlot(int f) { return f - afTelephone1; }

// The stored block of dialling options: four flags of each kind (use defaults, use prefix,
// charge dialling, log call), one byte per telephone, kind after kind.
constexpr std::size_t kDiallingFlagBytes = 4 * kTelephoneCount;

// Packs the bytes of one kind into bits, telephone 0 in the lowest bit. With four telephones, kind
// 1 is bytes 4 to 7; if they hold 1, 0, 1, 0 the result is 5. Any non-zero byte counts as set.
std::uint8_t FlagBits(const unsigned char* flags, int kind) {
  std::uint8_t bits = 0;
  for (int p = 0; p < kTelephoneCount; ++p)
    if (flags[kind * kTelephoneCount + p] != 0) bits = static_cast<std::uint8_t>(bits | (1u << p));
  return bits;
}

// The reverse of FlagBits. It writes just 0 or 1, so a flag that was read as another non-zero
// value is stored as 1.
void PutFlagBits(unsigned char* flags, int kind, std::uint8_t bits) {
  for (int p = 0; p < kTelephoneCount; ++p) flags[kind * kTelephoneCount + p] = (bits >> p) & 1u;
}

bool HasBit(std::uint8_t bits, int p) { return ((bits >> p) & 1u) != 0; }

void SetBit(std::uint8_t& bits, int p, bool value) {
  const auto mask = static_cast<std::uint8_t>(1u << p);
  // The operators work on int, hence the cast back to a byte. From bits 5, setting p = 1 gives 7
  // and clearing p = 0 gives 4.
  bits = static_cast<std::uint8_t>(value ? bits | mask : bits & ~mask);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TAddress

TAddress::TAddress(int templateNumber) : templateNumber_(static_cast<std::int16_t>(templateNumber)) {}

// Reads what Store writes. The file version plays no part, because the address layout is read the
// same way for each one.
TAddress::TAddress(TStream& s, int /*fileVersion*/) {
  templateNumber_ = s.ReadWord();
  // Kept as read, so that Store can write the same byte back.
  reserved_ = s.ReadByte();
  for (auto& field : fields_) field = ReadStreamText(s);
  // The sixteen option flags are written once before each prefix; the last copy counts.
  unsigned char flags[kDiallingFlagBytes];
  for (int phone = 0; phone < kTelephoneCount; ++phone) {
    s.ReadRaw(flags, sizeof flags);
    std::string prefix = ReadStreamText(s);
    // The prefix array is created only for a prefix with text, so an address without prefixes
    // keeps a null pointer.
    if (!prefix.empty()) Prefixes()[static_cast<std::size_t>(phone)] = std::move(prefix);
  }
  useDefaults_ = FlagBits(flags, 0);
  usePrefix_ = FlagBits(flags, 1);
  chargeDialling_ = FlagBits(flags, 2);
  logCall_ = FlagBits(flags, 3);
}

// Written out because the unique_ptr member cannot be copied by default. A new member has to be
// added to this list as well, or copies will lose its value.
TAddress::TAddress(const TAddress& source)
    : templateNumber_(source.templateNumber_),
      reserved_(source.reserved_),
      useDefaults_(source.useDefaults_),
      usePrefix_(source.usePrefix_),
      chargeDialling_(source.chargeDialling_),
      logCall_(source.logCall_),
      fields_(source.fields_),
      prefixes_(source.prefixes_ ? std::make_unique<TPrefixes>(*source.prefixes_) : nullptr) {}

TAddress& TAddress::operator=(const TAddress& source) {
  if (this != &source) {
    // The copy is finished before anything here changes, so an exception while copying leaves this
    // address as it was. The next line relies on the class having a move assignment; without one
    // it would call this operator again without end.
    TAddress copy(source);
    *this = std::move(copy);
  }
  return *this;
}

// Creates the array on first use, for writers. The const readers test prefixes_ themselves and
// take null as all prefixes empty.
TAddress::TPrefixes& TAddress::Prefixes() {
  if (!prefixes_) prefixes_ = std::make_unique<TPrefixes>();
  return *prefixes_;
}

void TAddress::Store(TStream& s) const {
  s.WriteWord(templateNumber_);
  s.WriteByte(reserved_);
  for (const auto& field : fields_) WriteStreamPChar(field, s);
  unsigned char flags[kDiallingFlagBytes];
  PutFlagBits(flags, 0, useDefaults_);
  PutFlagBits(flags, 1, usePrefix_);
  PutFlagBits(flags, 2, chargeDialling_);
  PutFlagBits(flags, 3, logCall_);
  // The whole flag block is repeated before each prefix because the stream constructor reads it
  // that way; writing it once would shift everything after it.
  for (int phone = 0; phone < kTelephoneCount; ++phone) {
    s.WriteRaw(flags, sizeof flags);
    WriteStreamPChar(prefixes_ ? std::string_view((*prefixes_)[static_cast<std::size_t>(phone)]) : std::string_view(),
                     s);
  }
}

std::string TAddress::GetField(int f) const {
  if (f < 0 || f >= kAddressFieldCount) return {};
  return fields_[static_cast<std::size_t>(f)];
}

// An unknown field is ignored. The address text goes in as given, while the other fields pass
// through CutView first.
void TAddress::SetField(int f, std::string_view text) {
  if (f < 0 || f >= kAddressFieldCount) return;
  fields_[static_cast<std::size_t>(f)].assign(f == afAddress ? text : CutView(text));
}

// Points into this address, so it is valid only as long as the address is and shows later changes
// to the field. An unknown field gives null.
const std::string* TAddress::FieldPChar(int f) const {
  if (f < 0 || f >= kAddressFieldCount) return nullptr;
  return &fields_[static_cast<std::size_t>(f)];
}

// For a field that is not a telephone this answers true, while the three getters after it answer
// false.
bool TAddress::GetUseDefaults(int f) const { return !IsTelephoneField(f) || HasBit(useDefaults_, PhoneSlot(f)); }
bool TAddress::GetUsePrefix(int f) const { return IsTelephoneField(f) && HasBit(usePrefix_, PhoneSlot(f)); }
bool TAddress::GetChargeDialling(int f) const { return IsTelephoneField(f) && HasBit(chargeDialling_, PhoneSlot(f)); }
bool TAddress::GetLogCall(int f) const { return IsTelephoneField(f) && HasBit(logCall_, PhoneSlot(f)); }
std::string TAddress::GetPrefix(int f) const {
  return IsTelephoneField(f) && prefixes_ ? (*prefixes_)[static_cast<std::size_t>(PhoneSlot(f))] : std::string();
}
void TAddress::SetUseDefaults(int f, bool value) {
  if (IsTelephoneField(f)) SetBit(useDefaults_, PhoneSlot(f), value);
}
void TAddress::SetUsePrefix(int f, bool value) {
  if (IsTelephoneField(f)) SetBit(usePrefix_, PhoneSlot(f), value);
}
void TAddress::SetChargeDialling(int f, bool value) {
  if (IsTelephoneField(f)) SetBit(chargeDialling_, PhoneSlot(f), value);
}
void TAddress::SetLogCall(int f, bool value) {
  if (IsTelephoneField(f)) SetBit(logCall_, PhoneSlot(f), value);
}
void TAddress::SetPrefix(int f, std::string_view text) {
  if (!IsTelephoneField(f)) return;
  std::string prefix = CutText(text);
  // Clearing a prefix that was never set needs no array. If the array exists, the empty text must
  // still overwrite the old one.
  if (prefix.empty() && !prefixes_) return;
  Prefixes()[static_cast<std::size_t>(PhoneSlot(f))] = std::move(prefix);
}

// ---------------------------------------------------------------------------------------------
// TAddressList

TAddressList::TAddressList(TStream& s, int fileVersion) {
  const std::size_t n = s.ReadCount(kMinAddressBytes);
  Reserve(n);
  // The loop stops once the stream has failed, but the item being read at that moment is already
  // in the list, so the caller has to check Failed before using the result.
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) Add(std::make_unique<TAddress>(s, fileVersion));
}

void TAddressList::Store(TStream& s) {
  // Packing comes before the count is written, because the loop below uses each item without a
  // null check and the count must equal the number of items that follow. This is why Store is not
  // const.
  Pack();
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& a : *this) a->Store(s);
}

int TAddressList::Add(int templateNumber) { return Add(std::make_unique<TAddress>(templateNumber)); }

// i may equal Count(), which puts the address at the end; beyond that nothing is inserted and the
// result is -1.
int TAddressList::Insert(int i, int templateNumber) {
  if (i < 0 || i > Count()) return -1;
  return Insert(i, std::make_unique<TAddress>(templateNumber));
}

int TAddressList::TemplateOf(int i) const {
  const TAddress* a = At(i);
  return a ? a->TemplateNumber() : -1;
}

// Gives the first address with this template number, skipping empty slots. t is a template's
// number, not its position in the template list.
int TAddressList::IndexOfTemplate(int t) const {
  for (int i = 0; i < Count(); ++i)
    if (const TAddress* a = At(i); a && a->TemplateNumber() == t) return i;
  return -1;
}

std::string TAddressList::FieldOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->GetField(f) : std::string();
}

// Null means either no such address or no such field. The pointer lasts no longer than the address
// it points into.
const std::string* TAddressList::FieldPCharOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->FieldPChar(f) : nullptr;
}

const std::string* TAddressList::AddressTextOf(int i) const {
  const TAddress* a = At(i);
  return a ? &a->AddressText() : nullptr;
}

void TAddressList::SetField(int i, int f, std::string_view text) {
  if (TAddress* a = At(i)) a->SetField(f, text);
}

void TAddressList::SetAddressText(int i, std::string_view text) {
  if (TAddress* a = At(i)) a->SetAddressText(text);
}

bool TAddressList::UseDefaultsOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->GetUseDefaults(f) : true;
}
// A missing address answers true here and in the next two getters, whereas an existing one answers
// false for a field that is not a telephone.
bool TAddressList::UsePrefixOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->GetUsePrefix(f) : true;
}
bool TAddressList::ChargeDiallingOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->GetChargeDialling(f) : true;
}
bool TAddressList::LogCallOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->GetLogCall(f) : true;
}
std::string TAddressList::PrefixOf(int i, int f) const {
  const TAddress* a = At(i);
  return a ? a->GetPrefix(f) : std::string();
}
void TAddressList::SetUseDefaults(int i, int f, bool value) {
  if (TAddress* a = At(i)) a->SetUseDefaults(f, value);
}
void TAddressList::SetUsePrefix(int i, int f, bool value) {
  if (TAddress* a = At(i)) a->SetUsePrefix(f, value);
}
void TAddressList::SetChargeDialling(int i, int f, bool value) {
  if (TAddress* a = At(i)) a->SetChargeDialling(f, value);
}
void TAddressList::SetLogCall(int i, int f, bool value) {
  if (TAddress* a = At(i)) a->SetLogCall(f, value);
}
void TAddressList::SetPrefix(int i, int f, std::string_view text) {
  if (TAddress* a = At(i)) a->SetPrefix(f, text);
}

// ---------------------------------------------------------------------------------------------
// TTemplate

TTemplate::TTemplate(std::string_view name, const TCaptions& captions, const TShowFlags& shows, int number,
                     bool isDefault, bool deleted, int format, std::uint8_t reserved)
    : shows_(shows),
      number_(static_cast<std::int16_t>(number)),
      default_(isDefault),
      deleted_(deleted),
      reserved_(reserved),
      format_(static_cast<std::int16_t>(format)) {
  // Name and captions go through the setters so that they are trimmed and cut like later edits.
  SetName(name);
  for (int f = 0; f < kTemplateCaptionCount; ++f) SetCaption(f, captions[static_cast<std::size_t>(f)]);
}

TTemplate::TTemplate(TStream& s, int fileVersion) {
  name_ = ReadStreamText(s);
  number_ = s.ReadWord();
  default_ = s.ReadFlag();
  reserved_ = s.ReadByte();
  for (int f = 0; f < kTemplateCaptionCount; ++f) {
    captions_[static_cast<std::size_t>(f)] = ReadStreamText(s);
    shows_[static_cast<std::size_t>(f)] = s.ReadFlag();
  }
  // The last show flag has no caption of its own, so it follows the caption and flag pairs.
  shows_[kTemplateShowCount - 1] = s.ReadFlag();
  // A file of version 8 has no format word here and gets free form. Reading one anyway would take
  // the first two bytes of whatever comes next.
  format_ = fileVersion >= kTemplateFormatVersion ? s.ReadWord() : static_cast<std::int16_t>(fmtFreeform);
}

// The format word is always written, so the result can only be read back as file version 9 or
// later. The deleted mark is not written, so a template still marked at this point is stored like
// any other.
void TTemplate::Store(TStream& s) const {
  WriteStreamPChar(name_, s);
  s.WriteWord(number_);
  s.WriteFlag(default_);
  s.WriteByte(reserved_);
  for (int f = 0; f < kTemplateCaptionCount; ++f) {
    WriteStreamPChar(captions_[static_cast<std::size_t>(f)], s);
    s.WriteFlag(shows_[static_cast<std::size_t>(f)]);
  }
  s.WriteFlag(shows_[kTemplateShowCount - 1]);
  s.WriteWord(format_);
}

void TTemplate::SetName(std::string_view name) { name_ = TrimCut(name); }

std::string TTemplate::GetCaption(int f) const {
  if (f < 0 || f >= kTemplateCaptionCount) return {};
  return captions_[static_cast<std::size_t>(f)];
}

void TTemplate::SetCaption(int f, std::string_view text) {
  if (f >= 0 && f < kTemplateCaptionCount) captions_[static_cast<std::size_t>(f)] = TrimCut(text);
}

bool TTemplate::GetShow(int f) const { return f >= 0 && f < kTemplateShowCount && shows_[static_cast<std::size_t>(f)]; }

void TTemplate::SetShow(int f, bool value) {
  if (f >= 0 && f < kTemplateShowCount) shows_[static_cast<std::size_t>(f)] = value;
}

// ---------------------------------------------------------------------------------------------
// TTemplateList

TTemplateList::TTemplateList(TStream& s, int fileVersion) {
  nextNumber_ = s.ReadWord();
  baseTemplate_ = s.ReadWord();
  const std::size_t n = s.ReadCount(kMinTemplateBytes);
  Reserve(n);
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) Add(std::make_unique<TTemplate>(s, fileVersion));
}

// Builds the templates of a new book. Position 0 holds the nameless template with the captions of
// the entry's own fields; address templates start at position 1, which is why the searches below
// begin there.
TTemplateList TTemplateList::CreateDefault() {
  TTemplateList list;
  TShowFlags all;
  all.fill(true);
  const TCaptions entryCaptions{"Title",     "First Name", "Surname",   "Salutation", "Undefined",
                                "Undefined", "Undefined",  "Undefined", "Undefined",  "Notes"};
  list.Add(std::make_unique<TTemplate>("", entryCaptions, all, 0, true, false, fmtFreeform));
  TShowFlags addressShows = all;
  addressShows[10] = false;
  const TCaptions addressCaptions{"Position", "Company", "Address", "Home", "Work", "Mobile", "Fax", "", "", ""};
  list.Add(std::make_unique<TTemplate>("Address 1", addressCaptions, addressShows, 1, true, false, fmtFreeform));
  // Numbers 0 and 1 were given out by hand above, so the counter has to start at 2 or the next
  // template would repeat one.
  list.nextNumber_ = 2;
  list.baseTemplate_ = 1;
  return list;
}

void TTemplateList::Store(TStream& s) {
  Pack();
  s.WriteWord(nextNumber_);
  s.WriteWord(baseTemplate_);
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& t : *this) t->Store(s);
}

// The number comes from a counter that moves on with each template, not from the list position. A
// purged template's number is therefore not handed to the next one, and addresses that still carry
// it do not end up with the wrong template.
int TTemplateList::AddTemplate(std::string_view name, const TCaptions& captions, const TShowFlags& shows,
                               bool isDefault, bool deleted, int format) {
  const int number = nextNumber_;
  nextNumber_ = static_cast<std::int16_t>(nextNumber_ + 1);
  return Add(std::make_unique<TTemplate>(name, captions, shows, number, isDefault, deleted, format));
}

void TTemplateList::SetAll(int i, std::string_view name, const TCaptions& captions, const TShowFlags& shows,
                           bool isDefault, bool deleted, int format) {
  TTemplate* t = At(i);
  if (!t) return;
  t->SetName(name);
  // Default and deleted go through the list's own methods, not straight to the template, so that
  // the rule about keeping a default is applied. In this order a template given as both default
  // and deleted passes the default on.
  SetDefault(i, isDefault);
  SetDeleted(i, deleted);
  t->SetFormat(format);
  for (int f = 0; f < kTemplateCaptionCount; ++f) t->SetCaption(f, captions[static_cast<std::size_t>(f)]);
  for (int f = 0; f < kTemplateShowCount; ++f) t->SetShow(f, shows[static_cast<std::size_t>(f)]);
}

std::string TTemplateList::NameOf(int i) const {
  const TTemplate* t = At(i);
  return t ? t->GetName() : std::string();
}
std::string TTemplateList::CaptionOf(int i, int f) const {
  const TTemplate* t = At(i);
  return t ? t->GetCaption(f) : std::string();
}
int TTemplateList::NumberOf(int i) const {
  const TTemplate* t = At(i);
  return t ? t->Number() : -1;
}
int TTemplateList::FormatOf(int i) const {
  const TTemplate* t = At(i);
  return t ? t->Format() : fmtFreeform;
}
bool TTemplateList::ShowOf(int i, int f) const {
  const TTemplate* t = At(i);
  return t && t->GetShow(f);
}
bool TTemplateList::DefaultOf(int i) const {
  const TTemplate* t = At(i);
  return t && t->IsDefault();
}
bool TTemplateList::DeletedOf(int i) const {
  const TTemplate* t = At(i);
  return t && t->IsDeleted();
}
void TTemplateList::SetName(int i, std::string_view name) {
  if (TTemplate* t = At(i)) t->SetName(name);
}
void TTemplateList::SetCaption(int i, int f, std::string_view text) {
  if (TTemplate* t = At(i)) t->SetCaption(f, text);
}
void TTemplateList::SetShow(int i, int f, bool value) {
  if (TTemplate* t = At(i)) t->SetShow(f, value);
}
void TTemplateList::SetFormat(int i, int format) {
  if (TTemplate* t = At(i)) t->SetFormat(format);
}

// Position 0 is not searched, so number 0 of a default list gives -1.
int TTemplateList::IndexOfNumber(int number) const {
  for (int i = 1; i < Count(); ++i)
    if (const TTemplate* t = At(i); t && t->Number() == number) return i;
  return -1;
}

// Templates marked deleted are searched too, so their names still match until they are purged.
int TTemplateList::IndexOfName(std::string_view name) const {
  for (int i = 1; i < Count(); ++i)
    if (const TTemplate* t = At(i); t && SameText(t->GetName(), name)) return i;
  return -1;
}

// Setting the mark leaves other defaults alone, so several templates can have it. Clearing it may
// hand the mark to another template, or straight back to this one.
void TTemplateList::SetDefault(int i, bool value) {
  TTemplate* t = At(i);
  if (!t) return;
  t->SetDefaultMark(value);
  if (value) return;
  // A book with address templates always keeps a default one.
  int firstUndeleted = -1;
  // Ends as soon as another default is found. If template 1 was the only default and is cleared,
  // it is itself the first undeleted one and gets the mark back. If it was 2, the mark moves to 1,
  // provided 1 is not deleted.
  for (int k = 1; k < Count(); ++k) {
    const TTemplate* other = At(k);
    if (!other || other->IsDeleted()) continue;
    if (other->IsDefault()) return;
    if (firstUndeleted < 0) firstUndeleted = k;
  }
  if (firstUndeleted >= 0) At(firstUndeleted)->SetDefaultMark(true);
}

void TTemplateList::SetDeleted(int i, bool value) {
  TTemplate* t = At(i);
  if (!t) return;
  // Marked before the default is given up, so that the search in SetDefault skips this template
  // and cannot return the mark to it.
  t->SetDeletedMark(value);
  if (value && t->IsDefault()) SetDefault(i, false);
}

// Fills target with copies of the templates not marked deleted, and keeps position 0 whatever its
// mark. target must be a different list, since it is emptied first.
void TTemplateList::KeepUndeleted(TTemplateList& target) const {
  target.Clear();
  target.nextNumber_ = nextNumber_;
  int base = baseTemplate_;
  const bool baseInRange = InRange(baseTemplate_);
  bool baseKept = false;
  for (int i = 0; i < Count(); ++i) {
    const TTemplate* t = At(i);
    if (!t || (i > 0 && t->IsDeleted())) continue;
    // The base template is a position, so it must follow its template as earlier ones drop out.
    // With template 1 deleted and base 2, target holds only position 0 when the base is reached,
    // and the new base is 1.
    if (baseInRange && i == baseTemplate_) {
      base = target.Count();
      baseKept = true;
    }
    target.Add(std::make_unique<TTemplate>(*t));
  }
  // A base that was itself deleted falls back to position 1. One that was out of range from the
  // start is carried over unchanged.
  if (baseInRange && !baseKept) base = 1;
  target.baseTemplate_ = static_cast<std::int16_t>(base);
}

TTemplateList TTemplateList::CreateCopy() const {
  TTemplateList copy;
  KeepUndeleted(copy);
  return copy;
}

void TTemplateList::PurgeDeleted() {
  // Collected in a separate list because KeepUndeleted empties its target before reading the
  // source.
  TTemplateList kept;
  KeepUndeleted(kept);
  *this = std::move(kept);
}

// ---------------------------------------------------------------------------------------------
// TCategory

TCategory::TCategory(std::string_view name, int number, bool isDefault, bool deleted)
    : number_(static_cast<std::int16_t>(number)), default_(isDefault), deleted_(deleted) {
  SetName(name);
}

TCategory::TCategory(TStream& s, int /*fileVersion*/) {
  name_ = ReadStreamText(s);
  number_ = s.ReadWord();
  default_ = s.ReadFlag();
}

// As with templates, the deleted mark is not stored; marked categories have to be purged first if
// they are not to reach the file.
void TCategory::Store(TStream& s) const {
  WriteStreamPChar(name_, s);
  s.WriteWord(number_);
  s.WriteFlag(default_);
}

void TCategory::SetName(std::string_view name) { name_ = TrimCut(name); }

// ---------------------------------------------------------------------------------------------
// TCategoryList

TCategoryList::TCategoryList(TStream& s, int fileVersion) {
  nextNumber_ = s.ReadWord();
  const std::size_t n = s.ReadCount(kMinCategoryBytes);
  Reserve(n);
  for (std::size_t k = 0; k < n && !s.Failed(); ++k) Add(std::make_unique<TCategory>(s, fileVersion));
}

TCategoryList TCategoryList::CreateDefault() {
  TCategoryList list;
  list.Add("Business", false, false);
  list.Add("Personal", false, false);
  return list;
}

void TCategoryList::Store(TStream& s) {
  Pack();
  s.WriteWord(nextNumber_);
  s.WriteCount(static_cast<std::size_t>(Count()));
  for (const auto& c : *this) c->Store(s);
}

// Takes the next number from the counter. The overload that takes a finished category, used when
// reading and copying, leaves the counter alone and keeps the category's number.
int TCategoryList::Add(std::string_view name, bool isDefault, bool deleted) {
  const int number = nextNumber_;
  nextNumber_ = static_cast<std::int16_t>(nextNumber_ + 1);
  return Add(std::make_unique<TCategory>(name, number, isDefault, deleted));
}

int TCategoryList::NumberOf(int i) const {
  const TCategory* c = At(i);
  return c ? c->Number() : -1;
}
std::string TCategoryList::NameOf(int i) const {
  const TCategory* c = At(i);
  return c ? c->GetName() : std::string();
}
bool TCategoryList::DefaultOf(int i) const {
  const TCategory* c = At(i);
  return c && c->IsDefault();
}
bool TCategoryList::DeletedOf(int i) const {
  const TCategory* c = At(i);
  return c && c->IsDeleted();
}
void TCategoryList::SetDefault(int i, bool value) {
  if (TCategory* c = At(i)) c->SetDefaultMark(value);
}
void TCategoryList::SetName(int i, std::string_view name) {
  if (TCategory* c = At(i)) c->SetName(name);
}
void TCategoryList::SetDeleted(int i, bool value) {
  TCategory* c = At(i);
  if (!c) return;
  c->SetDeletedMark(value);
  // A deleted category just loses its default mark; unlike templates, no other one takes it over.
  if (value) c->SetDefaultMark(false);
}

// Starts at 0, since this list has no special first item. Categories marked deleted still match.
int TCategoryList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i)
    if (const TCategory* c = At(i); c && SameText(c->GetName(), name)) return i;
  return -1;
}

TCategoryList TCategoryList::CreateCopy() const {
  TCategoryList copy;
  // Copied along so that categories added to the copy do not reuse numbers already given out here.
  copy.nextNumber_ = nextNumber_;
  for (const auto& c : *this)
    if (c && !c->IsDeleted()) copy.Add(std::make_unique<TCategory>(*c));
  return copy;
}

void TCategoryList::PurgeDeleted() {
  auto& items = Items();
  // Erased in place, because this list holds no position that would need adjusting. Empty slots
  // are left where they are.
  std::erase_if(items, [](const std::unique_ptr<TCategory>& c) { return c && c->IsDeleted(); });
}

bool TCategoryList::MergeFrom(int fileVersion, TStream& s) {
  // The incoming list is read completely before anything is added, so a failed read leaves this
  // list unchanged.
  TCategoryList other(s, fileVersion);
  if (s.Failed()) return false;
  // Adds only names not yet present, ignoring case, and gives them numbers from this list's
  // counter, not their incoming ones. With "Business" here, incoming "business" and "Club" add
  // just "Club". A name repeated in the incoming list is added once, because the first copy is
  // found by the next check.
  for (const auto& c : other)
    if (c && IndexOfName(c->GetName()) < 0) Add(c->GetName(), c->IsDefault(), false);
  return true;
}
