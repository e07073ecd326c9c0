/*
 * Drives TDocumentFile through opening, counting changes, saving, renaming, locking, reloading and
 * closing, using real files in a temporary directory. A fake store writes a short text on each
 * successful save, and a recording UI feeds in queued answers and keeps the messages, progress
 * texts and beeps for checking. Three callbacks turn lock decisions, indicator changes and the
 * storing of window settings into counters and a list. Open has to come before saving, locking,
 * reloading or closing, because it takes in the title, file date and lock state those steps work
 * from.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CommonFiles.h"
#include "core/DocumentFile.h"
#include "core/ProgramSettings.h"
#include "core/Strings.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

namespace {

// A document that writes a few bytes to its file and records what it was asked.
class TFakeStore : public IDocumentStore {
 public:
  std::string FileName() const override { return fileName; }
  void SetFileName(const std::string& name) override { fileName = name; }
  // Answers the number of changes since the last successful save. Auto-save is measured against
  // this count: with an interval of 3, the call that answers 3 leads to a save.
  int MarkUpdated() override {
    modified = true;
    return ++changes;
  }
  bool IsModified() const override { return modified; }
  // The request is recorded before its outcome is decided, so a refused save still appears in
  // saves. A refused save leaves the file, the change count and the modified flag as they were; a
  // successful one resets both and writes the request number, "saved 1" for the first.
  bool Save(bool makeBackup) override {
    saves.push_back(makeBackup);
    if (!saveSucceeds) return false;
    WriteBytes(fileName, "saved " + std::to_string(saves.size()));
    modified = false;
    changes = 0;
    return true;
  }

  std::string fileName;
  int changes = 0;
  bool modified = false;
  bool saveSucceeds = true;
  std::vector<bool> saves;  // the backup flag of each save asked
};

// Looks at the owner's permission bit instead of trying to write, since the superuser can write
// even to a file of mode 0444. A missing file counts as not writable.
bool Writable(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

// Gives the file a modification time of this many seconds after the epoch.
void SetFileTime(const std::string& file, long seconds) {
  // The first entry is the access time, the second the modification time. With zero nanoseconds,
  // the date read back is exactly the seconds times 1,000,000,000.
  const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

void SetWritable(const std::string& file, bool writable) { ::chmod(file.c_str(), writable ? 0644 : 0444); }

class DocumentFileTest : public ::testing::Test {
 protected:
  // The members already exist when this body runs, so doc_ was built before the store had a name.
  // It knows nothing of the file until a test calls Open.
  DocumentFileTest() {
    store_.fileName = dir_.File("people.adr");
    WriteBytes(store_.fileName, "first");
    doc_.LockStateChanged = [this] { ++lockDecisions_; };
    doc_.ModifiedChanged = [this](bool modified) { indicator_.push_back(modified); };
    doc_.BeforeSave = [this] { ++windowSettingsStored_; };
    // The list lives outside the fixture and would carry entries over from an earlier test. The
    // closing tests look at its first slot and need it blank.
    for (auto& item : MRUList()) item = TMRUItem{};
  }

  // The extension marks backup copies, "ADR" becomes the type in the list of recent files, and %s
  // in the question is filled with the full file name.
  TDocumentKind Kind() const { return {".BAK", 440, 83, "ADR", "Could not save %s. Close anyway?"}; }

  TScopedOptions options_;
  TRecordingUI ui_;
  TTempDir dir_;
  TFakeStore store_;
  // Declared after the store, so it is built later and destroyed earlier, and the store it was
  // given outlives it.
  TDocumentFile doc_{Kind(), store_};
  int lockDecisions_ = 0;
  int windowSettingsStored_ = 0;
  // The values passed to ModifiedChanged in order, repeats included; the last one is the current
  // state of the indicator.
  std::vector<bool> indicator_;
};

// ---------------------------------------------------------------------------------------------
// Opening and the lock state

TEST_F(DocumentFileTest, OpenTakesTitleDateAndLockStateFromTheFile) {
  doc_.Open(false);
  // The title is the file name without its folder, in capitals, although the file on disk is
  // "people.adr".
  EXPECT_EQ(doc_.FileTitle(), "PEOPLE.ADR");
  EXPECT_EQ(doc_.FileTitleWithoutExtension(), "PEOPLE");
  EXPECT_FALSE(doc_.ReadOnly());
  EXPECT_EQ(doc_.FileDate(), FileModificationTime(store_.fileName));
  EXPECT_GT(doc_.FileDate(), 0);
  EXPECT_EQ(lockDecisions_, 1);
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(DocumentFileTest, LockStateFollowsTheArgumentTheFileAndTheBackupExtension) {
  struct Case {
    const char* name;
    const char* file;
    bool openedReadOnly;
    bool fileWritable;
    bool locked;
    bool backupMessage;
  } cases[] = {
      {"writable", "a.adr", false, true, false, false},
      {"opened read-only", "b.adr", true, true, true, false},
      {"file without write permission", "c.adr", false, false, true, false},
      {"backup copy, any letter case", "d.bAk", false, true, true, true},
      {"backup copy opened read-only: no message", "e.BAK", true, true, true, false},
      {"missing file counts as writable", "", false, true, false, false},
  };
  // The rows call DecideLockState directly, without Open, and share one document, so each decision
  // must replace the one before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.messages.clear();
    // An empty name marks the row whose file is not created.
    if (*c.file) {
      store_.fileName = dir_.File(c.file);
      WriteBytes(store_.fileName, "x");
      SetWritable(store_.fileName, c.fileWritable);
    } else {
      store_.fileName = dir_.File("absent.adr");
    }
    doc_.DecideLockState(c.openedReadOnly);
    EXPECT_EQ(doc_.ReadOnly(), c.locked);
    // Stops the test on a wrong count, because the first message is read below and must exist.
    ASSERT_EQ(ui_.messages.size(), c.backupMessage ? 1u : 0u);
    if (c.backupMessage) {
      EXPECT_EQ(ui_.messages[0].heading, 1001);
      EXPECT_EQ(ui_.messages[0].kind, mkInformation);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Changes and saving

TEST_F(DocumentFileTest, TheChangeThatReachesTheIntervalSavesWithoutBackup) {
  Options().AutoSave = true;
  Options().AutoSaveInterval = 3;
  doc_.Open(false);
  doc_.NoteChange();
  doc_.NoteChange();
  EXPECT_TRUE(store_.saves.empty());
  // The indicator is told of each change, even when it already shows the document as modified.
  EXPECT_EQ(indicator_, (std::vector<bool>{true, true}));
  // The third change makes the count equal to the interval of 3, so the save happens inside this
  // call and the indicator goes back to false.
  doc_.NoteChange();
  EXPECT_EQ(store_.saves, std::vector<bool>{false});
  EXPECT_EQ(windowSettingsStored_, 1);
  EXPECT_FALSE(indicator_.back());
}

TEST_F(DocumentFileTest, WithoutAutoSaveChangesOnlyCount) {
  Options().AutoSave = false;
  // An interval of 1 would save on the first change if the option were on, so five counted changes
  // show that AutoSave alone holds the saving back.
  Options().AutoSaveInterval = 1;
  doc_.Open(false);
  for (int i = 0; i < 5; ++i) doc_.NoteChange();
  EXPECT_TRUE(store_.saves.empty());
  EXPECT_EQ(store_.changes, 5);
}

TEST_F(DocumentFileTest, ALockedDocumentCountsNothingAndNeverSaves) {
  Options().AutoSave = true;
  Options().AutoSaveInterval = 1;
  doc_.Open(true);
  doc_.NoteChange();
  // Saving a locked document answers true although nothing is written. Callers must not take true
  // as proof that the file was updated.
  EXPECT_TRUE(doc_.Save(true));
  EXPECT_EQ(store_.changes, 0);
  EXPECT_TRUE(store_.saves.empty());
  EXPECT_EQ(windowSettingsStored_, 0);
  EXPECT_EQ(ReadBytes(store_.fileName), "first");
}

TEST_F(DocumentFileTest, SaveShowsProgressStoresTheWindowFirstAndTakesTheNewDate) {
  doc_.Open(false);
  // A file time of 1000 seconds makes the date after the save certain to differ. Setup and save
  // may otherwise fall within the same tick of the file system's clock.
  SetFileTime(store_.fileName, 1000);
  // Opened again so that the document holds the date just set, not the one from the setup.
  doc_.Open(false);
  const std::int64_t before = doc_.FileDate();
  EXPECT_TRUE(doc_.Save(true));
  EXPECT_EQ(store_.saves, std::vector<bool>{true});
  EXPECT_EQ(windowSettingsStored_, 1);
  ASSERT_EQ(ui_.progress.size(), 1u);
  EXPECT_NE(ui_.progress[0].find("Saving"), std::string::npos);
  EXPECT_EQ(ui_.restores, 1);
  EXPECT_EQ(ui_.cursor, crDefault);
  EXPECT_NE(doc_.FileDate(), before);
  EXPECT_EQ(doc_.FileDate(), FileModificationTime(store_.fileName));
}

TEST_F(DocumentFileTest, AFailedSaveKeepsTheDateAndTheIndicator) {
  doc_.Open(false);
  doc_.NoteChange();
  const std::int64_t before = doc_.FileDate();
  store_.saveSucceeds = false;
  EXPECT_FALSE(doc_.Save(false));
  // The old date stays because the file was not replaced, and the indicator still shows the change
  // that was not saved.
  EXPECT_EQ(doc_.FileDate(), before);
  EXPECT_TRUE(indicator_.back());
  // The screen is restored after a failed save just as after a successful one.
  EXPECT_EQ(ui_.restores, 1);
}

// ---------------------------------------------------------------------------------------------
// Save As

TEST_F(DocumentFileTest, SaveAsRefusesAFileOpenElsewhereAndChangesNothing) {
  doc_.Open(false);
  const std::string other = dir_.File("other.adr");
  // The second argument tells that the target is open elsewhere. The refusal must come before the
  // rename, or the store would be left pointing at the other file.
  EXPECT_FALSE(doc_.SaveAs(other, true));
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1000);
  EXPECT_NE(ui_.messages[0].text.find(other), std::string::npos);
  EXPECT_EQ(store_.fileName, dir_.File("people.adr"));
  EXPECT_EQ(doc_.FileTitle(), "PEOPLE.ADR");
  EXPECT_TRUE(store_.saves.empty());
}

TEST_F(DocumentFileTest, SaveAsRenamesDecidesTheLockAndSaves) {
  // Starts locked on purpose. SaveAs has to decide the lock state again for the new name before it
  // saves, or the save would be skipped as for a locked document while still answering true.
  doc_.Open(true);
  const std::string other = dir_.File("Other.adr");
  EXPECT_TRUE(doc_.SaveAs(other, false));
  EXPECT_EQ(store_.fileName, other);
  EXPECT_EQ(doc_.FileTitle(), "OTHER.ADR");
  EXPECT_FALSE(doc_.ReadOnly());  // a new name is not opened read-only
  EXPECT_EQ(store_.saves, std::vector<bool>{false});
  EXPECT_EQ(ReadBytes(other), "saved 1");
}

TEST_F(DocumentFileTest, SaveAsOntoABackupNameLocksAndDoesNotSave) {
  doc_.Open(false);
  // The extension matches ".BAK" in any letter case, so the new name is locked before the save.
  // The answer is true, yet no file appears under that name.
  EXPECT_TRUE(doc_.SaveAs(dir_.File("copy.bak"), false));
  EXPECT_TRUE(doc_.ReadOnly());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_TRUE(store_.saves.empty());
  EXPECT_FALSE(FileExists(dir_.File("copy.bak")));
}

// ---------------------------------------------------------------------------------------------
// Lock

TEST_F(DocumentFileTest, LockSavesThenTakesTheWritePermissionAndUnlockGivesItBack) {
  doc_.Open(false);
  doc_.NoteChange();
  // The save must come before the lock, because a locked document is not saved. The noted change
  // would otherwise not reach the file.
  ASSERT_TRUE(doc_.ToggleLock());
  EXPECT_EQ(store_.saves, std::vector<bool>{false});
  EXPECT_FALSE(Writable(store_.fileName));
  EXPECT_TRUE(doc_.ReadOnly());
  // The save changed the file's time. If the document kept the older date, the next
  // ReloadIfChanged would take its own save for a change from outside.
  EXPECT_EQ(doc_.FileDate(), FileModificationTime(store_.fileName));

  ASSERT_TRUE(doc_.ToggleLock());
  EXPECT_EQ(store_.saves.size(), 1u);  // a locked document is not saved
  EXPECT_TRUE(Writable(store_.fileName));
  EXPECT_FALSE(doc_.ReadOnly());
}

TEST_F(DocumentFileTest, AFailedSaveBeforeLockingLeavesTheFileWritable) {
  doc_.Open(false);
  // No change was noted here, yet the failure is still met: ToggleLock asks for a save whether or
  // not the document is modified.
  store_.saveSucceeds = false;
  EXPECT_FALSE(doc_.ToggleLock());
  EXPECT_TRUE(Writable(store_.fileName));
  EXPECT_FALSE(doc_.ReadOnly());
}

// ---------------------------------------------------------------------------------------------
// Reload

TEST_F(DocumentFileTest, ReloadRunsOnlyForALockedDocumentWhoseFileChanged) {
  int reads = 0;
  // Stands in for reading the file again; the count shows whether the document got as far as
  // calling it.
  auto reload = [&reads](std::string&) {
    ++reads;
    return true;
  };
  doc_.Open(false);
  SetFileTime(store_.fileName, 5000);
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));  // writable
  EXPECT_EQ(reads, 0);

  // Opening takes in the time of 5000 seconds, so the file counts as unchanged although its time
  // was set after the first Open.
  doc_.Open(true);
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));  // unchanged
  EXPECT_EQ(reads, 0);

  SetFileTime(store_.fileName, 6000);
  // The document is locked and its file has changed, so the closing flag alone holds the reload
  // back. Once it is cleared, the same call goes through.
  doc_.SetClosing(true);
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));  // closing
  doc_.SetClosing(false);
  EXPECT_EQ(reads, 0);

  EXPECT_TRUE(doc_.ReloadIfChanged(reload));
  EXPECT_EQ(reads, 1);
  // File dates are kept in nanoseconds since the epoch, so 6000 seconds become 6,000,000,000,000.
  EXPECT_EQ(doc_.FileDate(), 6000LL * 1'000'000'000);
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));  // taken
  EXPECT_EQ(reads, 1);

  std::remove(store_.fileName.c_str());
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));  // gone: not reloaded
  EXPECT_EQ(reads, 1);
}

TEST_F(DocumentFileTest, AFailedReloadKeepsTheDateIsShownOnceAndIsTriedAgain) {
  doc_.Open(true);
  const std::int64_t before = doc_.FileDate();
  SetFileTime(store_.fileName, 7000);
  bool succeed = false;
  int reads = 0;
  // Captures by reference, so changing succeed later alters what the next call answers. The reason
  // is filled in on success as well, where it must not be shown.
  auto reload = [&](std::string& reason) {
    ++reads;
    reason = "is damaged";
    return succeed;
  };
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));
  // Since the failed reload kept the old date, the file still counts as changed and is read again.
  // Two reads but one message: the repeated failure stays silent.
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(doc_.FileDate(), before);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1001);
  EXPECT_EQ(ui_.messages[0].text, "PEOPLE.ADR is damaged");

  succeed = true;
  EXPECT_TRUE(doc_.ReloadIfChanged(reload));
  EXPECT_EQ(doc_.FileDate(), 7000LL * 1'000'000'000);
  // A later failure is shown again.
  SetFileTime(store_.fileName, 8000);
  succeed = false;
  EXPECT_FALSE(doc_.ReloadIfChanged(reload));
  EXPECT_EQ(ui_.messages.size(), 2u);
}

// ---------------------------------------------------------------------------------------------
// Closing

TEST_F(DocumentFileTest, CloseQueryRefusesInOrderAndAsksWhileEditing) {
  struct Case {
    const char* name;
    // The facts in order: selection in use, call logged, editing. They are tested in that order
    // and the first one set decides, so the row with all three set only beeps.
    TCloseQueryFacts facts;
    int answer;
    bool allowed;
    int heading;  // of the one message shown, 0 for none
    int beeps;
    bool editCancelled;
  } cases[] = {
      {"nothing holds it", {}, mrNone, true, 0, 0, false},
      {"selection in use beeps", {true, true, true}, mrYes, false, 0, 1, false},
      {"call logged", {false, true, true}, mrYes, false, 1000, 0, false},
      {"editing, No", {false, false, true}, mrNo, false, 1007, 0, false},
      {"editing, Yes cancels the edit", {false, false, true}, mrYes, true, 1007, 0, true},
  };
  doc_.Open(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.messages.clear();
    // A row that asks nothing leaves its answer in the queue. Without this, the mrYes of the "call
    // logged" row would answer the question in the "editing, No" row.
    ui_.answers.clear();
    ui_.beeps = 0;
    ui_.Answer(c.answer);
    bool cancelled = false;
    EXPECT_EQ(doc_.QueryClose(c.facts, [&cancelled] { cancelled = true; }), c.allowed);
    EXPECT_EQ(ui_.beeps, c.beeps);
    EXPECT_EQ(cancelled, c.editCancelled);
    ASSERT_EQ(ui_.messages.size(), c.heading ? 1u : 0u);
    if (c.heading) {
      EXPECT_EQ(ui_.messages[0].heading, c.heading);
    }
    if (c.heading == 1007) {
      EXPECT_NE(ui_.messages[0].text.find(store_.fileName), std::string::npos);
    }
  }
  EXPECT_TRUE(store_.saves.empty());
  // QueryClose only gives permission. Saving and setting the closing state are left to CloseSave.
  EXPECT_FALSE(doc_.Closing());
}

TEST_F(DocumentFileTest, CloseSavesWithTheBackupAndListsTheFile) {
  doc_.Open(false);
  // The save is asked with a backup even though no change was noted.
  EXPECT_TRUE(doc_.CloseSave());
  EXPECT_TRUE(doc_.Closing());
  EXPECT_EQ(store_.saves, std::vector<bool>{true});
  EXPECT_EQ(MRUList()[0].Name, store_.fileName);
  EXPECT_EQ(MRUList()[0].Type, "ADR");
}

TEST_F(DocumentFileTest, AFailedClosingSaveAsksAndNoKeepsTheWindow) {
  doc_.Open(false);
  store_.saveSucceeds = false;
  ui_.Answer(mrNo);
  EXPECT_FALSE(doc_.CloseSave());
  // Answering No has to clear the closing state again, because ReloadIfChanged does nothing while
  // it is set.
  EXPECT_FALSE(doc_.Closing());
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 1007);
  EXPECT_EQ(ui_.messages[0].text, "Could not save " + store_.fileName + ". Close anyway?");
  EXPECT_TRUE(MRUList()[0].Name.empty());

  ui_.Answer(mrYes);
  // The save fails again, but Yes closes all the same, and the file is still put on the recent
  // list.
  EXPECT_TRUE(doc_.CloseSave());
  EXPECT_TRUE(doc_.Closing());
  EXPECT_EQ(MRUList()[0].Name, store_.fileName);
}

// ---------------------------------------------------------------------------------------------
// Files a save cannot replace as the user expects

TEST_F(DocumentFileTest, AFileWithSeveralNamesIsToldOfBeforeItsFirstSave) {
  // A hard link, so both names lead to the same file and its link count is 2.
  ASSERT_EQ(::link(store_.fileName.c_str(), dir_.File("other name.adr").c_str()), 0);
  doc_.Open(true);
  EXPECT_TRUE(ui_.messages.empty()) << "a locked document is never saved";
  // The notice comes at opening, before anything is written, and the document stays writable.
  doc_.Open(false);
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_EQ(ui_.messages[0].heading, 4003);
  EXPECT_NE(ui_.messages[0].text.find(store_.fileName), std::string::npos);
  EXPECT_FALSE(doc_.ReadOnly());
  EXPECT_TRUE(store_.saves.empty());
}

// Decides the lock state of a writable book in a folder that only its owner may write to, as a
// user who is not that owner; answers 0 when it was locked with string 4004, otherwise a code.
int LockStateInForeignFolder(const std::string& book) {
  TRecordingUI ui;
  TFakeStore store;
  store.fileName = book;
  TDocumentFile doc({".BAK", 440, 83, "ADR", "%s"}, store);
  doc.Open(false);
  // Failures are reported as codes because this may run in a forked child, where a failed
  // expectation would be recorded in the child's memory and lost to the parent.
  if (!doc.ReadOnly()) return 2;
  if (ui.messages.size() != 1 || ui.messages[0].heading != 1001 || ui.messages[0].kind != mkInformation) return 3;
  if (ui.messages[0].text != FmtLoadStr(4004, {book})) return 4;
  // Closing a locked document must write nothing: no save is asked and the file still reads
  // "book".
  doc.CloseSave();
  return store.saves.empty() && ReadBytes(book) == "book" ? 0 : 5;
}

TEST_F(DocumentFileTest, ABookInAFolderWithoutWritePermissionOpensLocked) {
  const std::string folder = dir_.File("shared");
  std::filesystem::create_directory(folder);
  const std::string book = folder + "/people.adr";
  WriteBytes(book, "book");
  ::chmod(book.c_str(), 0666);  // the file itself may be written by everyone
  ::chmod(dir_.Path().c_str(), 0755);
  if (::geteuid() != 0) {
    ::chmod(folder.c_str(), 0555);
    // An expectation that does not end the test, so the folder gets its write permission back even
    // on failure. Files in a folder of mode 0555 cannot be deleted by its owner.
    EXPECT_EQ(LockStateInForeignFolder(book), 0);
    ::chmod(folder.c_str(), 0755);
    return;
  }
  // The superuser may write anywhere: the folder's owner and another user who may not.
  const passwd* other = ::getpwnam("nobody");
  if (!other || other->pw_uid == 0) GTEST_SKIP() << "no other user to open the book as";
  ::chmod(folder.c_str(), 0755);
  // Giving up the superuser's identity cannot be undone, so a child does it and the parent stays
  // able to finish the test.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group must be changed first, since the right to change it goes with the user. Leaving
    // through _exit runs no destructors, so the child does not tear down its copy of the fixture.
    if (::setgid(other->pw_gid) != 0 || ::setuid(other->pw_uid) != 0) ::_exit(1);
    ::_exit(LockStateInForeignFolder(book));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // Code 1 means the child could not switch users and nothing was tested; 2 to 5 are real failures
  // from LockStateInForeignFolder.
  if (WEXITSTATUS(status) == 1) GTEST_SKIP() << "cannot become the user " << other->pw_name;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The owner of the folder opens it writable, without a message.
  store_.fileName = book;
  doc_.Open(false);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(doc_.ReadOnly());
}

}  // namespace
