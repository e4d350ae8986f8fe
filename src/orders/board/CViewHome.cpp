#include "orders/board/CViewHome.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemNumber.h"
#include "platform/CReportRecordItemText.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"

#include <QVBoxLayout>

#include <algorithm>
#include <climits>

CViewHome::CViewHome(CMainFrame* frame, QWidget* parent) : QWidget(parent), m_pFrame(frame)
{
    setObjectName(QStringLiteral("CViewHome"));
    m_pGrid = new CReportControl(this);
    const struct { const char* caption; int width; } columns[] = {
        {"오더번호", 80}, {"상태", 60}, {"접수시간", 130}, {"고객", 120},
        {"출발지", 200}, {"도착지", 200}, {"요금", 80},
    };
    int index = 0;
    for (const auto& c : columns)
        m_pGrid->AddColumn(new CReportColumn(index++, QString::fromUtf8(c.caption), c.width));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pGrid);
    if (frame)
        frame->SetViewHome(this, this, this);
}

void CViewHome::OnInitialUpdate()
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->LoadAll(); // the board goes on with whatever was loaded
    // The full load's notice refills the rows.
    doc->App().m_nLastSendLogID = doc->LoadAllOrders();
    doc->LoadSimpleOrders();
}

void CViewHome::ReloadAllRows()
{
    m_arrRows.clear();
    m_pSelOrder = nullptr;
    if (CPloverDoc* doc = GetDocument()) {
        for (auto& [id, order] : doc->m_mapOrder)
            if (order && InvolvesOwnGroup(*order))
                AddRow(order.get());
        std::sort(m_arrRows.begin(), m_arrRows.end(),
                  [](const Row& a, const Row& b) { return a.nOrderID > b.nOrderID; });
    }
    CountShownRows();
}

void CViewHome::RefreshGrid()
{
    if (!m_pGrid)
        return;
    m_pGrid->GetModel()->RemoveAllRecords();
    for (const Row& r : std::as_const(m_arrRows)) {
        const CObjOrder* o = r.pOrder;
        if (!o)
            continue;
        auto* rec = new CReportRecord();
        rec->AddItem(new CReportRecordItemNumber(o->m_nOrderID));
        rec->AddItem(new CReportRecordItemText(OrderStateNames[o->m_nState]));
        rec->AddItem(new CReportRecordItemText(o->m_dtRegister.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        rec->AddItem(new CReportRecordItemText(o->m_strCustomerName));
        rec->AddItem(new CReportRecordItemText(o->m_strStartDong + QLatin1Char(' ') + o->m_strStartPlace));
        rec->AddItem(new CReportRecordItemText(o->m_strDestDong + QLatin1Char(' ') + o->m_strDestPlace));
        rec->AddItem(new CReportRecordItemNumber(o->m_nTotalFare, QStringLiteral("%0.f")));
        m_pGrid->AddRecord(rec);
    }
    m_pGrid->Populate();
}

CPloverDoc* CViewHome::GetDocument() const
{
    CPloverApp* app = m_pFrame ? &m_pFrame->App() : CPloverApp::Instance();
    return app ? app->m_pDoc : nullptr;
}

int CViewHome::FindRow(int orderID) const
{
    for (int i = 0; i < m_arrRows.size(); ++i)
        if (m_arrRows[i].nOrderID == orderID)
            return i;
    return -1;
}

void CViewHome::AddRow(CObjOrder* order)
{
    if (FindRow(order->m_nOrderID) >= 0)
        return;
    Row r;
    r.pOrder = order;
    r.nOrderID = order->m_nOrderID;
    m_arrRows.append(r);
}

bool CViewHome::InvolvesOwnGroup(const CObjOrder& o) const
{
    const CPloverDoc* doc = GetDocument();
    if (!doc)
        return false;
    auto own = [doc](int companyID) { return companyID != 0 && doc->m_mapOurCompany.count(companyID) > 0; };
    if (own(o.m_nCompanyID))
        return true;
    if (o.m_nRiderID > 0) {
        // The rider's company from the rider cache; the order's own column
        // when the rider is not cached.
        int riderCompany = o.m_nRiderCompanyID;
        auto it = doc->m_mapRider.find(o.m_nRiderID);
        if (it != doc->m_mapRider.end() && it->second)
            riderCompany = it->second->m_nCompanyID;
        if (own(riderCompany))
            return true;
    }
    return (o.m_nShareKind == 3 || o.m_nShareKind == 4) && own(o.m_nPassCompanyID);
}

void CViewHome::CountShownRows()
{
    int count = 0;
    qint64 sum = 0;
    for (const Row& r : m_arrRows) {
        ++count;
        sum += r.pOrder ? r.pOrder->m_nTotalFare : 0;
    }
    m_nShownCount = count;
    RefreshGrid();
    m_nShownSum = int(std::clamp<qint64>(sum, INT_MIN, INT_MAX));
    if (m_pFrame) {
        m_pFrame->SetSearchCountPane(m_nShownCount);
        m_pFrame->SetSearchSumPane(m_nShownSum);
    }
}

void CViewHome::OnOrderRemoved(int orderID)
{
    const int row = FindRow(orderID);
    if (row < 0)
        return;
    if (m_pSelOrder == m_arrRows[row].pOrder)
        m_pSelOrder = nullptr;
    m_arrRows.remove(row);
    CountShownRows();
}

void CViewHome::ApplyOrderChange(bool isNew, quint32 orderID)
{
    CPloverDoc* doc = GetDocument();
    if (!doc)
        return;
    CObjOrder* o = doc->FindOrder(int(orderID));
    if (!o)
        return;

    if (o->m_nRiderID != 0)
        doc->UpdateRiderOrderList(*o);

    const bool foreign = !InvolvesOwnGroup(*o);
    if (isNew && !foreign && FindRow(o->m_nOrderID) < 0) {
        AddRow(o);
    } else {
        const int row = FindRow(o->m_nOrderID);
        if (row >= 0 && foreign) {
            // The order has left the own group: row and cached order go.
            if (m_pSelOrder == o)
                m_pSelOrder = nullptr;
            m_arrRows.remove(row);
            CountShownRows();
            doc->RemoveOrder(o->m_nOrderID);
            return;
        }
        if (row >= 0)
            ++m_arrRows[row].nRefreshCount;
        else if (!foreign)
            AddRow(o);
        else
            return;
    }
    CountShownRows();
}
