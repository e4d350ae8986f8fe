/*
 * Builds the rows of two notice lists. A board notice has seven cells plus its body as preview
 * text, and can be refreshed in place through Update after an edit; an announcement has just a
 * date and a text. Both show dates in the same format.
 */
#include "reports/CRecordNotice.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCompany.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemMType.h"
#include "controls/RowColours.h"
#include "platform/CReportRecordItemText.h"

namespace {
const QString kDateFormat = QStringLiteral("%Y년%m월%d일 %H시%M분");
}

CRecordNotice::CRecordNotice(int noticeID, int audience, int use, const QString& writer, const QDateTime& written,
                             const QString& title, const QString& body, int company)
{
    // The order of these cells is a contract with Update, which reaches them by index, and with
    // kItemCompany, which names cell 6.
    AddItem(new CMessageRecordItemCNumber(noticeID));
    AddItem(new CMessageRecordItemMType(audience));
    AddItem(new CMessageRecordItemBOOL(use, 0, 2));
    AddItem(new CReportRecordItemText(writer));
    AddItem(new CMessageRecordItemDate(written, kDateFormat));
    AddItem(new CReportRecordItemText(title));
    AddItem(new CMessageRecordItemCompany(company, 0));
    m_nNoticeID = noticeID;
    SetPreviewText(body);
}

void CRecordNotice::Update(int noticeID, int audience, int use, const QString& writer, const QDateTime& written,
                           const QString& title, const QString& body)
{
    // The id is set again too, in the member and in cell 0, so that both name the same notice.
    m_nNoticeID = noticeID;
    SetItem(0, new CMessageRecordItemCNumber(noticeID));
    // The casts are unchecked: cells 1 to 5 must still be of the types the constructor added, so
    // change both places together.
    static_cast<CMessageRecordItemMType*>(GetItem(1))->SetValue(audience);
    static_cast<CMessageRecordItemBOOL*>(GetItem(2))->SetValue(use, 0, 2);
    static_cast<CReportRecordItemText*>(GetItem(3))->SetValue(writer);
    static_cast<CMessageRecordItemDate*>(GetItem(4))->SetValue(written, kDateFormat);
    static_cast<CReportRecordItemText*>(GetItem(5))->SetValue(title);
    // The company cell is left as it was, as Update takes no company.
    SetPreviewText(body);
}

// No alternating row colours.
void CRecordNotice::GetItemMetrics(CReportDrawArgs*, CReportItemMetrics*) {}

CRecordAnnounceNotice::CRecordAnnounceNotice(int announceID, const QString& text, const QDateTime& date)
    : m_nAnnounceID(announceID)
{
    // The date comes first here, unlike in the board row.
    AddItem(new CMessageRecordItemDate(date, kDateFormat));
    AddItem(new CReportRecordItemText(text));
}

void CRecordAnnounceNotice::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
