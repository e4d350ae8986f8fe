/*
 * Lets the user pick the region this PC connects to and leaves its code in m_nServer; storing it
 * is up to the caller. The code is at once the index into the name table and the button's id in
 * the group, while the place on screen comes from a separate table. The constructor already ticks
 * code 0, so a caller that sets m_nServer later must call writeControls() itself.
 */
#include "core/CDlgServer.h"
#include "core/CPloverApp.h"
#include "platform/CProfile.h"

#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The index is the region code that the profile holds, so a new name may only go at the end, with
// kRegionCount and kScreenOrder following.
const char* const kRegions[CDlgServer::kRegionCount] = {
    "미정", "서울", "경기", "인천", "구미", "울산", "광주", "대전",
    "전남", "전북", "경남", "경북", "충남", "충북", "울산1",
};
// On screen "울산1" (14) stands right after "울산" (5).
const int kScreenOrder[CDlgServer::kRegionCount] = {0, 1, 2, 3, 4, 5, 14, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr int kColumns = 3;
} // namespace

QString CDlgServer::RegionName(int code)
{
    if (code < 0 || code >= kRegionCount)
        return QString();
    return QString::fromUtf8(kRegions[code]);
}

CDlgServer::CDlgServer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("서버설정"));
    CPloverApp::PaintDialogBackground(this);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    auto* grid = new QGridLayout;
    // Kept by code, because the grid and the tab order below walk the same buttons in different
    // orders.
    QRadioButton* radios[kRegionCount] = {};
    for (int code = 0; code < kRegionCount; ++code) {
        auto* r = new QRadioButton(RegionName(code), this);
        r->setObjectName(QStringLiteral("region%1").arg(code));
        m_group->addButton(r, code);
        radios[code] = r;
    }
    // Position 6 holds code 14, which lands in row 2, column 0, right after code 5 in row 1,
    // column 2. Fifteen buttons fill five rows.
    for (int pos = 0; pos < kRegionCount; ++pos)
        grid->addWidget(radios[kScreenOrder[pos]], pos / kColumns, pos % kColumns);
    // Keyboard order follows the group order, which gives the code.
    for (int code = 1; code < kRegionCount; ++code)
        setTabOrder(radios[code - 1], radios[code]);

    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(ok, &QPushButton::clicked, this, &CDlgServer::onOk);
    connect(cancel, &QPushButton::clicked, this, &CDlgServer::onCancel);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    // What the choice is for: 미정 stands for no choice yet.
    auto* hint = new QLabel(QStringLiteral("이 PC가 접속할 지역(서버)을 선택한 뒤 [확인]을 누르세요.\n"
                                           "사무실이 속한 지역을 고르면 됩니다. 미정으로는 시작할 수 없습니다."),
                            this);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setWordWrap(true);
    auto* choice = new QVBoxLayout;
    choice->addWidget(hint);
    choice->addLayout(grid, 1);
    auto* top = new QHBoxLayout(this);
    top->addLayout(choice, 1);
    top->addLayout(buttons);

    writeControls();
}

// Null for a code without a button.
QRadioButton* CDlgServer::Radio(int code) const
{
    return qobject_cast<QRadioButton*>(m_group->button(code));
}

void CDlgServer::writeControls()
{
    if (QAbstractButton* b = m_group->button(m_nServer)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group does not let its ticked button be cleared, so exclusivity is lifted
        // for that moment. This path is taken when m_nServer matches no button.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

void CDlgServer::readControls()
{
    m_nServer = m_group->checkedId(); // -1 when none is ticked
}

void CDlgServer::onOk()
{
    readControls();
    // Code 0 means no choice yet; the dialog stays open until a region is picked.
    if (m_nServer == 0) {
        AfxMessageBox(QStringLiteral("서버을 선택해 주세요."));
        return;
    }
    accept();
}

// The controls are not read here, so m_nServer keeps the value it had.
void CDlgServer::onCancel()
{
    reject();
}

int CDlgServer::StoredRegion()
{
    return CProfile::GetProfileInt(QStringLiteral("SETTING"), QStringLiteral("SERVER"), 0, 0, kRegionCount - 1);
}
