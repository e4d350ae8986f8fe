#pragma once
// An answer option of the chosen survey with its votes; keeps the survey's
// id and the option's text.
#include "controls/CRecordStriped.h"

#include <QString>

class CRecordSurveyResultOne : public CRecordStriped {
public:
    CRecordSurveyResultOne() = default;
    CRecordSurveyResultOne(int surveyID, const QString& text, int votes);

    int m_nSurveyID = 0;
    QString m_strText;
};
