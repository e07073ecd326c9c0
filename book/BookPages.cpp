// The entry pages of the address book window: the captions and visibility that the book's
// templates give the fields, the address tabs with their address formats, the notes with the
// time stamp, the last-called button and the categories page.
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

#include "book/Book.h"
#include "book/BookHost.h"
#include "core/BookDefinitions.h"
#include "core/CommonText.h"
#include "core/DataAccess.h"
#include "core/DateFormat.h"
#include "core/ProgramSettings.h"
#include "core/Record.h"
#include "core/UIServices.h"
#include "core/WinText.h"
#include "frame/PickList.h"
#include "platform/OwnerDraw.h"
#include "platform/TextCodec.h"

namespace {

void SetLabelColour(QLabel* label, bool red) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, red ? QColor(255, 0, 0) : QColor(0, 0, 0));
  label->setPalette(pal);
}

void SetCaption(QLabel* label, const std::string& caption) {
  label->setText(FromAnsi(caption));
  label->adjustSize();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texts between the controls and the entry

void TBook::SetLineText(QLineEdit* edit, const std::string& text) {
  // The guard marks the change as made by the program, so that handlers which ask edit_.Filling()
  // don't take it for the user's typing.
  TEditController::TFillGuard fill(edit_);
  edit->setText(FromAnsi(text));
  // Long text shows its beginning instead of its end.
  edit->setCursorPosition(0);
}

void TBook::SetMemoText(QPlainTextEdit* memo, const std::string& text) {
  TEditController::TFillGuard fill(edit_);
  QString q = FromAnsi(text);
  // Pairs go first. Were single carriage returns replaced first, each CR LF would become two line
  // breaks and the text would gain blank lines.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  memo->setPlainText(q);
}

std::string TBook::LineText(const QLineEdit* edit) const { return ToAnsi(edit->text()); }

// The reverse of SetMemoText: every line break goes back as CR LF, even one that came in as a lone
// CR or LF.
std::string TBook::MemoText(const QPlainTextEdit* memo) const {
  QString q = memo->toPlainText();
  q.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return ToAnsi(q);
}

// ---------------------------------------------------------------------------------------------
// Captions and layout of the entry's own fields

void TBook::ApplyFieldCaption(int field, QLabel* label, QWidget* edit) {
  SetCaption(label, GetTemplateFieldCaption(*bookData_, 0, field));
  edit->setVisible(IsTemplateFieldShown(*bookData_, 0, field));
  SetLabelColour(label, Options().HighlightIndex && IsEntryIndexKeyField(*bookData_, field));
}

// Applies the templates to the whole entry page. The address tabs come first, then captions and
// field visibility, then the labels and panels that depend on them, and FormResize last. The
// address controls are refilled from the entry, so callers must store any typed address
// beforehand.
void TBook::RefreshEntryLayout() {
  RebuildAddressTabs();

  ApplyFieldCaption(efTitle, L_Title, F_Title);
  ApplyFieldCaption(efFirstName, L_Initials, F_Initials);
  ApplyFieldCaption(efSurname, L_Name, F_Name);
  for (int i = 0; i < 6; ++i) ApplyFieldCaption(efUser1 + i, L_Others[i], F_Others[i]);
  const std::string notesCaption = GetTemplateFieldCaption(*bookData_, 0, efNotes);
  L_Notes->setText(FromAnsi(" " + notesCaption));
  F_Notes->setVisible(IsTemplateFieldShown(*bookData_, 0, efNotes));

  // A label shows only when it has text and its field is shown, so this runs after the captions
  // are set.
  auto labelRule = [](QLabel* label, QWidget* edit) { label->setVisible(!label->text().isEmpty() && IsShown(edit)); };
  labelRule(L_Title, F_Title);
  labelRule(L_Initials, F_Initials);
  labelRule(L_Name, F_Name);
  for (int i = 0; i < 6; ++i) labelRule(L_Others[i], F_Others[i]);

  // The name row closes up around hidden parts.
  const bool titleShown = IsShown(F_Title);
  const bool firstShown = IsShown(F_Initials);
  int titleWidth = TitlePanel->width();
  int subWidth = SubName_Panel->width();
  // A hidden part takes no width. One that comes back has no useful old width, so it starts at the
  // width of its caption plus 4; a part already in view keeps the width it has.
  if (!titleShown) {
    TitlePanel->hide();
    titleWidth = 0;
  } else if (!IsShown(TitlePanel) || titleWidth == 0) {
    titleWidth = QFontMetrics(L_Title->font()).horizontalAdvance(L_Title->text()) + 4;
    TitlePanel->show();
  }
  // The first name gets what the title panel leaves: 200 in all with a title of 60 gives 140. The
  // panel still has its old width here, as it is resized further down.
  int firstWidth = std::max(0, subWidth - TitlePanel->width());
  if (!firstShown) {
    InitialsPanel->hide();
    firstWidth = 0;
  } else if (!IsShown(InitialsPanel) || firstWidth == 0) {
    firstWidth = QFontMetrics(L_Initials->font()).horizontalAdvance(L_Initials->text()) + 4;
    InitialsPanel->show();
  }
  TitlePanel->resize(titleWidth, TitlePanel->height());
  // Without a first name the row shrinks to the title alone. Otherwise it keeps its width and
  // grows only if the parts need more: 200 stays 200 for 60 and 140, but becomes 220 for 80 and
  // 140.
  if (!firstShown)
    subWidth = titleWidth;
  else
    subWidth = std::max(subWidth, titleWidth + firstWidth);
  if (firstWidth > 0 && subWidth < titleWidth + firstWidth) subWidth = titleWidth + firstWidth;
  SubName_Panel->resize(subWidth, SubName_Panel->height());
  InitialsSplitter->setVisible(firstShown);
  SubName_Panel->setVisible(titleShown || firstShown);
  SurNamePanel->setVisible(IsShown(F_Name));
  AlignNameRow();

  L_Notes->setVisible(!notesCaption.empty() && IsShown(F_Notes));
  FormResize();
}

// ---------------------------------------------------------------------------------------------
// Address tabs

int TBook::ShownAddressTab() const {
  const int cur = TabSet->currentIndex();
  if (cur < 0) return -1;
  return IndexOfTemplateName(*bookData_, ToAnsi(TabSet->tabData(cur).toString()));
}

void TBook::RebuildAddressTabs() {
  const int remembered = TabSet->currentIndex();
  std::vector<std::string> names;
  ListEntryAddressTemplates(*bookData_, names);
  {
    // Removing and adding tabs changes the current one. Blocked signals keep those steps from
    // reaching TabSetChange, which would store and show addresses halfway through the rebuild.
    const QSignalBlocker block(TabSet);
    while (TabSet->count() > 0) TabSet->removeTab(0);
    for (const std::string& name : names) {
      QString text = FromAnsi(name);
      // A single ampersand in a tab text marks a shortcut letter, so "R&D" must be set as "R&&D"
      // to be shown whole.
      text.replace(QLatin1Char('&'), QLatin1String("&&"));
      const int i = TabSet->addTab(text);
      TabSet->setTabData(i, FromAnsi(name));
    }
    // Keeps the old position where possible: position 3 with two tabs left becomes 1, and -1 from
    // an empty tab bar becomes 0.
    if (TabSet->count() > 0) TabSet->setCurrentIndex(std::clamp(remembered, 0, TabSet->count() - 1));
  }
  // Nothing is stored here, since displayedTab_ is a template index from before the rebuild and
  // may now mean another template.
  ApplyAddressTab(TabSet->currentIndex(), false);
}

void TBook::TabSetChange(int tab) {
  if (destroying_) return;
  ApplyAddressTab(tab, true);
}

// Switches the page to the address of a tab. Template 0 describes the entry's own fields, so
// addresses start at 1; a tab that gives no such index falls back to the current tab. With
// storeShown the controls are first saved to the address they were filled from.
void TBook::ApplyAddressTab(int tab, bool storeShown) {
  int t = tab >= 0 ? IndexOfTemplateName(*bookData_, ToAnsi(TabSet->tabData(tab).toString())) : -1;
  if (t < 1 && TabSet->currentIndex() >= 0)
    t = IndexOfTemplateName(*bookData_, ToAnsi(TabSet->tabData(TabSet->currentIndex()).toString()));
  if (t < 1) {
    // No address: nothing to show or store, and no field of another entry stays in view.
    displayedTab_ = -1;
    for (QWidget* w : ScrollBoxClient->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) w->hide();
    FormResize();
    SetEditState(Updating(), -1);
    return;
  }
  addressFormat_ = GetTemplateAddressFormat(*bookData_, t);
  // Storing must come before showing, which overwrites the controls. The new addressFormat_ does
  // no harm here, because StoreAddressTab goes by displayedFormat_, the format of the address
  // still in the controls.
  if (storeShown) StoreAddressTab(displayedTab_);
  ShowAddressTab(t);

  ApplyAddressFieldCaption(t, afPosition, L_Position, F_Position);
  ApplyAddressFieldCaption(t, afCompany, L_Company, F_Company);
  ApplyAddressFieldCaption(t, afAddress, L_Address,
                           addressFormat_ != 0 ? static_cast<QWidget*>(F_AddressLine[0]) : F_Address);
  for (int n = 0; n < 4; ++n) ApplyAddressFieldCaption(t, afTelephone1 + n, L_Phone[n], F_Phone[n]);
  auto labelRule = [](QLabel* label, QWidget* edit) { label->setVisible(!label->text().isEmpty() && IsShown(edit)); };
  labelRule(L_Position, F_Position);
  labelRule(L_Company, F_Company);
  labelRule(L_Address, addressFormat_ != 0 ? static_cast<QWidget*>(F_AddressLine[0]) : F_Address);
  for (int n = 0; n < 4; ++n) labelRule(L_Phone[n], F_Phone[n]);
  // Starts at 1 because the first address line is labelled by L_Address.
  for (int i = 1; i < 5; ++i) L_AddressLine[i]->setVisible(addressFormat_ != 0);
  for (int n = 0; n < 4; ++n) {
    const bool tag = IsTemplateFieldShown(*bookData_, t, 7 + n);
    // The property keeps the template's answer apart from the button's visibility, which also
    // depends on the phone field being shown.
    B_Phone[n]->setProperty("Tag", tag ? 1 : 0);
    B_Phone[n]->setVisible(tag && IsShown(F_Phone[n]));
  }
  FormResize();
  SetEditState(Updating(), t);
}

// Sets one address field's caption, visibility and colour. The address itself has two sets of
// controls: format 0 uses the memo, any other format the five single lines, and the unused set is
// hidden. For that field the edit argument plays no part, and addressFormat_ must already be that
// of template t.
void TBook::ApplyAddressFieldCaption(int t, int field, QLabel* label, QWidget* edit) {
  SetCaption(label, GetTemplateFieldCaption(*bookData_, t, field));
  const bool shown = IsTemplateFieldShown(*bookData_, t, field);
  if (field == afAddress) {
    if (addressFormat_ == 0) {
      F_Address->setVisible(shown);
      for (QLineEdit* e : F_AddressLine) e->hide();
    } else {
      F_Address->hide();
      for (QLineEdit* e : F_AddressLine) e->setVisible(shown);
    }
  } else {
    edit->setVisible(shown);
  }
  // Address fields are looked up as index keys with kAddressKeyBase added to their number. Only
  // the first tab is highlighted.
  SetLabelColour(label, Options().HighlightIndex && IsEntryIndexKeyField(*bookData_, field + kAddressKeyBase) &&
                            TabSet->currentIndex() == 0);
}

// Fills the controls from the current entry's address for template t. The memo and the single
// lines are both filled, whichever is in view. If the entry has no such address, the controls and
// displayedTab_ stay as they were.
void TBook::ShowAddressTab(int t) {
  if (t < 1) return;
  const int a = IndexOfEntryAddress(*bookData_, GetTemplateNumber(*bookData_, t));
  if (a < 0) return;
  SetLineText(F_Position, GetEntryAddressField(*bookData_, a, afPosition));
  SetLineText(F_Company, GetEntryAddressField(*bookData_, a, afCompany));
  SetMemoText(F_Address, GetEntryAddressText(*bookData_, a));
  for (int n = 0; n < 5; ++n) SetLineText(F_AddressLine[n], GetEntryAddressLine(*bookData_, a, n + 1));
  for (int n = 0; n < 4; ++n) SetLineText(F_Phone[n], GetEntryAddressField(*bookData_, a, afTelephone1 + n));
  // These two record what the controls now hold. StoreAddressTab relies on them to write the text
  // back to the right address and from the right set of controls.
  displayedTab_ = t;
  displayedFormat_ = GetTemplateAddressFormat(*bookData_, t);
}

void TBook::StoreAddressTab(int t) {
  // The controls hold the address of the tab shown last; nothing else is stored from them.
  if (t < 1 || t != displayedTab_) return;
  const int a = IndexOfEntryAddress(*bookData_, GetTemplateNumber(*bookData_, t));
  if (a < 0) return;
  SetEntryAddressField(*bookData_, a, afPosition, LineText(F_Position));
  SetEntryAddressField(*bookData_, a, afCompany, LineText(F_Company));
  std::string text;
  if (displayedFormat_ != 0) {
    for (int n = 0; n < 5; ++n) {
      text += LineText(F_AddressLine[n]);
      if (n < 4) text += "\r\n";
    }
  } else {
    text = MemoText(F_Address);
  }
  SetEntryAddressText(*bookData_, a, text);
  for (int n = 0; n < 4; ++n) SetEntryAddressField(*bookData_, a, afTelephone1 + n, LineText(F_Phone[n]));
}

// Looks for a phone field that the template shows and that contains digits. It reads the entry's
// data, not the controls, so a number just typed counts only once it has been stored.
bool TBook::HasDialableNumber(int t) const {
  if (t < 1) return false;
  const int a = IndexOfEntryAddress(*bookData_, GetTemplateNumber(*bookData_, t));
  if (a < 0) return false;
  for (int n = 0; n < 4; ++n)
    if (IsTemplateFieldShown(*bookData_, t, 7 + n) &&
        !PhoneDigitsOnly(GetEntryAddressField(*bookData_, a, afTelephone1 + n)).empty())
      return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// Others page and notes

void TBook::B_CalledClick() {
  // Without an edit there must be a selected line to receive the call time, and the change is
  // saved at once through OKMenuClick. During an edit the time only joins the entry being edited
  // and waits for the user to finish.
  if (ReadOnly()) return;
  if (!edit_.Editing() && !HasSelectedLine()) {
    MessageBeep();
    return;
  }
  SetLastCalledNow(*bookData_);
  if (!edit_.Editing()) OKMenuClick();
  SetLineText(F_Called, GetLastCalledText(*bookData_));
}

void TBook::TStampClick() {
  if (ReadOnly()) return;
  TEditController::TForceFastEdit force(edit_);
  if (shownPage_ != 1) ShowEntryPage(1);
  // The edit starts first: starting a new entry blanks the page.
  if (!edit_.Editing()) BeginEditOnTyping();
  InsertTimeStamp();
  F_Notes->setFocus();
}

void TBook::InsertTimeStamp() {
  const QString stamp = FromAnsi(FormatDateTime(Options().TimeStamp, Now()));
  // The stamp line and an empty line after it, where the caret waits for the note.
  QTextCursor c = F_Notes->textCursor();
  // At the top, the stamp "S" before an old note "x" gives the lines "S", blank and "x". The caret
  // goes back to the start and then down one block, onto the blank line.
  if (Options().TimeStampLocation) {
    c.movePosition(QTextCursor::Start);
    c.insertText(stamp + QLatin1String("\n\n"));
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextBlock);
  } else {
    c.movePosition(QTextCursor::End);
    const QString text = F_Notes->toPlainText();
    // At the end, the stamp needs a line of its own: "x" becomes "x", "S" and a blank line, while
    // notes that are empty or already end in a line break get no extra one. Inserting leaves the
    // caret on the last line.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) c.insertText(QStringLiteral("\n"));
    c.insertText(stamp + QLatin1String("\n"));
  }
  F_Notes->setTextCursor(c);
}

// Sets the notes menu to fit the moment. Commands that only read, such as copying and finding,
// stay available in a read-only book; those that change the text don't. The time stamp doesn't
// need the notes page in view, as TStampClick turns to it.
void TBook::Notes1Click() {
  const bool onNotes = shownPage_ == 1;
  const bool selection = F_Notes->textCursor().hasSelection();
  const bool hasText = !F_Notes->toPlainText().isEmpty();
  const QMimeData* clip = QApplication::clipboard()->mimeData();
  const bool clipText = clip && clip->hasText();
  Copy1->setEnabled(onNotes && selection);
  Cut1->setEnabled(onNotes && selection && !ReadOnly());
  Delete1->setEnabled(onNotes && selection && !ReadOnly());
  SelectAll1->setEnabled(onNotes && hasText);
  NotesFind1->setEnabled(onNotes && hasText);
  NotesReplace1->setEnabled(onNotes && hasText && !ReadOnly());
  TStamp->setEnabled(!ReadOnly());
  Paste1->setEnabled(clipText && onNotes && !ReadOnly());
}

// ---------------------------------------------------------------------------------------------
// Categories page

void TBook::ShowCategories() {
  // The selections made below come from the entry, and the guard keeps CatListClick from starting
  // an edit because of them.
  TEditController::TFillGuard fill(edit_);
  CatList->clear();
  const int n = GetCategoryCount(*bookData_);
  for (int i = 0; i < n; ++i) CatList->addItem(FromAnsi(GetCategoryName(*bookData_, i)));
  CatList->sortItems();
  const int carried = GetEntryCategoryCount(*bookData_);
  for (int i = 0; i < carried; ++i) {
    // Sorting breaks the link between a row and the category's index in the book, so the entry's
    // category numbers are turned into names and matched by text. A number that yields no name is
    // passed over.
    const std::string name = GetCategoryNameByNumber(*bookData_, GetEntryCategory(*bookData_, i));
    if (name.empty()) continue;
    for (QListWidgetItem* item : CatList->findItems(FromAnsi(name), Qt::MatchExactly)) item->setSelected(true);
  }
  SetCategoryColumns();
}

// Replaces the entry's whole set of categories with the selected rows. Each row is turned back
// into a number by its name, for the same reason as in ShowCategories.
void TBook::StoreCategories() {
  ClearEntryCategories(*bookData_);
  for (int row = 0; row < CatList->count(); ++row)
    if (CatList->Selected(row))
      AddEntryCategory(*bookData_, GetCategoryNumberByName(*bookData_, ToAnsi(CatList->item(row)->text())));
}

void TBook::CatListClick() {
  if (destroying_ || edit_.Filling()) return;
  if (ReadOnly()) {
    // The click has already changed the row, so in a read-only book its selection is put back to
    // what the entry says. The guard stops that correction from being handled as another click.
    const int i = CatList->ItemIndex();
    if (i >= 0 && i < CatList->count()) {
      TEditController::TFillGuard fill(edit_);
      CatList->SetSelected(i, EntryHasCategory(*bookData_, ToAnsi(CatList->item(i)->text())));
    }
    return;
  }
  if (!edit_.Editing()) BeginEditOnTyping();
}

void TBook::SetCategoryColumns() {
  if (CatList->count() == 0) return;
  const QFontMetrics fm(CatList->font());
  int widest = 0;
  for (int row = 0; row < CatList->count(); ++row)
    widest = std::max(widest, fm.horizontalAdvance(CatList->item(row)->text()));
  // Columns are as many as fit at the widest name plus 50: a name 100 wide makes columns of 150,
  // and a viewport of 480 holds three.
  const int w = widest + 50;
  CatList->SetColumns(CatList->viewport()->width() / w);
}

void TBook::SelectAllCategories1Click() {
  if (ReadOnly()) return;
  CatList->SelectAll();
  if (!edit_.Editing()) BeginEditOnTyping();
}

void TBook::ClearallSelections1Click() {
  if (ReadOnly()) return;
  CatList->UnselectAll();
  if (!edit_.Editing()) BeginEditOnTyping();
}

// Opens the book options and then brings the window up to date. If the hook returns false, the
// layout is left alone.
void TBook::CategoryMaintenance1Click() {
  if (ReadOnly() || !BookWindowHooks().ShowBookOptions) return;
  // Typed address text goes into the entry first, because RefreshEntryLayout refills the controls
  // from there.
  StoreAddressTab(ShownAddressTab());
  if (!BookWindowHooks().ShowBookOptions(*this, 3)) return;
  RefreshEntryLayout();
  // Outside an edit the entry is saved and loaded again. During one both are skipped, so the
  // user's unfinished changes are neither saved early nor lost to a reload.
  if (!edit_.Editing()) {
    OKMenuClick();
    ListBoxChange();
    SetCategoryColumns();
  }
}

// Runs like CategoryMaintenance1Click but passes 4 to the options hook. The address must be stored
// before the hook runs, while the template index still matches displayedTab_.
void TBook::TemplateMaintenance1Click() {
  if (ReadOnly() || !BookWindowHooks().ShowBookOptions) return;
  StoreAddressTab(ShownAddressTab());
  if (!BookWindowHooks().ShowBookOptions(*this, 4)) return;
  RefreshEntryLayout();
  if (!edit_.Editing()) {
    OKMenuClick();
    ListBoxChange();
    SetCategoryColumns();
  }
}

// Needs an address tab, since the hook edits the template behind it.
void TBook::EditAddressFormat1Click() {
  const int t = ShownAddressTab();
  if (ReadOnly() || t < 1 || !BookWindowHooks().EditAddressTemplate) return;
  StoreAddressTab(t);
  if (!BookWindowHooks().EditAddressTemplate(*this, t)) return;
  RefreshEntryLayout();
  if (!edit_.Editing()) {
    OKMenuClick();
    ListBoxChange();
  }
}
