/*
 * Holds the one find rule: null until created, and creating or freeing it invalidates pointers
 * from FindRule.
 */
#include "core/ProgramSettings.h"
#include "core/Search.h"

namespace {

std::unique_ptr<TRule>& FindRuleStore() {
  static std::unique_ptr<TRule> rule;
  return rule;
}

}  // namespace

TRule* FindRule() { return FindRuleStore().get(); }

void CreateFindRule() { FindRuleStore() = std::make_unique<TRule>(); }

void FreeFindRule() { FindRuleStore().reset(); }
