/*
 * Puts the C functions of the old-book reader library behind the ILegacyReader interface.
 * OpenLegacyLibrary creates the reader and lets Open load the library and bind its exports to
 * function pointers. The reader is handed out only if that succeeds, so the methods call through
 * the pointers without testing them. Each call narrows its entry numbers and codes to the 16-bit
 * integers of the exports.
 */
#include "transfer/LegacyLibrary.h"

#include <vector>

#include "legacyrd/LegacyRd.h"
#include "platform/LibraryLoader.h"

namespace {

class TLegacyLibrary : public ILegacyReader {
 public:
  bool Open() {
    if (!library_.Load(kLegacyRdFileName)) return false;
    library_.Bind(kDllLoadBook, loadBook_);
    library_.Bind(kDllFreeBook, freeBook_);
    library_.Bind(kDllGetEntryCount, entryCount_);
    library_.Bind(kDllGetSettings, settings_);
    library_.Bind(kDllGetRecord, record_);
    library_.Bind(kDllGetAddress, address_);
    library_.Bind(kDllGetIndexField, indexField_);
    library_.Bind(kDllGetDefaultIndex, defaultIndex_);
    library_.Bind(kDllGetDocumentCount, documentCount_);
    library_.Bind(kDllGetDocumentDesc, documentDesc_);
    library_.Bind(kDllGetDocumentFileName, documentFileName_);
    // The single Bind calls are not checked; Ok gives the verdict on the library after the last of
    // them.
    return library_.Ok();
  }

  bool LoadBook(const std::string& fileName, int oldVersion) override {
    return loadBook_(fileName.c_str(), static_cast<std::int16_t>(oldVersion)) != 0;
  }
  void FreeBook() override { freeBook_(); }
  int EntryCount() override { return entryCount_(); }
  void GetSettings(std::uint32_t& date1, std::uint32_t& date2, std::string& text31, std::string& text61,
                   int& value) override {
    // Zeroed buffers make text31 and text61 empty strings if the library writes nothing into them.
    char t31[kLegacyText31BufferSize] = {};
    char t61[kLegacyText61BufferSize] = {};
    std::int16_t v = 0;
    settings_(&date1, &date2, t31, t61, &v);
    text31 = t31;
    text61 = t61;
    value = v;
  }
  const char* GetRecord(int entry, int code) override {
    return record_(static_cast<std::int16_t>(entry), static_cast<std::int16_t>(code));
  }
  std::string GetAddress(int entry) override {
    std::vector<char> buffer(kLegacyAddressBufferSize, '\0');
    address_(static_cast<std::int16_t>(entry), buffer.data());
    // The last byte is forced to zero so that building the string stops inside the buffer even
    // when the library has filled it to the end.
    buffer.back() = '\0';
    return std::string(buffer.data());
  }
  int GetIndexField(int entry) override { return indexField_(static_cast<std::int16_t>(entry)); }
  int GetDefaultIndex() override { return defaultIndex_(); }
  int GetDocumentCount(int entry) override { return documentCount_(static_cast<std::int16_t>(entry)); }
  const char* GetDocumentDesc(int entry, int link) override {
    return documentDesc_(static_cast<std::int16_t>(entry), static_cast<std::int16_t>(link));
  }
  const char* GetDocumentFileName(int entry, int link) override {
    return documentFileName_(static_cast<std::int16_t>(entry), static_cast<std::int16_t>(link));
  }

 private:
  // The pointers below lead into this library and may be called only while it is loaded, so both
  // live in the same object.
  TLoadedLibrary library_;
  TDllLoadBook loadBook_ = nullptr;
  TDllFreeBook freeBook_ = nullptr;
  TDllGetEntryCount entryCount_ = nullptr;
  TDllGetSettings settings_ = nullptr;
  TDllGetRecord record_ = nullptr;
  TDllGetAddress address_ = nullptr;
  TDllGetIndexField indexField_ = nullptr;
  TDllGetDefaultIndex defaultIndex_ = nullptr;
  TDllGetDocumentCount documentCount_ = nullptr;
  TDllGetDocumentText documentDesc_ = nullptr;
  TDllGetDocumentText documentFileName_ = nullptr;
};

}  // namespace

std::unique_ptr<ILegacyReader> OpenLegacyLibrary() {
  auto library = std::make_unique<TLegacyLibrary>();
  // On failure the unique_ptr destroys the reader here, together with the library_ it holds.
  if (!library->Open()) return nullptr;
  return library;
}
