/*
 * Checks the loader that opens a shared library from one set directory and looks up its functions
 * by name. The directory is global and must be set before the load; the fixture resets it after
 * each test. A failed load or look-up makes Ok() false and leaves a text in ErrorText().
 * IsLoaded() tells only whether a library is open, so it can be true while Ok() is false.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <filesystem>
#include <fstream>

#include "core/tests/support/TempDir.h"
#include "legacyrd/LegacyRd.h"
#include "platform/LibraryLoader.h"
#include "platform/TextCodec.h"
#include "stocklib/StockLib.h"

namespace {

class LibraryLoader : public ::testing::Test {
 protected:
  void TearDown() override { SetLibraryDirectory(QString()); }
  static QString BinDir() { return QString::fromLocal8Bit(QDX_BIN_DIR); }
};

TEST_F(LibraryLoader, DefaultDirectoryIsTheProgramsOwn) {
  SetLibraryDirectory(QString());
  // This link names the running executable whatever the working directory is.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(QDir(LibraryDirectory()).canonicalPath(), QDir(FromNativePath(exe.parent_path().string())).canonicalPath());
}

TEST_F(LibraryLoader, LoadsByAbsolutePathFromTheDirectory) {
  SetLibraryDirectory(BinDir());
  TLoadedLibrary lib(kStockLibFileName);
  ASSERT_TRUE(lib.IsLoaded()) << lib.ErrorText();
  EXPECT_TRUE(lib.Ok());
  EXPECT_EQ(lib.Path(), ToNativePath(QDir(BinDir()).absoluteFilePath(kStockLibFileName)));
  TPsNumberOfPapers number = nullptr;
  ASSERT_TRUE(lib.Bind("ps_number_of_papers", number));
  EXPECT_EQ(number(1), 76);
}

// The path can be read even after a failed load. It has to be absolute because the system loader
// searches its own places for a name without a slash.
TEST_F(LibraryLoader, ARelativeDirectoryBecomesAbsolute) {
  SetLibraryDirectory(QStringLiteral("."));
  TLoadedLibrary lib;
  lib.Load("no-such-library.so");
  ASSERT_FALSE(lib.Path().empty());
  EXPECT_EQ(lib.Path()[0], '/');
}

TEST_F(LibraryLoader, AMissingLibraryIsALoadFailure) {
  TTempDir dir;
  SetLibraryDirectory(FromNativePath(dir.Path().string()));
  TLoadedLibrary lib(kLegacyRdFileName);
  EXPECT_FALSE(lib.IsLoaded());
  EXPECT_FALSE(lib.Ok());
  EXPECT_NE(lib.ErrorText().find(kLegacyRdFileName), std::string::npos) << lib.ErrorText();
  TDllFreeBook freeBook = nullptr;
  // Binding without a loaded library fails quietly and leaves the pointer null.
  EXPECT_FALSE(lib.Bind(kDllFreeBook, freeBook));
  EXPECT_EQ(freeBook, nullptr);
}

TEST_F(LibraryLoader, TheSystemSearchPathIsNeverUsed) {
  // The C library is found by any search, but it is not in this directory.
  TTempDir dir;
  SetLibraryDirectory(FromNativePath(dir.Path().string()));
  TLoadedLibrary lib("libc.so.6");
  EXPECT_FALSE(lib.IsLoaded());
  // Nor does a path in the name reach outside the directory.
  SetLibraryDirectory(BinDir());
  // One object can try several names in turn; a name that climbs out of the directory, an absolute
  // one and an empty one all fail.
  EXPECT_FALSE(lib.Load("../" + std::string(kStockLibFileName)));
  EXPECT_FALSE(lib.Load("/lib/x86_64-linux-gnu/libc.so.6"));
  EXPECT_FALSE(lib.Load(""));
}

TEST_F(LibraryLoader, AFileThatIsNoLibraryIsALoadFailure) {
  TTempDir dir;
  // The file is present under the expected name, so the failure comes from opening it and not from
  // finding it.
  WriteBytes(dir.File("stocklib.so"), "not a library");
  SetLibraryDirectory(FromNativePath(dir.Path().string()));
  TLoadedLibrary lib(kStockLibFileName);
  EXPECT_FALSE(lib.IsLoaded());
  EXPECT_FALSE(lib.ErrorText().empty());
}

TEST_F(LibraryLoader, AMissingExportIsALoadFailure) {
  SetLibraryDirectory(BinDir());
  TLoadedLibrary lib(kStockLibFileName);
  ASSERT_TRUE(lib.IsLoaded()) << lib.ErrorText();
  TPsGetPaper getPaper = nullptr;
  ASSERT_TRUE(lib.Bind(kPsGetPaper, getPaper));
  // Starts with a non-null value that is never called, so the check below proves that a failed
  // Bind clears the pointer.
  TPsGetPaper missing = reinterpret_cast<TPsGetPaper>(1);
  // Differs from the real export by one letter at the end. The error text quotes the name in upper
  // case, the form in which it is looked up.
  EXPECT_FALSE(lib.Bind("PS_Get_Papers", missing));
  EXPECT_EQ(missing, nullptr);
  EXPECT_FALSE(lib.Ok());
  EXPECT_NE(lib.ErrorText().find("PS_GET_PAPERS"), std::string::npos) << lib.ErrorText();
  // A later successful look-up does not hide the failure.
  EXPECT_TRUE(lib.Bind(kPsGetPaper, getPaper));
  EXPECT_FALSE(lib.Ok());
}

// The move hands the open library over and leaves the source empty, so only one object closes it.
// After Unload a look-up returns null and not a stale address, and Ok() is false.
TEST_F(LibraryLoader, UnloadAndMoveCloseTheLibraryOnce) {
  SetLibraryDirectory(BinDir());
  TLoadedLibrary first(kStockLibFileName);
  ASSERT_TRUE(first.IsLoaded());
  TLoadedLibrary second(std::move(first));
  EXPECT_FALSE(first.IsLoaded());  // NOLINT(bugprone-use-after-move): moved-from state is defined
  EXPECT_TRUE(second.IsLoaded());
  EXPECT_NE(second.Symbol(kPsNumberOfPapers), nullptr);
  second.Unload();
  EXPECT_FALSE(second.IsLoaded());
  EXPECT_EQ(second.Symbol(kPsNumberOfPapers), nullptr);
  EXPECT_FALSE(second.Ok());
}

}  // namespace
