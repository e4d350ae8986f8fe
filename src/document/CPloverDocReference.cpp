#include "document/CPloverDoc.h"

#include "core/CObjChild.h"
#include "core/CObjCostByDay.h"
#include "core/CObjCostByTime.h"
#include "core/CObjCostByWay.h"
#include "core/CObjUserData.h"
#include "document/DocRowFetch.h"

namespace {

// One text of 80 bytes per row, appended; a failed call leaves the list as it was.
void LoadTextList(CPloverApp& app, const CDbCall& call, QStringList& list)
{
    QString text;
    CDbStmt st(app);
    st.BindText(&text, 80);
    FetchRows(app, st, call, [&] { list.append(text); });
}

} // namespace

bool CPloverDoc::LoadCostTables()
{
    LoadCostByDay();
    LoadCostByWay();
    LoadCostByTime();
    if (!m_bClosing)
        m_changes.Publish(CFareChange{m_app.m_nCompanyCode, FareSurcharges});
    return true;
}

bool CPloverDoc::LoadCostByDay()
{
    ClearCostByDay();
    CObjCostByDay::Load(m_app, m_app.m_nCompanyCode, [this](std::unique_ptr<CObjCostByDay> c) {
        const int key = c->m_nCostID;
        m_mapCostByDay[key] = std::move(c);
    });
    return true;
}

bool CPloverDoc::LoadCostByTime()
{
    ClearCostByTime();
    CObjCostByTime::Load(m_app, m_app.m_nCompanyCode, [this](std::unique_ptr<CObjCostByTime> c) {
        const int key = c->m_nCostID;
        m_mapCostByTime[key] = std::move(c);
    });
    return true;
}

bool CPloverDoc::LoadCostByWay()
{
    ClearCostByWay();
    // Keyed by the round-trip surcharge value.
    CObjCostByWay::Load(m_app, m_app.m_nCompanyCode, [this](std::unique_ptr<CObjCostByWay> c) {
        const int key = c->m_nRoundTrip;
        m_mapCostByWay[key] = std::move(c);
    });
    return true;
}

void CPloverDoc::LoadCosts()
{
    m_arrCost.clear();
    COST row;
    CDbStmt st(m_app);
    st.BindInt(&row.nCost).BindInt(&row.nReceipts).BindInt(&row.nCoID);
    FetchRows(m_app, st, CDbCall("ca_InitCost (%d) ", m_app.m_company.m_nParentCode),
              [&] { m_arrCost.append(row); });
    if (!m_bClosing)
        m_changes.Publish(CFareChange{m_app.m_company.m_nParentCode, FareTables});
}

bool CPloverDoc::LoadChildren()
{
    ClearChildren();
    m_mapChild[0] = std::make_unique<CObjChild>(); // the blank entry
    CObjChild::Load(m_app, m_app.m_company.m_nParentCode, [this](std::unique_ptr<CObjChild> c) {
        const int key = c->m_nChildID;
        m_mapChild[key] = std::move(c);
    });
    return true;
}

bool CPloverDoc::LoadUserData()
{
    ClearUserData();
    CObjUserData::Load(m_app, m_app.m_nCompanyCode, m_app.m_nServer,
                       [this](std::unique_ptr<CObjUserData> d) { m_arrUserData.push_back(std::move(d)); });
    return true;
}

bool CPloverDoc::LoadBadOutsideRiders()
{
    // Only the value and the mobile phone are kept; the last row for a phone wins.
    int value = 0;
    QString company, name, mobile, memo, registeredBy;
    SQL_TIMESTAMP_STRUCT registered{};
    CDbStmt st(m_app);
    st.BindInt(&value).BindText(&company, 160).BindText(&name, 160).BindText(&mobile, 160);
    st.BindText(&memo, 160).BindText(&registeredBy, 160).BindTimestamp(&registered);
    return FetchRows(m_app, st, CDbCall("ca_SelectBadOutsideRider (%d)", m_app.m_nCompanyCode),
                     [&] { m_mapBadOutsideRider.insert(mobile, value); });
}

bool CPloverDoc::LoadSido()
{
    LoadTextList(m_app, CDbCall("ca_InitSido"), m_arrSido);
    return true;
}

bool CPloverDoc::LoadLocate()
{
    LoadTextList(m_app, CDbCall("ca_GetLocate"), m_arrLocate);
    return true;
}

void CPloverDoc::LoadCarTypes() { LoadTextList(m_app, CDbCall("ca_InitCarType(1)"), m_arrCarType); }
void CPloverDoc::LoadCarTypes2() { LoadTextList(m_app, CDbCall("ca_InitCarType(2)"), m_arrCarType2); }
void CPloverDoc::LoadTons() { LoadTextList(m_app, CDbCall("ca_InitTon"), m_arrTon); }
void CPloverDoc::LoadVolumes() { LoadTextList(m_app, CDbCall("ca_InitVolume"), m_arrVolume); }
void CPloverDoc::LoadWeights() { LoadTextList(m_app, CDbCall("ca_InitWeight"), m_arrWeight); }

void CPloverDoc::LoadCancelReasons()
{
    // Run on a statement of its own, outside the executors: a failure shows the
    // statement's diagnostic records and keeps the connection as it is; only a
    // lost connection is made again (and told in plain words).
    CDbStmt st(m_app);
    for (QString& reason : m_app.m_strCancelReasons)
        st.BindText(&reason, 80); // a NULL keeps the previous text
    QStringList diagnostics;
    const SQLRETURN rc = st.Run(CDbCall("ca_InitCancel (%d)", m_app.m_nCompanyCode), &diagnostics);
    if (rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO) {
        st.Fetch();
        st.Close();
    } else if (!m_app.RepairLostConnection(diagnostics)) {
        CPloverApp::ShowDiagnosticBoxes(diagnostics, 11);
    }
}
