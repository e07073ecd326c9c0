#include "core/ImportText.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string BuiltInConverter(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out += c;
    else if ((b & 0xC0) != 0x80)
      out += '?';  // the lead byte of a character stands for it; continuation bytes add nothing
  }
  return out;
}

TUtf8Converter& Installed() {
  static TUtf8Converter converter = &BuiltInConverter;
  return converter;
}

// The length of the UTF-8 sequence at p (its bytes checked), or 0 when it is not valid UTF-8.
std::size_t SequenceLength(const unsigned char* p, std::size_t left) {
  const unsigned char b = p[0];
  std::size_t n;
  std::uint32_t cp;
  if (b < 0xC2) return 0;  // a continuation byte, or an overlong two-byte form
  if (b < 0xE0) {
    n = 2;
    cp = b & 0x1Fu;
  } else if (b < 0xF0) {
    n = 3;
    cp = b & 0x0Fu;
  } else if (b < 0xF5) {
    n = 4;
    cp = b & 0x07u;
  } else {
    return 0;
  }
  if (left < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3Fu);
  }
  if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
    return 0;
  return n;
}

// Turns every LF that ends a line into CR LF (see the header for the quote rules).
std::string EndLinesAtLineFeeds(const std::string& text, char separator, char quote) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  bool inQuotes = false;
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (quote != '\0' && c == quote) {
      if (!inQuotes)
        inQuotes = true;
      else if (i + 1 >= size || text[i + 1] == '\n' || text[i + 1] == separator)
        inQuotes = false;
      out += c;
    } else if (c == '\n' && !inQuotes) {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

TUtf8Converter SetUtf8Converter(TUtf8Converter converter) {
  const TUtf8Converter previous = Installed();
  Installed() = converter ? converter : &BuiltInConverter;
  return previous;
}

std::string Utf8ToWinText(std::string_view utf8) { return Installed()(utf8); }

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) return true;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  bool high = false;
  for (std::size_t i = 0; i < size;) {
    // Eight plain ASCII bytes at a time.
    if (std::uint64_t word = 0; size - i >= sizeof word) {
      std::memcpy(&word, p + i, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += sizeof word;
        continue;
      }
    }
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenceLength(p + i, size - i);
    if (n == 0) return false;
    high = true;
    i += n;
  }
  return high;
}

std::string PrepareImportText(std::string bytes, char separator, char quote) {
  if (IsUtf8Text(bytes)) {
    std::string_view text(bytes);
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
    bytes = Utf8ToWinText(text);
  }
  if (bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos) return bytes;
  return EndLinesAtLineFeeds(bytes, separator, quote);
}
