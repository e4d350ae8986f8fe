#pragma once
// A survey of the survey settings: the shown tick (icon 0 or 1) and the
// title, and in the survey editor's grid the ten choices after it; keeps the
// survey's id and the shown flag.
#include "controls/CRecordStriped.h"

#include <QString>
#include <QStringList>

class CRecordSurvey : public CRecordStriped {
public:
    enum { ChoiceCount = 10 };

    CRecordSurvey() = default;
    CRecordSurvey(int surveyID, const QString& title, int shown);
    // With the choices 1 to 10 as cells after the title (missing ones empty).
    CRecordSurvey(int surveyID, const QString& title, const QStringList& choices, int shown);

    int m_nSurveyID = 0;
    int m_bShow = 0;
};
