// The protected store of the charge-dialling account number (key "PIN" of section "Dial").
//
// The number is never written in the clear. When the desktop's Secret Service is running, the
// number goes there and the INI value only says so; otherwise the INI value holds the number
// encrypted (XSalsa20-Poly1305) with a per-user key kept in a file that only the user may read.
// A plain value left by an earlier version is still read, and replaced by the protected form the
// next time the number is written.
#pragma once

#include <string>
#include <string_view>

#include "core/CommonText.h"

class TSecretStore : public IPinAccessor {
 public:
  enum class TBackend {
    Automatic,  // the Secret Service when one is running, else the key file
    FileKey,    // the key file only; the Secret Service is never contacted
  };

  // keyFile: the per-user key of the encrypted form (created, mode 0600, at the first write).
  TSecretStore(TBackend backend, std::string keyFile);

  std::string ReadPin(const TIniFile& ini) override;
  // An empty number is stored as the empty value. False when nothing could be stored (the INI
  // value is then unchanged).
  bool WritePin(TIniFile& ini, std::string_view pin) override;

  const std::string& KeyFile() const { return keyFile_; }

  // The forms of the INI value.
  static constexpr std::string_view kSecretServiceMark = "$QDX-SS1$";
  static constexpr std::string_view kEncryptedMark = "$QDX-SB1$";

 private:
  bool SecretServiceUsable();

  TBackend backend_;
  std::string keyFile_;
  int serviceState_ = -1;  // -1 not yet asked, 0 not running, 1 running
};

// The key file of the program: QUILLDEX.KEY in the configuration directory.
std::string DefaultSecretKeyFile();
// Creates the program-wide store and installs it as the account-number accessor.
void InstallSecretStore();
