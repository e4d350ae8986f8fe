/*
 * Fills a modeless window with the change log of one order, read through COrderService into a grid
 * of CRecordLog rows. Open finds or makes the window, stores the order and day flag in its public
 * members and calls LoadLog, which takes both from there, so the reload button repeats the last
 * request. Riders named in the log but absent from the document are fetched before the grid is
 * populated.
 */
#include "orders/board/CDlgOrderLog.h"

#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/board/CRecordLog.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "services/COrderService.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <set>
#include <vector>

namespace {
struct LogColumn {
    const char* caption;
    int width;
    int align;
};
constexpr int L = CReportColumn::AlignLeft, C = CReportColumn::AlignCenter, R = CReportColumn::AlignRight;
const LogColumn kColumns[] = {
    {"시 간", 130, L}, {"상태", 45, C}, {"기사", 120, R}, {"작업자", 90, C}, {"작업내용", 600, L},
};
} // namespace

CDlgOrderLog::CDlgOrderLog(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgOrderLog"));
    setWindowTitle(QStringLiteral("오더 변경이력"));
    setModal(false);
    resize(938, 488);
    auto* layout = new QVBoxLayout(this);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(kGridId));
    layout->addWidget(m_pGrid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pReload = new QPushButton(QStringLiteral("조회"), this);
    m_pReload->setObjectName(QStringLiteral("1"));
    m_pReload->setDefault(true);
    m_pClose = new QPushButton(QStringLiteral("닫기"), this);
    m_pClose->setObjectName(QStringLiteral("2"));
    // With auto-default on, Qt would make this button the default while it has the focus, and
    // Enter would close the window.
    m_pClose->setAutoDefault(false);
    buttons->addWidget(m_pReload);
    buttons->addWidget(m_pClose);
    layout->addLayout(buttons);
    connect(m_pReload, &QPushButton::clicked, this, [this] { LoadLog(); });
    // Closing hides the window; it stays for the next opener.
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    OnInitDialog();
}

CDlgOrderLog::~CDlgOrderLog() = default;

CDlgOrderLog* CDlgOrderLog::Find(QWidget* frame)
{
    // The empty name matches by type alone. Without a frame the answer is null, so Open makes a
    // new window each time.
    return frame ? frame->findChild<CDlgOrderLog*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

CDlgOrderLog* CDlgOrderLog::Open(CPloverApp& app, QWidget* frame, int orderID, int dayFlag)
{
    CDlgOrderLog* dlg = Find(frame);
    if (!dlg) {
        dlg = new CDlgOrderLog(app, frame);
        // A window without a frame cannot be found again by Find, so it is deleted on close
        // instead of being kept hidden.
        dlg->setWindowFlag(Qt::Tool, frame != nullptr);
        if (!frame)
            dlg->setAttribute(Qt::WA_DeleteOnClose);
    }
    dlg->m_nOrderID = orderID;
    dlg->m_nDayFlag = dayFlag;
    dlg->LoadLog();
    dlg->show();
    return dlg;
}

void CDlgOrderLog::OnInitDialog()
{
    // A second pass would add the columns again.
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    m_pGrid->SetHeaderMenuEnabled(false);
    m_pGrid->GetView()->setRootIsDecorated(false);
    m_pGrid->GetView()->setUniformRowHeights(true);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width, true);
        column->SetAlignment(kColumns[i].align);
        m_pGrid->AddColumn(column);
    }
    m_pGrid->GetModel()->SetSortColumn(m_pGrid->GetModel()->FindColumn(CRecordLog::kTime), false);
}

void CDlgOrderLog::LoadLog()
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    if (m_nOrderID == 0) {
        m_pGrid->Populate();
        return;
    }
    CPloverDoc* doc = m_app.m_pDoc;
    // A set, so a rider that appears in several rows is loaded once: riders 12, 12 and 15, with 15
    // already in m_mapRider, leave only 12.
    std::set<int> missing;
    const auto log = COrderService(m_app).ReadChangeLog(m_nOrderID, m_nDayFlag != 0);
    for (const COrderService::tagLogRow& r : log.Value()) {
        for (int id : {r.nRiderId, r.nRiderShown})
            if (id > 0 && doc && !doc->m_mapRider.count(id))
                missing.insert(id);
        m_pGrid->AddRecord(new CRecordLog(r.dtWhen, r.nState, r.nRiderShown, r.strOperator, r.strDescription));
    }
    if (doc)
        for (int id : missing)
            doc->LoadRider(id);
    // The records were built before the missing riders were loaded, so each refreshes its state
    // now and Populate comes last. The cast holds because the model was emptied above and refilled
    // with CRecordLog rows.
    for (int i = 0; i < model->GetRecordCount(); ++i)
        static_cast<CRecordLog*>(model->GetRecord(i))->RefreshState();
    m_pGrid->Populate();
}
