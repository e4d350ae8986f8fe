/*
 * Fills a grid with one rider's figures per day and appends a record of sums. The constructor
 * builds the controls and ends in OnInitDialog, which sets columns, sorting and a default period
 * from the start of the month to today, then loads at once if the base class already holds a rider
 * key. LoadCounts does the loading, whether called there or through the base class's Load hook.
 * Days go to the service and come back as yyyymmdd integers, converted by DayNumber and DayOf.
 */
#include "mainframe/CPaneRiderCallCnt.h"

#include "controls/ExportReportToExcel.h"
#include "core/CPloverApp.h"
#include "mainframe/CRecordRiderCount.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CRiderService.h"

#include <QDateEdit>
#include <QPushButton>

#include <array>

CPaneRiderCallCnt::CPaneRiderCallCnt(CPloverApp& app, QWidget* parent) : CPaneRiderPicker(app, IDD, parent)
{
    CreateControls(QStringLiteral("기사검색"), Dlu(78, 24, 26, 32), false);
    SetGridDlu(Dlu(4, 60, 181, 326));
    setMinimumSize(Dlu(0, 0, 189, 120).size());
    connect(m_btnExcel, &QPushButton::clicked, this, &CPaneRiderCallCnt::OnExcel);
    OnInitDialog();
}

void CPaneRiderCallCnt::OnInitDialog()
{
    m_btnExcel->setEnabled(m_app.m_bRightExcel);
    struct Col {
        const char* caption;
        int width;
        int align;
    };
    const Col cols[] = {{"업무일자", 100, CReportColumn::AlignLeft},
                        {"건 수", 80, CReportColumn::AlignRight},
                        {"금 액", 100, CReportColumn::AlignRight},
                        {"수수료", 100, CReportColumn::AlignRight}};
    for (int i = 0; i < 4; ++i) {
        auto* c = new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width);
        c->SetAlignment(cols[i].align);
        m_wndReport->AddColumn(c);
    }
    m_wndReport->ShowGroupBox(true);
    CReportModel* model = m_wndReport->GetModel();
    model->SetSortColumn(model->GetColumn(0), false);
    m_wndReport->Populate();
    m_dateFrom->setDate(MonthStart(QDate::currentDate()));
    m_dateTo->setDate(QDate::currentDate());
    if (m_nRiderKey > 0) {
        LoadRiderInfo();
        LoadCounts();
    }
}

QDateTime CPaneRiderCallCnt::DayOf(int d)
{
    // 20240315 splits into 20240315 / 10000 = 2024, 315 / 100 = 3 and 20240315 % 100 = 15.
    return QDateTime(QDate(d / 10000, d % 10000 / 100, d % 100), QTime(0, 0));
}

void CPaneRiderCallCnt::LoadCounts()
{
    readControls();
    const QDate from = m_dateFrom->date();
    const QDate to = m_dateTo->date();
    if (!m_nRiderKey) {
        AfxMessageBox(QStringLiteral("기사를 검색해 주세요."));
        return;
    }
    // Cleared only after the rider check, so asking without a rider leaves the previous rows in
    // place.
    m_wndReport->GetModel()->RemoveAllRecords();

    const CResult<std::vector<tagRiderCallCountRow>> counts =
        CRiderService(m_app).CallCounts(DayNumber(from), DayNumber(to), m_nRiderKey);
    // Summed in 64 bits because int values can add up past an int; clamp then turns a sum such as
    // 3000000000 into INT_MAX instead of a wrapped number.
    qint64 sumCount = 0, sumAmount = 0, sumFee = 0;
    int rows = 0;
    for (const tagRiderCallCountRow& r : counts.Value()) {
        m_wndReport->AddRecord(
            new CRecordRiderCount(DayOf(r.nDay), m_nRiderKey, r.strText, r.nValue, r.nCount, r.nAmount, r.nFee));
        sumCount += r.nCount;
        sumAmount += r.nAmount;
        sumFee += r.nFee;
        ++rows;
    }
    auto clamp = [](qint64 v) { return int(qBound(qint64(INT_MIN), v, qint64(INT_MAX))); };
    // The sums record has a null date and rider key 0, and carries the number of day rows where
    // those rows carry nValue. It is added even when no day came back.
    m_wndReport->AddRecord(
        new CRecordRiderCount(QDateTime(), 0, QString(), rows, clamp(sumCount), clamp(sumAmount), clamp(sumFee)));
    m_wndReport->Populate();
}

void CPaneRiderCallCnt::OnExcel()
{
    // Tested here as well as on the button, so a direct call obeys the same right.
    if (!m_app.m_bRightExcel)
        return;
    std::array<unsigned char, 16> flags{};
    flags.fill(1);
    for (int i = 1; i <= 7; ++i)
        flags[size_t(i)] = 0;
    ExportReportToExcel(m_wndReport, flags, 1);
}
