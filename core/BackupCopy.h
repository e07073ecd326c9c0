// The backup copy that the closing save of a book or a diary leaves beside its file.
#pragma once

#include <string>
#include <string_view>

// The name of the backup copy of a file: its extension replaced by backupExtension (added when it
// has none); the empty text when the file's own extension is backupExtension in any letter case.
std::string BackupCopyName(const std::string& fileName, std::string_view backupExtension);

// Copies the saved file to its backup copy, unless the file is itself a backup copy or the copy's
// name leads to the file. A failed copy is reported under heading 1001 with the copy's name and
// does not raise: the saved file stands.
void MakeBackupCopy(const std::string& fileName, std::string_view backupExtension);
