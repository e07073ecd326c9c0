// The 6-byte real of the page-layout files, header-only so that the shared libraries can use it
// without linking the core.
//
// Byte 0 is the exponent biased by 129 (0 means zero whatever the rest holds); bytes 1..5 hold a
// 39-bit fraction, least significant byte first, in their low 39 bits; bit 7 of byte 5 is the
// sign. Value = ±(1 + fraction / 2^39) × 2^(exponent − 129).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace real48 {

inline double Decode(const unsigned char b[6]) {
  if (b[0] == 0) return 0.0;
  std::uint64_t frac = 0;
  for (int i = 5; i >= 1; --i) frac = (frac << 8) | b[i];
  const bool negative = (frac >> 39) & 1u;
  frac &= (std::uint64_t{1} << 39) - 1;
  const double mant = 1.0 + static_cast<double>(frac) / static_cast<double>(std::uint64_t{1} << 39);
  const double v = std::ldexp(mant, static_cast<int>(b[0]) - 129);
  return negative ? -v : v;
}

inline std::array<unsigned char, 6> Encode(double v) {
  std::array<unsigned char, 6> out{};
  if (!std::isfinite(v) || v == 0.0) {
    if (std::isfinite(v)) return out;  // zero
    v = std::isnan(v) ? 0.0 : v;       // infinities clamp below; NaN is zero
    if (v == 0.0) return out;
  }
  const bool negative = std::signbit(v);
  double a = std::fabs(v);
  int x = 0;
  const double m = std::frexp(a, &x);  // a = m * 2^x, 0.5 <= m < 1
  int exponent = x + 128;              // (1 + f) = 2m, exponent - 129 = x - 1
  std::uint64_t frac = 0;
  if (std::isinf(a)) {
    exponent = 256;
  } else {
    const double f = (2.0 * m - 1.0) * static_cast<double>(std::uint64_t{1} << 39);
    frac = static_cast<std::uint64_t>(std::llround(f));
    if (frac >= (std::uint64_t{1} << 39)) {  // rounding carried into the exponent
      frac = 0;
      ++exponent;
    }
  }
  if (exponent < 1) return out;  // too small: zero
  if (exponent > 255) {          // too large: the greatest value
    exponent = 255;
    frac = (std::uint64_t{1} << 39) - 1;
  }
  if (negative) frac |= std::uint64_t{1} << 39;
  out[0] = static_cast<unsigned char>(exponent);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<unsigned char>(frac & 0xFF);
    frac >>= 8;
  }
  return out;
}

}  // namespace real48
