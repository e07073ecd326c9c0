// The sample page layouts and quick reports of a first run: address labels on an A4 sheet of
// 3 x 7, a DL envelope, a listing of the entries and a listing of the diary's events, written
// with the paper sizes of the paper-size library into a configuration folder.
#pragma once

#include <string>

// Writes QUILLDEX.TPP, QUILLDEX.TPL, the layouts' own files and QUILLDEX.TPQ into dir.
bool WritePrintSamples(const std::string& dir);
