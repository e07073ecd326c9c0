/*
 * Judges a proposed name in steps whose order matters: the unchanged original passes before the
 * list, which may still hold it, is asked.
 */
#include "core/NameCheck.h"

#include "core/WinText.h"

TNameCheck CheckItemName(std::string& name, std::string_view originalName,
                         const std::function<bool(std::string_view)>& inUse) {
  name = Trim(name);
  if (name.empty()) return TNameCheck::Empty;
  if (!originalName.empty() && name == originalName) return TNameCheck::Accepted;
  if (inUse && inUse(name)) return TNameCheck::Duplicate;
  return TNameCheck::Accepted;
}
