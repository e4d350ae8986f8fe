// The order window's fares: the server's fare lookups, the distance, the
// surcharge kind of the moment and the totals of the fare edits.
#include "orders/entry/CDlgOrderNew.h"

#include "core/CDbStmt.h"
#include "core/CObjCostByDay.h"
#include "core/CObjCostByTime.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace {

bool Succeeded(short rc)
{
    return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO;
}

} // namespace

bool CDlgOrderNew::UsesFareTypeForm() const
{
    if (m_nCompanyId == 640 || m_nCompanyId == 967)
        return true;
    const CPloverDoc* doc = m_app.Document();
    return doc && doc->IsNewPriceCompany(m_nCompanyId != 0 ? m_nCompanyId : m_app.m_nCompanyCode);
}

QString CDlgOrderNew::OrderTimeText() const
{
    const QDate d = (m_bReserve ? m_dtpReserveDate : m_dtpReceiptDate)->date();
    const QTime t = (m_bReserve ? m_dtpReserveTime : m_dtpReceiptTime)->time();
    return QString::asprintf("%d-%d-%d %d:%d:%d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

CDbCall CDlgOrderNew::SearchPriceCall()
{
    const bool formA = UsesFareTypeForm();
    if (formA && m_nFareType == 0)
        m_nFareType = m_app.m_nDefaultPriceType;
    const QString truckKind = m_cmbTruckKind->currentIndex() >= 0 ? m_cmbTruckKind->currentText() : QString();
    return CDbCall("ca_GetSearchPrice (%d, %d, %d, %d, '%s','%s',%d,%d,'%s',%d, %d, '%s',%d,'%s','%s', '%s')",
                   m_nCompanyId, m_nCustomerId, formA ? m_nFareType : 0, m_nCarKind,
                   formA ? QString::number(m_nStartDongId) : m_strStartDong,
                   formA ? QString::number(m_nDestDongId) : m_strDestDong, int(m_fDistance), m_nTripKind, m_strVia,
                   int(m_bExpress), m_nSurchargeKind, OrderTimeText(), m_nTruckTon, m_strStartAddr1,
                   m_strDestAddr1, truckKind);
}

CDbCall CDlgOrderNew::SearchCostCall(int mode) const
{
    const int fareType = m_nCompanyId == 640 || m_nCompanyId == 967 ? m_nFareType : 0;
    const int basic = ParseMoney(m_strFareBasic);
    const int extra = ParseMoney(m_strFareExtra);
    if (mode == 1)
        return CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d, %d)", m_nCompanyId,
                       m_nCustomerId, fareType, m_nTripKind, m_strVia, int(m_bExpress), m_nSurchargeKind,
                       OrderTimeText(), basic, 0, extra);
    return CDbCall("ca_GetSearchCost5 (%d, %d, %d, %d, '%s',%d,%d, '%s', %d, %d)", m_nCompanyId, m_nCustomerId,
                   fareType, m_nTripKind, m_strVia, int(m_bExpress), m_nSurchargeKind, OrderTimeText(), basic,
                   extra);
}

void CDlgOrderNew::LookupFare()
{
    DoDataExchange(true);
    if (m_nStartX > 0 && m_nDestX > 0)
        SetTripDistance();
    if (m_strStartDong == QLatin1String("'"))
        m_strStartDong.clear();
    if (m_strDestDong == QLatin1String("'"))
        m_strDestDong.clear();
    if (!m_strStartDong.isEmpty() && !m_strDestDong.isEmpty()) {
        int col[4] = {0, 0, 0, 0};
        CDbStmt st(m_app);
        for (int& c : col)
            st.BindInt(&c);
        const CDbCall call = SearchPriceCall();
        // a failed call has shown its diagnostics and changes no amount
        if (Succeeded(m_app.Exec(st, call)) && st.Fetch()) {
            const int basic = std::min(col[0], kFareCap);
            if (basic != 0)
                m_strFareBasic = FormatMoney(basic);
            if (col[2] != 0)
                m_strFareDiscount = QString::number(col[3]);
        }
        st.Close();
        if (col[1] != 0)
            m_strFareExtra = QString::number(col[1]);
    }
    DoDataExchange(false);
    RecalcTotals();
}

void CDlgOrderNew::LookupRiderCost(int mode)
{
    DoDataExchange(true);
    int col[4] = {0, 0, 0, 0};
    if (!m_strStartDong.isEmpty() && !m_strDestDong.isEmpty()) {
        CDbStmt st(m_app);
        for (int& c : col)
            st.BindInt(&c);
        const CDbCall call = SearchCostCall(mode);
        // a failed call is taken as no answer: the amounts typed stay
        if (Succeeded(m_app.Exec(st, call)) && st.Fetch()) {
            m_strFareBasic = FormatMoney(std::min(col[0], kFareCap));
            m_strFareDiscount = QString::number(col[3]);
        } else {
            col[1] = 0;
        }
        st.Close();
    }
    m_strFareExtra = QString::number(col[1]);
    DoDataExchange(false);
    RecalcTotals();
}

void CDlgOrderNew::RepriceOrder(int mode)
{
    if (ParseMoney(m_strFareBasic) != 0)
        LookupRiderCost(mode);
    else
        LookupFare();
}

void CDlgOrderNew::RecalcTotals()
{
    DoDataExchange(true);
    qint64 total = qint64(ParseMoney(m_strFareBasic)) + ParseMoney(m_strFareExtra) - ParseMoney(m_strFareDiscount);
    if (m_bCommission)
        total += ParseMoney(m_strCommission);
    const int sum = int(std::clamp<qint64>(total, INT_MIN, INT_MAX));
    m_strFareTotal = FormatMoney(sum);
    if (!m_bChargeCustomer) {
        const qint64 customer = m_nPayKind < 2 ? sum : qint64(sum) + ParseMoney(m_strFareConsign);
        m_strFareCustomer = FormatMoney(int(std::clamp<qint64>(customer, INT_MIN, INT_MAX)));
    }
    DoDataExchange(false);
}

void CDlgOrderNew::ApplyDiscountPercent()
{
    DoDataExchange(true);
    const int d = ParseMoney(m_strFareDiscount);
    const int b = ParseMoney(m_strFareBasic);
    if (d < 100 && d != 0)
        m_strFareDiscount = QString::number(qint64(b) * d / 100);
    DoDataExchange(false);
    RecalcTotals();
}

void CDlgOrderNew::UpdateSurchargeKind()
{
    UpdateSurchargeKindAt(QDateTime::currentDateTime());
}

void CDlgOrderNew::UpdateSurchargeKindAt(const QDateTime& now)
{
    DoDataExchange(true);
    const CPloverDoc* doc = m_app.Document();
    if (m_strStartDong.isEmpty() || m_strDestDong.isEmpty() || !doc)
        return;
    const int hour = now.time().hour();
    const int weekDay = now.date().dayOfWeek() % 7 + 1; // 1 Sunday ... 7 Saturday
    // The rules in id order; a later match overrides an earlier one. An end
    // hour of 0 stands for 24 (the cached rule itself is left as loaded).
    std::vector<const CObjCostByTime*> bands;
    for (const auto& [id, rule] : doc->m_mapCostByTime)
        if (rule)
            bands.push_back(rule.get());
    std::sort(bands.begin(), bands.end(), [](auto* a, auto* b) { return a->m_nCostID < b->m_nCostID; });
    for (const CObjCostByTime* rule : bands)
        if (rule->Covers(hour))
            m_nSurchargeKind = rule->m_nKind + 1;
    std::vector<const CObjCostByDay*> days;
    for (const auto& [id, rule] : doc->m_mapCostByDay)
        if (rule && rule->m_nWeekDay == weekDay)
            days.push_back(rule.get());
    std::sort(days.begin(), days.end(), [](auto* a, auto* b) { return a->m_nCostID < b->m_nCostID; });
    for (size_t i = 0; i < days.size(); ++i)
        m_nSurchargeKind = m_nSurchargeKind > 0 ? 4 : 5;
    DoDataExchange(false);
}

void CDlgOrderNew::OnBnClickedCommission()
{
    auto* check = Ctl<QAbstractButton>(2356);
    if (check && check->isChecked()) {
        Control(892)->setVisible(true);
    } else {
        Control(892)->setVisible(false);
        SetText(892, QStringLiteral("0"));
        if (check)
            check->setChecked(false);
    }
    RecalcTotals();
}

void CDlgOrderNew::OnBnClickedDiscountCheck()
{
    DoDataExchange(true);
    m_bSurcharge = !m_bDiscount;
    DoDataExchange(false); // before the totals read the form again
    RecalcTotals();
}

void CDlgOrderNew::OnBnClickedSurchargeCheck()
{
    DoDataExchange(true);
    m_bDiscount = !m_bSurcharge;
    DoDataExchange(false);
    RecalcTotals();
}

void CDlgOrderNew::ConnectFareControls()
{
    for (int id : {733, 722, 907, 935, 892, 2065, 719})
        Control(id)->installEventFilter(this);
    connect(Ctl<QAbstractButton>(2356), &QAbstractButton::clicked, this, [this] { OnBnClickedCommission(); });
    connect(Ctl<QAbstractButton>(2076), &QAbstractButton::clicked, this, [this] { OnBnClickedDiscountCheck(); });
    connect(Ctl<QAbstractButton>(594), &QAbstractButton::clicked, this, [this] { OnBnClickedSurchargeCheck(); });
    connect(Ctl<QAbstractButton>(404), &QAbstractButton::clicked, this, [this] { OnBnClickedBasicFare(); });
    connect(Ctl<QAbstractButton>(411), &QAbstractButton::clicked, this, [this] { OnBnClickedBizFare(); });
    connect(m_cmbTruckKind, &QComboBox::activated, this, [this] {
        UpdateSurchargeKind();
        LookupFare();
    });
}

void CDlgOrderNew::OnFareFocusOut(QObject* watched)
{
    // A lookup's message box takes the focus: that is no second edit. A
    // window being hidden (reset) has nothing to re-price.
    if (m_bInFareEvent || !watched->isWidgetType() || !isVisible())
        return;
    m_bInFareEvent = true;
    const int id = m_controls.key(static_cast<QWidget*>(watched), 0);
    switch (id) {
    case 733:
        LookupRiderCost(1);
        break;
    case 722:
        LookupRiderCost(0);
        break;
    case 907:
        ApplyDiscountPercent();
        break;
    case 935:
    case 892:
        RecalcTotals();
        break;
    case 2065:
    case 719:
        DoDataExchange(true);
        if (m_bReserve)
            RepriceOrder(1);
        break;
    default:
        break;
    }
    m_bInFareEvent = false;
}
