// Stream values and file envelopes.
//
// Every file of the program's own format is a run of a few value kinds written one after the
// other (little-endian, no gaps), framed by a six-byte signature. Files are read whole into a
// TStream and written from one; reading is bounded: missing bytes read as zero and set a sticky
// failure flag that the loaders test, and counts are checked against the bytes that remain.
//
// A stream may instead read a file piece by piece through an IStreamSource (large books are
// loaded so, without holding the whole file image beside the book being built). Such a stream
// reads exactly as one holding all the bytes; it cannot be written.
//
// The value reads are inline: the common case (the bytes are there) is a bounds test and a copy;
// short reads and refills go out of line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a value cannot be stored in the stream format (a list of more than 32767 items,
// a text of more than 65534 bytes). Saves catch it and fail.
class TStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kMaxStreamListCount = 32767;
inline constexpr std::size_t kMaxStreamTextLength = 65534;

// The bytes behind a stream that does not hold them all.
class IStreamSource {
 public:
  virtual ~IStreamSource() = default;
  // The number of bytes the stream holds.
  virtual std::size_t Size() const = 0;
  // Copies up to n bytes from offset on; answers how many (fewer only when they cannot be read).
  virtual std::size_t ReadAt(std::size_t offset, void* dst, std::size_t n) = 0;
};

class TStream {
 public:
  TStream() = default;
  explicit TStream(std::string bytes) : data_(std::move(bytes)) {}
  // Reads the source in pieces of chunkSize bytes; the source must outlive the stream.
  explicit TStream(IStreamSource& source, std::size_t chunkSize = std::size_t{1} << 20)
      : source_(&source), size_(source.Size()), chunk_(chunkSize > 0 ? chunkSize : 1) {}

  // The bytes of a stream held in memory (what has been written).
  const std::string& Bytes() const { return data_; }
  std::string TakeBytes() { return std::move(data_); }
  std::size_t Size() const { return source_ ? size_ : data_.size(); }
  std::size_t Position() const { return base_ + pos_; }
  void Seek(std::size_t pos);
  std::size_t Remaining() const { return Size() - Position(); }
  bool AtEnd() const { return Position() >= Size(); }

  // Sticky: set by any read past the end or any count the rest of the stream cannot hold.
  bool Failed() const { return failed_; }
  void SetFailed() { failed_ = true; }
  void ClearFailure() { failed_ = false; }

  // Copies up to n bytes; what is missing reads as zero and sets the failure flag.
  // Answers the number of bytes really read.
  std::size_t ReadRaw(void* dst, std::size_t n) {
    if (n <= data_.size() - pos_) {
      if (n > 0) std::memcpy(dst, data_.data() + pos_, n);
      pos_ += n;
      return n;
    }
    return ReadShort(dst, n);
  }
  // A text of n stored bytes: the bytes before the first zero (all n when none is zero).
  std::string ReadText(std::size_t n) {
    if (n <= data_.size() - pos_) {
      const char* p = data_.data() + pos_;
      pos_ += n;
      return std::string(p, strnlen(p, n));
    }
    return ReadShortText(n);
  }
  // Skips n bytes (failure when fewer remain).
  void Skip(std::size_t n);
  // Writes at the current position, overwriting and extending.
  void WriteRaw(const void* src, std::size_t n);

  std::uint8_t ReadByte() {
    if (pos_ < data_.size()) return static_cast<std::uint8_t>(data_[pos_++]);
    unsigned char b = 0;
    ReadShort(&b, 1);
    return b;
  }
  std::uint16_t ReadUWord() {
    unsigned char b[2];
    ReadRaw(b, 2);
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  }
  std::int16_t ReadWord() { return static_cast<std::int16_t>(ReadUWord()); }
  std::int32_t ReadLong() {
    unsigned char b[4];
    ReadRaw(b, 4);
    const std::uint32_t v = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return static_cast<std::int32_t>(v);
  }
  bool ReadFlag() { return ReadByte() != 0; }  // any non-zero byte is true
  double ReadDouble() {
    unsigned char b[8];
    ReadRaw(b, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  double ReadReal();  // the 6-byte real
  std::int32_t ReadColour() { return ReadLong(); }
  // Short string of N: a length byte (0..N, larger values read as N) and N bytes of space.
  std::string ReadShortString(std::size_t n);
  // A fixed text of n bytes: the bytes before the first zero (all n when none is zero).
  std::string ReadFixedText(std::size_t n);
  // A list's word count, checked: a negative count reads as 0; a count whose items (each at
  // least minItemBytes long) the rest of the stream cannot hold sets the failure flag and reads 0.
  std::size_t ReadCount(std::size_t minItemBytes = 1);

  void WriteByte(std::uint8_t v);
  void WriteWord(int v);  // the low 16 bits
  void WriteLong(std::int32_t v);
  void WriteFlag(bool v);
  void WriteDouble(double v);
  void WriteReal(double v);
  void WriteColour(std::int32_t v) { WriteLong(v); }
  // Length byte (cut at n), the characters, zero bytes up to n.
  void WriteShortString(std::string_view s, std::size_t n);
  // Exactly n bytes: the text cut at n, padded with zero bytes.
  void WriteFixedText(std::string_view s, std::size_t n);
  // Raises TStreamError above 32767.
  void WriteCount(std::size_t n);
  // The count of a list that may outgrow a word (the entries of a book): up to 32767 a plain
  // word count, so such files read everywhere; above it the word -1 followed by a 32-bit count.
  std::size_t ReadLargeCount(std::size_t minItemBytes = 1);
  void WriteLargeCount(std::size_t n);

 private:
  // The reads that do not find all their bytes in data_: refills from the source, and what is
  // still missing reads as zero and sets the failure flag.
  std::size_t ReadShort(void* dst, std::size_t n);
  std::string ReadShortText(std::size_t n);
  // The next piece of the source in data_; false at its end.
  bool Refill();

  // In memory: all the bytes. On a source: the piece that starts at byte base_.
  std::string data_;
  std::size_t pos_ = 0;  // within data_
  std::size_t base_ = 0;
  IStreamSource* source_ = nullptr;
  std::size_t size_ = 0;  // of the source
  std::size_t chunk_ = 0;
  bool failed_ = false;
};

// A text value: a 16-bit length counting the terminating zero, then the characters and the zero;
// length 0 is no text. The text is the bytes before the first zero among the n read.
std::optional<std::string> ReadStreamPChar(TStream& s);
// The same, none and the empty text both answering the empty text.
std::string ReadStreamText(TStream& s);
// Writes length 0 for the empty text, else length = characters + 1, the characters and a zero.
// Raises TStreamError for more than 65534 bytes.
void WriteStreamPChar(std::string_view text, TStream& s);
void WriteStreamPChar(const std::optional<std::string>& text, TStream& s);
inline void WriteStreamPChar(const std::string& text, TStream& s) { WriteStreamPChar(std::string_view(text), s); }
inline void WriteStreamPChar(const char* text, TStream& s) { WriteStreamPChar(std::string_view(text ? text : ""), s); }

// Signatures.
inline constexpr std::string_view kBookSignature = "VA-V3";
inline constexpr std::string_view kDiarySignature = "VD-V3";
void WriteSignature(TStream& s, std::string_view signature);

// Status values of CheckBookSignature.
enum : int {
  kBookStatusCurrent = 30,
  kBookStatusVersion12 = 12,
  kBookStatusVersion20 = 20,
  kBookStatusVersion25 = 25,
  kBookStatusInvalid = -1,
};

// Reason texts of the checks.
inline constexpr std::string_view kReasonBookCorrupt = "Address Book File is Corrupt - Recover File from Backup Copy";
inline constexpr std::string_view kReasonVersion12 = "is a Version 1.2 Velmo Address File.";
inline constexpr std::string_view kReasonVersion20 = "is a Version 2.0 Velmo Address File";
inline constexpr std::string_view kReasonVersion25 = "is a Version 2.5 Velmo Address File";
inline constexpr std::string_view kReasonNotVersion3 = "is not a Valid Velmo Address Version 3 File";
inline constexpr std::string_view kReasonNotDiary = "is not a Valid Velmo Address Version 3 Diary File";
inline constexpr std::string_view kReasonDiaryCorrupt = "Diary File is Corrupt - Recover File from Backup Copy";

bool CheckBookSignature(TStream& s, std::string& reason, bool detectOldVersions, int& status);
bool CheckBookTrailer(TStream& s, std::string& reason, int& status);
bool CheckDiarySignature(TStream& s, std::string_view signature, std::string& reason, bool firstCheck);
bool CheckDiaryTrailer(TStream& s, std::string_view signature, std::string& reason);
