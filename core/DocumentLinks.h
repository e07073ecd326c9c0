// Files linked to entries as documents: the description a dropped file gets, and removing a
// linked file from the disk.
#pragma once

#include <string>
#include <string_view>

// The file name without folder, cut before the first occurrence of its extension (a name
// without an extension stays whole; one that starts with its extension keeps the part before
// the dot), lower-cased with its first character upper-cased:
// "/letters/SMITH.DOC" gives "Smith", "README" gives "Readme".
std::string DroppedFileDescription(std::string_view fileName);

// Removes the file when it is a regular file or a symbolic link (the link itself, never its
// target); a directory or anything else is not removed. False when nothing was removed.
bool DeleteLinkedFile(const std::string& fileName);
