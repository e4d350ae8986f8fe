// The frame's openers of windows of other parts of the program, the
// calculator and the commands that do nothing.
#include "mainframe/CMainFrame.h"

#include "controls/CDlgExcel.h"
#include "mainframe/CDlgSmsCoin.h"
#include "core/CPloverApp.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"

#include <QAction>
#include <QProcess>

namespace {

struct WindowCommand {
    int id;
    const char* caption;
    const char* window; // the class that will handle it
};

// Windows that come with later parts of the program: their commands stay in
// the table, disabled, until the window is built.
constexpr WindowCommand kLaterWindows[] = {
    {32891, "SMS 우선 배차 설정", "CDlgSetSMSBaecha"},
    {32890, "기본 배차그룹 설정", "CDlgSetBaecha"},
    {2097, "요청 사항", "CDlgDemandRequest"},
    {532, "취소 사유", "CDlgCancelMsg"},
    {148, "배차 그룹", "CDlgBaechaGroup"},
    {1138, "할증 설정", "CDlgExtraCost"},
    {144, "충전금 이전", "CDlgCallMoneyTransfer"},
    {280, "기준동 설정", "CDlgBasicDong"},
    {1030, "요금표 작성", "CDlgCost"},
    {131, "기사수수료 설정", "CDlgSetCostType"},
    {246, "차단 기사", "CDlgStopRider"},
    {1176, "금일 통계", "CDlgTodayReport"},
    {32875, "기사 그룹", "CDlgRiderGroup"},
    {166, "거래처 추가", "CDlgCustomerManager"},
    {32906, "회사목록 설정", "CDlgUserCoID"},
    {691, "요금표", "CDlgCostTable"},
    {244, "기사 관제", "CDlgRiderDetect"},
    {243, "기사 공지", "CDlgGongJI"},
    {1426, "지하철 보기", "CDlgHTMLANNOUNCE"},
};

// Commands that do nothing.
constexpr WindowCommand kNoAction[] = {
    {192, "지도창 보기", nullptr},
    {196, "기사위치 보기", nullptr},
    {290, "타기사 금액요청", nullptr},
    {32940, "업로드 오더", nullptr},
};

} // namespace

void CMainFrame::CreateWindowCommands()
{
    for (const WindowCommand& c : kLaterWindows) {
        const QAction* existing = m_pCommands->Find(c.id);
        // A window built by another part of the program keeps its opener.
        if (!existing || !existing->isEnabled())
            m_pCommands->AddUnbuilt(c.id, QString::fromUtf8(c.caption), QString::fromLatin1(c.window));
    }
    m_pCommands->Add(1139, QStringLiteral("문자 충전"), [this] {
        CDlgSmsCoin dlg(m_app, this);
        dlg.OnInitDialog();
        m_app.RunModal(dlg);
        RefreshChargeBalance();
    });
    for (const WindowCommand& c : kNoAction)
        m_pCommands->Add(c.id, QString::fromUtf8(c.caption), [] {});

    for (const int mode : {0, 1}) {
        m_pCommands->Add(mode == 0 ? 972 : 971, QStringLiteral("엑셀파일 가져오기"), [this, mode] {
            CDlgExcel dlg(this);
            dlg.m_nMode = mode;
            m_app.RunModal(dlg);
        });
    }

    const QString calculator =
        CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("CALCULATOR")).trimmed();
    if (calculator.isEmpty()) {
        m_pCommands->AddUnbuilt(kCmdCalculator, QStringLiteral("계산기"), QString());
    } else {
        // The program is started directly, never through a shell.
        m_pCommands->Add(kCmdCalculator, QStringLiteral("계산기"),
                         [calculator] { QProcess::startDetached(calculator, {}); });
    }
}
