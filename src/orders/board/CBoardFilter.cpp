/*
 * Decides order by order whether a row shows on the board: each set criterion can only reject, and
 * the order's state has the last word. The static helpers turn raw control texts into the values
 * the predicate takes as no filter, -1 or an empty string.
 */
#include "orders/board/CBoardFilter.h"

#include "core/CObjOrder.h"
#include "core/TextHelpers.h"

// A default-constructed filter passes nothing, since the bShowList flags all start false.
bool CBoardFilter::Passes(const CObjOrder& o, bool ownCompany) const
{
    if (nVehicleIndex != 0 && nVehicleIndex != o.m_nCarKind + 1)
        return false;
    // 7 and 8 stand for groups of kinds, so they are tested before the general rule of index - 1,
    // by which index 3 keeps only pay kind 2.
    if (nPaymentIndex == 7) {
        if (o.m_nPayKind != 0 && o.m_nPayKind != 1)
            return false;
    } else if (nPaymentIndex == 8) {
        if (o.m_nPayKind < 2)
            return false;
    } else if (nPaymentIndex != 0 && o.m_nPayKind != nPaymentIndex - 1) {
        return false;
    }
    if (nCompanyID != 0 && nCompanyID != o.m_nCompanyID)
        return false;
    if (!strStart.isEmpty() && !o.m_strStartPlace.contains(strStart, Qt::CaseSensitive))
        return false;
    if (!strDest.isEmpty() && !o.m_strDestPlace.contains(strDest, Qt::CaseSensitive))
        return false;
    if (nRiderNo != -1 && nRiderNo != o.m_nRiderNo)
        return false;
    if (!bShowSharedIn && !ownCompany)
        return false;
    // A state outside the flags is not shown.
    return o.m_nState >= 0 && size_t(o.m_nState) < bShowList.size() && bShowList[size_t(o.m_nState)];
}

int CBoardFilter::RiderNoFirstForm(const QString& text)
{
    const int value = ParseAmount(text);
    return text != QStringLiteral("0") && value == 0 ? -1 : value;
}

int CBoardFilter::RiderNoSecondForm(const QString& text)
{
    if (text.isEmpty() || text == QStringLiteral("기사번호"))
        return -1;
    return ParseAmount(text);
}

QString CBoardFilter::StartText(const QString& text)
{
    return text == QStringLiteral("출발지") ? QString() : text;
}

QString CBoardFilter::DestText(const QString& text)
{
    return text == QStringLiteral("도착지") ? QString() : text;
}
