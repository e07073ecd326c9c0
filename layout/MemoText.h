// Texts between a memo and a layout text: stored texts are Windows-1252 with CR LF line ends,
// the memo holds line feeds.
#pragma once

#include <QPlainTextEdit>
#include <cstddef>
#include <string>

void SetMemoText(QPlainTextEdit* memo, const std::string& text);
// The memo's text cut at size bytes.
std::string MemoText(const QPlainTextEdit* memo, std::size_t size);
