/*
 * Runs the rider deposit dialog. Values pass between the controls and the public members through
 * readControls and writeControls, and m_nRiderID alone decides whose account is booked; the typed
 * number and name only feed the search. A search opens a popup whose choice comes back through
 * OnPopupPicked and replaces the rider. OnOK checks, asks, books, publishes the change and closes
 * the dialog. Enter is caught in eventFilter for the fields and in keyPressEvent for the rest.
 */
#include "riders/CDlgRiderCoin.h"

#include "controls/CAutoFind.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

bool IsEnter(const QEvent* event)
{
    // The cast below holds only for key events, so the type is tested first. Return and the
    // keypad's Enter both count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit* NewEdit(QWidget* parent, int id, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    // The id doubles as the object name, which is how Edit finds the field again.
    e->setObjectName(QString::number(id));
    e->setReadOnly(readOnly);
    return e;
}

QPushButton* NewButton(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise. With that off, Enter on a
    // focused search or close button is not taken as a click and goes on to keyPressEvent.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CDlgRiderCoin::CDlgRiderCoin(CPloverApp& app, QWidget* parent) : CDlgRiderCoin(app, 0, parent) {}

CDlgRiderCoin::CDlgRiderCoin(CPloverApp& app, int riderID, QWidget* parent)
    : QDialog(parent), m_nRiderID(riderID), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사 입금"));
    CPloverApp::PaintDialogBackground(this);

    m_pRiderID = NewEdit(this, IDC_RIDER_ID, true);
    m_pRiderNo = NewEdit(this, IDC_RIDER_NO, false);
    // Nine digits at most keep the number within an int.
    m_pRiderNo->setMaxLength(9);
    m_pName = NewEdit(this, IDC_NAME, false);
    m_pName->setMaxLength(39);
    m_pBalance = NewEdit(this, IDC_BALANCE, true);
    m_pAmount = NewEdit(this, IDC_AMOUNT, false);
    m_pMemo = new QPlainTextEdit(this);
    m_pMemo->setObjectName(QString::number(IDC_MEMO));
    m_pCash = new QRadioButton(QStringLiteral("현금"), this);
    m_pCash->setObjectName(QString::number(IDC_CASH));
    m_pTransfer = new QRadioButton(QStringLiteral("송금"), this);
    m_pTransfer->setObjectName(QString::number(IDC_TRANSFER));
    m_pFindNo = NewButton(this, IDC_FIND_NO, QStringLiteral("검색"));
    m_pFindName = NewButton(this, IDC_FIND_NAME, QStringLiteral("검색"));
    auto* ok = NewButton(this, IDOK, QStringLiteral("입금"));
    ok->setDefault(true);
    auto* close = NewButton(this, IDCANCEL, QStringLiteral("닫기"));
    // The edit fields are opaque white on the dialog's background.
    setStyleSheet(QStringLiteral("QLineEdit, QPlainTextEdit { background-color: white; }"));

    auto* layout = new QGridLayout(this);
    auto label = [this](const QString& text) { return new QLabel(text, this); };
    layout->addWidget(label(QStringLiteral("기사코드")), 0, 0);
    layout->addWidget(m_pRiderID, 0, 1, 1, 2);
    layout->addWidget(label(QStringLiteral("사번")), 1, 0);
    layout->addWidget(m_pRiderNo, 1, 1);
    layout->addWidget(m_pFindNo, 1, 2);
    layout->addWidget(label(QStringLiteral("이름")), 2, 0);
    layout->addWidget(m_pName, 2, 1);
    layout->addWidget(m_pFindName, 2, 2);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_pCash);
    kinds->addWidget(m_pTransfer);
    kinds->addStretch();
    layout->addWidget(label(QStringLiteral("구분")), 3, 0);
    layout->addLayout(kinds, 3, 1, 1, 2);
    layout->addWidget(label(QStringLiteral("현재잔액")), 4, 0);
    layout->addWidget(m_pBalance, 4, 1, 1, 2);
    layout->addWidget(label(QStringLiteral("입금액")), 5, 0);
    layout->addWidget(m_pAmount, 5, 1, 1, 2);
    layout->addWidget(label(QStringLiteral("메모")), 6, 0);
    layout->addWidget(m_pMemo, 6, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons, 7, 0, 1, 3);
    resize(280, 300);

    // Without the filter the memo would take Enter as a new line. With it, Enter in the memo
    // starts the booking, with or without Shift.
    for (QWidget* w : {static_cast<QWidget*>(m_pRiderID), static_cast<QWidget*>(m_pRiderNo),
                       static_cast<QWidget*>(m_pName), static_cast<QWidget*>(m_pBalance),
                       static_cast<QWidget*>(m_pAmount), static_cast<QWidget*>(m_pMemo),
                       static_cast<QWidget*>(m_pCash), static_cast<QWidget*>(m_pTransfer)})
        w->installEventFilter(this);
    connect(m_pFindNo, &QPushButton::clicked, this, [this] { OnFindByNumber(); });
    connect(m_pFindName, &QPushButton::clicked, this, [this] { OnFindByName(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgRiderCoin::~CDlgRiderCoin() = default;

// Initialises before the dialog is shown, so that showEvent finds the flag set and does not load
// the rider a second time.
int CDlgRiderCoin::Open(CPloverApp& app, QWidget* parent, int riderID)
{
    CDlgRiderCoin dlg(app, riderID, parent);
    dlg.OnInitDialog();
    return app.RunModal(dlg);
}

// Gives null for an id that is not a line edit, such as IDC_MEMO.
QLineEdit* CDlgRiderCoin::Edit(int id) const { return findChild<QLineEdit*>(QString::number(id)); }

void CDlgRiderCoin::showEvent(QShowEvent* event)
{
    // Covers a dialog that was constructed and shown without Open.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderCoin::OnInitDialog()
{
    m_bInitialised = true;
    // The buttons stay connected but hidden; Enter in the number or name field starts the search
    // instead.
    m_pFindNo->hide();
    m_pFindName->hide();
    if (m_nRiderID != 0) {
        const CResult<CRiderService::tagRiderCoinInfo> info = CRiderService(m_app).RiderCoinInfo(m_nRiderID);
        // If the call fails, the rider key stays set while name, number and balance keep their
        // initial values.
        if (info) {
            m_strName = info->strName;
            m_nRiderNo = info->nRiderNo;
            m_nBalance = info->nBalance;
        }
    }
    writeControls();
}

bool CDlgRiderCoin::readControls()
{
    // A text that is not a number counts as 0 here without a message; only the amount is checked.
    m_nRiderNo = m_pRiderNo->text().trimmed().toInt();
    m_strName = m_pName->text();
    m_nKind = m_pTransfer->isChecked() ? 1 : 0;
    m_strMemo = m_pMemo->toPlainText();
    bool ok = false;
    // Fails on an empty text, on anything but a whole number and on a value outside the int range.
    // The amount is read last, so after a refusal the other members already hold what was typed,
    // while m_nAmount keeps its former value.
    const int amount = m_pAmount->text().trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox(QStringLiteral("정수를 입력하십시오."), MB_ICONEXCLAMATION);
        m_pAmount->setFocus();
        m_pAmount->selectAll();
        return false;
    }
    m_nAmount = amount;
    return true;
}

// Overwrites every field from the members, including the amount and memo. A caller that wants to
// keep unsaved typing has to put it aside first, as OnRiderPicked does.
void CDlgRiderCoin::writeControls()
{
    m_pRiderID->setText(QString::number(m_nRiderID));
    m_pRiderNo->setText(QString::number(m_nRiderNo));
    m_pName->setText(m_strName);
    (m_nKind ? m_pTransfer : m_pCash)->setChecked(true);
    m_pBalance->setText(FormatMoney(m_nBalance));
    m_pAmount->setText(QString::number(m_nAmount));
    m_pMemo->setPlainText(m_strMemo);
}

void CDlgRiderCoin::OnOK()
{
    if (!readControls())
        return;
    // The board opens this dialog too: the right is checked here, and again
    // by the server.
    if (!m_app.m_bRightRiderCharge) {
        AfxMessageBox(CRiderService::DepositRefusal(CRiderService::kDepositNoRight), MB_ICONWARNING);
        return;
    }
    const QString question = QStringLiteral("금액:   %1 원\r\n입금 하시겠습니까?").arg(FormatMoney(m_nAmount));
    // No is the default button, so pressing Enter twice in a row does not book.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    CRiderService riders(m_app);
    const CResult<int> r =
        riders.Deposit(m_nRiderID, m_nKind, m_nAmount, m_app.m_nCompanyCode, m_app.m_strUserName, m_strMemo);
    if (!r) {
        // A refusal or a failed call: nothing was booked, the values stay.
        AfxMessageBox(r.Message().isEmpty() ? CRiderService::DepositFailedText() : r.Message(), MB_ICONWARNING);
        return;
    }
    // The lists that show the rider's balance read it again.
    if (CPloverDoc* doc = m_app.Document())
        doc->Changes().Publish(CRiderChange{m_nRiderID, RiderContent});
    AfxMessageBox(QStringLiteral("입금 완료"));
    // The balance is read back from the service, not worked out from the amount; if that read
    // fails, the previous figure stays.
    const CResult<int> balance = riders.RiderCoin(m_nRiderID);
    if (balance)
        m_nBalance = balance.Value();
    // The dialog object can outlive accept, so the booked amount and memo are cleared from the
    // members and the controls.
    m_nAmount = 0;
    m_strMemo.clear();
    writeControls();
    accept();
}

void CDlgRiderCoin::OnFindByNumber()
{
    // The number search reads the field as it stands.
    m_nRiderNo = m_pRiderNo->text().trimmed().toInt();
    Find(m_pRiderNo, 0);
}

void CDlgRiderCoin::OnFindByName()
{
    m_strName = m_pName->text();
    m_nRiderNo = m_pRiderNo->text().trimmed().toInt();
    Find(m_pName, 1);
}

// Searches by number for kind 0 and by name for kind 1, passing the other criterion as empty or 0.
// The popup is made once and reused by later searches.
void CDlgRiderCoin::Find(QLineEdit* field, int kind)
{
    if (!m_findRider) {
        m_findRider = new CAutoFind(this);
        m_findRider->SetOwner(this);
    }
    QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
    // Places the popup just under the field and shifted left: a field at (500, 300) that is 22
    // high puts it at (300, 323), sized 368 x 150.
    r.translate(-200, field->height() + 1);
    r.setSize(QSize(368, 150));
    m_findRider->setGeometry(r);
    m_findRider->SetMode(CAutoFind::ModeRider);
    const int found = kind == 0 ? m_findRider->FindRider(0, m_app.m_nCompanyCode, QString(), m_nRiderNo)
                                : m_findRider->FindRider(1, m_app.m_nCompanyCode, m_strName, 0);
    m_findRider->show();
    // With hits the keyboard moves to the list; without them it stays in the field, so the search
    // can be corrected at once.
    if (found > 0)
        m_findRider->setFocus();
    else
        field->setFocus();
}

long CDlgRiderCoin::OnPopupPicked(int wParam, int)
{
    // A negative value is not taken as a pick and leaves the rider unchanged.
    if (wParam >= 0)
        OnRiderPicked();
    return 0;
}

void CDlgRiderCoin::OnRiderPicked()
{
    if (!m_findRider)
        return;
    m_findRider->hide();
    const int row = m_findRider->m_nSel;
    const int key = m_findRider->GetItemData(row);
    // A row without a positive key changes nothing; the popup is closed and the focus still goes
    // to the amount.
    if (key > 0) {
        m_nRiderID = key;
        // Column 1 of the popup holds the name, column 2 the rider number.
        m_strName = m_findRider->GetItemText(row, 1);
        m_nRiderNo = m_findRider->GetItemText(row, 2).toInt();
        const CResult<int> balance = CRiderService(m_app).RiderCoin(key);
        if (balance) {
            m_nBalance = balance.Value();
        } else {
            // Not a zero balance: say that it is not known.
            m_nBalance = 0;
            AfxMessageBox(QStringLiteral("잔액을 읽지 못했습니다. %1").arg(CRiderService::DepositFailedText()),
                          MB_ICONWARNING);
        }
        // The amount and memo typed so far stay.
        const QString amount = m_pAmount->text();
        const QString memo = m_pMemo->toPlainText();
        m_nKind = m_pTransfer->isChecked() ? 1 : 0;
        writeControls();
        m_pAmount->setText(amount);
        m_pMemo->setPlainText(memo);
    }
    m_pAmount->setFocus();
}

bool CDlgRiderCoin::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the key press here; passed on, it could reach keyPressEvent and run OnOK
    // a second time.
    if (IsEnter(event)) {
        if (watched == m_pRiderNo)
            OnFindByNumber();
        else if (watched == m_pName)
            OnFindByName();
        else
            OnOK();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgRiderCoin::keyPressEvent(QKeyEvent* event)
{
    // Reached by an Enter that no filtered field has consumed. Other keys keep QDialog's handling,
    // such as Escape closing the dialog.
    if (IsEnter(event)) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}
