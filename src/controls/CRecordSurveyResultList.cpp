/*
 * Builds one survey's row from three items, added in the order group, registration time, content.
 * Only the survey id also goes into a field of the record itself.
 */
#include "controls/CRecordSurveyResultList.h"

#include "controls/CMessageRecordItemDate.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

CRecordSurveyResultList::CRecordSurveyResultList(int surveyID, const QDateTime& registered, const QString& content,
                                                 int group)
    : m_nSurveyID(surveyID)
{
    AddItem(new CReportRecordItemNumber(group));
    AddItem(new CMessageRecordItemDate(registered, QStringLiteral("%Y년%m월%d일 %H시%M분")));
    AddItem(new CReportRecordItemText(content));
}
