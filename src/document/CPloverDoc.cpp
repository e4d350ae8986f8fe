/*
 * Creates, fills and empties the client's in-memory caches and ties the document to the
 * application. OnNewDocument starts from empty caches, registers the document and its place-name
 * callback, then fetches the region key and opens the region files with it. LoadAll fills the
 * company, rider and reference caches in a fixed order. The order loaders filter and mask rows by
 * the company lists it reads, so it has to run before them.
 */
#include "document/CPloverDoc.h"

#include "core/CDbStmt.h"
#include "core/CObjBaechaGroup.h"
#include "core/CObjChild.h"
#include "core/CObjCompany.h"
#include "core/CObjCostByDay.h"
#include "core/CObjCostByTime.h"
#include "core/CObjCostByWay.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjGroup.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderGroup.h"
#include "core/CObjRiderOrder.h"
#include "core/CObjUserData.h"
#include "core/CPloverApp.h"

#include <cstring>

CPloverDoc::CPloverDoc(CPloverApp& app) : m_app(app) {}

CPloverDoc::~CPloverDoc()
{
    // Set before ClearAll, because ClearOrders would otherwise publish a reload notice from a
    // document being destroyed.
    m_bClosing = true;
    ClearAll();
    CloseRegionData();
    // The callback captures this, so it must go with the document; the check spares the
    // registration of another document that has taken over.
    if (m_app.m_pDoc == this) {
        m_app.m_pDoc = nullptr;
        m_app.m_fnDongName = nullptr;
    }
}

bool CPloverDoc::OnNewDocument()
{
    DeleteContents();
    m_app.m_pDoc = this;
    m_app.m_fnDongName = [this](int x, int y) { return GetDongName(x, y); };

    // The region key: one row, the key in its first column (the last row wins).
    QByteArray key;
    CDbStmt st(m_app);
    st.BindBinary(&key, 255);
    const short rc = m_app.Exec(st, CDbCall(RegionKeyProcedure().toUtf8().constData()));
    // At most 100 bytes are copied, the size of m_regionKey: a 16-byte key replaces the first 16
    // and leaves the other 84 as they were. If the call fails, the key keeps its value.
    if (rc == 0 || rc == 1) {
        while (st.Fetch())
            std::memcpy(m_regionKey.data(), key.constData(), qMin<size_t>(m_regionKey.size(), size_t(key.size())));
    }
    st.Close();
    OpenRegionData();
    return true;
}

QString CPloverDoc::RegionKeyProcedure()
{
    // Built at run time rather than kept as one literal.
    return QStringLiteral("ca_") + QStringLiteral("Get") + QStringLiteral("RegionKey");
}

bool CPloverDoc::OpenRegionData()
{
    return m_regionFiles.OpenRegionData(CRegionFiles::ConfiguredFolder(), m_regionKey);
}

void CPloverDoc::CloseRegionData() { m_regionFiles.CloseRegionData(); }

QString CPloverDoc::GetDongName(int x, int y)
{
    std::lock_guard<std::recursive_mutex> lock(m_csConnection);
    return m_regionFiles.GetDongName(x, y);
}

bool CPloverDoc::LoadAll()
{
    // Steps that stop the load return false; the others are run whatever they give.
    m_app.m_nTakeMode = m_app.ExecReturn(CDbCall("ca_GetTake (%d)", m_app.m_nCompanyCode));
    if (!LoadCutOffCompanies())
        return false;
    LoadSido();
    LoadLocate();
    // The first loader to fail ends the chain, and what was cached before it stays.
    if (!LoadGroups() || !LoadRiderGroups() || !LoadAllCompanies() || !LoadBaechaGroups()
        || !LoadOurCompanies() || !LoadCoaCompanies() || !LoadOurCompany2())
        return false;
    LoadUserData();
    LoadCostTables();
    if (!LoadRiders())
        return false;
    LoadChildren();
    if (!LoadDetectRiders(true))
        return false;
    LoadBadOutsideRiders();
    LoadCancelReasons();
    LoadCosts();
    LoadNewPriceCompanies();
    LoadCarTypes();
    LoadCarTypes2();
    LoadTons();
    LoadVolumes();
    LoadWeights();
    return true;
}

void CPloverDoc::ClearAll()
{
    ClearOrders();
    ClearOurCompanies();
    ClearCoaCompanies();
    ClearOurCompanies2();
    ClearAllCompanies();
    ClearGroups();
    ClearPaneRiders();
    ClearRiders();
    ClearChildren();
    ClearUserData();
    ClearSido();
    ClearCostByWay();
    ClearCostByDay();
    ClearCostByTime();
    ClearRiderOrders();
    ClearActiveRiders();
    m_arrCost.clear();
    // Runs after ClearActiveRiders, so the riders whose lists point into the short orders are
    // already gone.
    ClearSimpleOrders();
    ClearRiderGroups();
}

void CPloverDoc::ClearOrders()
{
    m_mapOrder.clear();
    // The counters go with the orders, since ReloadOrder takes a cached order's old state off its
    // counter.
    m_app.m_nStateCount.fill(0);
    if (!m_bClosing)
        m_changes.Publish(COrderChange{0, OrdersReloaded});
}

void CPloverDoc::ClearOurCompanies()
{
    m_arrOurCompany.clear();
    m_mapOurCompany.clear();
}

void CPloverDoc::ClearCoaCompanies() { m_mapCoaCompany.clear(); }

void CPloverDoc::ClearOurCompanies2()
{
    m_arrOurCompany2.clear();
    m_mapOurCompany2.clear();
}

void CPloverDoc::ClearAllCompanies() { m_mapAllCompany.clear(); }
void CPloverDoc::ClearGroups() { m_mapGroup.clear(); }

void CPloverDoc::ClearPaneRiders()
{
    m_mapPaneRider.clear();
    // The dispatch groups go too; until they are loaded again, LoadChangedOrders finds no group
    // and leaves the name empty.
    m_mapBaechaGroup.clear();
}

void CPloverDoc::ClearRiders() { m_mapRider.clear(); }
void CPloverDoc::ClearActiveRiders()
{
    m_mapActiveRider.clear();
    // Forgetting the riders not found lets LoadActiveRiderInfo ask for them again without waiting
    // out the minute.
    m_mapUnknownRider.clear();
}
void CPloverDoc::ClearChildren() { m_mapChild.clear(); }
void CPloverDoc::ClearUserData() { m_arrUserData.clear(); }
void CPloverDoc::ClearCostByDay() { m_mapCostByDay.clear(); }
void CPloverDoc::ClearCostByTime() { m_mapCostByTime.clear(); }
void CPloverDoc::ClearCostByWay() { m_mapCostByWay.clear(); }
void CPloverDoc::ClearRiderOrders() { m_mapRiderOrder.clear(); }
void CPloverDoc::ClearSido() { m_arrSido.clear(); }
void CPloverDoc::ClearRiderGroups() { m_mapRiderGroup.clear(); }
