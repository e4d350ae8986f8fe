// The frame's openers of its own windows, the calculator and the commands
// that do nothing.
#include "mainframe/CMainFrame.h"

#include "controls/CDlgExcel.h"
#include "mainframe/CDlgSmsCoin.h"
#include "core/CPloverApp.h"
#include "platform/CCommandTable.h"
#include "platform/CProfile.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QProcess>
#include <QStandardPaths>

namespace {

// The caption labels the greyed command; the note is only passed on by NoActionCommands.
struct NoAction {
    int id;
    const char* caption;
    const char* note;
};

// Commands that do nothing anywhere; they stay greyed.
constexpr NoAction kNoAction[] = {
    {103, "통장 추가", "the charge tab's button: no window makes a bank account"},
    {187, "신규오더(&N)", "the file menu's item and Ctrl+N: no window is behind it (175 신규접수 opens an order)"},
    {192, "지도창 보기", "does nothing"},
    {196, "기사위치 보기", "does nothing"},
    {290, "타기사 금액요청", "the charge tab's button: does nothing"},
    {32940, "업로드 오더", "the file menu's item: does nothing"},
};

// The desktop calculators tried when "SETTING"/"CALCULATOR" names none.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk",
                                        "xcalc"};

} // namespace

QList<CMainFrame::NoActionCommand> CMainFrame::NoActionCommands()
{
    QList<NoActionCommand> list;
    for (const NoAction& c : kNoAction)
        list.append({c.id, QString::fromUtf8(c.caption), QString::fromUtf8(c.note)});
    return list;
}

// A company is the head office when its own code equals its parent code.
bool CMainFrame::IsHeadOffice() const { return m_app.m_nCompanyCode == m_app.m_company.m_nParentCode; }

// A program named in the settings wins, then the first entry of kCalculators that is installed; an
// empty result means there is none. The configured name is not checked here, so a wrong one shows
// up when OnCalculator fails to start it.
QString CMainFrame::CalculatorProgram()
{
    // Trimmed so that an entry of blanks counts as unset.
    const QString chosen =
        CProfile::GetProfileString(QStringLiteral("SETTING"), QStringLiteral("CALCULATOR")).trimmed();
    if (!chosen.isEmpty())
        return chosen;
    for (const char* name : kCalculators) {
        // Searches the executable path and gives the full file name, or an empty string when
        // nothing is found.
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

void CMainFrame::OnCalculator()
{
    // The whole string is taken as the program name and no arguments are passed, so a setting such
    // as "kcalc --x" would be looked up as one file name.
    const QString program = CalculatorProgram();
    // The program is started directly, never through a shell.
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        ShowMessageBox(QStringLiteral("계산기를 실행할 수 없습니다.\n설정(SETTING)의 CALCULATOR 항목에 계산기 "
                                      "프로그램을 지정해 주세요."),
                       QString(), MB_OK | MB_ICONWARNING);
}

void CMainFrame::CreateWindowCommands()
{
    // Only the head office charges its messages.
    QAction* smsCoin = m_pCommands->Add(1139, QStringLiteral("문자 충전"), [this] {
        // The enabled state below is worked out once, when the commands are made; this test uses
        // the company codes as they are at the click.
        if (!IsHeadOffice())
            return;
        CDlgSmsCoin dlg(m_app, this);
        dlg.OnInitDialog();
        m_app.RunModal(dlg);
        // Runs however the dialog was closed, so the shown balance follows a charge.
        RefreshChargeBalance();
    });
    smsCoin->setEnabled(IsHeadOffice());
    // These commands are placed as disabled entries without a handler.
    for (const NoAction& c : kNoAction)
        m_pCommands->Placeholder(c.id, QString::fromUtf8(c.caption))->setEnabled(false);

    for (const int mode : {0, 1}) {
        // Two commands share one dialog and differ in its mode: 972 opens mode 0 and 971 mode 1.
        // The mode is captured by value because the loop variable is gone when the command runs.
        m_pCommands->Add(mode == 0 ? 972 : 971, QStringLiteral("엑셀파일 가져오기"), [this, mode] {
            CDlgExcel dlg(this);
            dlg.m_nMode = mode;
            m_app.RunModal(dlg);
        });
    }
    m_pCommands->Add(kCmdCalculator, QStringLiteral("계산기"), [this] { OnCalculator(); });
}
