// The frame's timers and the start-up chain that runs once the window is open.
#include "mainframe/CMainFrame.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "mainframe/IOrderBoard.h"
#include "platform/CMessageBar.h"
#include "platform/CRibbonHost.h"
#include "services/CMessagingService.h"

#include <QComboBox>
#include <QTimer>

#include <algorithm>

namespace {
// Serves both as the first wait, set in RunStartupChain, and as the repeat that OnTimer sets after
// each check.
constexpr int kRefreshShareCheck_ms = 60000;
constexpr int kFirstAutoRefresh_ms = 5000;
constexpr int kStartSendLog_ms = 1000;
// Compared with m_app.m_nServer, which FillCustomerCompanyCombo passes as the region.
constexpr int kRegionWithCentreRule = 9;
constexpr int kCentreWithOwnList = 320;
} // namespace

void CMainFrame::SetTimer(int id, int interval_ms)
{
    m_mapTimers.Start(id, interval_ms);
}

void CMainFrame::KillTimer(int id)
{
    m_mapTimers.Stop(id);
}

bool CMainFrame::IsTimerActive(int id) const
{
    return m_mapTimers.IsActive(id);
}

int CMainFrame::TimerInterval(int id) const
{
    return m_mapTimers.Interval(id);
}

// Turns the refresh setting into a timer interval. Zero and negative settings count as one second,
// so the timer cannot spin: 0 gives 1000 and 30 gives 30000.
int CMainFrame::RefreshInterval_ms(int refreshSeconds)
{
    return std::max(refreshSeconds, 1) * 1000;
}

// Runs the work of one expired timer. Repeating jobs stop their timer, do the work and then arm it
// again, so the interval counts from the end of the work and a slow refresh cannot be overtaken by
// its own next tick.
void CMainFrame::OnTimer(int id)
{
    switch (id) {
    case TimerStartup:
        // The chain stops this timer itself as its first step.
        RunStartupChain();
        break;
    case TimerStartSendLog:
        KillTimer(id);
        StartWorkers();
        break;
    case TimerReloadGate:
        KillTimer(id);
        m_bOrderListReady = true;
        break;
    case TimerAutoRefresh:
        KillTimer(id);
        // The board is refreshed only while auto-refresh is on and the home view was the last one
        // opened. In every other case a lost connection has to be restored here, because no board
        // refresh will do it.
        if (m_app.m_bAutoRefresh && m_nLastViewID == TabHome && m_pOrderBoard)
            m_pOrderBoard->RefreshAllRows(false); // makes a lost connection again itself
        else if (!m_app.m_bConnected)
            m_app.Reconnect(); // so that the outage notice closes once the server answers
        SetTimer(id, RefreshInterval_ms(m_app.m_nOrderRefreshTime));
        break;
    case TimerShareCheck:
        KillTimer(id);
        // The timer is armed again even without a board, so a board that appears later is served
        // from the next tick on.
        if (m_pOrderBoard)
            m_pOrderBoard->NotifyProgramShareDispatch();
        SetTimer(id, kRefreshShareCheck_ms);
        break;
    default:
        // Ids not listed above are offered to OnCallTimer; one it does not accept is stopped, or
        // it would keep firing with nobody to serve it.
        if (!OnCallTimer(id))
            KillTimer(id);
        break;
    }
}

void CMainFrame::RunStartupChain()
{
    // Stopped before anything else, since a second tick would run the whole chain again.
    KillTimer(TimerStartup);
    // The board is on screen; the start page replaces it when it exists.
    m_nCurViewID = TabHome;
    SwitchView(TabWeb);
    // SwitchView returns 0 on success and failure alike, so the view id tells the outcome: it is
    // still TabHome when no web view could be made. The home state that SwitchView would have set
    // is then completed by hand.
    if (m_nCurViewID == TabHome) {
        m_nLastViewID = TabHome;
        if (m_pRibbon)
            m_pRibbon->SelectTab(TabHome);
        m_pMessageBar->show();
    }
    if (m_app.m_bRightSettlement)
        FillSettlementCompanyCombo();
    if (m_app.m_bRightCustomerAdmin)
        FillCustomerCompanyCombo();
    FillBoardCompanyCombo();
    RefreshBalances();
    if (CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc)
        doc->RefreshCallMoney();
    m_app.LoadCostItems();
    m_app.LoadNewCostTypes();
    // Until this line the log viewer's getter yields null; the viewer asks for the pointer through
    // a function and so finds the object made here.
    m_pRecvOrderLog = std::make_unique<CRecvOrderLog>();
    // The workers are not started by the chain itself but one second later, from OnTimer.
    SetTimer(TimerStartSendLog, kStartSendLog_ms);
    // The first refresh comes after five seconds; OnTimer then goes over to the interval from the
    // settings.
    SetTimer(TimerAutoRefresh, kFirstAutoRefresh_ms);
    SetTimer(TimerShareCheck, kRefreshShareCheck_ms);
    InitialUpdatePanes();
    CreateRiderStateBoard();
    CreateRiderDetect();
}

// The entry for all companies, with id 0, stays first and the rest keep the document's order.
// Without companies it is the only entry.
QVector<CMainFrame::ComboItem> CMainFrame::SettlementCompanyItems(const QVector<CObjCompany*>& companies)
{
    QVector<ComboItem> items{{QStringLiteral("전체회사"), 0}};
    for (const CObjCompany* c : companies)
        if (c)
            items.append({c->m_strName, c->m_nCompanyID});
    return items;
}

// Puts the user's own company first and adds no entry for all companies. With companyCode 5, ids
// 3, 5, 7 become 5, 3, 7; an empty input gives an empty list.
QVector<CMainFrame::ComboItem> CMainFrame::CustomerCompanyItems(const QVector<CObjCompany*>& companies,
                                                                int companyCode, int region)
{
    QVector<ComboItem> items;
    for (const CObjCompany* c : companies) {
        if (!c)
            continue;
        // Tested before the region rule, so the user's own company is listed whatever its centre
        // is.
        if (c->m_nCompanyID == companyCode) {
            items.insert(0, {c->m_strName, c->m_nCompanyID});
            continue;
        }
        // In region 9 a company of centre 320 belongs to the list only under
        // its own second company code.
        if (region == kRegionWithCentreRule && c->m_nCenterCode == kCentreWithOwnList &&
            c->m_nMasterCode != companyCode)
            continue;
        items.append({c->m_strName, c->m_nCompanyID});
    }
    return items;
}

QVector<CMainFrame::ComboItem> CMainFrame::BoardCompanyItems(const QVector<CObjCompany*>& companies, int companyCode)
{
    QVector<ComboItem> items{{QStringLiteral("전체회사"), 0}};
    for (const CObjCompany* c : companies) {
        if (!c)
            continue;
        // Index 0 belongs to the entry for all companies, so the own company goes to 1: with
        // companyCode 5, ids 3, 5, 7 become 0, 5, 3, 7.
        if (c->m_nCompanyID == companyCode)
            items.insert(1, {c->m_strName, c->m_nCompanyID});
        else
            items.append({c->m_strName, c->m_nCompanyID});
    }
    return items;
}

void CMainFrame::FillCombo(int controlId, const QVector<ComboItem>& items)
{
    if (!m_pRibbon)
        return;
    // A company combo may stand in more than one tab.
    for (QWidget* w : m_pRibbon->Controls(controlId)) {
        auto* combo = qobject_cast<QComboBox*>(w);
        if (!combo)
            continue;
        // Old entries go first, so a refill neither doubles them nor keeps the earlier choice.
        // Signals are not blocked, so slots on the combo's index change run during the refill.
        combo->clear();
        for (const ComboItem& item : items)
            combo->addItem(item.text, item.companyID);
        // An empty list, as the customer combo gets without a document, leaves nothing selected.
        combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    }
}

void CMainFrame::FillSettlementCompanyCombo()
{
    CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc;
    FillCombo(ComboSettlementCompany, SettlementCompanyItems(doc ? doc->m_arrOurCompany : QVector<CObjCompany*>()));
}

void CMainFrame::FillCustomerCompanyCombo()
{
    CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc;
    FillCombo(ComboCustomerCompany,
              CustomerCompanyItems(doc ? doc->m_arrOurCompany : QVector<CObjCompany*>(), m_app.m_nCompanyCode,
                                   m_app.m_nServer));
}

void CMainFrame::FillBoardCompanyCombo()
{
    // This combo reads m_arrOurCompany2, while the settlement and customer combos read
    // m_arrOurCompany.
    CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.m_pDoc;
    FillCombo(ComboBoardCompany,
              BoardCompanyItems(doc ? doc->m_arrOurCompany2 : QVector<CObjCompany*>(), m_app.m_nCompanyCode));
}

void CMainFrame::RefreshBalances()
{
    RefreshChargeBalance();
    LoadSmsPrice();
}

void CMainFrame::LoadSmsPrice()
{
    const CResult<double> price = CMessagingService(m_app).SmsPrice(m_app.m_nCompanyCode);
    // A failed query keeps the price loaded before.
    if (price)
        m_fSmsPrice = float(price.Value());
}
