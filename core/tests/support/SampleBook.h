// Generated address books for tests, benchmarks and fuzzing seeds: entries as people keep them
// (a name, two addresses with telephones, notes, a category or two, a reminder or two, now and
// then a linked document and a logged call) and a saved search with three rules. The same count
// and seed always give the same entries; their stamps come from the clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/BookData.h"
#include "core/DateTime.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "core/Search.h"

namespace sample_book {

// A small deterministic generator (64-bit LCG).
class TRandom {
 public:
  // The seed goes through one generator step first, so small neighbouring seeds such as 1 and 2
  // start from states far apart. The unsigned arithmetic wraps modulo 2^64, which the generator
  // relies on.
  explicit TRandom(std::uint64_t seed) : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL) {}
  std::uint32_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Only the top 31 bits are handed out, because the low bits of such a generator repeat after
    // short periods. The result also fits an int without turning negative.
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // Answers 0 to n - 1, so callers add 1 where they need days or months. n must be positive, since
  // it is the divisor.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  // The array length is deduced from the table, so a table can grow without a count to maintain.
  // Growing one still changes which items a given seed picks.
  template <std::size_t N>
  const char* Pick(const char* const (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

// The empty string is drawn like the other items, so about one entry in six has no title. The
// empty company and position work the same way.
inline constexpr const char* kTitles[] = {"Mr", "Mrs", "Ms", "Dr", "", "Prof"};
inline constexpr const char* kFirstNames[] = {
    "John",  "Mary",  "Peter",   "Susan", "David",  "Anne",  "James",   "Helen", "Robert",  "Clare",
    "Simon", "Julia", "Michael", "Emma",  "Paul",   "Sarah", "Richard", "Kate",  "Andrew",  "Ruth",
    "Mark",  "Alice", "Thomas",  "Lucy",  "George", "Joan",  "William", "Fiona", "Stephen", "Grace"};
// Surnames are put together from a stem and an ending, as varied as in a real book.
inline constexpr const char* kSurnameStems[] = {"Ash", "Black", "Brad", "Brook", "Cart", "Chap", "Cole",  "Craw",
                                                "Dal", "Ever",  "Fair", "Field", "Fox",  "Gar",  "Hart",  "Hazel",
                                                "Hol", "King",  "Lang", "Marsh", "Mil",  "Mor",  "New",   "Pen",
                                                "Ray", "Red",   "Ros",  "Sand",  "Ship", "Stan", "Thorn", "Wal"};
inline constexpr const char* kSurnameEndings[] = {
    "ford", "well", "ton",   "ley",  "er",    "wood", "ham",   "by",   "field",  "man",   "son",  "croft",
    "bury", "den",  "worth", "more", "stone", "wick", "ridge", "land", "bourne", "hurst", "cott", "shaw"};
inline constexpr const char* kCompanies[] = {
    "Acme Ltd",          "Northwind Traders", "Global Widgets plc", "Harbour & Co",
    "Riverside Surgery", "City Council",      "Blue Sky Travel",    ""};
inline constexpr const char* kPositions[] = {"Manager", "Director", "Sales", "Accounts", "Engineer", ""};
inline constexpr const char* kStreets[] = {"High Street", "Station Road",    "Church Lane", "Mill Road",
                                           "Park Avenue", "Victoria Street", "The Green",   "Queens Road"};
inline constexpr const char* kTowns[] = {"Oxford", "Leeds", "Bristol", "York", "Norwich", "Bath", "Durham", "Exeter"};
inline constexpr const char* kNotes[] = {
    "Met at the trade fair; interested in the new catalogue.",
    "Prefers calls in the morning. Send the invoice to the accounts office.",
    "Birthday card every year.\r\nChildren: Tom and Lucy.",
    "Old school friend.",
    "Call back about the quotation before the end of the month.",
};

// Uses one draw per digit and keeps leading zeros, as in "047", which is why the result is text
// and not a number.
inline std::string Digits(TRandom& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + r.Below(10));
  return s;
}

// One entry with the given generator.
inline std::unique_ptr<TRecord> MakeEntry(TRandom& r, int index) {
  auto e = std::make_unique<TRecord>();
  e->SetField(efTitle, r.Pick(kTitles));
  e->SetField(efFirstName, r.Pick(kFirstNames));
  // 32 stems and 24 endings give 768 plain surnames. Indexes 0, 7, 14 and so on get a double name
  // such as "Ashford-Blackwell".
  e->SetField(efSurname,
              std::string(r.Pick(kSurnameStems)) + r.Pick(kSurnameEndings) +
                  (index % 7 == 0 ? std::string("-") + r.Pick(kSurnameStems) + r.Pick(kSurnameEndings) : ""));
  e->SetField(efUser1, std::string("Dear ") + e->GetField(efFirstName));
  if (index % 3 == 0) e->SetField(efUser2, "Customer " + Digits(r, 6));
  e->SetNotes(std::string(r.Pick(kNotes)) + (index % 4 == 0 ? " Account " + Digits(r, 8) + "." : ""));
  // Days stop at 28 so that the date exists in every month. Creation falls in 2015 to 2022 and the
  // update in 2023, so an entry is never updated before it was created.
  e->SetCreated(EncodeDate(2015 + r.Below(8), 1 + r.Below(12), 1 + r.Below(28)));
  e->SetUpdated(EncodeDate(2023, 1 + r.Below(12), 1 + r.Below(28)));
  if (index % 5 == 0) e->SetLastCalled(EncodeDate(2024, 1 + r.Below(12), 1 + r.Below(28)) + 0.5);
  e->SetTagged(index % 11 == 0);

  for (int a = 0; a < 2; ++a) {
    TAddressList& list = e->Addresses();
    const int i = list.Add(1);
    // Only the first address draws a position and a company; the second leaves both empty and uses
    // no draws for them.
    list.SetField(i, afPosition, a == 0 ? r.Pick(kPositions) : "");
    list.SetField(i, afCompany, a == 0 ? r.Pick(kCompanies) : "");
    // Gives three lines such as "17 Mill Road", "York", "OX5 3AB". The postcode starts with OX
    // whatever the town.
    list.SetAddressText(i, std::to_string(1 + r.Below(200)) + " " + r.Pick(kStreets) + "\r\n" + r.Pick(kTowns) +
                               "\r\nOX" + std::to_string(1 + r.Below(30)) + " " + Digits(r, 1) + "AB");
    list.SetField(i, afTelephone1, "01" + Digits(r, 3) + " " + Digits(r, 6));
    list.SetField(i, afTelephone3, "07" + Digits(r, 3) + " " + Digits(r, 6));
    if (a == 0 && index % 2 == 0) {
      list.SetUseDefaults(i, afTelephone1, false);
      list.SetUsePrefix(i, afTelephone1, true);
      list.SetPrefix(i, afTelephone1, "9,");
    }
  }

  // Even indexes get category 1 and odd ones 2. Every third entry also gets 3, the same entries
  // that carry a customer number in efUser2.
  e->Categories().Add(1 + (index % 2));
  if (index % 3 == 0) e->Categories().Add(3);

  const int reminders = 1 + index % 2;
  for (int k = 0; k < reminders; ++k) {
    // The first reminder is a yearly one at 09:00 (0.375 of a day). Odd indexes add a second that
    // occurs once and has no time of day.
    const TDateTime day = EncodeDate(2024, 1 + r.Below(12), 1 + r.Below(28));
    e->Reminders().Add(std::make_unique<TReminders>(
        day + (k == 0 ? 0.375 : 0.0), day + 365.0, k == 0 ? "Birthday" : "Follow up",
        k == 0 ? "" : "Ring about the order", k == 0, k == 0 ? rfYearly : rfOnceOnly, 1, 2, 1 + r.Below(9)));
  }
  if (index % 10 == 0)
    e->Documents().Add(
        std::make_unique<TDocument>("Contract", "/home/user/Documents/contract-" + std::to_string(index) + ".odt"));
  if (index % 8 == 0) {
    // 0.6 of a day is 14:24, and the call lasts 0.004 of a day, a little under six minutes.
    const TDateTime start = EncodeDate(2024, 2, 1 + r.Below(28)) + 0.6;
    e->Calls().Add(std::make_unique<TLog>(start, start + 0.004, "01865 " + Digits(r, 6), "Discussed the renewal"));
  }
  return e;
}

// A book with n entries, three categories and a saved search "Oxford customers" with three rules.
inline std::unique_ptr<TBookData> MakeBook(const std::string& fileName, int n, std::uint64_t seed = 1) {
  auto book = std::make_unique<TBookData>(fileName);
  book->LoadBuiltInDefaults();
  book->Categories().Add("Customers", false, false);
  book->SetCreated(EncodeDate(2015, 6, 1) + 0.25);
  book->SetUpdated(EncodeDate(2024, 3, 9) + 0.75);
  TRandom r(seed);
  // n must not be negative, as the cast would turn it into a huge size.
  book->Entries().Reserve(static_cast<std::size_t>(n));
  // All entries share one generator, so a shorter book holds the first entries of a longer one
  // with the same seed. An extra draw in MakeEntry shifts everything generated after it.
  for (int i = 0; i < n; ++i) book->Entries().Add(MakeEntry(r, i));

  TFilter* search = book->Filters().SetCurrent("Oxford customers");
  TRule town;
  // The text occurs in the town "Oxford" and also within the surname "Foxford", which the stems
  // and endings can form.
  town.Set(rufAnyField, 1, true, "oxford", false, false, 0.0, 0.0);
  search->Rules().AddCopy(town);
  TRule notes;
  notes.Set(efNotes, kRuleEntryTemplate, true, "call", false, true, 0.0, 0.0);
  search->Rules().AddCopy(notes);
  TRule dates;
  // Reminder days are spread over the whole of 2024, so this period up to 30 September covers some
  // and leaves out others.
  dates.Set(rufReminderDates, kRuleEntryTemplate, false, "", false, false, EncodeDate(2024, 1, 1),
            EncodeDate(2024, 9, 30));
  search->Rules().AddCopy(dates);
  book->Filters().SetCurrentName("<Untitled>");
  return book;
}

}  // namespace sample_book
