// The salesman's orders (page 257) and customers (page 258): their data
// grids, loaders and remembered layouts.
#include "controls/CRecordCustomer.h"
#include "controls/CRecordReportOldOlderList.h"
#include "controls/ReportGridFrame.h"
#include "controls/YesNoIcons.h"
#include "core/CObjCustomer.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "customers/CTabBusinessForm.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/CSalesmanService.h"

#include <QApplication>

namespace {
constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;
constexpr int C = CReportColumn::AlignCenter;
constexpr int kIconCentre = CReportColumn::IconCenter;

// A table row needs only caption, width and alignment; the two flags default to a visible column
// that sizes itself.
struct DataColumn {
    const char* caption;
    int width;
    int alignment;
    bool autoSize = true;
    bool visible = true;
};

// The position becomes the column's index, so the order has to match the cells of
// CRecordReportOldOlderList. Only 연락처 opts out of automatic sizing.
const DataColumn kOrderColumns[] = {
    {"날짜", 45, C},          {"접수시간", 65, C},     {"상태", 65, C},         {"공유", 38, C},
    {"접수회사", 60, L},      {"요금구분", 60, C},     {"기사명", 70, R},       {"차종", 45, C},
    {"의뢰지", 80, L},        {"의뢰지부서", 80, L},   {"의뢰지담당자", 80, L}, {"출발지담당자", 80, L},
    {"도착지담당자", 80, L},  {"연락처", 110, L, false}, {"출발동", 75, L},     {"도착동", 75, L},
    {"적요", 110, L},         {"접수자", 52, L},       {"출발지부서", 80, L},   {"도착지부서", 80, L},
    {"탁송료", 80, R},        {"고객청구요금", 80, R}, {"기본료", 80, R},       {"추가요금", 80, R},
    {"할인요금", 80, R},      {"합계", 80, R}};

// The order has to match the cells of CRecordCustomer. 기준동 and 주소 start hidden but keep indexes 8
// and 9, so the cells after them stay under their own captions.
const DataColumn kCustomerColumns[] = {
    {"ID", 40, C},
    {"거래처", 60, C},
    {"부서명", 80, L},
    {"고객명", 80, C},
    {"전화번호", 83, R},
    {"담당자", 60, L},
    {"결제", 45, C},
    {"회사", 45, C | kIconCentre},
    {"기준동", 55, R, true, false},
    {"주소", 100, L, true, false},
    {"완료건", 50, R},
    {"적립금", 60, R},
    {"배차해피콜X", 60, C | kIconCentre},
    {"완료해피콜X", 60, C | kIconCentre},
    {"최초이용", 80, R},
    {"최근이용", 80, R},
    {"메모", 100, L},
    {"휴대폰", 83, R},
    {"인터넷ID/PW", 100, C},
    {"영업", 80, C}};

// Taking the table by reference lets the compiler deduce N, so no separate count can get out of
// step with it.
template <size_t N>
void AddDataColumns(CReportControl* grid, const DataColumn (&columns)[N])
{
    for (size_t i = 0; i < N; ++i) {
        const DataColumn& d = columns[i];
        auto* column = new CReportColumn(int(i), QString::fromUtf8(d.caption), d.width, d.autoSize);
        column->SetAlignment(d.alignment);
        grid->AddColumn(column);
        if (!d.visible)
            column->SetVisible(false);
    }
}

int DayNumber(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// Shows the wait cursor as long as the object lives, so leaving the scope in any way restores the
// old one. Qt stacks override cursors and needs one restore per set; a copy would restore once too
// often, hence no copying.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

void CTabBusinessForm::SetUpOrderColumns()
{
    // The application's shared icons: state, sharing and vehicle cells.
    m_icons.clear();
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    // The model gets the address of m_icons, so the vector is a member and not a local that would
    // be gone after set-up.
    m_pData->GetModel()->SetImageList(&m_icons);
    AddDataColumns(m_pData, kOrderColumns);
}

void CTabBusinessForm::SetUpCustomerColumns()
{
    // The page's own yes/no icons.
    m_imageList.Clear();
    AddYesNoIcons(m_imageList);
    // Emptied like the image list above, so that a repeated set-up does not append the icons a
    // second time.
    m_icons.clear();
    for (int i = 0; i < m_imageList.GetImageCount(); ++i)
        m_icons.append(m_imageList.Icon(i));
    m_pData->GetModel()->SetImageList(&m_icons);
    AddDataColumns(m_pData, kCustomerColumns);
}

// An empty name marks a page without a remembered layout, which LoadLayout and SaveLayout both
// test. Changing a name would leave layouts already saved under it unread.
QString CTabBusinessForm::LayoutSection(int pageId)
{
    switch (pageId) {
    case PageOrders: return QStringLiteral("TabBusinessOrder");
    case PageCustomers: return QStringLiteral("TabBusinessCustomer");
    default: return QString();
    }
}

void CTabBusinessForm::LoadLayout()
{
    const QString section = LayoutSection(m_nPageID);
    if (!section.isEmpty())
        LoadGridLayout(m_pData, section, QStringLiteral("State")); // an unreadable value leaves the columns as built
}

void CTabBusinessForm::SaveLayout()
{
    const QString section = LayoutSection(m_nPageID);
    if (!section.isEmpty())
        SaveGridLayout(m_pData, section, QStringLiteral("State"));
}

// One CObjOrder serves the whole query: the service calls the lambda for each row, and the lambda
// builds a record from what the object holds at that moment. Populate runs once, after the last
// row.
void CTabBusinessForm::LoadOrders()
{
    m_pData->GetModel()->RemoveAllRecords();
    // Redrawn while empty, so the previous salesman's rows do not stand there during the query.
    m_pData->RedrawControl();
    const int first = DayNumber(FirstDay());
    const int last = DayNumber(LastDay());
    CObjOrder order;
    CSalesmanService(m_app).BusinessOrders(first, last, m_nSalesmanID, order, [&] {
        auto* row = new CRecordReportOldOlderList(&order, 1, m_app.Document());
        row->m_pOrder = nullptr; // the order lives only while the list loads
        m_pData->AddRecord(row);
    });
    m_pData->Populate();
}

void CTabBusinessForm::LoadCustomers()
{
    m_pData->GetModel()->RemoveAllRecords();
    m_pData->RedrawControl();
    // Lasts until the function returns, so it covers the query and Populate alike.
    WaitCursor wait;
    CSalesmanService(m_app).BusinessCustomers(
        m_nSalesmanID, [this](const CObjCustomer& c) { m_pData->AddRecord(new CRecordCustomer(c)); });
    m_pData->Populate();
}
