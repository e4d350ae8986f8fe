/*
 * Turns the riders of a cache into ordered rows and keeps the report grid that shows them up to
 * date. Rebuild and FillFirst walk the riders by id, let Describe work out place, route, state and
 * time from each rider's orders, then Place picks the band and SortBands orders the result that
 * Rows joins. Both write their findings back into the rider objects, so a pass changes shared data
 * as well as the bands, and the order lists are read under the caller's lock. The free functions
 * at the end work on the grid itself: they filter and count its rows, update one rider's row after
 * a change, and supply icons and columns.
 */
#include "mainframe/CRiderBoardBands.h"

#include "controls/CRecordPaneRiderInfo.h"
#include "controls/CheckIcon.h"
#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The riders in ascending id, so the off-duty band keeps one order.
std::vector<CObjRider*> InIdOrder(const COwnMap<CObjRider>& riders)
{
    // Empty map entries are dropped here, so the callers can use each pointer without a null
    // check.
    std::vector<CObjRider*> out;
    out.reserve(riders.size());
    for (const auto& [id, rider] : riders)
        if (rider)
            out.push_back(rider.get());
    std::sort(out.begin(), out.end(), [](const CObjRider* a, const CObjRider* b) { return a->m_nRiderID < b->m_nRiderID; });
    return out;
}

// The list of the active rider with the same id wins over the rider's own, which serves only when
// there is no such entry. The result is a reference into one of those riders, so both callers take
// the lock first and hold it while Describe walks the list.
const QList<CObjSmplOrder*>& OrdersOf(const CObjRider& rider, const COwnMap<CObjRider>& activeRiders)
{
    const auto it = activeRiders.find(rider.m_nRiderID);
    if (it != activeRiders.end() && it->second)
        return it->second->m_listOrder;
    return rider.m_listOrder;
}

// The two-argument arg() fills both places in one pass, so a place name that itself contains a
// percent marker is not substituted again.
QString Route(const CObjSmplOrder& o) { return QStringLiteral("%1->%2").arg(o.m_strStartPlace, o.m_strDestPlace); }

// Sets both forms of the time together so they cannot drift apart: nTimeKey has lost the date, and
// the bands are sorted by dtKey.
void SetKey(tagRiderInfo& info, const QDateTime& time)
{
    info.nTimeKey = CRiderBoardBands::TimeKey(time);
    info.dtKey = time;
}

bool Sound(const CObjSmplOrder& o) { return o.m_nOrderID >= 0 && o.m_nRiderID >= 0 && o.m_nCompanyID >= 0; }

// Rider fields by their role on the board.
struct Times {
    // Held by reference, so writing through lastEvent() changes the rider itself and a temporary
    // Times is enough to do it.
    CObjRider& r;
    QDateTime& lastEvent() { return r.m_dtTime1; }
    const QDateTime& onDuty() const { return r.m_dtTime2; }
    const QDateTime& regTime() const { return r.m_dtTime3; }
    const QDateTime& third() const { return r.m_dtDayBefore; }
};

} // namespace

// 09:05:30 gives 9 x 10000 + 5 x 100 + 30 = 90530, and midnight gives 0. The invalid key is
// negative, so it cannot collide with a real time.
int CRiderBoardBands::TimeKey(const QDateTime& time)
{
    if (!time.isValid())
        return kInvalidKey;
    const QTime t = time.time();
    return t.hour() * 10000 + t.minute() * 100 + t.second();
}

// A false result does not mean that a is earlier or equal: one of the two may be invalid. Code
// that tests !Later() takes its branch in that case too.
bool CRiderBoardBands::Later(const QDateTime& a, const QDateTime& b)
{
    return a.isValid() && b.isValid() && a > b;
}

void CRiderBoardBands::Clear()
{
    m_arrWait.clear();
    m_arrBusy.clear();
    m_arrOff.clear();
    m_nAllCount = 0;
}

// The rider's m_nOrderCount must be set before this call. Duty is tested first, so an off-duty
// rider goes to the off band even with orders in hand.
void CRiderBoardBands::Place(const tagRiderInfo& info)
{
    const CObjRider& r = *info.pRider;
    if (!r.m_nOnDuty)
        m_arrOff.push_back(info);
    else if (r.m_nOrderCount > 0)
        m_arrBusy.push_back(info);
    else
        m_arrWait.push_back(info);
    ++m_nAllCount;
}

void CRiderBoardBands::SortBands()
{
    // By the full date and time, so that a rider waiting since yesterday
    // evening stands above one waiting since this morning; no time first.
    auto byKey = [](const tagRiderInfo& a, const tagRiderInfo& b) {
        // Two invalid times compare as equal, which keeps this a strict ordering as
        // std::stable_sort requires.
        if (!a.dtKey.isValid() || !b.dtKey.isValid())
            return !a.dtKey.isValid() && b.dtKey.isValid();
        return a.dtKey < b.dtKey;
    };
    // Riders with equal times keep the id order they were placed in. The off-duty band is not
    // sorted at all and so stays in id order.
    std::stable_sort(m_arrWait.begin(), m_arrWait.end(), byKey);
    std::stable_sort(m_arrBusy.begin(), m_arrBusy.end(), byKey);
}

std::vector<tagRiderInfo> CRiderBoardBands::Rows() const
{
    // The rows are copies, but their pRider still points at the riders of the cache, so they must
    // not be used after those riders are gone.
    std::vector<tagRiderInfo> rows(m_arrWait);
    rows.insert(rows.end(), m_arrBusy.begin(), m_arrBusy.end());
    rows.insert(rows.end(), m_arrOff.begin(), m_arrOff.end());
    return rows;
}

namespace {

enum class Pass { Rebuild, First };

// Describes one rider by its orders: the latest current order (states 3 to
// 5, by pickup time), else the latest completed one (state 6). Moves D (the
// rider's describing time), the rider's last event, place, route text and
// order state, and the row's state and time key; counts the current orders.
// The periodic rebuild moves the place to an order only when its time is
// newer than the registered place; the first fill always does. False when
// the rebuild meets a short order with a negative id.
// The pop-up board's rebuild (board) differs from the pane's: a rider
// without orders shows its duty time, a completed order after the current
// one moves the shown time too, and an order in another state describes the
// rider by its duty time or its registered place.
bool Describe(CObjRider& R, const QList<CObjSmplOrder*>& list, tagRiderInfo& info, QDateTime& D, Pass pass,
              int& current, bool board)
{
    using B = CRiderBoardBands;
    Times T{R};
    // This branch leaves info alone, so the row keeps the state and the time key that the caller
    // set from the duty time.
    if (list.isEmpty()) {
        // A D newer than both other times makes the known place stale, so it is cleared. With D at
        // 09:00 and a registration at 09:30 that is also newer than the third time, the next
        // branch takes the registered place instead.
        if (B::Later(D, T.regTime()) && B::Later(D, T.third())) {
            R.m_strDong.clear();
            R.m_strOrderText.clear();
        } else if (!B::Later(D, T.regTime()) && B::Later(T.regTime(), T.third())) {
            if (!board)
                D = T.regTime();
            R.m_strDong = R.m_strRegPlace;
            R.m_strOrderText.clear();
        } else if (!board) {
            D = T.regTime();
        }
        R.m_nOrderState = 2;
        if (pass == Pass::First || board)
            T.lastEvent() = T.onDuty();
        return true;
    }
    const CObjSmplOrder* chosen = nullptr;
    const CObjSmplOrder* done = nullptr;
    for (const CObjSmplOrder* o : list) {
        if (!o)
            continue;
        // Orders earlier in the list may already have changed the rider when this gives up; the
        // caller abandons the whole pass.
        if (pass == Pass::Rebuild && !Sound(*o))
            return false;
        if (o->m_nState >= 3 && o->m_nState <= 5) {
            // Counted before the choice of the latest, so orders that do not describe the rider
            // count too: two orders in states 3 and 5 give 2.
            ++current;
            // On equal or invalid pickup times the order met first stays chosen.
            if (chosen && !B::Later(o->m_dtPickup, chosen->m_dtPickup))
                continue;
            chosen = o;
            info.nState = o->m_nState;
            info.bCompleted = 0;
            R.m_nOrderState = o->m_nState;
            // In state 5 the rider is placed at the destination, in states 3 and 4 at the start.
            const QString& place = o->m_nState == 5 ? o->m_strDestPlace : o->m_strStartPlace;
            if (pass == Pass::First) {
                R.m_strDong = place;
                SetKey(info, o->m_dtPickup);
            }
            // D only moves forward. With D at 09:00 and a pickup at 09:40, D becomes 09:40, but in
            // a rebuild the place follows only if 09:40 is also later than the registration and
            // the third time; a registration at 10:00 leaves the place as it was.
            if (B::Later(o->m_dtPickup, D)) {
                D = o->m_dtPickup;
                T.lastEvent() = o->m_dtPickup;
                if (pass == Pass::Rebuild) {
                    SetKey(info, o->m_dtPickup);
                    if (B::Later(o->m_dtPickup, T.regTime()) && B::Later(o->m_dtPickup, T.third()))
                        R.m_strDong = place;
                }
            } else if (pass == Pass::Rebuild) {
                // The pickup is not newer than D, so the row shows D. A completion at 10:00 met
                // first and then a current order picked up at 09:50 give the current order's state
                // and route with the time 10:00.
                SetKey(info, D);
            }
            R.m_strOrderText = Route(*o);
        } else if (o->m_nState == 6 && !chosen) {
            // Reached only while no current order has been met. A current order further down the
            // list still takes over state, route and completed mark, because chosen is still null
            // then.
            if (done && !B::Later(o->m_dtComplete, done->m_dtComplete))
                continue;
            const bool first = !done;
            done = o;
            info.nState = 6;
            info.bCompleted = 1;
            R.m_nOrderState = 6;
            R.m_strOrderText = Route(*o);
            if (B::Later(o->m_dtComplete, D)) {
                D = o->m_dtComplete;
                T.lastEvent() = o->m_dtComplete;
                SetKey(info, D);
                // Under the pane's rules only the first completed order met may move the place to
                // its destination; under the board's rules each later completion may.
                if ((first || board) && B::Later(o->m_dtComplete, T.regTime())
                    && B::Later(o->m_dtComplete, T.third()))
                    R.m_strDong = o->m_strDestPlace;
                else if (B::Later(T.regTime(), o->m_dtComplete) && B::Later(T.regTime(), T.third()))
                    R.m_strDong = R.m_strRegPlace;
            } else {
                SetKey(info, D);
            }
        } else if (o->m_nState == 6) {
            // A current order already describes the rider, so its state and route stay; the
            // completion can only push the time forward.
            if (B::Later(o->m_dtComplete, D)) {
                D = o->m_dtComplete;
                if (board)
                    T.lastEvent() = o->m_dtComplete;
            }
            SetKey(info, D);
        } else if (board) {
            // neither current nor completed
            if (!B::Later(D, T.onDuty())) {
                // D starts at the duty time in a rebuild, so this case means that no order has
                // moved it yet, or that one of the two times is invalid.
                SetKey(info, T.onDuty());
                R.m_strOrderText.clear();
            } else if (B::Later(T.regTime(), D)) {
                SetKey(info, T.onDuty());
                R.m_strOrderText = R.m_strRegPlace;
            } else {
                SetKey(info, D);
            }
        }
    }
    return true;
}

} // namespace

int CRiderBoardBands::Rebuild(const COwnMap<CObjRider>& paneRiders, const COwnMap<CObjRider>& activeRiders,
                              std::recursive_mutex& lock)
{
    Clear();
    for (CObjRider* rider : InIdOrder(paneRiders)) {
        CObjRider& R = *rider;
        QDateTime D = Times{R}.onDuty();
        tagRiderInfo info;
        info.pRider = rider;
        // Replaces the default state 2, which a rider without orders would otherwise keep in its
        // row.
        if (m_bBoardRules)
            info.nState = 0;
        SetKey(info, D);

        // Taken anew for each rider and released at the end of the iteration, so other users of
        // the lock can get in between two riders.
        std::lock_guard<std::recursive_mutex> guard(lock);
        int current = 0;
        // On -1 the bands hold only the riders placed so far, unsorted. The next call starts with
        // Clear(), so nothing of this pass is counted twice.
        if (!Describe(R, OrdersOf(R, activeRiders), info, D, Pass::Rebuild, current, m_bBoardRules))
            return -1;
        R.m_nOrderCount = current;
        Place(info);
    }
    SortBands();
    return 1;
}

void CRiderBoardBands::FillFirst(const COwnMap<CObjRider>& paneRiders, const COwnMap<CObjRider>& activeRiders,
                                 std::recursive_mutex& lock, int ownCenter,
                                 const std::function<QString(int, int)>& dongName)
{
    Clear();
    for (CObjRider* rider : InIdOrder(paneRiders)) {
        CObjRider& R = *rider;
        Times T{R};
        // Only a starting value: the registration below and the orders in Describe may replace
        // this name.
        if (R.m_nCenterCode == ownCenter && R.m_nPosX > 0 && dongName)
            R.m_strDong = dongName(R.m_nPosX, R.m_nPosY);
        QDateTime D = T.onDuty();
        tagRiderInfo info;
        info.pRider = rider;
        SetKey(info, D);
        // The validity test is needed because !Later() also holds for an invalid registration. The
        // row's key was set before this step, so it stays at the duty time even when D moves to
        // the registration.
        if (!Later(D, T.regTime()) && T.regTime().isValid()) {
            D = T.regTime();
            R.m_strDong = R.m_strRegPlace;
        }

        std::lock_guard<std::recursive_mutex> guard(lock);
        int current = 0;
        // The result can be ignored, since Describe returns false only in a rebuild pass.
        Describe(R, OrdersOf(R, activeRiders), info, D, Pass::First, current, false);
        // Tested again after the orders, because the first fill moves the place to a current order
        // whatever its time. A pickup at 09:00 and a registration at 09:30 end at the registered
        // place, provided the third time is older still.
        if (Later(T.regTime(), D) && Later(T.regTime(), T.third()))
            R.m_strDong = R.m_strRegPlace;
        // Counted as the rebuild counts them: the rider cache's reload sets
        // no count, and a rider with an order in hand is not shown waiting
        // until the next rebuild.
        R.m_nOrderCount = current;
        Place(info);
    }
    SortBands();
}

bool RiderBoardRowVisible(const CObjRider& rider, int mode, int vehicleSel)
{
    // The selection is shifted by one to keep 0 free for every vehicle: kind 0 is selection 1,
    // kind 1 is selection 2.
    const bool vehicle = vehicleSel == 0 || vehicleSel == rider.m_nCarType + 1;
    switch (mode) {
    case 1: return vehicle && rider.m_nOnDuty;
    case 2: return vehicle && rider.m_bConnected;
    default: return vehicle;
    }
}

tagRiderCounts RiderBoardFilter(CReportControl& grid, int mode, int vehicleSel)
{
    tagRiderCounts counts;
    CReportModel* model = grid.GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i) {
        // The cast is unchecked, so the grid may hold no other kind of record.
        auto* row = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        const CObjRider* rider = row->FindRider();
        bool visible = false;
        if (rider) {
            // All three modes are worked out whatever the current one is, because the counters
            // need them; each bool adds 0 or 1.
            const bool shown[3] = {RiderBoardRowVisible(*rider, 0, vehicleSel), RiderBoardRowVisible(*rider, 1, vehicleSel),
                                   RiderBoardRowVisible(*rider, 2, vehicleSel)};
            counts.nAll += shown[0];
            counts.nOnDuty += shown[1];
            counts.nConnected += shown[2];
            // Clamps the mode to the array: -1 acts as 0 and 5 acts as 2. A row whose rider is not
            // found stays hidden and is not counted.
            visible = shown[qBound(0, mode, 2)];
        }
        row->SetVisible(visible);
    }
    grid.Populate();
    return counts;
}

void RiderBoardUpdateRider(CPloverApp& app, CPloverDoc& doc, CReportControl& grid, CObjRider* rider, int state)
{
    if (!rider)
        return;
    using B = CRiderBoardBands;
    // Held to the end of the function, since the order list of the active rider is walked further
    // down.
    std::lock_guard<std::recursive_mutex> guard(doc.m_csSimpleOrder);
    CRecordPaneRiderInfo* row = nullptr;
    CReportModel* model = grid.GetModel();
    for (int i = 0; i < model->GetRecordCount() && !row; ++i) {
        auto* r = static_cast<CRecordPaneRiderInfo*>(model->GetRecord(i));
        if (r->m_nRiderKey == rider->m_nRiderID)
            row = r;
    }
    if (!row) {
        const auto company = doc.m_mapAllCompany.find(rider->m_nCompanyID);
        if (company == doc.m_mapAllCompany.end() || !company->second)
            return;
        const CObjCompany& c = *company->second;
        const CObjCompany& own = app.m_company;
        if (c.m_nCompanyID == app.m_nCompanyCode || c.m_nParentCode == own.m_nParentCode
            || c.m_nCenterCode == own.m_nCenterCode) {
            // The new row is built from the rider alone; the state passed in is not applied to it
            // on this path.
            grid.AddRecord(new CRecordPaneRiderInfo(rider));
            grid.Populate();
        }
        return;
    }
    row->m_nOrderState = state;
    if (B::Later(rider->m_dtTime1, row->m_dtLast)) {
        row->m_dtLast = rider->m_dtTime1;
        rider->m_dtOrderTime = rider->m_dtTime1;
    }
    rider->m_nOrderState = state;
    // States above 2 first stamp the current time as the last event. For 6 and 7 the branch below
    // then runs as well, and a current order in the list can replace that stamp with its pickup
    // time.
    if (state > 2) {
        const QDateTime now = QDateTime::currentDateTime();
        row->m_dtLast = now;
        rider->m_dtTime1 = now;
        row->m_bCompleted = 0;
    }
    if (state == 0 || state == 1 || state == 2 || state == 6 || state == 7) {
        const auto active = doc.m_mapActiveRider.find(rider->m_nRiderID);
        if (active == doc.m_mapActiveRider.end() || !active->second)
            return;
        // The base time that orders must beat. Duty at 09:00, registration at 09:30 and a third
        // time of 10:00 give 10:00; with the registration at 08:00 the base stays 09:00 and the
        // third time is not looked at.
        QDateTime D = rider->m_dtTime2;
        if (B::Later(rider->m_dtTime3, rider->m_dtTime2)) {
            D = rider->m_dtTime3;
            if (B::Later(rider->m_dtDayBefore, rider->m_dtTime3))
                D = rider->m_dtDayBefore;
        }
        const CObjSmplOrder* chosen = nullptr;
        for (const CObjSmplOrder* o : active->second->m_listOrder) {
            if (!o)
                continue;
            if (o->m_nState >= 3 && o->m_nState <= 5) {
                // The same choice as in Describe: the latest pickup wins and a tie keeps the order
                // met first.
                if (chosen && !B::Later(o->m_dtPickup, chosen->m_dtPickup))
                    continue;
                chosen = o;
                row->m_bCompleted = 0;
                rider->m_nOrderState = o->m_nState;
                row->m_nOrderState = o->m_nState;
                if (B::Later(o->m_dtPickup, D)) {
                    D = o->m_dtPickup;
                    rider->m_dtTime1 = o->m_dtPickup;
                    row->m_dtLast = o->m_dtPickup;
                }
                rider->m_strOrderText = Route(*o);
            } else if (o->m_nState == 6 && B::Later(o->m_dtComplete, o->m_dtPickup) && B::Later(o->m_dtComplete, D)) {
                // A completion counts only when it is later than its own pickup and than D, which
                // a current order may have raised: after a pickup at 10:00, another order's
                // completion at 09:50 changes nothing.
                rider->m_strDong = o->m_strDestPlace;
                rider->m_strOrderText = Route(*o);
                rider->m_nOrderState = 6;
                rider->m_dtOrderTime = o->m_dtComplete;
            }
        }
    } else {
        row->m_bCompleted = 1;
    }
    row->Refresh();
    grid.RedrawControl();
}

namespace {

QIcon DotIcon(const QColor& fill)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined content, so it is cleared before the circle is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    // From 2.5 to 13.5 on both axes, which centres the circle on 8 in the 16-pixel square.
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(pm);
}

} // namespace

QVector<QIcon> RiderBoardIcons()
{
    // The position in this list is the icon's index, so entries must not be moved. The empty icon
    // at 6 keeps the two check icons at 7 and 8.
    return {DotIcon(QColor(150, 150, 150)), DotIcon(QColor(40, 160, 40)), DotIcon(QColor(190, 190, 190)),
            DotIcon(QColor(120, 200, 120)), DotIcon(QColor(30, 90, 220)), DotIcon(QColor(130, 160, 230)),
            QIcon(), CheckIcon(false), CheckIcon(true)};
}

void RiderBoardAddColumns(CReportControl& grid)
{
    using Cell = CRecordPaneRiderInfo::Cell;
    struct Col {
        const char* caption;
        int width;
    };
    // The position in this table is the column's index and must match the Cell values, which the
    // loop compares with it. A new entry also needs the loop's limit of 8 raised.
    const Col cols[] = {{"체크", 18}, {"기사명", 90}, {"등록위치", 65}, {"현재위치", 65},
                        {"진행상태", 120}, {"상태", 35}, {"시간", 37}, {"전화", 93}};
    for (int i = 0; i < 8; ++i) {
        // The check column passes 8, the index of the last icon in RiderBoardIcons(), and the
        // others pass -1.
        auto* c = new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width, i != Cell::CellCheck,
                                    i == Cell::CellCheck ? 8 : -1, true, i != Cell::CellPhone);
        if (i == Cell::CellTime)
            c->SetAlignment(CReportColumn::AlignCenter);
        grid.AddColumn(c);
    }
    grid.Populate();
}
