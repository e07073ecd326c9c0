// The program's version text.
#pragma once

#include <string>

// The program's version as the platform reports it (filled at start-up).
void SetVersionResource(std::string productVersion, std::string fileVersion);
// "N/A"; then, when a version is known, "Version: " + product version + " Build: " + file version.
void ReadVersionInfo();
// The version text ("N/A" until ReadVersionInfo has filled it).
const std::string& VersionText();
