/*
 * Converts line ends and encoding in both directions between stored text and memo.
 */
#include "layout/MemoText.h"

#include "platform/TextCodec.h"

void SetMemoText(QPlainTextEdit* memo, const std::string& text) {
  QString q = FromAnsi(text);
  // Pairs go first; replacing single CRs first would turn each CR LF into two line feeds.
  q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  q.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  memo->setPlainText(q);
}

std::string MemoText(const QPlainTextEdit* memo, std::size_t size) {
  QString q = memo->toPlainText();
  q.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  std::string text = ToAnsi(q);
  // Cut after conversion, so each line end counts as two bytes.
  if (text.size() > size) text.resize(size);
  return text;
}
