#include "core/CSVFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include "core/Abort.h"
#include "core/AtomicFile.h"
#include "core/DateFormat.h"
#include "core/FileNames.h"
#include "core/ImportText.h"
#include "core/WinText.h"

namespace {

constexpr std::size_t kWriteBufferSize = 64 * 1024;
constexpr std::size_t kMaxLinesText = 31999;
constexpr std::size_t kMaxFieldText = 255;

std::string ErrorText(const std::string& fileName, int err) { return fileName + ": " + std::strerror(err); }

}  // namespace

TCSVFile::TCSVFile(std::string fileName, int mode, char separator, char quote, bool option)
    : fileName_(std::move(fileName)), mode_(mode), separator_(separator), quote_(quote) {
  if (mode_ == modeWrite)
    escape_ = option;
  else
    normalise_ = option;
  if (!Open()) throw EAbort();
}

TCSVFile::~TCSVFile() {
  try {
    Close();
  } catch (...) {
    // A destructor reports nothing; callers that want to know call Close themselves.
  }
}

bool TCSVFile::Open() {
  if (open_) return true;
  if (mode_ == modeWrite) {
    if (ExtractFileName(fileName_).empty()) return false;
    // A directory or something else that is not a plain file cannot be replaced.
    struct stat st {};
    if (::stat(fileName_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    auto writer = std::make_unique<TAtomicWriter>();
    if (!writer->Begin(fileName_)) return false;
    writer_ = std::move(writer);
    pending_.clear();
    pending_.reserve(kWriteBufferSize);
    firstField_ = true;
  } else if (mode_ == modeRead) {
    if (!ReadWholeFile(fileName_, contents_)) return false;
    Rewind();
    line_.clear();
    split_ = false;
  } else {
    return false;
  }
  open_ = true;
  return true;
}

void TCSVFile::Close() {
  if (!open_) return;
  open_ = false;
  if (mode_ != modeWrite) {
    contents_.clear();
    contents_.shrink_to_fit();
    line_.clear();
    split_ = false;
    return;
  }
  // Only a complete file replaces the old one; a failed write leaves it as it was.
  int err = WritePending();
  if (err == 0 && !writer_->Commit()) err = writer_->Error();
  writer_.reset();
  if (err != 0) throw TCSVFileError(ErrorText(fileName_, err));
}

// ---------------------------------------------------------------------------------------------
// Writing

int TCSVFile::WritePending() {
  int err = 0;
  if (!pending_.empty() && writer_ && writer_->Error() == 0 && !writer_->Write(pending_)) err = writer_->Error();
  if (writer_ && writer_->Error() != 0) err = writer_->Error();
  pending_.clear();
  return err;
}

void TCSVFile::Flush() {
  if (const int err = WritePending(); err != 0) throw TCSVFileError(ErrorText(fileName_, err));
}

void TCSVFile::Put(char c) {
  pending_ += c;
  if (pending_.size() >= kWriteBufferSize) Flush();
}

void TCSVFile::Put(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= kWriteBufferSize) Flush();
}

void TCSVFile::BeginRecord() {
  if (mode_ == modeWrite && open_) firstField_ = true;
}

void TCSVFile::EndRecord() {
  if (mode_ == modeWrite && open_) Put("\r\n");
}

void TCSVFile::WritePChar(std::string_view text) {
  if (mode_ != modeWrite || !open_) return;
  if (!firstField_) Put(separator_);
  firstField_ = false;
  if (quote_ != '\0') Put(quote_);
  if (escape_)
    WriteEscaped(text);
  else
    Put(text);
  if (quote_ != '\0') Put(quote_);
}

void TCSVFile::WriteEscaped(std::string_view text) {
  if (mode_ != modeWrite || !open_) return;
  const bool hasQuote = quote_ != '\0' && text.find(quote_) != std::string_view::npos;
  if (!hasQuote && text.find('\n') == std::string_view::npos) {
    Put(text);
    return;
  }
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') continue;
    out += c;
    if (quote_ != '\0' && c == quote_) out += c;
  }
  Put(out);
}

void TCSVFile::WriteText(std::string_view text) { WritePChar(CutText(text, kMaxFieldText)); }

void TCSVFile::WriteInteger(int value) { WritePChar(IntToStr(value)); }

void TCSVFile::WriteDate(TDateTime dt) {
  if (mode_ == modeWrite && open_) WritePChar(FormatDateTime("ddddd", dt));
}

void TCSVFile::WriteTime(TDateTime dt) {
  if (mode_ == modeWrite && open_) WritePChar(FormatDateTime("t", dt));
}

void TCSVFile::WriteLines(std::string_view text, int n) {
  if (mode_ != modeWrite || !open_) return;
  if (n <= 1) {
    WritePChar(text);
    return;
  }
  if (text.size() > kMaxLinesText) text = text.substr(0, kMaxLinesText);
  std::size_t pos = 0;
  for (int k = 0; k < n; ++k) {
    if (pos >= text.size()) {
      WritePChar("");
      continue;
    }
    const std::size_t cr = text.find('\r', pos);
    if (cr == std::string_view::npos) {
      WritePChar(text.substr(pos));
      pos = text.size();
    } else {
      WritePChar(text.substr(pos, cr - pos));
      pos = cr + 1;
      if (pos < text.size() && text[pos] == '\n') ++pos;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Reading

void TCSVFile::ReadAsImportFile() {
  if (mode_ != modeRead || !open_) return;
  contents_ = PrepareImportText(std::move(contents_), separator_, quote_);
  Rewind();
}

bool TCSVFile::ReadLine() {
  line_.clear();
  split_ = false;
  if (mode_ != modeRead || !open_) return false;
  const std::size_t size = contents_.size();
  if (nextLineStart_ >= size) return false;
  lineStart_ = nextLineStart_;
  const char* data = contents_.data();
  const char* end = data + size;
  const char* p = data + lineStart_;
  while (p < end) {
    // Copy the run up to the next CR or zero byte.
    const auto* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
    const char* q = cr ? cr : end;
    if (const auto* zero = static_cast<const char*>(std::memchr(p, '\0', static_cast<std::size_t>(q - p)))) q = zero;
    line_.append(p, static_cast<std::size_t>(q - p));
    if (q >= end) break;
    if (*q == '\r' && q + 1 < end && q[1] == '\n') {
      nextLineStart_ = static_cast<std::size_t>(q + 2 - data);
      return true;
    }
    if (*q == '\r') line_ += '\r';  // a lone CR belongs to the line; a zero byte is dropped
    p = q + 1;
  }
  // The last line has no CR LF.
  nextLineStart_ = size;
  return !line_.empty();
}

// One pass over the line with the field rules: a separator outside quotes ends a field (an empty
// field between two separators, or before the first, exists); a quote anywhere opens quoting;
// inside quotes a doubled quote is one quote character of the text, and a quote before a
// separator or at the end of the line closes quoting. Every other character (and a separator
// inside quotes) belongs to the field, quotes included; the enclosing ones are dropped at the end.
// A field is a piece of the line itself unless a doubled quote makes it a copy in fieldText_.
void TCSVFile::SplitLine() {
  split_ = true;
  fields_.clear();
  fieldText_.clear();
  const std::string& line = line_;
  const char* data = line.data();
  const std::size_t len = line.size();
  const bool quoting = quote_ != '\0';
  bool inQuotes = false;
  fields_.push_back(TFieldSpan{});
  TFieldSpan* field = &fields_.back();
  // The characters [from, to) of the line belong to the current field.
  auto append = [&](std::size_t from, std::size_t to) {
    field->found = true;
    if (!field->copied) {
      if (field->length == 0) field->start = from;
      if (from == field->start + field->length) {
        field->length += to - from;
        return;
      }
      // Not next to what the field holds (a character was left out): the field becomes a copy.
      const std::size_t start = fieldText_.size();
      fieldText_.append(line, field->start, field->length);
      field->start = start;
      field->copied = true;
    }
    fieldText_.append(line, from, to - from);
    field->length += to - from;
  };
  std::size_t i = 0;
  while (i < len) {
    // Up to the next character the rules look at: inside quotes only a quote, outside them a
    // separator or a quote.
    std::size_t j = i;
    if (inQuotes) {
      const auto* q = static_cast<const char*>(std::memchr(data + i, quote_, len - i));
      j = q ? static_cast<std::size_t>(q - data) : len;
    } else {
      while (j < len && data[j] != separator_ && (!quoting || data[j] != quote_)) ++j;
    }
    if (j > i) append(i, j);
    i = j;
    if (i >= len) break;

    const char c = data[i];
    // The usual field: a quote opening it, the text, and the quote closing it right before the
    // next separator or the end of the line; taken whole with its separator (the rules below give
    // the same).
    if (quoting && c == quote_ && !inQuotes && c != separator_ && field->length == 0) {
      const auto* q = static_cast<const char*>(std::memchr(data + i + 1, quote_, len - i - 1));
      const std::size_t k = q ? static_cast<std::size_t>(q - data) : len;
      if (k < len && (k + 1 >= len || data[k + 1] == separator_)) {
        // Without its enclosing quotes.
        field->start = i + 1;
        field->length = k - i - 1;
        field->found = true;
        field->stripped = true;
        if (k + 1 >= len) break;
        fields_.push_back(TFieldSpan{});
        field = &fields_.back();
        i = k + 2;
        continue;
      }
    }
    bool separator = false;
    if (!inQuotes && c == separator_) {
      if (i == 0 || data[i - 1] == separator_) field->found = true;
      fields_.push_back(TFieldSpan{});
      field = &fields_.back();
      separator = true;
    }
    if (quoting && c == quote_) {
      if (!inQuotes) {
        inQuotes = true;
      } else if (i + 1 < len && data[i + 1] == quote_) {
        append(i, i + 1);  // the second quote is left out
        i += 2;
        continue;
      } else if (i + 1 >= len || data[i + 1] == separator_) {
        inQuotes = false;
      }
    }
    if (inQuotes || !separator) append(i, i + 1);
    ++i;
  }
  // The enclosing quotes are not part of the text.
  if (!quoting) return;
  for (TFieldSpan& span : fields_) {
    if (span.stripped || span.length == 0) continue;
    const char* text = (span.copied ? fieldText_ : line_).data() + span.start;
    if (text[0] == quote_) {
      ++span.start;
      --span.length;
      ++text;
    }
    if (span.length > 0 && text[span.length - 1] == quote_) --span.length;
    span.stripped = true;
  }
}

namespace {

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Whether one of the eight bytes of the word is a CR or an LF (a word without either answers
// false; one with either always answers true).
bool MayHoldLineBreak(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  const std::uint64_t cr = word ^ (kOnes * '\r');
  const std::uint64_t lf = word ^ (kOnes * '\n');
  return (((cr - kOnes) & ~cr) | ((lf - kOnes) & ~lf)) & kHigh;
}

// The position of the first CR or LF, or the size of the text.
std::size_t FirstLineBreak(std::string_view text) {
  std::size_t i = 0;
  for (std::uint64_t word = 0; text.size() - i >= sizeof word; i += sizeof word) {
    std::memcpy(&word, text.data() + i, sizeof word);
    if (MayHoldLineBreak(word)) break;
  }
  while (i < text.size() && !IsLineBreak(text[i])) ++i;
  return i;
}

// NormaliseLineBreaks into the destination's own buffer (the text must not lie in it).
void NormaliseInto(std::string& out, std::string_view text, std::size_t maximum) {
  out.clear();
  std::size_t i = 0;
  while (i < text.size() && out.size() < maximum) {
    const std::size_t run = FirstLineBreak(text.substr(i));
    out.append(text.data() + i, std::min(run, maximum - out.size()));
    i += run;
    if (i >= text.size() || out.size() >= maximum) break;
    out += "\r\n";
    ++i;
  }
  if (out.size() > maximum) out.resize(maximum);
}

}  // namespace

bool TCSVFile::ExtractField(int n, std::string& destination, std::size_t maximum) {
  if (mode_ != modeRead || !open_ || n < 1) return false;
  if (!split_) SplitLine();
  if (static_cast<std::size_t>(n) > fields_.size()) return false;
  const TFieldSpan& span = fields_[static_cast<std::size_t>(n - 1)];
  if (!span.found) return false;
  const char* text = (span.copied ? fieldText_ : line_).data() + span.start;
  const std::size_t length = span.length < maximum ? span.length : maximum;
  // Most fields hold no line break: they are copied into the destination's own buffer.
  if (normalise_ && FirstLineBreak(std::string_view(text, length)) < length)
    NormaliseInto(destination, std::string_view(text, length), maximum);
  else
    destination.assign(text, length);
  return true;
}

bool TCSVFile::FieldText(int n, std::string& text, std::size_t maxLength) {
  return ExtractField(n, text, maxLength < kMaxFieldText ? maxLength : kMaxFieldText);
}

bool TCSVFile::FieldInteger(int n, int& value) {
  std::string text;
  if (!FieldText(n, text)) return false;
  const std::string t = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i >= t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT_MAX || v < INT_MIN) return false;
  value = static_cast<int>(v);
  return true;
}

bool TCSVFile::FieldDate(int n, TDateTime& value) {
  std::string text;
  if (!FieldText(n, text)) return false;
  TDateTime dt = 0.0;
  if (!TryStrToDate(Trim(text), dt)) return false;
  value = dt;
  return true;
}

bool TCSVFile::FieldTime(int n, TDateTime& value) {
  std::string text;
  if (!FieldText(n, text)) return false;
  TDateTime dt = 0.0;
  if (!TryStrToTime(Trim(text), dt)) return false;
  value = dt;
  return true;
}

int TCSVFile::LineCount() {
  if (mode_ != modeRead || !open_) return 0;
  Rewind();
  int count = 0;
  while (ReadLine()) ++count;
  Rewind();
  line_.clear();
  split_ = false;
  return count;
}

bool TCSVFile::SkipLines(int n) {
  if (mode_ != modeRead || !open_) return false;
  Rewind();
  for (int k = 0; k < n; ++k)
    if (!ReadLine()) return false;
  return true;
}

std::string TCSVFile::NormaliseLineBreaks(std::string_view text, std::size_t maximum) {
  std::string out;
  out.reserve(text.size() < maximum ? text.size() + 16 : maximum);
  NormaliseInto(out, text, maximum);
  return out;
}
