/*
 * Shows the rider blocks of one of two kinds in a grid and lifts the selected one after a
 * confirmation. The kind is held in m_nKind; DoDataExchange copies it to or from the radio
 * buttons, and RefreshList reads it when it asks CRiderService for the rows. The columns must
 * exist before the first fill, so OnInitDialog runs ahead of the display, either from Open or from
 * the first showEvent. Switching the kind and lifting a block both end in RefreshList, so the grid
 * is read again from the service rather than edited in place.
 */
#include "riders/CDlgStopRider.h"

#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "riders/CRecordRiderStopList.h"
#include "services/CRiderService.h"

#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    // QDialog makes its push buttons auto-default, so without this Enter could press one, such as
    // the unblock button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CDlgStopRider::CDlgStopRider(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("차단 기사 관리"));
    CPloverApp::PaintDialogBackground(this);

    m_pOwn = new QRadioButton(QStringLiteral("차단 기사"), this);
    m_pOwn->setObjectName(QString::number(IDC_OWN));
    m_pOthers = new QRadioButton(QStringLiteral("타사 차단된 기사"), this);
    m_pOthers->setObjectName(QString::number(IDC_OTHERS));
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    m_pUnblock = Button(this, IDC_UNBLOCK, QStringLiteral("차단해제"));
    auto* close = Button(this, IDCANCEL, QStringLiteral("닫기"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pOwn, 0, 0);
    layout->addWidget(m_pOthers, 0, 1);
    layout->setColumnStretch(2, 1);
    layout->addWidget(m_pUnblock, 0, 3);
    layout->addWidget(close, 0, 4);
    layout->addWidget(m_pGrid, 1, 0, 1, 5);
    resize(480, 360);

    connect(m_pOwn, &QRadioButton::clicked, this, [this] { OnBnClickedOwn(); });
    connect(m_pOthers, &QRadioButton::clicked, this, [this] { OnBnClickedOthers(); });
    connect(m_pUnblock, &QPushButton::clicked, this, [this] { OnBnClickedUnblock(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgStopRider::Open(CPloverApp& app, QWidget* parent)
{
    CDlgStopRider dlg(app, parent);
    dlg.OnInitDialog();
    app.RunModal(dlg);
}

void CDlgStopRider::showEvent(QShowEvent* event)
{
    // Open has already run OnInitDialog by now; a dialog built and shown directly has not. A
    // second run would add the four columns again.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgStopRider::OnInitDialog()
{
    m_bInitialised = true;
    CReportColumn* date = m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("차단일자"), 90));
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("차단회사"), 70));
    m_pGrid->AddColumn(new CReportColumn(2, QStringLiteral("기사정보"), 70));
    m_pGrid->AddColumn(new CReportColumn(3, QStringLiteral("사    유"), 200));
    m_pGrid->GetModel()->SetSortColumn(date, false);
    m_nKind = 0;
    // setChecked does not emit clicked, so setting the radio button loads nothing and RefreshList
    // has to be called separately.
    DoDataExchange(false);
    RefreshList();
}

void CDlgStopRider::DoDataExchange(bool save)
{
    if (save)
        m_nKind = m_pOthers->isChecked() ? 1 : 0;
    else
        (m_nKind == 1 ? m_pOthers : m_pOwn)->setChecked(true);
}

void CDlgStopRider::RefreshList()
{
    // The companies that may block from the board: the head office and the
    // call centre. A branch has no lists.
    if (m_app.m_nCompanyCode != m_app.m_company.m_nParentCode
        && m_app.m_nCompanyCode != m_app.m_company.m_nCenterCode)
        return;
    // The old rows go before the request is made, so rows of the previous kind cannot remain under
    // the new one.
    m_pGrid->GetModel()->RemoveAllRecords();
    // A failed call (its boxes shown) leaves the list empty.
    const auto blocks = CRiderService(m_app).RiderBlocks(m_nKind);
    for (const CRiderService::tagRiderStop& b : blocks.Value())
        m_pGrid->AddRecord(new CRecordRiderStopList(b.dtBlocked, b.nBlockID, b.nCompany, b.nRiderID, b.strReason));
    m_pGrid->Populate();
}

void CDlgStopRider::OnBnClickedOwn()
{
    m_pOwn->setChecked(true);
    m_pUnblock->setEnabled(true);
    m_nKind = 0;
    RefreshList();
}

void CDlgStopRider::OnBnClickedOthers()
{
    m_pOthers->setChecked(true);
    // Blocks set by other companies are not lifted from here, so the button stays off until
    // OnBnClickedOwn turns it on again.
    m_pUnblock->setEnabled(false);
    m_nKind = 1;
    RefreshList();
}

void CDlgStopRider::OnBnClickedUnblock()
{
    DoDataExchange(true);
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    // Only the first selected row is used. With no selection, or a record of another type, row is
    // null and nothing is asked or sent.
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordRiderStopList*>(selected.front());
    if (!row)
        return;
    // Asked first, as a deletion is; a refusal shows in the list read again.
    if (ShowMessageBox(QStringLiteral("선택한 기사의 차단을 해제하시겠습니까?"), QStringLiteral("차단해제"),
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CRiderService(m_app).UnblockRider(row->m_nBlockID);
    RefreshList();
}
