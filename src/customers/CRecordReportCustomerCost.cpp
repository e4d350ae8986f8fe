/*
 * Builds the rows of a customer's cost report: one constructor makes an order row, the other the
 * closing totals row. Both add ten cells, so the totals sit under the same columns although their
 * texts have nothing to do with those columns' headings. m_nPayKind and m_bTotal keep outside the
 * cells what kind of row it is.
 */
#include "customers/CRecordReportCustomerCost.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemRider.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemText.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
} // namespace

// Codes 0 to 4 come from the table, so 3 gives "밴". From 6 up the car type cell's own caption is
// used if it has one. Code 5, negative codes and codes without a caption end as "트럭".
QString CRecordReportCustomerCost::CarName(int carKind)
{
    static const char* const kNames[] = {"오토바이", "다마스", "라보", "밴", "지하철"};
    if (carKind >= 0 && carKind <= 4)
        return QString::fromUtf8(kNames[carKind]);
    if (carKind >= 6) {
        const QString label = CMessageRecordItemCarType::CaptionOf(carKind, 0, 0, 0);
        if (!label.isEmpty())
            return label;
    }
    return QStringLiteral("트럭");
}

CRecordReportCustomerCost::CRecordReportCustomerCost(int rowNo, const QDateTime& when, const QString& start,
                                                     const QString& dest, int riderId, int carKind, int amount,
                                                     int consignFee, const QString& remark, int payKind)
    : m_nPayKind(payKind)
{
    AddItem(new CMessageRecordItemCNumber(rowNo));
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%Y년 %m월 %d일")));
    AddItem(Text(start));
    AddItem(Text(dest));
    AddItem(Text(CarName(carKind)));
    AddItem(new CMessageRecordItemRider(riderId, 0, QString(), QString(), QString(), 0));
    AddItem(new CMessageRecordItemCNumber(amount));
    AddItem(new CMessageRecordItemCNumber(consignFee));
    // 2 and above count as credit, anything lower as cash; m_nPayKind keeps the exact code.
    AddItem(Text(payKind >= 2 ? QStringLiteral("신용") : QStringLiteral("현금")));
    AddItem(Text(remark));
}

// Takes six values of the same type, counts before sums, each group as cash, credit, total.
// Swapped arguments would compile unnoticed. The cells show the total first in each group.
CRecordReportCustomerCost::CRecordReportCustomerCost(qint64 cashCount, qint64 creditCount, qint64 count,
                                                     qint64 cashSum, qint64 creditSum, qint64 sum)
    : m_bTotal(true)
{
    AddItem(Text(QString()));
    AddItem(Text(QStringLiteral("합계")));
    AddItem(Text(QStringLiteral("총 : %1건").arg(count)));
    AddItem(Text(QStringLiteral("현금 : %1건").arg(cashCount)));
    AddItem(Text(QStringLiteral("신용 : %1건").arg(creditCount)));
    // Sums are formatted as 64-bit money before they go into the text, since these cells hold
    // plain strings and not numbers.
    AddItem(Text(QStringLiteral("총요금합 : %1원").arg(FormatMoney64(sum))));
    AddItem(Text(QStringLiteral("현금합 : %1원").arg(FormatMoney64(cashSum))));
    AddItem(Text(QStringLiteral("신용합 : %1원").arg(FormatMoney64(creditSum))));
    AddItem(Text(QString()));
    AddItem(Text(QString()));
}
