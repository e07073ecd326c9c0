// The configuration files of printing: the paper-size file QUILLDEX.TPP, the layout list
// QUILLDEX.TPL, the quick reports QUILLDEX.TPQ and one file per layout (00000007.TPL), all in
// the configuration directory, all in the "VA-V3" envelope with a version word.
//
// ReadPrintFile is the one bounded reader of their envelope: it never shows anything and tells
// missing from damaged, because a damaged file is reported and never overwritten by an automatic
// action, while a missing one is silently replaced.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Stream.h"
#include "core/WinText.h"

// The version word written into every printing file.
inline constexpr int kPrintFileVersion = 10;

// The configuration directory (the "Config Directory" option, else the Windows directory) with
// a trailing slash.
std::string PrintConfigDirectory();
// "QUILLDEX" and the extension (".TPP", ".TPL", ".TPQ") in the configuration directory.
std::string PrintConfigFileName(std::string_view extension);
// The per-layout file of a layout id: eight decimal digits and ".TPL" (id 3: 00000003.TPL).
std::string LayoutObjectFileName(int layoutId);

enum class TPrintFileState { Ok, Missing, Damaged };

struct TPrintFileResult {
  TPrintFileState State = TPrintFileState::Missing;
  std::string Reason;  // why a damaged file failed
};

// Reads the file whole, checks the leading signature (older books detected), the version word,
// then lets readBody read the contents (answering false or leaving the stream failed counts as
// damage) and checks the closing signature at the position readBody left.
TPrintFileResult ReadPrintFile(const std::string& fileName, const std::function<bool(TStream&, int version)>& readBody);
// The same over a file's bytes (never Missing).
TPrintFileResult ReadPrintImage(std::string bytes, const std::function<bool(TStream&, int version)>& readBody);
// The complete image: signature, version 10, what writeBody writes, signature. May raise
// TStreamError.
std::string BuildPrintFile(const std::function<void(TStream&)>& writeBody);
// Builds the image and saves it atomically; a failure (a list too long for the format, the
// disk) is reported and answers false.
bool SavePrintFile(const std::string& fileName, const std::function<void(TStream&)>& writeBody);
// Shows a file that exists but could not be read (heading 1001, the file and the reason).
void ReportDamagedPrintFile(const std::string& fileName, const TPrintFileResult& result);

// The index of the first item whose GetName() equals name, letter case ignored; -1.
template <class TList>
int IndexOfItemName(const TList& list, std::string_view name) {
  for (int i = 0; i < list.Count(); ++i)
    if (SameText(list.At(i)->GetName(), name)) return i;
  return -1;
}
