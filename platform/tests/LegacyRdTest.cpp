// legacyrd.so through the program's loader: the eleven exports bound by name as the conversion
// binds them, then every behaviour of the library (the shared cases).
#include <QString>

#include "legacyrd/tests/LegacyRdCases.h"
#include "platform/LibraryLoader.h"

namespace {

// Loads the library and binds its functions. The library object is kept beside the pointers
// because they would dangle once it was unloaded. If loading fails, nothing is bound, and the
// binding test below reports the error text.
struct TBound {
  TLoadedLibrary lib;
  TLegacyRdApi api;

  TBound() {
    SetLibraryDirectory(QString::fromLocal8Bit(QDX_BIN_DIR));
    if (lib.Load(kLegacyRdFileName)) {
      lib.Bind(kDllLoadBook, api.LoadBook);
      lib.Bind(kDllFreeBook, api.FreeBook);
      lib.Bind(kDllGetEntryCount, api.GetEntryCount);
      lib.Bind(kDllGetSettings, api.GetSettings);
      lib.Bind(kDllGetRecord, api.GetRecord);
      lib.Bind(kDllGetAddress, api.GetAddress);
      lib.Bind(kDllGetIndexField, api.GetIndexField);
      lib.Bind(kDllGetDefaultIndex, api.GetDefaultIndex);
      lib.Bind(kDllGetDocumentCount, api.GetDocumentCount);
      lib.Bind(kDllGetDocumentDesc, api.GetDocumentDesc);
      lib.Bind(kDllGetDocumentFileName, api.GetDocumentFileName);
    }
    // The directory is needed only during the load, so the default is restored at once for the
    // other tests.
    SetLibraryDirectory(QString());
  }
};

// Created on the first call and shared from then on, so the function pointers stay valid until the
// program ends.
TBound& Bound() {
  static TBound bound;
  return bound;
}

TEST(LegacyRdBinding, AllElevenExportsAreFoundByName) {
  TBound& b = Bound();
  EXPECT_TRUE(b.lib.Ok()) << b.lib.ErrorText();
  EXPECT_TRUE(b.api.Complete());
}

TEST(LegacyRdBinding, NamesAreLookedUpInUpperCase) {
  SetLibraryDirectory(QString::fromLocal8Bit(QDX_BIN_DIR));
  TLoadedLibrary lib(kLegacyRdFileName);
  SetLibraryDirectory(QString());
  ASSERT_TRUE(lib.IsLoaded()) << lib.ErrorText();
  TDllGetEntryCount count = nullptr;
  EXPECT_TRUE(lib.Bind("Dll_Get_Entry_Count", count));
  // Loading the same file again gives the copy already in memory, so both look-ups must yield the
  // same address.
  EXPECT_EQ(count, Bound().api.GetEntryCount);
  EXPECT_EQ(count(), 0);
  EXPECT_TRUE(lib.Ok());
}

}  // namespace

const TLegacyRdApi& LegacyRd() { return Bound().api; }
