#pragma once
// The internet phone's event texts: fields "KEY=VALUE|". A key's value starts
// one character after the key's first occurrence and ends before the first
// "|" from the key on; a missing key or a missing "|" gives an empty value.
#include <QString>

QString CtiEventValue(const QString& text, const QString& key);
