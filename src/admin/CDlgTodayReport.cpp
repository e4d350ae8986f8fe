/*
 * Shows a grid of order counts by company and state, plus a total row. The first show sets up
 * icons and columns and then calls LoadTodayReport, which turns each row of the service into a
 * CRecordTodayReport and sums the counts on the way. Column index and record item must agree: item
 * 0 is the company, the counts follow in the order of the captions. The grid's model uses m_icons
 * by pointer until the destructor detaches it.
 */
#include "admin/CDlgTodayReport.h"

#include "admin/CRecordTodayReport.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/COfficeService.h"

#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

CDlgTodayReport::CDlgTodayReport(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("금일 통계"));
    resize(690, 380);
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

CDlgTodayReport::~CDlgTodayReport()
{
    // The grid outlives the icons while the dialog hides its children.
    m_grid->GetModel()->SetImageList(nullptr);
}

void CDlgTodayReport::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgTodayReport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Ends with Accepted, whereas Escape goes through QDialog and ends with Rejected.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgTodayReport::OnInitDialog()
{
    // Marked before the work: a second run would add the columns and rows again.
    m_bInitDone = true;
    for (int i = 0; i < m_app.m_imageList.GetImageCount(); ++i)
        m_icons.append(m_app.m_imageList.Icon(i));
    m_grid->GetModel()->SetImageList(&m_icons);
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    m_grid->SetAutoColumnSizing(true);
    // The company, the states in their order under the names the status bar
    // gives them (대기 ... 문의), and the sum.
    QStringList captions{QStringLiteral("회사명")};
    // The last of the kCounts figures is the sum, which has no state name, so the loop stops one
    // short.
    for (int state = 0; state < CRecordTodayReport::kCounts - 1; ++state)
        captions << OrderStateNames[state];
    captions << QStringLiteral("합계");
    // The company column keeps the width its names need (at least its own);
    // the counts share the rest of the grid.
    for (int index = 0; index < captions.size(); ++index) {
        const int width = index == 0 ? 95 : index == captions.size() - 1 ? 70 : 50;
        auto* column = m_grid->AddColumn(new CReportColumn(index, captions[index], width, index != 0));
        column->SetAlignment(index == 0 ? CReportColumn::AlignLeft : CReportColumn::AlignRight);
    }
    m_grid->GetModel()->SetSortColumn(m_grid->GetModel()->FindColumn(0), false);
    m_grid->Populate();
    LoadTodayReport(m_app.m_nCompanyCode);
}

void CDlgTodayReport::LoadTodayReport(int companyCode)
{
    std::array<qint64, CRecordTodayReport::kCounts> totals{};
    const auto rows = COfficeService(m_app).TodayReport(companyCode);
    if (rows) {
        for (const COfficeService::tagTodayReportRow& r : rows.Value()) {
            const std::array<int, CRecordTodayReport::kCounts> counts = r.Counts();
            std::array<qint64, CRecordTodayReport::kCounts> row{};
            // Two companies with 3 and 5 in the same position give 8 there in totals; the sum
            // column is added up the same way.
            for (size_t i = 0; i < counts.size(); ++i) {
                row[i] = counts[i];
                totals[i] += counts[i];
            }
            m_grid->AddRecord(new CRecordTodayReport(r.nCompanyID, row));
        }
    }
    // The total row carries 0 in place of a company id.
    m_grid->AddRecord(new CRecordTodayReport(0, totals));
    m_grid->Populate();
}
