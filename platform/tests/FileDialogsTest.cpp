/*
 * Checks the file dialogs at three levels: the conversion of the program's filter strings into Qt
 * name filters, the Qt dialogs driven without a user, and their replacement by a scripted object.
 * The Qt tests queue answers in a TModalScript before calling OpenFile or SaveFile. A dialog that
 * comes up takes the next answer, either a fixed result or a callback that works the dialog and
 * returns its result. The queue must therefore follow the order in which the dialogs appear, and
 * script.Names() confirms that order afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include "core/UIServices.h"
#include "platform/FileDialogs.h"
#include "platform/ModalSeam.h"
#include "platform/tests/support/QtTestApp.h"
#include "platform/tests/support/ScriptedFileDialogs.h"

namespace {

// Upper case comes first, then lower case; the spelling as given is added as a third pattern only
// when it differs from both, as with "*.Adr". Duplicates collapse, so "*.csv; *.CSV" yields two
// patterns and not four, and the blank after the semicolon is dropped. "*.*" becomes "*", because
// a Qt wildcard with a dot matches only names that contain one.
TEST(FileDialogsTest, PatternsInBothCases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"*.ADR", "*.ADR *.adr"},
      {"*.WMF;*.BMP", "*.WMF *.wmf *.BMP *.bmp"},
      {"*.Adr", "*.ADR *.adr *.Adr"},
      {"*.*", "*"},
      {"*", "*"},
      {"*.csv; *.CSV", "*.CSV *.csv"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BothCasePatterns(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Descriptions and patterns alternate between the bars, and each pair gives one Qt filter with its
// patterns in the last parentheses. Parentheses in the description stay as text, even when they
// look like a pattern. An empty string gives an empty list, not a list with one empty filter.
TEST(FileDialogsTest, ProgramFiltersBecomeQtFilters) {
  EXPECT_EQ(QtNameFilters(QStringLiteral("Address Books (*.ADR)|*.ADR|Backup Files (.BAK)|*.BAK|All Files (*.*)|*.*")),
            (QStringList{QStringLiteral("Address Books (*.ADR) (*.ADR *.adr)"),
                         QStringLiteral("Backup Files (.BAK) (*.BAK *.bak)"), QStringLiteral("All Files (*.*) (*)")}));
  EXPECT_EQ(QtNameFilters(QStringLiteral("Graphic Files|*.WMF;*.BMP")),
            (QStringList{QStringLiteral("Graphic Files (*.WMF *.wmf *.BMP *.bmp)")}));
  EXPECT_TRUE(QtNameFilters(QString()).isEmpty());
}

// Lower-case files are listed by an upper-case filter of the Qt dialog.
TEST(FileDialogsTest, FilterMatchesEitherCase) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // "noext" has no dot, so it is counted under "All Files" only if that filter has really become
  // "*".
  for (const char* name : {"one.adr", "TWO.ADR", "three.vdy", "noext"}) {
    QFile f(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QStringList filters = QtNameFilters(QStringLiteral("Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*"));
  // Cuts out the text of the last parentheses, since the description may have a pair of its own:
  // "Address Books (*.ADR) (*.ADR *.adr)" leaves "*.ADR *.adr". The listing is case sensitive, so
  // one.adr turns up only because the filter names the lower-case pattern too.
  const auto listed = [&](int i) {
    QString patterns = filters.at(i);
    patterns = patterns.mid(patterns.lastIndexOf(QLatin1Char('(')) + 1).chopped(1);
    return QDir(dir.path()).entryList(patterns.split(QLatin1Char(' ')), QDir::Files | QDir::CaseSensitive, QDir::Name);
  };
  // The sort by name regards case, which puts the capital T before the small o.
  EXPECT_EQ(listed(0), (QStringList{QStringLiteral("TWO.ADR"), QStringLiteral("one.adr")}));
  EXPECT_EQ(listed(1).size(), 4);
}

TEST(FileDialogsTest, QtOpenDialogWithReadOnlyBox) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString book = dir.filePath(QStringLiteral("home.adr"));
  {
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TModalScript script;
  // Runs while the dialog is up, so what the request passed on can be checked in place. The file
  // is only selected here; the returned mrOK ends the dialog.
  script.Answer([&](QDialog& d) {
    auto& dlg = static_cast<QFileDialog&>(d);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Open Address Book"));
    EXPECT_EQ(dlg.defaultSuffix(), QStringLiteral("ADR"));
    // Canonical paths are compared because the temporary directory may be reached through a
    // symbolic link.
    EXPECT_EQ(QDir(dlg.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    EXPECT_EQ(dlg.nameFilters().size(), 3);
    auto* box = dlg.findChild<QCheckBox*>(QStringLiteral("ReadOnlyCheck"));
    // An ASSERT cannot be used in a lambda that returns a value, hence the expectation followed by
    // a null check.
    EXPECT_NE(box, nullptr);
    if (box) box->setChecked(true);
    dlg.selectFile(book);
    return int(mrOK);
  });
  // Meant for the second OpenFile call, which repeats the same request.
  script.Answer(mrCancel);

  TQtFileDialogs qt;
  TFileDialogRequest request;
  request.title = QStringLiteral("Open Address Book");
  request.filter = QStringLiteral("Address Books (*.ADR)|*.ADR|Backup Files (.BAK)|*.BAK|All Files (*.*)|*.*");
  request.defaultExt = QStringLiteral("ADR");
  request.initialDir = dir.path();
  request.showReadOnly = true;
  const auto choice = qt.OpenFile(request);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(QFileInfo(choice->path).canonicalFilePath(), QFileInfo(book).canonicalFilePath());
  EXPECT_TRUE(choice->readOnly);
  EXPECT_FALSE(qt.OpenFile(request).has_value());  // cancelled
  EXPECT_EQ(script.Names(), (std::vector<QString>{"OpenDialog", "OpenDialog"}));
}

TEST(FileDialogsTest, QtSaveDialogRefusesReadOnlyFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString locked = dir.filePath(QStringLiteral("locked.adr"));
  {
    QFile f(locked);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QFile::setPermissions(locked, QFileDevice::ReadOwner);
  // Root may write to a file whatever its mode says, and then there would be nothing to refuse.
  if (QFileInfo(locked).isWritable()) GTEST_SKIP() << "running with rights that ignore file permissions";

  TModalScript script;
  bool stayedOpen = false;
  // The refusal message comes up inside accept(), so the second answer is used before this
  // callback has returned. The mrCancel then ends the dialog that the refusal left open, and
  // SaveFile returns nothing.
  script.Answer([&](QDialog& d) {
    auto& dlg = static_cast<QFileDialog&>(d);
    dlg.selectFile(locked);
    // QFileDialog declares its accept() protected; through the QDialog base it is public, and the
    // virtual call still reaches the derived one.
    static_cast<QDialog&>(dlg).accept();  // refused: a message, and the dialog stays
    stayedOpen = dlg.isVisible();
    return int(mrCancel);
  });
  script.Answer(mrOK);  // the refusal message

  TQtFileDialogs qt;
  TFileDialogRequest request;
  request.title = QStringLiteral("Save Address Book As");
  request.filter = QStringLiteral("Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*");
  request.initialDir = dir.path();
  request.refuseReadOnly = true;
  EXPECT_FALSE(qt.SaveFile(request).has_value());
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(script.Names(), (std::vector<QString>{"SaveDialog", "FileDialogRefusal"}));
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(FileDialogsTest, QtSaveDialogRefusesMissingFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath(QStringLiteral("nowhere/new.adr"));
  TModalScript script;
  bool stayedOpen = false;
  script.Answer([&](QDialog& d) {
    auto& dlg = static_cast<QFileDialog&>(d);
    dlg.selectFile(missing);
    // Shows that the dialog keeps the missing folder in the path, so the refusal that follows
    // concerns this very name.
    EXPECT_EQ(dlg.selectedFiles().value(0), missing);
    static_cast<QDialog&>(dlg).accept();
    stayedOpen = dlg.isVisible();
    return int(mrCancel);
  });
  script.Answer(mrOK);  // the refusal message
  TQtFileDialogs qt;
  TFileDialogRequest request;
  request.title = QStringLiteral("Create New Address Book");
  request.filter = QStringLiteral("Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*");
  request.initialDir = dir.path();
  EXPECT_FALSE(qt.SaveFile(request).has_value());
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(script.Names(), (std::vector<QString>{"SaveDialog", "FileDialogRefusal"}));
}

TEST(FileDialogsTest, QtSaveDialogAddsDefaultExtension) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TModalScript script;
  script.Answer([&](QDialog& d) {
    auto& dlg = static_cast<QFileDialog&>(d);
    dlg.selectFile(QStringLiteral("family"));
    static_cast<QDialog&>(dlg).accept();
    // Here accept() goes through and closes the dialog itself, so the callback has no result of
    // its own to give.
    return int(mrNone);
  });
  TQtFileDialogs qt;
  TFileDialogRequest request;
  request.filter = QStringLiteral("Address Books (*.ADR)|*.ADR|All Files (*.*)|*.*");
  request.defaultExt = QStringLiteral("ADR");
  request.initialDir = dir.path();
  const auto path = qt.SaveFile(request);
  ASSERT_TRUE(path.has_value());
  // The extension is appended in the case given by defaultExt: "family" becomes "family.ADR".
  EXPECT_EQ(QFileInfo(*path).fileName(), QStringLiteral("family.ADR"));
  EXPECT_EQ(QFileInfo(QFileInfo(*path).path()).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
}

// FileDialogs() returns the scripted object for as long as that exists; at the end of the inner
// block the Qt implementation is in force again.
TEST(FileDialogsTest, ScriptedDialogsReplaceTheQtOnes) {
  {
    TScriptedFileDialogs dialogs;
    dialogs.Answer(QStringLiteral("/tmp/a.ADR"), true);
    TFileDialogRequest request;
    request.title = QStringLiteral("Open Diary");
    const auto choice = FileDialogs().OpenFile(request);
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->path, QStringLiteral("/tmp/a.ADR"));
    EXPECT_TRUE(choice->readOnly);
    // The open request has used up the only answer, so the save request comes back empty like a
    // cancelled dialog. It is recorded in asked all the same.
    EXPECT_FALSE(FileDialogs().SaveFile(request).has_value());
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[1].kind, TScriptedFileDialogs::TKind::Save);
    EXPECT_EQ(dialogs.asked[0].request.title, QStringLiteral("Open Diary"));
  }
  EXPECT_NE(dynamic_cast<TQtFileDialogs*>(&FileDialogs()), nullptr);
}

}  // namespace
