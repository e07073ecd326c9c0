/*
 * Drives the modem settings form against a private INI file and checks what it shows, which
 * controls it enables and what OK or Cancel leaves on disk. Each test seeds the file, builds a
 * form over it, changes controls directly and then reads the file through a new TIniFile. The
 * dialled number takes a separate path through the PIN accessor, which is a global that TModemHome
 * swaps for the duration of a test. The last test goes through EnsureModemConfigured, where a
 * modal script stands in for the user.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CommonFiles.h"
#include "core/CommonText.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/UIServices.h"
#include "core/tests/support/SettingsHome.h"
#include "core/tests/support/TempDir.h"
#include "frame/ModemForm.h"
#include "platform/ModalSeam.h"
#include "platform/SecretStore.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

// A private INI file and a protected store that never contacts a Secret Service.
struct TModemHome {
  TTempDir dir;
  // Declared after dir because its key file lies in that folder, and before previous, which hands
  // its address to SetPinAccessor.
  TSecretStore store{TSecretStore::TBackend::FileKey, dir.File("QUILLDEX.KEY")};
  IPinAccessor* previous = SetPinAccessor(&store);  // back when the home goes
  // The destructor body runs before the members are destroyed, so the global accessor never points
  // at a store that is gone.
  ~TModemHome() { SetPinAccessor(previous); }
  std::string Ini() const { return dir.File("QUILLDEX.INI"); }
};

}  // namespace

// Nothing has been written to the INI file, so every value checked here is the form's own default.
TEST(ModemFormTest, FirstStartShowsTheDefaults) {
  TModemHome home;
  TIniFile ini(home.Ini());
  TModemForm form(ini);
  EXPECT_TRUE(form.Enable->isChecked());
  EXPECT_EQ(form.ResetString->text(), "ATZ");
  EXPECT_EQ(form.HangupString->text(), "ATH");
  EXPECT_EQ(form.InitString->text(), "");
  EXPECT_EQ(form.Time->value(), 30);
  EXPECT_TRUE(form.Tone->isChecked());
  EXPECT_EQ(form.Port->currentText(), "COM2");
  EXPECT_EQ(form.Baud->currentText(), "9600");
  EXPECT_TRUE(form.Redial->isChecked());
  EXPECT_EQ(form.Delay->value(), 10);
  EXPECT_FALSE(form.PrefixCB->isChecked());
  EXPECT_FALSE(form.PINCB->isChecked());
  EXPECT_TRUE(form.LOGCB->isChecked());
  EXPECT_EQ(form.Notebook->count(), 3);
  EXPECT_EQ(form.windowTitle(), "Modem Configuration");
}

TEST(ModemFormTest, EnablingRules) {
  // The first three flags are the settings and the last three the expected states. Delay needs
  // both modem and redial, so "Manual" has redial checked and Delay still disabled. PrefixStr
  // follows the prefix box alone, whatever the mode.
  struct Row {
    const char* name;
    bool modem, redial, prefix;
    bool modemControls, delay, prefixStr;
  };
  const std::vector<Row> rows = {
      {"ModemAll", true, true, true, true, true, true},
      {"ModemNoRedial", true, false, false, true, false, false},
      {"Manual", false, true, true, false, false, true},
      {"ManualNoPrefix", false, false, false, false, false, false},
  };
  TModemHome home;
  TIniFile ini(home.Ini());
  TModemForm form(ini);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (row.modem ? form.Enable : form.Disable)->setChecked(true);
    form.Redial->setChecked(row.redial);
    form.PrefixCB->setChecked(row.prefix);
    for (QWidget* w : std::initializer_list<QWidget*>{form.ResetString, form.InitLabel, form.HangupString, form.Time,
                                                      form.Tone, form.Pulse, form.Port, form.BaudLabel, form.Redial,
                                                      form.PINCB, form.Provider, form.PinNumber, form.PinLabel})
      EXPECT_EQ(w->isEnabled(), row.modemControls) << w->objectName().toStdString();
    EXPECT_EQ(form.Delay->isEnabled(), row.delay);
    EXPECT_EQ(form.DelayLabel->isEnabled(), row.delay);
    EXPECT_EQ(form.PrefixStr->isEnabled(), row.prefixStr);
    // Usable in both modes.
    for (QWidget* w : std::initializer_list<QWidget*>{form.CCode, form.LocalCode, form.PrefixCB, form.LOGCB})
      EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  }
}

// Also covers the move of a plain number into the protected store: the form reads the old value,
// and OK replaces it in the INI file.
TEST(ModemFormTest, OKWritesEveryKeyInOrderAndTheNumberProtected) {
  TModemHome home;
  {
    TIniFile ini(home.Ini());
    ini.WriteString("Dial", "PIN", "99887766");  // a plain value of an earlier version
    // A value that is present but unknown selects Pulse, while a missing one gives Tone as in the
    // defaults test. OK then writes it back as "P".
    ini.WriteString("Dial", "DialType", "X");
    ini.WriteString("Serial Devices", "COM2", "/dev/ttyUSB0");
  }
  TIniFile ini(home.Ini());
  TModemForm form(ini);
  EXPECT_TRUE(form.Pulse->isChecked());
  EXPECT_EQ(form.PinNumber->text(), "99887766");
  EXPECT_EQ(form.PinNumber->echoMode(), QLineEdit::Password);
  form.InitString->setText("ATM1");
  // Turning the modem off disables the port and speed boxes, yet OK still writes their values, as
  // the checks on "Port" and "Baud" below show.
  form.Disable->setChecked(true);
  form.Baud->setCurrentText("14400");
  form.PrefixCB->setChecked(true);
  form.PrefixStr->setText("9,");
  form.OKBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);

  const std::vector<std::string> order = {
      "PIN",        "DialType",       "InitStr",         "Reset",    "Hang-Up", "Country-Code", "Local-Code",
      "Provider",   "Modem Time-Out", "Use Modem",       "Port",     "Baud",    "Re-dial",      "Re-dial Delay",
      "Use Prefix", "Default Prefix", "Charge Dialling", "Log Calls"};
  TIniFile back(home.Ini());
  // "PIN" keeps its place at the top although its content changes, because rewriting an existing
  // key does not move it.
  EXPECT_EQ(back.ReadSection("Dial"), order);  // the two old keys first, the others in writing order
  EXPECT_EQ(back.ReadString("Dial", "DialType", ""), "P");
  EXPECT_EQ(back.ReadString("Dial", "InitStr", ""), "ATM1");
  EXPECT_EQ(back.ReadString("Dial", "Use Modem", ""), "0");
  EXPECT_EQ(back.ReadString("Dial", "Port", ""), "COM2");
  EXPECT_EQ(back.ReadString("Dial", "Baud", ""), "14400");
  EXPECT_EQ(back.ReadString("Dial", "Default Prefix", ""), "9,");
  // The number is readable only through the protected store.
  EXPECT_EQ(ReadBytes(home.Ini()).find("99887766"), std::string::npos);
  // The accessor is still the store of TModemHome, and it finds the number by way of the same INI
  // file.
  EXPECT_EQ(PinAccessor().ReadPin(back), "99887766");
  // The serial devices that were missing are added; a set one stays.
  EXPECT_EQ(back.ReadString("Serial Devices", "COM2", ""), "/dev/ttyUSB0");
  // The defaults count from zero: COM1 is ttyS0 and COM4 is ttyS3. COM2 would have been replaced
  // too if existing entries were not respected.
  EXPECT_EQ(back.ReadString("Serial Devices", "COM1", ""), "/dev/ttyS0");
  EXPECT_EQ(back.ReadString("Serial Devices", "COM4", ""), "/dev/ttyS3");
}

TEST(ModemFormTest, CancelWritesNothingAndAnUnknownPortIsWrittenEmpty) {
  TModemHome home;
  {
    TIniFile ini(home.Ini());
    ini.WriteString("Dial", "Port", "COM7");
  }
  // Taken after the seed and before the form exists, so the comparison also proves that building
  // the form writes nothing.
  const std::string before = ReadBytes(home.Ini());
  {
    TIniFile ini(home.Ini());
    TModemForm form(ini);
    // COM7 is not among the entries of the box, so nothing is selected rather than some other
    // port.
    EXPECT_EQ(form.Port->currentIndex(), -1);
    form.ResetString->setText("AT&F");
    form.reject();
  }
  EXPECT_EQ(ReadBytes(home.Ini()), before);
  TIniFile ini(home.Ini());
  TModemForm form(ini);
  form.OKBtnClick();
  // The fallback "x" tells an empty value from a missing key: the result "" means that the key is
  // there and empty.
  EXPECT_EQ(TIniFile(home.Ini()).ReadString("Dial", "Port", "x"), "");
}

// Three calls but only two dialogs: the first is cancelled and leaves port and speed missing, the
// second is accepted and writes them, and the third finds both set.
TEST(ModemFormTest, DiallingAsksForTheSettingsOnlyWhilePortOrSpeedIsMissing) {
  TSettingsHome home;
  TModemHome pins;
  TModalScript script;
  EXPECT_FALSE(EnsureModemConfigured());  // cancelled
  // The cast to a reference throws if some other dialog is opened. OKBtnClick sets the dialog's
  // result itself, so the answer adds none of its own and returns mrNone.
  script.Answer([](QDialog& dlg) {
    dynamic_cast<TModemForm&>(dlg).OKBtnClick();
    return mrNone;
  });
  EXPECT_TRUE(EnsureModemConfigured());
  EXPECT_EQ(ProgramIni().ReadString("Dial", "Port", ""), "COM2");
  EXPECT_TRUE(EnsureModemConfigured());  // set now: no dialog
  EXPECT_EQ(script.Names(), (std::vector<QString>{"ModemForm", "ModemForm"}));
}
