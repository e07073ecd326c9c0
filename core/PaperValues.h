// The numbers of a paper as the "Paper Setup" dialog reads them: lengths with a decimal point,
// label counts as whole numbers, each within the bounds the paper list shows (the list's columns
// hold at most "9999.99").
#pragma once

#include <string_view>

inline constexpr double kMinPaperLength = 0.01;
inline constexpr double kMaxPaperLength = 9999.99;
inline constexpr int kMaxLabelCount = 99;

// A number: optional sign, digits with at most one decimal point, nothing else (blanks around
// are ignored).
bool TryReadPaperNumber(std::string_view text, double& out);
// A length or margin: a number from minimum to 9999.99.
bool ReadPaperLength(std::string_view text, double minimum, double& out);
// Labels across or down: a whole number from 1 to 99.
bool ReadLabelCount(std::string_view text, int& out);
