// Run-time loading of the program's own shared libraries (stocklib.so, legacyrd.so).
//
// A library is opened by its absolute path in the program's directory, never through the
// system's search for libraries; its functions are looked up by their exported names, which are
// upper case (a caller may ask in any letter case). A missing library or a missing export is a
// load failure with the loader's text; the library is closed on every path by the destructor.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// The directory the libraries are loaded from: the program's own directory unless tests set
// another one (an empty text restores the program's directory).
QString LibraryDirectory();
void SetLibraryDirectory(const QString& directory);

class TLoadedLibrary {
 public:
  TLoadedLibrary() = default;
  // Loads fileName (a bare file name such as "stocklib.so") from LibraryDirectory().
  explicit TLoadedLibrary(const std::string& fileName) { Load(fileName); }
  ~TLoadedLibrary() { Unload(); }
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;
  TLoadedLibrary(TLoadedLibrary&& other) noexcept;
  TLoadedLibrary& operator=(TLoadedLibrary&& other) noexcept;

  // Closes what was open and opens fileName; false (with ErrorText) when it cannot be opened.
  bool Load(const std::string& fileName);
  void Unload();

  bool IsLoaded() const { return handle_ != nullptr; }
  // Loaded, and every export asked for so far was found.
  bool Ok() const { return handle_ != nullptr && !missingExport_; }
  // Why the load or the last failed look-up failed.
  const std::string& ErrorText() const { return error_; }
  // The absolute path of the library (native bytes), set by Load.
  const std::string& Path() const { return path_; }

  // The address of an export, looked up by its upper-case name; null when the library is not
  // loaded or lacks it (Ok() is then false).
  void* Symbol(std::string_view name);

  // Binds fn to an export; false when it is missing (fn then null).
  template <typename Fn>
  bool Bind(std::string_view name, Fn& fn) {
    void* address = Symbol(name);
    fn = reinterpret_cast<Fn>(address);
    return address != nullptr;
  }

 private:
  void* handle_ = nullptr;
  bool missingExport_ = false;
  std::string path_;
  std::string error_;
};
