/*
 * Stores a number through TSecretStore in an INI file in a temporary directory and reads it back,
 * looking also at the raw file text and at the key file. WritePin encrypts the number under the
 * key file, makes that file if needed and puts the result behind a mark; ReadPin undoes this,
 * passes an unmarked value through and gives an empty string for what it cannot decrypt. Each test
 * has its own directory and key, so none depends on another.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/CommonText.h"
#include "core/IniFile.h"
#include "core/tests/support/TempDir.h"
#include "platform/SecretStore.h"

namespace fs = std::filesystem;

namespace {

// The store under test never contacts a Secret Service.
struct TStoreFixture {
  // dir must stay declared before store, whose initialiser asks it for the key file's path.
  TTempDir dir;
  TSecretStore store{TSecretStore::TBackend::FileKey, dir.File("QUILLDEX.KEY")};
  std::string IniName() const { return dir.File("QUILLDEX.INI"); }
  std::string FileText() const { return fs::exists(IniName()) ? ReadBytes(IniName()) : std::string(); }
};

// Only the permission bits are returned, or -1 when the file cannot be examined, which matches no
// expected mode.
int ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

}  // namespace

TEST(SecretStoreTest, NumberIsNeverWrittenInTheClear) {
  TStoreFixture f;
  TIniFile ini(f.IniName());
  ASSERT_TRUE(f.store.WritePin(ini, "4929123456789"));
  const std::string value = ini.ReadString("Dial", "PIN", "");
  // rfind from position 0 can match only at the start, so this tests that the value begins with
  // the mark.
  EXPECT_EQ(value.rfind(TSecretStore::kEncryptedMark, 0), 0u) << value;
  EXPECT_EQ(f.FileText().find("4929123456789"), std::string::npos);
  // A piece from the middle is searched for as well, so that a partly readable number fails too.
  EXPECT_EQ(f.FileText().find("123456"), std::string::npos);
  EXPECT_EQ(f.store.ReadPin(TIniFile(f.IniName())), "4929123456789");
  // The key is the user's alone.
  EXPECT_EQ(ModeOf(f.store.KeyFile()), 0600);
  EXPECT_EQ(fs::file_size(f.store.KeyFile()), 32u);
  // A second store with the same key file reads it too (the next run of the program).
  TSecretStore again(TSecretStore::TBackend::FileKey, f.store.KeyFile());
  EXPECT_EQ(again.ReadPin(TIniFile(f.IniName())), "4929123456789");
}

TEST(SecretStoreTest, PlainValueIsReadAndReplacedAtTheNextWrite) {
  TStoreFixture f;
  TIniFile ini(f.IniName());
  ini.WriteString("Dial", "PIN", "778899");
  EXPECT_EQ(f.store.ReadPin(ini), "778899");
  // Reading and writing back is all it takes to turn a plain value into an encrypted one.
  ASSERT_TRUE(f.store.WritePin(ini, f.store.ReadPin(ini)));
  EXPECT_EQ(f.FileText().find("778899"), std::string::npos);
  EXPECT_EQ(f.store.ReadPin(ini), "778899");
}

TEST(SecretStoreTest, EachWriteUsesAFreshNonce) {
  TStoreFixture f;
  TIniFile ini(f.IniName());
  ASSERT_TRUE(f.store.WritePin(ini, "1111"));
  const std::string first = ini.ReadString("Dial", "PIN", "");
  ASSERT_TRUE(f.store.WritePin(ini, "1111"));
  const std::string second = ini.ReadString("Dial", "PIN", "");
  // The same number under the same key must not give the same text twice, or equal values could be
  // recognised in the file.
  EXPECT_NE(first, second);
  EXPECT_EQ(f.store.ReadPin(ini), "1111");
}

TEST(SecretStoreTest, UnreadableValuesReadAsEmpty) {
  TStoreFixture f;
  TIniFile ini(f.IniName());
  ASSERT_TRUE(f.store.WritePin(ini, "2468"));
  const std::string good = ini.ReadString("Dial", "PIN", "");

  std::string tampered = good;
  // The replacement is chosen to differ from the present character, so the value really changes.
  // Base64 ends in at most two padding signs, so the third character from the end carries data.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
  // These fail at different stages: altered data, text that is not base64, nothing after the mark,
  // and valid base64 that holds only three bytes.
  const std::string cases[] = {
      tampered,
      std::string(TSecretStore::kEncryptedMark) + "not base64 !!",
      std::string(TSecretStore::kEncryptedMark),
      std::string(TSecretStore::kEncryptedMark) + "AAAA",
      std::string(TSecretStore::kSecretServiceMark),  // held by a service this store never asks
  };
  for (const std::string& value : cases) {
    ini.WriteString("Dial", "PIN", value);
    EXPECT_EQ(f.store.ReadPin(ini), "") << value;
  }

  // Another user's key (a different key file) cannot read it.
  ini.WriteString("Dial", "PIN", good);
  TTempDir other;
  TSecretStore stranger(TSecretStore::TBackend::FileKey, other.File("QUILLDEX.KEY"));
  // This write also replaces the value in the INI file, so the good one has to be put back before
  // both stores read it.
  ASSERT_TRUE(stranger.WritePin(ini, "1357"));  // makes the other key
  ini.WriteString("Dial", "PIN", good);
  EXPECT_EQ(stranger.ReadPin(ini), "");
  EXPECT_EQ(f.store.ReadPin(ini), "2468");
}

TEST(SecretStoreTest, EmptyNumber) {
  TStoreFixture f;
  TIniFile ini(f.IniName());
  EXPECT_EQ(f.store.ReadPin(ini), "");
  ASSERT_TRUE(f.store.WritePin(ini, "55"));
  ASSERT_TRUE(f.store.WritePin(ini, ""));
  // The default "?" tells an entry that is present but empty from one that is missing.
  EXPECT_EQ(ini.ReadString("Dial", "PIN", "?"), "");
  EXPECT_EQ(f.store.ReadPin(ini), "");
}

TEST(SecretStoreTest, KeyFileIsKeptPrivateAndNeverFollowed) {
  {
    // A key file that others may read is made private when used.
    TStoreFixture f;
    TIniFile ini(f.IniName());
    ASSERT_TRUE(f.store.WritePin(ini, "99"));
    chmod(f.store.KeyFile().c_str(), 0644);
    EXPECT_EQ(f.store.ReadPin(ini), "99");
    EXPECT_EQ(ModeOf(f.store.KeyFile()), 0600);
  }
  {
    // A key file that is a link is not used; nothing is written.
    TStoreFixture f;
    // The target has the length of a proper key, so only its being a link can be the reason for
    // the refusal.
    WriteBytes(f.dir.File("elsewhere"), std::string(32, 'k'));
    fs::create_symlink(f.dir.File("elsewhere"), f.store.KeyFile());
    TIniFile ini(f.IniName());
    ini.WriteString("Dial", "PIN", "old");
    // A failed write leaves the old value in place, and the link's target keeps its bytes.
    EXPECT_FALSE(f.store.WritePin(ini, "12"));
    EXPECT_EQ(ini.ReadString("Dial", "PIN", ""), "old");
    EXPECT_EQ(ReadBytes(f.dir.File("elsewhere")), std::string(32, 'k'));
  }
  {
    // A damaged key can decrypt nothing and is replaced by a new one.
    TStoreFixture f;
    // Five bytes instead of 32: the length alone shows that this is no key.
    WriteBytes(f.store.KeyFile(), "short");
    TIniFile ini(f.IniName());
    ASSERT_TRUE(f.store.WritePin(ini, "31"));
    EXPECT_EQ(fs::file_size(f.store.KeyFile()), 32u);
    EXPECT_EQ(ModeOf(f.store.KeyFile()), 0600);
    EXPECT_EQ(f.store.ReadPin(ini), "31");
  }
}

TEST(SecretStoreTest, DialStringReadsThroughTheInstalledStore) {
  TStoreFixture f;
  TIniFile ini(f.IniName());
  ini.WriteString("Dial", "Provider", "132");
  ASSERT_TRUE(f.store.WritePin(ini, "8642"));
  IPinAccessor* const previous = SetPinAccessor(&f.store);
  // The last argument decides whether the number itself or the placeholder {pin} goes into the
  // string; the provider's 132 comes first either way.
  EXPECT_EQ(BuildDialString(ini, "0161 496 0000", "", false, true, true), "132 8642 0161 496 0000");
  EXPECT_EQ(BuildDialString(ini, "0161 496 0000", "", false, true, false), "132 {pin} 0161 496 0000");
  SetPinAccessor(previous);
}
