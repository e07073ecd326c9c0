/*
 * Stores recorded pages in a file and reads single pages back. The writer puts out a header, then
 * each page while noting the position where it starts, and Finish appends those positions and a
 * fixed-size trailer. Opening works from the end: the trailer leads to the index, and the index
 * gives the byte range of a page, which is parsed only when that page is asked for. PutCall and
 * GetCall are mirror images, so a change to the fields or order of one needs the same change in
 * the other.
 */
#include "core/PreviewFile.h"

#include <cmath>
#include <cstring>

#include "core/Stream.h"

namespace {

constexpr char kMagic[] = "QDXPRV01";
constexpr std::size_t kMagicSize = 8;
// 28 bytes, which is also the lowest offset a page can have; the trailer below takes 12.
constexpr std::size_t kHeaderSize = kMagicSize + 4 + 8 + 8;
constexpr std::size_t kTrailerSize = 4 + 8;
// The smallest call: an op byte and its shortest fields.
constexpr std::size_t kMinCallBytes = 1 + 2;
constexpr std::size_t kMaxPreviewText = 65535;

// The low half goes first, and GetU64 joins the halves in the same order. Both pass through
// unsigned 32-bit values so that a set top bit is not extended into the other half.
void PutU64(TStream& s, std::uint64_t v) {
  s.WriteLong(static_cast<std::int32_t>(v & 0xFFFFFFFFu));
  s.WriteLong(static_cast<std::int32_t>(v >> 32));
}

std::uint64_t GetU64(TStream& s) {
  const auto lo = static_cast<std::uint32_t>(s.ReadLong());
  const auto hi = static_cast<std::uint32_t>(s.ReadLong());
  return (static_cast<std::uint64_t>(hi) << 32) | lo;
}

// Text beyond 65535 bytes is cut, because its length is stored in a 16-bit word. GetText must read
// that length unsigned, or lengths above 32767 would come back negative.
void PutText(TStream& s, const std::string& text) {
  const std::size_t n = text.size() < kMaxPreviewText ? text.size() : kMaxPreviewText;
  s.WriteWord(static_cast<int>(n));
  s.WriteRaw(text.data(), n);
}

std::string GetText(TStream& s) {
  const std::size_t n = s.ReadUWord();
  // A length larger than the bytes left marks the stream failed; GetCall sees this at its end and
  // refuses the whole call.
  if (n > s.Remaining()) {
    s.SetFailed();
    return {};
  }
  std::string text(n, '\0');
  s.ReadRaw(text.data(), n);
  return text;
}

// A value that is not finite or lies beyond a million either way marks the stream failed but is
// still returned, so callers have to test Failed() before using it.
double GetCoordinate(TStream& s) {
  const double v = s.ReadDouble();
  if (!std::isfinite(v) || std::fabs(v) > 1e6) s.SetFailed();
  return v;
}

void PutCall(TStream& s, const TDrawCall& c) {
  s.WriteByte(static_cast<std::uint8_t>(c.Op));
  switch (c.Op) {
    case TDrawOp::Font:
      s.WriteLong(c.Colour);
      s.WriteWord(c.Style);
      s.WriteWord(c.Size);
      PutText(s, c.Text);
      break;
    case TDrawOp::Brush:
      s.WriteLong(c.Colour);
      s.WriteWord(c.Style);
      break;
    case TDrawOp::Pen:
      s.WriteLong(c.Colour);
      s.WriteWord(c.Style);
      s.WriteDouble(c.X1);
      break;
    case TDrawOp::Text:
      s.WriteDouble(c.X1);
      s.WriteDouble(c.Y1);
      PutText(s, c.Text);
      break;
    case TDrawOp::Picture:
    case TDrawOp::Rectangle:
    case TDrawOp::Fill:
    case TDrawOp::Line:
      s.WriteDouble(c.X1);
      s.WriteDouble(c.Y1);
      s.WriteDouble(c.X2);
      s.WriteDouble(c.Y2);
      if (c.Op == TDrawOp::Picture) PutText(s, c.Text);
      break;
  }
}

bool GetCall(TStream& s, TDrawCall& c) {
  const int op = s.ReadByte();
  // The range is tested before the cast, so the switch below sees no number outside Font to
  // Picture.
  if (op < static_cast<int>(TDrawOp::Font) || op > static_cast<int>(TDrawOp::Picture)) return false;
  c.Op = static_cast<TDrawOp>(op);
  switch (c.Op) {
    case TDrawOp::Font:
      c.Colour = s.ReadLong();
      c.Style = s.ReadWord();
      c.Size = s.ReadWord();
      c.Text = GetText(s);
      break;
    case TDrawOp::Brush:
      c.Colour = s.ReadLong();
      c.Style = s.ReadWord();
      break;
    case TDrawOp::Pen:
      c.Colour = s.ReadLong();
      c.Style = s.ReadWord();
      c.X1 = GetCoordinate(s);
      break;
    case TDrawOp::Text:
      c.X1 = GetCoordinate(s);
      c.Y1 = GetCoordinate(s);
      c.Text = GetText(s);
      break;
    // Picture, Rectangle, Fill and Line share the four coordinates; Picture alone has a text after
    // them.
    default:
      c.X1 = GetCoordinate(s);
      c.Y1 = GetCoordinate(s);
      c.X2 = GetCoordinate(s);
      c.Y2 = GetCoordinate(s);
      if (c.Op == TDrawOp::Picture) c.Text = GetText(s);
      break;
  }
  return !s.Failed();
}

}  // namespace

TPreviewFileWriter::TPreviewFileWriter(const std::string& fileName, int copies, double pageWidth, double pageHeight)
    : file_(std::fopen(fileName.c_str(), "wb")) {
  TStream s;
  s.WriteRaw(kMagic, kMagicSize);
  s.WriteLong(copies);
  s.WriteDouble(pageWidth);
  s.WriteDouble(pageHeight);
  Write(s.Bytes());
}

TPreviewFileWriter::~TPreviewFileWriter() {
  if (file_) std::fclose(file_);
}

// The position is counted here instead of being asked from the file, so everything written has to
// pass through this method for the page offsets to be right. A short write clears ok_ for good.
void TPreviewFileWriter::Write(const std::string& bytes) {
  if (!file_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) ok_ = false;
  position_ += bytes.size();
}

void TPreviewFileWriter::WritePage(const TRecordedPage& page) {
  // The offset is taken before the page is written; the first page therefore starts at 28, right
  // behind the header.
  offsets_.push_back(position_);
  TStream s;
  s.WriteLong(static_cast<std::int32_t>(page.Calls.size()));
  for (const TDrawCall& c : page.Calls) PutCall(s, c);
  Write(s.Bytes());
}

bool TPreviewFileWriter::Finish() {
  // Must be read before the index is written, since the trailer has to point at the index's first
  // byte.
  const std::uint64_t indexStart = position_;
  TStream s;
  for (std::uint64_t o : offsets_) PutU64(s, o);
  s.WriteLong(static_cast<std::int32_t>(offsets_.size()));
  PutU64(s, indexStart);
  Write(s.Bytes());
  // Buffered bytes may reach the disk only at closing, so a failure here counts as a failed write.
  // Clearing file_ keeps the destructor from closing it a second time.
  if (file_ && std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

bool TPreviewFile::Open(const std::string& fileName) {
  fileName_ = fileName;
  offsets_.clear();
  std::FILE* f = std::fopen(fileName.c_str(), "rb");
  if (!f) return false;
  bool ok = false;
  // Runs once; each break leaves ok false and goes to the common fclose below.
  do {
    if (std::fseek(f, 0, SEEK_END) != 0) break;
    const long size = std::ftell(f);
    // Header and trailer need 40 bytes together. The test also catches the -1 that ftell gives on
    // failure.
    if (size < static_cast<long>(kHeaderSize + kTrailerSize)) break;
    std::string header(kHeaderSize, '\0');
    std::rewind(f);
    if (std::fread(header.data(), 1, kHeaderSize, f) != kHeaderSize) break;
    if (std::memcmp(header.data(), kMagic, kMagicSize) != 0) break;
    TStream h(header);
    h.Skip(kMagicSize);
    copies_ = h.ReadLong();
    pageWidth_ = GetCoordinate(h);
    pageHeight_ = GetCoordinate(h);
    if (h.Failed()) break;
    std::string trailer(kTrailerSize, '\0');
    if (std::fseek(f, size - static_cast<long>(kTrailerSize), SEEK_SET) != 0) break;
    if (std::fread(trailer.data(), 1, kTrailerSize, f) != kTrailerSize) break;
    TStream t(trailer);
    const std::int32_t count = t.ReadLong();
    indexStart_ = GetU64(t);
    const auto fileSize = static_cast<std::uint64_t>(size);
    // Index, trailer and file size must agree exactly: two pages with the index at 1000 need 1000
    // + 2 x 8 + 12 = 1028 bytes. A file cut short or extended fails here.
    if (count < 0 || indexStart_ < kHeaderSize ||
        indexStart_ + static_cast<std::uint64_t>(count) * 8 + kTrailerSize != fileSize)
      break;
    std::string index(static_cast<std::size_t>(count) * 8, '\0');
    if (std::fseek(f, static_cast<long>(indexStart_), SEEK_SET) != 0) break;
    if (!index.empty() && std::fread(index.data(), 1, index.size(), f) != index.size()) break;
    TStream ix(index);
    std::uint64_t previous = kHeaderSize;
    bool ordered = true;
    for (std::int32_t i = 0; i < count && ordered; ++i) {
      const std::uint64_t o = GetU64(ix);
      // Offsets may not fall and must stay below the index, because ReadPage subtracts
      // neighbouring offsets to get a page's length.
      ordered = o >= previous && o < indexStart_;
      previous = o;
      offsets_.push_back(o);
    }
    ok = ordered;
  } while (false);
  std::fclose(f);
  if (!ok) offsets_.clear();
  return ok;
}

bool TPreviewFile::ReadPage(int i, TRecordedPage& page) const {
  page.Calls.clear();
  if (i < 0 || i >= PageCount()) return false;
  const std::uint64_t start = offsets_[static_cast<std::size_t>(i)];
  // A page ends where the next begins, and the last one ends at the index.
  const std::uint64_t end = i + 1 < PageCount() ? offsets_[static_cast<std::size_t>(i) + 1] : indexStart_;
  // The file is opened anew for each page, so no handle is held between calls, and the file must
  // still exist under the name given to Open.
  std::FILE* f = std::fopen(fileName_.c_str(), "rb");
  if (!f) return false;
  std::string bytes(static_cast<std::size_t>(end - start), '\0');
  const bool read = std::fseek(f, static_cast<long>(start), SEEK_SET) == 0 &&
                    std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  return read && ParsePreviewPage(bytes, page);
}

bool ParsePreviewPage(const std::string& bytes, TRecordedPage& page) {
  page.Calls.clear();
  TStream s(bytes);
  const std::int32_t count = s.ReadLong();
  // No call takes fewer than 3 bytes, so 30 remaining bytes allow at most 10 calls. A damaged
  // count is refused before memory is reserved for it.
  if (s.Failed() || count < 0 || static_cast<std::size_t>(count) > s.Remaining() / kMinCallBytes) return false;
  page.Calls.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    TDrawCall c;
    if (!GetCall(s, c)) {
      page.Calls.clear();
      return false;
    }
    page.Calls.push_back(std::move(c));
  }
  return true;
}
