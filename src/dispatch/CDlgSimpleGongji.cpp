/*
 * Shows one order's pickup and destination details together with its rider's card and current
 * orders, and lets the user message the rider or change the order's remark. Open copies the order
 * into members, and the first show event writes them to the controls and loads the rider and the
 * saved phrases. Members and controls are separate copies that DoDataExchange synchronises: true
 * reads the two editable texts, false overwrites the controls. Sending is delegated to a message
 * console and phrase handling to a saved-text list, both working directly on this dialog's
 * widgets.
 */
#include "dispatch/CDlgSimpleGongji.h"

#include "controls/CRecordDetect.h"
#include "controls/CRiderMsgConsole.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/COrderService.h"
#include "services/CRiderService.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The order's texts: control, label, field.
struct OrderText {
    int id;
    const char* label;
    // A pointer to member, so one table drives both the creation of the controls and the copying
    // of the order's values in SetOrder.
    QString COrderFields::*field;
    bool multiLine;
};
// Exactly seven entries, as the constructor's helper takes an array of that size and SetOrder
// loops to seven. The multi-line entry stays last: at index 6 it begins a row of its own and can
// span the remaining columns.
const OrderText kStartTexts[] = {
    {920, "상호", &COrderFields::m_strStartName, false},  {924, "부 서", &COrderFields::m_strStartDept, false},
    {927, "출발동", &COrderFields::m_strStartDong, false}, {912, "담당", &COrderFields::m_strStartPerson, false},
    {931, "전 화", &COrderFields::m_strStartPhone, false}, {2017, "내선", &COrderFields::m_strStartPhone2, false},
    {925, "약 도", &COrderFields::m_strStartGuide, true}};
const OrderText kDestTexts[] = {
    {817, "상호", &COrderFields::m_strDestName, false},  {821, "부 서", &COrderFields::m_strDestDept, false},
    {826, "도착동", &COrderFields::m_strDestDong, false}, {815, "담당", &COrderFields::m_strDestPerson, false},
    {932, "전 화", &COrderFields::m_strDestPhone, false}, {2018, "내선", &COrderFields::m_strDestPhone2, false},
    {823, "약 도", &COrderFields::m_strDestGuide, true}};

// Writes to a line edit or a plain text edit; a null pointer or another kind of widget is ignored,
// since qobject_cast yields null for it.
void SetText(QWidget* w, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        // Setting the same text again would still reset the cursor and the undo history, so an
        // unchanged editor is left alone.
        if (p->toPlainText() != text)
            p->setPlainText(text);
    }
}

} // namespace

CDlgSimpleGongji::CDlgSimpleGongji(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgSimpleGongji"));
    setWindowTitle(QStringLiteral("기사 공지"));
    resize(624, 416); // 416 x 256 dialog units
    auto* layout = new QGridLayout(this);
    // Builds one titled box of read-only fields and registers each field under its control ID,
    // which is how DoDataExchange finds it later.
    auto group = [this](const char* title, const OrderText (&texts)[7]) {
        auto* box = new QGroupBox(QString::fromUtf8(title), this);
        auto* g = new QGridLayout(box);
        for (int i = 0; i < 7; ++i) {
            const OrderText& t = texts[i];
            QWidget* w;
            if (t.multiLine) {
                auto* p = new QPlainTextEdit(box);
                p->setReadOnly(true);
                p->setMaximumHeight(40);
                w = p;
            } else {
                auto* e = new QLineEdit(box);
                e->setReadOnly(true);
                w = e;
            }
            w->setObjectName(QString::number(t.id));
            m_controls.insert(t.id, w);
            // Two label and field pairs per row: entry 3 goes to row 1 with its label in column 2
            // and its field in column 3.
            const int row = i / 2, col = (i % 2) * 2;
            g->addWidget(new QLabel(QString::fromUtf8(t.label), box), row, col);
            g->addWidget(w, row, col + 1, 1, t.multiLine ? 3 : 1);
        }
        return box;
    };
    layout->addWidget(group("출발지", kStartTexts), 0, 0, 1, 2);
    layout->addWidget(group("도착지", kDestTexts), 0, 2, 1, 3);

    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("880"));
    m_remark->setMaximumHeight(44);
    m_remarks = new QComboBox(this);
    m_remarks->setObjectName(QStringLiteral("654"));
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("867"));
    m_message->setMaximumHeight(44);
    m_counter = new QLabel(QStringLiteral("0"), this);
    m_counter->setObjectName(QStringLiteral("1165"));
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QStringLiteral("990"));
    // The ID is parsed back from the object name, so these names must stay numeric; otherwise
    // toInt() gives 0 and the widgets would share one key.
    for (QWidget* w : {static_cast<QWidget*>(m_remark), static_cast<QWidget*>(m_remarks),
                       static_cast<QWidget*>(m_message), static_cast<QWidget*>(m_counter),
                       static_cast<QWidget*>(m_grid)})
        m_controls.insert(w->objectName().toInt(), w);
    auto button = [this](int id, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::number(id));
        // Keeps Enter from clicking a button, which could send a message or change the remark
        // unintentionally.
        b->setAutoDefault(false);
        m_controls.insert(id, b);
        return b;
    };
    QPushButton* apply = button(2136, "적용");
    QPushButton* add = button(456, "추가");
    QPushButton* del = button(457, "삭제");
    QPushButton* sms = button(507, "SMS\n전송");
    QPushButton* pda = button(481, "PDA\n전송");

    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(new QLabel(QStringLiteral("적요"), this));
    remarkRow->addWidget(m_remark, 1);
    remarkRow->addWidget(apply);
    auto* phrases = new QGridLayout;
    phrases->addWidget(add, 0, 0);
    phrases->addWidget(del, 0, 1);
    phrases->addWidget(m_remarks, 1, 0, 1, 2);
    remarkRow->addLayout(phrases, 1);
    layout->addLayout(remarkRow, 1, 0, 1, 5);

    auto* rider = new QGridLayout;
    const std::pair<int, const char*> riderFields[] = {{953, "소속사"}, {794, "소속사 전화"}, {963, "기사명"},
                                                       {964, "사번"},   {965, "휴대폰"},      {956, "PDA"},
                                                       {717, "등록일"}, {966, "충전금"}};
    int row = 0;
    for (const auto& [id, label] : riderFields) {
        QWidget* w;
        // The registration date gets a date editor, disabled because it is for display only.
        // DoDataExchange does not write it; LoadRider sets it directly.
        if (id == 717) {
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
        w->setObjectName(QString::number(id));
        m_controls.insert(id, w);
        rider->addWidget(new QLabel(QString::fromUtf8(label), this), row, 0);
        rider->addWidget(w, row, 1);
        ++row;
    }
    layout->addLayout(rider, 2, 0, 3, 1);
    auto* counterRow = new QHBoxLayout;
    counterRow->addStretch(1);
    counterRow->addWidget(m_counter);
    counterRow->addWidget(new QLabel(QStringLiteral("Byte"), this));
    layout->addLayout(counterRow, 2, 1, 1, 4);
    layout->addWidget(m_message, 3, 1, 1, 2);
    layout->addWidget(sms, 3, 3);
    layout->addWidget(pda, 3, 4);
    layout->addWidget(m_grid, 4, 1, 1, 4);
    layout->setRowStretch(4, 1);

    m_console = new CRiderMsgConsole(app, m_message, m_counter, this);
    // Passed as callbacks instead of values, because LoadRider and ClearRider change the rider and
    // the mobile number after the console has been built.
    m_console->m_fnRiderID = [this] { return m_nRiderID; };
    m_console->m_fnMobile = [this] { return m_strMobile; };
    // Rebuilds the order grid from the document, so the list reflects the orders as they stand
    // after a send.
    m_console->m_fnAfterSend = [this] { LoadRiderOrders(); };
    m_console->m_bClearAfterTerminal = true;
    m_remarkTexts = CSavedTextList::ForRemarks(app, m_remarks, m_remark, this);

    connect(sms, &QPushButton::clicked, this, [this] { OnSendSms(); });
    connect(pda, &QPushButton::clicked, this, [this] { OnSendTerminal(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAddRemark(); });
    connect(del, &QPushButton::clicked, this, [this] { OnDeleteRemark(); });
    connect(apply, &QPushButton::clicked, this, [this] { OnApplyRemark(); });
}

std::function<void(CDlgSimpleGongji&)> CDlgSimpleGongji::s_fnRun;

// Runs the dialog for one order and returns when it closes. The dialog lives on the stack, so
// nothing may keep a pointer to it afterwards. If s_fnRun is set it receives the dialog in place
// of the modal run, with the order set but the first-show initialisation not yet done.
void CDlgSimpleGongji::Open(CPloverApp& app, const CObjOrder& order, QWidget* parent)
{
    CDlgSimpleGongji dlg(app, parent);
    dlg.SetOrder(order);
    if (s_fnRun)
        s_fnRun(dlg);
    else
        app.RunModal(dlg);
}

void CDlgSimpleGongji::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// Copies what the dialog needs, so the order itself is not referenced afterwards. An ID of zero or
// less is ignored and the earlier values stay. Only members change here; the controls follow at
// the next DoDataExchange(false).
void CDlgSimpleGongji::SetOrder(const CObjOrder& order)
{
    if (order.m_nOrderID <= 0)
        return;
    m_nOrderID = order.m_nOrderID;
    m_nRiderID = order.m_nRiderID;
    // The braced list reduces each table to a pointer and loses its length, hence the literal 7 in
    // the inner loop.
    for (const auto& texts : {kStartTexts, kDestTexts})
        for (int i = 0; i < 7; ++i)
            m_orderTexts[texts[i].id] = order.*(texts[i].field);
    m_strRemark = order.m_strRemark;
}

void CDlgSimpleGongji::OnInitDialog()
{
    // Set before anything else so that this runs once per dialog; a second run would add the four
    // columns again.
    m_bInitialised = true;
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("상태"), 70));
    m_grid->AddColumn(new CReportColumn(1, QStringLiteral("출발동"), 85));
    m_grid->AddColumn(new CReportColumn(2, QStringLiteral("도착동"), 85));
    m_grid->AddColumn(new CReportColumn(3, QStringLiteral("경과시간"), 70));
    m_grid->Populate();
    DoDataExchange(false);
    // LoadRider would treat a missing rider as a reset, and ClearRider also blanks the order's
    // texts. Skipping the call keeps the order visible when it has no rider yet.
    if (m_nRiderID > 0)
        LoadRider(m_nRiderID);
    // the phrases are there from the start, so that 추가 tests against them
    LoadRemarks();
}

// Moves data between members and controls. Saving reads only the message and the remark, the two
// texts the user can edit. The other direction overwrites those two as well, so anything typed
// since the last save is replaced by the member's value.
void CDlgSimpleGongji::DoDataExchange(bool save)
{
    if (save) {
        m_strMessage = m_message->toPlainText();
        m_strRemark = m_remark->toPlainText();
        return;
    }
    // The map is keyed by control ID. An ID without a control yields a null widget, which SetText
    // ignores.
    for (auto it = m_orderTexts.cbegin(); it != m_orderTexts.cend(); ++it)
        SetText(m_controls.value(it.key()), it.value());
    SetText(m_controls.value(953), m_strRiderCompany);
    SetText(m_controls.value(963), m_strRiderName);
    SetText(m_controls.value(794), m_strCompanyTel);
    SetText(m_controls.value(965), m_strMobile);
    SetText(m_controls.value(956), m_strPda);
    SetText(m_controls.value(964), QString::number(m_nRiderNo));
    SetText(m_controls.value(966), FormatMoney(m_nBalance));
    SetText(m_message, m_strMessage);
    SetText(m_remark, m_strRemark);
}

// Switches the dialog to another rider; an ID below 1 clears it instead. The new ID is stored
// before the orders are listed, because LoadRiderOrders filters by it.
void CDlgSimpleGongji::LoadRider(int riderID)
{
    if (riderID < 1) {
        ClearRider();
        return;
    }
    m_nRiderID = riderID;
    const auto card = CRiderService(m_app).RiderCard(riderID);
    if (card) {
        m_strRiderCompany = card->strCompany;
        m_strRiderName = card->strName;
        m_nRiderNo = card->nRiderNo;
        m_strPda = card->strPda;
        m_strMobile = card->strMobile;
        m_nBalance = card->nBalance;
        m_date->setDateTime(card->dtRegistered);
        m_strCompanyTel = card->strCompanyTel;
    }
    // Emptied before the exchange below, so the editor is emptied too and a text written for one
    // rider is not carried over to the next.
    m_strMessage.clear();
    DoDataExchange(false);
    LoadRiderOrders();
}

void CDlgSimpleGongji::ClearRider()
{
    m_nRiderID = m_nRiderNo = m_nBalance = 0;
    m_strRiderCompany.clear();
    m_strRiderName.clear();
    m_strPda.clear();
    m_strMobile.clear();
    m_strCompanyTel.clear();
    m_grid->GetModel()->RemoveAllRecords();
    m_grid->Populate();
    // Blanks the values but keeps the keys. DoDataExchange walks this map, so removing the entries
    // would leave the old texts standing in their controls.
    for (auto it = m_orderTexts.begin(); it != m_orderTexts.end(); ++it)
        it.value().clear();
    DoDataExchange(false);
}

// Rebuilds the grid from the orders already held by the document, without a service call. It lists
// this rider's orders in states 3, 4 and 5 and skips null entries; with no document open the grid
// ends up empty.
void CDlgSimpleGongji::LoadRiderOrders()
{
    m_grid->GetModel()->RemoveAllRecords();
    if (const CPloverDoc* doc = m_app.Document())
        for (const auto& [id, o] : doc->m_mapOrder)
            if (o && o->m_nRiderID == m_nRiderID && o->m_nState >= 3 && o->m_nState <= 5)
                m_grid->AddRecord(new CRecordDetectOrder(*o, 0));
    // Needed after the records change, including when none were added, so the view matches the
    // model.
    m_grid->Populate();
}

void CDlgSimpleGongji::LoadRemarks()
{
    m_remarkTexts->Load();
}

void CDlgSimpleGongji::OnSendSms()
{
    // Saved before the console runs and again after it, so that m_strMessage also follows a change
    // the console makes to the editor. Otherwise a later DoDataExchange(false) would bring the old
    // text back.
    DoDataExchange(true);
    m_console->OnSendSms();
    DoDataExchange(true);
}

void CDlgSimpleGongji::OnSendTerminal()
{
    DoDataExchange(true);
    m_console->OnSendTerminal();
    DoDataExchange(true);
}

void CDlgSimpleGongji::OnAddRemark()
{
    DoDataExchange(true);
    m_remarkTexts->OnAdd();
    DoDataExchange(true);
}

void CDlgSimpleGongji::OnDeleteRemark()
{
    m_remarkTexts->OnDelete();
    // Takes over whatever the phrase list has left in the remark editor.
    DoDataExchange(true);
}

void CDlgSimpleGongji::OnRemarkSelected()
{
    m_remarkTexts->OnSelected();
    DoDataExchange(true);
}

void CDlgSimpleGongji::OnApplyRemark()
{
    // Without this the service would receive the remark as last saved, not the text now in the
    // editor.
    DoDataExchange(true);
    const CResult<QString> r = COrderService(m_app).SetOrderRemark(m_nOrderID, m_app.m_nUserID, m_strRemark);
    // Either outcome is reported: the returned text on success, the error message on failure. The
    // dialog stays open in both cases.
    AfxMessageBox(r ? r.Value() : r.Message());
}
