/*
 * Builds and runs a modal-style form from two tables that tie each control id to a caption and a
 * member. The first show loads the client's stored values into the members and copies them to the
 * controls; 확인 copies the controls back to the members and hands them to CCustomerService. The
 * controls are found by object name, so the ids in the tables are the link between building,
 * loading and saving. The opener has to set m_nClientID before the first show, because later shows
 * do not load again.
 */
#include "customers/CDlgTaxInfo.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Pairs a line edit with the QString member it edits. The pointer to member lets one loop serve
// all the texts, applied as this->*f.member.
struct TextField {
    int id;
    const char* caption;
    QString CDlgTaxInfo::*member;
};
// The order here is also the screen order and the label numbering, so moving a row moves its
// field. A new text needs a row here and also its own line in LoadTaxInfo and OnSaveTaxInfo, which
// copy field by field.
const TextField kTexts[] = {
    {CDlgTaxInfo::IDC_BIZ_NO, "사업자 번호", &CDlgTaxInfo::m_strBizNo},
    {CDlgTaxInfo::IDC_CLIENT_NAME, "거래처명", &CDlgTaxInfo::m_strClientName},
    {CDlgTaxInfo::IDC_CEO_NAME, "대표자명", &CDlgTaxInfo::m_strCeoName},
    {CDlgTaxInfo::IDC_BIZ_TYPE, "업태", &CDlgTaxInfo::m_strBizType},
    {CDlgTaxInfo::IDC_BIZ_ITEM, "종목", &CDlgTaxInfo::m_strBizItem},
    {CDlgTaxInfo::IDC_DEPT_NAME, "부서명", &CDlgTaxInfo::m_strDeptName},
    {CDlgTaxInfo::IDC_CONTACT_NAME, "담당자명", &CDlgTaxInfo::m_strContactName},
    {CDlgTaxInfo::IDC_MOBILE, "휴대폰", &CDlgTaxInfo::m_strMobile},
    {CDlgTaxInfo::IDC_EMAIL, "이메일", &CDlgTaxInfo::m_strEmail},
    {CDlgTaxInfo::IDC_ADDRESS, "주소", &CDlgTaxInfo::m_strAddress},
};

struct FlagField {
    int id;
    const char* caption;
    bool CDlgTaxInfo::*member;
};
// Two rows share the same caption; the id and the member are what keep them apart.
const FlagField kFlags[] = {
    {CDlgTaxInfo::IDC_SEND_MAIL, "메일발송 여부", &CDlgTaxInfo::m_bSendMail},
    {CDlgTaxInfo::IDC_SMS_ON_ISSUE, "발행시 SMS 발송 여부", &CDlgTaxInfo::m_bSmsOnIssue},
    {CDlgTaxInfo::IDC_SMS_ON_ISSUE2, "발행시 SMS 발송 여부", &CDlgTaxInfo::m_bSmsOnIssue2},
};

// Object name number of the first label. Labels count up by table position, 2163 to 2172 for the
// ten texts, below the edit ids that start at 2184.
constexpr int kFirstLabelId = 2163;

} // namespace

CDlgTaxInfo::CDlgTaxInfo(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("전자세금계산서 정보 설정"));
    CPloverApp::PaintDialogBackground(this);

    auto* grid = new QGridLayout(this);
    int i = 0;
    for (const TextField& f : kTexts) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), this);
        label->setObjectName(QString::number(kFirstLabelId + i));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(f.id));
        // One length limit for all the texts, taken from the service's record. QLineEdit also cuts
        // a longer loaded text to it.
        edit->setMaxLength(CCustomerService::tagBizTaxInfo::kTextLength);
        if (f.id == IDC_ADDRESS) {
            // The wide field takes the whole row.
            grid->addWidget(label, 5, 0);
            grid->addWidget(edit, 5, 1, 1, 3);
        } else {
            // Two fields per row, each a label and an edit: i = 3 gives row 1, label in column 2,
            // edit in column 3. The nine fields before the address fill rows 0 to 4, which is why
            // the address, flags and buttons are fixed at rows 5, 6 and 7.
            const int row = i / 2;
            const int col = (i % 2) * 2;
            grid->addWidget(label, row, col);
            grid->addWidget(edit, row, col + 1);
        }
        ++i;
    }
    auto* flags = new QHBoxLayout;
    for (const FlagField& f : kFlags) {
        auto* box = new QCheckBox(QString::fromUtf8(f.caption), this);
        box->setObjectName(QString::number(f.id));
        flags->addWidget(box);
    }
    grid->addLayout(flags, 6, 0, 1, 4);
    auto* ok = new QPushButton(QStringLiteral("확인"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(ok, &QPushButton::clicked, this, &CDlgTaxInfo::OnSaveTaxInfo);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 7, 0, 1, 4);
}

// Looks the edit up by the object name the constructor gave it. An id without a line edit gives
// null, and DoDataExchange uses the result unchecked, so it may be called just for ids in kTexts.
QLineEdit* CDlgTaxInfo::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

QCheckBox* CDlgTaxInfo::Check(int id) const
{
    return findChild<QCheckBox*>(QString::number(id));
}

// Loads before the base class handles the event, so the fields are filled by the time the dialog
// appears. The flag keeps a hide and show from overwriting what was typed.
void CDlgTaxInfo::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgTaxInfo::OnInitDialog()
{
    m_bInitDone = true;
    LoadTaxInfo();
}

void CDlgTaxInfo::LoadTaxInfo()
{
    // Ids start at 1. With 0 the controls are left as built, so members preset by the opener do
    // not reach them either.
    if (m_nClientID < 1)
        return;
    const CResult<CCustomerService::tagBizTaxInfo> r = CCustomerService(m_app).LoadBizTaxInfo(m_nClientID);
    if (r) {
        m_strBizNo = r->strBizNo;
        m_strClientName = r->strClientName;
        m_strCeoName = r->strCeoName;
        m_strBizType = r->strBizType;
        m_strBizItem = r->strBizItem;
        m_strDeptName = r->strDeptName;
        m_strContactName = r->strContactName;
        m_strMobile = r->strMobile;
        m_strEmail = r->strEmail;
        m_strAddress = r->strAddress;
        m_bSendMail = r->bSendMail;
        m_bSmsOnIssue = r->bSmsOnIssue;
        m_bSmsOnIssue2 = r->bSmsOnIssue2;
    }
    DoDataExchange(false);
}

// Moves all texts and flags one way: true reads the controls into the members, false writes the
// members into the controls. Nothing is validated or stored here.
void CDlgTaxInfo::DoDataExchange(bool save)
{
    for (const TextField& f : kTexts) {
        if (save)
            this->*f.member = Edit(f.id)->text();
        else
            Edit(f.id)->setText(this->*f.member);
    }
    for (const FlagField& f : kFlags) {
        if (save)
            this->*f.member = Check(f.id)->isChecked();
        else
            Check(f.id)->setChecked(this->*f.member);
    }
}

void CDlgTaxInfo::OnSaveTaxInfo()
{
    // Nothing to store under, so 확인 just closes with Accepted; the members are not updated from
    // the controls in this case.
    if (m_nClientID < 1) {
        done(QDialog::Accepted);
        return;
    }
    // Has to come before the copy below, which reads the members and not the controls.
    DoDataExchange(true);
    CCustomerService::tagBizTaxInfo t;
    t.strBizNo = m_strBizNo;
    t.strClientName = m_strClientName;
    t.strCeoName = m_strCeoName;
    t.strBizType = m_strBizType;
    t.strBizItem = m_strBizItem;
    t.strDeptName = m_strDeptName;
    t.strContactName = m_strContactName;
    t.strMobile = m_strMobile;
    t.strEmail = m_strEmail;
    t.strAddress = m_strAddress;
    t.bSendMail = m_bSendMail;
    t.bSmsOnIssue = m_bSmsOnIssue;
    t.bSmsOnIssue2 = m_bSmsOnIssue2;
    const CResult<> r = CCustomerService(m_app).SaveBizTaxInfo(m_nClientID, t);
    if (!r) {
        // Not stored: what was typed stays for another try.
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QStringLiteral("알림"), MB_ICONWARNING);
        return;
    }
    done(QDialog::Accepted);
}
