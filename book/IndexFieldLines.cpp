/*
 * Turns field codes into picker lines, keeping each text in a map as well so that a key's line can
 * be named without the available list.
 */
#include "book/IndexFieldLines.h"

#include "core/BookDefinitions.h"
#include "core/WinText.h"

void FillIndexFieldLines(const TBookData& book, int addressTemplateIndex, TTwoListPicker& picker,
                         std::map<int, std::string>& texts) {
  picker.Clear();
  texts.clear();
  const auto add = [&](int code, const std::string& caption) {
    const std::string text = std::to_string(code) + " " + Trim(caption);
    texts[code] = text;
    picker.AddAvailable({text, code});
  };
  for (int f = 0; f <= 8; ++f) add(f, GetTemplateFieldCaption(book, 0, f));
  // Address field 3 gets code 23. Without an address template its line is just "23 ".
  for (int f = 0; f <= 6; ++f)
    add(20 + f, addressTemplateIndex >= 1 ? GetTemplateFieldCaption(book, addressTemplateIndex, f) : std::string());
}

void PlaceIndexFieldLine(TTwoListPicker& picker, const std::map<int, std::string>& texts, int code) {
  const auto it = texts.find(code);
  const std::string number = std::to_string(code);
  // An unknown code 40 shows as "40 40".
  picker.PlaceChosen(code, it != texts.end() ? it->second : number + " " + number);
}
