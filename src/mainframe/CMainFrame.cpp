#include "mainframe/CMainFrame.h"

#include "core/CObjOrder.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "mainframe/IOrderBoard.h"
#include "platform/CProfile.h"
#include "platform/CStatusBarEx.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"

#include <QCloseEvent>

CMainFrame::CMainFrame(CPloverApp& app, QWidget* parent) : QMainWindow(parent), m_app(app)
{
    setObjectName(QStringLiteral("CMainFrame"));
    CreateStatusBar();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::SetViewHome(CViewHome* view, QWidget* widget, IOrderBoard* board)
{
    m_pViewHome = view;
    m_pOrderBoard = board;
    setCentralWidget(widget);
}

void CMainFrame::SetDocument(CPloverDoc* doc)
{
    m_subOrders.Reset();
    m_subRiderOrders.Reset();
    m_subCallMoney.Reset();
    m_pDoc = doc;
    if (!doc)
        return;
    m_subOrders = doc->Changes().OnOrder([this](const COrderChange& c) { OnOrderChange(c); });
    m_subRiderOrders = doc->Changes().OnRiderOrders(
        [this](const CRiderOrdersChange& c) { NotifyBaechaWindows(c.nRiderID, c.pList); });
    m_subCallMoney = doc->Changes().OnCallMoney([this](const CCallMoneyChange& c) { OnCallMoney(c); });
}

void CMainFrame::OnOrderChange(const COrderChange& change)
{
    if (change.Has(OrdersReloaded)) {
        for (int state = 0; state < 10; ++state)
            SetStateCountPane(state);
        if (m_pOrderBoard)
            m_pOrderBoard->ReloadAllRows();
        return;
    }
    if (change.Has(OrderRemoved)) {
        if (m_pOrderBoard)
            m_pOrderBoard->OnOrderRemoved(change.nOrderID);
        return;
    }
    SetStateCountPane(change.nState);
    if (change.nOldState >= 0 && change.nOldState != change.nState)
        SetStateCountPane(change.nOldState);
    SendWindowMessage(this, UM_ORDER_MERGED, change.Has(OrderAdded) ? 1 : 0, qintptr(change.nOrderID));
}

void CMainFrame::OnCallMoney(const CCallMoneyChange& change)
{
    if (!m_app.m_bRightShowAmount)
        return;
    const QString money = FormatAmount(change.nBalance);
    m_pStatusBar->SetPaneValue(PaneCharge, money);
    m_pStatusBar->SetPaneText(PaneCharge, QStringLiteral("충전금: %1").arg(money));
}

void CMainFrame::CreateStatusBar()
{
    m_pStatusBar = new CStatusBarEx(this);
    m_pStatusBar->setObjectName(QString::number(kStatusBarId));
    const QVector<CStatusBarEx::PaneSpec> panes = {
        {8000, QStringLiteral("회사명"), m_app.m_company.m_strName, QStringLiteral("콜센타 이름"), 12},
        {8001, QStringLiteral("접수자"), m_app.m_strLoginName, QStringLiteral("접수자 ID"), 10},
        {8002, QStringLiteral("충전금"), QStringLiteral("충전금:0"), QStringLiteral("회사 콜비 잔액"), 8},
        {8004, QStringLiteral("검색건수"), QStringLiteral("검색건수:0"), QStringLiteral("현재 화면에 보이는 건수"), 8},
        {8005, QStringLiteral("검색합계"), QStringLiteral("검색합계:0원"), QStringLiteral("현재 화면에 보이는 합계"), 8},
        {8006, QStringLiteral("오더갱신"), QStringLiteral("오더갱신"),
         QStringLiteral("접수 화면의 오더리스트를 갱신한다."), 8},
        {0, QString(), QString(), QString(), 10, true},
        {8100, QStringLiteral("대기콜"), QStringLiteral("대기:0"), QStringLiteral("현재 대기중인콜수"), 8},
        {8101, QStringLiteral("예약콜"), QStringLiteral("예약:0"), QStringLiteral("현재 예약중인콜수"), 8},
        {8102, QStringLiteral("접수콜"), QStringLiteral("접수:0"), QStringLiteral("현재 접수중인콜수"), 8},
        {8103, QStringLiteral("배차콜"), QStringLiteral("배차:0"), QStringLiteral("현재 배차중인콜수"), 8},
        {8104, QStringLiteral("진행콜"), QStringLiteral("진행:0"), QStringLiteral("현재 진행중인콜수"), 8},
        {8105, QStringLiteral("픽업콜"), QStringLiteral("픽업:0"), QStringLiteral("현재 픽업중인콜수"), 8},
        {8106, QStringLiteral("완료콜"), QStringLiteral("완료:0"), QStringLiteral("현재 완료된콜수"), 8},
        {8107, QStringLiteral("취소콜"), QStringLiteral("취소:0"), QStringLiteral("현재 취소된콜수"), 8},
        {8108, QStringLiteral("문의콜"), QStringLiteral("문의:0"), QStringLiteral("현재 문의 콜수"), 8},
    };
    m_pStatusBar->SetPanes(panes);
    for (int i = 0; i < panes.size(); ++i)
        if (panes[i].id >= 8000)
            m_pStatusBar->SetPaneValue(i, QStringLiteral("0"));
    m_pStatusBar->SetPaneTextColor(PaneOrderRefresh, QColor(255, 32, 255));
    m_pStatusBar->SetPaneVisible(PaneCharge, m_app.m_bRightShowAmount);
    for (int i = PaneFirstState; i < panes.size(); ++i)
        m_pStatusBar->SetPaneVisible(i, m_app.m_bRightShowCount);
    setStatusBar(m_pStatusBar);
}

void CMainFrame::SetStateCountPane(int state)
{
    if (state < 0 || state >= 9 || !m_app.m_bRightShowCount)
        return;
    const int count = m_app.m_nStateCount[size_t(state)];
    m_pStatusBar->SetPaneValue(PaneFirstState + state, FormatMoney(count));
    m_pStatusBar->SetPaneText(PaneFirstState + state, QStringLiteral("%1:%2").arg(OrderStateNames[state]).arg(count));
}

void CMainFrame::SetSearchCountPane(int count)
{
    m_pStatusBar->SetPaneValue(PaneSearchCount, FormatMoney(count));
    m_pStatusBar->SetPaneText(PaneSearchCount, QStringLiteral("검색건수:%1").arg(count));
}

void CMainFrame::SetSearchSumPane(int sum)
{
    const QString money = FormatMoney(sum);
    m_pStatusBar->SetPaneValue(PaneSearchSum, money);
    m_pStatusBar->SetPaneText(PaneSearchSum, QStringLiteral("검색합계:%1원").arg(money));
}

void CMainFrame::RefreshChargeBalance()
{
    const int balance = m_app.ExecReturn(CDbCall("ca_GetCallMoney1 (%d)", m_app.m_nCompanyCode));
    if (m_app.m_bRightShowAmount) {
        const QString money = FormatMoney(balance);
        m_pStatusBar->SetPaneValue(PaneCharge, money);
        m_pStatusBar->SetPaneText(PaneCharge, QStringLiteral("충전금: %1").arg(money));
    }
    m_dChargeBalance = balance;
}

void CMainFrame::OnClose()
{
    CProfile::WriteProfileInt(QString::fromLatin1(SettingSection), QStringLiteral("AutoRefresh"),
                              m_app.m_bAutoRefresh ? 1 : 0);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    OnClose();
    event->accept();
}

void CMainFrame::UpdateRiderOrders(CObjOrder* order, int kind)
{
    if (!order || !m_pDoc)
        return;
    if (kind == 0 || kind == 1 || kind == 2 || kind == 7)
        m_pDoc->TakeOffRiderList(*order);
    else if (order->m_nState >= 3 && order->m_nState <= 6)
        m_pDoc->UpdateRiderOrderList(*order);
}

void CMainFrame::NotifyBaechaWindows(int riderID, CObjRiderOrder* list)
{
    for (const QPointer<QWidget>& dlg : m_arrBaechaDlg)
        if (dlg)
            SendWindowMessage(dlg, UM_RIDER_ORDERS_CHANGED, quintptr(quint32(riderID)),
                              qintptr(reinterpret_cast<quintptr>(list)));
}

qintptr CMainFrame::OnOrderMerged(quintptr wParam, qintptr lParam)
{
    if (m_pOrderBoard)
        m_pOrderBoard->ApplyOrderChange(wParam != 0, quint32(lParam));
    return 1;
}

bool CMainFrame::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* msg = static_cast<CWindowMessage*>(e);
        if (msg->message == UM_ORDER_MERGED) {
            msg->result = OnOrderMerged(msg->wParam, msg->lParam);
            return true;
        }
        if (OnSyncMessage(msg))
            return true;
    }
    return QMainWindow::event(e);
}
