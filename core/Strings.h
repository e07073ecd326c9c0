// The program's string table: every numbered text, in Windows-1252 bytes.
#pragma once

#include <initializer_list>
#include <string>

#include "core/Format.h"

// The text of string n; the empty text when the table has none.
std::string LoadStr(int id);
bool HasStr(int id);
// The text of string n formatted with the arguments (the program's own formatter).
std::string FmtLoadStr(int id, std::initializer_list<FmtArg> args);
