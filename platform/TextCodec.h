// The one conversion between the core's Windows-1252 texts and Qt's QString. A character that
// Windows-1252 cannot hold becomes "?".
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString FromAnsi(std::string_view text);
std::string ToAnsi(const QString& text);
// UTF-8 text (of a file to import) as Windows-1252 bytes.
std::string Utf8ToAnsi(std::string_view utf8);

// File paths: native (UTF-8) bytes on the Linux side; a path stored in a book file is
// Windows-1252 and converts with the functions above.
QString FromNativePath(const std::string& path);
std::string ToNativePath(const QString& path);
