/*
 * Lays out one line of a branch ledger in eleven columns. Kind -1 selects the total layout, which
 * returns early; any other kind is a movement whose number KindName turns into text. The row keeps
 * no members of its own, so its values live in the cells alone.
 */
#include "reports/CRecordReportBranch.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCNumber64.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/RowColours.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"
#include "reports/CRecordBankReport.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
} // namespace

QString CRecordReportBranch::KindName(int kind)
{
    // Total rows never get here from the constructor, since kind -1 is handled before the name is
    // looked up.
    switch (kind) {
    case 0: return QStringLiteral("기타");
    case 1: return QStringLiteral("기사 사용료");
    case 2: return QStringLiteral("문자전송");
    case 3: return QStringLiteral("가상계좌");
    case 4: return QStringLiteral("오더처리");
    case 5: return QStringLiteral("충전금이전");
    case 6: return QStringLiteral("프로그램 사용료");
    default: return QStringLiteral("-");
    }
}

QString CRecordReportBranch::BalanceLine(const QString& branch, int balance)
{
    // Both texts go in with one arg call, so a % sequence inside a branch name is not taken for a
    // placeholder.
    return QStringLiteral("[ %1 ] 현재 보유금액 [ %2원 ]").arg(branch, FormatMoney(balance));
}

CRecordReportBranch::CRecordReportBranch(const QDateTime& when, int kind, const QString& description, qint64 income,
                                         qint64 expense, int balance, const QString& remark, int orderDay,
                                         const QString& orderCompany, const QString& receiveCompany,
                                         const QString& rider)
{
    // Date, order details and remark are ignored for a total.
    if (kind == -1) {
        AddItem(Text(QStringLiteral("합   계")));
        AddItem(Text(QString()));
        AddItem(Text(description));
        AddItem(new CMessageRecordItemCNumber64(income));
        AddItem(new CMessageRecordItemCNumber64(expense));
        // Unlike the company and rider ledgers, the total row here shows a balance.
        AddItem(new CMessageRecordItemCNumber(balance));
        // Blanks for order day, both companies, rider and remark: 6 + 5 = 11 cells, as in a
        // movement row.
        for (int i = 0; i < 5; ++i)
            AddItem(Text(QString()));
        return;
    }
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%Y/%m/%d %H:%M:%S")));
    AddItem(Text(KindName(kind)));
    AddItem(Text(description));
    AddItem(new CMessageRecordItemCNumber(int(income)));
    AddItem(new CMessageRecordItemCNumber(int(expense)));
    AddItem(new CMessageRecordItemCNumber(balance));
    AddItem(Text(CRecordBankReport::DayText(orderDay)));
    AddItem(Text(orderCompany));
    AddItem(Text(receiveCompany));
    AddItem(Text(rider));
    // The remark is the last column although it comes before the order day in the parameters.
    AddItem(Text(remark));
}

void CRecordReportBranch::GetItemMetrics(CReportDrawArgs* pDrawArgs, CReportItemMetrics* pItemMetrics)
{
    RowColours::BandOddRows(pDrawArgs, pItemMetrics, QColor(245, 245, 245));
}
