// Damaged book files: a valid book cut at every byte and with single bytes changed at every
// offset must give one of the load reasons (or a book, where the change happens to leave a valid
// file), never a crash, a hang or an allocation out of proportion to the file.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

#include "core/AtomicFile.h"
#include "core/BookData.h"
#include "core/DateTime.h"
#include "core/ProgramSettings.h"
#include "core/Stream.h"
#include "core/WinText.h"
#include "core/tests/support/FixedClock.h"
#include "core/tests/support/RecordingUI.h"
#include "core/tests/support/SampleBook.h"
#include "core/tests/support/ScopedOptions.h"
#include "core/tests/support/TempDir.h"

// Present when the tests run under AddressSanitizer: they let the test see every allocation.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*)) __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));
}

namespace {

// Allocation figures while a load runs.
struct TAllocationWatch {
  bool on = false;
  std::size_t live = 0;
  std::size_t peak = 0;
  std::size_t largest = 0;
};
TAllocationWatch g_watch;

void OnMalloc(const volatile void*, std::size_t size) {
  if (!g_watch.on) return;
  g_watch.live += size;
  g_watch.peak = std::max(g_watch.peak, g_watch.live);
  g_watch.largest = std::max(g_watch.largest, size);
}

void OnFree(const volatile void* p) {
  if (!g_watch.on || !p) return;
  const std::size_t size = __sanitizer_get_allocated_size(p);
  g_watch.live = size > g_watch.live ? 0 : g_watch.live - size;
}

bool HooksAvailable() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                                __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}

// Bytes in use by the allocator (without the sanitizer's hooks).
std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

const std::string kSig = std::string("\x05") + "VA-V3";

class BookRobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Options().ConfigDirectory = dir_.Path().string();
    auto book = sample_book::MakeBook(dir_.File("sample.adr"), 3);
    good_ = BookFileImage(*book);
  }

  // Reads a damaged image and checks the outcome; answers whether a book resulted.
  bool Check(const std::string& bytes, const std::string& what) {
    static const std::set<std::string> reasons = {std::string(kReasonBookCorrupt), std::string(kReasonNotVersion3),
                                                  std::string(kReasonVersion12), std::string(kReasonVersion20),
                                                  std::string(kReasonVersion25)};
    std::string reason;
    int status = 0;
    const bool watching = HooksAvailable();
    const std::size_t before = watching ? 0 : HeapInUse();
    if (watching) g_watch = TAllocationWatch{true};
    auto book = ReadBookImage(bytes, reason, status);
    g_watch.on = false;

    // What the load keeps and what it allocated on the way stay in proportion to the file.
    const std::size_t limit = 64 * bytes.size() + (1u << 20);
    if (watching) {
      EXPECT_LE(g_watch.peak, limit) << what;
      EXPECT_LE(g_watch.largest, 8 * bytes.size() + (1u << 17)) << what;
    } else {
      const std::size_t after = HeapInUse();
      EXPECT_LE(after > before ? after - before : 0, limit) << what;
    }

    if (book) {
      EXPECT_EQ(status, kBookStatusCurrent) << what;
      // A book that loaded can be stored again (or is refused as too large for the format).
      try {
        (void)BookFileImage(*book);
      } catch (const TStreamError&) {
      }
      return true;
    }
    EXPECT_TRUE(reasons.count(reason)) << what << ": " << reason;
    switch (status) {
      case kBookStatusVersion12: EXPECT_EQ(reason, kReasonVersion12) << what; break;
      case kBookStatusVersion20: EXPECT_EQ(reason, kReasonVersion20) << what; break;
      case kBookStatusVersion25: EXPECT_EQ(reason, kReasonVersion25) << what; break;
      default: EXPECT_EQ(status, kBookStatusInvalid) << what;
    }
    return false;
  }

  TFixedClock clock_{EncodeDate(2024, 3, 10) + 0.5};
  TScopedOptions savedOptions_;
  TRecordingUI ui_;
  TTempDir dir_;
  std::string good_;
};

TEST_F(BookRobustnessTest, TheAllocationWatchSeesAllocations) {
  // The allocation happens inside the data core, as in the loads the watch measures.
  const std::string name = dir_.File("big.bin");
  WriteBytes(name, std::string(200000, 'x'));
  std::string contents;
  if (HooksAvailable()) {
    g_watch = TAllocationWatch{true};
    ASSERT_TRUE(ReadWholeFile(name, contents));
    g_watch.on = false;
    EXPECT_GE(g_watch.largest, 200000u);
    EXPECT_GE(g_watch.peak, 200000u);
  } else {
    const std::size_t before = HeapInUse();
    ASSERT_TRUE(ReadWholeFile(name, contents));
    EXPECT_GE(HeapInUse() - before, 200000u);
  }
}

TEST_F(BookRobustnessTest, EveryTruncationFailsWithItsReason) {
  ASSERT_GT(good_.size(), 3000u);
  EXPECT_TRUE(Check(good_, "whole"));
  for (std::size_t n = 0; n < good_.size(); ++n) {
    const std::string cut = good_.substr(0, n);
    EXPECT_FALSE(Check(cut, "cut at " + std::to_string(n)));
    // The body cut short behind an intact trailing signature.
    if (n > 6 && n != good_.size() - 6) {
      std::string reason;
      int status = 0;
      EXPECT_FALSE(Check(cut + kSig, "body cut at " + std::to_string(n)));
      ReadBookImage(cut + kSig, reason, status);
      EXPECT_EQ(reason, kReasonBookCorrupt) << n;
    }
  }
}

TEST_F(BookRobustnessTest, EverySingleByteChangeIsHandled) {
  int loaded = 0;
  for (std::size_t at = 0; at < good_.size(); ++at) {
    const unsigned char original = static_cast<unsigned char>(good_[at]);
    for (int value : {0x00, 0xFF, 0x80, original ^ 0x01}) {
      if (value == original) continue;
      std::string bytes = good_;
      bytes[at] = static_cast<char>(value);
      if (Check(bytes, "byte " + std::to_string(at) + " = " + std::to_string(value))) ++loaded;
    }
  }
  // Changes inside texts, dates and flags leave a readable book; changes of counts and lengths do not.
  EXPECT_GT(loaded, 0);
}

TEST_F(BookRobustnessTest, LoadBookShowsOneMessageForEachDamagedFile) {
  const std::string name = dir_.File("damaged.adr");
  for (std::size_t at = 0; at < good_.size(); at += 53) {
    std::string bytes = good_;
    bytes[at] = static_cast<char>(0xFF);
    WriteBytes(name, bytes);
    ui_.messages.clear();
    auto book = LoadBook(name);
    if (book) {
      EXPECT_TRUE(ui_.messages.empty()) << at;
      continue;
    }
    ASSERT_EQ(ui_.messages.size(), 1u) << at;
    EXPECT_EQ(ui_.messages[0].heading, 1001);
    EXPECT_EQ(ui_.messages[0].text.rfind("DAMAGED.ADR ", 0), 0u) << ui_.messages[0].text;
  }
}

}  // namespace
