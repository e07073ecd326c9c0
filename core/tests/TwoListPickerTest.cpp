/*
 * Checks a picker that moves lines between an available and a chosen list and repeats those moves
 * on an ITwoListTarget. The fixture fills the picker and sets the keys of its TKeys target to
 * match, since afterwards the picker's calls alone keep the two equal. The tests then add, step,
 * remove and drop lines and compare the target's keys with the lines and selections of the picker.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TwoListPicker.h"

namespace {

// The edited list as keys, and whether removals are allowed.
class TKeys : public ITwoListTarget {
 public:
  std::vector<int> keys;
  bool allowRemove = true;
  void InsertItem(int i, int key) override { keys.insert(keys.begin() + i, key); }
  bool RemoveItem(int i) override {
    if (!allowRemove) return false;
    keys.erase(keys.begin() + i);
    return true;
  }
  void ExchangeItems(int i, int j) override {
    std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
  }
  // The index to counts in the list as it is after the erase: moving 2 to 0 in {0, 1, 2} gives {2,
  // 0, 1}.
  void MoveItem(int from, int to) override {
    const int k = keys[static_cast<std::size_t>(from)];
    keys.erase(keys.begin() + from);
    keys.insert(keys.begin() + to, k);
  }
};

std::vector<std::string> Texts(const TTwoListPicker& p, TTwoListPicker::TList list) {
  std::vector<std::string> out;
  for (const auto& l : p.Lines(list)) out.push_back(l.text);
  return out;
}

class TwoListPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int k : {2, 0, 1, 20}) p_.AddAvailable({std::to_string(k) + " F" + std::to_string(k), k});
    // Key 1 leaves the available list and keeps its text "1 F1", although an empty text is passed
    // here. The call is given no target, so the target's keys are set by hand.
    p_.PlaceChosen(1, "");
    target_.keys = {1};
  }
  TTwoListPicker p_;
  TKeys target_;
  using L = TTwoListPicker;
};

TEST_F(TwoListPickerTest, FillsSortedAndKeepsUnknownKeysInPlace) {
  EXPECT_EQ(Texts(p_, L::Available), (std::vector<std::string>{"0 F0", "2 F2", "20 F20"}));
  p_.PlaceChosen(99, "99");
  EXPECT_EQ(Texts(p_, L::Chosen), (std::vector<std::string>{"1 F1", "99"}));
}

TEST_F(TwoListPickerTest, AddRemoveAndStepKeepTheListInStep) {
  p_.Select(L::Available, 2);
  ASSERT_TRUE(p_.Add(target_));
  EXPECT_EQ(target_.keys, (std::vector<int>{1, 20}));
  EXPECT_EQ(p_.Selected(L::Available), 1);  // the last line
  EXPECT_EQ(p_.Selected(L::Chosen), 1);
  ASSERT_TRUE(p_.Step(target_, -1));
  EXPECT_EQ(target_.keys, (std::vector<int>{20, 1}));
  EXPECT_EQ(p_.Selected(L::Chosen), 0);
  EXPECT_FALSE(p_.Step(target_, -1));
  ASSERT_TRUE(p_.Remove(target_));
  EXPECT_EQ(target_.keys, (std::vector<int>{1}));
  EXPECT_EQ(Texts(p_, L::Available), (std::vector<std::string>{"0 F0", "2 F2", "20 F20"}));
  EXPECT_EQ(p_.Selected(L::Available), 2);
  // When the target refuses, the picker has to keep its own line too, or the two lists would
  // differ.
  target_.allowRemove = false;
  p_.Select(L::Chosen, 0);
  EXPECT_FALSE(p_.Remove(target_));
  EXPECT_EQ(p_.Count(L::Chosen), 1);
}

TEST_F(TwoListPickerTest, DropsFollowTheRules) {
  EXPECT_FALSE(L::AcceptsDrop(L::Available, L::Available));
  EXPECT_TRUE(L::AcceptsDrop(L::Available, L::Chosen));
  EXPECT_TRUE(L::AcceptsDrop(L::Chosen, L::Available));
  // Onto the first chosen line inserts before it; below the last appends.
  ASSERT_TRUE(p_.Drop(target_, L::Chosen, L::Available, 0, 0));
  EXPECT_EQ(target_.keys, (std::vector<int>{0, 1}));
  // Key 0 has left the available list, so index 0 now means key 2.
  ASSERT_TRUE(p_.Drop(target_, L::Chosen, L::Available, 0, -1));
  EXPECT_EQ(target_.keys, (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(p_.Drop(target_, L::Chosen, L::Chosen, 2, 0));
  EXPECT_EQ(target_.keys, (std::vector<int>{2, 0, 1}));
  ASSERT_TRUE(p_.Drop(target_, L::Available, L::Chosen, 1, 0));
  EXPECT_EQ(target_.keys, (std::vector<int>{2, 1}));
  EXPECT_FALSE(p_.Drop(target_, L::Available, L::Available, 0, 0));
}

}  // namespace
