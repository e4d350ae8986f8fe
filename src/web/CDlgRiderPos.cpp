/*
 * Builds and drives a fixed-size window for one rider and one order, with their texts, an order
 * grid and a map. Control enters through Open() or a caller that sets both ids and then runs
 * Refresh(), which loads the rider, the order, the saved texts and the map in that order, because
 * later steps read the positions stored by earlier ones. Loaded values go into members first, and
 * DoDataExchange(false) copies them to the controls. Address lookup and route measuring finish
 * later through signals; each carries the m_nSerial it was started with and is ignored once
 * Refresh() has raised that number. Rider data in the document is read under m_csSimpleOrder.
 */
#include "web/CDlgRiderPos.h"

#include "controls/CRecordDetect.h"
#include "controls/CRiderMsgConsole.h"
#include "core/CAddressService.h"
#include "core/CObjOrder.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CDlgSign.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"
#include "services/CRiderService.h"
#include "web/CMapPageServer.h"
#include "web/COrderMapPage.h"
#include "web/CViewHOrderMap.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <memory>
#include <mutex>

namespace {

// Dialog units of "MS Shell Dlg" 8 in pixels.
QRect Dlu(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 13 / 8, w * 3 / 2, h * 13 / 8); }

// The order map view as the window's map.
class COrderMapView : public IRiderPosMap {
public:
    // The adapter forwards to the view without owning it, so destroying the adapter leaves the
    // view alive.
    explicit COrderMapView(CViewHOrderMap* view) : m_view(view) {}
    QWidget* Widget() override { return m_view; }
    void AddMarker(const MapMarker& marker) override { m_view->AddMarker(marker); }
    void DeleteShape(const QString& group, const QString& id) override { m_view->DeleteShape(group, id); }
    void RemoveAllShapes() override { m_view->RemoveAllShapes(); }
    void SearchRoute(int x1, int y1, int x2, int y2) override { m_view->SearchRoute(x1, y1, x2, y2); }
    void SetCenter(int x, int y) override { m_view->SetCenter(x, y); }
    void ExecScript(const QString& script) override { m_view->ExecScript(script); }

private:
    CViewHOrderMap* m_view;
};

// One read-only field, in dialog units. The id becomes the object name and the key in m_controls,
// so it has to be unique across fields and buttons.
struct EditDef {
    int id;
    const char* label;
    int x, y, w;
};
// Labels sit left of their edits.
const EditDef kEdits[] = {
    {776, "고객명", 49, 19, 129},  {777, "전화", 49, 35, 129},     {913, "출발동", 227, 19, 80},
    {816, "도착동", 227, 35, 80},  {914, "진행시간", 395, 19, 49}, {2237, "픽업시간", 395, 35, 49},
    {2244, "완료시간", 493, 19, 49}, {2240, "경과시간", 493, 35, 49}, {787, "소속사", 48, 71, 64},
    {794, "회사전화", 153, 71, 64}, {901, "이름", 48, 87, 64},      {903, "사번", 153, 87, 64},
    {2183, "단말기", 48, 103, 64}, {905, "핸드폰", 153, 103, 64},  {2241, "차종", 48, 119, 64},
    {724, "기사위치", 260, 120, 235},
};

// One button, in dialog units; its id is also the key by which the constructor wires the click
// handler.
struct ButtonDef {
    int id;
    const char* caption;
    int x, y, w, h;
};
const ButtonDef kButtons[] = {
    {2238, "위치확인", 310, 19, 35, 14}, {2239, "위치확인", 310, 35, 35, 14}, {2242, "서명확인", 551, 19, 61, 30},
    {2179, "위치확인", 115, 118, 35, 14}, {481, "PDA", 563, 85, 24, 14},       {507, "SMS", 588, 85, 24, 14},
    {353, "추가", 563, 103, 24, 14},      {421, "삭제", 588, 102, 24, 14},       {2243, "주소보기", 500, 120, 59, 14},
};

// An invalid time gives an empty text, not "-"; Times() supplies the dash where the state has no
// such time yet.
QString Hm(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm")); }

} // namespace

// Creates the controls from the tables, registers them in m_controls by id, then wires buttons and
// message helpers. The order matters: colours and click handlers look controls up by id without a
// null check, so the controls must be registered before that.
CDlgRiderPos::CDlgRiderPos(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgRiderPos"));
    setWindowTitle(QStringLiteral("기사위치,서명확인"));
    // 625 by 392 units become 937 by 637 pixels, as integer division drops the half pixel of
    // 937.5. Refresh() derives the map's size from this.
    const QRect client = Dlu(0, 0, 625, 392);
    setFixedSize(client.size());
    setPalette(QPalette(m_app.m_brushBack.color()));

    auto* order = new QGroupBox(QStringLiteral("오더정보"), this);
    order->setGeometry(Dlu(7, 7, 610, 47));
    auto* rider = new QGroupBox(QStringLiteral("기사정보"), this);
    rider->setGeometry(Dlu(7, 58, 610, 79));
    for (const EditDef& d : kEdits) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::number(d.id));
        e->setReadOnly(true);
        e->setGeometry(Dlu(d.x, d.y, d.w, 14));
        auto* label = new QLabel(QString::fromUtf8(d.label), this);
        // The label starts 36 units left of its edit and is 34 wide, which leaves a gap of 2. An
        // edit therefore needs an x of at least 36 for its label to stay inside the window.
        label->setGeometry(Dlu(d.x - 36, d.y + 2, 34, 10));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_controls.insert(d.id, e);
    }
    for (int id : {913, 816, 724}) {
        QPalette p = Edit(id)->palette();
        p.setColor(QPalette::Text, Qt::blue);
        Edit(id)->setPalette(p);
    }
    QPalette red = Edit(2240)->palette();
    red.setColor(QPalette::Text, Qt::red);
    Edit(2240)->setPalette(red);

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("867"));
    m_message->setGeometry(Dlu(260, 71, 299, 28));
    (new QLabel(QStringLiteral("메세지"), this))->setGeometry(Dlu(226, 73, 32, 10));
    m_counter = new QLabel(QStringLiteral("0"), this);
    m_counter->setObjectName(QStringLiteral("1165"));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setGeometry(Dlu(565, 71, 28, 10));
    (new QLabel(QStringLiteral("Byte"), this))->setGeometry(Dlu(595, 71, 20, 10));
    m_saved = new QComboBox(this);
    m_saved->setObjectName(QStringLiteral("687"));
    m_saved->setGeometry(Dlu(260, 103, 299, 14));
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QStringLiteral("990"));
    m_grid->setGeometry(Dlu(417, 139, 201, 252));
    // The object name is parsed back into the key, so these names must stay numeric; a text name
    // would be stored under 0.
    for (QWidget* w : {static_cast<QWidget*>(m_message), static_cast<QWidget*>(m_counter),
                       static_cast<QWidget*>(m_saved), static_cast<QWidget*>(m_grid)})
        m_controls.insert(w->objectName().toInt(), w);

    for (const ButtonDef& d : kButtons) {
        auto* b = new QPushButton(QString::fromUtf8(d.caption), this);
        b->setObjectName(QString::number(d.id));
        // Push buttons in a QDialog are auto-default otherwise, and Enter in a field could then
        // click one of them, such as a send button.
        b->setAutoDefault(false);
        b->setGeometry(Dlu(d.x, d.y, d.w, d.h));
        m_controls.insert(d.id, b);
    }
    // Binds a button id to a member function. The cast is unchecked, so the id must be one from
    // kButtons.
    auto on = [this](int id, void (CDlgRiderPos::*handler)()) {
        connect(static_cast<QPushButton*>(m_controls.value(id)), &QPushButton::clicked, this, [this, handler] {
            (this->*handler)();
        });
    };
    on(507, &CDlgRiderPos::OnSendSms);
    on(481, &CDlgRiderPos::OnSendTerminal);
    on(353, &CDlgRiderPos::OnAddMessage);
    on(421, &CDlgRiderPos::OnDeleteMessage);
    on(2238, &CDlgRiderPos::OnCentreStart);
    on(2239, &CDlgRiderPos::OnCentreDest);
    on(2179, &CDlgRiderPos::OnCentreRider);
    on(2242, &CDlgRiderPos::OnSign);
    on(2243, &CDlgRiderPos::LookupAddress);
    // activated fires on a choice by the user and not when code changes the list, so reloading the
    // saved texts does not count as a selection.
    connect(m_saved, qOverload<int>(&QComboBox::activated), this, [this] { OnMessageSelected(); });

    m_console = new CRiderMsgConsole(app, m_message, m_counter, this);
    // The callbacks read the members at the moment of the call. The window is reused for other
    // riders, and copies taken here would keep naming the first one.
    m_console->m_fnRiderID = [this] { return m_nRiderID; };
    m_console->m_fnMobile = [this] { return m_strMobile; };
    m_console->m_fnAfterSend = [this] { LoadRiderOrders(); };
    m_savedTexts = CSavedTextList::ForRiderMessages(app, m_saved, m_message, this);
    m_net = new QNetworkAccessManager(this);
}

// Aborting also makes the reply emit finished; its handler then sees an error and leaves the
// address alone.
CDlgRiderPos::~CDlgRiderPos()
{
    if (m_pGeoReply)
        m_pGeoReply->abort();
}

// Gives null for an id that is unknown or not a line edit. Callers dereference the result
// directly, so they must pass ids from kEdits.
QLineEdit* CDlgRiderPos::Edit(int id) const { return qobject_cast<QLineEdit*>(m_controls.value(id)); }

void CDlgRiderPos::OnInitDialog()
{
    // Refresh() calls this each time; without the guard the four columns would be added again at
    // every refresh.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    auto* state = new CReportColumn(0, QStringLiteral("상태"), 40);
    state->SetAlignment(CReportColumn::AlignCenter);
    m_grid->AddColumn(state);
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("출발동"), 80));
    m_grid->AddColumn(new CReportColumn(2, QStringLiteral("도착동"), 80));
    m_grid->AddColumn(new CReportColumn(3, QStringLiteral("경과시간"), 50));
}

// Looks the order up afresh at each call and gives null without a document, for an id below 1 or
// for an order not found. The pointer is used at once and not stored in the window, since the
// order may leave the document between refreshes.
const CObjOrder* CDlgRiderPos::Order() const
{
    const CPloverDoc* doc = m_app.Document();
    return doc && m_nOrderID > 0 ? doc->FindOrder(m_nOrderID) : nullptr;
}

// A rider counts as active when the document's map has an entry for the id and that entry is not
// null.
bool CDlgRiderPos::RiderActive() const
{
    CPloverDoc* doc = m_app.Document();
    if (!doc || m_nRiderID < 1)
        return false;
    std::lock_guard<std::recursive_mutex> lock(doc->m_csSimpleOrder);
    auto it = doc->m_mapActiveRider.find(m_nRiderID);
    return it != doc->m_mapActiveRider.end() && it->second;
}

// With save set, only the message text is read back, as the other fields are read-only. Otherwise
// all members are written to their controls, so m_strMessage must be current by then or typed text
// is replaced by the older value.
void CDlgRiderPos::DoDataExchange(bool save)
{
    if (save) {
        m_strMessage = m_message->toPlainText();
        return;
    }
    const std::pair<int, const QString*> texts[] = {
        {913, &m_strStartDong},   {816, &m_strDestDong},    {914, &m_strBaechaTime}, {2237, &m_strPickupTime},
        {2244, &m_strCompleteTime}, {2240, &m_strElapsedTime}, {776, &m_strCustomerName}, {777, &m_strCustomerTel},
        {787, &m_strCompanyName}, {794, &m_strCompanyTel},  {901, &m_strRiderName},  {2183, &m_strPda},
        {905, &m_strMobile},      {2241, &m_strCarKind},    {724, &m_strPosition},
    };
    for (const auto& [id, text] : texts)
        Edit(id)->setText(*text);
    Edit(903)->setText(QString::number(m_nRiderNo));
    // Setting the text resets the cursor and the undo history, so an unchanged message is left
    // alone.
    if (m_message->toPlainText() != m_strMessage)
        m_message->setPlainText(m_strMessage);
    m_console->UpdateCounter();
}

void CDlgRiderPos::Refresh()
{
    OnInitDialog();
    // Raised before the abort below, so that work begun for the previous rider or order already
    // carries an outdated number when it ends.
    ++m_nSerial;
    if (m_pGeoReply)
        m_pGeoReply->abort();
    // Must run before ShowOrder(), which decides on the address lookup from the rider position
    // loaded here.
    LoadRider();
    ShowOrder();
    LoadSavedTexts();
    if (!m_bMapCreated) {
        m_bMapCreated = true;
        if (m_fnMakeMap) {
            // The unique_ptr takes over the returned object, so the factory must hand out one
            // allocated with new.
            m_pMap.reset(m_fnMakeMap(*this));
        } else {
            auto* view = new CViewHOrderMap(m_app, this);
            const QSize s = size();
            // With the 937 by 637 window the map gets 621 by 411 pixels from (1, 226) and ends
            // just left of the grid, which starts at x 625. qMax keeps a size from going negative.
            view->setGeometry(1, 226, qMax(0, s.width() - 315 - 1), qMax(0, s.height() - 226));
            view->show();
            // Set before OnInitialUpdate(), because DrawMap() returns at once while there is no
            // map, and a load message arriving that early would be lost.
            m_pMap = std::make_unique<COrderMapView>(view);
            view->OnInitialUpdate();
        }
    } else {
        DrawMap(false);
    }
}

// Empties rider texts, position and grid and shows the result. The rider id and the message text
// are kept, as LoadRider() still needs the id.
void CDlgRiderPos::ClearRider()
{
    m_nRiderNo = 0;
    m_nRiderX = m_nRiderY = 0;
    m_strCompanyName.clear();
    m_strCompanyTel.clear();
    m_strRiderName.clear();
    m_strPda.clear();
    m_strMobile.clear();
    m_strCarKind.clear();
    m_strPosition.clear();
    m_grid->GetModel()->RemoveAllRecords();
    m_grid->Populate();
    DoDataExchange(false);
}

// Fetches the rider's card and fills the rider members, then the grid. A shared order held by the
// partner company asks for the card by order id, any other case by rider id.
void CDlgRiderPos::LoadRider()
{
    if (m_nRiderID < 1) {
        ClearRider();
        return;
    }
    const CObjOrder* order = Order();
    const bool partner = order && order->m_bPartnerShare && order->m_nRiderCompanyID == kPartnerCompany;
    CRiderService service(m_app);
    const auto card = partner ? service.OtherRiderCard(order->m_nOrderID) : service.RiderCard(m_nRiderID);
    // a rider the server does not give keeps nothing of the one shown before
    ClearRider();
    if (card) {
        m_strCompanyName = card->strCompany;
        m_strRiderName = card->strName;
        m_nRiderNo = card->nRiderNo;
        m_strPda = card->strPda;
        m_strMobile = card->strMobile;
        m_strCompanyTel = card->strCompanyTel;
        m_strCarKind = card->strCarKind;
        m_nRiderX = card->nPosX;
        m_nRiderY = card->nPosY;
        if (partner) {
            // Partner positions come as degrees times 1,000,000, for example 127000000 for 127.0,
            // and are converted to the map grid. Zeroing first means a card without a positive x
            // leaves the rider without a position.
            m_nRiderX = m_nRiderY = 0;
            if (card->nPosX > 0) {
                const QPoint p = CPloverApp::LonLatToMap(card->nPosX / 1000000.0, card->nPosY / 1000000.0);
                m_nRiderX = p.x();
                m_nRiderY = p.y();
            }
        }
    }
    // A message typed for the rider shown before must not stay ready to be sent to this one.
    m_strMessage.clear();
    DoDataExchange(false);
    LoadRiderOrders();
}

// Chooses the texts by state: dispatch time above 2, pickup time from 5, completion time at 6
// alone. In state 5 with dispatch at 10:00, pickup at 10:20 and now 11:05, the result is 10:00,
// 10:20, "-" and 01:05.
CDlgRiderPos::tagTimes CDlgRiderPos::Times(int state, const QDateTime& baecha, const QDateTime& pickup,
                                           const QDateTime& complete, const QDateTime& now)
{
    const QString none = QStringLiteral("-");
    tagTimes t;
    t.strBaecha = state > 2 ? Hm(baecha) : none;
    t.strPickup = state >= 5 ? Hm(pickup) : none;
    t.strComplete = state == 6 ? Hm(complete) : none;
    // an order not dispatched yet has no time to count from
    if (state <= 2 || !baecha.isValid() || baecha.date().year() < 1900) {
        t.strElapsed = none;
    } else {
        // State 6 freezes the elapsed time at completion. secsTo gives 0 when the end time is
        // invalid, which shows as 00:00.
        qint64 secs = baecha.secsTo(state == 6 ? complete : now);
        // An end before the dispatch time is shown as 00:00 instead of negative numbers.
        if (secs < 0)
            secs = 0;
        // Hours wrap at 24 and seconds are dropped: 90,630 seconds, or 25 h 10 min 30 s, show as
        // 01:10.
        t.strElapsed = QString::asprintf("%02d:%02d", int(secs / 3600 % 24), int(secs / 60 % 60));
    }
    return t;
}

// Copies the order into the members, or clears them, then starts the address lookup for an active
// rider with a position. It relies on LoadRider() having set m_nRiderX.
void CDlgRiderPos::ShowOrder()
{
    const CObjOrder* o = Order();
    auto* sign = m_controls.value(2242);
    auto* lookup = m_controls.value(2243);
    if (!o) {
        // the order has left the document: nothing of it stays
        m_nState = 0;
        m_nStartX = m_nStartY = m_nDestX = m_nDestY = 0;
        m_strStartDong.clear();
        m_strDestDong.clear();
        m_strCustomerName.clear();
        m_strCustomerTel.clear();
        m_strBaechaTime = m_strPickupTime = m_strCompleteTime = m_strElapsedTime = QStringLiteral("-");
        sign->setEnabled(false);
    } else {
        m_nState = o->m_nState;
        m_strStartDong = o->m_strStartDong;
        m_strDestDong = o->m_strDestDong;
        m_strCustomerName = o->m_strCustomerName;
        m_strCustomerTel = FormatPhone(o->m_strCustomerPhone);
        m_nStartX = o->m_nStartX;
        m_nStartY = o->m_nStartY;
        m_nDestX = o->m_nDestX;
        m_nDestY = o->m_nDestY;
        const tagTimes t = Times(m_nState, o->m_dtBaecha, o->m_dtPickup, o->m_dtComplete, m_app.ServerNow());
        m_strBaechaTime = t.strBaecha;
        m_strPickupTime = t.strPickup;
        m_strCompleteTime = t.strComplete;
        m_strElapsedTime = t.strElapsed;
        // The signature button works from pickup on, in states 5 and 6.
        sign->setEnabled(m_nState == 5 || m_nState == 6);
    }
    if (m_nRiderID > 0 && RiderActive()) {
        if (m_nRiderX < 1) {
            lookup->setEnabled(false);
            m_strPosition.clear();
        } else {
            // Returns before the answer is there, so the exchange below shows an empty address;
            // OnAddressAnswer() fills the field later.
            LookupAddress();
            lookup->setEnabled(true);
        }
    }
    DoDataExchange(false);
}

// Rebuilds the grid from the document. It also runs after the message console has sent something,
// so it has to work outside a refresh.
void CDlgRiderPos::LoadRiderOrders()
{
    m_grid->GetModel()->RemoveAllRecords();
    CPloverDoc* doc = m_app.Document();
    if (doc && m_nRiderID > 0) {
        // Held through the whole loop, because the rider and order pointers below are raw and
        // another thread could change the lists meanwhile.
        std::lock_guard<std::recursive_mutex> lock(doc->m_csSimpleOrder);
        auto it = doc->m_mapActiveRider.find(m_nRiderID);
        CObjRider* rider = it != doc->m_mapActiveRider.end() ? it->second.get() : nullptr;
        // Partner riders get an empty grid.
        if (rider && rider->m_nCompanyID != kPartnerCompany) {
            doc->LoadOutsideRiderOrders(m_nRiderID);
            // Keeps orders that still name this rider and are in states 3 to 5: dispatched, but
            // not yet at 6, where Times() shows a completion time.
            for (const CObjSmplOrder* o : rider->m_listOrder)
                if (o && o->m_nRiderID == m_nRiderID && o->m_nState >= 3 && o->m_nState <= 5)
                    m_grid->AddRecord(new CRecordDetectOrder(*o, 0));
        }
    }
    // Runs without a rider too, so that the emptied model reaches the screen.
    m_grid->Populate();
}

void CDlgRiderPos::LoadSavedTexts() { m_savedTexts->Load(); }

// --- map ---

bool CDlgRiderPos::RegionDefault(int region, QPoint& centre)
{
    // Regions 5 and 14 share one centre. For an unlisted region the output point is left
    // untouched, so callers must check the result.
    switch (region) {
    case 1: centre = {309888, 552080}; return true;
    case 2: centre = {498114, 287300}; return true;
    case 3: centre = {453993, 363860}; return true;
    case 5: centre = {518993, 327860}; return true;
    case 6: centre = {295207, 285247}; return true;
    case 7: centre = {344993, 416860}; return true;
    case 9: centre = {320207, 358247}; return true;
    case 14: centre = {518993, 327860}; return true;
    default: return false;
    }
}

// Takes the map's load message and passes all else to QDialog. The type check has to come first,
// as the cast to CWindowMessage is valid for that event type alone.
bool CDlgRiderPos::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* m = static_cast<CWindowMessage*>(e);
        if (m->message == UM_MAP_LOADED) {
            OnMapLoaded();
            return true;
        }
    }
    return QDialog::event(e);
}

void CDlgRiderPos::OnMapLoaded() { DrawMap(true); }

// Draws both places, then the rider or a fitting centre. Shapes are removed first on redraws,
// since the first drawing has none from this window.
void CDlgRiderPos::DrawMap(bool first)
{
    if (!m_pMap)
        return;
    if (!first) {
        if (m_app.m_nOrderMapType != 0) {
            m_pMap->RemoveAllShapes();
        } else {
            // Map type 0 has its shapes removed one by one; the ids must match those given to the
            // markers below, or old markers would remain.
            m_pMap->DeleteShape(QStringLiteral("Order"), QStringLiteral("start"));
            m_pMap->DeleteShape(QStringLiteral("Order"), QStringLiteral("dest"));
            m_pMap->DeleteShape(QStringLiteral("route"), QStringLiteral("route1"));
            m_pMap->DeleteShape(QStringLiteral("기사"), QStringLiteral("riderpos"));
        }
    }
    // An x of 0 means the place is unknown, so no marker is set for it.
    if (m_nStartX != 0)
        m_pMap->AddMarker(MapMarker{m_nStartX, m_nStartY, QStringLiteral("출발동:") + m_strStartDong, QStringLiteral("start")});
    if (m_nDestX != 0)
        m_pMap->AddMarker(MapMarker{m_nDestX, m_nDestY, QStringLiteral("도착동:") + m_strDestDong, QStringLiteral("dest")});
    // An active rider with a position is drawn. The order decides the centre on the first drawing,
    // without a rider, or for an active rider without a position. What remains is a redraw with an
    // inactive rider, where the map keeps its current centre.
    const bool active = m_nRiderID > 0 && RiderActive();
    if (active && m_nRiderX > 0)
        DrawRider(first);
    else if (first || m_nRiderID < 1 || active)
        CentreByOrder();
}

// Picks a centre when no rider is drawn: the start if the rider has no position, else the single
// known place, else the region's default. The default is also used when an inactive rider has a
// position and both places are known. A region without a default leaves the map where it is.
void CDlgRiderPos::CentreByOrder()
{
    if (m_nRiderX == 0 && m_nStartX != 0) {
        m_pMap->SetCenter(m_nStartX, m_nStartY);
        if (m_app.m_nOrderMapType == 0 && m_nDestX != 0)
            m_pMap->SearchRoute(m_nStartX, m_nStartY, m_nDestX, m_nDestY);
    } else if (m_nDestX != 0 && m_nStartX == 0) {
        m_pMap->SetCenter(m_nDestX, m_nDestY);
    } else if (m_nStartX != 0 && m_nDestX == 0) {
        m_pMap->SetCenter(m_nStartX, m_nStartY);
    } else if (QPoint c; RegionDefault(m_app.m_nServer, c)) {
        m_pMap->SetCenter(c.x(), c.y());
    }
}

// Centres on the rider, draws the route to the place COrderMapPage::Leg() picks, and sends the
// marker with the distance to it. The marker goes out at once for a straight distance or no leg,
// and after a background measurement otherwise.
void CDlgRiderPos::DrawRider(bool first)
{
    m_pMap->SetCenter(m_nRiderX, m_nRiderY);
    tagOrderMapContent content;
    content.nState = m_nState;
    content.nStartX = m_nStartX;
    content.nStartY = m_nStartY;
    content.nDestX = m_nDestX;
    content.nDestY = m_nDestY;
    const COrderMapPage::tagLeg leg = COrderMapPage::Leg(content);
    if (m_app.m_nOrderMapType == 0 && leg.bRoute)
        m_pMap->SearchRoute(m_nRiderX, m_nRiderY, leg.x, leg.y);
    if (first && m_app.m_nOrderMapType == 1)
        m_pMap->DeleteShape(QString(), QString());
    const int serial = m_nSerial;
    if (!leg.bRoute || !m_app.MeasuresByRoute()) {
        // Without a leg there is no target to measure to, so the distance is 0.
        const double km = leg.bRoute ? CPloverApp::GetStraightDistance(leg.x, leg.y, m_nRiderX, m_nRiderY) : 0.0;
        SendRiderMarker(km, leg.strWord, serial);
        return;
    }
    // The car route is asked in the background; the marker follows its answer
    // unless the window has moved on by then.
    auto km = std::make_shared<float>(0.0f);
    // The worker gets copies of the coordinates and never touches the window. It shares only the
    // km value, which it writes before finished is emitted and which the handler reads after that,
    // so no lock is needed.
    const int x1 = leg.x, y1 = leg.y, x2 = m_nRiderX, y2 = m_nRiderY;
    QThread* worker = QThread::create([km, x1, y1, x2, y2] { *km = CPloverApp::GetRouteDistance(x1, y1, x2, y2); });
    // A count and not a flag, because a refresh can start a second measurement while the first
    // still runs.
    ++m_nMeasuring;
    // Having the window as context runs the handler in the window's thread and drops the
    // connection if the window is destroyed. The count goes down before the serial is checked, so
    // outdated measurements are counted off too.
    connect(worker, &QThread::finished, this, [this, km, word = leg.strWord, serial] {
        --m_nMeasuring;
        SendRiderMarker(*km, word, serial);
    });
    // The thread has no parent, so this connection is what frees it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}

// Sends the marker unless a refresh has happened since the work began. If serial 7 was being
// measured and a refresh made it 8, the result for 7 ends here. A matching serial also means the
// rider members still belong to that drawing.
void CDlgRiderPos::SendRiderMarker(double km, const QString& word, int serial)
{
    if (serial != m_nSerial || !m_pMap)
        return;
    int carKind = 0, orders = 0;
    if (CPloverDoc* doc = m_app.Document()) {
        // The lock covers just the copying of the two numbers. A rider who left the active map
        // during the measurement gets no marker.
        std::lock_guard<std::recursive_mutex> lock(doc->m_csSimpleOrder);
        auto it = doc->m_mapActiveRider.find(m_nRiderID);
        if (it == doc->m_mapActiveRider.end() || !it->second)
            return;
        carKind = it->second->m_nCarType;
        orders = it->second->m_nOrderCount;
    }
    MapRider rider;
    rider.x = m_nRiderX;
    rider.y = m_nRiderY;
    rider.strImage = CMapScript::RiderImage(carKind, orders >= 1);
    rider.nRiderNo = m_nRiderNo;
    rider.strName = m_strRiderName;
    rider.strStateWord = word;
    rider.fDistance_km = km;
    m_pMap->ExecScript(CMapScript::AddRiderOrderMap(m_app.m_nOrderMapType, CMapPageServer::Hosts().strImageHost, rider));
}

// The three centre buttons do nothing while there is no map or the place has no position, so they
// need not be disabled.
void CDlgRiderPos::OnCentreStart()
{
    if (m_pMap && m_nStartX != 0)
        m_pMap->SetCenter(m_nStartX, m_nStartY);
}

void CDlgRiderPos::OnCentreDest()
{
    if (m_pMap && m_nDestX != 0)
        m_pMap->SetCenter(m_nDestX, m_nDestY);
}

void CDlgRiderPos::OnCentreRider()
{
    if (m_pMap && m_nRiderX != 0)
        m_pMap->SetCenter(m_nRiderX, m_nRiderY);
}

// --- address ---

QString CDlgRiderPos::AddressOfAnswer(const QByteArray& body)
{
    // A bad answer gives an empty text. Every occurrence of the country prefix is removed, so "한국
    // 서울" becomes "서울".
    const CGeocodeResult r = CAddressService::ReadGeocode(QString::fromUtf8(body));
    QString address = r.bBadAnswer ? QString() : r.strAddress;
    return address.remove(QStringLiteral("한국 "));
}

// Starts one background request for the rider's position and replaces any that is still running.
// The field is emptied first, so an old address never stands beside a new position.
void CDlgRiderPos::LookupAddress()
{
    // The button can start a second lookup without a refresh, so both would have the same serial;
    // the abort gives the earlier one an error, and that is why its answer is dropped.
    if (m_pGeoReply)
        m_pGeoReply->abort();
    m_strPosition.clear();
    Edit(724)->clear();
    if (m_nRiderX == 0)
        return;
    const QPointF ll = CPloverApp::MapToLonLat(m_nRiderX, m_nRiderY);
    const QUrl url = CAddressService::GeocodeUrl(float(ll.x()), float(ll.y()));
    // The network manager also opens other schemes, such as local files, so anything but http and
    // https stops here.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return;
    QNetworkReply* reply = m_net->get(
        CAddressService::NewRequest(url, {{"User-Agent", "My Session"}}, CAddressService::Redirects::Keep));
    m_pGeoReply = reply;
    const int serial = m_nSerial;
    // Shared by the handlers below: it prevents a second abort and tells the last handler that the
    // limit was passed.
    auto tooLong = std::make_shared<bool>(false);
    auto cap = [reply, tooLong] {
        // Nothing reads from the reply before it finishes, so bytesAvailable() is the whole amount
        // received so far. 20000 bytes pass, 20001 do not. This also catches answers that declare
        // no length.
        if (!*tooLong && reply->bytesAvailable() > kMaxAnswer_bytes) {
            *tooLong = true;
            reply->abort();
        }
    };
    // A declared length above the limit ends the request before the body is loaded.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLong] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > kMaxAnswer_bytes && !*tooLong) {
            *tooLong = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, cap);
    // The reply is the timer's context, so a reply already deleted is not aborted later.
    QTimer::singleShot(CAddressService::TimeoutMs(), reply, [reply] { reply->abort(); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, serial, tooLong] {
        // Deletion is deferred because this runs inside the reply's own signal.
        reply->deleteLater();
        // By now the member may point to a newer request, which must stay registered.
        if (m_pGeoReply == reply)
            m_pGeoReply = nullptr;
        OnAddressAnswer(reply, serial, *tooLong);
    });
}

void CDlgRiderPos::OnAddressAnswer(QNetworkReply* reply, int serial, bool tooLong)
{
    // an answer for a rider or order no longer shown, or not whole, is dropped
    if (serial != m_nSerial || tooLong || reply->error() != QNetworkReply::NoError)
        return;
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    // Reading one byte more than allowed tells an answer that is too long from one that fits
    // exactly, so a cut body is never parsed.
    const QByteArray body = reply->read(kMaxAnswer_bytes + 1);
    if (body.size() > kMaxAnswer_bytes)
        return;
    m_strPosition = AddressOfAnswer(body);
    // Written straight to the field: DoDataExchange(false) would also put m_strMessage back over
    // text being typed while the lookup ran.
    Edit(724)->setText(m_strPosition);
}

// --- messages ---

void CDlgRiderPos::OnSendSms()
{
    DoDataExchange(true);
    m_console->OnSendSms();
    // The console works on the edit itself and may change it. Reading it again keeps m_strMessage
    // equal to the box, or the next exchange would bring the old text back. The saved-text
    // handlers do this for the same reason.
    DoDataExchange(true);
}

void CDlgRiderPos::OnSendTerminal()
{
    DoDataExchange(true);
    m_console->OnSendTerminal();
}

void CDlgRiderPos::OnAddMessage()
{
    DoDataExchange(true);
    m_savedTexts->OnAdd();
    DoDataExchange(true);
}

void CDlgRiderPos::OnDeleteMessage()
{
    m_savedTexts->OnDelete();
    DoDataExchange(true);
}

void CDlgRiderPos::OnMessageSelected()
{
    m_savedTexts->OnSelected();
    DoDataExchange(true);
}

void CDlgRiderPos::OnSign()
{
    CDlgSign dlg(m_app, this);
    dlg.m_nOrderID = m_nOrderID;
    dlg.m_nRiderID = m_nRiderID;
    dlg.m_nKind = 1;
    dlg.m_strDistrict = m_strStartDong;
    // The button's state dates from the last refresh, so the order may have left the document
    // since; Order() then gives null here.
    dlg.SetOrder(Order());
    m_app.RunModal(dlg);
}

// Reuses one window for all calls; app and board matter only when it is created. The ids are set
// before Refresh(), which reads them.
void CDlgRiderPos::Open(CPloverApp& app, QWidget* board, int riderID, int orderID)
{
    // QPointer turns null when the window is destroyed, for instance along with its parent board,
    // and the next call then creates a new one.
    static QPointer<CDlgRiderPos> s_window;
    if (!s_window) {
        s_window = new CDlgRiderPos(app, board);
        s_window->setWindowFlag(Qt::Window);
    }
    s_window->m_nRiderID = riderID;
    s_window->m_nOrderID = orderID;
    s_window->Refresh();
    s_window->show();
    s_window->raise();
}
