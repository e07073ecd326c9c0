#include "core/CSVFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "core/Abort.h"
#include "core/AtomicFile.h"
#include "core/DateFormat.h"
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
    const auto slash = fileName_.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : fileName_.substr(0, slash));
    const std::string base = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
    if (base.empty()) return false;
    // A directory or something else that is not a plain file cannot be replaced.
    struct stat st {};
    const bool exists = ::stat(fileName_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return false;
    std::string tmpl = dir + "/." + base + ".XXXXXX";
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return false;
    mode_t fileMode;
    if (exists) {
      fileMode = st.st_mode & 07777;
    } else {
      const mode_t mask = ::umask(0);
      ::umask(mask);
      fileMode = 0666 & ~mask;
    }
    ::fchmod(fd, fileMode);
    fd_ = fd;
    tempName_ = std::move(tmpl);
    pending_.clear();
    pending_.reserve(kWriteBufferSize);
    firstField_ = true;
  } else if (mode_ == modeRead) {
    if (!ReadWholeFile(fileName_, contents_)) return false;
    Rewind();
    line_.clear();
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
    return;
  }
  // Whatever happens, what was written so far is put in place.
  int err = WritePending();
  if (::close(fd_) != 0 && err == 0) err = errno;
  fd_ = -1;
  if (::rename(tempName_.c_str(), fileName_.c_str()) != 0) {
    if (err == 0) err = errno;
    ::unlink(tempName_.c_str());
  }
  tempName_.clear();
  if (err != 0) throw TCSVFileError(ErrorText(fileName_, err));
}

// ---------------------------------------------------------------------------------------------
// Writing

int TCSVFile::WritePending() {
  const char* p = pending_.data();
  std::size_t left = pending_.size();
  int err = 0;
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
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
  if (mode_ != modeRead || !open_) return false;
  const std::size_t size = contents_.size();
  if (nextLineStart_ >= size) return false;
  lineStart_ = nextLineStart_;
  const char* data = contents_.data();
  std::size_t p = lineStart_;
  while (p < size) {
    // Copy the run up to the next CR or zero byte.
    std::size_t q = p;
    while (q < size && data[q] != '\r' && data[q] != '\0') ++q;
    line_.append(data + p, q - p);
    if (q >= size) break;
    if (data[q] == '\r' && q + 1 < size && data[q + 1] == '\n') {
      nextLineStart_ = q + 2;
      return true;
    }
    if (data[q] == '\r') line_ += '\r';  // a lone CR belongs to the line; a zero byte is dropped
    p = q + 1;
  }
  // The last line has no CR LF.
  nextLineStart_ = size;
  return !line_.empty();
}

bool TCSVFile::ExtractField(int n, std::string& destination, std::size_t maximum) {
  if (mode_ != modeRead || !open_ || n < 1) return false;
  const std::string& line = line_;
  const std::size_t len = line.size();
  const bool quoting = quote_ != '\0';
  int counter = 1;
  bool inQuotes = false;
  bool found = false;
  std::string field;
  for (std::size_t i = 0; i < len && counter <= n; ++i) {
    const char c = line[i];
    bool separator = false;
    if (!inQuotes && c == separator_) {
      // An empty field between two separators (or before the first) exists.
      if (counter == n && (i == 0 || line[i - 1] == separator_)) found = true;
      ++counter;
      separator = true;
    }
    if (quoting && c == quote_) {
      if (!inQuotes) {
        inQuotes = true;  // a quote anywhere opens quoting
      } else if (i + 1 < len && line[i + 1] == quote_) {
        // A doubled quote inside quotes is one quote character of the text.
        if (counter == n) {
          found = true;
          field += c;
        }
        ++i;
        continue;
      } else if (i + 1 >= len || line[i + 1] == separator_) {
        inQuotes = false;  // the closing quote
      }
    }
    if ((inQuotes || !separator) && counter == n) {
      found = true;
      field += c;
    }
  }
  if (!found) return false;
  // The enclosing quotes are not part of the text.
  if (quoting && !field.empty() && field.front() == quote_) field.erase(0, 1);
  if (quoting && !field.empty() && field.back() == quote_) field.pop_back();
  if (field.size() > maximum) field.resize(maximum);
  destination = normalise_ ? NormaliseLineBreaks(field, maximum) : std::move(field);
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
  for (char c : text) {
    if (out.size() >= maximum) break;
    if (c == '\r' || c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  if (out.size() > maximum) out.resize(maximum);
  return out;
}
