// A private configuration directory for a test: $XDG_CONFIG_HOME points at "cfg" in a temporary
// directory (so the program's own directory is cfg/quilldex), the program options start from
// their defaults with an empty recently-used list, and the program INI file is closed at the
// start and the end. The environment, the options and the list are back as they were afterwards.
#pragma once

#include <string>

#include "core/CommonFiles.h"
#include "core/ProgramSettings.h"
#include "core/tests/support/EnvVar.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

class TSettingsHome {
 public:
  TSettingsHome() : config_("XDG_CONFIG_HOME", (dir_.Path() / "cfg").string()) {
    CloseProgramIni();
    Options() = DefaultOptions();
    for (auto& item : MRUList()) item = TMRUItem{};
  }
  ~TSettingsHome() { CloseProgramIni(); }
  TSettingsHome(const TSettingsHome&) = delete;
  TSettingsHome& operator=(const TSettingsHome&) = delete;

  // The program's configuration directory and INI file.
  std::string Config() const { return (dir_.Path() / "cfg" / "quilldex").string(); }
  std::string Ini() const { return Config() + "/QUILLDEX.INI"; }
  const TTempDir& Dir() const { return dir_; }

 private:
  TTempDir dir_;
  TScopedOptions saved_;
  TEnvVar config_;
};
