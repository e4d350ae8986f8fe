/*
 * Shows one rider's tax-invoice data in a small form and sends the edited texts back to the
 * server. The member strings sit between the two: OnInitDialog fills them from the service and
 * writeControls puts them in the edits, while OnOK goes the other way through readControls. The
 * edits are built from a table and found again by their numeric object name, so the table, the ids
 * and the two copy methods have to agree.
 */
#include "riders/CDlgRiderInvoice.h"

#include "core/CPloverApp.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Field {
    int id;
    const char* caption;
    int maxLength; // the server's column
};

// Table order is display order: the seven entries take grid rows 0 to 6, which leaves row 7 for
// the consent box and row 8 for the buttons. An id the copy methods use needs an entry here, or
// Edit returns null and they dereference it.
const Field kFields[] = {
    {CDlgRiderInvoice::IDC_BIZ_NO, "* 사업자번호", 127},  {CDlgRiderInvoice::IDC_BIZ_NAME, "* 회사명", 39},
    {CDlgRiderInvoice::IDC_OWNER, "* 대표자명", 39},      {CDlgRiderInvoice::IDC_BIZ_TYPE, "업태", 39},
    {CDlgRiderInvoice::IDC_BIZ_ITEM, "종목", 39},         {CDlgRiderInvoice::IDC_EMAIL, "이메일", 39},
    {CDlgRiderInvoice::IDC_BIZ_ADDR, "사업자 주소", 127},
};

} // namespace

// Without a rider the key is 0, so OnInitDialog skips the read and the form starts empty.
CDlgRiderInvoice::CDlgRiderInvoice(CPloverApp& app, QWidget* parent) : CDlgRiderInvoice(app, 0, parent) {}

CDlgRiderInvoice::CDlgRiderInvoice(CPloverApp& app, int riderID, QWidget* parent)
    : QDialog(parent), m_nRiderID(riderID), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사 세금계산서 정보"));
    CPloverApp::PaintDialogBackground(this);
    setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(234, 252, 207); }"));

    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const Field& f : kFields) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(f.id));
        // The edit cuts a longer text, also one set by writeControls, so readControls gets back at
        // most this many characters.
        e->setMaxLength(f.maxLength);
        layout->addWidget(new QLabel(QString::fromUtf8(f.caption), this), row, 0);
        layout->addWidget(e, row, 1);
        ++row;
    }
    m_pConsent = new QCheckBox(QStringLiteral("위수탁 세금계산서발행 동의"), this);
    m_pConsent->setObjectName(QString::number(IDC_CONSENT));
    m_pConsent->setEnabled(false);
    layout->addWidget(m_pConsent, row++, 0, 1, 2);
    auto* save = new QPushButton(QStringLiteral("저장"), this);
    save->setObjectName(QString::number(IDOK));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    // Keeps focus on this button from making it the default, so Enter still goes to the save
    // button.
    cancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, row, 0, 1, 2);
    resize(360, 280);

    connect(save, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDlgRiderInvoice::Open(CPloverApp& app, QWidget* parent, int riderID)
{
    CDlgRiderInvoice dlg(app, riderID, parent);
    // Fills the form before it is shown; showEvent then finds the flag set and does not read a
    // second time.
    dlg.OnInitDialog();
    return app.RunModal(dlg);
}

// The name is the decimal id, so 743 finds the edit named "743". The type counts too: the consent
// id gives null, since its widget is a QCheckBox.
QLineEdit* CDlgRiderInvoice::Edit(int id) const { return findChild<QLineEdit*>(QString::number(id)); }

void CDlgRiderInvoice::showEvent(QShowEvent* event)
{
    // Covers a dialog shown without Open, which has not been filled yet.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderInvoice::OnInitDialog()
{
    m_bInitialised = true;
    if (m_nRiderID > 0) {
        // A rider without data shows empty fields.
        const CResult<CRiderService::tagRiderInvoice> v = CRiderService(m_app).RiderInvoice(m_nRiderID);
        if (v) {
            m_strBizNo = v->strBizNo;
            m_strBizName = v->strBizName;
            m_strOwner = v->strOwner;
            m_strBizType = v->strBizType;
            m_strBizItem = v->strBizItem;
            m_strEmail = v->strEmail;
            m_strBizAddr = v->strBizAddr;
            m_bConsent = v->nConsent != 0;
        }
    }
    writeControls();
}

void CDlgRiderInvoice::readControls()
{
    m_strBizNo = Edit(IDC_BIZ_NO)->text();
    m_strBizName = Edit(IDC_BIZ_NAME)->text();
    m_strOwner = Edit(IDC_OWNER)->text();
    m_strBizType = Edit(IDC_BIZ_TYPE)->text();
    m_strBizItem = Edit(IDC_BIZ_ITEM)->text();
    m_strEmail = Edit(IDC_EMAIL)->text();
    m_strBizAddr = Edit(IDC_BIZ_ADDR)->text();
}

void CDlgRiderInvoice::writeControls()
{
    Edit(IDC_BIZ_NO)->setText(m_strBizNo);
    Edit(IDC_BIZ_NAME)->setText(m_strBizName);
    Edit(IDC_OWNER)->setText(m_strOwner);
    Edit(IDC_BIZ_TYPE)->setText(m_strBizType);
    Edit(IDC_BIZ_ITEM)->setText(m_strBizItem);
    Edit(IDC_EMAIL)->setText(m_strEmail);
    Edit(IDC_BIZ_ADDR)->setText(m_strBizAddr);
    m_pConsent->setChecked(m_bConsent);
}

void CDlgRiderInvoice::OnOK()
{
    readControls();
    // The consent flag is not copied into v, which keeps the default of its own type.
    CRiderService::tagRiderInvoice v;
    v.strBizNo = m_strBizNo;
    v.strBizName = m_strBizName;
    v.strOwner = m_strOwner;
    v.strBizType = m_strBizType;
    v.strBizItem = m_strBizItem;
    v.strEmail = m_strEmail;
    v.strBizAddr = m_strBizAddr;
    const CResult<int> r = CRiderService(m_app).SaveRiderInvoice(m_nRiderID, v);
    if (!r) {
        ShowMessageBox(r.Message(), QStringLiteral("오류"), MB_ICONERROR);
        return;
    }
    AfxMessageBox(QStringLiteral("저장되었습니다."));
    accept();
}
