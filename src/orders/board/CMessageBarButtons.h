#pragma once
// Which action buttons the message bar offers for the selected order, and the
// bar's message, computed from plain values so that they can be checked
// without a window.
#include <QString>
#include <QVector>

struct CBarButton {
    int nID = 0;
    QString strCaption;
    QString strTooltip;
    bool operator==(const CBarButton&) const = default;
};

struct CMessageBarContext {
    int nState = 0;
    bool bForeign = false;         // the order's company is not an own company (loader's flag)
    int nShareKind = 0;
    bool bOwnerIsOwnCompany = false;
    int nForeignOrderMode = 0;
    int nCarKind = 0;
    // The hand-over target company is known and has the login's call centre.
    bool bTargetInOwnCenter = false;
    // The owner company in the company map and its sharing values.
    bool bOwnerKnown = false;
    int nOwnerGroupShare = 0;
    int nOwnerInnerShare = 0;
    int nOwnerParentCode = 0;      // 0 when the owner is not known
    int nOwnerCompanyID = 0;
    int nSecondCompanyID = 0;      // row column 62
    int nCompanyCode = 0;          // the login's company
    int nLoginGroupCode = 0;
    bool bProgramShared = false;
};

// The buttons in the order the bar shows them.
QVector<CBarButton> MessageBarButtons(const CMessageBarContext& ctx);

// "&", "<" and ">" would break the bar's markup: they show as "_", "[" and "]".
QString EscapeBarText(const QString& text);
// The bar's markup for an order: state icon, customer, route.
QString MessageBarMarkup(int state, const QString& customer, const QString& start, const QString& dest);
