#include "core/Stream.h"

#include <cstring>
#include <vector>

#include "core/Real48.h"

std::size_t TStream::ReadRaw(void* dst, std::size_t n) {
  const std::size_t have = Remaining() < n ? Remaining() : n;
  if (have > 0) std::memcpy(dst, data_.data() + pos_, have);
  if (have < n) {
    std::memset(static_cast<char*>(dst) + have, 0, n - have);
    failed_ = true;
  }
  pos_ += have;
  return have;
}

void TStream::Skip(std::size_t n) {
  if (n > Remaining()) {
    pos_ = data_.size();
    failed_ = true;
  } else {
    pos_ += n;
  }
}

void TStream::WriteRaw(const void* src, std::size_t n) {
  if (n == 0) return;
  if (pos_ == data_.size()) {  // the usual case: appending
    data_.append(static_cast<const char*>(src), n);
    pos_ += n;
    return;
  }
  if (pos_ + n > data_.size()) data_.resize(pos_ + n);
  std::memcpy(data_.data() + pos_, src, n);
  pos_ += n;
}

std::uint8_t TStream::ReadByte() {
  unsigned char b = 0;
  ReadRaw(&b, 1);
  return b;
}

std::uint16_t TStream::ReadUWord() {
  unsigned char b[2];
  ReadRaw(b, 2);
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::int16_t TStream::ReadWord() { return static_cast<std::int16_t>(ReadUWord()); }

std::int32_t TStream::ReadLong() {
  unsigned char b[4];
  ReadRaw(b, 4);
  const std::uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return static_cast<std::int32_t>(v);
}

bool TStream::ReadFlag() { return ReadByte() != 0; }

double TStream::ReadDouble() {
  unsigned char b[8];
  ReadRaw(b, 8);
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

double TStream::ReadReal() {
  unsigned char b[6];
  ReadRaw(b, 6);
  return real48::Decode(b);
}

std::string TStream::ReadShortString(std::size_t n) {
  std::size_t len = ReadByte();
  std::string space(n, '\0');
  ReadRaw(space.data(), n);
  if (len > n) len = n;
  space.resize(len);
  return space;
}

std::string TStream::ReadFixedText(std::size_t n) {
  std::string space(n, '\0');
  ReadRaw(space.data(), n);
  const auto zero = space.find('\0');
  if (zero != std::string::npos) space.resize(zero);
  return space;
}

std::size_t TStream::ReadCount(std::size_t minItemBytes) {
  const int count = ReadWord();
  if (count <= 0) return 0;
  if (minItemBytes == 0) minItemBytes = 1;
  if (static_cast<std::size_t>(count) > Remaining() / minItemBytes) {
    failed_ = true;
    return 0;
  }
  return static_cast<std::size_t>(count);
}

void TStream::WriteByte(std::uint8_t v) { WriteRaw(&v, 1); }

void TStream::WriteWord(int v) {
  const unsigned char b[2] = {static_cast<unsigned char>(v & 0xFF), static_cast<unsigned char>((v >> 8) & 0xFF)};
  WriteRaw(b, 2);
}

void TStream::WriteLong(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  WriteRaw(b, 4);
}

void TStream::WriteFlag(bool v) { WriteByte(v ? 1 : 0); }

void TStream::WriteDouble(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
  WriteRaw(b, 8);
}

void TStream::WriteReal(double v) {
  const auto b = real48::Encode(v);
  WriteRaw(b.data(), b.size());
}

void TStream::WriteShortString(std::string_view s, std::size_t n) {
  const std::size_t len = s.size() < n ? s.size() : n;
  WriteByte(static_cast<std::uint8_t>(len > 255 ? 255 : len));
  WriteFixedText(s.substr(0, len), n);
}

void TStream::WriteFixedText(std::string_view s, std::size_t n) {
  std::string space(n, '\0');
  std::memcpy(space.data(), s.data(), s.size() < n ? s.size() : n);
  WriteRaw(space.data(), n);
}

void TStream::WriteCount(std::size_t n) {
  if (n > kMaxStreamListCount) throw TStreamError("a list of more than 32767 items cannot be stored");
  WriteWord(static_cast<int>(n));
}

std::size_t TStream::ReadLargeCount(std::size_t minItemBytes) {
  const int word = ReadWord();
  long long count = word;
  if (word == -1) count = ReadLong();
  if (count <= 0) return 0;
  if (minItemBytes == 0) minItemBytes = 1;
  if (static_cast<unsigned long long>(count) > Remaining() / minItemBytes) {
    failed_ = true;
    return 0;
  }
  return static_cast<std::size_t>(count);
}

void TStream::WriteLargeCount(std::size_t n) {
  if (n <= kMaxStreamListCount) {
    WriteWord(static_cast<int>(n));
    return;
  }
  if (n > 0x7FFFFFFF) throw TStreamError("a list of more than 2147483647 items cannot be stored");
  WriteWord(-1);
  WriteLong(static_cast<std::int32_t>(n));
}

std::optional<std::string> ReadStreamPChar(TStream& s) {
  const std::size_t n = s.ReadUWord();
  if (n == 0) return std::nullopt;
  std::string text(n, '\0');
  s.ReadRaw(text.data(), n);
  const auto zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

std::string ReadStreamText(TStream& s) { return ReadStreamPChar(s).value_or(std::string()); }

void WriteStreamPChar(std::string_view text, TStream& s) {
  if (text.empty()) {
    s.WriteWord(0);
    return;
  }
  if (text.size() > kMaxStreamTextLength) throw TStreamError("a text of more than 65534 bytes cannot be stored");
  s.WriteWord(static_cast<int>(text.size() + 1));
  s.WriteRaw(text.data(), text.size());
  s.WriteByte(0);
}

void WriteStreamPChar(const std::optional<std::string>& text, TStream& s) {
  if (!text) {
    s.WriteWord(0);
    return;
  }
  if (text->size() > kMaxStreamTextLength) throw TStreamError("a text of more than 65534 bytes cannot be stored");
  s.WriteWord(static_cast<int>(text->size() + 1));
  s.WriteRaw(text->data(), text->size());
  s.WriteByte(0);
}

void WriteSignature(TStream& s, std::string_view signature) {
  s.WriteByte(static_cast<std::uint8_t>(signature.size()));
  s.WriteRaw(signature.data(), signature.size());
}

namespace {

// Reads the signature bytes at the current position; false when they are not there exactly.
bool MatchSignature(TStream& s, std::string_view signature) {
  if (s.AtEnd()) return false;
  const std::size_t n = signature.size() + 1;
  std::string got(n, '\0');
  const bool wasFailed = s.Failed();
  const std::size_t have = s.ReadRaw(got.data(), n);
  if (!wasFailed) s.ClearFailure();  // a short read here is a mismatch, not a stream failure
  if (have < n) return false;
  return static_cast<unsigned char>(got[0]) == signature.size() && std::string_view(got).substr(1) == signature;
}

}  // namespace

bool CheckBookSignature(TStream& s, std::string& reason, bool detectOldVersions, int& status) {
  if (MatchSignature(s, kBookSignature)) {
    status = kBookStatusCurrent;
    return true;
  }
  if (!detectOldVersions) {
    reason = kReasonBookCorrupt;
    status = kBookStatusInvalid;
    return false;
  }
  s.Seek(0);
  int first = 0;
  if (s.Size() >= 2) first = s.ReadWord();
  switch (first) {
    case 501:
      reason = kReasonVersion12;
      status = kBookStatusVersion12;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
      reason = kReasonVersion20;
      status = kBookStatusVersion20;
      break;
    case 8:
      reason = kReasonVersion25;
      status = kBookStatusVersion25;
      break;
    default:
      reason = kReasonNotVersion3;
      status = kBookStatusInvalid;
      break;
  }
  return false;
}

bool CheckBookTrailer(TStream& s, std::string& reason, int& status) {
  const std::size_t keep = s.Position();
  const std::size_t n = kBookSignature.size() + 1;
  bool ok = false;
  if (s.Size() >= n) {
    s.Seek(s.Size() - n);
    ok = CheckBookSignature(s, reason, false, status);
  } else {
    reason = kReasonBookCorrupt;
    status = kBookStatusInvalid;
  }
  s.Seek(keep);
  return ok;
}

bool CheckDiarySignature(TStream& s, std::string_view signature, std::string& reason, bool firstCheck) {
  if (MatchSignature(s, signature)) return true;
  reason = firstCheck ? kReasonNotDiary : kReasonDiaryCorrupt;
  return false;
}

bool CheckDiaryTrailer(TStream& s, std::string_view signature, std::string& reason) {
  const std::size_t keep = s.Position();
  const std::size_t n = signature.size() + 1;
  bool ok = false;
  if (s.Size() >= n) {
    s.Seek(s.Size() - n);
    ok = CheckDiarySignature(s, signature, reason, false);
  } else {
    reason = kReasonDiaryCorrupt;
  }
  s.Seek(keep);
  return ok;
}
