// Dialling, call logging and insertion into a word processor from the address book window: the
// four dial buttons, the Dial Number dialog, the dialler run and what follows a call (the
// last-called date, the call-logging window), the entry's call log, and the book window's Tools
// menu items and index-list popup items for them.
#include <QAction>
#include <QMenu>

#include "book/Book.h"
#include "book/BookMenuItem.h"
#include "book/CallLogDlg.h"
#include "book/DialDlg.h"
#include "book/DialProgressDlg.h"
#include "book/LogDlg.h"
#include "core/Address.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/DataAccess.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WordPro.h"
#include "frame/FileWindowMenu.h"
#include "frame/MainForm.h"
#include "frame/ModemForm.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

// Run from CreateMenus once Options1 and ListboxPopUp exist and Options1 holds its tag items,
// because the first of those marks where the modem and word processor items go. The Tools and
// popup versions of an item lead to the same handler.
void TBook::CreateDialMenus() {
  // Into the Tools menu: the modem set-up and the word processor before the tag items, the
  // dialling items after them.
  QAction* first = Options1->actions().value(0);
  // Made with no menu, since insertAction below puts it before the first tag item instead of at
  // the end.
  ConfigureModem1 = AddBookMenuItem(this, nullptr, "ConfigureModem1", QStringLiteral("Configure &Modem...."));
  TakeMainWindowHint(ConfigureModem1, &TMainForm::ConfigureModem1);
  InsertWP1 = AddBookMenuItem(this, nullptr, "InsertWP1", QStringLiteral("&Insert into Word Processor"));
  Options1->insertAction(first, ConfigureModem1);
  Options1->insertSeparator(first);
  Options1->insertAction(first, InsertWP1);
  Options1->addSeparator();
  DialNumber1 = AddBookMenuItem(this, Options1, "DialNumber1", QStringLiteral("&Dial Number..."));
  CallLog1 =
      AddBookMenuItem(this, Options1, "CallLog1", QStringLiteral("Telephone Call &Log..."), QKeySequence(Qt::Key_F2));
  // CreateMenus has already connected this signal to UpdateEntryCommandItems. Qt calls the slots
  // in the order they were connected, so Options1Click comes second.
  connect(Options1, &QMenu::aboutToShow, this, [this] { Options1Click(); });
  connect(ConfigureModem1, &QAction::triggered, this, [] { ShowModemConfiguration(); });
  connect(InsertWP1, &QAction::triggered, this, [this] { InsertWP1Click(); });
  connect(DialNumber1, &QAction::triggered, this, [this] { DialNumber1Click(); });
  connect(CallLog1, &QAction::triggered, this, [this] { CallLog1Click(); });

  ListboxPopUp->addSeparator();
  DialNumber2 = AddBookMenuItem(this, ListboxPopUp, "DialNumber2", QStringLiteral("Dial Number..."));
  TelephoneCallLog1 = AddBookMenuItem(this, ListboxPopUp, "TelephoneCallLog1", QStringLiteral("Telephone Call Log..."));
  connect(DialNumber2, &QAction::triggered, this, [this] { DialNumber1Click(); });
  connect(TelephoneCallLog1, &QAction::triggered, this, [this] { CallLog1Click(); });
}

// With no line selected, or while an edit is open, the two items keep the enabling they last had.
void TBook::Options1Click() {
  if (!HasSelectedLine()) return;
  const TToolState t = ToolStateFor(edit_.Editing(), EditContext());
  if (!edit_.Editing()) {
    InsertWP1->setEnabled(t.InsertBtn);
    DialNumber1->setEnabled(t.DialBtn);
  }
}

void TBook::UpdateDialPopupItems() {
  const TToolState t = ToolStateFor(edit_.Editing(), EditContext());
  if (!edit_.Editing()) DialNumber2->setEnabled(t.DialBtn);
  TelephoneCallLog1->setEnabled(true);
}

// Dials telephone number n, 1 to 4, of the shown address. The number comes from the entry data,
// not from the edit box beside the button.
void TBook::B_Phone4Click(int n) {
  if (n < 1 || n > 4 || !EnsureModemConfigured()) return;
  const int t = ShownAddressTab();
  // Tabs count from 1; below that no address is shown, and the -1 makes the next line leave.
  const int a = t < 1 ? -1 : IndexOfEntryAddress(*bookData_, GetTemplateNumber(*bookData_, t));
  if (a < 0) return;
  // The telephone fields have consecutive ids, so button 3 reads afTelephone1 + 2.
  const int f = afTelephone1 + n - 1;
  const std::string number = GetEntryAddressField(*bookData_, a, f);
  const TIniFile& ini = ProgramIni();
  bool usePrefix = false, charge = false, log = true;
  std::string prefix;
  // A number marked for defaults takes its options from the Dial section of the program's
  // settings, any other from what is stored with the number itself.
  if (GetPhoneUseDefaults(*bookData_, a, f)) {
    usePrefix = ini.ReadBool("Dial", "Use Prefix", false);
    prefix = ini.ReadString("Dial", "Default Prefix", "");
    charge = ini.ReadBool("Dial", "Charge Dialling", false);
    log = ini.ReadBool("Dial", "Log Calls", true);
  } else {
    usePrefix = GetPhoneUsePrefix(*bookData_, a, f);
    prefix = GetPhonePrefix(*bookData_, a, f);
    charge = GetPhoneChargeDialling(*bookData_, a, f);
    log = GetPhoneLogCall(*bookData_, a, f);
  }
  // Both strings come from the same parts and differ in the last argument: true builds the one to
  // dial, false the one to show. dial is not const, so that it can be wiped after the run.
  std::string dial = BuildDialString(ini, number, prefix, usePrefix, charge, true);
  const std::string display = BuildDialString(ini, number, prefix, usePrefix, charge, false);
  if (!dial.empty()) RunDialProgress(dial, display, PhoneDigitsOnly(number), log);
  WipeText(dial);
}

void TBook::DialNumber1Click() {
  if (!EnsureModemConfigured()) return;
  const int t = ShownAddressTab();
  // Puts what was typed in the address fields into the entry first, because the dialog gets the
  // book data and not the fields.
  StoreAddressTab(t);
  TDialDlg dlg(this);
  dlg.Book = bookData_.get();
  dlg.TemplateIndex = t;
  dlg.ReadOnly = ReadOnly();
  if (ExecModal(dlg) != mrOK) return;
  const std::string number = ToAnsi(dlg.Edit1->text());
  const std::string prefix = ToAnsi(dlg.PrefixStr->text());
  const bool usePrefix = dlg.PrefixCB->isChecked();
  const bool charge = dlg.PINCB->isChecked();
  const bool log = dlg.LOGCB->isChecked();
  // The corrected numbers reach the entry before the call, so that storing the last-called date
  // after it keeps them.
  if (dlg.WroteBack()) {
    for (int n = 0; n < 4; ++n) SetLineText(F_Phone[n], dlg.Number[n]);
    // When viewing, the corrected numbers are stored at once; in an open edit they wait for Apply
    // with the other fields.
    if (!edit_.Editing()) OKMenuClick();
  }
  std::string dial = BuildDialString(ProgramIni(), number, prefix, usePrefix, charge, true);
  const std::string display = BuildDialString(ProgramIni(), number, prefix, usePrefix, charge, false);
  if (!dial.empty()) RunDialProgress(dial, display, PhoneDigitsOnly(number), log);
  WipeText(dial);
}

void TBook::RunDialProgress(std::string& dialString, const std::string& displayString, const std::string& reducedNumber,
                            bool logCall) {
  // When RunDialler answers false, neither the last-called date nor the log is touched.
  if (!RunDialler(this, dialString, displayString)) return;
  B_CalledClick();
  if (logCall && !ReadOnly()) StartCallLog(reducedNumber);
}

void TBook::StartCallLog(const std::string& reducedNumber) {
  // No call is logged when LogDlg gives no window.
  if (TLogDlg* dlg = LogDlg()) dlg->StartCall(*this, reducedNumber);
}

void TBook::CallLog1Click() {
  TCallLogDlg dlg(this);
  dlg.Book = bookData_.get();
  dlg.ReadOnly = ReadOnly();
  // OK stores the entry again, unless an edit is open, whose own Apply will do so.
  if (ExecModal(dlg) == mrOK && !edit_.Editing()) OKMenuClick();
}

void TBook::InsertWP1Click() {
  // Not running: the search says so (string 127).
  if (!FindWordProWindow()) return;
  const int t = ShownAddressTab();
  // Unlike in the dial buttons, a missing address does not end the command: the -1 is passed on.
  const int a = t < 1 ? -1 : IndexOfEntryAddress(*bookData_, GetTemplateNumber(*bookData_, t));
  InsertIntoWordProcessor(*bookData_, a, t, addressFormat_);
}
