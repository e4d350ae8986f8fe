/*
 * Lets the operator choose a call centre from a grid and keeps the choice in public members for
 * the opener. The constructor only builds the widgets, so the opener calls OnInitDialog to load
 * the rows. A double click goes straight to OnPick, while Enter goes through PickSelected, reached
 * either from the filter on the grid's view or from the dialog's own key handler. OnPick stores
 * the id and name before it accepts, so both are set when the dialog closes with OK.
 */
#include "controls/CDlgFindCenter.h"

#include "controls/CRecordFindCenter.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/COfficeService.h"

#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

CDlgFindCenter::CDlgFindCenter(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgFindCenter"));
    setWindowTitle(QStringLiteral("콜센터 검색"));
    resize(333, 343);
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(kGridId));
    m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("콜센터명"), 100, false));
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("대표자"), 80, false));
    m_pGrid->AddColumn(new CReportColumn(2, QStringLiteral("전화"), 70, false));
    m_pGrid->AddColumn(new CReportColumn(3, QStringLiteral("팩스"), 70, false));
    m_pGrid->GetView()->installEventFilter(this);
    layout->addWidget(m_pGrid);
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnPick(record); });
}

CDlgFindCenter::~CDlgFindCenter() = default;

// The old records go first, so a repeated call replaces the list instead of doubling it. Populate
// comes once, after the last AddRecord.
void CDlgFindCenter::OnInitDialog()
{
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = COfficeService(m_app).FindCenters(m_app.m_nCompanyCode, m_app.m_company.m_nCompanyNo);
    for (const tagCenterRow& r : rows.Value())
        m_pGrid->AddRecord(new CRecordFindCenter(r.nCenterID, r.strName, r.strRepresentative, r.strTel, r.strFax));
    m_pGrid->Populate();
}

void CDlgFindCenter::OnPick(CReportRecord* record)
{
    // The cast turns away null and records of another type; the dialog then stays open and the
    // result members keep their values.
    auto* row = dynamic_cast<CRecordFindCenter*>(record);
    if (!row)
        return;
    m_nCenterID = row->CenterID();
    m_strCenterName = row->Name();
    accept();
}

void CDlgFindCenter::PickSelected()
{
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    // With several rows selected the first in the list counts; with none the dialog stays open.
    if (!selected.empty())
        OnPick(selected.front());
}

// The grid's view gets the key before the dialog does. Returning true ends the event here, so the
// same Enter cannot pick a second time through keyPressEvent.
bool CDlgFindCenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pGrid->GetView() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PickSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgFindCenter::keyPressEvent(QKeyEvent* event)
{
    // Enter picks the selected row and does nothing without one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PickSelected();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
