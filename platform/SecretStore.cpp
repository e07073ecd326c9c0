/*
 * Keeps the account number behind an INI value whose prefix tells where the number is. WritePin
 * tries the Secret Service first and falls back to encryption with the key file; ReadPin follows
 * the prefix back to the same place and takes a value without a known prefix as the number itself.
 * Whether the service runs is asked once for each store, and reads and writes share the answer.
 * InstallSecretStore makes the program's own store and registers it with the core.
 */
#include "platform/SecretStore.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/CommonFiles.h"
#include "core/IniFile.h"

namespace {

constexpr const char* kSection = "Dial";
constexpr const char* kKey = "PIN";

// ---------------------------------------------------------------------------------------------
// The Secret Service

const SecretSchema* Schema() {
  // Built once, so that each libsecret call gets the same schema. The zeroed rest of the attribute
  // array ends the list.
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.quilldex.Setting";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"application", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"setting", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

constexpr const char* kApplication = "quilldex";
constexpr const char* kSetting = "Dial PIN";

// A session bus that is already there (never one started for us) with a Secret Service on it.
bool SecretServiceRunning() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  bool haveBus = address && *address;
  // Without the variable the bus is looked for at its usual socket, for example /run/user/1000/bus
  // when XDG_RUNTIME_DIR is /run/user/1000.
  if (!haveBus) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    haveBus = runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
  }
  if (!haveBus) return false;
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // NameHasOwner only asks the bus and starts nothing, so a service that could be activated but is
  // not running counts as absent. The call gives up after 2000 ms.
  GVariant* reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"),
                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
  bool running = false;
  if (reply) {
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    running = owned;
    g_variant_unref(reply);
  }
  g_clear_error(&error);
  g_object_unref(bus);
  return running;
}

bool StoreInService(std::string_view pin) {
  // libsecret wants a zero-terminated string, which a view does not promise; the copy is wiped
  // once the call is over.
  std::string value(pin);
  GError* error = nullptr;
  const gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT,
                                                 "QUILLDEX charge-dialling account number", value.c_str(), nullptr,
                                                 &error, "application", kApplication, "setting", kSetting, nullptr);
  WipeText(value);
  g_clear_error(&error);
  return ok;
}

bool LookupInService(std::string& pin) {
  GError* error = nullptr;
  gchar* value =
      secret_password_lookup_sync(Schema(), nullptr, &error, "application", kApplication, "setting", kSetting, nullptr);
  g_clear_error(&error);
  // Null means an error or no such entry; the caller gets false for both.
  if (!value) return false;
  pin = value;
  secret_password_free(value);  // wipes the copy of the library
  return true;
}

void ClearInService() {
  GError* error = nullptr;
  secret_password_clear_sync(Schema(), nullptr, &error, "application", kApplication, "setting", kSetting, nullptr);
  g_clear_error(&error);
}

// ---------------------------------------------------------------------------------------------
// The key file

using TKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Clears the key when it goes out of scope, so that the early returns of Encrypt and Decrypt need
// no clearing of their own.
struct TWipedKey {
  TKey bytes{};
  ~TWipedKey() { sodium_memzero(bytes.data(), bytes.size()); }
};

bool SodiumReady() {
  // sodium_init answers 1 when the library was already set up, so only a negative result is a
  // failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// Encrypt makes a new key for Missing and Damaged. Unusable (cannot be opened, not a regular file,
// or owned by another user) makes it give up and leave the file alone.
enum class TKeyState { Loaded, Missing, Unusable, Damaged };

// Reads the key; a key file readable by others is made private first.
TKeyState LoadKey(const std::string& path, TKey& key) {
  // O_NOFOLLOW makes a symbolic link in place of the key file fail to open, which gives Unusable.
  // The checks below go through the descriptor, so they concern the very file that is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? TKeyState::Missing : TKeyState::Unusable;
  struct stat st {};
  TKeyState state = TKeyState::Loaded;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    state = TKeyState::Unusable;
  } else if (st.st_size != static_cast<off_t>(key.size())) {
    state = TKeyState::Damaged;
  } else {
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    std::size_t got = 0;
    // One read may bring fewer bytes than asked, so the loop goes on until the key is full; an
    // interrupted read is repeated.
    while (got < key.size()) {
      const ssize_t n = ::read(fd, key.data() + got, key.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    if (got != key.size()) state = TKeyState::Damaged;
  }
  ::close(fd);
  return state;
}

// Writes a new random key: complete in a private temporary file, then renamed into place.
bool CreateKey(const std::string& path, TKey& key) {
  randombytes_buf(key.data(), key.size());
  const std::string dir = ExtractFilePath(path);
  // The temporary file lies beside the key because rename cannot cross file systems. A key "a.key"
  // without a directory gives the template "./.a.key.XXXXXX".
  std::string tmp = (dir.empty() ? std::string("./") : dir) + "." + ExtractFileName(path) + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());  // mode 0600
  if (fd < 0) return false;
  ::fchmod(fd, 0600);
  bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  // fsync comes before the rename, so that the final name does not stand for data still unwritten.
  // It is called ahead of "&& ok", as is close, so that both run even after a failed write.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
  // The computed length counts the terminating zero, which the resize cuts off again: 3 bytes ask
  // for 5 characters and leave 4.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::strlen(out.c_str()));
  return out;
}

bool FromBase64(std::string_view text, std::vector<unsigned char>& bytes) {
  // An empty text decodes to nothing; the decoder must never be handed the null buffer of an
  // empty vector.
  if (text.empty()) {
    bytes.clear();
    return true;
  }
  // Decoded bytes are never more than the characters they come from, so this is room enough; len
  // then gives the true size.
  bytes.assign(text.size(), 0);
  std::size_t len = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &len, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return false;
  bytes.resize(len);
  return true;
}

bool Encrypt(const std::string& keyFile, std::string_view pin, std::string& value) {
  if (!SodiumReady()) return false;
  TWipedKey key;
  TKeyState state = LoadKey(keyFile, key.bytes);
  if (state == TKeyState::Unusable) return false;
  // A missing key is made; a damaged one could decrypt nothing and is replaced.
  if (state != TKeyState::Loaded && !CreateKey(keyFile, key.bytes)) return false;
  // The layout is nonce, authentication tag, cipher text. With a nonce of 24 bytes and a tag of
  // 16, a number of 10 characters gives 50 bytes, which are 68 in Base64.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + pin.size());
  // Each encryption needs a nonce of its own: two numbers under the same key and nonce would give
  // away how they differ. It is no secret and travels in front of the box.
  randombytes_buf(box.data(), crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(pin.data()),
                        pin.size(), box.data(), key.bytes.data());
  value = std::string(TSecretStore::kEncryptedMark) + ToBase64(box);
  return true;
}

bool Decrypt(const std::string& keyFile, std::string_view encoded, std::string& pin) {
  if (!SodiumReady()) return false;
  std::vector<unsigned char> box;
  // The length check also keeps the two subtractions below from wrapping round; exactly 40 bytes
  // decode to an empty number.
  if (!FromBase64(encoded, box) || box.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return false;
  TWipedKey key;
  if (LoadKey(keyFile, key.bytes) != TKeyState::Loaded) return false;
  const std::size_t cipherLen = box.size() - crypto_secretbox_NONCEBYTES;
  std::string plain(cipherLen - crypto_secretbox_MACBYTES, '\0');
  // Opening fails when the key or a single byte differs from what was encrypted. pin is assigned
  // only after success.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                 box.data() + crypto_secretbox_NONCEBYTES, cipherLen, box.data(),
                                 key.bytes.data()) != 0) {
    WipeText(plain);
    return false;
  }
  pin = std::move(plain);
  return true;
}

// Owns the store whose bare pointer goes to SetPinAccessor, so it has to live as long as that
// accessor is used.
std::unique_ptr<TSecretStore>& ProgramStore() {
  static std::unique_ptr<TSecretStore> store;
  return store;
}

}  // namespace

TSecretStore::TSecretStore(TBackend backend, std::string keyFile) : backend_(backend), keyFile_(std::move(keyFile)) {}

bool TSecretStore::SecretServiceUsable() {
  if (backend_ != TBackend::Automatic) return false;
  // The answer is kept for the life of the store: a service that starts later goes unnoticed.
  if (serviceState_ < 0) serviceState_ = SecretServiceRunning() ? 1 : 0;
  return serviceState_ == 1;
}

std::string TSecretStore::ReadPin(const TIniFile& ini) {
  std::string value = ini.ReadString(kSection, kKey, "");
  std::string pin;
  const std::string_view v(value);
  if (v.substr(0, kSecretServiceMark.size()) == kSecretServiceMark) {
    // A failed look-up or decryption gives an empty number, the same answer as none stored; the
    // INI value stays as it is.
    if (!SecretServiceUsable() || !LookupInService(pin)) pin.clear();
  } else if (v.substr(0, kEncryptedMark.size()) == kEncryptedMark) {
    if (!Decrypt(keyFile_, v.substr(kEncryptedMark.size()), pin)) pin.clear();
  } else {
    pin = value;  // a plain value of an earlier version
  }
  // The INI text may be the plain number, so it is wiped whatever form it had.
  WipeText(value);
  return pin;
}

bool TSecretStore::WritePin(TIniFile& ini, std::string_view pin) {
  if (pin.empty()) {
    // The entry in the service goes too, or the old number would stay there after the INI value is
    // emptied.
    if (SecretServiceUsable()) ClearInService();
    return ini.WriteString(kSection, kKey, "");
  }
  // The mark is written only after the service took the number, so it does not point to an entry
  // that failed to be stored. A refusal by the service leads on to the key file.
  if (SecretServiceUsable() && StoreInService(pin)) return ini.WriteString(kSection, kKey, kSecretServiceMark);
  std::string value;
  if (!Encrypt(keyFile_, pin, value)) return false;
  return ini.WriteString(kSection, kKey, value);
}

std::string DefaultSecretKeyFile() { return WindowsDirectory() + "/QUILLDEX.KEY"; }

void InstallSecretStore() {
  ProgramStore() = std::make_unique<TSecretStore>(TSecretStore::TBackend::Automatic, DefaultSecretKeyFile());
  SetPinAccessor(ProgramStore().get());
}
