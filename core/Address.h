// Addresses of an entry, the book's address templates and the book's categories.
//
// An entry holds any number of addresses, each laid out by one of the book's address templates
// (found by its number, never by its position); each of the four telephone numbers of an address
// carries its own dialling options and prefix. Templates and categories belong to the book; both
// are numbered uniquely within the book and their numbers are never reused. The deleted marks of
// templates and categories live only while the option dialogs edit them and are never stored.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/MyList.h"
#include "core/Stream.h"

// Address fields.
enum : int {
  afPosition = 0,
  afCompany = 1,
  afAddress = 2,  // the multi-line address text, any length
  afTelephone1 = 3,
  afTelephone2 = 4,
  afTelephone3 = 5,
  afTelephone4 = 6,
};
inline constexpr int kAddressFieldCount = 7;
inline constexpr int kTelephoneCount = 4;

// Address formats of a template (how FormatAddress lays an address out).
enum : int {
  fmtFreeform = 0,        // the stored text unchanged
  fmtSeparateFields = 1,  // lines 1..5, each ended by CR LF
  fmtUSPostal = 2,        // lines 1..2 ended by CR LF, lines 3..5 by three blanks
  fmtUKPostal = 3,        // lines 1..5, each ended by CR LF
};

inline constexpr int kTemplateCaptionCount = 10;
inline constexpr int kTemplateShowCount = 11;
using TCaptions = std::array<std::string, kTemplateCaptionCount>;
using TShowFlags = std::array<bool, kTemplateShowCount>;

// ---------------------------------------------------------------------------------------------
// One address of an entry.
class TAddress {
 public:
  // An empty address laid out by the given template: use defaults true, the other dialling
  // options false, empty prefixes.
  explicit TAddress(int templateNumber = 0);
  // Reads an address written by any version of the program.
  TAddress(TStream& s, int fileVersion);
  TAddress(const TAddress& source);
  TAddress& operator=(const TAddress& source);
  TAddress(TAddress&&) noexcept = default;
  TAddress& operator=(TAddress&&) noexcept = default;
  ~TAddress() = default;

  // Writes the address in the newest layout.
  void Store(TStream& s) const;

  int TemplateNumber() const { return templateNumber_; }
  void SetTemplateNumber(int number) { templateNumber_ = static_cast<std::int16_t>(number); }
  std::uint8_t Reserved() const { return reserved_; }

  // Fields 0..6 (the empty text outside). Fields other than the address text are cut at 255
  // characters when set; nothing is trimmed. The address text is kept whole.
  std::string GetField(int f) const;
  void SetField(int f, std::string_view text);
  // The stored text itself; none outside 0..6.
  const std::string* FieldPChar(int f) const;
  const std::string& AddressText() const { return fields_[afAddress]; }
  void SetAddressText(std::string_view text) { fields_[afAddress] = std::string(text); }

  // Dialling options of telephone fields 3..6. Outside 3..6 use defaults answers true, the other
  // three false and the prefix the empty text; the setters ignore such fields.
  bool GetUseDefaults(int f) const;
  bool GetUsePrefix(int f) const;
  bool GetChargeDialling(int f) const;
  bool GetLogCall(int f) const;
  std::string GetPrefix(int f) const;
  void SetUseDefaults(int f, bool value);
  void SetUsePrefix(int f, bool value);
  void SetChargeDialling(int f, bool value);
  void SetLogCall(int f, bool value);
  void SetPrefix(int f, std::string_view text);  // cut at 255 characters

  static bool IsTelephoneField(int f) { return f >= afTelephone1 && f <= afTelephone4; }

 private:
  using TPrefixes = std::array<std::string, kTelephoneCount>;
  TPrefixes& Prefixes();  // made when first needed

  std::int16_t templateNumber_ = 0;
  std::uint8_t reserved_ = 0;
  // The dialling options, bit p for telephone p (0..3).
  std::uint8_t useDefaults_ = 0x0F;
  std::uint8_t usePrefix_ = 0;
  std::uint8_t chargeDialling_ = 0;
  std::uint8_t logCall_ = 0;
  std::array<std::string, kAddressFieldCount> fields_;
  // The four prefixes, held only once one of them is not empty (most addresses have none).
  std::unique_ptr<TPrefixes> prefixes_;
};

// The addresses of an entry in the order the user gave; address 0 is the entry's first address.
class TAddressList : public TMyList<TAddress> {
 public:
  using TMyList<TAddress>::Add;
  using TMyList<TAddress>::Insert;

  TAddressList() = default;
  TAddressList(TStream& s, int fileVersion);
  TAddressList(const TAddressList&) = default;
  TAddressList& operator=(const TAddressList&) = default;
  TAddressList(TAddressList&&) noexcept = default;
  TAddressList& operator=(TAddressList&&) noexcept = default;

  // Removes empty slots, then writes the count and the addresses.
  void Store(TStream& s);

  // Appends an empty address of that template; answers its index.
  int Add(int templateNumber);
  // Inserts an empty address at i (0..Count); nothing otherwise. Answers i, or -1.
  int Insert(int i, int templateNumber);

  int TemplateOf(int i) const;       // -1 out of range
  int IndexOfTemplate(int t) const;  // first address with that template number, -1 when none
  std::string FieldOf(int i, int f) const;
  const std::string* FieldPCharOf(int i, int f) const;  // none out of range
  const std::string* AddressTextOf(int i) const;        // none out of range
  void SetField(int i, int f, std::string_view text);
  void SetAddressText(int i, std::string_view text);

  // All four options answer true when i is out of range.
  bool UseDefaultsOf(int i, int f) const;
  bool UsePrefixOf(int i, int f) const;
  bool ChargeDiallingOf(int i, int f) const;
  bool LogCallOf(int i, int f) const;
  std::string PrefixOf(int i, int f) const;
  void SetUseDefaults(int i, int f, bool value);
  void SetUsePrefix(int i, int f, bool value);
  void SetChargeDialling(int i, int f, bool value);
  void SetLogCall(int i, int f, bool value);
  void SetPrefix(int i, int f, std::string_view text);
};

// ---------------------------------------------------------------------------------------------
// An address template; item 0 of a template list holds the captions and show flags of the
// entry's own fields instead.
class TTemplate {
 public:
  TTemplate(std::string_view name, const TCaptions& captions, const TShowFlags& shows, int number, bool isDefault,
            bool deleted, int format, std::uint8_t reserved = 0);
  TTemplate(TStream& s, int fileVersion);
  TTemplate(const TTemplate&) = default;
  TTemplate& operator=(const TTemplate&) = default;

  void Store(TStream& s) const;

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);            // trimmed, cut at 255
  std::string GetCaption(int f) const;            // the empty text outside 0..9
  void SetCaption(int f, std::string_view text);  // trimmed, cut at 255; nothing outside 0..9
  bool GetShow(int f) const;                      // false outside 0..10
  void SetShow(int f, bool value);
  int Number() const { return number_; }
  bool IsDefault() const { return default_; }
  void SetDefaultMark(bool value) { default_ = value; }
  bool IsDeleted() const { return deleted_; }
  void SetDeletedMark(bool value) { deleted_ = value; }
  int Format() const { return format_; }
  void SetFormat(int format) { format_ = static_cast<std::int16_t>(format); }
  std::uint8_t Reserved() const { return reserved_; }

 private:
  std::string name_;
  TCaptions captions_;
  TShowFlags shows_{};
  std::int16_t number_ = 0;
  bool default_ = false;
  bool deleted_ = false;
  std::uint8_t reserved_ = 0;
  std::int16_t format_ = fmtFreeform;
};

// The book's templates: item 0 for the entry's own fields, the address templates from item 1.
class TTemplateList : public TMyList<TTemplate> {
 public:
  TTemplateList() = default;
  TTemplateList(TStream& s, int fileVersion);
  TTemplateList(const TTemplateList&) = default;
  TTemplateList& operator=(const TTemplateList&) = default;
  TTemplateList(TTemplateList&&) noexcept = default;
  TTemplateList& operator=(TTemplateList&&) noexcept = default;

  // The built-in list of a new book.
  static TTemplateList CreateDefault();

  void Store(TStream& s);

  int NextNumber() const { return nextNumber_; }
  void SetNextNumber(int n) { nextNumber_ = static_cast<std::int16_t>(n); }
  // Index of the template on which new templates are based.
  int BaseTemplate() const { return baseTemplate_; }
  void SetBaseTemplate(int i) { baseTemplate_ = static_cast<std::int16_t>(i); }

  // Appends a template numbered with the next number (which then goes up by one); answers its index.
  int AddTemplate(std::string_view name, const TCaptions& captions, const TShowFlags& shows, bool isDefault,
                  bool deleted, int format);
  // Sets the name, then the default flag (SetDefault), then the deleted mark (SetDeleted), the
  // format, the captions and the show flags. Nothing out of range.
  void SetAll(int i, std::string_view name, const TCaptions& captions, const TShowFlags& shows, bool isDefault,
              bool deleted, int format);

  std::string NameOf(int i) const;
  std::string CaptionOf(int i, int f) const;
  int NumberOf(int i) const;  // -1 out of range
  int FormatOf(int i) const;  // 0 out of range
  bool ShowOf(int i, int f) const;
  bool DefaultOf(int i) const;
  bool DeletedOf(int i) const;
  void SetName(int i, std::string_view name);
  void SetCaption(int i, int f, std::string_view text);
  void SetShow(int i, int f, bool value);
  void SetFormat(int i, int format);

  // Searched from item 1 on (item 0 is never an address template); -1 when absent.
  int IndexOfNumber(int number) const;
  int IndexOfName(std::string_view name) const;  // letter case ignored

  // Sets the flag; when it is cleared and no template from item 1 on is both default and not
  // deleted, the first template from item 1 on that is not deleted becomes default.
  void SetDefault(int i, bool value);
  // Sets the deleted mark; a template marked deleted then loses its default flag (SetDefault).
  void SetDeleted(int i, bool value);

  // A copy without the templates marked deleted (item 0 always kept); the base template index
  // follows its template, and becomes 1 when its template is left out.
  TTemplateList CreateCopy() const;
  // Removes every template from item 1 on that is marked deleted; the base template index
  // follows as in CreateCopy.
  void PurgeDeleted();

 private:
  // The deleted templates removed (item 0 kept), the base index following.
  void KeepUndeleted(TTemplateList& target) const;

  std::int16_t nextNumber_ = 0;
  std::int16_t baseTemplate_ = 0;
};

// ---------------------------------------------------------------------------------------------
// A category of the book.
class TCategory {
 public:
  TCategory(std::string_view name, int number, bool isDefault, bool deleted);
  TCategory(TStream& s, int fileVersion);
  TCategory(const TCategory&) = default;
  TCategory& operator=(const TCategory&) = default;

  void Store(TStream& s) const;

  const std::string& GetName() const { return name_; }
  void SetName(std::string_view name);  // trimmed, cut at 255
  int Number() const { return number_; }
  bool IsDefault() const { return default_; }
  void SetDefaultMark(bool value) { default_ = value; }
  bool IsDeleted() const { return deleted_; }
  void SetDeletedMark(bool value) { deleted_ = value; }

 private:
  std::string name_;
  std::int16_t number_ = 0;
  bool default_ = false;
  bool deleted_ = false;
};

class TCategoryList : public TMyList<TCategory> {
 public:
  using TMyList<TCategory>::Add;

  TCategoryList() = default;
  TCategoryList(TStream& s, int fileVersion);
  TCategoryList(const TCategoryList&) = default;
  TCategoryList& operator=(const TCategoryList&) = default;
  TCategoryList(TCategoryList&&) noexcept = default;
  TCategoryList& operator=(TCategoryList&&) noexcept = default;

  // The built-in list of a new book.
  static TCategoryList CreateDefault();

  void Store(TStream& s);

  int NextNumber() const { return nextNumber_; }
  void SetNextNumber(int n) { nextNumber_ = static_cast<std::int16_t>(n); }

  // Appends a category numbered with the next number (which then goes up by one); answers its index.
  int Add(std::string_view name, bool isDefault, bool deleted);

  int NumberOf(int i) const;  // -1 out of range
  std::string NameOf(int i) const;
  bool DefaultOf(int i) const;
  bool DeletedOf(int i) const;
  void SetDefault(int i, bool value);
  void SetName(int i, std::string_view name);
  // Setting the mark also clears the default flag. Nothing out of range.
  void SetDeleted(int i, bool value);

  int IndexOfName(std::string_view name) const;  // letter case ignored, -1 when absent

  TCategoryList CreateCopy() const;  // without the categories marked deleted
  void PurgeDeleted();

  // Reads another book's category list from a stream placed after that book's version word and
  // adds every category whose name (letter case ignored) is new to this list, numbered with this
  // list's next number, with its default flag and no deleted mark. The other list's next number
  // is skipped. A list that does not read completely adds nothing and answers false.
  bool MergeFrom(int fileVersion, TStream& s);

 private:
  std::int16_t nextNumber_ = 0;
};
