/*
 * Turns typed text into paper lengths and label counts; each reader trims first and writes its out
 * parameter only on success, so a refused entry leaves the caller's value alone.
 */
#include "core/PaperValues.h"

#include <cmath>
#include <string>

#include "core/WinText.h"

bool TryReadPaperNumber(std::string_view text, double& out) {
  const std::string s = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  double value = 0, scale = 0;
  bool digits = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits = true;
      // A scale of 0 means no point has been read: "12.34" builds 12, then adds 3 x 0.1 and 4 x
      // 0.01. A second point finds scale set and is refused.
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1;
    } else {
      return false;
    }
    if (value > 1e12) return false;
  }
  // A lone sign or point holds no digit and fails.
  if (!digits) return false;
  out = negative ? -value : value;
  return true;
}

bool ReadPaperLength(std::string_view text, double minimum, double& out) {
  double v = 0;
  // Compared at the two decimals the dialog shows, so "9999.99" is within bounds.
  if (!TryReadPaperNumber(text, v) || v < minimum - 1e-9 || v > kMaxPaperLength + 1e-9) return false;
  out = v;
  return true;
}

bool ReadLabelCount(std::string_view text, int& out) {
  const std::string s = Trim(text);
  if (s.empty() || s.size() > 2) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1 || v > kMaxLabelCount) return false;
  out = v;
  return true;
}
