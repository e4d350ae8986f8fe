/*
 * Shows one rider in a window of its own: details loaded through CRiderService, orders from the
 * document. m_nRiderID has to be set before the first show, when OnInitDialog calls ShowRider.
 * ShowRider compares the call centre of the rider's company with the application's and fills memo,
 * limits, choices and orders only when they match. Values are collected in members and
 * DoDataExchange writes them to the controls in one go. Closing the window hands its slot number
 * to m_fnFreeSlot.
 */
#include "dispatch/CDlgRiderCall.h"

#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CRecordRiderFind.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CDispatchService.h"
#include "services/CRiderService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The edit is not kept in a member, so the object name made from the id is what Edit() finds it by
// later. Text is set together with Base so that the writing stays black on the light background
// whatever the system palette is.
QLineEdit* Field(QWidget* parent, int id, const QColor& back)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, Qt::black);
    e->setPalette(p);
    return e;
}

const QColor kCallerBack(255, 153, 203);
const QColor kNameBack(254, 255, 153);
const QColor kRiderBack(235, 235, 254);

} // namespace

CDlgRiderCall::CDlgRiderCall(CPloverDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_app(doc.App())
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사 전화"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(532, 453); // 355 x 279 dialog units
    CPloverApp::PaintDialogBackground(this);

    auto* g = new QGridLayout(this);
    auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    g->addWidget(label("수신번호"), 0, 0);
    auto* caller = Field(this, IDC_CALLER, kCallerBack);
    caller->setAlignment(Qt::AlignCenter);
    g->addWidget(caller, 0, 1, 1, 3);
    g->addWidget(label("기사명"), 0, 4);
    g->addWidget(Field(this, IDC_NAME, kNameBack), 0, 5, 1, 3);

    g->addWidget(label("소속사"), 1, 0);
    g->addWidget(Field(this, IDC_COMPANY, kRiderBack), 1, 1);
    g->addWidget(label("사번"), 1, 2);
    g->addWidget(Field(this, IDC_RIDER_NO, kRiderBack), 1, 3);
    g->addWidget(label("PDA번호"), 1, 4);
    g->addWidget(Field(this, IDC_PDA, kRiderBack), 1, 5, 1, 3);

    g->addWidget(label("충전금"), 2, 0);
    g->addWidget(Field(this, IDC_BALANCE, kRiderBack), 2, 1);
    // The four limits share columns 2 to 7 of the grid row in a layout of their own, so their
    // widths do not depend on the columns above and below.
    auto* limits = new QHBoxLayout;
    limits->addWidget(label("공유제한"));
    limits->addWidget(Field(this, IDC_SHARE_MIN, kRiderBack));
    limits->addWidget(label("분간"));
    limits->addWidget(Field(this, IDC_SHARE_COUNT, kRiderBack));
    limits->addWidget(label("건"));
    limits->addWidget(label("배차제한"));
    limits->addWidget(Field(this, IDC_BAECHA_MIN, kRiderBack));
    limits->addWidget(label("분간"));
    limits->addWidget(Field(this, IDC_BAECHA_COUNT, kRiderBack));
    limits->addWidget(label("건"));
    g->addLayout(limits, 2, 2, 1, 6);

    g->addWidget(label("차종"), 3, 0);
    // Both boxes start empty. FillChoices fills them, and it runs just for riders of the
    // application's own call centre.
    m_pCarType = new QComboBox(this);
    m_pCarType->setObjectName(QString::number(IDC_CARTYPE));
    g->addWidget(m_pCarType, 3, 1);
    g->addWidget(label("배차그룹"), 3, 2);
    m_pGroup = new QComboBox(this);
    m_pGroup->setObjectName(QString::number(IDC_GROUP));
    g->addWidget(m_pGroup, 3, 3);

    g->addWidget(label("기사메모"), 4, 0);
    m_pMemo = new QPlainTextEdit(this);
    m_pMemo->setObjectName(QString::number(IDC_MEMO));
    m_pMemo->setReadOnly(true);
    m_pMemo->setFixedHeight(40);
    QPalette p = m_pMemo->palette();
    p.setColor(QPalette::Base, kRiderBack);
    m_pMemo->setPalette(p);
    g->addWidget(m_pMemo, 4, 1, 1, 7);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    g->addWidget(m_pGrid, 5, 0, 1, 8);
    g->setRowStretch(5, 1);

    m_pClose = new QPushButton(QStringLiteral("닫 기"), this);
    m_pClose->setObjectName(QString::number(IDC_CLOSE));
    m_pClose->setAutoDefault(false);
    m_pClose->setMinimumHeight(36);
    g->addWidget(m_pClose, 6, 0, 1, 8);
    // close() sends a close event, and closeEvent is where the slot is given back.
    connect(m_pClose, &QPushButton::clicked, this, [this] { close(); });
}

// Destroyed with the frame, whose pool lets go of it by itself.
CDlgRiderCall::~CDlgRiderCall() = default;

// The position in the list is the vehicle code: m_nCarType 3 selects 밴. Unlike the box of the
// board window there is no entry for every vehicle in front, so the codes are not shifted by one.
// A changed order would show riders with the wrong vehicle.
QStringList CDlgRiderCall::CarTypeTexts()
{
    return {QStringLiteral("오토바이"), QStringLiteral("다마스"), QStringLiteral("라보"),
            QStringLiteral("밴"),       QStringLiteral("지하철"), QStringLiteral("트럭")};
}

// Finds an edit by the object name Field gave it. Callers use the result unchecked, so pass only
// ids created through Field; the memo, for one, is a QPlainTextEdit and would come back as null.
QLineEdit* CDlgRiderCall::Edit(int id) const
{
    return findChild<QLineEdit*>(QString::number(id));
}

void CDlgRiderCall::showEvent(QShowEvent* event)
{
    // Runs on the first show only. A window shown again keeps its columns, and nothing here loads
    // another rider into it: that takes a call to ShowRider.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderCall::OnInitDialog()
{
    m_bInitialised = true;
    m_fontLarge = QFont(QStringLiteral("굴림"));
    m_fontLarge.setPixelSize(18);
    m_fontLarge.setBold(true);
    int index = 0;
    for (const auto& [caption, width] : std::initializer_list<std::pair<const char*, int>>{
             {"상태", 65}, {"배차", 55}, {"픽업", 55}, {"완료", 55}, {"출발지", 80}, {"도착지", 80}, {"금액", 70}})
        m_pGrid->AddColumn(new CReportColumn(index++, QString::fromUtf8(caption), width));
    CReportModel* model = m_pGrid->GetModel();
    model->SetSortColumn(model->FindColumn(1), false); // 배차, newest first
    // The totals row is shown.
    model->ShowFooterRecords(true);
    // Without a rider id nothing is loaded and the fields stay blank.
    if (m_nRiderID > 0)
        ShowRider();
    // LoadOrders has already populated the grid for a rider of the own call centre; this covers
    // the ways through that never reach it.
    m_pGrid->Populate();
    Edit(IDC_CALLER)->setFont(m_fontLarge);
    Edit(IDC_NAME)->setFont(m_fontLarge);
}

void CDlgRiderCall::DoDataExchange(bool save)
{
    if (save)
        return; // nothing in the window is saved
    Edit(IDC_CALLER)->setText(m_strCallerNo);
    Edit(IDC_NAME)->setText(m_strName);
    Edit(IDC_COMPANY)->setText(m_strCompany);
    Edit(IDC_RIDER_NO)->setText(m_strRiderNo);
    Edit(IDC_PDA)->setText(m_strPda);
    Edit(IDC_BALANCE)->setText(m_strBalance);
    m_pMemo->setPlainText(m_strMemo);
    // Limits are written as digits even when they are 0, so another call centre's rider shows 0 in
    // all four.
    Edit(IDC_SHARE_MIN)->setText(QString::number(m_nShareMinutes));
    Edit(IDC_SHARE_COUNT)->setText(QString::number(m_nShareCount));
    Edit(IDC_BAECHA_MIN)->setText(QString::number(m_nBaechaMinutes));
    Edit(IDC_BAECHA_COUNT)->setText(QString::number(m_nBaechaCount));
}

void CDlgRiderCall::ShowRider()
{
    // The id goes in first, because the object is all LoadRiderDetail is given to tell which rider
    // to read. The company lookup below in turn needs the company id from the loaded detail.
    m_rider.m_nRiderID = m_nRiderID;
    CRiderService(m_app).LoadRiderDetail(m_rider);
    const auto company = m_doc.m_mapAllCompany.find(m_rider.m_nCompanyID);
    if (company != m_doc.m_mapAllCompany.end() && company->second) {
        const CObjCompany& c = *company->second;
        m_strCompany = c.m_strName;
        if (c.m_nCenterCode == m_app.m_company.m_nCenterCode) {
            m_strMemo = m_rider.m_strMemo;
            m_nShareMinutes = m_rider.m_nShareDelayMinutes;
            m_nShareCount = m_rider.m_nShareDelayCount;
            m_nBaechaMinutes = m_rider.m_nOwnDelayMinutes;
            m_nBaechaCount = m_rider.m_nOwnDelayCount;
            FillChoices();
            LoadOrders();
        } else {
            // Another call centre's rider: no memo, limits, vehicle or orders.
            m_strMemo.clear();
            m_nShareMinutes = m_nShareCount = m_nBaechaMinutes = m_nBaechaCount = 0;
            m_pGroup->addItem(QStringLiteral("배차 그룹 선택"), 0);
            m_pGroup->setCurrentIndex(m_pGroup->count() - 1);
        }
    } else {
        // A company the document does not know counts as neither own nor foreign: memo, limits,
        // choices and orders are passed over and only the fields below are set.
        m_strCompany = QStringLiteral("-");
    }
    m_strName = m_rider.m_strName;
    m_strRiderNo = QString::number(m_rider.m_nRiderNo);
    m_strPda = m_rider.m_strPdaPhone;
    m_strBalance = FormatMoney(m_rider.m_nBalance);
    // Comes last because it writes all the edits at once; a member set after it would not appear.
    DoDataExchange(false);
}

// Works from m_rider, so the detail must be loaded first. Both boxes are cleared before filling,
// or a second rider would add the entries again.
void CDlgRiderCall::FillChoices()
{
    m_pCarType->clear();
    m_pCarType->addItems(CarTypeTexts());
    // A code outside the list selects nothing. With six entries, code 5 selects 트럭, while 6 or -1
    // gives index -1 and an empty box.
    m_pCarType->setCurrentIndex(m_rider.m_nCarType >= 0 && m_rider.m_nCarType < m_pCarType->count()
                                    ? m_rider.m_nCarType
                                    : -1);
    m_pGroup->clear();
    m_pGroup->addItem(QStringLiteral("배차 그룹 선택"), 0);
    // The groups of the rider's company; a failed call leaves the first entry alone.
    const auto groups = CDispatchService(m_app).BaechaGroupsOf(m_rider.m_nCompanyID);
    if (groups)
        for (const auto& g : *groups)
            m_pGroup->addItem(g.strName, g.nGroupID);
    // A negative id shows the first entry, and so does 0, since that entry carries 0 as its data.
    // An id that is not in the list, as after a failed call, makes findData return -1 and leaves
    // the box without a selection.
    if (m_rider.m_nBaechaGroupID < 0)
        m_pGroup->setCurrentIndex(0);
    else
        m_pGroup->setCurrentIndex(m_pGroup->findData(m_rider.m_nBaechaGroupID));
}

// Rebuilds the rows from the document's active rider, not from the m_mapRiderOrder list that
// CDlgRiderBaecha reads. It can be called on its own, as it populates the grid at the end. A rider
// missing from the map gets no rows and totals of 0.
void CDlgRiderCall::LoadOrders()
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    int count = 0;
    int total = 0;
    const auto it = m_doc.m_mapActiveRider.find(m_nRiderID);
    if (it != m_doc.m_mapActiveRider.end() && it->second) {
        // A row needs an order that names this rider and has state 3, 4 or 5. Orders in states 2,
        // 4 and 5 with fares 3000, 5000 and 7000 give two rows, count 2 and total 12000.
        for (const CObjSmplOrder* o : it->second->m_listOrder) {
            // Completed orders are no longer the rider's work: no row, and
            // the totals row adds up the rows it stands under.
            if (!o || o->m_nRiderID != m_nRiderID || o->m_nState < 3 || o->m_nState > 5)
                continue;
            m_pGrid->AddRecord(new CRecordRiderBaecha(*o));
            total += o->m_nTotalFare;
            ++count;
        }
    }
    // The first load adds the totals row and later ones change its numbers, so there is one
    // however often the orders are read. The cast depends on that footer being a
    // CRecordRiderBaecha.
    if (model->GetFooterRecordCount() == 0)
        model->AddFooterRecord(new CRecordRiderBaecha(count, total));
    else
        static_cast<CRecordRiderBaecha*>(model->GetFooterRecord(0))->SetTotal(count, total);
    m_pGrid->Populate();
}

// Does nothing unless a callback is set and the slot is 0 or higher. m_nSlot is not reset here, so
// a further close reports the same number unless the owner has changed it.
void CDlgRiderCall::FreeSlot()
{
    if (m_fnFreeSlot && m_nSlot >= 0)
        m_fnFreeSlot(m_nSlot);
}

void CDlgRiderCall::closeEvent(QCloseEvent* event)
{
    // The owner is told before the base class handles the event, so the window is not yet hidden
    // when the callback runs.
    FreeSlot();
    QDialog::closeEvent(event);
}

void CDlgRiderCall::keyPressEvent(QKeyEvent* event)
{
    // Enter does nothing; Escape closes like the close box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key and returning keeps it from QDialog, which would look for a default
        // button to click, and from the parent widget.
        event->accept();
        return;
    }
    // QDialog's own Escape handling calls reject(). Going through close() takes the same way as
    // the button, so closeEvent runs and the slot is freed.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
