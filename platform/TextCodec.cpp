/*
 * Converts text between Windows-1252 bytes, UTF-8 and QString, and file paths between native bytes
 * and QString. Where Qt offers no windows-1252 codec, both directions fall back to Latin-1, which
 * differs from it only in the bytes 0x80 to 0x9F.
 */
#include "platform/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString FromAnsi(std::string_view text) {
  QStringDecoder decoder("windows-1252");
  if (!decoder.isValid()) return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
  return decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToAnsi(const QString& text) {
  QStringEncoder encoder("windows-1252", QStringConverter::Flag::Default);
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  if (!encoder.isValid()) {
    for (QChar c : text) out += c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?';
    return out;
  }
  // Encode character by character so that what the code page cannot hold becomes "?".
  const auto ucs4 = text.toUcs4();
  for (char32_t cp : ucs4) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    const QString one = QString::fromUcs4(&cp, 1);
    // A fresh encoder for each character, so that an earlier error does not show in hasError.
    QStringEncoder enc("windows-1252");
    QByteArray bytes = enc.encode(one);
    // A real "?" was already copied above as ASCII, so one that comes out here is a replacement.
    if (enc.hasError() || bytes.size() != 1 || bytes[0] == '?')
      out += '?';
    else
      out += bytes[0];
  }
  return out;
}

QString FromNativePath(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }
std::string ToNativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string Utf8ToAnsi(std::string_view utf8) {
  return ToAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}
