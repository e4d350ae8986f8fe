#pragma once
// Conversions to and from the Korean ANSI code page (CP949), whose byte
// counts limit SMS and terminal texts: ASCII 1 byte, Hangul and KS X 1001
// symbols 2 bytes. A character CP949 cannot hold becomes "?" (1 byte).
#include <QByteArray>
#include <QString>

QByteArray WideToAnsi(const QString& text);
// Bytes that are not CP949 become "?"; an incomplete character at the end
// (a text cut inside a double-byte character) is dropped.
QString AnsiToWide(const QByteArray& bytes);
