/*
 * Edits one salesman's record and saves it through CSalesmanService. The caller fills the public
 * members and calls OnInitDialog, which copies them into the controls; OnSave reads them back,
 * checks them in turn and accepts the dialog only after the service reports success. An
 * m_nSalesmanID of 0 marks a new record: it makes the password compulsory and is replaced by the
 * id the service returns. A saved record is also published to the document, if there is one.
 */
#include "customers/CDlgSalesmanAdd.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CSalesmanChange.h"
#include "customers/SalesmanRights.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/CSalesmanService.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
QLineEdit* MakeEdit(QWidget* parent, int id, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setMaxLength(maxLength);
    return e;
}
} // namespace

CDlgSalesmanAdd::CDlgSalesmanAdd(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("영업사원 등록"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    m_editName = MakeEdit(this, IDC_NAME, 39);
    m_editPhone = MakeEdit(this, IDC_PHONE, 19);
    m_editMemo = MakeEdit(this, IDC_MEMO, 511);
    m_editLoginID = MakeEdit(this, IDC_LOGIN_ID, 39);
    m_editPassword = MakeEdit(this, IDC_PASSWORD, 39);
    m_editPassword->setEchoMode(QLineEdit::Password);
    form->addWidget(new QLabel(QStringLiteral("이름"), this), 0, 0);
    form->addWidget(m_editName, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("연락처"), this), 0, 2);
    form->addWidget(m_editPhone, 0, 3);
    form->addWidget(new QLabel(QStringLiteral("메모"), this), 1, 0);
    form->addWidget(m_editMemo, 1, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("ID"), this), 2, 0);
    form->addWidget(m_editLoginID, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("PWD"), this), 2, 2);
    form->addWidget(m_editPassword, 2, 3);
    layout->addLayout(form);

    auto* fee = new QGroupBox(QStringLiteral("수수료 설정"), this);
    auto* feeLayout = new QGridLayout(fee);
    m_editFee = MakeEdit(fee, IDC_FEE, 10);
    // The pattern lets the operator type up to nine digits, so the largest fee, 999999999, still
    // fits the int in readControls(). It also accepts an empty field, which is why readControls()
    // tests for that itself.
    m_editFee->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_editFee));
    m_comboFeeKind = new QComboBox(fee);
    m_comboFeeKind->setObjectName(QString::number(IDC_FEE_KIND));
    m_comboFeeKind->setEditable(true);
    // The item index is the fee kind, 0 for "%" and 1 for "원", so typed text must not be inserted
    // as a further item.
    m_comboFeeKind->setInsertPolicy(QComboBox::NoInsert);
    m_comboFeeKind->addItems({QStringLiteral("%"), QStringLiteral("원")});
    feeLayout->addWidget(new QLabel(QStringLiteral("수수료"), fee), 0, 0);
    feeLayout->addWidget(m_editFee, 0, 1);
    feeLayout->addWidget(m_comboFeeKind, 0, 2);
    feeLayout->addWidget(new QLabel(QStringLiteral("% : 수수료 금액에서 설정한 % 만큼 보여줍니다"), fee), 0, 3);
    feeLayout->addWidget(new QLabel(QStringLiteral("원 : 건당으로 계산하여 영업비를 보여줍니다"), fee), 1, 3);
    layout->addWidget(fee);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnSave = new QPushButton(QStringLiteral("등록"), this);
    m_btnSave->setObjectName(QString::number(IDC_SAVE));
    m_btnSave->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    cancel->setAutoDefault(false);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    m_editPhone->installEventFilter(this);
    connect(m_btnSave, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Finds a field by its id written as object name, for example "832" for the fee. The search goes
// down through nested widgets, so the fee field inside its group box is found too; an id that no
// field carries gives null.
QLineEdit* CDlgSalesmanAdd::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

void CDlgSalesmanAdd::OnInitDialog()
{
    writeControls();
    if (m_nSalesmanID > 0)
        m_btnSave->setText(QStringLiteral("수정"));
}

bool CDlgSalesmanAdd::readControls()
{
    const QString fee = m_editFee->text().trimmed();
    // Tested before any member is assigned, so a refusal here leaves the members as they were.
    if (fee.isEmpty()) {
        AfxMessageBox(QStringLiteral("정수를 입력하십시오."));
        m_editFee->setFocus();
        return false;
    }
    m_strName = m_editName->text();
    m_strPhone = m_editPhone->text();
    m_strMemo = m_editMemo->text();
    m_strLoginID = m_editLoginID->text();
    m_nFee = fee.toInt();
    m_strPassword = m_editPassword->text();
    // A text typed into the combo's field that is none of its items: no kind.
    m_nFeeKind = m_comboFeeKind->findText(m_comboFeeKind->currentText(), Qt::MatchExactly);
    return true;
}

void CDlgSalesmanAdd::writeControls()
{
    m_editName->setText(m_strName);
    m_editPhone->setText(m_strPhone);
    m_editMemo->setText(m_strMemo);
    m_editLoginID->setText(m_strLoginID);
    m_editFee->setText(QString::number(m_nFee));
    m_editPassword->setText(m_strPassword);
    m_comboFeeKind->setCurrentIndex(m_nFeeKind);
    if (m_nFeeKind < 0)
        m_comboFeeKind->setEditText(QString());
}

// Formats the phone number as the focus leaves its field, then passes the event on so that the
// line edit still does its own focus handling.
bool CDlgSalesmanAdd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editPhone && event->type() == QEvent::FocusOut)
        OnPhoneKillFocus();
    return QDialog::eventFilter(watched, event);
}

void CDlgSalesmanAdd::OnPhoneKillFocus()
{
    m_editPhone->setText(FormatPhone(m_editPhone->text()));
}

void CDlgSalesmanAdd::OnSave()
{
    // The save button stays enabled without the right, so the right is asked here, before anything
    // is read or sent.
    if (!SalesmenEditable(m_app)) {
        AfxMessageBox(NoSalesmanRightText(), MB_ICONWARNING);
        return;
    }
    if (!readControls())
        return;
    QString refusal;
    // The first failing check sets the message and the rest are skipped. A new salesman needs a
    // password, while a change may leave it empty. Kind -1, from typed text that matches no item,
    // is refused before the percent limit is looked at. A fee of 100 with "%" passes and 101 is
    // refused, while 101 with "원" goes through.
    if (m_strName.trimmed().isEmpty())
        refusal = QStringLiteral("이름을 입력하세요");
    else if (m_strLoginID.trimmed().isEmpty())
        refusal = QStringLiteral("ID를 입력하세요");
    else if (m_nSalesmanID == 0 && m_strPassword.isEmpty())
        refusal = QStringLiteral("패스워드를 입력하세요");
    else if (m_nFeeKind != 0 && m_nFeeKind != 1)
        refusal = QStringLiteral("수수료 구분(% 또는 원)을 선택하세요");
    else if (m_nFeeKind == 0 && m_nFee > 100)
        refusal = QStringLiteral("100%를 넘을 수 없습니다.");
    if (!refusal.isEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    tagSalesmanSave s;
    s.nSalesmanID = m_nSalesmanID;
    s.strName = m_strName;
    s.strPhone = m_strPhone;
    s.strMemo = m_strMemo;
    s.strLoginID = m_strLoginID;
    s.strPassword = m_strPassword;
    s.nFee = m_nFee;
    s.nFeeKind = m_nFeeKind;
    const CResult<int> saved = CSalesmanService(m_app).SaveSalesman(m_app.m_nCompanyCode, s, m_app.m_nUserID);
    if (!saved) {
        AfxMessageBox(saved.Message(), MB_ICONWARNING);
        return;
    }
    // A new record takes its id from the service before the change is published, so that the
    // change carries the real id and not 0.
    if (m_nSalesmanID == 0)
        m_nSalesmanID = saved.Value();
    if (CPloverDoc* doc = m_app.Document())
        doc->Changes().Publish(CSalesmanChange{m_nSalesmanID, false});
    accept();
}
