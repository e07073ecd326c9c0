// The frame shared by the export- and import-template files (QUILLDEX.TPE, QUILLDEX.TPI) in the
// configuration directory: "VA-V3", the version word, the count of templates, the templates,
// "VA-V3". The template lists read and write their own items; this frame only checks the
// envelope, bounds the count and writes the file atomically.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/Stream.h"
#include "core/WinText.h"

// The version word the program writes.
inline constexpr int kTemplateFileVersion = 10;

// The full name of a template file in a configuration directory.
std::string TemplateFileName(const std::string& configDir, std::string_view fileName);

// Reads the items between the envelope: readItems gets the stream, the file version and the count
// (already checked against the bytes left, each item at least minItemBytes long) and reads that
// many items. False when a signature, the count, an item or the length is wrong; readItems' work
// is then to be discarded by the caller.
bool ReadTemplateFile(const std::string& bytes, std::size_t minItemBytes,
                      const std::function<void(TStream&, int version, std::size_t count)>& readItems);

// The complete file contents: the envelope around writeItems' items. Raises TStreamError for more
// than 32767 templates or a text over 65534 bytes.
std::string TemplateFileBytes(std::size_t count, const std::function<void(TStream&)>& writeItems);

// Writes the file atomically. A failure is reported (beep, "Access Error" with the file and the
// reason), leaves the old file as it was and answers false.
bool SaveTemplateFile(const std::string& path, std::size_t count, const std::function<void(TStream&)>& writeItems);

// The program-wide list of one template kind, held from the opening of a wizard to its close:
// the list routines both kinds share. T has GetName() and a type; names compare with letter case
// ignored and the first match wins.
template <class TList, class T, int (T::*TypeOf)() const>
class TProgramTemplates {
 public:
  TList* List() { return list_.get(); }
  void Set(std::unique_ptr<TList> list) { list_ = std::move(list); }
  void Free() { list_.reset(); }
  int Count() const { return list_ ? list_->Count() : 0; }
  T* At(int i) { return list_ ? list_->At(i) : nullptr; }
  std::string NameAt(int i) {
    const T* item = At(i);
    return item ? item->GetName() : std::string();
  }
  int TypeAt(int i) {
    const T* item = At(i);
    return item ? (item->*TypeOf)() : 0;
  }
  int IndexOf(std::string_view name) {
    for (int i = 0; i < Count(); ++i)
      if (const T* item = At(i); item && SameText(item->GetName(), name)) return i;
    return -1;
  }
  std::unique_ptr<TList> Copy() const { return list_ ? std::make_unique<TList>(*list_) : nullptr; }
  void Apply(std::unique_ptr<TList>& backup, bool keep) {
    if (!keep && backup) list_ = std::make_unique<TList>(*backup);
    backup.reset();
  }
  T* Add(std::unique_ptr<T> item) {
    if (!list_) list_ = std::make_unique<TList>();
    return list_->At(list_->Add(std::move(item)));
  }
  void Delete(const T* item) {
    if (list_) list_->Delete(list_->IndexOf(item));
  }

 private:
  std::unique_ptr<TList> list_;
};
