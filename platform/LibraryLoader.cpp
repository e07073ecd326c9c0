/*
 * Wraps one dlopen handle: Load builds an absolute path and opens it, Symbol looks up exports in
 * it, and Unload closes it. Symbol records a missing export in a flag that later successful
 * look-ups do not clear, so a caller can bind many functions and check Ok() once at the end.
 */
#include "platform/LibraryLoader.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <utility>

#include "platform/TextCodec.h"

namespace {

QString& DirectoryOverride() {
  static QString directory;
  return directory;
}

QString ProgramDirectory() {
  // applicationDirPath needs an application object; before one exists, the /proc link to the
  // running program gives the directory.
  if (QCoreApplication::instance() != nullptr) return QCoreApplication::applicationDirPath();
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return QDir::currentPath();
  return FromNativePath(exe.parent_path().string());
}

std::string LastLoaderError(const char* fallback) {
  const char* text = dlerror();
  return text != nullptr ? std::string(text) : std::string(fallback);
}

}  // namespace

QString LibraryDirectory() {
  const QString& directory = DirectoryOverride();
  return directory.isEmpty() ? ProgramDirectory() : directory;
}

void SetLibraryDirectory(const QString& directory) { DirectoryOverride() = directory; }

// The source is left with a null handle, so its destructor does not close the library now held
// here.
TLoadedLibrary::TLoadedLibrary(TLoadedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      missingExport_(std::exchange(other.missingExport_, false)),
      path_(std::move(other.path_)),
      error_(std::move(other.error_)) {}

TLoadedLibrary& TLoadedLibrary::operator=(TLoadedLibrary&& other) noexcept {
  // Without this test a self-move would close the library through Unload.
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
    missingExport_ = std::exchange(other.missingExport_, false);
    path_ = std::move(other.path_);
    error_ = std::move(other.error_);
  }
  return *this;
}

bool TLoadedLibrary::Load(const std::string& fileName) {
  Unload();
  error_.clear();
  path_.clear();
  // A slash could lead out of the library directory, so only bare names pass. The previous library
  // is already closed by now.
  if (fileName.empty() || fileName.find('/') != std::string::npos) {
    error_ = "not a library file name: " + fileName;
    return false;
  }
  const QString directory = QDir(LibraryDirectory()).absolutePath();
  path_ = ToNativePath(QDir::cleanPath(directory + QLatin1Char('/') + FromNativePath(fileName)));
  dlerror();  // clear an earlier error text
  // An absolute path: the loader opens that file and searches nowhere else.
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    error_ = LastLoaderError("cannot open the library");
    return false;
  }
  return true;
}

// Addresses obtained through Symbol must not be used after this. The path and error text are kept.
void TLoadedLibrary::Unload() {
  if (handle_ != nullptr) dlclose(handle_);
  handle_ = nullptr;
  missingExport_ = false;
}

void* TLoadedLibrary::Symbol(std::string_view name) {
  if (handle_ == nullptr) {
    missingExport_ = true;
    // A failed Load has already left its reason here, which tells more than this text.
    if (error_.empty()) error_ = "library not loaded";
    return nullptr;
  }
  std::string upper(name);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  dlerror();
  void* address = dlsym(handle_, upper.c_str());
  if (address == nullptr) {
    missingExport_ = true;
    error_ = LastLoaderError("export missing");
    if (error_.find(upper) == std::string::npos) error_ += ": " + upper;
  }
  return address;
}
