/*
 * Lets the user pick or type a telephone number, set how it is dialled and see the resulting dial
 * string. FirstShow loads the four telephone slots of an entry's address into arrays and makes a
 * tab for each usable one; ShowTab copies a slot into the controls and StoreSlot copies them back,
 * so edits survive a change of tab. A change to the number or the prefix and charge options runs
 * RefreshNumber, which rebuilds the string. The book is written only in Button1Click, so Cancel
 * leaves it untouched.
 */
#include "book/DialDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/Address.h"
#include "core/BookData.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/DataAccess.h"
#include "core/IniFile.h"
#include "core/ProgramSettings.h"
#include "frame/KVHHelp.h"
#include "platform/TextCodec.h"

namespace {

constexpr const char* kSection = "Dial";

// Returns the widget with its own type, so creation, naming and assignment fit in one expression.
template <class T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

TDialDlg::TDialDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DialDlg"));
  setWindowTitle(QStringLiteral("Dial Telephone Number"));
  auto* layout = new QVBoxLayout(this);
  Numbers = Named(new QTabBar(this), "Numbers");
  Numbers->setExpanding(false);
  layout->addWidget(Numbers);
  auto* telephoneBox = Named(new QGroupBox(QStringLiteral("&Telephone Number"), this), "TelephoneBox");
  auto* telLayout = new QVBoxLayout(telephoneBox);
  Edit1 = Named(new QLineEdit(telephoneBox), "Edit1");
  Edit1->setMaxLength(255);
  Edit1->setMinimumWidth(300);
  telLayout->addWidget(Edit1);
  layout->addWidget(telephoneBox);
  auto* options = Named(new QGroupBox(QStringLiteral("Options"), this), "GroupBox1");
  auto* optLayout = new QVBoxLayout(options);
  DefaultOn = Named(new QRadioButton(QStringLiteral("Use Default &Settings"), options), "DefaultOn");
  DefaultOff = Named(new QRadioButton(QStringLiteral("&Override Default Settings"), options), "DefaultOff");
  PrefixCB = Named(new QCheckBox(QStringLiteral("Prefix Call &with"), options), "PrefixCB");
  PrefixStr = Named(new QLineEdit(options), "PrefixStr");
  PrefixStr->setMaxLength(255);
  PINCB = Named(new QCheckBox(QStringLiteral("&Use Credit Card / Charge Dialling"), options), "PINCB");
  LOGCB = Named(new QCheckBox(QStringLiteral("&Log Call to Telephone Log"), options), "LOGCB");
  optLayout->addWidget(DefaultOn);
  optLayout->addWidget(DefaultOff);
  auto* prefixRow = new QHBoxLayout;
  prefixRow->addWidget(PrefixCB);
  prefixRow->addWidget(PrefixStr, 1);
  optLayout->addLayout(prefixRow);
  optLayout->addWidget(PINCB);
  optLayout->addWidget(LOGCB);
  layout->addWidget(options);
  auto* numberGroup = Named(new QGroupBox(QStringLiteral("Number to be Dialled"), this), "NumberGroupBox");
  auto* numberLayout = new QVBoxLayout(numberGroup);
  NumberBox = Named(new QLabel(numberGroup), "NumberBox");
  NumberBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  NumberBox->setMinimumHeight(NumberBox->fontMetrics().height() + 8);
  numberLayout->addWidget(NumberBox);
  layout->addWidget(numberGroup);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  Button1 = Named(new QPushButton(QStringLiteral("&Dial"), this), "Button1");
  Button1->setDefault(true);
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
  HelpBtn = Named(new QPushButton(QStringLiteral("Help"), this), "HelpBtn");
  row->addWidget(Button1);
  row->addWidget(CancelBtn);
  row->addWidget(HelpBtn);
  layout->addLayout(row);
  TKVHHelp* help = TKVHHelp::CreateForForm(this);
  help->HelpText().AddHelp("NumberBox", "The number exactly as it will be dialled.");
  connect(HelpBtn, &QPushButton::clicked, this, [help] { help->Execute(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button1, &QPushButton::clicked, this, &TDialDlg::Button1Click);
  // The clicked signal comes from the user only, not from setChecked, so code that checks a radio
  // button must call the handler itself, as ShowTab does.
  connect(DefaultOn, &QRadioButton::clicked, this, &TDialDlg::DefaultOnClick);
  connect(DefaultOff, &QRadioButton::clicked, this, &TDialDlg::DefaultOffClick);
  connect(Edit1, &QLineEdit::textChanged, this, &TDialDlg::RefreshNumber);
  connect(PrefixStr, &QLineEdit::textChanged, this, &TDialDlg::RefreshNumber);
  connect(PrefixCB, &QCheckBox::toggled, this, &TDialDlg::RefreshNumber);
  connect(PINCB, &QCheckBox::toggled, this, &TDialDlg::RefreshNumber);
  // Adding the first tab already emits this signal, but shown_ is still false then and FirstShow
  // calls ShowTab itself. Later the old slot must be stored before ShowTab changes currentTab_, or
  // the edits would go to the wrong slot.
  connect(Numbers, &QTabBar::currentChanged, this, [this](int k) {
    if (!shown_ || k < 0 || k == currentTab_) return;
    StoreSlot();
    ShowTab(k);
  });

  useModem_ = ProgramIni().ReadBool(kSection, "Use Modem", true);
  PINCB->setEnabled(useModem_);
}

void TDialDlg::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (shown_) return;
  FirstShow();
  // Set after FirstShow, so the tab signals raised while filling are ignored.
  shown_ = true;
}

// Tabs and slots count differently because unusable slots get no tab. With numbers in slots 0 and
// 2, TabNumber begins 0, 2, and tab 1 means slot 2. Without a current tab the answer is -1.
int TDialDlg::Slot() const { return currentTab_ >= 0 && currentTab_ < tabCount_ ? TabNumber[currentTab_] : -1; }

void TDialDlg::FirstShow() {
  if (Book) {
    address_ = IndexOfEntryAddress(*Book, GetTemplateNumber(*Book, TemplateIndex));
    // A negative address_ skips the loop, leaving no tabs and nothing to write back.
    for (int j = 0; address_ >= 0 && j < 4; ++j) {
      const int f = afTelephone1 + j;
      Number[j] = GetEntryAddressField(*Book, address_, f);
      UseDefaults[j] = GetPhoneUseDefaults(*Book, address_, f);
      UsePrefix[j] = GetPhoneUsePrefix(*Book, address_, f);
      ChargeDialling[j] = GetPhoneChargeDialling(*Book, address_, f);
      LogCall[j] = GetPhoneLogCall(*Book, address_, f);
      Prefix[j] = GetPhonePrefix(*Book, address_, f);
      // All the slot's values are read before this test, because Button1Click writes back all four
      // slots, including those without a tab.
      if (PhoneDigitsOnly(Number[j]).empty() || !IsTemplateFieldShown(*Book, TemplateIndex, 7 + j)) continue;
      TabNumber[tabCount_] = j;
      Numbers->addTab(FromAnsi(GetTemplateFieldCaption(*Book, TemplateIndex, f)));
      ++tabCount_;
    }
  }
  if (tabCount_ > 0) {
    ShowTab(0);
    Numbers->setCurrentIndex(0);
  } else {
    // No number to offer: the typed number with the default settings.
    Numbers->hide();
    DefaultOn->setChecked(true);
    // With no tab Slot is -1, so the handler sets the controls from the program settings and
    // touches no slot.
    DefaultOnClick();
  }
  Edit1->setFocus();
}

void TDialDlg::ShowTab(int k) {
  // Must be set first: Slot and the handlers called below work on the current tab.
  currentTab_ = k;
  const int j = Slot();
  if (j < 0) return;
  Edit1->setText(FromAnsi(Number[j]));
  // Tells whether a handler loaded the option controls. DefaultOffClick does not, so for a slot
  // with its own settings the last line calls DefaultOnClick, which sees DefaultOff checked and
  // loads the slot's values.
  filled_ = false;
  if (UseDefaults[j]) {
    DefaultOn->setChecked(true);
    DefaultOnClick();
  } else {
    DefaultOff->setChecked(true);
    DefaultOffClick();
  }
  if (!filled_) DefaultOnClick();
}

// Loads the option controls from the program settings when DefaultOn is checked, otherwise from
// the current slot; despite its name it serves both cases.
void TDialDlg::DefaultOnClick() {
  const int j = Slot();
  const bool defaults = DefaultOn->isChecked();
  if (j >= 0) UseDefaults[j] = defaults;
  if (defaults) {
    const TIniFile& ini = ProgramIni();
    PrefixCB->setChecked(ini.ReadBool(kSection, "Use Prefix", false));
    PrefixStr->setText(FromAnsi(ini.ReadString(kSection, "Default Prefix", "")));
    PINCB->setChecked(ini.ReadBool(kSection, "Charge Dialling", false));
    LOGCB->setChecked(ini.ReadBool(kSection, "Log Calls", true));
  } else if (j >= 0) {
    PrefixStr->setText(FromAnsi(Prefix[j]));
    PrefixCB->setChecked(UsePrefix[j]);
    PINCB->setChecked(ChargeDialling[j]);
    LOGCB->setChecked(LogCall[j]);
  }
  ApplyEnabling(!defaults);
  filled_ = true;
}

// Leaves the shown values as they are, so a user who overrides the defaults starts from them.
void TDialDlg::DefaultOffClick() {
  const int j = Slot();
  if (j >= 0) UseDefaults[j] = false;
  ApplyEnabling(true);
}

// The argument says whether the options may be edited. Charge dialling also needs the modem
// setting, and logging needs a book that is not ReadOnly; the refresh comes last because the
// prefix field follows PrefixCB's enabled state.
void TDialDlg::ApplyEnabling(bool own) {
  PrefixCB->setEnabled(own);
  PINCB->setEnabled(own && useModem_);
  LOGCB->setEnabled(own && !ReadOnly);
  RefreshNumber();
}

void TDialDlg::RefreshNumber() {
  PrefixStr->setEnabled(PrefixCB->isEnabled() && PrefixCB->isChecked());
  // Built from the controls, not the slots, so it follows each keystroke before anything is
  // stored; an empty result disables "&Dial".
  const std::string shown = BuildDialString(ProgramIni(), ToAnsi(Edit1->text()), ToAnsi(PrefixStr->text()),
                                            PrefixCB->isChecked(), PINCB->isChecked(), false);
  NumberBox->setText(FromAnsi(shown));
  Button1->setEnabled(!shown.empty());
}

void TDialDlg::StoreSlot() {
  const int j = Slot();
  // Without a tab the typed number belongs to no slot and is not kept.
  if (j < 0) return;
  UseDefaults[j] = DefaultOn->isChecked();
  Number[j] = ToAnsi(Edit1->text());
  Prefix[j] = ToAnsi(PrefixStr->text());
  UsePrefix[j] = PrefixCB->isChecked();
  ChargeDialling[j] = PINCB->isChecked();
  LogCall[j] = LOGCB->isChecked();
}

void TDialDlg::Button1Click() {
  // A typed number without a tab, or a ReadOnly book, skips the writing but still ends with
  // accept. The current tab is stored first, since its latest edits are only in the controls.
  if (Book && address_ >= 0 && Slot() >= 0 && !ReadOnly) {
    StoreSlot();
    // All four slots are written, as the user may have edited several tabs before dialling.
    for (int j = 0; j < 4; ++j) {
      const int f = afTelephone1 + j;
      SetEntryAddressField(*Book, address_, f, Number[j]);
      SetPhoneUseDefaults(*Book, address_, f, UseDefaults[j]);
      SetPhoneUsePrefix(*Book, address_, f, UsePrefix[j]);
      SetPhoneChargeDialling(*Book, address_, f, ChargeDialling[j]);
      SetPhoneLogCall(*Book, address_, f, LogCall[j]);
      SetPhonePrefix(*Book, address_, f, Prefix[j]);
    }
    wroteBack_ = true;
  }
  accept();
}
