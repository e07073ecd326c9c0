/*
 * Reads and writes the binary stream format, low byte first, either wholly in memory or from a
 * source fetched piece by piece. The piece in data_ starts at stream offset base_ and pos_ counts
 * within it, so the three must change together. Running out of data is recorded in failed_, while
 * writes that cannot be done throw TStreamError. The counted lists, texts and signatures further
 * down are built on these primitives.
 */
#include "core/Stream.h"

#include <cstring>
#include <vector>

#include "core/Real48.h"

// Positions beyond the end are clamped to the end without marking a failure.
void TStream::Seek(std::size_t pos) {
  if (pos > Size()) pos = Size();
  // A position exactly at the end of the piece still counts as inside, because the next read then
  // refills from the bytes that follow.
  if (source_ && (pos < base_ || pos - base_ > data_.size())) {
    // Outside the piece in memory: the next read fetches the piece from there.
    data_.clear();
    base_ = pos;
    pos_ = 0;
    return;
  }
  pos_ = pos - base_;
}

// Call it only when the piece is used up, since it steps base_ over all of data_. With chunk_ 100
// and size_ 250 the pieces hold 100, 100 and 50 bytes, and the next call answers false.
bool TStream::Refill() {
  if (!source_) return false;
  base_ += data_.size();
  pos_ = 0;
  const std::size_t left = size_ > base_ ? size_ - base_ : 0;
  data_.resize(left < chunk_ ? left : chunk_);
  const std::size_t got = data_.empty() ? 0 : source_->ReadAt(base_, data_.data(), data_.size());
  data_.resize(got);
  return got > 0;
}

// Copies across piece boundaries, refilling as often as needed, and answers the bytes really read.
std::size_t TStream::ReadShort(void* dst, std::size_t n) {
  auto* out = static_cast<char*>(dst);
  std::size_t got = 0;
  while (got < n) {
    const std::size_t have = data_.size() - pos_;
    if (have == 0) {
      if (!Refill()) break;
      continue;
    }
    const std::size_t take = have < n - got ? have : n - got;
    std::memcpy(out + got, data_.data() + pos_, take);
    pos_ += take;
    got += take;
  }
  if (got < n) {
    // The missing part is zeroed so that callers decode defined bytes even after a failure.
    std::memset(out + got, 0, n - got);
    failed_ = true;
  }
  return got;
}

std::string TStream::ReadShortText(std::size_t n) {
  std::string text(n, '\0');
  ReadShort(text.data(), n);
  // The text ends at its first zero byte, though all n bytes have been consumed.
  text.resize(strnlen(text.data(), n));
  return text;
}

void TStream::Skip(std::size_t n) {
  if (n > Remaining()) {
    Seek(Size());
    failed_ = true;
  } else {
    Seek(Position() + n);
  }
}

void TStream::WriteRaw(const void* src, std::size_t n) {
  if (n == 0) return;
  if (source_) throw TStreamError("a stream reading a file cannot be written");
  if (pos_ == data_.size()) {  // the usual case: appending
    data_.append(static_cast<const char*>(src), n);
    pos_ += n;
    return;
  }
  // Overwriting may run past the end: 4 bytes written at position 8 of 10 grow the data to 12.
  if (pos_ + n > data_.size()) data_.resize(pos_ + n);
  std::memcpy(data_.data() + pos_, src, n);
  pos_ += n;
}

double TStream::ReadReal() {
  unsigned char b[6];
  ReadRaw(b, 6);
  return real48::Decode(b);
}

// Consumes 1 + n bytes whatever the length byte says, which keeps the following fields aligned. A
// length above n is cut to n.
std::string TStream::ReadShortString(std::size_t n) {
  std::size_t len = ReadByte();
  std::string space(n, '\0');
  ReadRaw(space.data(), n);
  if (len > n) len = n;
  space.resize(len);
  return space;
}

std::string TStream::ReadFixedText(std::size_t n) { return ReadText(n); }

// Refuses a count that the remaining bytes cannot hold, before a caller allocates or loops for it.
// With 1000 bytes left and items of at least 279 bytes, 3 is accepted and 4 fails. Dividing avoids
// the overflow a multiplication could cause. A negative count reads as an empty list without a
// failure.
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
  // Copying the bits gives an integer that can be shifted out low byte first, independent of the
  // machine's byte order.
  std::memcpy(&bits, &v, 8);
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
  WriteRaw(b, 8);
}

void TStream::WriteReal(double v) {
  const auto b = real48::Encode(v);
  WriteRaw(b.data(), b.size());
}

// Takes 1 + n bytes in the stream: "abc" with n 5 becomes 3, a, b, c, 0, 0. Longer texts are cut
// at n.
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
  // The word -1 announces that the real count follows as a 32-bit number.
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
  // Ordinary counts are never negative, so -1 is free as the marker: 40000 is stored as the word
  // -1 and then the long 40000.
  WriteWord(-1);
  WriteLong(static_cast<std::int32_t>(n));
}

std::optional<std::string> ReadStreamPChar(TStream& s) {
  const std::size_t n = s.ReadUWord();
  if (n == 0) return std::nullopt;
  return s.ReadText(n);
}

std::string ReadStreamText(TStream& s) {
  const std::size_t n = s.ReadUWord();
  return n == 0 ? std::string() : s.ReadText(n);
}

// The stored length includes the closing zero, so "abc" is written as 4, a, b, c, 0. An empty text
// is just the length 0, which ReadStreamPChar answers as no text.
void WriteStreamPChar(std::string_view text, TStream& s) {
  if (text.empty()) {
    s.WriteWord(0);
    return;
  }
  // One more byte for the zero must still fit the 16-bit length.
  if (text.size() > kMaxStreamTextLength) throw TStreamError("a text of more than 65534 bytes cannot be stored");
  s.WriteWord(static_cast<int>(text.size() + 1));
  s.WriteRaw(text.data(), text.size());
  s.WriteByte(0);
}

// Unlike the overload above, an empty but present text is stored with length 1, which keeps it
// distinct from an absent one.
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

// The length goes into a single byte, so a signature may have at most 255 characters.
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
  // A failure from before this check is kept.
  if (!wasFailed) s.ClearFailure();  // a short read here is a mismatch, not a stream failure
  if (have < n) return false;
  return static_cast<unsigned char>(got[0]) == signature.size() && std::string_view(got).substr(1) == signature;
}

}  // namespace

// On success the position is just past the signature and the reason is left untouched.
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
  // The failed match has moved the position, and older books are told apart by the first word of
  // the stream.
  s.Seek(0);
  int first = 0;
  // A stream shorter than a word keeps 0 and so falls to the default case.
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

// Compares the last bytes of the stream with the signature and returns to where the caller was
// reading. Old versions are not looked for here, so a mismatch is reported as a corrupt book.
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
