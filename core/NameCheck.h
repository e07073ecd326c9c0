// The one test of a name that the naming dialogs share (saved searches, quick reports, export
// and import templates, address templates, categories): the name is trimmed; an empty name is
// refused; the name the dialog was opened with, kept exactly (letter case included), is
// accepted; any other name that the list already holds, letter case ignored, is refused.
#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class TNameCheck {
  Accepted,
  Empty,
  Duplicate,
};

// `name` is trimmed in place. `inUse` answers whether the list holds a name (it compares
// without regard to case). An empty original name exempts nothing.
TNameCheck CheckItemName(std::string& name, std::string_view originalName,
                         const std::function<bool(std::string_view)>& inUse);
