/*
 * Edits the consignment details of an order in a window that stays open beside the order window.
 * Values travel from the controls through DoDataExchange into the text members, from there by
 * CopyToOwner into the order window's copy, and through Store to the server. The times have no
 * members here; their pickers hold them. m_nOrderID, set by LoadConsignment, decides whether
 * registering or deleting reaches the server: with 0 just the owner's copy changes. The dialog is
 * hidden rather than destroyed, so its contents last until the next load.
 */
#include "orders/entry/CDlgConsignment.h"

#include "platform/LocalTimeZone.h"
#include "services/COrderService.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "orders/entry/CDlgOrderNew.h"
#include "platform/MessageBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <sqlext.h>

namespace {

// The edits of the five one-line texts, in the order of the owner's copy.
const int kEditIds[5] = {2112, 2113, 2114, 2115, 2116};
// Parallel to kEditIds: label i belongs to edit i, so both tables must be changed together.
const char* const kEditLabels[5] = {"송장번호", "출발지", "도착지", "고속버스", "차량번호"};

// The date and time pickers ignore an invalid value and would go on showing the previous order's
// time, so an unset time becomes the current one.
QDateTime OrNow(const QDateTime& t)
{
    return t.isValid() ? t : QDateTime::currentDateTime();
}

} // namespace

CDlgConsignment::CDlgConsignment(CPloverApp& app, CDlgOrderNew& owner)
    : QDialog(&owner), m_app(app), m_owner(owner)
{
    setObjectName(QStringLiteral("CDlgConsignment"));
    setWindowTitle(QStringLiteral("탁송정보"));
    // The order window stays usable meanwhile, which is why OnRegister and OnDelete collect its
    // input before they write to it.
    setModal(false);
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(kEditLabels[i]), this), row, 0);
        m_edits[size_t(i)] = new QLineEdit(this);
        m_edits[size_t(i)]->setObjectName(QString::number(kEditIds[i]));
        grid->addWidget(m_edits[size_t(i)], row++, 1, 1, 2);
    }
    grid->addWidget(new QLabel(QStringLiteral("메모"), this), row, 0);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("864"));
    grid->addWidget(m_memo, row++, 1, 1, 2);
    // Fills the two picker members through its reference parameters and advances the shared row,
    // so the order of the calls is the order on screen.
    auto pickers = [&](const char* label, QDateEdit*& date, int dateId, QTimeEdit*& time, int timeId) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        date = LocalTimeEdit(new QDateEdit(this));
        date->setObjectName(QString::number(dateId));
        date->setCalendarPopup(true);
        time = LocalTimeEdit(new QTimeEdit(this));
        time->setObjectName(QString::number(timeId));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        grid->addWidget(date, row, 1);
        grid->addWidget(time, row++, 2);
    };
    pickers("출발시간", m_departDate, 2117, m_departTime, 2118);
    pickers("도착시간", m_arriveDate, 2119, m_arriveTime, 2120);
    // Read once, so departure and arrival start out equal.
    const QDateTime now = QDateTime::currentDateTime();
    SetDeparture(now);
    SetArrival(now);
    auto* buttons = new QHBoxLayout;
    // Connects each button to a member function without arguments; auto-default is off so that
    // Enter in a line edit does not register or delete.
    auto button = [&](int id, const char* caption, void (CDlgConsignment::*handler)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
    };
    button(462, "등록", &CDlgConsignment::OnRegister);
    button(421, "삭제", &CDlgConsignment::OnDelete);
    button(388, "닫기", &CDlgConsignment::OnClose);
    grid->addLayout(buttons, row, 0, 1, 3);
    CPloverApp::PaintDialogBackground(this);
}

// Searches by object name and gives null when no child carries that number.
QWidget* CDlgConsignment::Control(int id) const
{
    return findChild<QWidget*>(QString::number(id));
}

// The order is a contract: index 0 to 4 match m_edits, and 0 to 5 match m_strConsign of the owner
// and strText of the service, with the memo last. The pointers lead into this dialog, so writing
// through them changes its members.
std::array<QString*, 6> CDlgConsignment::Texts()
{
    return {&m_strInvoiceNo, &m_strStart, &m_strDest, &m_strBus, &m_strCarNo, &m_strMemo};
}

// Moves the texts alone, from the controls to the members when save is true and back when it is
// false. The memo is handled apart because it is a multi-line edit outside m_edits.
void CDlgConsignment::DoDataExchange(bool save)
{
    const std::array<QString*, 6> texts = Texts();
    for (size_t i = 0; i < 5; ++i) {
        if (save)
            *texts[i] = m_edits[i]->text();
        else
            m_edits[i]->setText(*texts[i]);
    }
    if (save)
        m_strMemo = m_memo->toPlainText();
    else
        m_memo->setPlainText(m_strMemo);
}

QDateTime CDlgConsignment::Departure() const
{
    return QDateTime(m_departDate->date(), m_departTime->time());
}

QDateTime CDlgConsignment::Arrival() const
{
    return QDateTime(m_arriveDate->date(), m_arriveTime->time());
}

void CDlgConsignment::SetDeparture(const QDateTime& t)
{
    m_departDate->setDate(t.date());
    m_departTime->setTime(t.time());
}

void CDlgConsignment::SetArrival(const QDateTime& t)
{
    m_arriveDate->setDate(t.date());
    m_arriveTime->setTime(t.time());
}

// Gives 1 as soon as one of the six texts is not empty, so a memo alone is enough, while changed
// times alone give 0. It looks at the members, so the controls have to be saved first.
int CDlgConsignment::DetailsFlag() const
{
    // Texts is not const because it hands out writable pointers; here they are just read.
    for (const QString* s : const_cast<CDlgConsignment*>(this)->Texts())
        if (!s->isEmpty())
            return 1;
    return 0;
}

// Fills the dialog from the order window's copy or, with fromOwner false, from the server. The id
// is stored in both cases, since Store and the buttons depend on it.
void CDlgConsignment::LoadConsignment(int orderId, bool fromOwner)
{
    m_nOrderID = orderId;
    const std::array<QString*, 6> texts = Texts();
    if (fromOwner) {
        for (size_t i = 0; i < 6; ++i)
            *texts[i] = m_owner.m_strConsign[i];
        SetDeparture(OrNow(m_owner.m_dtConsign1));
        SetArrival(OrNow(m_owner.m_dtConsign2));
        DoDataExchange(false);
        return;
    }
    // Read into copies: a failed call or no row keeps what the fields held.
    const CResult<COrderService::tagConsignment> read = COrderService(m_app).ReadConsignment(orderId);
    if (read) {
        for (size_t i = 0; i < 6; ++i)
            *texts[i] = read->strText[i];
        SetDeparture(read->dtDeparts);
        SetArrival(read->dtArrives);
    }
    DoDataExchange(false);
}

// Texts come from the members but times from the pickers, so DoDataExchange(true) must run first
// if the user may have typed something.
void CDlgConsignment::CopyToOwner()
{
    const std::array<QString*, 6> texts = Texts();
    for (size_t i = 0; i < 6; ++i)
        m_owner.m_strConsign[i] = *texts[i];
    m_owner.m_dtConsign1 = Departure();
    m_owner.m_dtConsign2 = Arrival();
}

// Sends the text members, the picker times and the flag derived from the texts under m_nOrderID.
// The callers therefore update the members first and leave the id in place until this returns.
void CDlgConsignment::Store(const QString& timeFormat)
{
    // A failed call is reported by the executor. With the row version the
    // order window loaded, the server refuses an order changed since; a
    // stored one is one version further, which the window takes along.
    const int version = m_owner.m_nOrderId == m_nOrderID ? m_owner.m_nVersionSeen : 0;
    const QString departs = Departure().toString(timeFormat), arrives = Arrival().toString(timeFormat);
    COrderService::tagConsignmentSave c;
    c.nOrderId = m_nOrderID;
    c.nUserId = m_app.m_nUserID;
    c.strInvoiceNo = m_strInvoiceNo;
    c.strStart = m_strStart;
    c.strDest = m_strDest;
    c.strBus = m_strBus;
    c.strCarNo = m_strCarNo;
    c.strMemo = m_strMemo;
    c.strDeparts = departs;
    c.strArrives = arrives;
    c.strLoginName = m_app.m_strLoginName;
    c.nDetails = DetailsFlag();
    c.nVersion = version;
    const CResult<int> stored = COrderService(m_app).StoreConsignment(c);
    // If version 7 was sent and the result is 1 or more, the order window goes on with 8. Version
    // 0 is sent when that window holds a different order, and its number is then left alone.
    const int rv = stored.Value();
    if (stored.Code() == COrderService::kChangedElsewhere)
        AfxMessageBox(stored.Message());
    else if (rv >= 1 && version > 0)
        m_owner.m_nVersionSeen = version + 1;
}

// Closing keeps the input in the order window's copy but sends nothing to the server.
void CDlgConsignment::OnClose()
{
    DoDataExchange(true);
    CopyToOwner();
    hide();
}

void CDlgConsignment::OnRegister()
{
    DoDataExchange(true);
    // The order window's typed input is saved to its members first; otherwise the
    // DoDataExchange(false) below would overwrite it with older values.
    m_owner.DoDataExchange(true);
    CopyToOwner();
    if (m_nOrderID > 0) {
        m_owner.m_bConsignment = DetailsFlag() != 0;
        m_owner.DoDataExchange(false);
        Store(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    hide();
}

// Deleting has no server call of its own: it stores the order with empty texts, for which
// DetailsFlag gives 0.
void CDlgConsignment::OnDelete()
{
    for (QString* s : Texts())
        s->clear();
    const QDateTime now = QDateTime::currentDateTime();
    SetDeparture(now);
    SetArrival(now);
    // Empties the edits as well, so a later save from the controls does not bring the old texts
    // back.
    DoDataExchange(false);
    m_owner.DoDataExchange(true);
    CopyToOwner();
    m_owner.m_bConsignment = false;
    m_owner.DoDataExchange(false);
    if (m_nOrderID > 0)
        Store(QStringLiteral("yy-MM-dd HH:mm:ss"));
    // Reset after Store, which still needs the id. Until LoadConsignment sets a new one,
    // OnRegister just fills the owner's copy.
    m_nOrderID = 0;
    hide();
}
