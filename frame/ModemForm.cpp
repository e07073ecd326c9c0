/*
 * Builds a three-page settings dialog in code, fills it from one INI section and writes the values
 * back on OK. The constructor creates the widgets, connects their signals and calls LoadSettings
 * last, which ends in UpdateEnabling so that the greyed controls match the loaded values.
 * Afterwards the toggled signals of four buttons call UpdateEnabling again. OKBtnClick mirrors
 * LoadSettings key by key, so a setting added to one needs its partner in the other.
 * EnsureModemConfigured opens the dialog only when the port or the speed is blank.
 */
#include "frame/ModemForm.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/CommonText.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "core/UIServices.h"
#include "frame/KVHHelp.h"
#include "platform/ModalSeam.h"
#include "platform/SerialPort.h"
#include "platform/TextCodec.h"

namespace {

constexpr const char* kSection = "Dial";
// The INI stores these texts themselves, not their positions. Entries may be reordered freely, but
// changing the spelling of one leaves values stored with the old spelling without a match in
// SelectText.
const QStringList kPorts = {"COM1", "COM2", "COM3", "COM4"};
const QStringList kBauds = {"110", "300", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"};

// Hands the widget back with its own type, so that creating, naming and assigning fit in one
// expression. The AddHelp calls in the constructor use the same names.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// Qt applies the maximum length to setText as well, so a stored string longer than the limit
// appears cut to it after LoadSettings.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setMaxLength(maxLength);
  return edit;
}

// The buddy receives the focus when the label's "&" letter is pressed. It must already exist,
// which is why each control is created before its label.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setBuddy(buddy);
  return label;
}

// findText answers -1 when no entry matches exactly, and index -1 leaves the box without a
// selection. A stored "COM7", for example, shows as a blank port.
void SelectText(QComboBox* box, const std::string& text) { box->setCurrentIndex(box->findText(FromAnsi(text))); }

}  // namespace

// The INI object is kept by reference and used again when OK is clicked, so it must outlive the
// dialog.
TModemForm::TModemForm(TIniFile& ini, QWidget* parent) : QDialog(parent), ini_(ini) {
  setObjectName(QStringLiteral("ModemForm"));
  setWindowTitle(QStringLiteral("Modem Configuration"));
  auto* layout = new QVBoxLayout(this);
  Notebook = Named(new QTabWidget(this), "Notebook");
  layout->addWidget(Notebook);

  // ---- "&Modem"
  auto* modem = new QWidget;
  auto* modemLayout = new QVBoxLayout(modem);
  auto* modeRow = new QHBoxLayout;
  // Radio buttons exclude each other within one parent. This pair sits directly on the page while
  // Tone and Pulse sit in their own group box, so the two choices stay independent.
  Enable = Named(new QRadioButton(QStringLiteral("M&odem Dialling"), modem), "Enable");
  Disable = Named(new QRadioButton(QStringLiteral("Manual D&ialling"), modem), "Disable");
  modeRow->addWidget(Enable);
  modeRow->addWidget(Disable);
  modeRow->addStretch(1);
  modemLayout->addLayout(modeRow);
  auto* settingsGroup = Named(new QGroupBox(QStringLiteral("Modem Settings"), modem), "GroupBox1");
  auto* settingsForm = new QFormLayout(settingsGroup);
  ResetString = MakeEdit(settingsGroup, "ResetString", 61);
  InitString = MakeEdit(settingsGroup, "InitString", 61);
  HangupString = MakeEdit(settingsGroup, "HangupString", 41);
  Time = Named(new QSpinBox(settingsGroup), "Time");
  // setValue clamps to this range, so a stored time-out of 120 loads as 90.
  Time->setRange(5, 90);
  ResetLabel = MakeLabel(settingsGroup, "ResetLabel", QStringLiteral("&Reset String:"), ResetString);
  InitLabel = MakeLabel(settingsGroup, "InitLabel", QStringLiteral("Initialisation &String:"), InitString);
  HangupLabel = MakeLabel(settingsGroup, "HangupLabel", QStringLiteral("&Hang Up String:"), HangupString);
  TimeLabel = MakeLabel(settingsGroup, "TimeLabel", QStringLiteral("Modem &Time-out "), Time);
  settingsForm->addRow(ResetLabel, ResetString);
  settingsForm->addRow(InitLabel, InitString);
  settingsForm->addRow(HangupLabel, HangupString);
  settingsForm->addRow(TimeLabel, Time);
  modemLayout->addWidget(settingsGroup);
  auto* lower = new QHBoxLayout;
  auto* typeGroup = Named(new QGroupBox(QStringLiteral("Dial Type"), modem), "GroupBox2");
  auto* typeLayout = new QVBoxLayout(typeGroup);
  Tone = Named(new QRadioButton(QStringLiteral("T&one"), typeGroup), "Tone");
  Pulse = Named(new QRadioButton(QStringLiteral("Pul&se"), typeGroup), "Pulse");
  typeLayout->addWidget(Tone);
  typeLayout->addWidget(Pulse);
  lower->addWidget(typeGroup);
  auto* portGroup = Named(new QGroupBox(QStringLiteral("Settings"), modem), "GroupBox3");
  auto* portForm = new QFormLayout(portGroup);
  Port = Named(new QComboBox(portGroup), "Port");
  Port->addItems(kPorts);
  Baud = Named(new QComboBox(portGroup), "Baud");
  Baud->addItems(kBauds);
  PortLabel = MakeLabel(portGroup, "PortLabel", QStringLiteral("&Port:"), Port);
  BaudLabel = MakeLabel(portGroup, "BaudLabel", QStringLiteral("&Baud Rate:"), Baud);
  portForm->addRow(PortLabel, Port);
  portForm->addRow(BaudLabel, Baud);
  lower->addWidget(portGroup);
  modemLayout->addLayout(lower);
  modemLayout->addStretch(1);
  // The page was created without a parent; addTab gives it to the tab widget, which frees it
  // together with its controls.
  Notebook->addTab(modem, QStringLiteral("&Modem"));

  // ---- "&Auto-Dial"
  auto* autoDial = new QWidget;
  auto* autoLayout = new QVBoxLayout(autoDial);
  auto* redialGroup = Named(new QGroupBox(QStringLiteral("Automatic Re-Dial"), autoDial), "GroupBox4");
  auto* redialLayout = new QVBoxLayout(redialGroup);
  Redial = Named(new QCheckBox(QStringLiteral("&Enable Automatic Re-Dial"), redialGroup), "Redial");
  Delay = Named(new QSpinBox(redialGroup), "Delay");
  // A stored delay outside the range is clamped too: 2 loads as 5 seconds.
  Delay->setRange(5, 300);
  DelayLabel = MakeLabel(redialGroup, "DelayLabel", QStringLiteral("&Delay between Re-Dials (Seconds)  "), Delay);
  auto* delayRow = new QHBoxLayout;
  delayRow->addWidget(DelayLabel);
  delayRow->addWidget(Delay);
  delayRow->addStretch(1);
  redialLayout->addWidget(Redial);
  redialLayout->addLayout(delayRow);
  autoLayout->addWidget(redialGroup);
  auto* optionsGroup = Named(new QGroupBox(QStringLiteral("Default Dialling Options"), autoDial), "GroupBox5");
  auto* optionsLayout = new QVBoxLayout(optionsGroup);
  PrefixCB = Named(new QCheckBox(QStringLiteral("Prefix Call &with"), optionsGroup), "PrefixCB");
  PrefixStr = MakeEdit(optionsGroup, "PrefixStr", 255);
  auto* prefixRow = new QHBoxLayout;
  prefixRow->addWidget(PrefixCB);
  prefixRow->addWidget(PrefixStr, 1);
  PINCB = Named(new QCheckBox(QStringLiteral("&Use Credit Card / Charge Dialling"), optionsGroup), "PINCB");
  LOGCB = Named(new QCheckBox(QStringLiteral("&Log Calls to Telephone Log"), optionsGroup), "LOGCB");
  optionsLayout->addLayout(prefixRow);
  optionsLayout->addWidget(PINCB);
  optionsLayout->addWidget(LOGCB);
  autoLayout->addWidget(optionsGroup);
  autoLayout->addStretch(1);
  Notebook->addTab(autoDial, QStringLiteral("&Auto-Dial"));

  // ---- "&General"
  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  auto* locationGroup = Named(new QGroupBox(QStringLiteral("Location Settings"), general), "GroupBox6");
  auto* locationForm = new QFormLayout(locationGroup);
  CCode = MakeEdit(locationGroup, "CCode", 255);
  LocalCode = MakeEdit(locationGroup, "LocalCode", 255);
  CCodeLabel = MakeLabel(locationGroup, "CCodeLabel", QStringLiteral("&Country Dialling Code"), CCode);
  LocalCodeLabel = MakeLabel(locationGroup, "LocalCodeLabel", QStringLiteral("&Local Area Code"), LocalCode);
  locationForm->addRow(CCodeLabel, CCode);
  locationForm->addRow(LocalCodeLabel, LocalCode);
  generalLayout->addWidget(locationGroup);
  auto* chargeGroup = Named(new QGroupBox(QStringLiteral("Credit Card / Charge Dialling"), general), "GroupBox7");
  auto* chargeForm = new QFormLayout(chargeGroup);
  Provider = MakeEdit(chargeGroup, "Provider", 255);
  PinNumber = MakeEdit(chargeGroup, "PinNumber", 255);
  // Only the display is masked; text() still returns the real characters, which OKBtnClick needs.
  PinNumber->setEchoMode(QLineEdit::Password);
  ProviderLabel = MakeLabel(chargeGroup, "ProviderLabel", QStringLiteral("Pro&vider Code"), Provider);
  PinLabel = MakeLabel(chargeGroup, "PinLabel", QStringLiteral("Accoun&t Number"), PinNumber);
  chargeForm->addRow(ProviderLabel, Provider);
  chargeForm->addRow(PinLabel, PinNumber);
  generalLayout->addWidget(chargeGroup);
  generalLayout->addStretch(1);
  Notebook->addTab(general, QStringLiteral("&General"));

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  OKBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
  HelpBtn = Named(new QPushButton(QStringLiteral("Help"), this), "HelpBtn");
  row->addWidget(OKBtn);
  row->addWidget(CancelBtn);
  row->addWidget(HelpBtn);
  layout->addLayout(row);
  TKVHHelp* help = TKVHHelp::CreateForForm(this);
  help->HelpText().AddHelp("Notebook", "The modem, re-dial and location settings used when dialling.");
  help->HelpText().AddHelp("PinNumber", "Your charge-dialling account number; it is stored protected.");
  connect(OKBtn, &QPushButton::clicked, this, &TModemForm::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  // The lambda keeps this pointer, so the help object has to live as long as the button can be
  // clicked.
  connect(HelpBtn, &QPushButton::clicked, this, [help] { help->Execute(); });
  // Changing the dialling mode toggles both radio buttons and so runs UpdateEnabling twice. That
  // does no harm, because it works from the current states and not from the signal's argument.
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(Enable), static_cast<QAbstractButton*>(Disable),
                             static_cast<QAbstractButton*>(Redial), static_cast<QAbstractButton*>(PrefixCB)})
    connect(b, &QAbstractButton::toggled, this, &TModemForm::UpdateEnabling);

  // Comes last because it sets values in the controls of all three pages, and these must exist by
  // then.
  LoadSettings();
}

// A missing key takes the default given in its read call. Such a default is only shown; it becomes
// a stored value when OK is clicked.
void TModemForm::LoadSettings() {
  InitString->setText(FromAnsi(ini_.ReadString(kSection, "InitStr", "")));
  ResetString->setText(FromAnsi(ini_.ReadString(kSection, "Reset", "ATZ")));
  HangupString->setText(FromAnsi(ini_.ReadString(kSection, "Hang-Up", "ATH")));
  CCode->setText(FromAnsi(ini_.ReadString(kSection, "Country-Code", "")));
  LocalCode->setText(FromAnsi(ini_.ReadString(kSection, "Local-Code", "")));
  Provider->setText(FromAnsi(ini_.ReadString(kSection, "Provider", "")));
  // The account number passes through a named local string so that WipeText can be applied to it
  // once the control has its text.
  std::string pin = PinAccessor().ReadPin(ini_);
  PinNumber->setText(FromAnsi(pin));
  WipeText(pin);
  Time->setValue(static_cast<int>(ini_.ReadInteger(kSection, "Modem Time-Out", 30)));
  const bool useModem = ini_.ReadBool(kSection, "Use Modem", true);
  Enable->setChecked(useModem);
  // Exactly one of these two calls passes true, and that one makes the selection. Both are needed,
  // because unchecking a button does not check its partner.
  Disable->setChecked(!useModem);
  // Only an exact "T" means tone; every other stored text, "t" included, selects Pulse.
  const bool tone = ini_.ReadString(kSection, "DialType", "T") == "T";
  Tone->setChecked(tone);
  Pulse->setChecked(!tone);
  SelectText(Port, ini_.ReadString(kSection, "Port", "COM2"));
  SelectText(Baud, ini_.ReadString(kSection, "Baud", "9600"));
  Redial->setChecked(ini_.ReadBool(kSection, "Re-dial", true));
  Delay->setValue(static_cast<int>(ini_.ReadInteger(kSection, "Re-dial Delay", 10)));
  PrefixCB->setChecked(ini_.ReadBool(kSection, "Use Prefix", false));
  PrefixStr->setText(FromAnsi(ini_.ReadString(kSection, "Default Prefix", "")));
  PINCB->setChecked(ini_.ReadBool(kSection, "Charge Dialling", false));
  LOGCB->setChecked(ini_.ReadBool(kSection, "Log Calls", true));
  // setChecked signals only when the state changes, so this call settles the enabling whatever
  // signals the loading happened to send.
  UpdateEnabling();
}

// Works out every enabled state afresh from the check boxes and radio buttons, so it can be called
// at any time and in any order. Disabling a control keeps its value, and OKBtnClick writes
// disabled controls too, so switching to manual dialling does not lose the modem settings.
void TModemForm::UpdateEnabling() {
  const bool modem = Enable->isChecked();
  // The prefix, call log, country code and area code controls are left out on purpose of this
  // list: they stay usable with manual dialling.
  for (QWidget* w : std::initializer_list<QWidget*>{ResetLabel,   ResetString,   InitLabel, InitString, HangupLabel,
                                                    HangupString, TimeLabel,     Time,      Tone,       Pulse,
                                                    PortLabel,    Port,          BaudLabel, Baud,       Redial,
                                                    PINCB,        ProviderLabel, Provider,  PinLabel,   PinNumber})
    w->setEnabled(modem);
  // Needs both conditions: with manual dialling the delay is disabled even while the re-dial box
  // is still checked.
  Delay->setEnabled(modem && Redial->isChecked());
  DelayLabel->setEnabled(Delay->isEnabled());
  // Depends on its own box alone, so a prefix can be entered in either dialling mode.
  PrefixStr->setEnabled(PrefixCB->isChecked());
}

void TModemForm::OKBtnClick() {
  ini_.WriteString(kSection, "InitStr", ToAnsi(InitString->text()));
  ini_.WriteString(kSection, "Reset", ToAnsi(ResetString->text()));
  ini_.WriteString(kSection, "Hang-Up", ToAnsi(HangupString->text()));
  ini_.WriteString(kSection, "Country-Code", ToAnsi(CCode->text()));
  ini_.WriteString(kSection, "Local-Code", ToAnsi(LocalCode->text()));
  ini_.WriteString(kSection, "Provider", ToAnsi(Provider->text()));
  // Same handling as in LoadSettings: a named copy exists only so that it can be wiped after
  // WritePin has used it.
  std::string pin = ToAnsi(PinNumber->text());
  PinAccessor().WritePin(ini_, pin);
  WipeText(pin);
  ini_.WriteInteger(kSection, "Modem Time-Out", Time->value());
  ini_.WriteBool(kSection, "Use Modem", Enable->isChecked());
  // Must stay in step with LoadSettings, which recognises tone by the text "T".
  ini_.WriteString(kSection, "DialType", Tone->isChecked() ? "T" : "P");
  // Without a selection an empty text is stored for the port, and likewise for the speed below.
  // EnsureModemConfigured takes an empty value as not configured and opens the dialog again.
  ini_.WriteString(kSection, "Port", ToAnsi(Port->currentIndex() >= 0 ? Port->currentText() : QString()));
  ini_.WriteString(kSection, "Baud", ToAnsi(Baud->currentIndex() >= 0 ? Baud->currentText() : QString()));
  ini_.WriteBool(kSection, "Re-dial", Redial->isChecked());
  ini_.WriteInteger(kSection, "Re-dial Delay", Delay->value());
  ini_.WriteBool(kSection, "Use Prefix", PrefixCB->isChecked());
  ini_.WriteString(kSection, "Default Prefix", ToAnsi(PrefixStr->text()));
  ini_.WriteBool(kSection, "Charge Dialling", PINCB->isChecked());
  ini_.WriteBool(kSection, "Log Calls", LOGCB->isChecked());
  // Done before accept(), because the modal caller continues as soon as the dialog has ended.
  AddMissingSerialDevices(ini_);
  accept();
}

int ShowModemConfiguration() {
  TModemForm dlg(ProgramIni(), MainFormWidget());
  return ExecModal(dlg);
}

bool EnsureModemConfigured() {
  const TIniFile& ini = ProgramIni();
  // Reads with an empty default on purpose. With no keys stored the dialog would show COM2 and
  // 9600, yet the user has not confirmed them, so the check must count them as unset.
  if (!ini.ReadString(kSection, "Port", "").empty() && !ini.ReadString(kSection, "Baud", "").empty()) return true;
  return ShowModemConfiguration() == mrOK;
}
