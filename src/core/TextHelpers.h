#pragma once
// Number, money, phone and small text helpers shared by every screen.
// They keep no state and may be called from any thread.
#include <QString>
#include <QStringView>

// Decimal text of a value ("%d"). NumToText is the same.
QString IntToText(int value);
QString NumToText(int value);

// "1,234,567", "-1,000": groups of three digits counted from the right.
// FormatAmount is the same.
QString FormatMoney(int value);
QString FormatAmount(int value);
// The same for sums and products beyond the 32-bit range.
QString FormatMoney64(qint64 value);

// Reads money typed by an operator: a leading "-" makes the result negative,
// every ",", "-" and ")" is dropped, then the leading decimal number is read
// ("1,234원" gives 1234, "(1,000)" gives 0). A value beyond the 32-bit range
// gives the nearest 32-bit value. ParseAmount is the same.
int ParseMoney(const QString& text);
int ParseAmount(const QString& text);
// The same rule with a decimal reading ("1,234.5" gives 1234.5).
float ParseMoneyFloat(const QString& text);

// The text without "(", ")", "-" and ",".
QString StripPhone(const QString& text);
// The stripped number with dashes: "02-1234-5678", "0505-123-4567",
// "010-1234-5678", "1588-1234"; other lengths come back stripped only.
QString FormatPhone(const QString& text);
// Only the characters "0" to "9", in order.
QString DigitsOnly(const QString& text);

// Vehicle kind caption: 0 "오토" ... 5 "트럭", any other code " - ".
QString GetCarTypeName(int carType);

// Copies src into a UTF-16 buffer of dstBytes bytes: at most count characters
// (-1: all of src) and at most dstBytes / 2 - 1, stopping at the end of src or
// at a zero character, and never splitting a surrogate pair. The buffer is
// always terminated when it can hold a terminator; a buffer under two bytes is
// left untouched. Returns the number of characters copied.
int CopyWideBounded(char16_t* dst, int count, QStringView src, int dstBytes);
