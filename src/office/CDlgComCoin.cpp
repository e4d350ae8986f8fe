/*
 * Charges an amount of virtual call money to one company. The caller can ask MayCharge first, then
 * sets m_nCompanyCode and runs OnInitDialog, which reads the name and balance and fills the edits.
 * OnCharge takes the typed amount and memo through readControls, asks for confirmation and calls
 * the service. The public members hold the values between these steps, and the edits are only
 * their display.
 */
#include "office/CDlgComCoin.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CDlgComCoin::CDlgComCoin(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("지사 충전"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    // One row of the form. The won flag adds the currency label in a third column, for the balance
    // and the amount only.
    struct Field {
        int id;
        const char* label;
        bool readOnly;
        bool won;
    };
    const Field fields[] = {{IDC_CODE, "회사코드", true, false},     {IDC_NAME, "회사명", true, false},
                            {IDC_BALANCE, "현재 충전금", true, true}, {IDC_AMOUNT, "충전 금액", false, true},
                            {IDC_MEMO, "메모", false, false}};
    int row = 0;
    for (const Field& f : fields) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(f.id));
        e->setReadOnly(f.readOnly);
        m_edits.insert(f.id, e);
        form->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        form->addWidget(e, row, 1);
        if (f.won)
            form->addWidget(new QLabel(QStringLiteral("원"), this), row, 2);
        ++row;
    }
    // Longer memos cannot be typed or pasted; the edit cuts them at 127 characters.
    Edit(IDC_MEMO)->setMaxLength(127);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* charge = new QPushButton(QStringLiteral("충전"), this);
    charge->setObjectName(QString::number(IDC_CHARGE));
    charge->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    cancel->setAutoDefault(false);
    buttons->addWidget(charge);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(charge, &QPushButton::clicked, this, [this] { OnCharge(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgComCoin::~CDlgComCoin() = default;

// Static, so it can be asked before a dialog exists. It shows the refusal itself, so a caller only
// has to stop on false.
bool CDlgComCoin::MayCharge(const CPloverApp& app, int companyCode)
{
    if (companyCode != app.m_company.m_nCenterCode)
        return true;
    ShowMessageBox(QStringLiteral("본사에 가상충전금을 충전할 수 없습니다."), QStringLiteral("알림"));
    return false;
}

// Needs m_nCompanyCode set beforehand. When the cost cannot be read, name and balance keep their
// present values and the form is still written.
void CDlgComCoin::OnInitDialog()
{
    const auto cost = COfficeService(m_app).CompanyCost(m_nCompanyCode);
    if (cost) {
        m_strName = cost->strName;
        m_nBalance = cost->nBalance;
    }
    writeControls();
}

// The members are assigned only after the amount has parsed, so a refused input leaves both the
// former amount and the former memo in place.
bool CDlgComCoin::readControls()
{
    bool ok = false;
    const int amount = Edit(IDC_AMOUNT)->text().trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("정수를 입력하십시오."), MB_ICONEXCLAMATION);
        Edit(IDC_AMOUNT)->setFocus();
        return false;
    }
    m_nAmount = amount;
    m_strMemo = Edit(IDC_MEMO)->text();
    return true;
}

void CDlgComCoin::writeControls()
{
    Edit(IDC_CODE)->setText(QString::number(m_nCompanyCode));
    Edit(IDC_NAME)->setText(m_strName);
    Edit(IDC_BALANCE)->setText(FormatMoney(m_nBalance));
    // Written without separators, unlike the balance above, because readControls parses this field
    // with toInt, which rejects "10,000".
    Edit(IDC_AMOUNT)->setText(QString::number(m_nAmount));
    Edit(IDC_MEMO)->setText(m_strMemo);
}

void CDlgComCoin::OnCharge()
{
    if (!readControls())
        return;
    const QString caption = QStringLiteral("알림");
    // MB_DEFBUTTON2 preselects No, so an Enter pressed by habit does not charge money.
    if (ShowMessageBox(QStringLiteral("%1회사에 %2원이 충전 됩니다. 계속하시겠습니까?").arg(m_strName).arg(m_nAmount),
                       caption, MB_YESNO | MB_DEFBUTTON2) == IDYES) {
        // The call passes the charged company, the user who charges, the amount, the centre of the
        // logged-in company and the memo, in that order.
        const CResult<int> r = COfficeService(m_app).ChargeVirtualCallMoney(
            m_nCompanyCode, m_app.m_nUserID, m_nAmount, m_app.m_company.m_nCenterCode, m_strMemo);
        if (!r) {
            // Nothing was charged: the dialog stays for another try.
            ShowMessageBox(r.Message(), caption, MB_YESNO);
            return;
        }
        ShowMessageBox(QStringLiteral("%1회사에 %2원을 충전완료 하였습니다.").arg(m_strName).arg(m_nAmount), caption);
    }
    accept();
}
