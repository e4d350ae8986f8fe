/*
 * Moves call money from the logged-in company to another company under the same parent code, and
 * previews both balances before and after the transfer. OnInitDialog must run before the dialog is
 * used: it prepares the receiver field, reads the sender's balance and fills the candidates.
 * Taking a receiver, typing an amount or asking for a fresh reading then updates the two cached
 * balances or the preview labels computed from them. OnOk checks the typed values, sends the
 * transfer and accepts the dialog only on success. Widgets are found by their numeric id through
 * m_controls, which the constructor fills.
 */
#include "office/CDlgCallMoneyTransfer.h"

#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAData.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/ColorRef.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Without autoFillBackground the label would not paint the Window colour set below and would show
// its parent's background instead.
QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(237, 247, 254));
    l->setPalette(p);
    return l;
}

} // namespace

CDlgCallMoneyTransfer::CDlgCallMoneyTransfer(CPloverApp& app, QWidget* parent)
    : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("충전금 이전"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    auto edit = [this](int id, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setReadOnly(readOnly);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QColor(234, 252, 207));
        e->setPalette(p);
        m_controls.insert(id, e);
        return e;
    };
    m_pReceiver = new CACEdit(this);
    m_pReceiver->setObjectName(QString::number(IDC_RECEIVER));
    m_controls.insert(IDC_RECEIVER, m_pReceiver);
    m_pAmount = edit(IDC_AMOUNT, false);
    m_pMemo = edit(IDC_MEMO, false);
    m_pMemo->setMaxLength(127);
    form->addWidget(Caption(QStringLiteral("출금 회사"), this), 0, 0);
    form->addWidget(edit(IDC_SENDER, true), 0, 1);
    form->addWidget(Caption(QStringLiteral("현재 충전금"), this), 1, 0);
    form->addWidget(edit(IDC_SENDER_BALANCE, true), 1, 1);
    form->addWidget(Caption(QStringLiteral("입금 회사"), this), 2, 0);
    form->addWidget(m_pReceiver, 2, 1);
    form->addWidget(Caption(QStringLiteral("출금 충전금"), this), 3, 0);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(m_pAmount, 1);
    amountRow->addWidget(Caption(QStringLiteral("원"), this));
    form->addLayout(amountRow, 3, 1);
    form->addWidget(Caption(QStringLiteral("메        모"), this), 4, 0);
    form->addWidget(m_pMemo, 4, 1);
    layout->addLayout(form);

    auto* preview = new QGroupBox(this);
    auto* grid = new QGridLayout(preview);
    // Preview labels start empty and are registered in m_controls, so the later code reaches them
    // with Label(id) and no member is needed for each of the six.
    auto label = [this, preview](int id) {
        auto* l = Caption(QString(), preview);
        l->setObjectName(QString::number(id));
        m_controls.insert(id, l);
        return l;
    };
    grid->addWidget(label(IDC_PREVIEW_SENDER), 0, 0, 1, 2);
    grid->addWidget(Caption(QStringLiteral("이체전금액:"), preview), 1, 0);
    grid->addWidget(label(IDC_SENDER_BEFORE), 1, 1);
    grid->addWidget(Caption(QStringLiteral("이체후금액:"), preview), 2, 0);
    grid->addWidget(label(IDC_SENDER_AFTER), 2, 1);
    grid->addWidget(label(IDC_PREVIEW_RECEIVER), 0, 2, 1, 2);
    grid->addWidget(Caption(QStringLiteral("이체전금액:"), preview), 1, 2);
    grid->addWidget(label(IDC_RECEIVER_BEFORE), 1, 3);
    grid->addWidget(Caption(QStringLiteral("이체후금액:"), preview), 2, 2);
    grid->addWidget(label(IDC_RECEIVER_AFTER), 2, 3);
    layout->addWidget(preview);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::number(id));
        // QDialog makes push buttons auto-default, which lets Enter press them. Together with
        // keyPressEvent this keeps Enter free for the receiver field, where it takes a candidate.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        m_controls.insert(id, b);
        return b;
    };
    QPushButton* check = button(IDC_CHECK_MONEY, QStringLiteral("콜비확인"));
    buttons->addStretch(1);
    QPushButton* ok = button(IDC_OK, QStringLiteral("확인"));
    QPushButton* cancel = button(IDC_CANCEL, QStringLiteral("취소"));
    layout->addLayout(buttons);

    connect(m_pAmount, &QLineEdit::textChanged, this, [this] { OnAmountChanged(); });
    connect(check, &QPushButton::clicked, this, [this] { OnCheckMoney(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgCallMoneyTransfer::~CDlgCallMoneyTransfer() = default;

QString CDlgCallMoneyTransfer::MoneyText(qint64 value)
{
    return FormatMoney64(value) + QStringLiteral(" 원");
}

// Null when the id is unknown or belongs to a widget that is not a label; Text relies on that to
// try a line edit next.
QLabel* CDlgCallMoneyTransfer::Label(int id) const
{
    return qobject_cast<QLabel*>(m_controls.value(id));
}

// Reads a label first, then a line edit; an id that is neither gives an empty string.
QString CDlgCallMoneyTransfer::Text(int id) const
{
    if (auto* l = Label(id))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(m_controls.value(id)))
        return e->text();
    return QString();
}

// Keeps the companies whose parent code equals the logged-in company's and drops the sender
// itself, then sorts by company code. With sender 10 under parent 5, companies 12, 10 and 11 of
// that parent come back as 11, 12. The pointers are borrowed from the document's map, so they must
// not outlive its entries. Without a document the list is empty.
std::vector<const CObjCompany*> CDlgCallMoneyTransfer::Receivers(const CPloverApp& app)
{
    std::vector<const CObjCompany*> receivers;
    const int office = app.m_company.m_nParentCode;
    if (const CPloverDoc* doc = app.Document())
        for (const auto& [id, company] : doc->m_mapAllCompany)
            if (company && company->m_nParentCode == office && company->m_nCompanyID != app.m_nCompanyCode)
                receivers.push_back(company.get());
    std::sort(receivers.begin(), receivers.end(),
              [](const CObjCompany* a, const CObjCompany* b) { return a->m_nCompanyID < b->m_nCompanyID; });
    return receivers;
}

void CDlgCallMoneyTransfer::OnInitDialog()
{
    m_pReceiver->Init(IDC_RECEIVER, this, nullptr, QString(), RGB(102, 153, 254), 12);
    // The balance is cached here, and the preview calculates from this copy until OnCheckMoney
    // reads it again.
    m_nSenderBalance = COfficeService(m_app).ChargeBalance(m_app.m_nCompanyCode).Value();
    const QString sender = m_app.m_company.m_strName;
    qobject_cast<QLineEdit*>(Control(IDC_SENDER))->setText(sender);
    Label(IDC_PREVIEW_SENDER)->setText(sender);
    qobject_cast<QLineEdit*>(Control(IDC_SENDER_BALANCE))->setText(MoneyText(m_nSenderBalance));
    Label(IDC_SENDER_BEFORE)->setText(MoneyText(m_nSenderBalance));

    for (const CObjCompany* c : Receivers(m_app))
        m_pReceiver->AddData(std::make_unique<CAData>(c->m_nCompanyID, c->m_strName));
}

void CDlgCallMoneyTransfer::readControls()
{
    m_strAmount = m_pAmount->text();
    m_strMemo = m_pMemo->text();
}

// Reacts only to Enter in the receiver field. It is the one place in this class that sets
// m_nReceiver, so a name that is typed but never confirmed with Enter does not choose a company.
long CDlgCallMoneyTransfer::OnACEditNotify(int nCode, int nCtrlId)
{
    if (nCode != ACN_ENTER || nCtrlId != IDC_RECEIVER)
        return 0;
    m_nReceiver = m_pReceiver->m_nSelValue;
    Label(IDC_PREVIEW_RECEIVER)->setText(m_pReceiver->text());
    // No company taken has no balance to read.
    m_nReceiverBalance = m_nReceiver > 0 ? COfficeService(m_app).ChargeBalance(m_nReceiver).Value() : 0;
    Label(IDC_RECEIVER_BEFORE)->setText(MoneyText(m_nReceiverBalance));
    // With no amount typed the "after" label is left alone, since there is nothing to add yet.
    if (!m_pAmount->text().isEmpty())
        Label(IDC_RECEIVER_AFTER)->setText(MoneyText(qint64(m_nReceiverBalance) + ParseMoney(m_pAmount->text())));
    return 0;
}

// Computes both results from the cached balances, without asking the service. With a sender at
// 50,000, a receiver at 10,000 and an amount of 3,000 the labels show 47,000 and 13,000. The
// qint64 amount widens the sums, so two large int values cannot overflow. Nothing is clamped: an
// amount above the sender's balance shows a negative result.
void CDlgCallMoneyTransfer::ShowAfter()
{
    const qint64 amount = ParseMoney(m_pAmount->text());
    Label(IDC_SENDER_AFTER)->setText(MoneyText(m_nSenderBalance - amount));
    Label(IDC_RECEIVER_AFTER)->setText(MoneyText(m_nReceiverBalance + amount));
}

void CDlgCallMoneyTransfer::OnAmountChanged()
{
    ShowAfter();
}

// Replaces the cached balances with fresh ones. The receiver is read only once a company is taken,
// because 0 and -1 are not company codes.
void CDlgCallMoneyTransfer::OnCheckMoney()
{
    COfficeService office(m_app);
    m_nSenderBalance = office.ChargeBalance(m_app.m_nCompanyCode).Value();
    qobject_cast<QLineEdit*>(Control(IDC_SENDER_BALANCE))->setText(MoneyText(m_nSenderBalance));
    Label(IDC_SENDER_BEFORE)->setText(MoneyText(m_nSenderBalance));
    if (m_nReceiver > 0) {
        m_nReceiverBalance = office.ChargeBalance(m_nReceiver).Value();
        Label(IDC_RECEIVER_BEFORE)->setText(MoneyText(m_nReceiverBalance));
    }
    if (!m_pAmount->text().isEmpty())
        ShowAfter();
}

void CDlgCallMoneyTransfer::OnOk()
{
    readControls();
    // Covers both 0 (nothing taken yet) and -1 (Enter matched no candidate).
    if (m_nReceiver <= 0) {
        AfxMessageBox(QStringLiteral("입금할 회사를 선택해 주세요."));
        return;
    }
    const int amount = ParseMoney(m_strAmount);
    // Tested before the exact text comparison so that a negative amount gets its own message.
    if (amount < 0) {
        AfxMessageBox(QStringLiteral("금액이 마이너스는 입력 할 수 없습니다."));
        return;
    }
    // Only the plain digits of the value itself: no separators, blanks or signs.
    if (QString::number(amount) != m_strAmount) {
        // An empty field ends here, as QString::number never yields an empty text, and so does a
        // leading zero: "0100" can never equal a printed number.
        AfxMessageBox(QStringLiteral("입력된 금액이 올바르지 않습니다."));
        return;
    }
    const CResult<int> r =
        COfficeService(m_app).TransferCallMoney(m_app.m_nCompanyCode, m_nReceiver, amount, m_strMemo);
    // On failure the dialog stays open with the typed values, so the user can correct them or try
    // again.
    if (!r) {
        AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    // The balance the frame shows (충전금 of the status bar) is read again.
    if (CPloverDoc* doc = m_app.Document())
        doc->RefreshCallMoney();
    accept();
}

void CDlgCallMoneyTransfer::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
