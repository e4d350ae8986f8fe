/*
 * Shows shared orders as board rows: m_orders owns the orders, and the grid's rows hold plain
 * pointers to them. OnInitDialog builds the columns, puts the members into the controls, loads the
 * first rows and then restores the saved column layout. After that a radio click reloads through
 * LoadShareStatus, while the search only filters the rows already there. Both read the controls
 * into the members through DoDataExchange before they act on them. The destructor saves the layout
 * and then drops the rows ahead of their orders.
 */
#include "orders/board/CDlgGonguOrder.h"

#include "controls/ReportColumnFit.h"
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "orders/board/CRecordHome.h"
#include "orders/board/ShareListRows.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportHeaderMenu.h"
#include "platform/CReportModel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// A column's starting look; visible holds until LoadColumnState brings in a saved layout.
struct ColumnDef {
    const char* caption;
    int width;
    int alignment;
    bool visible;
    int icon;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
// Item index = position = the cell of the board row in its sharing mode.
const ColumnDef kColumns[CDlgGonguOrder::kColumnCount] = {
    {"체크", 18, L, false, 47}, {"급송", 25, L, true, 38}, {"NO", 25, R, true, -1}, {"번호", 45, R, true, -1},
    {"접수회사", 72, L, true, -1}, {"상태", 50, C, true, -1}, {"날짜", 52, C, true, -1},
    {"접수", 52, C, true, -1}, {"주문 고객", 80, L, true, -1}, {"고객부서", 80, L, true, -1},
    {"담당자", 80, L, true, -1}, {"전화번호", 85, L, true, -1}, {"출발지부서", 80, L, true, -1},
    {"출발지담당자", 80, L, true, -1}, {"출발동", 80, L, true, -1}, {"도착동", 80, L, true, -1},
    {"지불", 40, C, true, -1}, {"카드결과", 40, C, true, -1}, {"요금합계", 52, R, true, -1},
    {"운송방법", 40, C, true, -1}, {"차종", 50, C, true, -1}, {"기사", 100, C, true, -1},
    {"기사소속사", 80, C, true, -1}, {"공유", 60, C, true, -1}, {"접수자", 100, L, true, -1},
    {"배차", 52, C, true, -1}, {"진행", 52, C, true, -1}, {"픽업", 52, C, true, -1}, {"완료", 52, C, true, -1},
    {"경로", 40, C, false, -1}, {"탁송요금", 52, R, false, -1}, {"추가요금", 52, R, false, -1},
    {"할인요금", 52, R, false, -1}, {"도착지부서", 80, L, false, -1}, {"도착지담당자", 80, L, false, -1},
    {"적요", 160, L, false, -1}, {"출발지고객", 80, L, false, -1}, {"도착지고객", 80, L, false, -1},
    {"할증", 52, R, false, -1}, {"예약", 52, C, false, -1},
};

} // namespace

CDlgGonguOrder::CDlgGonguOrder(CPloverDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc), m_sharing(doc.App())
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("공유 현황"));
    setSizeGripEnabled(true);
    BuildControls();
}

CDlgGonguOrder::~CDlgGonguOrder()
{
    // Before OnInitDialog the grid has no columns, and saving then could replace the kept layout
    // with an empty one.
    if (m_bInitialised)
        SaveColumnState();
    ClearRows();
}

void CDlgGonguOrder::BuildControls()
{
    auto* top = new QHBoxLayout;
    m_pRadios = AddShareRadios(this, top, {QStringLiteral("전체오더"), QStringLiteral("내가 올린 오더"),
                                           QStringLiteral("내가 처리한 오더")});
    top->addStretch(1);
    m_pCount = new QLabel(QStringLiteral("건"), this);
    m_pCount->setObjectName(QString::number(IDC_COUNT));
    m_pCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(m_pCount);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("검색어"), this));
    m_pSearch = new QLineEdit(this);
    m_pSearch->setObjectName(QString::number(IDC_SEARCH));
    m_pSearch->installEventFilter(this);
    top->addWidget(m_pSearch);
    m_pSearchButton = new QPushButton(QStringLiteral("검색"), this);
    m_pSearchButton->setObjectName(QString::number(IDC_SEARCH_BUTTON));
    m_pSearchButton->setAutoDefault(false);
    top->addWidget(m_pSearchButton);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    // The control's own header menu is off because OnHeaderRightClick shows the menu for this
    // window.
    m_pGrid->SetHeaderMenuEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pGrid, 1);

    connect(m_pRadios, &QButtonGroup::idClicked, this, [this] { LoadShareStatus(); });
    connect(m_pSearchButton, &QPushButton::clicked, this, &CDlgGonguOrder::ApplySearch);
    connect(m_pGrid, &CReportControl::headerRClicked, this, &CDlgGonguOrder::OnHeaderRightClick);
    resize(1100, 480);
}

bool CDlgGonguOrder::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box runs the search and ends here, so that it does not go on to the
    // dialog's own key handling.
    if (watched == m_pSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ApplySearch();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgGonguOrder::OnInitDialog()
{
    if (m_bInitialised)
        return;
    // The radio for 0 is hidden, not left out, so the other two keep the ids 1 and 2, which go to
    // ShareStatus as they are.
    m_pRadios->button(0)->setVisible(false);
    QTreeView* view = m_pGrid->GetView();
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->header()->setStretchLastSection(false);
    for (int i = 0; i < kColumnCount; ++i) {
        const ColumnDef& d = kColumns[i];
        // A phone number is shown whole, not cut to "010-5555-…".
        const bool phone = QString::fromUtf8(d.caption) == QStringLiteral("전화번호");
        auto* column = new CReportColumn(i, QString::fromUtf8(d.caption),
                                         phone ? PhoneColumnWidth(m_pGrid, d.width) : d.width, i > 1, d.icon);
        column->SetAlignment(d.alignment);
        m_pGrid->AddColumn(column);
        if (!d.visible)
            column->SetVisible(false);
    }
    // Has to come before the load, which reads the radios back: with none checked, m_nWhich would
    // turn from its default 1 into 0.
    DoDataExchange(false);
    LoadShareStatus();
    // A saved state can only be applied to columns that exist, so this follows the loop above. The
    // Populate after it lays out the rows already loaded with the restored columns.
    LoadColumnState();
    m_pGrid->Populate();
    m_bInitialised = true;
}

void CDlgGonguOrder::DoDataExchange(bool save)
{
    if (save) {
        // With no radio checked checkedId is -1, which is read as 0.
        m_nWhich = std::max(0, m_pRadios->checkedId());
        m_strSearch = m_pSearch->text();
    } else {
        // For an id the group does not have, button gives null and the radios stay as they are.
        if (QAbstractButton* b = m_pRadios->button(m_nWhich))
            b->setChecked(true);
        m_pSearch->setText(m_strSearch);
        m_pCount->setText(m_strCount.isEmpty() ? QStringLiteral("건") : m_strCount);
    }
}

void CDlgGonguOrder::ClearRows()
{
    // The rows go before the orders they point to.
    m_pGrid->GetModel()->RemoveAllRecords();
    m_orders.clear();
}

// The grid's filter text outlasts a reload, since only ApplySearch sets it; text typed but not yet
// searched for does not filter the new rows.
void CDlgGonguOrder::LoadShareStatus()
{
    DoDataExchange(true);
    ClearRows();
    m_pGrid->Populate();
    CReportModel* model = m_pGrid->GetModel();
    m_sharing.ShareStatus(m_nWhich, [this, model](const CObjOrder& read) {
        // The row keeps a pointer, so it needs an order that outlives this callback. Each copy has
        // its own heap block, whose address stays the same when it is moved into m_orders and when
        // that vector grows.
        auto order = std::make_unique<CObjOrder>(read);
        // Another company's order names its head company and loses its
        // customer details (the server sends them blank already).
        order->m_bOtherCompany = !m_doc.IsOwnCompany(order->m_nCompanyID);
        // Masking comes before the row is made, so that the row never sees the customer details.
        if (order->m_bOtherCompany)
            order->MaskOtherCompany();
        model->AddRecord(new CRecordHome(order.get(), true, &m_doc));
        m_orders.push_back(std::move(order));
    });
    // Counts the loaded orders, including those the search text hides.
    m_strCount = QStringLiteral("%1 건").arg(int(m_orders.size()));
    DoDataExchange(false);
    m_pGrid->Populate();
}

void CDlgGonguOrder::ApplySearch()
{
    DoDataExchange(true);
    // Works on the rows in the grid without another read from the server, and leaves the count
    // label as it is.
    m_pGrid->SetFilterText(m_strSearch);
    m_pGrid->Populate();
}

void CDlgGonguOrder::OnHeaderRightClick(CReportColumn* column, const QPoint& globalPos)
{
    if (!column)
        return;
    CReportHeaderMenu menu(m_pGrid, column);
    // Track's result 0 means that no command was chosen, and nothing is executed.
    if (const int id = menu.Track(globalPos))
        menu.Execute(id);
}

// Section and name must be the same here and in LoadColumnState, or a saved layout is not found
// again.
void CDlgGonguOrder::SaveColumnState()
{
    m_pGrid->GetModel()->SaveStateToProfile(QString::fromLatin1(kSection), QStringLiteral("State"));
}

void CDlgGonguOrder::LoadColumnState()
{
    m_pGrid->GetModel()->LoadStateFromProfile(QString::fromLatin1(kSection), QStringLiteral("State"));
}
