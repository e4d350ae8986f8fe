/*
 * Builds a survey row; the longer constructor delegates for the first two cells, then appends the
 * choices.
 */
#include "controls/CRecordSurvey.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "platform/CReportRecordItemText.h"

CRecordSurvey::CRecordSurvey(int surveyID, const QString& title, int shown) : m_nSurveyID(surveyID), m_bShow(shown)
{
    AddItem(new CMessageRecordItemBOOL(shown, 0, 2));
    AddItem(new CReportRecordItemText(title));
}

CRecordSurvey::CRecordSurvey(int surveyID, const QString& title, const QStringList& choices, int shown)
    : CRecordSurvey(surveyID, title, shown)
{
    // value() returns an empty string past the end, so 3 choices still give ten cells.
    for (int i = 0; i < ChoiceCount; ++i)
        AddItem(new CReportRecordItemText(choices.value(i)));
}
