#pragma once
// The rights the salesman windows go by: a salesman's settlement shows its
// money only to an operator who may see settlements or amounts, and only an
// operator with the settlement right registers, changes or deletes a
// salesman (the server refuses the others as well).
#include "core/CPloverApp.h"

#include <QString>

inline bool SalesmanAmountsShown(const CPloverApp& app)
{
    return app.m_bRightSettlement || app.m_bRightShowAmount;
}

inline bool SalesmenEditable(const CPloverApp& app)
{
    return app.m_bRightSettlement;
}

// What an operator without the settlement right is told.
inline QString NoSalesmanRightText()
{
    return QStringLiteral("회사정산 권한이 없습니다.");
}
