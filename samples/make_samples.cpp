// Writes the sample address book SAMPLE.ADR and the sample diary SAMPLE.VDY that a new user
// finds on the first run: a dozen entries of different kinds (people and firms, home and work
// addresses in free text, separate-line, US and UK layouts, categories, notes, a tagged entry,
// reminders) and a diary with a few events.
//
// The files are made with the program's own data core, from a fixed clock, so that running the
// tool again gives the same bytes.
//
//   quilldex_samples [DIRECTORY]     (default: the current directory)
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/BookData.h"
#include "core/DiaryData.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/Reminders.h"
#include "samples/PrintSamples.h"

namespace {

// The clock of the samples: a fixed moment that moves on by a second for every stamp.
class TSampleClock : public IClock {
 public:
  // The clock moves first and then answers, so the first reading is 09:30:01 and the second
  // 09:30:02. A date-time counts days, which makes one second 1/86400. Every reading changes the
  // next one: an added, dropped or reordered call to Now() shifts all later stamps and with them
  // the bytes of the files.
  TDateTime Now() override {
    now_ += 1.0 / 86400.0;
    return now_;
  }
  // Constant, so any interval measured with this clock comes out as zero and real running time
  // cannot leak into the files.
  std::int64_t MonotonicMs() override { return 0; }

 private:
  // One clock object serves both the book and the diary, so the diary's stamps carry on from where
  // the book's ended.
  TDateTime now_ = EncodeDate(2026, 11, 2) + EncodeTime(9, 30, 0);
};

// One address of an entry. It is plain data that WriteBook copies into a record field by field; a
// field without a value is an empty string, not a null pointer.
struct TAddressSpec {
  // The number that NumberOf gives for a template, not the template's position in the list.
  int templateNumber;
  const char* position;
  const char* company;
  const char* address;  // lines joined by CR LF
  // The position in this array picks the telephone field: phones[0] goes to afTelephone1,
  // phones[3] to afTelephone1 + 3. An unused middle slot therefore needs its empty string, or the
  // numbers after it move to the wrong field.
  const char* phones[4];
};

// One row of the entries table. The pointers refer to string literals, so nothing here is owned or
// freed. Both vectors may be empty: the row for Lang has no categories and the row for O'Neill no
// addresses, and the loops over them then do nothing.
struct TEntrySpec {
  const char* title;
  const char* first;
  const char* surname;
  const char* salutation;
  std::vector<TAddressSpec> addresses;
  std::vector<const char*> categories;
  const char* notes;
  bool tagged;
};

// Turns a category name into the number that a record stores, by way of its position in the book's
// list. The position is passed on unchecked, so the name has to be in the list already: call this
// only after the categories have been added.
int CategoryNumber(const TBookData& book, const char* name) {
  const int i = book.Categories().IndexOfName(name);
  return book.Categories().NumberOf(i);
}

// Builds the whole book in memory and saves it in one go at the end. The order counts: the
// defaults come first because the later steps change them, then keys, templates and categories,
// because the entries refer to all three. The result is that of the save.
bool WriteBook(const std::string& dir) {
  TBookData book(dir + "/SAMPLE.ADR");
  book.LoadBuiltInDefaults();

  // Entries are listed and shown by surname, then first name.
  book.DefaultKeys().Clear();
  // The order of the Add calls is the order of the keys. They have to be in place before the
  // entries loop, where each record takes its own keys from this list.
  book.DefaultKeys().Add(efSurname, true);
  book.DefaultKeys().Add(efFirstName, true);

  // Address templates: the built-in "Address 1" becomes "Home"; a work address in separate
  // lines, a UK postal and a US postal layout.
  TTemplateList& templates = book.Templates();
  // The templates here are addressed by position; position 1 is the built-in one being renamed,
  // and it must exist before this call.
  templates.SetName(1, "Home");
  TCaptions work{"Position", "Company", "Address", "Direct Line", "Switchboard", "Mobile", "Fax", "", "", ""};
  // One set of flags serves all three new templates: everything is on except the flag at index 10.
  TShowFlags shows;
  shows.fill(true);
  shows[10] = false;
  // AddTemplate answers the position of the new template, which NumberOf turns into its number
  // below.
  const int workT = templates.AddTemplate("Work", work, shows, false, false, fmtSeparateFields);
  TCaptions uk{"Position", "Company", "Address", "Telephone", "Work", "Mobile", "Fax", "", "", ""};
  const int ukT = templates.AddTemplate("UK Postal", uk, shows, false, false, fmtUKPostal);
  TCaptions us{"Title", "Company", "Address", "Phone", "Office", "Cell", "Fax", "", "", ""};
  const int usT = templates.AddTemplate("US Postal", us, shows, false, false, fmtUSPostal);
  // Addresses refer to templates by number, so the four positions are translated here, before the
  // entries table that has these numbers built into its rows.
  const int home = templates.NumberOf(1);
  const int workN = templates.NumberOf(workT);
  const int ukN = templates.NumberOf(ukT);
  const int usN = templates.NumberOf(usT);
  templates.SetCaption(0, efUser2, "Birthday");
  templates.SetCaption(0, efUser3, "Spouse");

  // Only the names the built-in set is not relied on for are added. The entries also use
  // "Personal" and "Business", which have to come from LoadBuiltInDefaults.
  book.Categories().Add("Family", false, false);
  book.Categories().Add("Suppliers", false, false);
  book.Categories().Add("Christmas Cards", false, false);

  // The order of the rows matters, since the reminders and the call below pick entries by
  // position. The addresses under the Work, UK and US templates have five lines each, and an empty
  // line holds the place of a missing part: "44 Queens Road", "Norwich", two empty lines, "NR1
  // 3PL" keeps the postcode on line five. The Home addresses are free text and simply have as many
  // lines as they need.
  const std::vector<TEntrySpec> entries = {
      {"Mr",
       "John",
       "Smith",
       "John",
       {{home, "", "", "14 Church Lane\r\nHeadingley\r\nLeeds\r\nLS6 3AB", {"0113 496 0123", "", "07700 900123", ""}},
        {workN,
         "Sales Manager",
         "Northwind Traders",
         "Unit 4\r\nRiverside Park\r\nLeeds\r\nWest Yorkshire\r\nLS11 5QT",
         {"0113 496 0456", "0113 496 0400", "", "0113 496 0499"}}},
       {"Business", "Christmas Cards"},
       "Met at the spring trade fair.\r\nInterested in the new catalogue - send it in March.",
       false},
      {"Mrs",
       "Anne",
       "Brown",
       "Anne",
       {{home, "", "", "2 Low Road\r\nYork\r\nYO1 7HH", {"01904 496 321", "", "", ""}}},
       {"Personal", "Family", "Christmas Cards"},
       "Sister-in-law. Children: Tom (9) and Lucy (6).",
       false},
      {"Dr",
       "Peter",
       "Adams",
       "Dr Adams",
       {{workN,
         "General Practitioner",
         "Riverside Surgery",
         "Riverside Surgery\r\n1 Mill Road\r\nBristol\r\n\r\nBS1 4QA",
         {"0117 496 0700", "0117 496 0701", "", ""}}},
       {"Personal"},
       "Surgery hours 8.30 to 6, Saturday mornings by appointment.",
       false},
      {"",
       "",
       "Harbour & Co",
       "",
       {{ukN,
         "Accounts",
         "Harbour & Co",
         "The Old Warehouse\r\nQuay Street\r\nBristol\r\nAvon\r\nBS1 6DZ",
         {"0117 496 0900", "", "", "0117 496 0901"}}},
       {"Suppliers", "Business"},
       "Printing and binding. Account number HC-2291.\r\nInvoices to the accounts office.",
       false},
      {"Prof",
       "Helen",
       "Marsh",
       "Helen",
       {{usN,
         "Professor of History",
         "Riverdale College",
         "Department of History\r\n210 College Avenue\r\nRiverdale\r\nNY\r\n10471",
         {"+1 718 555 0142", "+1 718 555 0100", "", ""}}},
       {"Business", "Christmas Cards"},
       "Co-author of the county history. Five hours behind us.",
       true},
      {"Ms",
       "Clare",
       "Fairfield",
       "Clare",
       {{home, "", "", "Flat 3\r\n27 Victoria Street\r\nBath\r\nBA1 1AB", {"01225 496 110", "", "07700 900456", ""}},
        {workN,
         "Architect",
         "Fairfield Design",
         "5 The Green\r\nBath\r\n\r\n\r\nBA2 3LT",
         {"01225 496 200", "", "", ""}}},
       {"Personal", "Business"},
       "",
       false},
      {"Mr",
       "David",
       "Hartley",
       "David",
       {{home, "", "", "Rose Cottage\r\nHigh Street\r\nDurham\r\nDH1 3HP", {"0191 496 0777", "", "", ""}}},
       {"Personal"},
       "Old school friend. Plays cricket on Saturdays.",
       false},
      {"",
       "",
       "Blue Sky Travel",
       "",
       {{workN,
         "Bookings",
         "Blue Sky Travel",
         "44 Queens Road\r\nNorwich\r\n\r\n\r\nNR1 3PL",
         {"01603 496 555", "", "", ""}}},
       {"Suppliers"},
       "Ask for Sarah in the bookings office.",
       false},
      {"Mrs",
       "Susan",
       "King",
       "Susan",
       {{home, "", "", "9 Park Avenue\r\nOxford\r\nOX2 6QQ", {"01865 496 042", "", "07700 900789", ""}}},
       {"Family", "Christmas Cards"},
       "Aunt Susan. Birthday 12 June.",
       false},
      {"Mr",
       "Robert",
       "Newton",
       "Bob",
       {{workN,
         "Director",
         "Global Widgets plc",
         "Widget House\r\nStation Road\r\nExeter\r\nDevon\r\nEX4 4NT",
         {"01392 496 300", "01392 496 000", "07700 900321", ""}}},
       {"Business"},
       "",
       false},
      {"Ms",
       "Julia",
       "Lang",
       "Julia",
       {{home, "", "", "12 The Crescent\r\nYork\r\nYO24 1AW", {"01904 496 888", "", "", ""}}},
       {},
       "Piano teacher - lessons on Tuesdays at 4.",
       false},
      {"Mr", "Thomas", "O'Neill", "Tom", {}, {"Personal"}, "New neighbour - address to follow.", false},
  };

  for (const TEntrySpec& e : entries) {
    auto r = std::make_unique<TRecord>();
    r->SetField(efTitle, e.title);
    r->SetField(efFirstName, e.first);
    r->SetField(efSurname, e.surname);
    // The salutation has no field of its own and is kept in the first user field.
    r->SetField(efUser1, e.salutation);
    r->SetNotes(e.notes);
    r->SetTagged(e.tagged);
    // A reading of the clock for each entry, so every entry is stamped later than the one before
    // it.
    r->SetCreated(Now());
    r->IndexKeys().AssignFrom(book.DefaultKeys());
    for (const TAddressSpec& a : e.addresses) {
      // Add answers the position of the new address within this record, and the calls below fill
      // that address in.
      const int i = r->Addresses().Add(a.templateNumber);
      r->Addresses().SetField(i, afPosition, a.position);
      r->Addresses().SetField(i, afCompany, a.company);
      r->Addresses().SetAddressText(i, a.address);
      // Counts on the four telephone field constants being consecutive.
      for (int n = 0; n < 4; ++n) r->Addresses().SetField(i, afTelephone1 + n, a.phones[n]);
    }
    for (const char* c : e.categories) r->Categories().Add(CategoryNumber(book, c));
    // The book takes ownership and r is empty afterwards, so the record must be complete here;
    // later changes go through Entries().Get.
    book.Entries().Add(std::move(r));
  }

  // Reminders: an overdue renewal for the supplier, a yearly birthday for the aunt.
  book.Entries().Get(3)->Reminders().Add(std::make_unique<TReminders>(
      EncodeDate(2026, 10, 30) + EncodeTime(10, 0, 0), EncodeDate(2026, 10, 30), "Renew the printing contract",
      "Ask about the new paper prices.", true, rfOnceOnly, 1, 3, 1));
  // Positions count from 0 in table order: 3 is Harbour & Co, 8 is Susan King and 0 is John Smith.
  // A row inserted above one of them would hand its reminder or call to another entry.
  book.Entries().Get(8)->Reminders().Add(std::make_unique<TReminders>(EncodeDate(2027, 6, 12), EncodeDate(2099, 6, 12),
                                                                      "Aunt Susan's birthday", "Card and flowers.",
                                                                      false, rfYearly, 1, 7, 2));
  // The call runs from 11:05:00 to 11:17:30, and its number is the first one of this entry's work
  // address.
  book.Entries().Get(0)->Calls().Add(EncodeDate(2026, 10, 20) + EncodeTime(11, 5, 0),
                                     EncodeDate(2026, 10, 20) + EncodeTime(11, 17, 30), "0113 496 0456",
                                     "Catalogue requested");

  // The creation time is the clock's starting value, written out rather than read. The update time
  // is read after the entries are done, so it lies later than every entry's stamp.
  book.SetCreated(EncodeDate(2026, 11, 2) + EncodeTime(9, 30, 0));
  book.SetUpdated(Now());
  book.SetBounds(TBookBounds{2, 2, 566, 458});
  return SaveBook(book, false);
}

// Works like WriteBook: fill in memory, stamp, save once and answer the result of the save.
bool WriteDiary(const std::string& dir) {
  TDiaryData diary(dir + "/SAMPLE.VDY");
  // Passes the one moment as both date arguments and fixes the two numbers between frequency and
  // priority at 1 and 0, so the calls below give only what differs between events.
  auto add = [&](TDateTime at, const char* what, const char* notes, bool hasTime, int frequency, int priority) {
    diary.Events().Add(std::make_unique<TReminders>(at, at, what, notes, hasTime, frequency, 1, 0, priority));
  };
  add(EncodeDate(2026, 11, 3) + EncodeTime(9, 0, 0), "Team meeting", "Room 2, bring the sales figures.", true, rfWeekly,
      1);
  add(EncodeDate(2026, 11, 5) + EncodeTime(13, 0, 0), "Lunch with John Smith", "The Bull, Leeds", true, rfOnceOnly, 2);
  // A date alone is midnight of that day; the false tells that this midnight is not an appointment
  // time.
  add(EncodeDate(2026, 11, 12), "Car service", "Garage on Station Road", false, rfOnceOnly, 2);
  add(EncodeDate(2026, 12, 24), "Post the Christmas cards", "", false, rfYearly, 1);
  add(EncodeDate(2026, 11, 20) + EncodeTime(19, 30, 0), "Choir concert", "Tickets at the door.", true, rfOnceOnly, 3);
  diary.SetCreated(EncodeDate(2026, 11, 2) + EncodeTime(9, 30, 0));
  diary.SetUpdated(Now());
  return SaveDiary(diary, false);
}

}  // namespace

// Installs the fixed clock, writes the three groups of files and answers 0 only if all of them
// succeeded.
int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : ".";
  TSampleClock clock;
  // Must come before anything is written, as the stamps are read through the installed clock. Only
  // a pointer is handed over, so the object has to outlive its use.
  SetClock(&clock);
  // The samples use the built-in definitions, whatever defaults file the user has.
  Options().ConfigDirectory = dir + "/.no-defaults";
  // The diary is not attempted when the book could not be written.
  bool ok = WriteBook(dir) && WriteDiary(dir);
  // An existing directory is accepted, so the tool can be run repeatedly on the same place.
  std::filesystem::create_directories(dir + "/config");
  // The call stands to the left of the && so that the layouts are written even after an earlier
  // failure, while that failure still decides the result.
  ok = WritePrintSamples(dir + "/config") && ok;
  // Takes the pointer back before the clock on this stack frame goes away.
  SetClock(nullptr);
  if (!ok) {
    std::fprintf(stderr, "quilldex_samples: the sample files could not be written to %s\n", dir.c_str());
    return 1;
  }
  std::printf("Wrote %s/SAMPLE.ADR, %s/SAMPLE.VDY and the sample layouts in %s/config\n", dir.c_str(), dir.c_str(),
              dir.c_str());
  return 0;
}
