// The layout objects' property editors: the border width rule, colours outside the table, the
// data editor's field order and joins, the field chooser, the picture chooser's refusals and
// preview, the date and page-number formats, the keyboard of every editor, and which editor
// each kind of object opens.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <functional>
#include <memory>
#include <set>

#include "core/LayoutList.h"
#include "core/LayoutObjects.h"
#include "core/tests/support/BookFixture.h"
#include "layout/AddDataDlg.h"
#include "layout/DataPropDlg.h"
#include "layout/DatePropDlg.h"
#include "layout/GrapPropDlg.h"
#include "layout/LayoutObjectCreate.h"
#include "layout/LayoutObjectView.h"
#include "layout/LinePropDlg.h"
#include "layout/ObjectEditing.h"
#include "layout/RectPropDlg.h"
#include "layout/TextInputDlg.h"
#include "layout/TextPropDlg.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"

namespace {

template <class T>
T* Child(QDialog& d, const char* name) {
  T* w = d.findChild<T*>(QLatin1String(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Fills TBoxStyle in the order of its fields: background colour and style, then border colour,
// style and width.
TBoxStyle Style(TColor background, int backgroundStyle, TColor border, int borderStyle, int width) {
  return {background, backgroundStyle, border, borderStyle, width};
}

using PropertyEditorsTest = BookFixture;

TEST_F(PropertyEditorsTest, WiderBordersAreSolidAndOnlyWidthOneChoosesAStyle) {
  // One row per editor and starting width. The make function also calls FormShow, so enabledAtShow
  // describes the editor as it opens, and the two last members describe it after newWidth is set.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<TPropertyDlg>(const TBoxStyle&)> make;
    int startWidth;
    bool enabledAtShow;
    int newWidth;
    bool enabledAfter;
    int styleAfter;
  };
  const auto line = [](const TBoxStyle& s) {
    auto d = std::make_unique<TLinePropDlg>(nullptr, "Vertical Line");
    d->FormShow(s);
    return std::unique_ptr<TPropertyDlg>(std::move(d));
  };
  const auto data = [](const TBoxStyle& s) {
    TFieldsList fields;
    AddField("Surname", 2, 0, true, fields);
    auto d = std::make_unique<TDataPropDlg>(nullptr, 1, fields);
    d->FormShow(s);
    return std::unique_ptr<TPropertyDlg>(std::move(d));
  };
  const auto rect = [](const TBoxStyle& s) {
    auto d = std::make_unique<TRectPropDlg>(nullptr, QStringLiteral("Rectangle Property Editor"));
    d->FormShow(s);
    return std::unique_ptr<TPropertyDlg>(std::move(d));
  };
  // Lines and rectangles allow a style only at width 1. A wider border becomes solid, index 0, and
  // going back to 1 doesn't bring the old style 2 back. The data editor differs: shown at 4 it
  // leaves the style enabled until the width changes, and at width 0 it disables the style but
  // keeps index 2.
  const Case cases[] = {
      {"line to 3", line, 1, true, 3, false, 0},
      {"line back to 1", line, 3, false, 1, true, 0},
      {"data to 0", data, 1, true, 0, false, 2},
      {"data shown at 4 until changed", data, 4, true, 2, false, 0},
      {"rectangle shown at 2", rect, 2, false, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The border style starts at 2, not 0, so that a reset to solid can be seen.
    auto dlg = c.make(Style(0, 0, 0, 2, c.startWidth));
    EXPECT_EQ(dlg->Border->Style->isEnabled(), c.enabledAtShow);
    // A spin box signals only a real change, so newWidth differs from startWidth in every row.
    dlg->Border->Width->setValue(c.newWidth);
    EXPECT_EQ(dlg->Border->Style->isEnabled(), c.enabledAfter);
    EXPECT_EQ(dlg->Border->Style->currentIndex(), c.styleAfter);
  }
}

TEST_F(PropertyEditorsTest, ColoursOutsideTheTableSelectNothingAndStay) {
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& r = static_cast<TRectPropDlg&>(d);
    // 0x123456 isn't in ColourTable, so the box has no row to select. OK must then keep the colour
    // as it was and not take one from index -1.
    EXPECT_EQ(r.Background->Colour->currentIndex(), -1);
    EXPECT_EQ(r.Border->Colour->currentIndex(), 9);  // red
    r.Border->Colour->setCurrentIndex(12);           // blue
    r.Background->Style->setCurrentIndex(6);
    return static_cast<int>(mrOK);
  });
  TBoxStyle style = Style(0x123456, 0, ColourTable[9], 0, 1);
  ASSERT_TRUE(EditRectangleProperties(style));
  // Only what was touched has changed: the background style went from 0 to 6 and the border from
  // table entry 9 to 12, while the unlisted background colour came through whole.
  EXPECT_EQ(style, Style(0x123456, 6, ColourTable[12], 0, 1));
  // A script can be given further answers after earlier ones are used up. This one serves the
  // return address editor, which shares the rectangle's dialog under another title.
  script.Answer(mrCancel);
  EXPECT_FALSE(EditReturnAddressProperties(style));
  EXPECT_EQ(script.asked.back().title, QStringLiteral("Return Address Property Editor"));
}

// Starts with two joined fields, Title and then Surname, so that moves, removals and lost joins
// can be told apart.
class DataEditorTest : public PropertyEditorsTest {
 protected:
  void SetUp() override {
    PropertyEditorsTest::SetUp();
    AddField("Title", 0, 0, true, fields_);
    AddField("Surname", 2, 0, true, fields_);
  }
  std::vector<QString> Listed(const TDataPropDlg& d) const {
    std::vector<QString> names;
    for (int i = 0; i < d.Fields->count(); ++i) names.push_back(d.Fields->item(i)->text());
    return names;
  }
  TFieldsList fields_;
};

TEST_F(DataEditorTest, FieldsMoveWithinTheListAndOneIsAlwaysLeft) {
  TDataPropDlg d(nullptr, 1, fields_);
  d.FormShow(TBoxStyle{});
  EXPECT_EQ(d.Fields->currentRow(), 0);
  EXPECT_TRUE(d.SingleLine->isChecked());
  EXPECT_FALSE(d.UpBtn->isEnabled());
  // The handlers are called directly, which a disabled button doesn't prevent. They therefore have
  // to check the ends of the list themselves.
  d.UpBtnClick();  // the first up: nothing
  EXPECT_EQ(Listed(d), (std::vector<QString>{"Title", "Surname"}));
  d.DownBtnClick();
  EXPECT_EQ(Listed(d), (std::vector<QString>{"Surname", "Title"}));
  // The selection moves with the field: Title went from row 0 to row 1 and is still selected.
  EXPECT_EQ(d.Fields->currentRow(), 1);
  EXPECT_FALSE(d.DownBtn->isEnabled());
  d.DownBtnClick();  // the last down: nothing
  EXPECT_EQ(Listed(d), (std::vector<QString>{"Surname", "Title"}));
  d.RemoveBtnClick();
  EXPECT_EQ(Listed(d), (std::vector<QString>{"Surname"}));
  // Removing the last row moves the selection up to the one that is left. That last field can't be
  // removed, by the button or by the handler.
  EXPECT_EQ(d.Fields->currentRow(), 0);
  EXPECT_FALSE(d.RemoveBtn->isEnabled());
  d.RemoveBtnClick();
  EXPECT_EQ(Listed(d), (std::vector<QString>{"Surname"}));
}

TEST_F(DataEditorTest, AddingWithMultiLineMergeUnjoinsEveryFieldAtOK) {
  TModalScript script;
  // Answers are used in the order in which dialogs open. AddBtnClick opens the chooser while this
  // handler is still running, so the second answer serves a dialog nested inside the first.
  script.Answer([](QDialog& d) {
    auto& data = static_cast<TDataPropDlg&>(d);
    data.MultiLine->setChecked(true);
    // Title starts selected at row 0 and moves below Surname. The added field goes to the end,
    // giving Surname, Title, then code 5.
    data.DownBtnClick();
    data.AddBtnClick();
    return static_cast<int>(mrOK);
  });
  script.Answer([](QDialog& d) {
    auto& chooser = static_cast<TAddDataDlg&>(d);
    EXPECT_EQ(chooser.Fields->count(), 19);
    // The rows follow the codes, so row 5 is the field with code 5, one of the two multi-line
    // ones.
    chooser.Fields->setCurrentRow(5);
    return static_cast<int>(mrOK);
  });
  TBoxStyle style;
  ASSERT_TRUE(EditDataObjectProperties(1, fields_, style));
  ASSERT_EQ(fields_.Count(), 3);
  EXPECT_EQ(GetFieldName(0, fields_), "Surname");
  EXPECT_EQ(GetFieldName(1, fields_), "Title");
  EXPECT_EQ(fields_.At(2)->Code, 5);
  EXPECT_EQ(fields_.At(2)->Kind, fkMultiLine);
  // Both fields began joined. Choosing multi-line clears the join of each of them at OK, the new
  // one included.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(GetFieldJoin(i, fields_)) << i;
  EXPECT_EQ(script.Names(), (std::vector<QString>{"DataPropDlg", "AddDataDlg"}));
}

TEST_F(DataEditorTest, CancelKeepsTheFields) {
  TModalScript script;
  script.Answer([](QDialog& d) {
    static_cast<TDataPropDlg&>(d).RemoveBtnClick();
    return static_cast<int>(mrCancel);
  });
  TBoxStyle style;
  EXPECT_FALSE(EditDataObjectProperties(1, fields_, style));
  // The removal was made in the dialog's own list, and only OK carries it over to the caller's
  // fields.
  EXPECT_EQ(fields_.Count(), 2);
}

TEST_F(PropertyEditorsTest, TheFieldChooserOffersEntryFieldsOnly) {
  const std::vector<TChosenField> entries = DataFieldChoices(1);
  // The 19 choices have codes 0 to 18 in order, so index and code agree. Indexes 5 and 16 are
  // multi-line, and type 2 offers none.
  ASSERT_EQ(entries.size(), 19u);
  EXPECT_EQ(entries[5].Kind, fkMultiLine);
  EXPECT_EQ(entries[16].Kind, fkMultiLine);
  EXPECT_EQ(entries[4].Kind, fkSingleLine);
  EXPECT_EQ(entries[18].Code, 18);
  EXPECT_TRUE(DataFieldChoices(2).empty());
  TModalScript script;
  script.Answer(mrOK);  // nothing selected
  std::string name = "none";
  int code = -1, kind = -1;
  // OK without a selection counts as no choice: the function returns false and leaves the caller's
  // name as it was.
  EXPECT_FALSE(ChooseDataField(1, name, code, kind));
  EXPECT_EQ(name, "none");
}

class PictureChooserTest : public PropertyEditorsTest {
 protected:
  // Writes a 4 by 3 picture in BMP format whatever the extension, so skip.tif has sound contents
  // and can be left out only because of its name.
  QString Make(const std::string& name) {
    const QString path = QString::fromStdString(dir_.File(name));
    QImage(4, 3, QImage::Format_RGB32).save(path, "BMP");
    return path;
  }
};

TEST_F(PictureChooserTest, ListsPicturesWithoutRegardToCaseAndPreviewsThem) {
  const QString picture = Make("logo.bmp");
  Make("OTHER.BMP");
  QImage(5, 2, QImage::Format_RGB32).save(QString::fromStdString(dir_.File("photo.png")), "PNG");
  Make("skip.tif");
  // Opening for writing creates an empty file. The temporary QFile closes it at the end of the
  // statement, so the list finds a name without a picture behind it.
  ASSERT_TRUE(QFile(QString::fromStdString(dir_.File("broken.bmp"))).open(QIODevice::WriteOnly));
  TGrapPropDlg d(nullptr);
  d.OpenDirectory(QString::fromStdString(dir_.Path().string()));
  // The order ignores case, which puts logo.bmp before OTHER.BMP. The row numbers used below
  // depend on it.
  EXPECT_EQ(d.FileListBox1->count(), 4);  // broken.bmp, logo.bmp, OTHER.BMP, photo.png
  EXPECT_EQ(d.SizeLabel->text(), QStringLiteral("No File Selected"));
  d.SelectFile(picture);
  EXPECT_EQ(d.FileEdit->text(), QStringLiteral("logo.bmp"));
  EXPECT_EQ(d.SizeLabel->text(), QStringLiteral("Size: 4 x 3"));
  EXPECT_FALSE(d.PreviewPanel->isHidden());
  d.FileListBox1->setCurrentRow(0);  // broken.bmp
  EXPECT_EQ(d.SizeLabel->text(), QStringLiteral("Invalid Format"));
  EXPECT_TRUE(d.PreviewPanel->isHidden());
  {  // a header that claims 30000 x 30000 pixels is refused, not allocated
    // The block closes the file at its end, so the changed bytes are on disk before the dialog
    // reads them.
    QFile other(QString::fromStdString(dir_.File("OTHER.BMP")));
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    const char huge[4] = {0x30, 0x75, 0, 0};  // 30000, little-endian
    // A BMP header keeps the width at offset 18 and the height in the next four bytes, so the two
    // writes set both. 30000 is 0x7530, stored as 30 75 00 00.
    other.seek(18);
    other.write(huge, 4);
    other.write(huge, 4);
  }
  d.FileListBox1->setCurrentRow(2);
  EXPECT_EQ(d.SizeLabel->text(), QStringLiteral("Invalid Format"));
  d.FileListBox1->setCurrentRow(3);  // photo.png, a format the printing core reads
  EXPECT_EQ(d.SizeLabel->text(), QStringLiteral("Size: 5 x 2"));
  d.EnablePreview->setChecked(false);
  // With the preview switched off the label is emptied, so no size from the last picture stays
  // behind.
  d.UpdatePreview();
  EXPECT_EQ(d.SizeLabel->text(), QString());
  // The fourth filter lists every file here, so skip.tif makes the count 5.
  d.FilterComboBox1->setCurrentIndex(3);
  d.FilterChange(3);
  EXPECT_EQ(d.FileListBox1->count(), 5);
}

TEST_F(PictureChooserTest, OKRefusesWildcardsMissingFilesAndPipes) {
  const QString picture = Make("logo.bmp");
  const std::string fifo = dir_.File("pipe.bmp");
  // Opening a pipe to read waits for a writer, and there is none here. A chooser that tried to
  // read this name as a picture would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  TModalScript script;
  script.Answer([&](QDialog& d) {
    auto& g = static_cast<TGrapPropDlg&>(d);
    EXPECT_EQ(g.FileListBox1->count(), 1);  // the pipe is not listed
    // Each of the five entries must leave the dialog open and beep once, which gives the count of
    // 5 below: two wildcards, a missing name, the pipe and an empty field.
    for (const QString& typed : {QStringLiteral("/*.BMP"), QStringLiteral("lo?o.bmp"), QStringLiteral("none.bmp"),
                                 QString::fromStdString(fifo), QString()}) {
      g.FileEdit->setText(typed);
      g.OKBtnClick();
      EXPECT_TRUE(g.isVisible()) << typed.toStdString();
    }
    g.FileEdit->setText(QStringLiteral("logo.bmp"));
    g.OKBtnClick();
    // OKBtnClick has already closed the dialog with its own result, so the handler returns mrNone
    // to leave that result alone.
    return static_cast<int>(mrNone);
  });
  std::string file = fifo;  // not selected: a pipe is never a picture
  std::string start = picture.toStdString();
  // The starting file also sets the directory, which is why the bare name logo.bmp typed above is
  // found.
  ASSERT_TRUE(ChooseGraphicFile(start));
  EXPECT_EQ(start, picture.toStdString());
  EXPECT_EQ(ui_.beeps, 5);
  script.Answer([](QDialog& d) {
    EXPECT_TRUE(static_cast<TGrapPropDlg&>(d).FileListBox1->selectedItems().isEmpty());
    return static_cast<int>(mrCancel);
  });
  EXPECT_FALSE(ChooseGraphicFile(file));
  // A cancelled choice leaves the caller's path alone, even one that could not be selected.
  EXPECT_EQ(file, fifo);
}

TEST_F(PropertyEditorsTest, PageNumberFormatsGiveTheirDigits) {
  // The digits come from the precision, so "%.3d" gives 3. A missing, zero or unreadable precision
  // gives 1, so a page number has at least one digit.
  const std::pair<std::string, int> cases[] = {{"%.3d", 3}, {"%.1d", 1}, {"%.9d", 9}, {"%d", 1},
                                               {"", 1},     {"%.0d", 1}, {"%.xd", 1}};
  for (const auto& [format, digits] : cases) EXPECT_EQ(PageNumberDigits(format), digits) << format;
  TModalScript script;
  script.Answer([](QDialog& d) {
    auto& date = static_cast<TDatePropDlg&>(d);
    // The first argument true opens the notebook at its page-number side, index 1. The date side
    // is index 0.
    EXPECT_EQ(date.Notebook1->currentIndex(), 1);
    EXPECT_EQ(date.DigitsEdit->value(), 3);
    date.DigitsEdit->setValue(5);
    return static_cast<int>(mrOK);
  });
  std::string format = "%.3d";
  TBoxStyle style;
  ASSERT_TRUE(EditDateTimeProperties(true, "Page Number", format, style));
  // The format is built again from the number of digits, so 5 gives "%.5d".
  EXPECT_EQ(format, "%.5d");
  EXPECT_EQ(script.asked[0].title, QStringLiteral("Page Number Property Editor"));
}

TEST_F(PropertyEditorsTest, TheDatePreviewFollowsTheFormat) {
  TDatePropDlg d(nullptr, "Date Printed");
  d.FormShow(false, "ddddd", TBoxStyle{});
  // The expected texts hold only because the fixture fixes the clock at noon on 10 March 2024.
  EXPECT_EQ(d.PreviewPanel->text(), QStringLiteral("10/03/2024"));
  // Quoted text is copied as it stands, and nn stands for the minutes, since mm is the month.
  d.FormatEdit->setText(QStringLiteral("yyyy \"&\" hh:nn"));
  EXPECT_EQ(d.PreviewPanel->text(), QStringLiteral("2024 & 12:00"));
  d.FormatEdit->setText(QStringLiteral("\"unclosed"));  // never raises
  // A format with an unclosed quote is reached while typing, so the preview has to bear it and the
  // text is kept as typed.
  EXPECT_EQ(d.ChosenFormat(), "\"unclosed");
}

// Every editor: mnemonics reach their controls (no letter twice), Enter presses OK and Escape
// Cancel.
TEST_F(PropertyEditorsTest, EditorsAnswerTheKeyboard) {
  TFieldsList fields;
  AddField("Surname", 2, 0, true, fields);
  // Makers rather than dialogs, because each editor is built three times: once to examine its
  // letters and once for each key, as a modal run uses a dialog up.
  std::vector<std::function<std::unique_ptr<QDialog>()>> makers = {
      [] { return std::make_unique<TLinePropDlg>(nullptr, "Horizontal Line"); },
      [&] { return std::make_unique<TDataPropDlg>(nullptr, 1, fields); },
      [] { return std::make_unique<TAddDataDlg>(nullptr, 1); },
      [] { return std::make_unique<TTextPropDlg>(nullptr); },
      [] { return std::make_unique<TGrapPropDlg>(nullptr); },
      [] { return std::make_unique<TDatePropDlg>(nullptr, "Date"); },
      [] { return std::make_unique<TRectPropDlg>(nullptr, QStringLiteral("Rectangle Property Editor")); },
  };
  for (const auto& make : makers) {
    const std::unique_ptr<QDialog> probe = make();
    SCOPED_TRACE(probe->objectName().toStdString());
    std::set<QChar> letters;
    // Takes the character after the first & in lower case, so "&Width" and "&what" would clash on
    // w. The insert fails for a letter already used in this dialog.
    auto mnemonic = [&](const QString& text) {
      const int at = text.indexOf(u'&');
      if (at < 0 || at + 1 >= text.size()) return;
      EXPECT_TRUE(letters.insert(text[at + 1].toLower()).second) << text.toStdString();
    };
    for (QLabel* label : probe->findChildren<QLabel*>()) {
      if (!label->text().contains(u'&') || label->textFormat() == Qt::PlainText) continue;
      // QLabel passes a shortcut on to its buddy. Without one the & is just shown as text and the
      // key does nothing.
      EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
      mnemonic(label->text());
    }
    for (QAbstractButton* b : probe->findChildren<QAbstractButton*>()) mnemonic(b->text());
    for (QGroupBox* g : probe->findChildren<QGroupBox*>()) mnemonic(g->title());

    for (const auto& [key, okClicks] : {std::pair{Qt::Key_Return, 1}, std::pair{Qt::Key_Escape, 0}}) {
      TModalScript script;
      int clicks = 0;
      // The init-capture copies the key, since a structured binding can't be captured directly by
      // every compiler.
      script.Answer([key = key, &clicks](QDialog& d) {
        QObject::connect(d.findChild<QPushButton*>(QStringLiteral("OKBtn")), &QPushButton::clicked, [&] { ++clicks; });
        // The key goes to a setting and not to a button, because a focused button would take Enter
        // for itself. It therefore has to travel up from the control to the dialog.
        QWidget* focus = d.findChild<QSpinBox*>();
        if (!focus) focus = d.findChild<QComboBox*>();
        if (!focus) focus = d.findChild<QListWidget*>();
        // With nothing to focus, mrAbort makes both runs fail: Enter finds no click, and Escape
        // finds a result other than mrCancel.
        if (!focus) return static_cast<int>(mrAbort);
        focus->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        return static_cast<int>(mrNone);
      });
      const std::unique_ptr<QDialog> dlg = make();
      const int result = ExecModal(*dlg);
      EXPECT_EQ(clicks, okClicks);
      // Only Escape has a fixed result. For Enter the click is what counts, as an editor's OK may
      // refuse, like the picture chooser without a file.
      if (okClicks == 0) {
        EXPECT_EQ(result, mrCancel);
      }
    }
  }
}

TEST_F(PropertyEditorsTest, EachKindOpensItsEditor) {
  SetLayoutList(std::make_unique<TLayoutList>());
  struct Case {
    int kind;
    const char* dialog;
    const char* title;
  };
  // The object below is named "Field", and the line and date editors put that name in their titles
  // while the others use fixed ones. Kind 99 is no known object and falls back to the data editor.
  const Case cases[] = {
      {okDataField, "DataPropDlg", "Data Object Property Editor"},
      {okMultiLineField, "DataPropDlg", "Data Object Property Editor"},
      {99, "DataPropDlg", "Data Object Property Editor"},
      {okStaticText, "TextPropDlg", "Static Text Property Editor"},
      {okGraphic, "GrapPropDlg", "Graphic File Property Editor"},
      {okVertLine, "LinePropDlg", "Field Property Editor"},
      {okHorzLine, "LinePropDlg", "Field Property Editor"},
      {okRectangle, "RectPropDlg", "Rectangle Property Editor"},
      {okDate, "DatePropDlg", "Field Property Editor"},
      {okTimePrinted, "DatePropDlg", "Field Property Editor"},
      {okRecordLastCalled, "DatePropDlg", "Field Property Editor"},
      {okReturnAddress, "RectPropDlg", "Return Address Property Editor"},
      {okPageNumber, "DatePropDlg", "Field Property Editor"},
  };
  // Does nothing, as the views need a designer to call but this test only opens their editors.
  class TNoDesigner : public ILayoutDesigner {
    bool PlacePending(int, const QPoint&) override { return false; }
    void ObjectPressed(TLayoutObjectView&, int, bool) override {}
    void RefreshDesignerState() override {}
  } designer;
  // Declared after the designer, so the panel and the views placed on it are destroyed while the
  // designer still exists.
  QWidget panel;
  panel.resize(400, 400);
  // The editor hook is global. The setter returns the old one, which is put back at the end for
  // later tests.
  const TLayoutObjectEditor saved = SetLayoutObjectEditor(&EditLayoutObject);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto* view = new TLayoutObjectView(&panel, CreateLayoutObject(c.kind, 1, "Field", 0, false, 0), &designer);
    TModalScript script;
    int page = -1;
    script.Answer([&](QDialog& d) {
      // page stays -1 unless a date editor opens, so the check below applies only to those. Width
      // 4 is set to show that OK carries a value back into the object.
      if (auto* date = qobject_cast<TDatePropDlg*>(&d)) page = date->Notebook1->currentIndex();
      if (auto* rect = qobject_cast<TRectPropDlg*>(&d)) rect->Border->Width->setValue(4);
      return static_cast<int>(mrOK);
    });
    const bool ok = view->EditProperties();
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].objectName, QLatin1String(c.dialog));
    EXPECT_EQ(script.asked[0].title, QLatin1String(c.title));
    if (page >= 0) {
      EXPECT_EQ(page, c.kind == okPageNumber ? 1 : 0);
    }
    if (c.kind == okRectangle || c.kind == okReturnAddress) {
      EXPECT_EQ(view->Object().BorderWidth, 4);
    }
    EXPECT_EQ(ok, c.kind != okGraphic);  // the chooser's OK wants a file
  }
  SetLayoutObjectEditor(saved);
  SetLayoutList(nullptr);
}

TEST_F(PropertyEditorsTest, PlacingObjectsAsksThroughTheEditors) {
  SetLayoutList(std::make_unique<TLayoutList>());
  const TLayoutCreationDialogs savedDialogs = LayoutCreationDialogs();
  // Setting null is just the way to get the old editor before InstallLayoutObjectEditors replaces
  // it. The creation dialogs are copied first for the same reason.
  const TLayoutObjectEditor savedEditor = SetLayoutObjectEditor(nullptr);
  InstallLayoutObjectEditors();
  QWidget panel;
  panel.resize(600, 600);
  const auto place = [&](int kind) { return CreateLayoutObjectView(&panel, nullptr, 5, 5, "", 0, kind, 1, false, 0); };
  const QString picture = QString::fromStdString(dir_.File("logo.bmp"));
  QImage(300, 100, QImage::Format_RGB32).save(picture, "BMP");
  TModalScript script;
  // The four answers match the order of the place calls below: a text, the return address, a
  // picture and a second text. Moving one means moving the other.
  script.Answer([](QDialog& d) {
    static_cast<TTextPropDlg&>(d).Memo1->setPlainText(QStringLiteral("Dear Sir\nor Madam"));
    return static_cast<int>(mrOK);
  });
  script.Answer([](QDialog& d) {
    static_cast<TTextInputDlg&>(d).Memo1->setPlainText(QStringLiteral("1 High Street"));
    return static_cast<int>(mrOK);
  });
  script.Answer([&](QDialog& d) {
    auto& g = static_cast<TGrapPropDlg&>(d);
    g.FileEdit->setText(picture);
    g.OKBtnClick();
    return static_cast<int>(mrNone);
  });
  script.Answer(mrCancel);  // a second text, cancelled
  TLayoutObjectView* text = place(okStaticText);
  ASSERT_NE(text, nullptr);
  // The memo separates lines with a single line feed, but the stored field uses a carriage return
  // and a line feed.
  EXPECT_EQ(*GetFieldValue(0, text->Object().Fields), "Dear Sir\r\nor Madam");
  EXPECT_NE(place(okReturnAddress), nullptr);
  // The typed address is kept apart from the placed object, where GetReturnAddress finds it.
  EXPECT_EQ(GetReturnAddress(), "1 High Street");
  TLayoutObjectView* graphic = place(okGraphic);
  ASSERT_NE(graphic, nullptr);
  // The 300 by 100 picture is placed at a fifth of its size, 60 by 20, which keeps its
  // proportions.
  EXPECT_EQ(graphic->size(), QSize(60, 20));
  // Cancelling the dialog places no object, and the caller gets null.
  EXPECT_EQ(place(okStaticText), nullptr);
  EXPECT_EQ(script.Names(), (std::vector<QString>{"TextPropDlg", "TextInputDlg", "GrapPropDlg", "TextPropDlg"}));
  LayoutCreationDialogs() = savedDialogs;
  SetLayoutObjectEditor(savedEditor);
  SetLayoutList(nullptr);
}

}  // namespace

TEST_F(PropertyEditorsTest, TypingAtOnceGoesIntoTheFirstSettingNotToTheButtons) {
  TFieldsList fields;
  AddField("Surname", 2, 0, true, fields);
  const std::pair<std::function<std::unique_ptr<QDialog>()>, const char*> cases[] = {
      {[] { return std::make_unique<TTextPropDlg>(nullptr); }, "Memo1"},
      {[] { return std::make_unique<TTextInputDlg>(nullptr); }, "Memo1"},
      {[] { return std::make_unique<TDatePropDlg>(nullptr, "Date"); }, "FormatEdit"},
      {[&] { return std::make_unique<TDataPropDlg>(nullptr, 1, fields); }, "Fields"},
      {[] { return std::make_unique<TGrapPropDlg>(nullptr); }, "FileEdit"},
  };
  for (const auto& [make, expected] : cases) {
    const std::unique_ptr<QDialog> dlg = make();
    SCOPED_TRACE(dlg->objectName().toStdString());
    dlg->show();
    QApplication::processEvents();
    // focusWidget gives the child that will receive the keys once the window is active, so the
    // test doesn't need the window system to activate it.
    ASSERT_NE(dlg->focusWidget(), nullptr);
    EXPECT_EQ(dlg->focusWidget()->objectName(), QLatin1String(expected));
  }
}
