// The bytes of a file to import, made ready for the CSV reader. Other programs write CSV files
// that the program's own exports never are: UTF-8 text, and lines ended by LF alone.
//
// - A file that starts with a UTF-8 byte-order mark, or whose bytes are valid UTF-8 and include
//   bytes above 127, is decoded as UTF-8 and converted to Windows-1252 by the installed converter
//   (the program's conversion module; "?" for what Windows-1252 cannot hold), the mark dropped.
//   Any other file is taken as Windows-1252 bytes.
// - A file that holds no CR LF at all has each LF that ends a line turned into CR LF: every LF
//   except one inside a field opened by the quote character and not yet closed (the quote rules
//   of the reader: a quote opens quoting anywhere; inside quotes it closes only before the end of
//   the line or the separator). A file holding CR LF keeps its bytes (a lone LF stays in its field).
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text to Windows-1252 bytes.
using TUtf8Converter = std::string (*)(std::string_view utf8);
// Installs the converter and answers the one it replaces; nullptr restores the built-in one,
// which keeps the ASCII characters and writes "?" for every other character.
TUtf8Converter SetUtf8Converter(TUtf8Converter converter);
std::string Utf8ToWinText(std::string_view utf8);

// A byte-order mark at the start, or valid UTF-8 with at least one byte above 127.
bool IsUtf8Text(std::string_view bytes);
// Both steps above.
std::string PrepareImportText(std::string bytes, char separator, char quote);
