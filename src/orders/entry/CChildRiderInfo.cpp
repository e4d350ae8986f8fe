/*
 * Shows one rider's card, order list and message box as a page inside the order window. LoadRider
 * and LoadOtherRider copy a service card into the members, and DoDataExchange(false) then writes
 * those to the controls; the opposite direction carries back just the message text. m_nRiderID is
 * the shared key: the order list and the console's callbacks read it, so a load sets it first.
 * OnInitDialog has to run before order rows are shown, because it adds the grid's columns.
 */
#include "orders/entry/CChildRiderInfo.h"

#include "controls/CRecordDetect.h"
#include "controls/CRiderMsgConsole.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CRiderService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <mutex>

namespace {

// The id serves as object name and as key in m_controls; the label is UTF-8 text.
struct FieldDef {
    int id;
    const char* label;
};
// The order here is the row order on the page. DoDataExchange looks these ids up through Edit and
// uses the result unchecked, so an id it names must stay in this table.
const FieldDef kFields[] = {{953, "소속사"}, {794, "소속사 전화"}, {963, "기사명"}, {964, "사번"}, {965, "휴대폰"},
                            {956, "PDA"},    {967, "차종"},       {717, "등록일"}, {966, "충전금"}};

} // namespace

CChildRiderInfo::CChildRiderInfo(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CChildRiderInfo"));
    setWindowFlags(Qt::Widget); // a page of the order window's tab control
    auto* layout = new QGridLayout(this);
    int row = 0;
    for (const FieldDef& f : kFields) {
        QWidget* w;
        // 717 is the one date field. It is no QLineEdit, so Edit(717) gives null and the date is
        // reached through m_date.
        if (f.id == 717) {
            m_date = new QDateTimeEdit(this);
            m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            m_date->setAlignment(Qt::AlignRight);
            m_date->setEnabled(false);
            w = m_date;
        } else {
            auto* e = new QLineEdit(this);
            e->setReadOnly(true);
            w = e;
        }
        w->setObjectName(QString::number(f.id));
        m_controls.insert(f.id, w);
        layout->addWidget(new QLabel(QString::fromUtf8(f.label), this), row, 0);
        layout->addWidget(w, row, 1);
        ++row;
    }
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("867"));
    m_message->setMaximumHeight(48);
    m_counter = new QLabel(QStringLiteral("0"), this);
    m_counter->setObjectName(QStringLiteral("1165"));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_saved = new QComboBox(this);
    m_saved->setObjectName(QStringLiteral("687"));
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QStringLiteral("992"));
    auto button = [this](int id, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
        // one of them and send or delete a message.
        b->setAutoDefault(false);
        m_controls.insert(id, b);
        return b;
    };
    QPushButton* pda = button(481, "PDA\n전송");
    QPushButton* sms = button(507, "SMS\n전송");
    QPushButton* add = button(353, "추가");
    QPushButton* del = button(421, "삭제");
    // The key comes from the object name, so these names must stay plain numbers; toInt turns
    // other text into 0, and such controls would overwrite each other under that key.
    for (QWidget* w : {static_cast<QWidget*>(m_message), static_cast<QWidget*>(m_counter),
                       static_cast<QWidget*>(m_saved), static_cast<QWidget*>(m_grid)})
        m_controls.insert(w->objectName().toInt(), w);

    auto* counterRow = new QHBoxLayout;
    counterRow->addStretch(1);
    counterRow->addWidget(m_counter);
    counterRow->addWidget(new QLabel(QStringLiteral("Byte"), this));
    layout->addLayout(counterRow, 0, 2, 1, 3);
    layout->addWidget(m_message, 1, 2, 2, 1);
    layout->addWidget(pda, 1, 3, 2, 1);
    layout->addWidget(sms, 1, 4, 2, 1);
    layout->addWidget(m_saved, 3, 2);
    layout->addWidget(add, 3, 3);
    layout->addWidget(del, 3, 4);
    // The nine fields leave row at 9, so the grid spans 9 - 4 = 5 rows, from 4 to 8, and ends
    // level with the last field. A field added to kFields stretches it by one row.
    layout->addWidget(m_grid, 4, 2, row - 4, 3);
    layout->setColumnStretch(2, 1);

    m_console = new CRiderMsgConsole(app, m_message, m_counter, this);
    // The callbacks read the members when they are called, so the console works with the rider
    // loaded at that moment and needs no notice of a change.
    m_console->m_fnRiderID = [this] { return m_nRiderID; };
    m_console->m_fnMobile = [this] { return m_strMobile; };
    // A send refreshes just the order list; the card fields and the message box are not rewritten.
    m_console->m_fnAfterSend = [this] { LoadRiderOrders(); };
    m_savedTexts = CSavedTextList::ForRiderMessages(app, m_saved, m_message, this);

    connect(sms, &QPushButton::clicked, this, [this] { OnSendSms(); });
    connect(pda, &QPushButton::clicked, this, [this] { OnSendTerminal(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAddMessage(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDeleteMessage(); });
}

// Gives null for an unknown id and for a control that is not a line edit, such as the button 481.
QLineEdit* CChildRiderInfo::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(m_controls.value(id));
}

void CChildRiderInfo::OnInitDialog()
{
    // A second call would add the four columns again.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("상태"), 70));
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("출발동"), 85));
    m_grid->AddColumn(new CReportColumn(2, QStringLiteral("도착동"), 85));
    m_grid->AddColumn(new CReportColumn(3, QStringLiteral("경과시간"), 70));
    LoadSavedMessages();
}

// With save true, just the message goes from its box to m_strMessage, as the card fields are
// read-only. With save false, the members overwrite the controls, so a caller that wants to keep
// typed text has to save first.
void CChildRiderInfo::DoDataExchange(bool save)
{
    if (save) {
        m_strMessage = m_message->toPlainText();
        return;
    }
    Edit(953)->setText(m_strCompanyName);
    Edit(794)->setText(m_strCompanyTel);
    Edit(963)->setText(m_strRiderName);
    Edit(964)->setText(QString::number(m_nRiderNo));
    Edit(965)->setText(m_strMobile);
    Edit(956)->setText(m_strPda);
    Edit(967)->setText(m_strCarKind);
    Edit(966)->setText(FormatMoney(m_nBalance));
    // setPlainText resets the cursor and the undo history, so an unchanged text is left alone.
    if (m_message->toPlainText() != m_strMessage)
        m_message->setPlainText(m_strMessage);
    // Counted from m_strMessage, which equals the box's text at this point.
    m_strByteCount = CRiderMsgConsole::CounterText(m_strMessage);
    m_counter->setText(m_strByteCount);
}

// Copies what both kinds of card share. The position is left to the callers, because LoadRider
// takes it as a map position while LoadOtherRider has to convert it.
void CChildRiderInfo::TakeCard(const CRiderService::tagRiderCard& card)
{
    m_strCompanyName = card.strCompany;
    m_strRiderName = card.strName;
    m_nRiderNo = card.nRiderNo;
    m_strPda = card.strPda;
    m_strMobile = card.strMobile;
    m_nBalance = card.nBalance;
    // The date has no member: it goes straight to its control, and DoDataExchange does not touch
    // it.
    m_date->setDateTime(card.dtRegistered);
    m_strCompanyTel = card.strCompanyTel;
    m_strCarKind = card.strCarKind;
}

// Ids below 1 mean no rider and empty the page. Otherwise the id is stored before LoadRiderOrders,
// which looks the rider up by m_nRiderID.
void CChildRiderInfo::LoadRider(int riderID)
{
    if (riderID < 1) {
        Clear();
        return;
    }
    m_nRiderID = riderID;
    // a rider without a card is not drawn where the previous one was
    m_nPosX = m_nPosY = 0;
    if (const auto card = CRiderService(m_app).RiderCard(riderID)) {
        TakeCard(*card);
        m_nPosX = card->nPosX;
        m_nPosY = card->nPosY;
    }
    // Cleared before the exchange, so a text written for the previous rider does not stay in the
    // box for this one.
    m_strMessage.clear();
    DoDataExchange(false);
    LoadRiderOrders();
}

// The card is looked up by the order in m_pOrder, not by riderID, which is just stored. The order
// window therefore has to set m_pOrder first; with none set, the lookup runs with order id 0.
void CChildRiderInfo::LoadOtherRider(int riderID)
{
    if (riderID < 1) {
        Clear();
        return;
    }
    m_nRiderID = riderID;
    int longitude = 0, latitude = 0;
    const auto card = CRiderService(m_app).OtherRiderCard(m_pOrder ? m_pOrder->m_nOrderID : 0);
    if (card) {
        TakeCard(*card);
        longitude = card->nPosX;
        latitude = card->nPosY;
    }
    m_strMessage.clear();
    // a rider without a position is not drawn where the previous one was
    m_nPosX = m_nPosY = 0;
    // This card gives longitude and latitude in millionths of a degree: 127500000 becomes 127.5
    // before the conversion to map grid units. A longitude of 0 counts as no position and leaves
    // both coordinates at 0.
    if (longitude > 0) {
        const QPoint p = CPloverApp::LonLatToMap(longitude / 1000000.0, latitude / 1000000.0);
        m_nPosX = p.x();
        m_nPosY = p.y();
    }
    DoDataExchange(false);
}

// Sets the rider id to 0 and empties the card fields and the order list. m_strMessage is kept, so
// the exchange at the end puts its last saved text back in the box.
void CChildRiderInfo::Clear()
{
    m_nRiderID = m_nRiderNo = m_nBalance = 0;
    m_nPosX = m_nPosY = 0;
    m_strCompanyName.clear();
    m_strRiderName.clear();
    m_strPda.clear();
    m_strMobile.clear();
    m_strCompanyTel.clear();
    m_strCarKind.clear(); // no vehicle kind of the rider shown before
    m_grid->GetModel()->RemoveAllRecords();
    m_grid->Populate();
    DoDataExchange(false);
}

// Rebuilds the list from the document. It stays empty without a document, for a rider who is not
// in m_mapActiveRider, and for riders of kPartnerCompany.
void CChildRiderInfo::LoadRiderOrders()
{
    m_grid->GetModel()->RemoveAllRecords();
    CPloverDoc* doc = m_app.Document();
    if (doc) {
        // Held until the rows are made, because rider and the order pointers are borrowed from the
        // document and are read throughout the loop.
        std::lock_guard<std::recursive_mutex> lock(doc->m_csSimpleOrder);
        auto it = doc->m_mapActiveRider.find(m_nRiderID);
        CObjRider* rider = it != doc->m_mapActiveRider.end() ? it->second.get() : nullptr;
        if (rider && rider->m_nCompanyID != kPartnerCompany) {
            doc->LoadOutsideRiderOrders(m_nRiderID);
            // The list may hold null entries or orders that name another rider, so each one is
            // checked. States 3, 4 and 5 are shown; an order in state 2 or 6 is left out.
            for (const CObjSmplOrder* o : rider->m_listOrder)
                if (o && o->m_nRiderID == m_nRiderID && o->m_nState >= 3 && o->m_nState <= 5)
                    m_grid->AddRecord(new CRecordDetectOrder(*o, 0));
        }
    }
    // Runs even when no row was added, so that the previous rider's rows disappear from view.
    m_grid->Populate();
}

void CChildRiderInfo::LoadSavedMessages()
{
    m_savedTexts->Load();
}

// The console works on the message box itself, so m_strMessage is refreshed on both sides of the
// call to match what the box holds before and after sending.
void CChildRiderInfo::OnSendSms()
{
    DoDataExchange(true);
    m_console->OnSendSms();
    DoDataExchange(true);
}

void CChildRiderInfo::OnSendTerminal()
{
    DoDataExchange(true);
    m_console->OnSendTerminal();
}

void CChildRiderInfo::OnAddMessage()
{
    DoDataExchange(true);
    // OnAdd works on the combo and the message box, so the member is read again afterwards.
    m_savedTexts->OnAdd();
    DoDataExchange(true);
}

void CChildRiderInfo::OnDeleteMessage()
{
    m_savedTexts->OnDelete();
    DoDataExchange(true);
}

void CChildRiderInfo::OnMessageSelected()
{
    m_savedTexts->OnSelected();
    DoDataExchange(true);
}
