// Dialling from the book window: the Dial Number dialog, the flow around the dialler (its result
// answered by the modal script), the call-logging window and the call log dialogs.
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>

#include "book/CallLogDlg.h"
#include "book/DialDlg.h"
#include "book/DialProgressDlg.h"
#include "book/LogDlg.h"
#include "book/LogUpdateDlg.h"
#include "book/tests/BookTestSupport.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/Dialler.h"
#include "core/IniFile.h"
#include "core/Strings.h"
#include "core/WordPro.h"
#include "core/tests/support/ScriptedSerialPort.h"
#include "core/tests/support/SettingsHome.h"
#include "frame/DateBox.h"
#include "frame/EPCalendarPopup.h"
#include "frame/TimeEdit.h"
#include "platform/ModalSeam.h"
#include "platform/SerialPort.h"
#include "platform/tests/support/PtyModem.h"

namespace {

const std::vector<TEntrySpec> kTwo = {
    {"Mr", "John", "Brown", "Brown Ltd", "1 Road", "(0113) 496-0000 home", "", false},
    {"Ms", "Ann", "Green", "", "2 Lane", "0207 946 0000", "", false},
};

class DialTest : public BookWindowTest {
 protected:
  void SetUp() override {
    BookWindowTest::SetUp();
    RegisterCallLogging();
    TIniFile& ini = ProgramIni();
    ini.WriteString("Dial", "Port", "COM2");
    ini.WriteString("Dial", "Baud", "9600");
  }
  // The window on the two-entry book with entry `line` selected and every dial button shown.
  TBook* OpenWithSelection(int line, bool readOnly = false) {
    TBook* b = Open(MakeBook("TWO.ADR", kTwo), readOnly);
    for (int j = 0; j < 4; ++j) SetTemplateFieldHidden(*b->BookData(), 1, 7 + j, false);
    b->IndexList().SetItemIndex(line);
    b->ListBoxChange();
    return b;
  }
  TRecord* Listed(TBook* b, const std::string& surname) {
    for (int i = 0; i < b->BookData()->Entries().Count(); ++i)
      if (b->BookData()->Entries().Get(i)->GetField(efSurname) == surname) return b->BookData()->Entries().Get(i);
    return nullptr;
  }

  TSettingsHome settings_;
  TLogDlg logDlg_;
};

}  // namespace

TEST_F(DialTest, DialDialogOffersATabPerDialableNumberAndWritesThemBack) {
  TBook* b = OpenWithSelection(0);
  TBookData& book = *b->BookData();
  SetEntryAddressField(book, 0, afTelephone3, "0800 11");
  SetEntryAddressField(book, 0, afTelephone4, "no digits");
  SetPhoneUseDefaults(book, 0, afTelephone3, false);
  SetPhoneUsePrefix(book, 0, afTelephone3, true);
  SetPhonePrefix(book, 0, afTelephone3, "9,");
  ProgramIni().WriteBool("Dial", "Use Modem", false);  // charge dialling is then never offered

  TDialDlg dlg(b);
  dlg.Book = &book;
  dlg.TemplateIndex = 1;
  dlg.show();
  ASSERT_EQ(dlg.TabCount(), 2);
  EXPECT_EQ(dlg.TabNumber[0], 0);
  EXPECT_EQ(dlg.TabNumber[1], 2);
  EXPECT_EQ(dlg.Edit1->text(), "(0113) 496-0000 home");
  // Defaults: the Dial section's options, not changeable.
  EXPECT_TRUE(dlg.DefaultOn->isChecked());
  EXPECT_FALSE(dlg.PrefixCB->isEnabled());
  EXPECT_FALSE(dlg.PINCB->isEnabled());
  EXPECT_FALSE(dlg.LOGCB->isEnabled());
  EXPECT_TRUE(dlg.LOGCB->isChecked());
  EXPECT_EQ(dlg.NumberBox->text(), "0113 496-0000");

  dlg.Edit1->setText("0113 496 1111");
  dlg.Numbers->setCurrentIndex(1);
  EXPECT_EQ(dlg.Edit1->text(), "0800 11");
  EXPECT_TRUE(dlg.DefaultOff->isChecked());
  EXPECT_TRUE(dlg.PrefixCB->isChecked());
  EXPECT_TRUE(dlg.PrefixStr->isEnabled());
  EXPECT_FALSE(dlg.PINCB->isEnabled());  // manual dialling
  EXPECT_TRUE(dlg.LOGCB->isEnabled());
  EXPECT_EQ(dlg.NumberBox->text(), "9, 0800 11");
  dlg.Numbers->setCurrentIndex(0);
  EXPECT_EQ(dlg.Edit1->text(), "0113 496 1111");

  dlg.Edit1->clear();
  EXPECT_FALSE(dlg.Button1->isEnabled());
  dlg.Edit1->setText("0113 496 2222");
  dlg.Button1Click();
  EXPECT_TRUE(dlg.WroteBack());
  EXPECT_EQ(GetEntryAddressField(book, 0, afTelephone1), "0113 496 2222");
  EXPECT_EQ(GetEntryAddressField(book, 0, afTelephone3), "0800 11");
  EXPECT_TRUE(GetPhoneUsePrefix(book, 0, afTelephone3));
}

TEST_F(DialTest, DialDialogWithoutNumbersAndOnALockedBook) {
  TBook* b = OpenWithSelection(0, true);
  TBookData& book = *b->BookData();
  {
    TDialDlg dlg(b);
    dlg.Book = &book;
    dlg.TemplateIndex = 1;
    dlg.ReadOnly = true;
    dlg.show();
    EXPECT_EQ(dlg.TabCount(), 1);
    dlg.DefaultOff->click();
    EXPECT_FALSE(dlg.LOGCB->isEnabled());
    dlg.Edit1->setText("999");
    dlg.Button1Click();
    EXPECT_FALSE(dlg.WroteBack());
    EXPECT_EQ(GetEntryAddressField(book, 0, afTelephone1), "(0113) 496-0000 home");
  }
  SetEntryAddressField(book, 0, afTelephone1, "");
  TDialDlg dlg(b);
  dlg.Book = &book;
  dlg.TemplateIndex = 1;
  dlg.show();
  EXPECT_EQ(dlg.TabCount(), 0);
  EXPECT_FALSE(dlg.Button1->isEnabled());
  dlg.Edit1->setText("123");
  EXPECT_TRUE(dlg.Button1->isEnabled());
}

TEST_F(DialTest, ACancelledCallChangesNothing) {
  TBook* b = OpenWithSelection(0);
  for (int n = 0; n < 4; ++n) EXPECT_EQ(b->B_Phone[n]->shortcut(), QKeySequence(Qt::ALT | (Qt::Key_1 + n)));
  TModalScript script;
  script.Answer(mrCancel);  // the dialler
  b->B_Phone4Click(1);
  ASSERT_EQ(script.Names(), (std::vector<QString>{"DialProgressDlg"}));
  EXPECT_EQ(Listed(b, "Brown")->LastCalled(), 0.0);
  EXPECT_FALSE(logDlg_.isVisible());
}

TEST_F(DialTest, AMadeCallStampsTheEntryAndStartsItsLog) {
  TBook* b = OpenWithSelection(0);
  TModalScript script;
  script.Answer(mrOK);
  b->B_Phone4Click(1);
  EXPECT_GT(Listed(b, "Brown")->LastCalled(), 0.0);
  ASSERT_TRUE(logDlg_.isVisible());
  EXPECT_EQ(logDlg_.NoCalled->text(), "0113 496-0000");  // letters and brackets dropped
  EXPECT_TRUE(logDlg_.IsLoggingCallOf(b));
  EXPECT_FALSE(b->CloseQuery());

  clock_.now += 90.0 / 86400.0;
  logDlg_.Edit1->setPlainText("About the order");
  logDlg_.Button1Click();
  logDlg_.Button3Click();
  EXPECT_FALSE(logDlg_.isVisible());
  const TRecord* listed = Listed(b, "Brown");
  ASSERT_EQ(listed->Calls().Count(), 1);
  EXPECT_EQ(listed->Calls().At(0)->GetComments(), "About the order");
  EXPECT_EQ(listed->Calls().At(0)->DurationText(), "00:01:30");
  // The entry shown carries the call too.
  EXPECT_EQ(b->BookData()->CurrentEntry()->Calls().Count(), 1);
}

TEST_F(DialTest, ALockedBookDialsButStoresNothing) {
  TBook* b = OpenWithSelection(0, true);
  TModalScript script;
  script.Answer([](QDialog& dlg) {
    auto* d = dynamic_cast<TDialDlg*>(&dlg);
    d->Edit1->setText("0113 000");
    d->Button1Click();
    return mrOK;
  });
  script.Answer(mrOK);  // the dialler
  b->DialNumber1Click();
  EXPECT_EQ(script.Names(), (std::vector<QString>{"DialDlg", "DialProgressDlg"}));
  EXPECT_EQ(Listed(b, "Brown")->LastCalled(), 0.0);
  EXPECT_EQ(GetEntryAddressField(*b->BookData(), 0, afTelephone1), "(0113) 496-0000 home");
  EXPECT_FALSE(logDlg_.isVisible());
}

TEST_F(DialTest, DialNumberWritesTheCorrectedNumbersIntoTheEntry) {
  TBook* b = OpenWithSelection(0);
  TModalScript script;
  script.Answer([](QDialog& dlg) {
    auto* d = dynamic_cast<TDialDlg*>(&dlg);
    d->Edit1->setText("0113 496 7777");
    d->Button1Click();
    return mrOK;
  });
  script.Answer(mrOK);
  b->DialNumber1Click();
  EXPECT_EQ(b->F_Phone[0]->text(), "0113 496 7777");
  const TRecord* listed = Listed(b, "Brown");
  EXPECT_EQ(listed->Addresses().FieldOf(0, afTelephone1), "0113 496 7777");
  EXPECT_GT(listed->LastCalled(), 0.0);
  EXPECT_EQ(logDlg_.NoCalled->text(), "0113 496 7777");
}

TEST_F(DialTest, LoggingACallWhoseEntryOrWindowIsGone) {
  TBook* b = OpenWithSelection(0);
  logDlg_.StartCall(*b, "123");
  // The entry is deleted while its call is logged.
  TBookData& book = *b->BookData();
  RemoveEntryAt(book, GetEntryIndex(book, Listed(b, "Brown")), false, 0);
  logDlg_.Button3Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].text, LoadStr(224));
  EXPECT_EQ(Listed(b, "Brown"), nullptr);
  EXPECT_EQ(book.CurrentEntry()->Calls().Count(), 0);
  EXPECT_FALSE(logDlg_.isVisible());

  logDlg_.StartCall(*b, "123");
  CloseAll();
  logDlg_.Button3Click();
  EXPECT_EQ(ui_.messages.size(), 2u);
}

TEST_F(DialTest, CallRecordChecksInOrderAndCancelRestoresTheLog) {
  TBook* b = OpenWithSelection(0);
  TBookData& book = *b->BookData();
  AddCall(book, DT(2024, 1, 1, 9, 0), DT(2024, 1, 1, 9, 5), "111", "first");
  TCallLogDlg log(b);
  log.Book = &book;
  TModalScript script;
  log.show();
  ASSERT_EQ(log.Log->topLevelItemCount(), 1);

  // A record that finishes before it starts, then one without a number, then a good one.
  script.Answer([&](QDialog& dlg) {
    auto* d = dynamic_cast<TLogUpdateDlg*>(&dlg);
    d->SDate->SetText("not a date");
    d->OKBtnClick();
    EXPECT_EQ(ui_.messages.back().text, LoadStr(225));
    d->SDate->SetText("10/03/2024");
    d->STime->SetTime(EncodeTime(12, 0, 0));
    d->EDate->SetText("10/03/2024");
    d->ETime->SetTime(EncodeTime(11, 59, 0));
    d->OKBtnClick();
    EXPECT_EQ(ui_.messages.back().text, LoadStr(226));
    d->ETime->SetTime(EncodeTime(12, 0, 0));
    d->OKBtnClick();
    EXPECT_EQ(ui_.messages.back().text, LoadStr(227));
    d->Edit1->setText("  222  ");
    d->OKBtnClick();
    return mrNone;
  });
  log.AddClick();
  EXPECT_EQ(ui_.messages.size(), 3u);
  ASSERT_EQ(book.CurrentEntry()->Calls().Count(), 2);
  EXPECT_EQ(GetCallNumber(book, 1), "222");
  EXPECT_EQ(log.Log->topLevelItemCount(), 2);
  EXPECT_EQ(log.Log->currentItem()->text(0), "222");

  script.Answer(mrOK);  // delete the selected call
  log.DeleteClick();
  EXPECT_EQ(book.CurrentEntry()->Calls().Count(), 1);
  log.reject();
  ASSERT_EQ(book.CurrentEntry()->Calls().Count(), 1);
  EXPECT_EQ(GetCallNumber(book, 0), "111");
}

TEST_F(DialTest, ALockedBookShowsItsCallLogOnly) {
  TBook* b = OpenWithSelection(0, true);
  TCallLogDlg log(b);
  log.Book = b->BookData();
  log.ReadOnly = true;
  log.show();
  EXPECT_TRUE(log.Button7->isEnabled());
  EXPECT_FALSE(log.Button6->isEnabled());
  EXPECT_FALSE(log.Button4->isEnabled());
  EXPECT_FALSE(log.Button5->isEnabled());
  EXPECT_FALSE(log.AddLogRecord1->isEnabled());
}

TEST_F(DialTest, ACallFromTheSampleBookReachesAModemAndIsLogged) {
  namespace fs = std::filesystem;
  const std::string path = dir_.File("SAMPLE.ADR");
  fs::copy_file(fs::path(QDX_TEST_DATA).parent_path().parent_path().parent_path() / "samples" / "SAMPLE.ADR", path);
  TPtyModem modem;
  modem.Answer("ATZ", {"ATZ\r\r\n", "OK\r\n"});
  const TSerialPortFactory previous = SetSerialPortFactory([&modem] {
    return std::make_unique<TTermiosSerialPort>(
        [&modem](std::string_view name) { return name == "COM2" ? modem.device : std::string(); });
  });
  ProgramIni().WriteString("Dial", "Reset", "ATZ");
  ProgramIni().WriteInteger("Dial", "Modem Time-Out", 5);

  TBook* b = Open(path);
  ASSERT_NE(b, nullptr);
  int line = 0;
  for (; line < b->IndexList().Count(); ++line) {
    b->IndexList().SetItemIndex(line);
    b->ListBoxChange();
    if (b->HasDialableNumber(b->ShownAddressTab())) break;
  }
  ASSERT_LT(line, b->IndexList().Count());
  TBookData& book = *b->BookData();
  const int a = IndexOfEntryAddress(book, GetTemplateNumber(book, b->ShownAddressTab()));
  int phone = 0;
  while (PhoneDigitsOnly(GetEntryAddressField(book, a, afTelephone1 + phone)).empty()) ++phone;
  const std::string number = GetEntryAddressField(book, a, afTelephone1 + phone);
  const TDateTime stamp = GetCurrentEntryStamp(book);
  const int callsBefore = FindEntryByStamp(book, stamp)->Calls().Count();

  TModalScript script;
  script.Answer([&](QDialog& dlg) {
    auto& p = dynamic_cast<TDialProgressDlg&>(dlg);
    for (int i = 0; i < 60 && p.Dialler() && p.Dialler()->State() != TDialState::Dialled; ++i) {
      p.Timer1Timer();
      modem.Service();
      usleep(2000);
      modem.Service();
      clock_.ms += 500;
    }
    EXPECT_EQ(p.Dialler()->State(), TDialState::Dialled);
    p.Button2->click();  // the receiver is picked up
    modem.Service();
    return mrNone;
  });
  ProgramIni().WriteBool("Dial", "Use Prefix", false);
  SetPhoneUseDefaults(book, a, afTelephone1 + phone, true);
  b->B_Phone4Click(phone + 1);
  SetSerialPortFactory(previous);

  EXPECT_EQ(modem.received, "ATZ\r\nAT DT " + FilterDialString(PhoneDigitsOnly(number)) + "\r\nATH\r\n");
  ASSERT_TRUE(logDlg_.isVisible());
  logDlg_.Button3Click();
  const TRecord* entry = FindEntryByStamp(book, stamp);
  ASSERT_EQ(entry->Calls().Count(), callsBefore + 1);
  EXPECT_EQ(entry->Calls().At(callsBefore)->GetNumber(), PhoneDigitsOnly(number));
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DialTest, TheDiallerDialogEndsAsCancelOnEscapeAndHangsUp) {
  TScriptedModem modem;
  ProgramIni().WriteString("Dial", "Reset", "ATZ");
  TModalScript script;
  script.Answer([&](QDialog& dlg) {
    auto& p = dynamic_cast<TDialProgressDlg&>(dlg);
    EXPECT_FALSE(p.Button2->isEnabled());
    p.Timer1Timer();
    EXPECT_TRUE(p.IgnoreBox->isVisibleTo(&p));
    EXPECT_EQ(p.OutputStr->text(), "ATZ");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&p, &escape);
    return mrNone;
  });
  std::string dial = "0113 496 0000 4444";
  EXPECT_FALSE(RunDialler(nullptr, dial, "0113 496 0000 {pin}"));
  EXPECT_EQ(modem.written, "ATZ\r\nATH\r\n");
  EXPECT_FALSE(modem.open);
  EXPECT_EQ(dial.find("4444"), std::string::npos);  // the caller's copy is wiped
}

TEST_F(DialTest, ManualDiallingShowsTheNumberAndAnswered) {
  TScriptedModem modem;
  ProgramIni().WriteBool("Dial", "Use Modem", false);
  TModalScript script;
  script.Answer([&](QDialog& dlg) {
    auto& p = dynamic_cast<TDialProgressDlg&>(dlg);
    EXPECT_EQ(p.Button2->text(), "Answered");
    EXPECT_TRUE(p.Manual->isVisibleTo(&p));
    EXPECT_FALSE(p.OutputStr->isVisibleTo(&p));
    EXPECT_EQ(p.Manual->text(), "0113 496 0000");
    EXPECT_EQ(p.TitleStr->text(), "Manual Dial");
    EXPECT_FALSE(p.Timer1->isActive());
    p.Button2->click();
    return mrNone;
  });
  std::string dial = "0113 496 0000";
  EXPECT_TRUE(RunDialler(nullptr, dial, "0113 496 0000"));
  EXPECT_TRUE(modem.opened.empty());
}

TEST_F(DialTest, ACallRecordDateThatIsNoDateOpensThePopupAtTheCallsDate) {
  TBook* b = OpenWithSelection(0);
  AddCall(*b->BookData(), DT(2024, 1, 1, 9, 0), DT(2024, 1, 2, 9, 5), "111", "");
  TLogUpdateDlg dlg(b);
  dlg.Book = b->BookData();
  dlg.Index = 0;
  dlg.show();
  EXPECT_EQ(dlg.SDate->Text(), "01/01/2024");
  EXPECT_EQ(dlg.ETime->text(), "09:05");
  dlg.EDate->SetText("no date");
  dlg.EDate->showPopup();
  EXPECT_EQ(DatePart(dlg.EDate->Popup()->SelectedDate()), DatePart(DT(2024, 1, 2)));
  EXPECT_EQ(ui_.beeps, 1);
  dlg.EDate->hidePopup();
}

TEST_F(DialTest, InsertingIntoAWordProcessorThatIsNotRunningSaysSo) {
  TBook* b = OpenWithSelection(0);
  b->InsertWP1Click();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_EQ(ui_.messages[0].text, FmtLoadStr(127, {GetCurrentWordProcessor()}));
}

TEST_F(DialTest, ToolsMenuAndPopupFollowTheDialButton) {
  TBook* b = OpenWithSelection(0);
  std::vector<std::string> texts;
  for (QAction* a : b->Options1->actions())
    if (!a->isSeparator()) texts.push_back(a->text().toStdString());
  ASSERT_GE(texts.size(), 7u);
  EXPECT_EQ(texts.front(), "&Change Screen Font....");
  EXPECT_EQ(texts[1], "Configure &Modem....");
  EXPECT_EQ(texts[2], "&Options...");
  EXPECT_EQ(texts[3], "Configure &Address Book...");
  EXPECT_EQ(texts[4], "&Insert into Word Processor");
  EXPECT_EQ(texts[texts.size() - 2], "&Dial Number...");
  EXPECT_EQ(texts.back(), "Telephone Call &Log...");
  EXPECT_EQ(b->CallLog1->shortcut(), QKeySequence(Qt::Key_F2));
  b->Options1Click();
  b->ListboxPopUpPopup();
  EXPECT_TRUE(b->DialNumber1->isEnabled());
  EXPECT_TRUE(b->DialNumber2->isEnabled());
  // Without a number to dial on the shown address.
  for (int j = 0; j < 4; ++j) SetTemplateFieldHidden(*b->BookData(), 1, 7 + j, true);
  b->Options1Click();
  b->ListboxPopUpPopup();
  EXPECT_FALSE(b->DialNumber1->isEnabled());
  EXPECT_FALSE(b->DialNumber2->isEnabled());
  EXPECT_TRUE(b->TelephoneCallLog1->isEnabled());
}

TEST_F(DialTest, CallLogColumnWidthsLiveInTheDialSection) {
  ProgramIni().WriteInteger("Dial", "Log Header1", 120);
  TBook* b = OpenWithSelection(0);
  TCallLogDlg log(b);
  EXPECT_EQ(log.Log->header()->sectionSize(0), 144);
  EXPECT_EQ(log.Log->header()->sectionSize(1), 120);
  EXPECT_EQ(log.Log->header()->sectionSize(2), 59);
  log.Log->header()->resizeSection(0, 200);
  EXPECT_EQ(ProgramIni().ReadInteger("Dial", "Log Header", 0), 200);
  EXPECT_EQ(ProgramIni().ReadInteger("Dial", "Log Header1", 0), 120);
  EXPECT_EQ(ProgramIni().ReadInteger("Dial", "Log Header2", 0), 59);
}

TEST_F(DialTest, TheAccountNumberGoesOnlyToTheModem) {
  TScriptedModem modem;
  TIniFile& ini = ProgramIni();
  ini.WriteString("Dial", "PIN", "5555");  // a plain value of an earlier version still dials
  ini.WriteString("Dial", "Provider", "*70");
  ini.WriteBool("Dial", "Charge Dialling", true);
  TBook* b = OpenWithSelection(0);
  TDialDlg preview(b);
  preview.Book = b->BookData();
  preview.TemplateIndex = 1;
  preview.show();
  EXPECT_EQ(preview.NumberBox->text(), "*70 {pin} 0113 496-0000");

  TModalScript script;
  script.Answer([&](QDialog& dlg) {
    auto& p = dynamic_cast<TDialProgressDlg&>(dlg);
    for (int i = 0; i < 8; ++i, clock_.ms += 500) p.Timer1Timer();
    EXPECT_EQ(p.OutputStr->text(), "*70 {pin} 0113 496-0000");
    for (QLabel* label : p.findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("5555"));
    p.Button2->setEnabled(true);
    p.Dialler()->PressCancel();
    return mrNone;
  });
  b->B_Phone4Click(1);
  EXPECT_EQ(modem.written, "AT DT *70 5555 0113 4960000\r\nATH\r\n");  // no hyphen on the line
  for (const auto& m : ui_.messages) EXPECT_EQ(m.text.find("5555"), std::string::npos);
}
