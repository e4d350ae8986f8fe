#pragma once
// An answer option of the survey put to the operator: the choice tick (icon
// 0 or 1) and the option's text; keeps the option's number (from 0), the
// tick and the text.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordSurveyCu : public CRecordStriped {
public:
    CRecordSurveyCu() = default;
    CRecordSurveyCu(int index, const QString& text, int checked);

    int m_nIndex = 0;
    int m_bChecked = 0;
    QString m_strText;
};
