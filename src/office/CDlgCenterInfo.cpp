/*
 * Shows a centre's identity read-only and lets its fees, running cost, key-phone line and memo be
 * edited. It calls no service: values come in through m_info and go back out through it. The
 * caller fills m_info, then OnInitDialog copies it to the edits; OnOk runs readControls and
 * accepts only if every number parsed. The table kNumbers ties each numeric edit to its member, so
 * writing and reading go through the same list.
 */
#include "office/CDlgCenterInfo.h"

#include "platform/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

using I = COfficeService::tagCenterInfo;

// Pairs an edit's id with a pointer to the int member it shows. A further number needs a row in
// kNumbers and an edit created in the constructor, since Edit(id) is used without a null check.
struct NumberField {
    int id;
    int I::*member;
};
const NumberField kNumbers[] = {
    {CDlgCenterInfo::IDC_QUICK_CASH, &I::nQuickCashFee},   {CDlgCenterInfo::IDC_QUICK_CREDIT, &I::nQuickCreditFee},
    {CDlgCenterInfo::IDC_TRUCK_CASH, &I::nTruckCashFee},   {CDlgCenterInfo::IDC_TRUCK_CREDIT, &I::nTruckCreditFee},
    {CDlgCenterInfo::IDC_RUNNING_COST, &I::nRunningCost},
};

} // namespace

CDlgCenterInfo::CDlgCenterInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("센터설정"));
    // The owner is a parameter because the fee edits belong to the group box and the others to the
    // dialog itself.
    auto edit = [this](int id, bool readOnly, QWidget* owner) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(QString::number(id));
        e->setReadOnly(readOnly);
        m_edits.insert(id, e);
        return e;
    };
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    const std::pair<int, const char*> identity[] = {
        {IDC_CODE, "회사코드"}, {IDC_NAME, "회사명"}, {IDC_REPRESENTATIVE, "대표자"}, {IDC_TEL, "전화번호"}};
    int row = 0;
    for (const auto& [id, label] : identity) {
        form->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        // The row advances only here, after the label has used it, so label and edit share a line.
        form->addWidget(edit(id, true, this), row++, 1);
    }
    layout->addLayout(form);

    auto* fees = new QGroupBox(QStringLiteral("건당 수수료"), this);
    auto* feeForm = new QGridLayout(fees);
    const std::pair<int, const char*> feeFields[] = {{IDC_QUICK_CASH, "퀵현금수수료"},
                                                     {IDC_QUICK_CREDIT, "퀵신용수수료"},
                                                     {IDC_TRUCK_CASH, "트럭현금수수료"},
                                                     {IDC_TRUCK_CREDIT, "트럭신용수수료"}};
    row = 0;
    for (const auto& [id, label] : feeFields) {
        feeForm->addWidget(new QLabel(QString::fromUtf8(label), fees), row, 0);
        feeForm->addWidget(edit(id, false, fees), row++, 1);
    }
    // The hint tells how one field carries two units: 15 is read as 15 percent, 1500 as 1500 won.
    // Nothing in this dialog converts or checks it; the typed number is stored as it is.
    feeForm->addWidget(new QLabel(QStringLiteral("※ 100미만 - %, 100이상 - 원"), fees), row, 0, 1, 2);
    layout->addWidget(fees);

    auto* rest = new QGridLayout;
    rest->addWidget(new QLabel(QStringLiteral("센터운영비"), this), 0, 0);
    rest->addWidget(edit(IDC_RUNNING_COST, false, this), 0, 1);
    rest->addWidget(new QLabel(QStringLiteral("※ 일차감(금액 ÷ 30일)"), this), 0, 2);
    rest->addWidget(new QLabel(QStringLiteral("키폰라인"), this), 1, 0);
    rest->addWidget(edit(IDC_KEY_PHONE, false, this), 1, 1, 1, 2);
    rest->addWidget(new QLabel(QStringLiteral("메모"), this), 2, 0);
    rest->addWidget(edit(IDC_MEMO, false, this), 2, 1, 1, 2);
    // The server keeps these widths.
    Edit(IDC_KEY_PHONE)->setMaxLength(39);
    Edit(IDC_MEMO)->setMaxLength(127);
    layout->addLayout(rest);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("수 정"), this);
    ok->setObjectName(QString::number(IDC_OK));
    // As the default button it is also pressed by Enter in an edit, which runs OnOk.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취 소"), this);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgCenterInfo::~CDlgCenterInfo() = default;

void CDlgCenterInfo::OnInitDialog()
{
    writeControls();
}

void CDlgCenterInfo::writeControls()
{
    Edit(IDC_CODE)->setText(QString::number(m_info.nCompanyCode));
    Edit(IDC_NAME)->setText(m_info.strName);
    Edit(IDC_REPRESENTATIVE)->setText(m_info.strRepresentative);
    Edit(IDC_TEL)->setText(m_info.strTel);
    for (const NumberField& f : kNumbers)
        Edit(f.id)->setText(QString::number(m_info.*f.member));
    Edit(IDC_KEY_PHONE)->setText(m_info.strKeyPhone);
    Edit(IDC_MEMO)->setText(m_info.strMemo);
}

// Works in two passes so that m_info changes completely or not at all. If the third number is bad,
// the first two have only reached the local array and m_info still holds its old values.
bool CDlgCenterInfo::readControls()
{
    int values[std::size(kNumbers)] = {};
    for (size_t i = 0; i < std::size(kNumbers); ++i) {
        bool ok = false;
        // Surrounding blanks are accepted, but an empty field, a separator as in "1,500" or a
        // value beyond int makes toInt fail.
        values[i] = Edit(kNumbers[i].id)->text().trimmed().toInt(&ok);
        if (!ok) {
            AfxMessageBox(QStringLiteral("정수를 입력하십시오."), MB_ICONEXCLAMATION);
            Edit(kNumbers[i].id)->setFocus();
            Edit(kNumbers[i].id)->selectAll();
            return false;
        }
    }
    // Reached only when each number parsed. The identity fields are not read back, so m_info keeps
    // what the caller put there.
    for (size_t i = 0; i < std::size(kNumbers); ++i)
        m_info.*kNumbers[i].member = values[i];
    m_info.strKeyPhone = Edit(IDC_KEY_PHONE)->text();
    m_info.strMemo = Edit(IDC_MEMO)->text();
    return true;
}

void CDlgCenterInfo::OnOk()
{
    if (readControls())
        accept();
}
