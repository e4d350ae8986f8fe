#pragma once
// A survey of the survey report: its group, when it was registered
// ("%Y년%m월%d일 %H시%M분") and its content; keeps the survey's id.
#include "controls/CRecordStriped.h"

#include <QDateTime>
#include <QString>

class CRecordSurveyResultList : public CRecordStriped {
public:
    CRecordSurveyResultList() = default;
    CRecordSurveyResultList(int surveyID, const QDateTime& registered, const QString& content, int group);

    int m_nSurveyID = 0;
};
