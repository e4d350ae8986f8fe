/*
 * Runs a modal window that finds riders near an order's start and hands one or more orders to the
 * chosen rider, by terminal or by SMS. The opener sets the public members first; the first show
 * loads the orders, searches riders and prepares the message text. ReadControls and WriteControls
 * carry values between widgets and members, so steps that change a member and show it read the
 * widgets first. Picking a row sets m_nRiderID, on which the rider's details, his order list and
 * the dispatch all depend. The dispatch works through m_arrOrders, remembers finished orders in
 * m_setDone, and closes the window unless a check or a refusal stops it.
 */
#include "dispatch/CDlgRiderFind.h"

#include "controls/SmsCallbacks.h"

#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjSmplOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CDlgSetBachaSms.h"
#include "dispatch/CRecordRiderFind.h"
#include "dispatch/DispatchTemplate.h"
#include "dispatch/DispatchText.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRow.h"
#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"
#include "platform/ScreenFit.h"
#include "services/CDispatchService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTimeEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A column's number is its place in the list, counted from 0. FindColumn(2) and FindColumn(1) in
// BuildControls rely on this, so inserting a column ahead of those changes which one is sorted.
void AddColumns(CReportControl* grid, const std::vector<std::pair<const char*, int>>& columns)
{
    int index = 0;
    for (const auto& [caption, width] : columns)
        grid->AddColumn(new CReportColumn(index++, QString::fromUtf8(caption), width));
}

// The width a grid needs to show all its columns side by side, with its
// frame and a vertical scroll bar.
int ColumnsWidth(CReportControl* grid)
{
    QTreeView* view = grid->GetView();
    QHeaderView* header = view->header();
    // Section sizes are read as they stand now, so this is called after the columns are added and
    // again when they may have widened. The rider list's seven captions ask for
    // 70+65+30+70+70+50+50 = 405 pixels before frame and scroll bar.
    int width = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            width += header->sectionSize(c);
    return width;
}

QLineEdit* ReadOnlyEdit(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

} // namespace

CDlgRiderFind::CDlgRiderFind(CPloverDoc& doc, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_app(doc.App())
{
    // CallTerminal sends this time with every request, so it needs a valid value even when no
    // reservation is made; a checked reservation replaces it.
    m_timeReserve = QDateTime::currentDateTime();
    setWindowTitle(QStringLiteral("기사 배차"));
    BuildControls();
    // Both lists of riders with all their columns, where the screen has the room.
    const QMargins margins = layout()->contentsMargins();
    // This needs the finished controls: BuildControls has given the rider's order list its minimum
    // width through KeepRiderOrdersWhole. A layout may report a negative spacing, which must not
    // shrink the sum.
    const int wanted = ColumnsWidth(m_pRiderGrid) + m_pRiderOrderGrid->minimumWidth() + margins.left() +
        margins.right() + std::max(0, layout()->spacing());
    const QSize hint = sizeHint();
    resize(SizeWithinScreen(*this, QSize(std::max(hint.width(), wanted), hint.height())));
}

CDlgRiderFind::~CDlgRiderFind() = default;

void CDlgRiderFind::BuildControls()
{
    auto* top = new QVBoxLayout(this);

    top->addWidget(new QLabel(QStringLiteral("선택한 오더"), this));
    m_pOrderGrid = new CReportControl(this);
    AddColumns(m_pOrderGrid, {{"날짜", 52}, {"오더ID", 82}, {"접수회사", 82}, {"상태", 60}, {"출발정보", 150},
                              {"도착정보", 100}, {"기사", 100}, {"금액", 55}, {"예약", 52}, {"접수자", 52}});
    top->addWidget(m_pOrderGrid, 1);

    // Search line: radius, other riders, on duty, search text.
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("거리 :"), this));
    // The button ids 0 to 4 are the values of m_nRadius: 0 to 3 index the distance limits in
    // SearchRiders, and 4 (전체) has no limit.
    m_pRadius = new QButtonGroup(this);
    const char* radii[] = {"500m", "1km", "2km", "3km", "전체"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(radii[i]), this);
        m_pRadius->addButton(b, i);
        search->addWidget(b);
    }
    m_pOther = new QCheckBox(QStringLiteral("타기사"), this);
    m_pOnDuty = new QCheckBox(QStringLiteral("출근"), this);
    search->addWidget(m_pOther);
    search->addWidget(m_pOnDuty);
    search->addWidget(new QLabel(QStringLiteral("사번/이름"), this));
    m_pSearch = new QLineEdit(this);
    // The filter catches Enter here, which would otherwise reach the dialog's default button and
    // start a dispatch instead of a search.
    m_pSearch->installEventFilter(this);
    search->addWidget(m_pSearch);
    m_pSearchButton = new QPushButton(QStringLiteral("검색"), this);
    // Push buttons in a dialog are auto-default, so one with the focus would take Enter. It is
    // switched off on the other buttons to leave "PDA 배차" the only default.
    m_pSearchButton->setAutoDefault(false);
    search->addWidget(m_pSearchButton);
    top->addLayout(search);

    auto* middle = new QHBoxLayout;
    m_pRiderGrid = new CReportControl(this);
    AddColumns(m_pRiderGrid, {{"소속사", 70}, {"기사명", 65}, {"사번", 30}, {"전화", 70}, {"단말기", 70},
                              {"거리(km)", 50}, {"상태", 50}});
    m_pRiderGrid->GetView()->installEventFilter(this);
    m_pRiderGrid->GetModel()->SetSortColumn(m_pRiderGrid->GetModel()->FindColumn(2), true); // 사번
    middle->addWidget(m_pRiderGrid, 1);

    auto* rider = new QGridLayout;
    m_pRiderCompany = ReadOnlyEdit(this);
    m_pRiderNo = ReadOnlyEdit(this);
    m_pRiderName = ReadOnlyEdit(this);
    m_pRiderPhone = ReadOnlyEdit(this);
    m_pRiderPda = ReadOnlyEdit(this);
    const std::pair<const char*, QLineEdit*> details[] = {{"소속", m_pRiderCompany}, {"사번", m_pRiderNo},
        {"기사명", m_pRiderName}, {"핸드폰", m_pRiderPhone}, {"PDA", m_pRiderPda}};
    int row = 0;
    for (const auto& [caption, edit] : details) {
        rider->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        rider->addWidget(edit, row++, 1);
    }
    m_pRiderOrderGrid = new CReportControl(this);
    AddColumns(m_pRiderOrderGrid, {{"상태", 65}, {"배차", 55}, {"픽업", 55}, {"완료", 55}, {"출발지", 80},
                                   {"도착지", 80}, {"금액", 70}});
    m_pRiderOrderGrid->GetModel()->ShowFooterRecords(true);
    m_pRiderOrderGrid->GetModel()->SetSortColumn(m_pRiderOrderGrid->GetModel()->FindColumn(1), false); // 배차
    KeepRiderOrdersWhole();
    rider->addWidget(m_pRiderOrderGrid, row, 0, 1, 2);
    middle->addLayout(rider, 1);
    top->addLayout(middle, 2);

    // SMS text, templates, callback number, reservation.
    auto* sms = new QHBoxLayout;
    m_pTemplateEditor = new QPushButton(QStringLiteral("S\nM\nS\n\n설\n정"), this);
    m_pTemplateEditor->setObjectName(QStringLiteral("2128"));
    m_pTemplateEditor->setAutoDefault(false);
    sms->addWidget(m_pTemplateEditor);
    auto* text = new QVBoxLayout;
    m_pSms = new QPlainTextEdit(this);
    // Watched for the loss of focus, when the edited text is taken into m_strSmsText.
    m_pSms->installEventFilter(this);
    text->addWidget(m_pSms);
    auto* slotRow = new QHBoxLayout;
    // Buttons "1"-"4" (2129, 512, 514, 515): the pressed one stays pressed.
    m_pTemplateGroup = new QButtonGroup(this);
    m_pTemplateGroup->setExclusive(true);
    // The numbers serve only as object names; the group id 0 to 3 is what selects the template.
    static const int kTemplateIds[] = {2129, 512, 514, 515};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), this);
        b->setObjectName(QString::number(kTemplateIds[i]));
        b->setCheckable(true);
        b->setAutoDefault(false);
        m_pTemplateGroup->addButton(b, i);
        m_pTemplateButtons[size_t(i)] = b;
        slotRow->addWidget(b);
    }
    m_pBytes = new QLabel(QStringLiteral("0  Byte"), this);
    slotRow->addWidget(m_pBytes);
    text->addLayout(slotRow);
    sms->addLayout(text, 1);

    auto* side = new QGridLayout;
    side->addWidget(new QLabel(QStringLiteral("회신번호"), this), 0, 0);
    m_pCallback = new QComboBox(this);
    m_pCallback->setEditable(true);
    side->addWidget(m_pCallback, 0, 1);
    m_pReserveOn = new QCheckBox(QStringLiteral("예약"), this);
    m_pReserveDate = LocalTimeEdit(new QDateEdit(QDate::currentDate(), this));
    m_pReserveDate->setCalendarPopup(true);
    m_pReserveDate->setEnabled(false);
    side->addWidget(m_pReserveOn, 1, 0);
    side->addWidget(m_pReserveDate, 1, 1);
    side->addWidget(new QLabel(QStringLiteral("시간"), this), 2, 0);
    m_pReserveTime = LocalTimeEdit(new QTimeEdit(QTime::currentTime(), this));
    m_pReserveTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_pReserveTime->setEnabled(false);
    side->addWidget(m_pReserveTime, 2, 1);
    side->addWidget(new QLabel(QStringLiteral("분전해제"), this), 3, 0);
    m_pReleaseMin = new QLineEdit(this);
    m_pReleaseMin->setEnabled(false);
    side->addWidget(m_pReleaseMin, 3, 1);
    sms->addLayout(side);
    top->addLayout(sms, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pDispatchButton = new QPushButton(QStringLiteral("PDA 배차"), this);
    m_pDispatchButton->setDefault(true);
    m_pSmsButton = new QPushButton(QStringLiteral("SMS 배차"), this);
    m_pSmsButton->setAutoDefault(false);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_pDispatchButton);
    buttons->addWidget(m_pSmsButton);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    connect(m_pSearchButton, &QPushButton::clicked, this, [this] {
        SearchRiders();
        m_pRiderGrid->GetView()->setFocus();
    });
    // The clicked signals fire for the user's clicks only. WriteControls sets the same buttons
    // from code, and with toggled signals it would start a search each time.
    connect(m_pRadius, &QButtonGroup::idClicked, this, [this](int) { SearchRiders(); });
    connect(m_pOther, &QCheckBox::clicked, this, [this] { SearchRiders(); });
    connect(m_pOnDuty, &QCheckBox::clicked, this, [this] { SearchRiders(); });
    connect(m_pRiderGrid, &CReportControl::rowClicked, this, [this](CReportRecord* record, CReportColumn*) {
        if (auto* r = dynamic_cast<CRecordRiderDistance*>(record))
            PickRider(r->RiderID());
    });
    connect(m_pSms, &QPlainTextEdit::textChanged, this, [this] { OnSmsTextChanged(); });
    connect(m_pTemplateGroup, &QButtonGroup::idClicked, this, [this](int index) { OnTemplateButton(index); });
    connect(m_pTemplateEditor, &QPushButton::clicked, this, [this] { OnTemplateEditor(); });
    connect(m_pReserveOn, &QCheckBox::toggled, this, [this](bool on) { OnReserveToggled(on); });
    connect(m_pDispatchButton, &QPushButton::clicked, this, [this] { OnBnClickedDispatch(); });
    connect(m_pSmsButton, &QPushButton::clicked, this, [this] { OnBnClickedSmsDispatch(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Initialisation waits for the first show because the opener fills the public members between
// construction and running the window. A later show leaves the state alone.
void CDlgRiderFind::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderFind::OnInitDialog()
{
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    // Past and old orders can be neither reserved nor sent with the SMS button. The dispatch tests
    // isEnabled on the reservation box for this reason.
    if (m_bPastOrder || m_bOldOrder) {
        m_pReserveOn->setEnabled(false);
        m_pSmsButton->setEnabled(false);
    }
    m_pTemplateButtons[0]->setChecked(true);
    // The order of these steps matters. The opener's values must reach the widgets before
    // SearchRiders calls ReadControls, which would overwrite them with blanks. The callback
    // numbers must be listed before the orders load, since each added order selects its company's
    // number. The orders must load before the search, since the first may supply the position to
    // measure from.
    WriteControls();
    LoadCallbackNumbers();
    LoadSelectedOrders();
    if (m_nMode == ModeNoSms)
        m_pSmsButton->setEnabled(false);
    SearchRiders();
    if (LoadSmsTemplates())
        PreviewSmsTemplate();
    else
        MakeDefaultSmsText();
    m_pSearch->setFocus();
}

// Takes the widgets' state into the members, replacing what they held; a value set in a member and
// not yet written to its widget is lost. A rider number that is empty or not numeric becomes 0.
void CDlgRiderFind::ReadControls()
{
    m_strRiderCompany = m_pRiderCompany->text();
    m_nRiderNo = m_pRiderNo->text().toInt();
    m_strRiderName = m_pRiderName->text();
    m_strRiderPhone = m_pRiderPhone->text();
    m_strRiderPda = m_pRiderPda->text();
    m_strSearch = m_pSearch->text();
    m_strReleaseMin = m_pReleaseMin->text();
    m_strCallback = m_pCallback->currentText();
    // checkedId is -1 when no radius is chosen; that becomes 0, the 500m choice.
    m_nRadius = std::max(0, m_pRadius->checkedId());
    m_bOtherRiders = m_pOther->isChecked();
    m_bOnDuty = m_pOnDuty->isChecked();
}

// The reverse of ReadControls. An m_nRadius without a button leaves the radio buttons as they are.
void CDlgRiderFind::WriteControls()
{
    m_pRiderCompany->setText(m_strRiderCompany);
    m_pRiderNo->setText(QString::number(m_nRiderNo));
    m_pRiderName->setText(m_strRiderName);
    m_pRiderPhone->setText(m_strRiderPhone);
    m_pRiderPda->setText(m_strRiderPda);
    m_pSearch->setText(m_strSearch);
    m_pReleaseMin->setText(m_strReleaseMin);
    m_pCallback->setEditText(m_strCallback);
    if (auto* b = m_pRadius->button(m_nRadius))
        b->setChecked(true);
    m_pOther->setChecked(m_bOtherRiders);
    m_pOnDuty->setChecked(m_bOnDuty);
}

// Keeps a copy of the order and, at the same index in m_arrSeenState, its state at this moment.
// Both lists must grow together, because the terminal dispatch looks up the state by the order's
// index. With several orders, the last one whose company has a callback number decides the
// selection.
void CDlgRiderFind::AddOrderRow(const CObjOrder& order)
{
    m_arrOrders.push_back(order);
    m_pOrderGrid->AddRecord(new CRecordBaechaOrder(order, m_doc));
    m_arrSeenState.push_back(order.m_nState);
    SelectCallbackCompany(order.m_nCompanyID);
}

// Sources are tried in turn: the checked rows of the opener's grid, then its selected row, then
// m_pOrder. The selected row counts only in a normal dispatch, not when just picking a rider or
// for an old order.
void CDlgRiderFind::LoadSelectedOrders()
{
    if (m_pSourceGrid) {
        for (const CObjOrder* order : m_pSourceGrid->CheckedOrders())
            if (order)
                AddOrderRow(*order);
        if (m_arrOrders.isEmpty() && !m_bPickOnly && !m_bOldOrder)
            if (const CObjOrder* order = m_pSourceGrid->SelectedOrder())
                AddOrderRow(*order);
    }
    // The order window picks a rider for the order it shows: that order is the list.
    if (m_arrOrders.isEmpty() && m_bPickOnly && m_pOrder)
        AddOrderRow(*m_pOrder);
    // Without a position from the opener the search measures from the first
    // order's start.
    if (m_nOrderX == 0 && m_nOrderY == 0 && !m_arrOrders.isEmpty()) {
        m_nOrderX = m_arrOrders.front().m_nStartX;
        m_nOrderY = m_arrOrders.front().m_nStartY;
    }
    m_pOrderGrid->Populate();
}

void CDlgRiderFind::LoadCallbackNumbers() { LoadSmsCallbackNumbers(m_app, m_pCallback); }

// The combo box items carry a company ID as data. A company without an entry leaves the current
// choice in place.
void CDlgRiderFind::SelectCallbackCompany(int companyID)
{
    const int index = m_pCallback->findData(companyID);
    if (index >= 0)
        m_pCallback->setCurrentIndex(index);
}

double CDlgRiderFind::GetDistance(int x0, int y0, int x, int y)
{
    // A coordinate of 0 means the position is unknown. 999999 is beyond every limit, so such a
    // rider appears only under 전체.
    if (x0 == 0 || y0 == 0 || x == 0 || y == 0)
        return 999999;
    const double dx = double(x) - x0;
    const double dy = double(y) - y0;
    // Straight-line distance on the coordinate grid: from (1000, 1000) to (1300, 1400) gives the
    // root of 90000 + 160000, which is 500.
    return std::sqrt(dx * dx + dy * dy);
}

void CDlgRiderFind::SearchRiders()
{
    // The query uses members, so the current search text, radius and check boxes are read first.
    ReadControls();
    m_pRiderGrid->GetModel()->RemoveAllRecords();
    // The server lists only riders in the radius around the order's start;
    // the client measures again below.
    const CResult<std::vector<tagRiderDistanceRow>> rows = CDispatchService(m_app).FindRiders(
        m_strSearch, m_bOtherRiders, m_nRadius, m_bOnDuty, m_nOrderX, m_nOrderY);
    static const int kLimits[] = {500, 1000, 2000, 3000};
    for (const tagRiderDistanceRow& r : rows.Value()) {
        const auto company = m_doc.m_mapAllCompany.find(r.nCompanyID);
        // Only a known company that is not allowed hides its riders. A rider whose company is not
        // in the map stays in the list with an empty company name.
        if (company != m_doc.m_mapAllCompany.end() && !m_doc.IsCompanyAllowed(company->second->m_nCenterCode))
            continue;
        // The fraction is cut off before the comparison, and the limit itself is included: 500.9
        // becomes 500 and still passes the 500m choice, while 501 does not.
        const int d = int(GetDistance(m_nOrderX, m_nOrderY, r.nX, r.nY));
        if (m_nRadius >= 0 && m_nRadius < 4 && d > kLimits[m_nRadius])
            continue;
        const auto active = m_doc.m_mapActiveRider.find(r.nRiderID);
        // The marks come from the active-rider entry, so a rider without one shows the plain name
        // from the server's row.
        const QString marked = active != m_doc.m_mapActiveRider.end()
                                   ? active->second->GetMarkI() + active->second->GetMarkG() + r.strName
                                   : r.strName;
        QString companyName;
        if (company != m_doc.m_mapAllCompany.end())
            companyName = company->second->m_strName;
        m_pRiderGrid->AddRecord(new CRecordRiderDistance(r.nRiderID, r.nCompanyID, companyName, marked, r.nRiderNo,
                                                         r.strPhone, d, 0, r.nHandset));
    }
    m_pRiderGrid->Populate();
}

void CDlgRiderFind::PickRider(int riderID)
{
    // Set first, because both the details and the order list are looked up by this ID. It is also
    // the rider the dispatch will send.
    m_nRiderID = riderID;
    ShowPickedRider();
    LoadRiderOrders();
    m_pRiderOrderGrid->Populate();
    KeepRiderOrdersWhole(); // its columns may have widened for the amounts
}

// Sets a minimum size at which every column and five rows fit without scrolling. A row counts as
// at least 22 pixels: a font height of 16 gives 20 and is raised to 22, so the rows take 110, plus
// header, frame and a horizontal scroll bar.
void CDlgRiderFind::KeepRiderOrdersWhole()
{
    constexpr int kRowsShown = 5; // four orders and the 합 계 row
    QTreeView* view = m_pRiderOrderGrid->GetView();
    const int row = std::max(22, view->fontMetrics().height() + 4);
    const int height = 2 * view->frameWidth() + view->header()->sizeHint().height() + kRowsShown * row +
        view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    m_pRiderOrderGrid->setMinimumSize(ColumnsWidth(m_pRiderOrderGrid), height);
}

void CDlgRiderFind::ShowPickedRider()
{
    // WriteControls at the end rewrites all the fields, not just the rider's. Reading first keeps
    // a search text, radius or callback number the user has changed since the last read.
    ReadControls();
    const auto it = m_doc.m_mapRider.find(m_nRiderID);
    // A rider the document does not hold gets blank fields and number 0, though m_nRiderID stays
    // set and can still be dispatched to.
    if (it == m_doc.m_mapRider.end()) {
        m_strRiderCompany.clear();
        m_nRiderNo = 0;
        m_strRiderName.clear();
        m_strRiderPhone.clear();
        m_strRiderPda.clear();
    } else {
        const CObjRider& r = *it->second;
        const auto company = m_doc.m_mapAllCompany.find(r.m_nCompanyID);
        if (company != m_doc.m_mapAllCompany.end())
            m_strRiderCompany = company->second->m_strName;
        m_nRiderNo = r.m_nRiderNo;
        const auto active = m_doc.m_mapActiveRider.find(m_nRiderID);
        m_strRiderName = active != m_doc.m_mapActiveRider.end()
                             ? active->second->GetMarkI() + active->second->GetMarkG() + r.m_strName
                             : r.m_strName;
        m_strRiderPhone = FormatPhone(r.m_strPhone);
        m_strRiderPda = FormatPhone(r.m_strPdaPhone);
    }
    WriteControls();
}

// Fills the list from the active rider's own orders, without a server call. The caller has to call
// Populate afterwards, as PickRider does.
void CDlgRiderFind::LoadRiderOrders()
{
    CReportModel* model = m_pRiderOrderGrid->GetModel();
    model->RemoveAllRecords();
    int count = 0;
    int sum = 0;
    const auto active = m_doc.m_mapActiveRider.find(m_nRiderID);
    if (active != m_doc.m_mapActiveRider.end()) {
        for (const CObjSmplOrder* o : active->second->m_listOrder) {
            // Keeps states 3 to 5 and skips entries whose order now names another rider, so the
            // total covers just the rows shown.
            if (!o || o->m_nRiderID != m_nRiderID || o->m_nState < 3 || o->m_nState > 5)
                continue;
            m_pRiderOrderGrid->AddRecord(new CRecordRiderBaecha(*o));
            ++count;
            sum += o->m_nTotalFare;
        }
    }
    // The footer is created once and updated afterwards, so picking another rider does not add a
    // second total. Two orders of 10000 and 12000 give a count of 2 and a sum of 22000. The cast
    // holds because this is the only place that adds a footer to this grid.
    if (model->GetFooterRecordCount() == 0)
        model->AddFooterRecord(new CRecordRiderBaecha(count, sum));
    else
        static_cast<CRecordRiderBaecha*>(model->GetFooterRecord(0))->SetTotal(count, sum);
}

// Fills the box when no template text is available. When only picking a rider, or for an old
// order, it shows m_strSmsText as it stands; otherwise it shows the summary of the first order and
// leaves m_strSmsText alone.
void CDlgRiderFind::MakeDefaultSmsText()
{
    if (m_bPickOnly || m_bOldOrder) {
        m_pSms->setPlainText(m_strSmsText);
        m_pBytes->setText(QStringLiteral("%1 Byte").arg(SmsByteLength(m_strSmsText)));
        return;
    }
    if (m_arrOrders.isEmpty())
        return;
    const CObjOrder& order = m_arrOrders.front();
    const QString text = MakeOrderSummaryText(order);
    if (IsOrderTextVisible(order, m_doc)) {
        m_pSms->setPlainText(text);
        m_pSms->setReadOnly(false);
    } else {
        // A text the user may not see is shown as one asterisk per character and locked. Being
        // read-only also keeps OnSmsFocusOut from taking the asterisks as the message.
        m_pSms->setPlainText(QString(text.size(), QLatin1Char('*')));
        m_pSms->setReadOnly(true);
    }
    // Must follow setPlainText, whose change signal has just set the label from the box. This
    // counts the real text rather than the asterisks.
    m_pBytes->setText(QStringLiteral("%1 Byte").arg(SmsByteLength(text)));
    SelectCallbackCompany(order.m_nCompanyID);
}

void CDlgRiderFind::OnSmsTextChanged()
{
    m_pBytes->setText(QStringLiteral("%1 / 240 Byte").arg(SmsByteLength(m_pSms->toPlainText())));
}

// Takes over the user's edit. For a single order m_strSmsText has priority in the dispatch, so
// without this step the text from before the edit would be sent.
void CDlgRiderFind::OnSmsFocusOut()
{
    if (!m_pSms->isReadOnly() && m_pSms->toPlainText() != m_strSmsText)
        m_strSmsText = m_pSms->toPlainText();
}

void CDlgRiderFind::OnReserveToggled(bool on)
{
    m_pReserveDate->setEnabled(on);
    m_pReserveTime->setEnabled(on);
    m_pReleaseMin->setEnabled(on);
}

// Prepares the dispatch that eventFilter starts right after it. With 타기사 checked, Enter does not
// pick the highlighted row; the rider picked earlier by a click stays.
void CDlgRiderFind::OnRiderGridEnter()
{
    if (!m_pOther->isChecked()) {
        const auto selected = m_pRiderGrid->GetSelectedRecords();
        if (!selected.empty())
            if (auto* r = dynamic_cast<CRecordRiderDistance*>(selected.front()))
                PickRider(r->RiderID());
    }
    // Enter can arrive without the message box having just lost focus, so the edit is taken here
    // as well.
    OnSmsFocusOut();
    m_bPickedByEnter = true;
    // Where the setting is on, Enter turns a window opened without SMS into an SMS dispatch,
    // although its SMS button is disabled.
    if (m_app.m_nSetSMSBaecha && m_nMode == ModeNoSms)
        m_nMode = ModeSms;
}

bool CDlgRiderFind::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_pSearch) {
                SearchRiders();
                m_pRiderGrid->GetView()->setFocus();
                // Returning true ends the key press here. Passed on, it would also trigger the
                // default button and dispatch.
                return true;
            }
            if (watched == m_pRiderGrid->GetView()) {
                OnRiderGridEnter();
                OnBnClickedDispatch();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_pSms) {
        OnSmsFocusOut();
    }
    return QDialog::eventFilter(watched, event);
}

// Returns whether the currently chosen template has text, not whether the call succeeded. No row
// returns false and leaves the loaded templates as they were; after another failure the answer
// comes from the templates loaded earlier.
bool CDlgRiderFind::LoadSmsTemplates()
{
    const CResult<CDispatchService::SmsTemplates> r = CDispatchService(m_app).LoadSmsTemplates(m_app.m_nCompanyCode);
    if (!r && r.Code() == CResultCode::kNoRow)
        return false;
    if (r)
        m_strSmsTemplate = r.Value();
    ReadControls();
    WriteControls();
    return !m_strSmsTemplate.at(size_t(m_nSmsTemplate)).isEmpty();
}

// Finds the order of the grid's first order record, matching by ID rather than by index, and falls
// back to m_pOrder, which may be null. The result can point into m_arrOrders, so it must not be
// kept across a change to that list.
const CObjOrder* CDlgRiderFind::PreviewOrder() const
{
    CReportModel* model = m_pOrderGrid->GetModel();
    for (int i = 0; i < model->GetRowCount(); ++i) {
        const auto* record = dynamic_cast<const CRecordBaechaOrder*>(model->GetRow(i)->pRecord);
        if (!record)
            continue;
        for (const CObjOrder& o : m_arrOrders)
            if (o.m_nOrderID == record->OrderID())
                return &o;
        break;
    }
    return m_pOrder;
}

void CDlgRiderFind::PreviewSmsTemplate()
{
    const CObjOrder* order = PreviewOrder();
    if (!order)
        return;
    // The full text is stored before any masking, so a single order is sent the real message even
    // when the box shows asterisks.
    m_strSmsText = ExpandDispatchTemplate(m_strSmsTemplate.at(size_t(m_nSmsTemplate)), *order, m_doc);
    if (IsOrderTextVisible(*order, m_doc)) {
        m_pSms->setPlainText(m_strSmsText);
        m_pSms->setReadOnly(false);
    } else {
        m_pSms->setPlainText(QString(m_strSmsText.size(), QLatin1Char('*')));
        m_pSms->setReadOnly(true);
    }
    m_pBytes->setText(QString::asprintf("총 :  %2d Byte", SmsByteLength(m_strSmsText)));
}

// Used where each order needs its own text. An empty template falls back to the summary, as the
// box does.
QString CDlgRiderFind::BuildOrderSmsText(const CObjOrder& order) const
{
    const QString& text = m_strSmsTemplate.at(size_t(m_nSmsTemplate));
    if (text.isEmpty())
        return MakeOrderSummaryText(order);
    return ExpandDispatchTemplate(text, order, m_doc);
}

void CDlgRiderFind::OnTemplateButton(int index)
{
    if (index < 0 || index > 3)
        return;
    // Keeps the button in step with the index when the call does not come from a click.
    m_pTemplateButtons[size_t(index)]->setChecked(true);
    m_nSmsTemplate = index;
    if (LoadSmsTemplates()) {
        PreviewSmsTemplate();
        return;
    }
    // An empty template sends the summary: the text of an earlier
    // template's preview must not go out in its place.
    if (!m_bPickOnly && !m_bOldOrder)
        m_strSmsText.clear();
    MakeDefaultSmsText();
}

// Templates are loaded again after the editor closes, so a changed text shows at once. If the
// chosen template is empty then, the box keeps what it had.
void CDlgRiderFind::OnTemplateEditor()
{
    CDlgSetBachaSms dlg(m_doc, this);
    dlg.m_pOrder = PreviewOrder();
    if (m_pfnRunModal)
        m_pfnRunModal(dlg);
    else
        m_app.RunModal(dlg);
    if (LoadSmsTemplates())
        PreviewSmsTemplate();
}

// Sorts an answer into three cases. Success is Done. A failure without a message is NoRow, after
// which the caller goes on to the next order. A failure with a message is shown here and is
// Refused, which makes the caller stop and leave the window open.
CDlgRiderFind::CallResult CDlgRiderFind::Answered(const CResult<int>& r)
{
    if (r)
        return CallResult::Done;
    if (r.Message().isEmpty())
        return CallResult::NoRow;
    ShowMessageBox(r.Message(), QStringLiteral("배차실패"), MB_ICONSTOP);
    return CallResult::Refused;
}

CDlgRiderFind::CallResult CDlgRiderFind::CallTerminal(const CObjOrder& order, int seenState, int target)
{
    tagRiderDispatch d;
    d.nOrderID = order.m_nOrderID;
    // The state recorded when the order entered the list, not the document's present one; CallSms
    // differs here.
    d.nSeenState = seenState;
    d.nTargetState = target;
    d.nCurrentRider = order.m_nRiderID;
    d.nRider = m_nRiderID;
    d.bNoCommission = order.m_bNoCommission;
    d.dtReserve = m_timeReserve;
    d.nReleaseMin = ParseMoney(m_strReleaseMin);
    d.strCallback = m_strCallback;
    return Answered(CDispatchService(m_app).DispatchByTerminal(d));
}

// The reservation time, release minutes and commission flag are not filled in for an SMS dispatch
// and keep the structure's defaults. The message travels as the parts already split by the caller.
CDlgRiderFind::CallResult CDlgRiderFind::CallSms(const CObjOrder& order, int target, const QStringList& parts)
{
    tagRiderDispatch d;
    d.nOrderID = order.m_nOrderID;
    // The state as the document holds the order now.
    d.nSeenState = order.m_nState;
    const auto cached = m_doc.m_mapOrder.find(order.m_nOrderID);
    if (cached != m_doc.m_mapOrder.end())
        d.nSeenState = cached->second->m_nState;
    d.nTargetState = target;
    d.nCurrentRider = order.m_nRiderID;
    d.nRider = m_nRiderID;
    d.strCallback = m_strCallback;
    return Answered(CDispatchService(m_app).DispatchBySms(d, parts));
}

void CDlgRiderFind::OnBnClickedSmsDispatch()
{
    // ModeSmsCustomer is kept: in that mode OnBnClickedDispatch sends nothing and only closes with
    // the text.
    if (m_nMode != ModeSmsCustomer)
        m_nMode = ModeSms;
    m_strCallback = m_pCallback->currentText();
    // The length counts every character typed, hyphens included: 6 are turned down, 7 are
    // accepted.
    if (m_strCallback.size() > 6)
        OnBnClickedDispatch();
    else
        ShowMessageBox(QStringLiteral("회신번호를 확인하세요!"));
}

// Carries out both buttons and Enter in the rider list, with m_nMode choosing the way. It returns
// with the window still open when no rider is picked, the reservation lies in the past, or the
// server refuses an order. In all other cases it closes as accepted, even if some orders failed.
void CDlgRiderFind::OnBnClickedDispatch()
{
    if (m_nRiderID == 0) {
        ShowMessageBox(QStringLiteral("기사를 선택해 주세요!!"));
        return;
    }
    const int n = int(m_arrOrders.size());
    if (m_nMode == ModeTerminal) {
        if (m_pReserveOn->isEnabled() && m_pReserveOn->isChecked()) {
            const QDateTime t(m_pReserveDate->date(), m_pReserveTime->time());
            const QDateTime now = QDateTime::currentDateTime();
            // The present is cut to the whole second, because the field shows no finer time. At
            // 14:05:09.700 a reservation for 14:05:09 is still accepted and one for 14:05:08 is
            // not.
            if (t < now.addMSecs(-now.time().msec())) {
                ShowMessageBox(QStringLiteral("예약 시간이 현재보다 예전입니다.\n\n이후 시간을 입력 하세요"));
                return;
            }
            m_timeReserve = t;
            m_bReserved = true;
        }
        m_strReleaseMin = m_pReleaseMin->text();
    }
    m_strCallback = m_pCallback->currentText();

    QString failText = QStringLiteral("오더번호 :");
    int failCount = 0;
    auto reload = [this](int orderID) { m_doc.ReloadOrder(quint32(orderID)); };

    if (m_nMode == ModeTerminal && !m_bPickOnly) {
        for (int k = 0; k < n; ++k) {
            const CObjOrder& order = m_arrOrders[k];
            // A refusal leaves the window open with part of the list done. If the second of three
            // orders is refused, the next press skips the first and resumes at the second.
            if (m_setDone.contains(order.m_nOrderID))
                continue;
            // This combination is not sent while 타기사 is checked. The order is listed as failed and
            // the loop goes on.
            if (order.m_nPayKind == 3 && order.m_nTransferKind == 1 && m_pOther->isChecked()) {
                failText += QStringLiteral("[%1]").arg(order.m_nOrderID);
                ++failCount;
                continue;
            }
            // A reservation gives target 1; otherwise an m_nTargetState of 0 or more is used, and
            // failing that 3. The SMS branch chooses the same way but ends in 4.
            const int target = m_bReserved ? 1 : m_nTargetState >= 0 ? m_nTargetState : 3;
            const CallResult result = CallTerminal(order, m_arrSeenState.value(k), target);
            if (result == CallResult::Refused)
                return;
            if (result == CallResult::NoRow) {
                // For an old order, an answer without a row is not counted as a failure, so it
                // does not stop m_bDispatched from becoming true.
                if (!m_bOldOrder) {
                    failText += QStringLiteral("[%1]").arg(order.m_nOrderID);
                    ++failCount;
                    reload(order.m_nOrderID);
                }
            } else {
                m_setDone.insert(order.m_nOrderID);
                reload(order.m_nOrderID);
            }
            // Kept in the member, so the remaining orders get the same target.
            m_nTargetState = target;
        }
    } else if (m_nMode == ModeSms && !m_bPickOnly) {
        for (int k = 0; k < n; ++k) {
            const CObjOrder& order = m_arrOrders[k];
            if (m_setDone.contains(order.m_nOrderID))
                continue;
            QString text;
            if (n == 1 && IsOrderTextVisible(order, m_doc))
                text = m_pSms->toPlainText();
            else
                text = BuildOrderSmsText(order);
            // For a single order a non-empty m_strSmsText wins over the box. It holds the template
            // preview or the last edit, never shortened by masking. With several orders each text
            // is built from the template, so an edit in the box is not sent.
            if (!m_strSmsText.isEmpty() && n <= 1)
                text = m_strSmsText;
            const QStringList parts = SplitSmsText(text, order.m_nOrderID);
            // In a batch the callback number follows the order's company where a telephone is
            // known, instead of the number chosen in the box.
            if (n > 1) {
                const auto company = m_doc.m_mapAllCompany.find(order.m_nCompanyID);
                if (company != m_doc.m_mapAllCompany.end() && !company->second->m_strTel.isEmpty())
                    m_strCallback = company->second->m_strTel;
            }
            const int target = m_bReserved ? 1 : m_nTargetState >= 0 ? m_nTargetState : 4;
            const CallResult result = CallSms(order, target, parts);
            if (result == CallResult::Refused)
                return;
            // Done before the result is examined, so the document is refreshed after a failure as
            // well as after a success.
            reload(order.m_nOrderID);
            if (result == CallResult::NoRow) {
                ++failCount;
                if (!m_bOldOrder)
                    ShowMessageBox(QStringLiteral("접수 실패 하였습니다."), QStringLiteral("결과"));
            } else {
                m_setDone.insert(order.m_nOrderID);
            }
        }
    } else {
        // Nothing is sent when only picking a rider or in the remaining modes. The real text goes
        // back into the box because the box is read into m_strSmsText below, and asterisks would
        // otherwise replace it.
        m_pSms->setPlainText(m_strSmsText);
    }

    if (failCount > 0)
        ShowMessageBox(failText + QStringLiteral("\n\n배차에 실패한 오더가 있습니다.\n\n오더를 확인하여 주십시오"));
    // The board's "문자 배차" asks whether the dispatch went through.
    m_bDispatched = failCount == 0;
    // The final values are left in the members for the opener, which reads them after the window
    // has closed.
    m_strSmsText = m_pSms->toPlainText();
    ReadControls();
    accept();
}

// The setup callback runs before the window is shown, since initialisation reads what it sets. The
// done callback runs only after acceptance. The window lives on this function's stack, so neither
// callback may keep the reference.
int OpenRiderFind(CPloverDoc& doc, QWidget* parent, const std::function<void(CDlgRiderFind&)>& setup,
                  const std::function<void(const CDlgRiderFind&)>& done)
{
    CDlgRiderFind dlg(doc, parent);
    if (setup)
        setup(dlg);
    const int result = doc.App().RunModal(dlg);
    if (result == QDialog::Accepted && done)
        done(dlg);
    return result;
}
