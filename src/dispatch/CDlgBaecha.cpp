/*
 * Shows a board with one cell for each rider who passes the filters, together with the orders he
 * holds. A search reads the form, drops the old cells, loads the riders from the server, filters
 * them and ties each cell to the rider's order list in the document. m_mapCell remembers which
 * cell belongs to which rider, so that window messages about one rider can update his cell without
 * a new search. The order lists are rebuilt before the first search, because the cells are given
 * pointers to them.
 */
#include "dispatch/CDlgBaecha.h"

#include "core/CObjCompany.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderBaecha.h"
#include "dispatch/CViewBaecha.h"
#include "document/CPloverDoc.h"
#include "document/CRiderOrderStore.h"
#include "platform/CWindowMessage.h"
#include "platform/WindowMessages.h"
#include "services/CRiderService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace {

// The group knows the button by its filter value and not by its control id, so checkedId gives the
// value for m_nAttendance or m_nSort directly. The control id serves only as the object name.
QRadioButton* Radio(QWidget* parent, QButtonGroup* group, int id, const QString& text, int value)
{
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::number(id));
    group->addButton(b, value);
    return b;
}

QComboBox* Box(QWidget* parent, int id)
{
    auto* b = new QComboBox(parent);
    b->setObjectName(QString::number(id));
    return b;
}

} // namespace

// Builds the window without loading anything; the server is first asked when the window is shown.
// The signals are connected last, after the controls have received their starting values.
CDlgBaecha::CDlgBaecha(CPloverDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc), m_app(doc.App())
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("배차 현황"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(838, 627); // 559 x 386 dialog units
    CPloverApp::PaintDialogBackground(this);

    m_pFilters = new QWidget(this);
    m_pFilters->setGeometry(0, 0, 838, kBoardTop - kBoardMargin);
    auto* outer = new QHBoxLayout(m_pFilters);
    outer->setContentsMargins(8, 6, 8, 2);
    auto* left = new QVBoxLayout;
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    left->addLayout(row1);
    left->addLayout(row2);
    outer->addLayout(left, 1);

    m_pAttendance = new QButtonGroup(this);
    row1->addWidget(Radio(this, m_pAttendance, IDC_ALL, QStringLiteral("전체"), 0));
    row1->addWidget(Radio(this, m_pAttendance, IDC_ON_DUTY, QStringLiteral("출근"), 1));
    row1->addWidget(Radio(this, m_pAttendance, IDC_OFF_DUTY, QStringLiteral("미출근"), 2));
    row1->addWidget(new QLabel(QStringLiteral("정렬"), this));
    m_pSort = new QButtonGroup(this);
    row1->addWidget(Radio(this, m_pSort, IDC_SORT_NO, QStringLiteral("사번"), 0));
    row1->addWidget(Radio(this, m_pSort, IDC_SORT_COUNT, QStringLiteral("건수"), 1));
    row1->addWidget(Radio(this, m_pSort, IDC_SORT_AMOUNT, QStringLiteral("금액"), 2));
    row1->addWidget(new QLabel(QStringLiteral("표시"), this));
    // Edit 777 and its spin control 1140: 0 to 100, wrapping.
    m_pLines = new QSpinBox(this);
    m_pLines->setObjectName(QString::number(IDC_LINES));
    m_pLines->setRange(0, 100);
    m_pLines->setSingleStep(1);
    m_pLines->setWrapping(true);
    row1->addWidget(m_pLines);
    row1->addWidget(new QLabel(QStringLiteral("건"), this));
    row1->addStretch(1);

    row2->addWidget(new QLabel(QStringLiteral("기사그룹"), this));
    m_pGroup = Box(this, IDC_GROUP);
    row2->addWidget(m_pGroup);
    row2->addWidget(new QLabel(QStringLiteral("차종"), this));
    m_pCarType = Box(this, IDC_CARTYPE);
    row2->addWidget(m_pCarType);
    row2->addWidget(new QLabel(QStringLiteral("회사"), this));
    m_pCompany = Box(this, IDC_COMPANY);
    row2->addWidget(m_pCompany);
    m_pShowCompleted = new QCheckBox(QStringLiteral("완료건 보기"), this);
    m_pShowCompleted->setObjectName(QString::number(IDC_SHOW_COMPLETED));
    row2->addWidget(m_pShowCompleted);
    row2->addStretch(1);

    m_pSearch = new QPushButton(QStringLiteral("검색"), this);
    m_pSearch->setObjectName(QString::number(IDC_SEARCH));
    // Keeps Enter in another control from pressing the search button through QDialog's
    // default-button handling.
    m_pSearch->setAutoDefault(false);
    m_pSearch->setMinimumHeight(50);
    outer->addWidget(m_pSearch);

    m_pView = new CViewBaecha(&m_doc, this);
    m_pView->setObjectName(QString::number(IDC_BOARD));
    m_pView->setFrameShape(QFrame::Box);
    m_pView->m_fnOpenRiderOrders = [this](int riderID) { OpenRiderOrders(riderID); };

    // The order matters, since a search takes the position minus one as the car type.
    m_pCarType->addItems(CarTypeTexts());
    // Puts the members' starting values into the controls, which OnInitDialog reads back on the
    // first show.
    DoDataExchange(false);

    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnBnClickedSearch(); });
    // The attendance buttons search at once. The sort buttons and the three combo boxes are not
    // connected, so a change there shows at the next search.
    connect(m_pAttendance, &QButtonGroup::idClicked, this, [this](int) { OnBnClickedSearch(); });
    connect(m_pLines, &QSpinBox::valueChanged, this, [this](int) { OnLinesChanged(); });
    connect(m_pShowCompleted, &QCheckBox::clicked, this, [this](bool) { OnShowCompletedChanged(); });
    PlaceBoard();
}

CDlgBaecha::~CDlgBaecha() = default;

QStringList CDlgBaecha::CarTypeTexts()
{
    return {QStringLiteral("전체"), QStringLiteral("오토바이"), QStringLiteral("다마스"), QStringLiteral("라보"),
            QStringLiteral("밴"),   QStringLiteral("지하철"),   QStringLiteral("트럭")};
}

// Decides whether a rider gets a cell; each filter can only rule him out. A company or group of 0
// and a car type outside 0 to 5 mean no restriction.
bool CDlgBaecha::Passes(const CObjRider& r, const Filter& f)
{
    if (f.nCompanyID != 0 && f.nCompanyID != r.m_nCompanyID)
        return false;
    const bool loggedOn = r.m_bConnected != 0;
    const int held = r.m_nCount1;
    // Being logged on or holding orders is enough to count as present. A rider who is logged off
    // with m_nCount1 at 2 is therefore shown under 출근 and left out under 미출근.
    if (f.nAttendance == 1 && !loggedOn && held == 0)
        return false;
    if (f.nAttendance == 2 && (loggedOn || held > 0))
        return false;
    if (f.nCarType >= 0 && f.nCarType <= 5 && f.nCarType != r.m_nCarType)
        return false;
    if (f.nGroupID != 0 && f.nGroupID != r.m_nCol14)
        return false;
    return true;
}

void CDlgBaecha::DoDataExchange(bool save)
{
    if (save) {
        // checkedId is -1 while no button is checked, and that is stored as 0, the first choice.
        m_nAttendance = std::max(0, m_pAttendance->checkedId());
        m_nSort = std::max(0, m_pSort->checkedId());
        m_nLines = m_pLines->value();
        m_bShowCompleted = m_pShowCompleted->isChecked() ? 1 : 0;
        return;
    }
    if (QAbstractButton* b = m_pAttendance->button(m_nAttendance))
        b->setChecked(true);
    if (QAbstractButton* b = m_pSort->button(m_nSort))
        b->setChecked(true);
    // Once the spin box is connected, a changed value would run OnLinesChanged, which reads the
    // form back. That would overwrite m_bShowCompleted with the old state of the check box before
    // the last line here can show it.
    const QSignalBlocker block(m_pLines);
    m_pLines->setValue(m_nLines);
    m_pShowCompleted->setChecked(m_bShowCompleted != 0);
}

void CDlgBaecha::showEvent(QShowEvent* event)
{
    // The lists and the first search are loaded on the first show only; showing the window again
    // keeps the board as it was.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

// The order is needed: the order lists have to exist before the search attaches them to cells, and
// the combo boxes must be filled before the search reads their item data.
void CDlgBaecha::OnInitDialog()
{
    m_bInitialised = true;
    DoDataExchange(true);
    RebuildRiderOrders();
    m_pView->SetCellLines(m_nLines);
    LoadRiderGroups();
    m_pCarType->setCurrentIndex(0);
    FillCompanies();
    OnBnClickedSearch();
}

void CDlgBaecha::LoadRiderGroups()
{
    m_pGroup->clear();
    m_pGroup->addItem(QStringLiteral("전체"), 0);
    // A failed call leaves "전체" alone.
    const auto groups = CRiderService(m_app).RiderGroups();
    if (groups)
        for (const auto& g : *groups)
            m_pGroup->addItem(g.strName, g.nGroupID);
    m_pGroup->setCurrentIndex(0);
}

// Lists the allowed companies by id, with the operator's own directly after 전체회사. With the ids 3,
// 7 and 9 and the own company 7, the box reads 전체회사, 7, 3, 9, because 7 is inserted at position 1
// and pushes 3 down.
void CDlgBaecha::FillCompanies()
{
    m_pCompany->clear();
    m_pCompany->addItem(QStringLiteral("전체회사"), 0);
    std::vector<const CObjCompany*> companies;
    for (const auto& [id, company] : m_doc.m_mapOurCompany)
        if (company && m_doc.IsCompanyAllowed(company->m_nCenterCode))
            companies.push_back(company.get());
    std::sort(companies.begin(), companies.end(),
              [](const CObjCompany* a, const CObjCompany* b) { return a->m_nCompanyID < b->m_nCompanyID; });
    for (const CObjCompany* c : companies) {
        if (c->m_nCompanyID == m_app.m_nCompanyCode)
            m_pCompany->insertItem(1, c->m_strName, c->m_nCompanyID);
        else
            m_pCompany->addItem(c->m_strName, c->m_nCompanyID);
    }
    m_pCompany->setCurrentIndex(0);
}

// Sorting is part of the request, so a new sort order needs a new call and not just a new layout.
void CDlgBaecha::LoadRiders()
{
    m_pView->m_arrRider.clear();
    // A failed call (its boxes shown) leaves the board empty.
    auto riders = CRiderService(m_app).BaechaRiders(m_nSort);
    if (riders)
        m_pView->m_arrRider = std::move(riders.Value());
}

// Rebuilds the whole board from the current form. Anything that changes which riders are shown
// ends up here.
void CDlgBaecha::OnBnClickedSearch()
{
    DoDataExchange(true);
    m_pView->SetCellLines(m_nLines);
    // The cells were made from raw pointers to the riders in m_arrRider, so they go before
    // LoadRiders clears that list. The map goes with them, as its cell numbers no longer mean
    // anything.
    m_pView->RemoveAllCells();
    m_mapCell.clear();
    LoadRiders();

    Filter f;
    f.nAttendance = m_nAttendance;
    // Position 0, 전체, becomes -1, which Passes takes as no filter; 다마스 at position 2 becomes 1.
    f.nCarType = m_pCarType->currentIndex() - 1;
    f.nGroupID = m_pGroup->currentData().toInt();
    f.nCompanyID = m_pCompany->currentData().toInt();
    m_pView->m_search.carType = f.nCarType;
    m_pView->m_search.group = f.nGroupID;
    m_pView->m_search.company = f.nCompanyID;

    for (const auto& rider : m_pView->m_arrRider) {
        if (!Passes(*rider, f))
            continue;
        // Uses find so that a rider without orders does not get an entry in the shared map; his
        // cell is given a null list instead.
        const auto list = m_doc.m_mapRiderOrder.find(rider->m_nRiderID);
        CObjRiderOrder* orders = list != m_doc.m_mapRiderOrder.end() ? list->second.get() : nullptr;
        m_mapCell.insert(rider->m_nRiderID, m_pView->AddRiderCell(rider.get(), orders, m_bShowCompleted));
    }
    // Done once after the loop, when the number of cells is known.
    m_pView->LayoutCells();
}

void CDlgBaecha::RebuildRiderOrders()
{
    DoDataExchange(true);
    // The lists are shared by every dispatch window and reader: the store
    // rebuilds them whole, and each window leaves out what it does not show.
    CRiderOrderStore::Rebuild(m_doc);
}

// Only the height of the cells changes, so neither the riders nor their orders are loaded again.
void CDlgBaecha::OnLinesChanged()
{
    if (!m_pView)
        return;
    DoDataExchange(true);
    m_pView->SetCellLines(m_nLines);
    m_pSearch->setFocus();
}

void CDlgBaecha::OnShowCompletedChanged()
{
    // The lists are rebuilt first, so that the search after it ties the cells to the new ones.
    RebuildRiderOrders();
    OnBnClickedSearch();
}

// A rider without a cell, for example one the filters left out, is ignored. No cell is added here;
// that takes a new search.
qintptr CDlgBaecha::OnRiderOrdersChanged(int riderID, CObjRiderOrder* list)
{
    const int cell = CellOf(riderID);
    if (cell < 0)
        return 0;
    m_pView->SetCellOrders(cell, list, m_bShowCompleted);
    return 0;
}

// Refreshes the cell without testing the filters again, so a rider who no longer passes them keeps
// his cell until the next search.
qintptr CDlgBaecha::OnRiderChanged(int riderID)
{
    const int cell = CellOf(riderID);
    if (cell >= 0)
        m_pView->RefreshCell(cell);
    return 0;
}

bool CDlgBaecha::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* msg = static_cast<CWindowMessage*>(e);
        if (msg->message == UM_RIDER_ORDERS_CHANGED) {
            // The list pointer travels as a number in lParam, so the sender has to keep the list
            // alive until this event is handled.
            msg->result = OnRiderOrdersChanged(int(msg->wParam), reinterpret_cast<CObjRiderOrder*>(msg->lParam));
            return true;
        }
        if (msg->message == UM_RIDER_CHANGED) {
            msg->result = OnRiderChanged(int(msg->wParam));
            return true;
        }
    }
    return QDialog::event(e);
}

void CDlgBaecha::PlaceBoard()
{
    if (!m_pView)
        return;
    m_pFilters->setGeometry(0, 0, width(), kBoardTop - kBoardMargin);
    const QRect r = rect().adjusted(kBoardMargin, kBoardMargin, -kBoardMargin, -kBoardMargin);
    // QRect::bottom is the last row inside the rectangle, hence the + 1. At a window height of 627
    // the board ends kBoardMargin pixels above the lower edge, and in a window too low for it the
    // height stops at 0.
    m_pView->setGeometry(r.left(), kBoardTop, r.width(), std::max(0, r.bottom() - kBoardTop + 1));
    m_pView->update();
}

void CDlgBaecha::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceBoard();
}

void CDlgBaecha::wheelEvent(QWheelEvent* event)
{
    // Over the board, the wheel scrolls the board whichever control has the focus.
    if (m_pView && m_pView->rect().contains(m_pView->mapFromGlobal(event->globalPosition().toPoint()))) {
        // The position has to be relative to the widget that receives the event, so it is mapped
        // to the viewport while the deltas and the state stay the same. sendEvent returns only
        // after the event is handled, so a copy on the stack is enough.
        QWheelEvent copy(m_pView->viewport()->mapFromGlobal(event->globalPosition()), event->globalPosition(),
                         event->pixelDelta(), event->angleDelta(), event->buttons(), event->modifiers(),
                         event->phase(), event->inverted());
        QCoreApplication::sendEvent(m_pView->viewport(), &copy);
        event->accept();
        return;
    }
    QDialog::wheelEvent(event);
}

void CDlgBaecha::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the window; Escape closes it like the close box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Clears the in-use flag before calling m_fnClosed, so the owner already finds the window marked
// as closed.
void CDlgBaecha::closeEvent(QCloseEvent* event)
{
    m_bInUse = false;
    if (m_fnClosed)
        m_fnClosed();
    QDialog::closeEvent(event);
}

void CDlgBaecha::Close()
{
    // Goes through closeEvent, so Escape clears m_bInUse and tells the owner just as the close box
    // does.
    close();
}

// A handler set from outside takes over completely. Without one, the rider's orders open in a
// modal dialog, which is given the rider id before it runs.
void CDlgBaecha::OpenRiderOrders(int riderID)
{
    if (m_fnOpenRiderOrders) {
        m_fnOpenRiderOrders(riderID);
        return;
    }
    CDlgRiderBaecha dlg(m_doc, this);
    dlg.m_nRiderID = riderID;
    m_app.RunModal(dlg);
}
