// The order window's fares: the server's fare lookups, the distance, the
// surcharge kind of the moment and the totals of the fare edits.
#include "orders/entry/CDlgOrderNew.h"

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

// Decides whether prices are asked for by fare type and dong id. Two company ids are fixed here;
// for others the document decides, and a company id of 0 is replaced by the application's own
// company. Without a document the answer is false.
bool CDlgOrderNew::UsesFareTypeForm() const
{
    if (m_nCompanyId == 640 || m_nCompanyId == 967)
        return true;
    const CPloverDoc* doc = m_app.Document();
    return doc && doc->IsNewPriceCompany(m_nCompanyId != 0 ? m_nCompanyId : m_app.m_nCompanyCode);
}

// Takes the reserve date and time for a reservation, the receipt ones otherwise. Numbers are not
// padded: 5 March 2024, 09:05:00 becomes "2024-3-5 9:5:0".
QString CDlgOrderNew::OrderTimeText() const
{
    const QDate d = (m_bReserve ? m_dtpReserveDate : m_dtpReceiptDate)->date();
    const QTime t = (m_bReserve ? m_dtpReserveTime : m_dtpReceiptTime)->time();
    return QString::asprintf("%d-%d-%d %d:%d:%d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

// Not const, because a fare type of 0 is replaced in the form's member by the application's
// default. In the fare type form the dongs go as ids in text; otherwise they go as names with fare
// type 0.
CFareService::tagPriceQuery CDlgOrderNew::PriceQuery()
{
    const bool formA = UsesFareTypeForm();
    if (formA && m_nFareType == 0)
        m_nFareType = m_app.m_nDefaultPriceType;
    CFareService::tagPriceQuery q;
    q.nCompanyId = m_nCompanyId;
    q.nCustomerId = m_nCustomerId;
    q.nFareType = formA ? m_nFareType : 0;
    q.nCarKind = m_nCarKind;
    q.strStart = formA ? QString::number(m_nStartDongId) : m_strStartDong;
    q.strDest = formA ? QString::number(m_nDestDongId) : m_strDestDong;
    // The fraction is cut, not rounded: 3.9 is sent as 3.
    q.nDistance = int(m_fDistance);
    q.nTripKind = m_nTripKind;
    q.strVia = m_strVia;
    q.nExpress = int(m_bExpress);
    q.nSurchargeKind = m_nSurchargeKind;
    q.strTime = OrderTimeText();
    q.nTruckTon = m_nTruckTon;
    q.strStartAddr = m_strStartAddr1;
    q.strDestAddr = m_strDestAddr1;
    q.strTruckKind = m_cmbTruckKind->currentIndex() >= 0 ? m_cmbTruckKind->currentText() : QString();
    return q;
}

// Unlike PriceQuery this sends the basic and extra fares as they stand, and the fare type just for
// the two fixed companies. The members must be up to date, since a const method cannot rely on an
// exchange of its own here.
CFareService::tagCostQuery CDlgOrderNew::CostQuery(int mode) const
{
    CFareService::tagCostQuery q;
    q.nMode = mode;
    q.nCompanyId = m_nCompanyId;
    q.nCustomerId = m_nCustomerId;
    q.nFareType = m_nCompanyId == 640 || m_nCompanyId == 967 ? m_nFareType : 0;
    q.nTripKind = m_nTripKind;
    q.strVia = m_strVia;
    q.nExpress = int(m_bExpress);
    q.nSurchargeKind = m_nSurchargeKind;
    q.strTime = OrderTimeText();
    q.nBasic = ParseMoney(m_strFareBasic);
    q.nExtra = ParseMoney(m_strFareExtra);
    return q;
}

void CDlgOrderNew::LookupFare()
{
    DoDataExchange(true);
    // Done before the query is built, because the query carries m_fDistance. Both ends need an x
    // above 0.
    if (m_nStartX > 0 && m_nDestX > 0)
        SetTripDistance();
    // A field holding a lone apostrophe counts as empty, so no price is asked for it.
    if (m_strStartDong == QLatin1String("'"))
        m_strStartDong.clear();
    if (m_strDestDong == QLatin1String("'"))
        m_strDestDong.clear();
    // a dong no search found has no place to price
    const bool places = !m_strStartDong.isEmpty() && !m_strDestDong.isEmpty() && !PlaceUnfound(End::Start)
                        && !PlaceUnfound(End::Dest);
    if (places) {
        // a failed call has shown its diagnostics and changes no amount
        const CResult<CFareService::tagFareAnswer> r = CFareService(m_app).SearchPrice(PriceQuery());
        if (r) {
            const int basic = std::min(r->nBasic, kFareCap);
            // A basic fare of 0 means no price was found: the typed amount stays and the fare
            // remains marked stale if it was. Larger answers are cut to kFareCap.
            if (basic != 0) {
                m_strFareBasic = FormatMoney(basic);
                m_bFareStale = false; // priced for the places as they stand
            }
            if (r->nDiscountFlag != 0)
                m_strFareDiscount = FormatMoney(r->nDiscount);
        }
        if (r->nExtra != 0)
            m_strFareExtra = FormatMoney(r->nExtra);
    }
    // Has to come before RecalcTotals, which begins by reading the controls and would otherwise
    // replace the new amounts with the old texts.
    DoDataExchange(false);
    RecalcTotals();
}

// Recalculates from the fares already typed, where LookupFare asks for a price by place. The mode
// is passed to the server as given: leaving the basic fare sends 1, leaving the extra fare sends
// 0.
void CDlgOrderNew::LookupRiderCost(int mode)
{
    DoDataExchange(true);
    if (ParseMoney(m_strFareBasic) < 0 || ParseMoney(m_strFareExtra) < 0) {
        // No fare below 0: the server would make it 0 without a word. It
        // stays as typed, and the save says what is wrong with it.
        RecalcTotals();
        return;
    }
    // Starts at 0 and is written back below, so the extra fare is cleared when a dong is missing
    // or the server answers without a result. A call that did not get through returns earlier and
    // keeps it.
    int extra = 0;
    if (!m_strStartDong.isEmpty() && !m_strDestDong.isEmpty()) {
        const CResult<CFareService::tagFareAnswer> r = CFareService(m_app).SearchCost(CostQuery(mode));
        if (r.CallFailed()) {
            // The server was not reached (it has said so): every amount
            // stays as typed, the surcharge too, for the save that follows.
            DoDataExchange(false);
            RecalcTotals();
            return;
        }
        if (r) {
            m_strFareBasic = FormatMoney(std::min(r->nBasic, kFareCap));
            m_strFareDiscount = FormatMoney(r->nDiscount);
            extra = r->nExtra;
        }
    }
    m_strFareExtra = FormatMoney(extra);
    DoDataExchange(false);
    RecalcTotals();
}

// A basic fare that is already there is recalculated; 0 leads to a fresh lookup. It tests the
// member without an exchange, so the caller must have read the form first.
void CDlgOrderNew::RepriceOrder(int mode)
{
    if (ParseMoney(m_strFareBasic) != 0)
        LookupRiderCost(mode);
    else
        LookupFare();
}

// Total is basic plus extra minus discount, plus the commission when that is ticked. For 10,000,
// 2,000, 1,000 and 500 it is 11,500. The sums are made in 64 bits and clamped to the int range, so
// large amounts cannot wrap round.
void CDlgOrderNew::RecalcTotals()
{
    DoDataExchange(true);
    qint64 total = qint64(ParseMoney(m_strFareBasic)) + ParseMoney(m_strFareExtra) - ParseMoney(m_strFareDiscount);
    if (m_bCommission)
        total += ParseMoney(m_strCommission);
    const int sum = int(std::clamp<qint64>(total, INT_MIN, INT_MAX));
    m_strFareTotal = FormatMoney(sum);
    // With m_bChargeCustomer set the customer's amount is left as it stands. Otherwise pay kinds 0
    // and 1 take the total alone and the others add the consign fare: 11,500 with 3,000 gives
    // 14,500.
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
    // A discount from 1 to 99 is read as a percentage of the basic fare, so 10 on 30,000 becomes
    // 3,000; from 100 on it is an amount. The product is made in 64 bits to avoid overflow, and
    // the division drops the fraction.
    if (d < 100 && d != 0)
        m_strFareDiscount = FormatMoney(int(qint64(b) * d / 100));
    DoDataExchange(false);
    RecalcTotals();
}

void CDlgOrderNew::UpdateSurchargeKind()
{
    UpdateSurchargeKindAt(QDateTime::currentDateTime());
}

// Chooses the surcharge kind for the given moment, hour bands first and day rules on top. It
// changes no kind until both dongs are filled in and a document is there.
void CDlgOrderNew::UpdateSurchargeKindAt(const QDateTime& now)
{
    DoDataExchange(true);
    const CPloverDoc* doc = m_app.Document();
    if (m_strStartDong.isEmpty() || m_strDestDong.isEmpty() || !doc)
        return;
    const int hour = now.time().hour();
    // Qt counts Monday as 1 and Sunday as 7; the rules count from Sunday. Sunday becomes 7 % 7 + 1
    // = 1 and Saturday 6 % 7 + 1 = 7.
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
    // Depends on what the hour bands have left: a kind above 0 becomes 4, a kind of 0 becomes 5.
    // The bands must therefore be settled first.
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
        // The hidden edit is set to 0 as well, so that no amount stays behind where the operator
        // cannot see it.
        SetText(892, QStringLiteral("0"));
        if (check)
            check->setChecked(false);
    }
    RecalcTotals();
}

// Discount and surcharge are kept as opposites: ticking one clears the other, and clearing one
// ticks the other. OnBnClickedSurchargeCheck does the same from the other side.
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
    // The same ids as the cases in OnFareFocusOut; an edit added to one list needs its entry in
    // the other.
    for (int id : {733, 722, 907, 935, 892, 2065, 719})
        Control(id)->installEventFilter(this);
    connect(Ctl<QAbstractButton>(2356), &QAbstractButton::clicked, this, [this] { OnBnClickedCommission(); });
    connect(Ctl<QAbstractButton>(2076), &QAbstractButton::clicked, this, [this] { OnBnClickedDiscountCheck(); });
    connect(Ctl<QAbstractButton>(594), &QAbstractButton::clicked, this, [this] { OnBnClickedSurchargeCheck(); });
    connect(Ctl<QAbstractButton>(404), &QAbstractButton::clicked, this, [this] { OnBnClickedBasicFare(); });
    connect(Ctl<QAbstractButton>(411), &QAbstractButton::clicked, this, [this] { OnBnClickedBizFare(); });
    // A basic fare typed by the operator is his fare for the places shown.
    connect(Ctl<QLineEdit>(733), &QLineEdit::textEdited, this, [this] { m_bFareStale = false; });
    connect(m_cmbTruckKind, &QComboBox::activated, this, [this] {
        // The surcharge kind goes first because the price query of LookupFare carries it.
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
    // A watched object that is not among the controls gives id 0 and ends in the default case. The
    // cast relies on the isWidgetType test above.
    const int id = m_controls.key(static_cast<QWidget*>(watched), 0);
    // The cases leave by break and not by return, since the flag has to be cleared after the
    // switch or later edits would be ignored.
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
        // The new time matters to the price of a reservation only. The exchange comes first
        // because RepriceOrder tests members.
        DoDataExchange(true);
        if (m_bReserve)
            RepriceOrder(1);
        break;
    default:
        break;
    }
    m_bInFareEvent = false;
}
