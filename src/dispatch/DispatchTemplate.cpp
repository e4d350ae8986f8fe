/*
 * Turns an order into SMS wording and decides whether the operator may read it. The expansion
 * walks the token table and asks TokenValue for the text by table position, with the payment word
 * and the company name looked up on the way. The visibility rule compares the operator's office
 * with the order's call centre through the same company lookup.
 */
#include "dispatch/DispatchTemplate.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"

// The position in this table is the case number in TokenValue, so both change together; a token
// without a case would expand to nothing.
const char* const kDispatchTokens[kDispatchTokenCount] = {
    "[회사명]", "[출발동]", "[도착동]", "[요금]", "[왕복]", "[결제]", "[S상호]",
    "[D상호]", "[S담당자]", "[D담당자]", "[O담당자]", "[S부서]", "[D부서]", "[O부서]",
    "[S전화]", "[D전화]", "[O전화]", "[S약도]", "[D약도]", "[O메모]", "[적요]",
};

namespace {

const CObjCompany* FindCompany(const CPloverDoc& doc, int companyID)
{
    const auto it = doc.m_mapAllCompany.find(companyID);
    return it != doc.m_mapAllCompany.end() ? it->second.get() : nullptr;
}

QString TokenValue(int token, const CObjOrder& o, const CPloverDoc& doc)
{
    switch (token) {
    case 0: {
        const CObjCompany* company = FindCompany(doc, o.m_nCompanyID);
        return company ? company->m_strName : QString();
    }
    case 1: return o.m_strStartPlace;
    case 2: return o.m_strDestPlace;
    case 3: return QStringLiteral("%1원").arg(o.m_nCustomerCharge);
    case 4: return o.m_nTripKind == 1 ? QStringLiteral("왕복") : QStringLiteral("편도");
    case 5: return DispatchPayWord(o);
    case 6: return o.m_strStartName;
    case 7: return o.m_strDestName;
    case 8: return o.m_strStartPerson;
    case 9: return o.m_strDestPerson;
    case 10: return o.m_strCustomerPerson;
    case 11: return o.m_strStartDept;
    case 12: return o.m_strDestDept;
    case 13: return o.m_strCustomerDept;
    case 14: return o.m_strStartPhone;
    case 15: return o.m_strDestPhone;
    case 16: return o.m_strCustomerPhone;
    case 17: return o.m_strStartGuide;
    case 18: return o.m_strDestGuide;
    case 19: return o.m_strCustomerMemo;
    case 20: return o.m_strRemark;
    default: return QString();
    }
}

} // namespace

QString DispatchPayWord(const CObjOrder& order)
{
    switch (order.m_nPayKind) {
    case 0: return QStringLiteral("선불");
    case 1: return QStringLiteral("착불");
    case 2:
        // Only payment kind 2 looks at the credit kind; each inner case returns, so none falls
        // through to kind 3.
        switch (order.m_nCreditKind) {
        case 0: return QStringLiteral("신용");
        case 1: return QStringLiteral("전자");
        case 2: return QStringLiteral("장부");
        default: return QString();
        }
    case 3: return QStringLiteral("송금");
    case 4: return QStringLiteral("수금");
    case 5: return QStringLiteral("카드");
    default: return QString();
    }
}

QString ExpandDispatchTemplate(const QString& text, const CObjOrder& order, const CPloverDoc& doc)
{
    QString out = text;
    // A token is expanded inside the values of earlier tokens only: "[적요]" in a customer memo is
    // filled in, "[O메모]" in a remark stays, as its turn has passed.
    for (int t = 0; t < kDispatchTokenCount; ++t) {
        const QString token = QString::fromUtf8(kDispatchTokens[t]);
        qsizetype at = out.indexOf(token);
        while (at >= 0) {
            const QString value = TokenValue(t, order, doc);
            out.replace(at, token.size(), value);
            // With an empty value the scan resumes where the token stood; the text has shrunk, so
            // the loop still ends.
            at = out.indexOf(token, at + value.size());
        }
    }
    return out;
}

bool IsSubwayOrder(const CObjOrder& order)
{
    // Kind 5 lies between and does not count.
    return order.m_nCarKind == 4 || (order.m_nCarKind >= 6 && order.m_nCarKind <= 10);
}

bool IsOrderTextVisible(const CObjOrder& order, const CPloverDoc& doc)
{
    const CPloverApp& app = doc.App();
    // m_nRef62: the call centre that holds the order.
    int centreParent = 0;
    // Both stay 0 for a centre that is not in the company list; the group test below rejects 0, so
    // two offices without a group do not count as sharing one.
    int centreGroup = 0;
    if (const CObjCompany* centre = FindCompany(doc, order.m_nRef62)) {
        centreParent = centre->m_nParentCode;
        centreGroup = centre->m_nShareGroupID;
    }
    if (order.m_nRef62 == app.m_company.m_nCenterCode)
        return true;
    // The member check's subway-sharing flag (column 33).
    const bool sharing = app.m_bShareGroupRiders;
    if (sharing && app.m_company.m_nShareGroupID == centreGroup && centreGroup > 0 && IsSubwayOrder(order))
        return true;
    return sharing && app.m_company.m_nParentCode == centreParent && IsSubwayOrder(order);
}
