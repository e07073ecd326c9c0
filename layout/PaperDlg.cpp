/*
 * Edits a paper definition in a modal dialog: its name, size and units, and either the envelope
 * feed or the label grid. The first showing fills the controls through FormShow and
 * ShowPaperSetup. While the user works, the handlers keep the feed pictures, the marked panel and
 * the print orientation in step, with the chosen feed position in feed_. OK runs
 * ValidatePaperSetup, then StorePaperSetup, and only the latter writes to the paper, so Cancel
 * leaves it unchanged.
 */
#include "layout/PaperDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Format.h"
#include "core/PaperList.h"
#include "core/PaperValues.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/KVHHelp.h"
#include "layout/NamedWidget.h"
#include "platform/Help.h"
#include "platform/ModalSeam.h"
#include "platform/TextCodec.h"

namespace {

constexpr int kStrEnvelope = 373;  // .. 375 by type
constexpr int kStrChangeOrientation = 386;
constexpr int kStrPaperExists = 389;
constexpr int kStrInches = 390;
constexpr int kStrMillimetres = 391;
constexpr int kStrPaperNameRequired = 436;
constexpr int kHeadingValidationFailed = 1004;
constexpr int kHeadingChangingDefault = 1012;
constexpr int kHelpPrinterProblems = 23;
constexpr int kFieldChars = 7;
// The pictures of a feed panel.
enum : int { fpUp = 0, fpDown = 1, fpRotated = 2, fpDownRotated = 3 };

// An envelope as it enters the printer: portrait for positions 1 to 3, landscape for 4 to 6,
// placed left, centre or right; face up shows the stamp corner, face down the flap; rotated
// turns it end for end.
QIcon FeedPicture(int position, int picture) {
  QPixmap pm(40, 40);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  const bool portrait = position <= 3;
  const int w = portrait ? 14 : 26, h = portrait ? 26 : 14;
  // Position 5, for example, is landscape (26 by 14) with place 1, so x is (40 - 26) / 2 = 7 and
  // the envelope covers the middle of the picture. Position 3 is portrait with place 2, so x is 38
  // - 14 = 24, at the right edge.
  const int place = (position - 1) % 3;  // left, centre, right
  const int x = place == 0 ? 2 : place == 1 ? (40 - w) / 2 : 38 - w;
  const QRect env(x, (40 - h) / 2, w, h);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(env);
  const bool up = picture == fpUp || picture == fpRotated;
  const bool rotated = picture == fpRotated || picture == fpDownRotated;
  // Turning end for end moves the stamp from the top right corner to the bottom left one.
  if (up) {
    const QRect stamp =
        rotated ? QRect(env.left() + 2, env.bottom() - 6, 5, 5) : QRect(env.right() - 6, env.top() + 2, 5, 5);
    p.fillRect(stamp, Qt::red);
  } else {
    const int y = rotated ? env.bottom() - 4 : env.top() + 4;
    p.drawLine(env.left(), y, env.center().x(), rotated ? env.bottom() : env.top() + 8);
    p.drawLine(env.center().x(), rotated ? env.bottom() : env.top() + 8, env.right(), y);
  }
  p.setPen(QPen(Qt::darkBlue, 2));
  p.drawLine(20, 2, 20, 8);  // the feed direction
  return QIcon(pm);
}

// Object names of the feed buttons: a row for each position 1 to 6, a column for each picture in
// the order of the fp constants. Positions 1 to 3 have no rotated pictures, so their last two
// entries are null and no button is made for them.
const char* const kFeedNames[6][4] = {
    {"Feed1u", "Feed1d", nullptr, nullptr},    {"Feed2u", "Feed2d", nullptr, nullptr},
    {"Feed3u", "Feed3d", nullptr, nullptr},    {"Feed4u", "Feed4d", "Feed4r", "Feed4dr"},
    {"Feed5u", "Feed5d", "Feed5R", "Feed5Dr"}, {"Feed6u", "Feed6d", "Feed6R", "Feed6DR"}};

// Limits only the length of the entry. The typed characters are filtered by eventFilter and the
// value is checked at OK.
QLineEdit* NumberEdit(QWidget* parent, const char* name) {
  auto* e = Named<QLineEdit>(parent, name);
  e->setMaxLength(kFieldChars);
  return e;
}

}  // namespace

// Builds and connects the controls; the values come later from FormShow. The paper is held by
// reference and must outlive the dialog.
TPaperDlg::TPaperDlg(QWidget* owner, TPaper& paper, int mode) : QDialog(owner), paper_(paper), mode_(mode) {
  setObjectName(QStringLiteral("PaperDlg"));
  setWindowTitle(QStringLiteral("Paper Setup"));
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left, 1);

  auto* props = new QGroupBox(QStringLiteral("Paper Properties"), this);
  auto* form = new QFormLayout(props);
  PName = Named<QLineEdit>(props, "PName");
  PName->setMaxLength(255);
  PaperType = Named<QComboBox>(props, "PaperType");
  PaperWidth = NumberEdit(props, "PaperWidth");
  PaperHeight = NumberEdit(props, "PaperHeight");
  Measurement = Named<QComboBox>(props, "Measurement");
  form->addRow(QStringLiteral("Paper &Name:"), PName);
  form->addRow(QStringLiteral("&Type of Paper"), PaperType);
  form->addRow(QStringLiteral("&Width of Paper"), PaperWidth);
  form->addRow(QStringLiteral("&Height of Paper"), PaperHeight);
  form->addRow(QStringLiteral("&Measurment Units:"), Measurement);
  left->addWidget(props);

  Sheets = Named<QStackedWidget>(this, "Sheets");
  left->addWidget(Sheets, 1);
  // Envelopes
  auto* envelopes = new QWidget(Sheets);
  auto* env = new QVBoxLayout(envelopes);
  auto* feedBox = new QGroupBox(QStringLiteral("Envelope Feed"), envelopes);
  auto* feedGrid = new QGridLayout(feedBox);
  for (int i = 0; i < 6; ++i) {
    auto* panel = new QFrame(feedBox);
    panel->setObjectName(QStringLiteral("Feed%1Panel").arg(i + 1));
    // Without this the panel wouldn't paint its own background, and the highlight set by
    // Feed1uClick wouldn't show.
    panel->setAutoFillBackground(true);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 2, 2, 2);
    for (int k = 0; k < 4; ++k) {
      // Pictures that don't exist for a position are skipped; FaceUpClick tests each entry before
      // using it.
      if (!kFeedNames[i][k]) continue;
      auto* b = new QToolButton(panel);
      b->setObjectName(QLatin1String(kFeedNames[i][k]));
      b->setIcon(FeedPicture(i + 1, k));
      b->setIconSize(QSize(40, 40));
      b->setAutoRaise(true);
      b->setProperty("Tag", i + 1);
      row->addWidget(b);
      FeedButtons[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = b;
      // All buttons of a panel choose the same position. Face and rotation aren't read from the
      // picture clicked but from FaceUp and Rotate.
      connect(b, &QToolButton::clicked, this, [this, i] { Feed1uClick(i + 1); });
    }
    FeedPanels[static_cast<std::size_t>(i)] = panel;
    // Two rows of three: positions 1 to 3 above, 4 to 6 below. Position 5 (i = 4) goes to row 1,
    // column 1.
    feedGrid->addWidget(panel, i / 3, i % 3);
  }
  env->addWidget(feedBox);
  auto* faces = new QHBoxLayout;
  FaceUp = Named<QRadioButton>(envelopes, "FaceUp", QStringLiteral("Face Up"));
  FaceDown = Named<QRadioButton>(envelopes, "FaceDown", QStringLiteral("Face Down"));
  Rotate = Named<QCheckBox>(envelopes, "Rotate", QStringLiteral("&Rotate Envelope"));
  faces->addWidget(FaceUp);
  faces->addWidget(FaceDown);
  faces->addWidget(Rotate);
  env->addLayout(faces);
  auto* orientation = new QGroupBox(QStringLiteral("Print Orientation"), envelopes);
  auto* orient = new QHBoxLayout(orientation);
  EPortrait = Named<QRadioButton>(orientation, "EPortrait", QStringLiteral("Portr&ait"));
  ELandscape = Named<QRadioButton>(orientation, "ELandscape", QStringLiteral("&Landscape"));
  orient->addWidget(EPortrait);
  orient->addWidget(ELandscape);
  env->addWidget(orientation);
  env->addWidget(PlainLabel(envelopes, QStringLiteral("Due to differences in the way different printers feed "
                                                      "envelopes, you may need to adjust these settings to print "
                                                      "correctly.")));
  // The pages go in by paper type: envelopes 0, labels 1, listings 2. PaperTypeChange uses the
  // line of the type box directly as the page number.
  Sheets->addWidget(envelopes);
  // Labels
  auto* labelsPage = new QWidget(Sheets);
  auto* labelsLayout = new QVBoxLayout(labelsPage);
  auto* definition = new QGroupBox(QStringLiteral("Label Definition"), labelsPage);
  auto* grid = new QFormLayout(definition);
  LabelWidth = NumberEdit(definition, "LabelWidth");
  LabelHeight = NumberEdit(definition, "LabelHeight");
  LabelsAcross = NumberEdit(definition, "LabelsAcross");
  LabelsDown = NumberEdit(definition, "LabelsDown");
  TopMargin = NumberEdit(definition, "TopMargin");
  LeftMargin = NumberEdit(definition, "LeftMargin");
  HorzGap = NumberEdit(definition, "HorzGap");
  VerticalGap = NumberEdit(definition, "VerticalGap");
  grid->addRow(QStringLiteral("La&bel Width"), LabelWidth);
  grid->addRow(QStringLiteral("Lab&el Height"), LabelHeight);
  grid->addRow(QStringLiteral("Labels A&cross"), LabelsAcross);
  grid->addRow(QStringLiteral("Labels Dow&n"), LabelsDown);
  grid->addRow(QStringLiteral("Top Mar&gin"), TopMargin);
  grid->addRow(QStringLiteral("Le&ft Margin"), LeftMargin);
  grid->addRow(QStringLiteral("Hori&zontal Gap"), HorzGap);
  grid->addRow(QStringLiteral("&Vertical Gap"), VerticalGap);
  labelsLayout->addWidget(definition);
  labelsLayout->addStretch(1);
  Sheets->addWidget(labelsPage);
  // Listings have nothing to set, but the empty page is needed: without an index 2 the stack would
  // ignore the change and go on showing the previous page.
  Sheets->addWidget(new QWidget(Sheets));  // Listings

  auto* buttons = new QVBoxLayout;
  Button1 = Named<QPushButton>(this, "Button1", QStringLiteral("OK"));
  Button2 = Named<QPushButton>(this, "Button2", QStringLiteral("Cancel"));
  ProblemBtn = Named<QPushButton>(this, "ProblemBtn", QStringLiteral("Printer Problems ?"));
  SpeedButton1 = Named<QPushButton>(this, "SpeedButton1", QStringLiteral("Help"));
  Button1->setDefault(true);
  for (QPushButton* b : {Button1, Button2, ProblemBtn, SpeedButton1}) buttons->addWidget(b);
  buttons->addStretch(1);
  outer->addLayout(buttons);
  KVHHelp1 = TKVHHelp::CreateForForm(this);

  // Only the number fields are filtered; the paper's name takes any character.
  for (QLineEdit* e : {PaperWidth, PaperHeight, LabelWidth, LabelHeight, LabelsAcross, LabelsDown, TopMargin,
                       LeftMargin, HorzGap, VerticalGap})
    e->installEventFilter(this);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  connect(ProblemBtn, &QPushButton::clicked, this, [this] { ProblemBtnClick(); });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { KVHHelp1->Execute(); });
  // Unlike activated, this signal also comes when code changes the line, for instance while
  // FormShow fills the box.
  connect(PaperType, &QComboBox::currentIndexChanged, this, [this] { PaperTypeChange(); });
  // FaceUp and FaceDown exclude each other, so a switch either way toggles FaceUp and one
  // connection is enough.
  connect(FaceUp, &QRadioButton::toggled, this, [this] { FaceUpClick(); });
  connect(Rotate, &QCheckBox::toggled, this, [this] { FaceUpClick(); });
  // The clicked signal comes from the user and not from setChecked, so choosing a feed position
  // doesn't raise the orientation question.
  connect(EPortrait, &QRadioButton::clicked, this, [this] { EPortraitClick(true); });
  connect(ELandscape, &QRadioButton::clicked, this, [this] { EPortraitClick(false); });
}

void TPaperDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Fills the lists once and sets starting values, which ShowPaperSetup then replaces with the
// paper's own. The shown_ flag keeps a second show event from adding the lines again and
// overwriting entries.
void TPaperDlg::FormShow() {
  if (shown_) return;
  shown_ = true;
  for (int i = 0; i < 3; ++i) PaperType->addItem(FromAnsi(LoadStr(kStrEnvelope + i)));
  Measurement->addItem(FromAnsi(LoadStr(kStrInches)));
  Measurement->addItem(FromAnsi(LoadStr(kStrMillimetres)));
  Measurement->setCurrentIndex(CountryCode() == 1 ? puInches : puMillimetres);
  Rotate->setChecked(paper_.Rotate);
  // Called directly because setChecked sends no signal when the value doesn't change; with Rotate
  // off, all pictures of a panel would otherwise stay visible.
  FaceUpClick();
  Feed1uClick(4);
  ShowPaperSetup();
}

// Copies the paper into the controls. Only a custom paper can have its type, size, units and label
// grid changed; the feed, face, rotation and orientation controls aren't locked here for any
// paper.
void TPaperDlg::ShowPaperSetup() {
  const bool custom = paper_.WinPaper == kCustomPaperNumber;
  // A copy needs a name of its own, so the name is open in that mode even when the rest of the
  // paper is locked.
  PName->setEnabled(custom || mode_ == pmCopy);
  for (QWidget* w :
       std::initializer_list<QWidget*>{PaperType, PaperWidth, PaperHeight, Measurement, LabelWidth, LabelHeight,
                                       LabelsAcross, LabelsDown, TopMargin, LeftMargin, HorzGap, VerticalGap})
    w->setEnabled(custom);
  // ValidatePaperSetup skips the duplicate check for this name. For a copy it is empty, so keeping
  // the name of a paper already in the list is refused.
  shownName_ = mode_ == pmCopy ? std::string() : paper_.GetName();
  PName->setText(FromAnsi(paper_.GetName()));
  // Types count from 1 and lines from 0; a type out of range is shown as the nearest valid one.
  PaperType->setCurrentIndex(std::clamp(paper_.Type, int{ptEnvelope}, int{ptListing}) - 1);
  const int feed = std::clamp(paper_.EnvelopeFeed, 1, 6);
  const auto& panel = FeedButtons[static_cast<std::size_t>(feed - 1)];
  (paper_.FaceUp ? panel[fpUp] : panel[fpDown])->click();
  if (paper_.Type == ptEnvelope) {
    // Has to follow the click above, which has just set the orientation from the position. A paper
    // with feed 2 printed in landscape would otherwise be shown as portrait.
    SetOrientation(paper_.EnvelopePortrait);
    (paper_.FaceUp ? FaceUp : FaceDown)->setChecked(true);
  }
  // The label fields of other paper types stay empty until the user fills them in.
  if (paper_.Type == ptLabelSheet) {
    LabelWidth->setText(FromAnsi(Format("%f", {paper_.LabelWidth})));
    LabelHeight->setText(FromAnsi(Format("%f", {paper_.LabelHeight})));
    TopMargin->setText(FromAnsi(Format("%f", {paper_.TopMargin})));
    LeftMargin->setText(FromAnsi(Format("%f", {paper_.LeftMargin})));
    HorzGap->setText(FromAnsi(Format("%f", {paper_.HorzGap})));
    VerticalGap->setText(FromAnsi(Format("%f", {paper_.VertGap})));
    LabelsAcross->setText(FromAnsi(Format("%d", {paper_.LabelsAcross})));
    LabelsDown->setText(FromAnsi(Format("%d", {paper_.LabelsDown})));
  }
  PaperWidth->setText(FromAnsi(Format("%f", {paper_.SheetWidth})));
  PaperHeight->setText(FromAnsi(Format("%f", {paper_.SheetHeight})));
  Measurement->setCurrentIndex(paper_.Units == puInches ? puInches : puMillimetres);
  // Called once more because the type box sends no signal if its line was already the right one.
  PaperTypeChange();
}

void TPaperDlg::PaperTypeChange() {
  // Without a selection the line is -1, and the envelope page is shown.
  const int page = std::max(0, PaperType->currentIndex());
  Sheets->setCurrentIndex(page);
  ProblemBtn->setVisible(page == ppEnvelopes);
}

// Shows exactly one picture for each position, by face and rotation. With Rotate on and face down,
// positions 1 to 3 show fpDown, as they have no rotated picture, and positions 4 to 6 show
// fpDownRotated.
void TPaperDlg::FaceUpClick() {
  const bool up = FaceUp->isChecked();
  const bool rotated = Rotate->isChecked();
  for (std::size_t i = 0; i < 6; ++i) {
    int shown = up ? fpUp : fpDown;
    if (i >= 3 && rotated) shown = up ? fpRotated : fpDownRotated;
    for (int k = 0; k < 4; ++k)
      if (QToolButton* b = FeedButtons[i][static_cast<std::size_t>(k)]) b->setVisible(k == shown);
  }
}

// Chooses a feed position from 1 to 6: its panel gets the highlight colour and the others the
// button colour. The orientation goes back to the one usual for the position, portrait for 1 to 3
// and landscape for 4 to 6, even if the user had chosen otherwise.
void TPaperDlg::Feed1uClick(int position) {
  for (std::size_t i = 0; i < 6; ++i) {
    QPalette pal = FeedPanels[i]->palette();
    pal.setColor(QPalette::Window,
                 palette().color(static_cast<int>(i) == position - 1 ? QPalette::Highlight : QPalette::Button));
    FeedPanels[i]->setPalette(pal);
  }
  feed_ = position;
  SetOrientation(position <= 3);
}

// Sets the orientation on the program's behalf. While the flag is up EPortraitClick returns at
// once, so no question is asked.
void TPaperDlg::SetOrientation(bool portrait) {
  settingOrientation_ = true;
  (portrait ? EPortrait : ELandscape)->setChecked(true);
  settingOrientation_ = false;
}

// Asks for confirmation when the user picks an orientation against the feed. With feed_ 2 a click
// on Landscape asks; any answer but Yes restores Portrait, while Yes keeps Landscape and leaves
// feed_ at 2. A choice that agrees with the feed passes without a question.
void TPaperDlg::EPortraitClick(bool portrait) {
  if (settingOrientation_) return;
  const bool againstFeed = portrait ? feed_ >= 4 : feed_ <= 3;
  if (!againstFeed) return;
  if (ShowMessageDlg(kHeadingChangingDefault, LoadStr(kStrChangeOrientation), mkWarning, bsYesNo) != mrYes)
    SetOrientation(!portrait);
}

// Lets only digits, and for lengths the decimal point, be typed into the number fields. Returning
// true swallows the key, so a refused character never reaches the field.
bool TPaperDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  // Moving about and the dialog's own keys pass; typed characters are filtered.
  if (text.isEmpty() || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape ||
      key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Backspace ||
      (key->modifiers() & Qt::ControlModifier))
    return QDialog::eventFilter(watched, event);
  // Label counts are whole numbers: typing 2.5 is possible in PaperWidth, but in LabelsAcross the
  // point only beeps.
  const bool counts = watched == LabelsAcross || watched == LabelsDown;
  const QChar c = text.at(0);
  if (c.isDigit() || (!counts && c == QLatin1Char('.'))) return QDialog::eventFilter(watched, event);
  MessageBeep();
  return true;
}

// Closes the dialog as Cancel does, so changes made so far are dropped.
void TPaperDlg::ProblemBtnClick() {
  ShowHelpTopic(kHelpPrinterProblems);
  reject();
}

// The order matters: StorePaperSetup reports no errors of its own and relies on the checks made
// just before.
void TPaperDlg::Button1Click() {
  if (!ValidatePaperSetup()) return;
  StorePaperSetup();
  accept();
}

// Tests a length without keeping it; StorePaperSetup reads the field again. A refused value gives
// a beep and the focus, with no message.
bool TPaperDlg::CheckLength(QLineEdit* edit, double minimum) {
  double v = 0;
  if (ReadPaperLength(ToAnsi(edit->text()), minimum, v)) return true;
  MessageBeep();
  edit->setFocus();
  return false;
}

bool TPaperDlg::CheckCount(QLineEdit* edit) {
  int v = 0;
  if (ReadLabelCount(ToAnsi(edit->text()), v)) return true;
  MessageBeep();
  edit->setFocus();
  return false;
}

// Checks the fields in turn and stops at the first bad one, which gets the focus. The paper isn't
// touched; only the name field is rewritten, with its blanks trimmed.
bool TPaperDlg::ValidatePaperSetup() {
  const std::string name = Trim(ToAnsi(PName->text()));
  PName->setText(FromAnsi(name));
  if (name.empty()) {
    ShowMessageDlg(kHeadingValidationFailed, LoadStr(kStrPaperNameRequired), mkError, bsOK);
    PName->setFocus();
    return false;
  }
  // Compared without regard to case, so a paper being edited may keep its name or change only its
  // capitals.
  if (UpperCase(name) != UpperCase(shownName_) && FindPaperByName(name)) {
    ShowMessageDlg(kHeadingValidationFailed, FmtLoadStr(kStrPaperExists, {name}), mkError, bsOK);
    PName->setFocus();
    return false;
  }
  if (!CheckLength(PaperWidth, kMinPaperLength) || !CheckLength(PaperHeight, kMinPaperLength)) return false;
  // The label fields are checked only for label sheets; on other types they are out of sight and
  // may be empty, and must not block OK.
  if (PaperType->currentIndex() + 1 == ptLabelSheet) {
    if (!CheckLength(LabelWidth, kMinPaperLength) || !CheckLength(LabelHeight, kMinPaperLength)) return false;
    if (!CheckCount(LabelsAcross) || !CheckCount(LabelsDown)) return false;
    // Margins and gaps have the negated maximum as their lower limit instead of kMinPaperLength,
    // so a margin of zero is accepted.
    for (QLineEdit* e : {TopMargin, LeftMargin, HorzGap, VerticalGap})
      if (!CheckLength(e, -kMaxPaperLength)) return false;
  }
  return true;
}

// Writes the controls into the paper. Only the group belonging to the chosen type is stored, so an
// envelope leaves the label values in the paper as they were, and a label sheet the feed values.
void TPaperDlg::StorePaperSetup() {
  auto length = [](QLineEdit* e) {
    // Stays 0 if the text can't be read.
    double v = 0;
    TryReadPaperNumber(ToAnsi(e->text()), v);
    return v;
  };
  paper_.SetName(ToAnsi(PName->text()));
  paper_.Type = PaperType->currentIndex() + 1;
  if (paper_.Type == ptEnvelope) {
    paper_.EnvelopeFeed = feed_;
    paper_.EnvelopePortrait = EPortrait->isChecked();
    paper_.FaceUp = FaceUp->isChecked();
    paper_.Rotate = Rotate->isChecked();
  } else if (paper_.Type == ptLabelSheet) {
    paper_.LabelWidth = length(LabelWidth);
    paper_.LabelHeight = length(LabelHeight);
    ReadLabelCount(ToAnsi(LabelsAcross->text()), paper_.LabelsAcross);
    ReadLabelCount(ToAnsi(LabelsDown->text()), paper_.LabelsDown);
    paper_.TopMargin = length(TopMargin);
    paper_.LeftMargin = length(LeftMargin);
    paper_.HorzGap = length(HorzGap);
    paper_.VertGap = length(VerticalGap);
  }
  paper_.SheetWidth = length(PaperWidth);
  paper_.SheetHeight = length(PaperHeight);
  paper_.Units = Measurement->currentIndex() == puInches ? puInches : puMillimetres;
}

// Runs the dialog over the main window. The paper has been changed when this returns true, and is
// as before when it returns false.
bool EditPaperSetup(TPaper& paper, int mode) {
  TPaperDlg dlg(MainFormWidget(), paper, mode);
  return ExecModal(dlg) == mrOK;
}
