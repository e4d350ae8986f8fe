/*
 * Builds a result row from two items, the text before the votes; the votes get no field here.
 */
#include "controls/CRecordSurveyResultOne.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordSurveyResultOne::CRecordSurveyResultOne(int surveyID, const QString& text, int votes)
    : m_nSurveyID(surveyID), m_strText(text)
{
    AddItem(new CReportRecordItemText(text));
    AddItem(new CMessageRecordItemCNumber(votes));
}
