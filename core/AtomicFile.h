// Whole-file reading and the program's one way of saving: the complete new contents go to a
// temporary file in the same directory, which is then renamed over the old file. A failed save
// leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

// Reads a whole file; false with a reason text when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& contents, std::string* reason = nullptr);

// Writes the contents atomically; false with a reason text on failure (the old file intact).
// A new file gets mode 0666 less the umask; a replaced file keeps its mode.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* reason = nullptr);

// As WriteFileAtomically; on failure the default beep sounds and the message "Access Error"
// (heading 1001) names the file and the reason. Answers the outcome.
bool SaveFileReported(const std::string& path, std::string_view contents);

// Shows a failed save or load of a file: beep, heading 1001, the file name and the reason.
void ReportFileError(const std::string& path, const std::string& reason);
