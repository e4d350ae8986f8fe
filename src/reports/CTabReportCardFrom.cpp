#include "reports/CTabReportCardFrom.h"

#include "controls/CCardSiteOpener.h"
#include "controls/ReportGridFrame.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "reports/CRecordCardResult.h"
#include "services/COfficeService.h"

#include <QResizeEvent>

CTabReportCardFrom::CTabReportCardFrom(CPloverApp& app, CMainFrame* frame, QWidget* parent)
    : QWidget(parent), m_app(app), m_pFrame(frame)
{
    setObjectName(QString::number(kPageId));
    setProperty("pageId", kPageId);
    m_wndReport = new CReportControl(this);
    m_wndReport->setObjectName(QString::number(kGridId));
}

CTabReportCardFrom::~CTabReportCardFrom()
{
    delete m_pBrowser;
    m_pBrowser = nullptr;
}

void CTabReportCardFrom::OnInitialUpdate()
{
    if (CCardSiteOpener::create) {
        m_pBrowser = CCardSiteOpener::create(this);
        if (m_pBrowser)
            m_pBrowser->setGeometry(QRect()); // the first size change lays it out
    }
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    CReportModel* model = m_wndReport->GetModel();
    model->SetImageList(&m_icons);
    SetUpReportGrid(m_wndReport, m_app);
    m_wndReport->SetAutoColumnSizing(m_app.m_nAutoWidth != 0);
    const struct {
        const char* caption;
        int width;
    } columns[] = {{"승인시간", 80}, {"고객명", 80}, {"금액", 50}, {"결과", 90}, {"승인번호", 100}};
    int item = 0;
    for (const auto& c : columns) {
        auto* column = new CReportColumn(item++, QString::fromUtf8(c.caption), c.width, true, -1, true, true);
        column->SetAlignment(CReportColumn::AlignLeft);
        m_wndReport->AddColumn(column);
    }
    LoadCardList();
    m_wndReport->Populate();
    OnSize(width(), height());
}

void CTabReportCardFrom::LoadCardList()
{
    CReportModel* model = m_wndReport->GetModel();
    model->RemoveAllRecords();
    m_wndReport->RedrawControl();
    COfficeService office(m_app);
    const auto rows = office.CardReport(m_app.m_nCompanyCode, m_app.m_company.m_nCenterCode);
    if (rows) {
        for (const auto& r : rows.Value())
            m_wndReport->AddRecord(new CRecordCardResult(r));
    }
    m_wndReport->Populate();
}

void CTabReportCardFrom::OnSize(int cx, int cy)
{
    if (m_wndReport)
        m_wndReport->setGeometry(0, 0, kGridWidth, cy);
    if (m_pBrowser) {
        const int left = kGridWidth + kGap;
        m_pBrowser->setGeometry(left, 0, qMax(0, cx - left), cy);
    }
}

void CTabReportCardFrom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}
