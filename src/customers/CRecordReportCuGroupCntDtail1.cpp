/*
 * Builds either an order row or the totals row of the settlement report, chosen by the key. Both
 * kinds are plain sequences of AddItem calls, so the order of the calls is the order of the
 * columns and differs widely from the order of the parameters. TripText makes the combined trip
 * cell of an order row.
 */
#include "customers/CRecordReportCuGroupCntDtail1.h"

#include "controls/CMessageRecordItemCNumber.h"
#include "controls/CMessageRecordItemCarType.h"
#include "controls/CMessageRecordItemDate.h"
#include "controls/CMessageRecordItemPayType.h"
#include "core/TextHelpers.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"

namespace {
CReportRecordItem* Text(const QString& s) { return new CReportRecordItemText(s); }
} // namespace

// Any nonzero roundTrip counts as a round trip. The range check keeps a foreign code from reading
// past the table: (1, 2) gives "왕복/-/야간", while (0, 7) gives "편도/-/" with nothing after the last
// slash.
QString CRecordReportCuGroupCntDtail1::TripText(int roundTrip, int timeBand)
{
    static const char* const kBands[] = {"일반", "조조", "야간", "할증"};
    const QString band = timeBand >= 0 && timeBand < 4 ? QString::fromUtf8(kBands[timeBand]) : QString();
    return QStringLiteral("%1/%2/%3").arg(roundTrip ? QStringLiteral("왕복") : QStringLiteral("편도"),
                                          QStringLiteral("-"), band);
}

CRecordReportCuGroupCntDtail1::CRecordReportCuGroupCntDtail1(
    int rowNo, int key, const QDateTime& when, const QString& customer, const QString& dept, int payKind, int amount,
    int charge, const QString& start, const QString& dest, const QString& riderName, const QString& remark,
    const QString& startManager, const QString& startPhone, const QString& destManager, const QString& destPhone,
    int carKind, const QString& manager, const QString& startCustomer, const QString& destCustomer,
    const QString& startDept, const QString& destDept, int /*unused23*/, int timeBand, int roundTrip, int riderNo,
    const QString& riderCompany, const QDateTime& received, int consignFee, const QString& riderPhone,
    const QString& carNo, const QString& bizName)
{
    // For the totals row rowNo carries the number of orders, so 12 reads "총: 12건".
    if (key == 0) {
        AddItem(Text(QStringLiteral("총: %1건").arg(rowNo)));
        // The format has no date fields, so the label takes the place of a date and the current
        // time does not show.
        AddItem(new CMessageRecordItemDate(QDateTime::currentDateTime(), QStringLiteral("합  계")));
        // These eight parameters hold summary texts here, not places or people. They land in cells
        // 2 to 9, which in an order row run from the customer to the destination, so the caller
        // picks a parameter by its place in this list.
        for (const QString* s : {&start, &dest, &riderName, &remark, &startManager, &startPhone, &destManager,
                                 &destPhone})
            AddItem(Text(*s));
        // Cells 0 to 9 are filled above; blanks continue through index 28.
        for (int i = 10; i <= 28; ++i)
            AddItem(Text(QString()));
        return;
    }
    // An order row does not show startPhone or destPhone; they matter for the totals row alone.
    AddItem(new CReportRecordItemNumber(rowNo, QStringLiteral("%0.f")));
    AddItem(new CMessageRecordItemDate(when, QStringLiteral("%Y/%m/%d")));
    AddItem(Text(customer));
    AddItem(Text(dept));
    AddItem(Text(manager));
    AddItem(Text(startCustomer));
    AddItem(Text(startDept));
    AddItem(Text(startManager));
    AddItem(Text(start));
    AddItem(Text(dest));
    AddItem(Text(destCustomer));
    AddItem(Text(destDept));
    AddItem(Text(destManager));
    AddItem(new CMessageRecordItemCNumber(consignFee));
    AddItem(new CMessageRecordItemCNumber(amount));
    AddItem(new CMessageRecordItemCNumber(charge));
    AddItem(new CMessageRecordItemPayType(payKind, 1));
    AddItem(new CMessageRecordItemCarType(carKind, 0, 0, 1));
    // Three values in one cell, round trip first, though the constructor receives the time band
    // before it.
    AddItem(Text(TripText(roundTrip, timeBand)));
    AddItem(Text(remark));
    AddItem(new CMessageRecordItemDate(received, QStringLiteral("%Y/%m/%d %H:%M")));
    AddItem(Text(riderName));
    AddItem(new CMessageRecordItemCNumber(riderNo));
    AddItem(Text(riderCompany));
    AddItem(Text(FormatPhone(riderPhone)));
    AddItem(Text(carNo));
    AddItem(Text(bizName));
}
