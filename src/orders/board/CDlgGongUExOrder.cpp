/*
 * Lists shared orders with counts by state and rebuilds the list on a timer. The timer, the
 * radios, the query button and the vehicle combo all end in LoadSharedOrders, which reads the
 * controls, collects the orders, has unknown riders loaded, fills the grid and then restores focus
 * and scroll place. OnInitDialog has to run once after construction, as it adds the columns and
 * vehicle kinds and starts the timer. A right click focuses its row and can lead on to the
 * dispatch dialog, which works on a copy of that row's order.
 */
#include "orders/board/CDlgGongUExOrder.h"

#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgRiderFind.h"
#include "document/CPloverDoc.h"
#include "orders/board/CRecordExGongU.h"
#include "orders/board/ShareListRows.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A column's caption, least width and alignment. The place in kColumns becomes the item index, so
// the table has to follow the column numbering of CRecordExGongU.
struct ColumnDef {
    const char* caption;
    int width;
    int alignment;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
const ColumnDef kColumns[CRecordExGongU::kColumnCount] = {
    {"콜센타", 72, L}, {"상태", 50, C}, {"접수시간", 52, C}, {"출발동", 50, L}, {"도착동", 50, L},
    {"지급", 40, C}, {"경유", 40, C}, {"차종", 40, C}, {"요금합계", 52, R}, {"처리콜센터", 40, C},
    {"처리기사", 45, R},
};
// The combo index is the vehicle kind + 1: 오토바이 at index 1 asks for kind 0, and 전체 at index 0 for
// -1.
const char* const kCarNames[] = {"전체", "오토바이", "다마스", "라보", "밴", "지하철", "트럭"};
// In the same order as the values array in CountText, which picks both by one index.
const char* const kCountFormats[] = {"접수: %1 건", "운행: %1 건", "완료: %1 건", "취소: %1 건", "합계: %1 건"};

// The dispatch dialog's view of the focused row: a copy of its order, so a
// reload meanwhile cannot take it away.
class FocusedOrderSource : public CDlgRiderFind::ISourceGrid {
public:
    explicit FocusedOrderSource(const CObjOrder& order) : m_order(order) {}
    // No rows are ticked in this view, so the dialog has just the selected order to work on.
    QVector<const CObjOrder*> CheckedOrders() const override { return {}; }
    const CObjOrder* SelectedOrder() const override { return &m_order; }

private:
    CObjOrder m_order;
};

} // namespace

CDlgGongUExOrder::CDlgGongUExOrder(CPloverDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc), m_sharing(doc.App())
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("공유 배차"));
    setSizeGripEnabled(true);
    BuildControls();
}

CDlgGongUExOrder::~CDlgGongUExOrder()
{
    m_pTimer->stop();
}

void CDlgGongUExOrder::BuildControls()
{
    auto* top = new QHBoxLayout;
    m_pRadios = AddShareRadios(this, top, {QStringLiteral("전체"), QStringLiteral("자사"), QStringLiteral("타사")});
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("차종:"), this));
    m_pCar = new QComboBox(this);
    m_pCar->setObjectName(QString::number(IDC_CAR));
    top->addWidget(m_pCar);
    m_pQuery = new QPushButton(QStringLiteral("조회"), this);
    m_pQuery->setObjectName(QString::number(IDC_QUERY));
    m_pQuery->setAutoDefault(false);
    top->addWidget(m_pQuery);
    top->addSpacing(12);
    for (int i = 0; i < 5; ++i) {
        m_pCounts[size_t(i)] = new QLabel(this);
        m_pCounts[size_t(i)]->setObjectName(QString::number(IDC_COUNT_FIRST + i));
        top->addWidget(m_pCounts[size_t(i)]);
    }
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("※ 10초마다 화면이 갱신 됩니다."), this));

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pGrid, 1);

    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QString::number(kTimerReload));
    m_pTimer->setInterval(kReloadInterval_ms);
    connect(m_pTimer, &QTimer::timeout, this, &CDlgGongUExOrder::LoadSharedOrders);
    connect(m_pRadios, &QButtonGroup::idClicked, this, [this] { LoadSharedOrders(); });
    connect(m_pQuery, &QPushButton::clicked, this, &CDlgGongUExOrder::LoadSharedOrders);
    // Filling the combo in OnInitDialog changes its index from -1 to 0 and raises this signal too;
    // the flag keeps that from starting a load before the window is set up.
    connect(m_pCar, &QComboBox::currentIndexChanged, this, [this] {
        if (m_bInitialised)
            LoadSharedOrders();
    });
    connect(m_pGrid, &CReportControl::rowRClicked, this,
            [this](CReportRecord* rec, CReportColumn*, const QPoint& pos) { OnRowRightClick(rec, pos); });
    resize(900, 560);
}

void CDlgGongUExOrder::OnInitDialog()
{
    // A second run would add the columns and the combo items again.
    if (m_bInitialised)
        return;
    QTreeView* view = m_pGrid->GetView();
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    // The columns show their whole captions, and the grid fills the window.
    view->header()->setStretchLastSection(true);
    const QFontMetrics metrics(view->header()->font());
    for (int i = 0; i < CRecordExGongU::kColumnCount; ++i) {
        const ColumnDef& d = kColumns[i];
        const QString caption = QString::fromUtf8(d.caption);
        // A long caption widens its column: one measuring 60 pixels in a column of 52 gives
        // max(52, 78) = 78.
        const int width = std::max(d.width, metrics.horizontalAdvance(caption) + 18);
        auto* column = new CReportColumn(i, caption, width, true);
        column->SetAlignment(d.alignment);
        m_pGrid->AddColumn(column);
    }
    m_pGrid->GetModel()->FindColumn(CRecordExGongU::kPayment)->SetVisible(false);
    // No rows are loaded here: they come with the first tick or with a call of LoadSharedOrders.
    m_pTimer->start();
    for (const char* name : kCarNames)
        m_pCar->addItem(QString::fromUtf8(name));
    m_pCar->setCurrentIndex(0);
    m_bInitialised = true;
}

void CDlgGongUExOrder::ReadControls()
{
    // checkedId is -1 when no radio is checked, and currentIndex is -1 when no item is selected;
    // both then count as 0, which is 전체.
    m_nWhich = std::max(0, m_pRadios->checkedId());
    m_nCarIndex = std::max(0, m_pCar->currentIndex());
}

void CDlgGongUExOrder::LoadSharedOrders()
{
    m_pTimer->stop();
    ReadControls();
    // The operator's row and place in the list outlast the reload.
    const auto* focused = dynamic_cast<const CRecordExGongU*>(m_pGrid->GetFocusedRecord());
    // The id is copied out now because the record behind focused is gone after RemoveAllRecords. 0
    // stands for no focused row.
    const int keptOrder = focused ? focused->Order().m_nOrderID : 0;
    QScrollBar* scroll = m_pGrid->GetView()->verticalScrollBar();
    const int keptScroll = scroll->value();
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    m_counts = Counts();
    std::vector<CObjOrder> orders;
    // Orders are only collected here, and rows wait until the riders are loaded. An order whose
    // m_nRef62 is not an allowed company gets neither a row nor a count.
    m_sharing.SharedOrders(m_nWhich, m_nCarIndex - 1, [this, &orders](const CObjOrder& order) {
        if (m_doc.IsCompanyAllowed(order.m_nRef62))
            orders.push_back(order);
    });
    // A rider of another office who carries a listed order is not among the
    // office's riders: the document loads him, so that his row shows him as
    // another office's rider, and his centre, not as deleted.
    std::set<int> asked;
    for (const CObjOrder& order : orders) {
        const int rider = order.m_nRiderID;
        // The set limits each rider to one request per reload, even when he carries several orders
        // or the load does not bring him. Orders of riders 12, 12 and 0 cause at most one call,
        // for 12.
        if (rider > 0 && m_doc.m_mapRider.count(rider) == 0 && asked.insert(rider).second)
            m_doc.LoadRider(rider);
    }
    for (const CObjOrder& order : orders) {
        model->AddRecord(new CRecordExGongU(order, &m_doc));
        // A state outside 0-7 gets a row but no count. States 1, 4, 6, 7 and 9 make five rows, one
        // in each of the four counts, and a total of 3, because Total leaves out the cancelled.
        const int state = order.m_nState;
        if (state >= 0 && state <= 2)
            ++m_counts.received;
        else if (state >= 3 && state <= 5)
            ++m_counts.running;
        else if (state == 6)
            ++m_counts.completed;
        else if (state == 7)
            ++m_counts.cancelled;
    }
    m_pGrid->Populate();
    m_pGrid->GetView()->doItemsLayout(); // the scroll range of the new rows
    // The order may have left the list meanwhile; then this loop focuses no row.
    if (keptOrder != 0)
        for (int i = 0; i < model->GetRecordCount(); ++i)
            if (auto* row = dynamic_cast<CRecordExGongU*>(model->GetRecord(i));
                row && row->Order().m_nOrderID == keptOrder) {
                m_pGrid->SetFocusedRecord(row);
                break;
            }
    // Set after the focus, which may itself scroll the view. The scroll bar limits the value to
    // its range when the list has become shorter.
    scroll->setValue(keptScroll);
    for (int i = 0; i < 5; ++i)
        m_pCounts[size_t(i)]->setText(CountText(i));
    // The interval counts from the end of the load, so a slow read is still followed by the full
    // 10 seconds.
    m_pTimer->start(kReloadInterval_ms);
}

QString CDlgGongUExOrder::CountText(int index) const
{
    const int values[5] = {m_counts.received, m_counts.running, m_counts.completed, m_counts.cancelled,
                           m_counts.Total()};
    if (index < 0 || index >= 5)
        return QString();
    return QString::fromUtf8(kCountFormats[index]).arg(values[index]);
}

void CDlgGongUExOrder::OnRowRightClick(CReportRecord* record, const QPoint& globalPos)
{
    if (!dynamic_cast<CRecordExGongU*>(record))
        return; // no row, or a group row
    // DispatchFocusedOrder takes its order from the focused row, so the clicked row has to become
    // that first.
    m_pGrid->SetFocusedRecord(record);
    int chosen = 0;
    if (m_fnTrackMenu) {
        chosen = m_fnTrackMenu(globalPos);
    } else {
        QMenu menu(this);
        menu.addAction(QStringLiteral("개별배차"))->setData(int(ID_INDIVIDUAL_DISPATCH));
        // A dismissed menu returns null; chosen then stays 0 and nothing is dispatched.
        if (QAction* a = menu.exec(globalPos))
            chosen = a->data().toInt();
    }
    if (chosen == ID_INDIVIDUAL_DISPATCH)
        DispatchFocusedOrder();
}

void CDlgGongUExOrder::DispatchFocusedOrder()
{
    const auto* row = dynamic_cast<const CRecordExGongU*>(m_pGrid->GetFocusedRecord());
    if (!row)
        return;
    // Another centre's order too: the server lets the office take it to a
    // rider of its own while no rider has it, and tells the later of two
    // offices that it was taken.
    FocusedOrderSource source(row->Order());
    // The dialog gets a bare pointer to a local object, so it must not use the source after this
    // call returns.
    OpenRiderFind(m_doc, this, [&source](CDlgRiderFind& dlg) {
        dlg.m_pSourceGrid = &source;
        dlg.m_nSourceKind = 1;
    });
}

void CDlgGongUExOrder::reject()
{
    // Closing only hides the window, and a running timer would go on reloading it unseen. A later
    // LoadSharedOrders starts the timer again.
    m_pTimer->stop();
    QDialog::reject();
    // Called last, so that the callback finds the window already closed.
    if (m_fnClosed)
        m_fnClosed();
}
