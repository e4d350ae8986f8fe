/*
 * Moves money from the company's call balance to the SMS credit of a chosen company in the group.
 * OnInitDialog loads the company list and the balances, and the opener must call it because the
 * constructor does not. A target comes from the menu or from the company edit, and both ways end
 * in LoadSmsMoney, which refreshes the fields. OnCharge checks the amount, asks for confirmation
 * and leaves the decision to the messaging service. m_bEnter is shared by OnCharge and eventFilter
 * and decides whether Enter in the amount field charges.
 */
#include "mainframe/CDlgSmsCoin.h"

#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAData.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/ColorRef.h"
#include "platform/MessageBox.h"
#include "services/CMessagingService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // A label does not paint its own background by default, so the palette colour would not show
    // without this.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(237, 247, 254));
    l->setPalette(p);
    return l;
}

// The group's companies by id.
std::vector<const CObjCompany*> OwnCompanies(const CPloverApp& app)
{
    // The pointers are borrowed from the document and are used at once, not kept. Without a
    // document the list is empty.
    std::vector<const CObjCompany*> out;
    if (const CPloverDoc* doc = app.Document())
        for (const auto& [id, company] : doc->m_mapOurCompany)
            if (company)
                out.push_back(company.get());
    std::sort(out.begin(), out.end(),
              [](const CObjCompany* a, const CObjCompany* b) { return a->m_nCompanyID < b->m_nCompanyID; });
    return out;
}

} // namespace

CDlgSmsCoin::CDlgSmsCoin(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("문자 메세지 충전"));
    auto* grid = new QGridLayout(this);
    auto edit = [this](int id, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(id));
        e->setReadOnly(readOnly);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        e->setPalette(p);
        m_controls.insert(id, e);
        return e;
    };
    m_pCompany = new CACEdit(this);
    m_pCompany->setObjectName(QString::number(IDC_COMPANY));
    m_controls.insert(IDC_COMPANY, m_pCompany);
    auto* menu = new QPushButton(QStringLiteral("▼"), this);
    menu->setObjectName(QString::number(IDC_MENU));
    // Keeps this button from becoming the default one when it has the focus.
    menu->setAutoDefault(false);
    m_controls.insert(IDC_MENU, menu);

    grid->addWidget(Caption(QStringLiteral("현재 콜비 잔액"), this), 0, 0);
    grid->addWidget(edit(IDC_CALL_MONEY, true), 0, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("대상 회사 선택"), this), 1, 0);
    grid->addWidget(m_pCompany, 1, 1);
    grid->addWidget(menu, 1, 2);
    grid->addWidget(Caption(QStringLiteral("현제 문자 잔액"), this), 2, 0);
    grid->addWidget(edit(IDC_SMS_MONEY, true), 2, 1, 1, 2);
    grid->addWidget(Caption(QStringLiteral("문자 충전 금액"), this), 3, 0);
    m_pAmount = edit(IDC_AMOUNT, false);
    grid->addWidget(m_pAmount, 3, 1, 1, 2);

    auto* charge = new QPushButton(QStringLiteral("충전"), this);
    charge->setObjectName(QString::number(IDC_CHARGE));
    charge->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    m_controls.insert(IDC_CHARGE, charge);
    m_controls.insert(IDC_CLOSE, close);
    grid->addWidget(charge, 4, 1);
    grid->addWidget(close, 4, 2);

    connect(charge, &QPushButton::clicked, this, [this] { OnCharge(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(menu, &QPushButton::clicked, this, [this] { OnCompanyMenu(); });
    // The company edit is not in this list; its Enter arrives through OnACEditNotify instead.
    for (QWidget* w : {static_cast<QWidget*>(charge), static_cast<QWidget*>(close), static_cast<QWidget*>(m_pAmount),
                       static_cast<QWidget*>(Control(IDC_CALL_MONEY)), static_cast<QWidget*>(Control(IDC_SMS_MONEY)),
                       static_cast<QWidget*>(menu)})
        w->installEventFilter(this);
}

CDlgSmsCoin::~CDlgSmsCoin() = default;

void CDlgSmsCoin::OnInitDialog()
{
    m_bEnter = true;
    m_pCompany->Init(IDC_COMPANY, this, Control(IDC_MENU), QString(), RGB(102, 153, 254), 12);
    for (const CObjCompany* c : OwnCompanies(m_app))
        m_pCompany->AddData(std::make_unique<CAData>(c->m_nCompanyID, c->m_strName));
    CMessagingService sms(m_app);
    // Set before ChooseCompany, whose call chain ends in writeControls and so puts this balance on
    // screen too. The payer is the application's own company, which is also the first target.
    m_strCallMoney = FormatMoney(sms.CompanyCallMoney(m_app.m_nCompanyCode).Value());
    ChooseCompany(m_app.m_nCompanyCode, m_app.m_company.m_strName);
}

void CDlgSmsCoin::readControls()
{
    m_strCallMoney = qobject_cast<QLineEdit*>(Control(IDC_CALL_MONEY))->text();
    m_strSmsMoney = qobject_cast<QLineEdit*>(Control(IDC_SMS_MONEY))->text();
    m_strAmount = m_pAmount->text();
    m_strCompany = m_pCompany->GetText();
}

void CDlgSmsCoin::writeControls()
{
    qobject_cast<QLineEdit*>(Control(IDC_CALL_MONEY))->setText(m_strCallMoney);
    qobject_cast<QLineEdit*>(Control(IDC_SMS_MONEY))->setText(m_strSmsMoney);
    m_pAmount->setText(m_strAmount);
}

void CDlgSmsCoin::ChooseCompany(int company, const QString& name)
{
    m_pCompany->SetText(name);
    // The edit's selected value and m_nTargetID must name the same company, since OnACEditNotify
    // copies the first into the second.
    m_pCompany->m_nSelValue = company;
    m_nTargetID = company;
    LoadSmsMoney(company);
}

void CDlgSmsCoin::LoadSmsMoney(int company)
{
    // writeControls rewrites the amount field as well, so the typed text is saved first; otherwise
    // changing the company would put back an older amount.
    m_strAmount = m_pAmount->text();
    m_strSmsMoney = FormatMoney(CMessagingService(m_app).SmsCredit(company).Value());
    writeControls();
    m_pAmount->setFocus();
}

void CDlgSmsCoin::OnCompanyMenu()
{
    QMenu menu(this);
    for (const CObjCompany* c : OwnCompanies(m_app)) {
        QAction* a = menu.addAction(c->m_strName);
        // The action carries the company id, so the choice does not depend on the name being
        // unique.
        a->setData(c->m_nCompanyID);
        a->setCheckable(true);
        a->setChecked(c->m_nCompanyID == m_nTargetID);
    }
    QAction* chosen = nullptr;
    // When set, m_fnRunMenu picks the action in place of the on-screen menu.
    if (m_fnRunMenu) {
        chosen = m_fnRunMenu(menu);
    } else {
        const QPoint at = m_pCompany->mapToGlobal(QPoint(-80, m_pCompany->height()));
        chosen = menu.exec(at);
    }
    if (!chosen)
        return;
    // The action belongs to the local menu, so its id and text are taken before this function
    // returns.
    ChooseCompany(chosen->data().toInt(), chosen->text());
}

long CDlgSmsCoin::OnACEditNotify(int nCode, int nCtrlId)
{
    if (nCode != ACN_ENTER || nCtrlId != IDC_COMPANY)
        return 0;
    m_nTargetID = m_pCompany->m_nSelValue;
    m_strCompany = m_pCompany->GetText();
    LoadSmsMoney(m_nTargetID);
    return 0;
}

void CDlgSmsCoin::OnCharge()
{
    readControls();
    const QString shortText = QStringLiteral("콜비 잔액이 부족합니다!!");
    const int amount = ParseMoney(m_strAmount);
    if (amount < 1) {
        AfxMessageBox(shortText);
        return;
    }
    // Compares with the balance on screen, as an early check. With 5,000 left, an amount of 5,000
    // passes and 5,001 is refused.
    if (ParseMoney(m_strCallMoney) < amount) {
        AfxMessageBox(shortText);
        return;
    }
    // No is the default button, so a repeated Enter does not confirm the charge.
    if (AfxMessageBox(QStringLiteral("금액:   %1 원\r\n입금 하시겠습니까?").arg(FormatMoney(amount)),
                      MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2)
        != IDYES) {
        // After a No, the next Enter in the amount field only sets the flag again, and it takes
        // another one to reopen the question.
        m_bEnter = false;
        return;
    }
    const CResult<int> r = CMessagingService(m_app).ChargeSmsCredit(m_nTargetID, amount, m_app.m_nCompanyCode);
    if (!r) {
        // Refused: the balances as they are now, and the reason.
        if (!r.Message().isEmpty())
            AfxMessageBox(r.Message(), MB_ICONWARNING);
        CMessagingService sms(m_app);
        // Both balances are fetched again because the ones on screen may be out of date. This one
        // comes first, as LoadSmsMoney writes the fields.
        m_strCallMoney = FormatMoney(sms.CompanyCallMoney(m_app.m_nCompanyCode).Value());
        LoadSmsMoney(m_nTargetID);
        return;
    }
    accept();
}

bool CDlgSmsCoin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QDialog::eventFilter(watched, event);
    // Enter on these two buttons is swallowed, so it neither charges nor closes; it only readies
    // the amount field for its next Enter.
    if (watched == Control(IDC_CHARGE) || watched == Control(IDC_CLOSE)) {
        m_bEnter = true;
        return true;
    }
    if (watched == m_pAmount) {
        if (m_bEnter) {
            // Cleared before OnCharge, so after a message box an Enter in this field does not
            // start another charge at once.
            m_bEnter = false;
            OnCharge();
        } else {
            m_bEnter = true;
        }
        return true;
    }
    // Enter in the balance fields or on the menu button moves on to the next control, like Tab.
    focusNextChild();
    return true;
}

// QDialog would answer Enter by clicking the default button, here the charge button. This catches
// an Enter that the event filter did not handle.
void CDlgSmsCoin::keyPressEvent(QKeyEvent* event)
{
    // Enter never closes the dialog by itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
