// legacyrd.so opened with plain dlopen from the build directory, so that these tests need no Qt
// and run in the sanitizer build as well.
#include <dlfcn.h>

#include <string>

#include "legacyrd/tests/LegacyRdCases.h"

namespace {

struct TOpened {
  void* handle = nullptr;
  TLegacyRdApi api;

  TOpened() {
    const std::string path = std::string(QDX_BIN_DIR) + "/" + kLegacyRdFileName;
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return;
    auto bind = [this](const char* name, auto& fn) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
    };
    bind(kDllLoadBook, api.LoadBook);
    bind(kDllFreeBook, api.FreeBook);
    bind(kDllGetEntryCount, api.GetEntryCount);
    bind(kDllGetSettings, api.GetSettings);
    bind(kDllGetRecord, api.GetRecord);
    bind(kDllGetAddress, api.GetAddress);
    bind(kDllGetIndexField, api.GetIndexField);
    bind(kDllGetDefaultIndex, api.GetDefaultIndex);
    bind(kDllGetDocumentCount, api.GetDocumentCount);
    bind(kDllGetDocumentDesc, api.GetDocumentDesc);
    bind(kDllGetDocumentFileName, api.GetDocumentFileName);
  }
  ~TOpened() {
    if (handle != nullptr) dlclose(handle);
  }
};

}  // namespace

const TLegacyRdApi& LegacyRd() {
  static TOpened opened;
  return opened.api;
}
