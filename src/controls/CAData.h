#pragma once
// One autocomplete candidate: the text shown and matched, and the owner's key for it.
#include <QString>

class CAData
{
public:
    CAData() = default;
    CAData(int value, const QString& text) : m_nValue(value), m_strText(text) {}

    int m_nValue = 0;
    QString m_strText;
};
