/*
 * Answers cell lookups straight from the live document and application objects, keeping no copy of
 * their data, so each call sees their current state. Only the clock and the rider loader are held
 * here, as optional functions.
 */
#include "controls/CDocCellSources.h"

#include "controls/DocLookup.h"
#include "core/CObjRiderGroup.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"

CDocCellSources::CDocCellSources(CPloverApp& app, CPloverDoc& doc) : m_app(app), m_doc(doc)
{
}

int CDocCellSources::GetCompanyNo() const
{
    return m_app.m_company.m_nCompanyNo;
}

bool CDocCellSources::FindRiderGroupName(int id, QString* name) const
{
    // On a miss *name stays as the caller left it.
    const CObjRiderGroup* group = FindInMap(m_doc.m_mapRiderGroup, id);
    if (!group)
        return false;
    *name = group->m_strName;
    return true;
}

QStringList CDocCellSources::GetTonList() const
{
    return m_doc.m_arrTon;
}

QStringList CDocCellSources::GetCarTypeList(int list) const
{
    // List 1 is the first car type list; any other number gives the second.
    return list == 1 ? m_doc.m_arrCarType : m_doc.m_arrCarType2;
}

void CDocCellSources::LoadRider(int riderId) const
{
    // Without a loader set, the call does nothing.
    if (m_loadRider)
        m_loadRider(riderId);
}

int CDocCellSources::GetCenterCode() const
{
    return m_app.m_company.m_nCenterCode;
}

QString CDocCellSources::GetCancelReason(int index) const
{
    if (index < 0 || index >= int(m_app.m_strCancelReasons.size()))
        return {};
    return m_app.m_strCancelReasons[size_t(index)];
}

QDateTime CDocCellSources::Now() const
{
    return m_clock ? m_clock() : m_app.ServerNow();
}
