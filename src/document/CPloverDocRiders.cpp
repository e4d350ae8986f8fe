// The rider caches: every rider of the company (m_mapRider), the status
// pane's riders (m_mapPaneRider) and the riders that tracking follows
// (m_mapActiveRider). Loaders run on the UI thread on the main connection;
// they never touch the riders' short-order lists.
#include "document/CPloverDoc.h"

#include "core/CDbCall.h"
#include "core/CDbStmt.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "core/ObjectLoader.h"

#include <chrono>
#include <algorithm>

namespace {


bool Succeeded(short rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// Stores a rider made from the row. A cached rider takes the row's values in
// place (the object, and so every pointer to it, survives); its order list
// is left alone.
CObjRider* StoreRider(COwnMap<CObjRider>& map, const CObjRider& row)
{
    auto it = map.find(row.m_nRiderID);
    if (it != map.end() && it->second) {
        it->second->CopyFrom(row);
        it->second->m_dtDayBefore = row.m_dtDayBefore;
        return it->second.get();
    }
    auto rider = std::make_unique<CObjRider>(row);
    // The raw pointer is taken before the move below, which leaves `rider` empty.
    CObjRider* p = rider.get();
    map[row.m_nRiderID] = std::move(rider);
    return p;
}

// The three timestamp columns shared by the pane and detection rows.
struct RiderTimes {
    // `time1` is bound by BindStateColumns as column 11; each loader binds `time2` and `time3`
    // itself, after its own extra columns.
    SQL_TIMESTAMP_STRUCT time1{};
    SQL_TIMESTAMP_STRUCT time2{};
    SQL_TIMESTAMP_STRUCT time3{};

    // The driver writes into the raw structs, so this has to run after each Fetch and before the
    // row is copied; otherwise the copy carries the times of an earlier row.
    void To(CObjRider& r) const
    {
        r.m_dtTime1 = ToOleDateTime(time1);
        r.m_dtTime2 = ToOleDateTime(time2);
        r.m_dtTime3 = ToOleDateTime(time3);
    }
};

// Columns 1-16 of "ca_RiderPaneObj", "ca_RiderPaneObjInfo1_EX" and
// "ca_RiderDetectObjInfo2".
void BindStateColumns(CDbStmt& st, CObjRider& r, RiderTimes& t)
{
    // Binding goes by position, so this order has to match the procedures' columns. `r` and `t`
    // must outlive the fetching, and callers go on binding from column 17.
    st.BindInt(&r.m_nRiderID)
        .BindShort(&r.m_nCompanyID)
        .BindShort(&r.m_nRiderNo)
        .BindInt(&r.m_nState)
        .BindText(&r.m_strName, 80)
        .BindText(&r.m_strPhone, 80)
        .BindText(&r.m_strPdaPhone, 80);
    BindBitLow(st, &r.m_bConnected);
    st.BindShort(&r.m_nCount1)
        .BindShort(&r.m_nCount2)
        .BindTimestamp(&t.time1)
        .BindText(&r.m_strOrderText, 1024)
        .BindInt(&r.m_nCarType)
        .BindInt(&r.m_nCol14)
        .BindInt(&r.m_nPosX)
        .BindInt(&r.m_nPosY);
}

} // namespace

QString CPloverDoc::RiderRefreshText(const QDateTime& when)
{
    // An invalid time becomes the zero day of OLE dates, so the procedure still gets a well-formed
    // timestamp when no refresh time is known.
    if (!when.isValid())
        return QStringLiteral("1899-12-30 00:00:00");
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool CPloverDoc::LoadRiders()
{
    // This one row serves twice: stored first with its default values, then bound as the fetch
    // buffer. The store has to come before the first Fetch, which overwrites it.
    CObjRider row;
    StoreRider(m_mapRider, row); // "no rider"

    CDbStmt st(m_app);
    st.BindInt(&row.m_nRiderID)
        .BindShort(&row.m_nCompanyID)
        .BindShort(&row.m_nRiderNo)
        .BindText(&row.m_strName, 80)
        .BindText(&row.m_strPhone, 80)
        .BindText(&row.m_strPdaPhone, 80)
        .BindShort(&row.m_nCarType)
        .BindShort(&row.m_nCenterCode)
        .BindInt(&row.m_nKindCount)
        .BindInt(&row.m_nUnkindCount);
    if (!Succeeded(m_app.Exec(st, CDbCall("ca_RiderOrderObj4 (%d)", m_app.m_nCompanyCode))))
        return false;
    // Rows are merged into the map and nothing is erased, so a cached rider that the server no
    // longer returns stays.
    while (st.Fetch())
        StoreRider(m_mapRider, row);
    st.Close();
    if (!m_bClosing)
        m_changes.Publish(CRiderChange{0, RidersReloaded});
    return true;
}

void CPloverDoc::LoadRider(int riderID)
{
    CObjRider row;
    CDbStmt st(m_app);
    st.BindInt(&row.m_nRiderID)
        .BindShort(&row.m_nCompanyID)
        .BindShort(&row.m_nRiderNo)
        .BindText(&row.m_strName, 80)
        .BindText(&row.m_strPhone, 80)
        .BindText(&row.m_strPdaPhone, 80)
        .BindInt(&row.m_nKindCount)
        .BindInt(&row.m_nUnkindCount);
    if (!Succeeded(m_app.Exec(st, CDbCall("ca_RiderObjAdd1 (%d)", riderID))))
        return;
    // Looked up before the loop, because StoreRider inserts the rider and the answer would then be
    // true for a new one as well. Rider 42 gives RiderAdded on the first load and RiderContent on
    // the next.
    const bool known = m_mapRider.count(riderID) > 0;
    bool read = false;
    while (st.Fetch()) {
        StoreRider(m_mapRider, row);
        // Only a row with the requested ID counts; without one no notice goes out, though other
        // rows returned are still stored.
        read = read || row.m_nRiderID == riderID;
    }
    st.Close();
    if (read && !m_bClosing)
        m_changes.Publish(CRiderChange{riderID, known ? unsigned(RiderContent) : unsigned(RiderAdded)});
}

bool CPloverDoc::LoadPaneRiders()
{
    CObjRider row;
    RiderTimes t;
    CDbStmt st(m_app);
    BindStateColumns(st, row, t);
    st.BindText(&row.m_strRegPlace, 80).BindInt(&row.m_nCenterCode).BindInt(&row.m_nOnDuty);
    st.BindTimestamp(&t.time2).BindTimestamp(&t.time3);
    if (!Succeeded(m_app.Exec(st, CDbCall("ca_RiderPaneObj (%d)", m_app.m_nCompanyCode))))
        return false;
    while (st.Fetch()) {
        t.To(row);
        auto it = m_mapPaneRider.find(row.m_nRiderID);
        // A rider already in the pane takes just the changing values below; its name, phones and
        // m_dtDayBefore stay as they were first loaded.
        if (it != m_mapPaneRider.end() && it->second) {
            CObjRider& r = *it->second;
            r.m_nState = row.m_nState;
            r.m_bConnected = row.m_bConnected;
            r.m_nCount1 = row.m_nCount1;
            r.m_nPosX = row.m_nPosX;
            r.m_nPosY = row.m_nPosY;
            r.m_strRegPlace = row.m_strRegPlace;
            r.m_dtTime3 = row.m_dtTime3;
            r.m_strDong.clear();
            // The count starts again from zero here; LoadSimpleOrders fills it from the orders in
            // states 3 to 5.
            r.m_nOrderCount = 0;
        } else {
            auto rider = std::make_unique<CObjRider>(row);
            // Set once, when the rider enters the pane: a `time2` of 10 March 09:00 gives 9 March
            // 09:00.
            rider->m_dtDayBefore = row.m_dtTime2.addDays(-1);
            m_mapPaneRider[row.m_nRiderID] = std::move(rider);
        }
    }
    st.Close();
    return true;
}

bool CPloverDoc::LoadActiveRiderInfo(int riderID)
{
    constexpr qint64 kAskAgain_ms = 60000;
    // A steady clock keeps the waiting time right when the system time is changed.
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (auto it = m_mapUnknownRider.find(riderID); it != m_mapUnknownRider.end()) {
        // A rider marked unknown at 100000 is not asked for at 150000 (50000 ms passed), but is at
        // 160000. The true returned here means no failure, not that the rider is cached.
        if (now - it->second < kAskAgain_ms)
            return true;
        m_mapUnknownRider.erase(it);
    }
    CObjRider row;
    RiderTimes t;
    CDbStmt st(m_app);
    BindStateColumns(st, row, t);
    st.BindInt(&row.m_nCenterCode).BindInt(&row.m_nOrderCount).BindText(&row.m_strRegPlace, 80);
    BindBitLow(st, &row.m_nOnDuty);
    st.BindTimestamp(&t.time2).BindTimestamp(&t.time3);
    if (!Succeeded(m_app.Exec(
            st, CDbCall("ca_RiderPaneObjInfo1_EX (%d, %d)", riderID, m_app.m_company.m_nGroupCode))))
        return false;
    while (st.Fetch()) {
        t.To(row);
        if (!IsCompanyAllowed(row.m_nCenterCode))
            continue;
        // A rider already followed is left untouched, order list included; LoadDetectRiders is
        // what updates it.
        if (m_mapActiveRider.count(row.m_nRiderID))
            continue;
        auto rider = std::make_unique<CObjRider>(row);
        // The place name is looked up only for a rider with a position who belongs to this
        // company's own center.
        if (rider->m_nPosX > 0 && rider->m_nCenterCode == m_app.m_company.m_nCenterCode)
            rider->m_strDong = GetDongName(rider->m_nPosX, rider->m_nPosY);
        m_mapActiveRider[row.m_nRiderID] = std::move(rider);
    }
    st.Close();
    // Also reached when the rider's company was refused above. A failed call has returned earlier,
    // so it leaves no mark and the next request asks again.
    if (!m_mapActiveRider.count(riderID))
        m_mapUnknownRider[riderID] = now;
    return true;
}

bool CPloverDoc::LoadDetectRiders(bool bFull)
{
    // A full load ends at the time it was asked at, so that a change made
    // while it ran is asked for again by the next refresh.
    const QDateTime asked = m_app.ServerNow();

    CObjRider row;
    RiderTimes t;
    SQL_TIMESTAMP_STRUCT changed{};
    CDbStmt st(m_app);
    BindStateColumns(st, row, t);
    st.BindInt(&row.m_nCenterCode);
    BindBitLow(st, &row.m_bKindFlag);
    BindBitLow(st, &row.m_bKindFlag2);
    st.BindText(&row.m_strRegPlace, 80);
    BindBitLow(st, &row.m_nOnDuty);
    st.BindTimestamp(&t.time2).BindTimestamp(&t.time3).BindTimestamp(&changed);

    const CDbCall call("ca_RiderDetectObjInfo2 (%d, %d, '%s')", m_app.m_company.m_nGroupCode, bFull ? 1 : 0,
                       RiderRefreshText(m_app.m_dtRiderRefresh));
    const bool ok = Succeeded(m_app.Exec(st, call));
    // A failed partial load leaves m_dtRiderRefresh alone, so the next one asks from the same
    // time.
    if (ok) {
        while (st.Fetch()) {
            t.To(row);
            if (!IsCompanyAllowed(row.m_nCenterCode))
                continue;
            // The last accepted row sets where the next partial refresh starts; refused rows do
            // not move it.
            m_app.m_dtRiderRefresh = ToOleDateTime(changed);
            auto it = m_mapActiveRider.find(row.m_nRiderID);
            if (it != m_mapActiveRider.end() && it->second) {
                it->second->CopyValues(row);
            } else {
                auto rider = std::make_unique<CObjRider>(row);
                if (rider->m_nPosX > 0 && rider->m_nCenterCode == m_app.m_company.m_nCenterCode)
                    rider->m_strDong = GetDongName(rider->m_nPosX, rider->m_nPosY);
                m_mapActiveRider[row.m_nRiderID] = std::move(rider);
                // The rider is known now, so its waiting mark goes.
                m_mapUnknownRider.erase(row.m_nRiderID);
            }
            auto pane = m_mapPaneRider.find(row.m_nRiderID);
            // The pane's copy is updated if there is one; riders are added to the pane only by
            // LoadPaneRiders.
            if (pane != m_mapPaneRider.end() && pane->second)
                pane->second->CopyValues(row);
        }
        st.Close();
    }
    // Replaces the time taken from the rows: asked at 10:00:00 with a last change of 10:00:03, the
    // next refresh starts from 10:00:00.
    if (bFull)
        m_app.m_dtRiderRefresh = asked;
    // After a complete load the old marks no longer hold, so LoadActiveRiderInfo may ask for those
    // riders at once.
    if (bFull && ok)
        m_mapUnknownRider.clear();
    return ok;
}
