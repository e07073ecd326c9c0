// The program's configuration files and their move to another directory.
#pragma once

#include <string>
#include <string_view>

// The program's own configuration files: QUILLDEX.TPE, .TPI, .TPW, .DEF, .TPQ, .TPL, .TPP and
// the layout files named by eight decimal digits with ".TPL".
bool IsConfigFileName(std::string_view name);
// Whether the directory holds any of them.
bool AnyConfigFileExists(const std::string& dir);
// Moves the configuration files from source to target: each present file is copied (never over
// an existing file), and only when every copy succeeded are the originals deleted. False when the target is not an
// existing directory, is the root directory, or already holds a configuration file, or when a copy failed (the copies
// made are then removed and the source is untouched); true when both are the same directory or the move completed.
bool MoveConfigFiles(const std::string& targetDir, const std::string& sourceDir);
