// Delimited text files for the exports and imports.
//
// One object is opened either for writing, where the exports write fields record by record, or
// for reading, where the imports, the preview and the record count read the file line by line
// and take fields out of the current line by number (from 1). Separator and quote characters
// come from the export or import template; a quote character of 0 means no quoting.
//
// Writing goes to a temporary file beside the target, renamed over the target when the file is
// closed (also after a failed write, so that what was written before the failure is there).
// Reading takes the whole file into memory; lines end at CR LF and may be of any length.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/DateTime.h"

// A write to an open CSV file failed (disk full, device error); the export stops and reports it.
class TAtomicWriter;

class TCSVFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TCSVFile {
 public:
  enum : int { modeRead = 0, modeWrite = 1 };

  // The option is the escape option in write mode and the line-break normalisation in read mode.
  // Opens the file; when that fails the silent abort (EAbort) is raised and no object results.
  TCSVFile(std::string fileName, int mode, char separator, char quote, bool option);
  ~TCSVFile();
  TCSVFile(const TCSVFile&) = delete;
  TCSVFile& operator=(const TCSVFile&) = delete;

  // Write mode: creates the file (an existing one is replaced at Close); read mode: reads it.
  // False on failure.
  bool Open();
  // Write mode: writes what is pending and puts the file in place; raises TCSVFileError when
  // that fails. Read mode: drops the contents. Done by the destructor when not called.
  void Close();

  const std::string& FileName() const { return fileName_; }
  int Mode() const { return mode_; }
  char Separator() const { return separator_; }
  char Quote() const { return quote_; }

  // ---- writing (nothing in read mode); every write may raise TCSVFileError
  void BeginRecord();  // the next field gets no separator
  void EndRecord();    // CR LF
  // One field: the separator unless it is the first of the record, the quote character, the
  // text (escaped with the escape option), the quote character.
  void WritePChar(std::string_view text);
  void WriteText(std::string_view text);  // its first 255 characters as a field
  void WriteInteger(int value);
  void WriteDate(TDateTime dt);  // the short date format ("ddddd")
  void WriteTime(TDateTime dt);  // the short time format ("t")
  // n of 1 or less: the whole text as one field. Otherwise the text (at most 31999 characters)
  // is cut into lines at each CR (an LF right after it skipped) and the first n lines are
  // written as n fields, missing lines as empty fields.
  void WriteLines(std::string_view text, int n);
  // The text with every LF dropped and every quote character doubled (nothing doubled when the
  // quote character is 0).
  void WriteEscaped(std::string_view text);

  // ---- reading (false and 0 in write mode)
  // The next line without its CR LF; a last line without CR LF is delivered when it holds
  // anything; zero bytes are dropped. False at the end of the file.
  bool ReadLine();
  const std::string& Line() const { return line_; }
  // Field n (from 1) of the current line, cut to maximum; false when the line has no field n.
  bool ExtractField(int n, std::string& destination, std::size_t maximum);
  // ExtractField with a maximum of 255 characters (or less).
  bool FieldText(int n, std::string& text, std::size_t maxLength = 255);
  bool FieldInteger(int n, int& value);
  bool FieldDate(int n, TDateTime& value);  // the short date format
  bool FieldTime(int n, TDateTime& value);
  // The number of lines ReadLine delivers; the file is then back at its start.
  int LineCount();
  // Read mode: takes the contents as a file to import from another program (core/ImportText.h:
  // UTF-8 decoded to Windows-1252, lines ended by LF alone) and goes back to the start.
  void ReadAsImportFile();
  // Back to the start, then n lines read; false when the file has fewer.
  bool SkipLines(int n);
  std::size_t LineStart() const { return lineStart_; }
  std::size_t NextLineStart() const { return nextLineStart_; }

  // Every CR and every LF becomes CR LF while the text built is shorter than the maximum; the
  // result is cut to the maximum.
  static std::string NormaliseLineBreaks(std::string_view text, std::size_t maximum);

 private:
  void Put(char c);
  void Put(std::string_view text);
  int WritePending();  // 0 or the error number; the buffer is empty afterwards
  void Flush();
  void Rewind() { lineStart_ = nextLineStart_ = 0; }
  // Splits the current line into its fields once; ExtractField hands them out.
  void SplitLine();

  std::string fileName_;
  int mode_;
  char separator_;
  char quote_;
  bool normalise_ = false;
  bool escape_ = false;
  bool firstField_ = true;
  bool open_ = false;

  // Writing: the program's one way of writing a file, put in place at Close.
  std::unique_ptr<TAtomicWriter> writer_;
  std::string pending_;

  // Reading.
  std::string contents_;
  std::string line_;
  std::size_t lineStart_ = 0;
  std::size_t nextLineStart_ = 0;
  // The fields of the current line (field n is fields_[n - 1]): each a piece of line_, or of
  // fieldText_ when copied; split_ tells whether they belong to the current line.
  struct TFieldSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    bool found = false;
    bool copied = false;
    bool stripped = false;  // the enclosing quotes are off
  };
  bool split_ = false;
  std::vector<TFieldSpan> fields_;
  std::string fieldText_;
};
