/*
 * Loads the company, group and company-id caches and answers the membership questions the order
 * cache asks of them. Each object loader hands its rows to a callback that moves the object into
 * the owning map, where a later row with the same id replaces the earlier one. Two of the company
 * maps also have an array that keeps the row order, and StoreCompany keeps map and array in step.
 */
#include "document/CPloverDoc.h"

#include "core/CObjBaechaGroup.h"
#include "core/CObjCompany.h"
#include "core/CObjGroup.h"
#include "core/CObjRiderGroup.h"
#include "core/ObjectLoader.h"
#include "document/DocRowFetch.h"

namespace {

// Stores an object under its key; an object already there is deleted.
template <class T>
void StoreUnder(COwnMap<T>& map, int key, std::unique_ptr<T> obj)
{
    map[key] = std::move(obj);
}

// A company that replaces one of the same id takes its place in the row-order
// array, so the array never points at a deleted object nor lists an id twice.
void StoreCompany(COwnMap<CObjCompany>& map, QVector<CObjCompany*>* order, std::unique_ptr<CObjCompany> obj)
{
    // Taken before obj is moved into the map, after which obj is empty.
    CObjCompany* fresh = obj.get();
    auto it = map.find(fresh->m_nCompanyID);
    if (it == map.end()) {
        map.emplace(fresh->m_nCompanyID, std::move(obj));
        if (order)
            order->append(fresh);
        return;
    }
    // The old pointer is looked up and swapped while its object still lives; the assignment to
    // it->second below deletes it. With companies 5 and 7 listed, a second row for 7 takes over
    // position 1 and the array still has two entries.
    if (order) {
        const qsizetype at = order->indexOf(it->second.get());
        if (at >= 0)
            (*order)[at] = fresh;
        else
            order->append(fresh);
    }
    it->second = std::move(obj);
}

// One integer per row appended to a list.
template <class V>
bool LoadIdList(CPloverApp& app, const CDbCall& call, QVector<V>& list)
{
    // Bound once and overwritten by each fetch, so the callback copies it out. The list is not
    // emptied first; repeated ids do not change the answers of the contains lookups below.
    int id = 0;
    CDbStmt st(app);
    st.BindInt(&id);
    return FetchRows(app, st, call, [&] { list.append(V(id)); });
}

} // namespace

bool CPloverDoc::LoadCutOffCompanies()
{
    return LoadIdList(m_app, CDbCall("ca_GetCompanyCutOff (%d)", m_app.m_company.m_nCenterCode),
                      m_arrCutOffCompany);
}

void CPloverDoc::LoadNewPriceCompanies()
{
    LoadIdList(m_app, CDbCall("ca_GetNewPriceCom (%d)", m_app.m_nCompanyCode), m_arrNewPriceCompany);
}

bool CPloverDoc::LoadGroups()
{
    return CObjGroup::Load(m_app, m_app.m_company.m_nGroupCode, [this](std::unique_ptr<CObjGroup> g) {
        // The key is read first because the by-value parameter may take over g before another
        // argument is evaluated.
        const int key = g->m_nGroupID;
        StoreUnder(m_mapGroup, key, std::move(g));
    });
}

bool CPloverDoc::LoadRiderGroups()
{
    return CObjRiderGroup::Load(m_app, m_app.m_nCompanyCode, [this](std::unique_ptr<CObjRiderGroup> g) {
        const int key = g->m_nGroupID;
        StoreUnder(m_mapRiderGroup, key, std::move(g));
    });
}

bool CPloverDoc::LoadBaechaGroups()
{
    // Keyed by the second column, the dispatch-group id.
    return CObjBaechaGroup::Load(m_app, m_app.m_company.m_nCenterCode,
                                 [this](std::unique_ptr<CObjBaechaGroup> g) {
                                     const int key = g->m_nGroupID;
                                     StoreUnder(m_mapBaechaGroup, key, std::move(g));
                                 });
}

bool CPloverDoc::ReloadBaechaGroups()
{
    // Emptied first so that groups no longer on the server disappear; pointers to the old groups
    // are invalid from here, even when the load then fails.
    m_mapBaechaGroup.clear();
    return LoadBaechaGroups();
}

bool CPloverDoc::LoadAllCompanies()
{
    return CObjCompany::Load(m_app, CObjCompany::Row::AllCompany2, m_app.m_nCompanyCode, 0,
                             [this](std::unique_ptr<CObjCompany> c) {
                                 StoreCompany(m_mapAllCompany, nullptr, std::move(c));
                             });
}

bool CPloverDoc::LoadOurCompanies()
{
    return CObjCompany::Load(m_app, CObjCompany::Row::OurCompany1, m_app.m_nCompanyCode, 0,
                             [this](std::unique_ptr<CObjCompany> c) {
                                 StoreCompany(m_mapOurCompany, &m_arrOurCompany, std::move(c));
                             });
}

bool CPloverDoc::LoadCoaCompanies()
{
    return CObjCompany::Load(m_app, CObjCompany::Row::CoaCompany, m_app.m_nCompanyCode, 0,
                             [this](std::unique_ptr<CObjCompany> c) {
                                 StoreCompany(m_mapCoaCompany, nullptr, std::move(c));
                             });
}

bool CPloverDoc::LoadOurCompany2()
{
    // Companies dropped from the operator's list must not linger, so map and array start empty;
    // after a failed call they hold only the rows that had arrived.
    ClearOurCompanies2();
    return CObjCompany::Load(m_app, CObjCompany::Row::OurCompany2, m_app.m_nCompanyCode, m_app.m_nUserID,
                             [this](std::unique_ptr<CObjCompany> c) {
                                 StoreCompany(m_mapOurCompany2, &m_arrOurCompany2, std::move(c));
                             });
}

bool CPloverDoc::IsOwnCompany(int companyID) const
{
    // Id 0 is refused even if a row carried it. Only m_mapOurCompany counts here, not
    // m_mapOurCompany2, and a false answer makes the order cache mask the order.
    return companyID != 0 && m_mapOurCompany.find(companyID) != m_mapOurCompany.end();
}

int CPloverDoc::IsCompanyAllowed(int companyID) const
{
    // The list names the exceptions: with 12 and 40 in it, 40 gives 0 and 41 gives 1. While it is
    // empty, every company is allowed.
    return m_arrCutOffCompany.contains(companyID) ? 0 : 1;
}

bool CPloverDoc::IsNewPriceCompany(int companyID) const
{
    // Same conversion as in LoadIdList, so a negative id would still match its stored form.
    return m_arrNewPriceCompany.contains(quint32(companyID));
}
