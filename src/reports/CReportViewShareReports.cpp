// The shared-order logs (110 placed, 111 carried, 135 changes), the past
// orders of a period (233) and the SMS outbox report (161) of the report
// section.
#include "controls/CRecordReportOldOlderList.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "mainframe/CMainFrame.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "reports/CRecordReportReceiveShare.h"
#include "reports/CRecordReportSMSResult.h"
#include "reports/CRecordReportSendShare.h"
#include "reports/CRecordReportShareLog.h"
#include "reports/CReportView.h"
#include "services/COfficeService.h"

#include <QComboBox>
#include <QDateTimeEdit>

namespace {

constexpr int L = CReportColumn::AlignLeft;
constexpr int R = CReportColumn::AlignRight;
constexpr int C = CReportColumn::AlignCenter;

// The captions are UTF-8 bytes that AddColumns converts. A row with three values keeps autoSize
// true; a fourth value of false, as in the 배차 columns, takes that column out of automatic sizing.
struct ColumnSpec {
    const char* caption;
    int width;
    int alignment;
    bool autoSize = true;
};

// Takes the table by reference, so the compiler deduces N and a table can grow without a count to
// keep in step. The order of the table is the order in which the view gets its columns.
template <size_t N>
void AddColumns(CReportView& v, const ColumnSpec (&columns)[N])
{
    for (const ColumnSpec& c : columns)
        v.AddColumn(QString::fromUtf8(c.caption), c.width, c.alignment, c.autoSize);
}

const ColumnSpec kSendShareColumns[] = {
    {"기사번호", 60, C}, {"날짜", 80, C},  {"기사명", 80, C},        {"소속콜센터", 90, C},
    {"회원사연락처", 90, C}, {"상태", 65, C}, {"고객명", 80, C},     {"출발동", 80, C},
    {"도착동", 80, C},   {"요금", 70, R},  {"배차", 90, R, false},   {"픽업", 60, C},
    {"완료", 60, C},     {"지급", 40, C},  {"왕복", 40, C},          {"차량", 40, C}};

const ColumnSpec kReceiveShareColumns[] = {
    {"기사번호", 60, C}, {"날짜", 80, C},  {"기사명", 80, C},        {"공유콜센터", 90, C},
    {"회원사연락처", 90, C}, {"상태", 65, C}, {"출발동", 80, C},     {"도착동", 80, C},
    {"요금", 70, R},     {"배차", 90, R, false}, {"픽업", 60, C},    {"완료", 60, C},
    {"지급", 40, C},     {"왕복", 40, C},  {"차량", 40, C}};

const ColumnSpec kShareLogColumns[] = {
    {"수정날짜", 80, C}, {"수정회사", 60, C}, {"수정자", 60, C}, {"접수시간", 80, C},
    {"고객명", 80, C},   {"출발동", 90, C},   {"도착동", 90, C}, {"수정내용", 800, L}};

const ColumnSpec kOldOrderColumns[] = {
    {"날짜", 45, C},        {"접수시간", 65, C},     {"상태", 65, L},         {"공유", 38, L},
    {"접수회사", 60, L},    {"요금구분", 60, C},     {"기사명", 70, R},       {"차종", 45, C},
    {"의뢰지", 80, L},      {"의뢰지부서", 80, L},   {"의뢰지담당자", 80, L}, {"출발지담당자", 80, L},
    {"도착지담당자", 80, L}, {"연락처", 110, R, false}, {"출발동", 75, L},    {"도착동", 75, L},
    {"적요", 110, L},       {"접수자", 52, L},       {"출발지부서", 80, L},   {"도착지부서", 80, L},
    {"탁송료", 80, R},      {"고객청구요금", 80, R}, {"기본료", 80, R},       {"추가요금", 80, R},
    {"할인요금", 80, R},    {"합계", 80, R}};

// OnSmsResultDblClick reads items 1 and 2 of a row as the sending and the receiving number, the
// second and third captions here. Moving those captions means changing that method and the record
// too.
const ColumnSpec kSmsColumns[] = {{"발신시간", 130, C}, {"발신번호", 110, C}, {"수신번호", 110, C},
                                  {"통신사", 60, C},    {"내용", 450, L},     {"전송결과", 100, C},
                                  {"수신시간", 130, C}};

// The application's shared state icons, for the grids that show them.
void UseSharedIcons(CReportView& v)
{
    // Static because the model is given the address of this vector, which must stay valid after
    // the function returns. All pages that call this use the same vector, and it is refilled only
    // when its size differs from that of the application's image list.
    static QVector<QIcon> icons;
    const CImageList& list = v.App().m_imageList;
    if (icons.size() != list.GetImageCount()) {
        icons.clear();
        for (int i = 0; i < list.GetImageCount(); ++i)
            icons.append(list.Icon(i));
    }
    v.GetReportCtrl()->GetModel()->SetImageList(&icons);
}

// A missing date control counts as today, so a view without a frame still has a valid period.
QDate DateOf(const QDateTimeEdit* edit) { return edit ? edit->date() : QDate::currentDate(); }

// Gives 0 when there is no combo box or nothing is picked in it. Otherwise it is the number stored
// as the data of the entry, not its position in the list.
int ChosenOf(const QComboBox* combo)
{
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

struct Inputs {
    QDate first;
    QDate last;
    int chosen = 0;
};

// Without a frame the result is today for both dates and 0 for the choice. The loaders call this
// first, so one load works with one set of inputs.
Inputs ReportInputs(const CMainFrame* frame)
{
    return {DateOf(frame ? frame->m_dtReportFrom : nullptr), DateOf(frame ? frame->m_dtReportTo : nullptr),
            ChosenOf(frame ? frame->m_cmbReportCompany : nullptr)};
}

} // namespace

// Each page is a pair of functions here: the first sets up the columns of a view, the second fills
// the grid. Both get the view as a parameter and capture nothing, so one registration serves any
// number of views.
void CReportView::RegisterShareReportPages()
{
    // An ID that already has a page keeps it, so calling the registration again changes nothing.
    const auto add = [](int pageId, Page page) {
        if (!HasPage(pageId))
            RegisterPage(pageId, std::move(page));
    };
    add(110, {[](CReportView& v) {
                  UseSharedIcons(v);
                  AddColumns(v, kSendShareColumns);
              },
              [](CReportView& v) { v.LoadSendShare(); }});
    add(111, {[](CReportView& v) {
                  UseSharedIcons(v);
                  AddColumns(v, kReceiveShareColumns);
              },
              [](CReportView& v) { v.LoadReceiveShare(); }});
    add(135, {[](CReportView& v) {
                  // The order id is in the grid and the column chooser, not shown.
                  CReportColumn* id = v.AddColumn(QStringLiteral("오더ID"), 90, C);
                  // Hidden at the start, yet still a column of the grid. Because it is added
                  // before the table, 수정날짜 is the second column of the page and not the first.
                  id->SetVisible(false);
                  id->SetAllowDrag(true);
                  AddColumns(v, kShareLogColumns);
              },
              [](CReportView& v) { v.LoadShareLog(); }});
    add(233, {[](CReportView& v) {
                  UseSharedIcons(v);
                  AddColumns(v, kOldOrderColumns);
              },
              [](CReportView& v) { v.LoadOldOrders(); }});
    add(161, {[](CReportView& v) {
                  AddColumns(v, kSmsColumns);
                  // The view is passed as the context object, so Qt drops the connection when the
                  // view is destroyed and the captured reference is not used after that.
                  connect(v.GetReportCtrl(), &CReportControl::rowDblClicked, &v,
                          [&v](CReportRecord* record, CReportColumn*) { v.OnSmsResultDblClick(record); });
              },
              [](CReportView& v) { v.LoadSmsSendList(); }});
}

// The own company code is used twice: the query takes it along with the chosen company, and each
// record gets it as well. The received orders below pass it to the query alone.
void CReportView::LoadSendShare()
{
    const Inputs in = ReportInputs(m_pFrame);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.SendShares(in.first, in.last, in.chosen, m_app.m_nCompanyCode);
    for (const auto& r : rows.Value())
        AddRecord(new CRecordReportSendShare(r, m_app.Document(), m_app.m_nCompanyCode));
}

void CReportView::LoadReceiveShare()
{
    const Inputs in = ReportInputs(m_pFrame);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.ReceiveShares(in.first, in.last, in.chosen, m_app.m_nCompanyCode);
    for (const auto& r : rows.Value())
        AddRecord(new CRecordReportReceiveShare(r, m_app.Document()));
}

// Takes only the period and the own company; the company chosen in the frame has no effect on this
// log.
void CReportView::LoadShareLog()
{
    const Inputs in = ReportInputs(m_pFrame);
    ClearGrid();
    COfficeService office(m_app);
    const auto rows = office.ShareLog(in.first, in.last, m_app.m_nCompanyCode);
    for (const auto& r : rows.Value())
        AddRecord(new CRecordReportShareLog(r));
}

// Unlike the other loaders, this one gets its rows through a callback. One order object on the
// stack serves the whole query, and each call makes a grid row from what it holds at that moment.
void CReportView::LoadOldOrders()
{
    const Inputs in = ReportInputs(m_pFrame);
    ClearGrid();
    COfficeService office(m_app);
    CObjOrder order;
    office.OldOrderList(in.first, in.last, in.chosen, m_app.m_nCompanyCode, order, [&] {
        // The constructor is the only point at which the row may read the order. The pointer is
        // cleared right after it, so anything the row shows later must have been taken here.
        auto* row = new CRecordReportOldOlderList(&order, 1, m_app.Document());
        row->m_pOrder = nullptr; // the order lives only while the list loads
        AddRecord(row);
    });
}

// A message's receiver taken as a call: the frame records it and opens an
// order window for the number, as for a ringing phone.
void CReportView::OnSmsResultDblClick(CReportRecord* record)
{
    // Items 1 and 2 are read below, so a record needs at least three items.
    if (!record || !m_pFrame || record->GetItemCount() < 3)
        return;
    QString caller = record->GetItem(2)->GetCaption(nullptr);
    // The number is handed over without dashes: 02-123-4567 becomes 021234567. The sending number
    // in item 1 is passed on as it is shown.
    caller.remove(QLatin1Char('-'));
    m_pFrame->OnIncomingCall(QString(), caller, record->GetItem(1)->GetCaption(nullptr), -1);
}

void CReportView::LoadSmsSendList()
{
    const Inputs in = ReportInputs(m_pFrame);
    ClearGrid();
    COfficeService office(m_app);
    // The argument order differs from the share queries above: own company first, then the chosen
    // one, then the period.
    const auto rows = office.SmsResults(m_app.m_nCompanyCode, in.chosen, in.first, in.last);
    for (const auto& r : rows.Value())
        AddRecord(new CRecordReportSMSResult(r));
}
