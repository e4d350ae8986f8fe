/*
 * Lists the rider groups and lets the user add, rename and delete them. One name field and one
 * button serve two modes: while m_nEditGroupID is 0 the button adds, otherwise it renames that
 * group. A double click on a row enters the rename mode and LeaveEditMode ends it. After an
 * accepted call the grid is changed in place, without reading the list again.
 */
#include "riders/CDlgRiderGroup.h"

#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "riders/CRecordRiderGroup.h"
#include "services/CRiderService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    // With no auto-default button in the dialog, Enter in the name field sets off neither the save
    // nor the delete.
    b->setAutoDefault(false);
    return b;
}

} // namespace

CDlgRiderGroup::CDlgRiderGroup(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("기사 그룹 관리"));
    setSizeGripEnabled(true);
    CPloverApp::PaintDialogBackground(this);

    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    m_pGrid->SetMultipleSelection(true);
    m_pName = new QLineEdit(this);
    m_pName->setObjectName(QString::number(IDC_NAME));
    m_pName->setMaxLength(39);
    m_pSave = Button(this, IDC_SAVE, QStringLiteral("추가"));
    auto* del = Button(this, IDC_DELETE, QStringLiteral("삭제"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pGrid, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("그룹명"), this), 1, 0);
    layout->addWidget(m_pName, 1, 1);
    layout->addWidget(m_pSave, 1, 2);
    layout->addWidget(del, 1, 3);
    resize(300, 360);

    connect(m_pSave, &QPushButton::clicked, this, [this] { OnBnClickedSave(); });
    connect(del, &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnRowDblClick(r); });
}

void CDlgRiderGroup::Open(CPloverApp& app, QWidget* parent)
{
    CDlgRiderGroup dlg(app, parent);
    // Run before showing, so the list is filled by then; showEvent sees the flag and skips it.
    dlg.OnInitDialog();
    app.RunModal(dlg);
}

void CDlgRiderGroup::showEvent(QShowEvent* event)
{
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderGroup::OnInitDialog()
{
    // The flag matters because a second run would add both columns again.
    m_bInitialised = true;
    // The group id's column is a sliver beside the names: it holds the row's
    // id for the edit and stays out of sight.
    m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("NID"), 20))->SetVisible(false);
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("그룹명"), 80));
    RefreshList();
}

// True copies the field into m_strGroupName, false copies it back.
void CDlgRiderGroup::DoDataExchange(bool save)
{
    if (save)
        m_strGroupName = m_pName->text();
    else
        m_pName->setText(m_strGroupName);
}

void CDlgRiderGroup::RefreshList()
{
    // This runs before a row can be double-clicked. A call during a rename would need
    // LeaveEditMode first, since m_pEditRecord points at one of the records removed here.
    m_pGrid->GetModel()->RemoveAllRecords();
    // A failed call (its boxes shown) leaves the list empty.
    const auto groups = CRiderService(m_app).RiderGroupList();
    for (const CRiderService::tagRiderGroup& g : groups.Value())
        m_pGrid->AddRecord(new CRecordRiderGroup(g.nGroupID, g.strName));
    m_pGrid->Populate();
}

void CDlgRiderGroup::OnRowDblClick(CReportRecord* record)
{
    // Null or a record of another type ends here, with the mode unchanged.
    auto* row = dynamic_cast<CRecordRiderGroup*>(record);
    if (!row)
        return;
    // The id goes to the service and the record pointer serves to update the row afterwards;
    // LeaveEditMode drops both together.
    m_pEditRecord = row;
    m_nEditGroupID = row->GroupID();
    m_strGroupName = row->GroupName();
    DoDataExchange(false);
    m_pSave->setText(QStringLiteral("수정"));
}

void CDlgRiderGroup::OnBnClickedSave()
{
    DoDataExchange(true);
    if (m_strGroupName.isEmpty()) {
        AfxMessageBox(QStringLiteral("그룹명을 입력하세요"), MB_ICONWARNING);
        return;
    }
    CRiderService riders(m_app);
    // A refusal changes nothing and says nothing: the name and the mode stay.
    if (m_nEditGroupID != 0) {
        // The row takes the new name only after the service has accepted it, so the grid does not
        // show a name that was refused.
        if (!riders.RenameRiderGroup(m_nEditGroupID, m_strGroupName))
            return;
        if (m_pEditRecord)
            m_pEditRecord->SetGroupName(m_strGroupName);
        LeaveEditMode();
    } else {
        const CResult<int> r = riders.AddRiderGroup(m_strGroupName);
        if (!r)
            return;
        // The call's result is the new group's id. Stored in the row, it lets the group be renamed
        // or deleted without a reload.
        m_pGrid->AddRecord(new CRecordRiderGroup(r.Value(), m_strGroupName));
    }
    m_pGrid->Populate();
    // Reached only after success: the field is emptied for the next name.
    m_strGroupName.clear();
    DoDataExchange(false);
}

void CDlgRiderGroup::OnBnClickedDelete()
{
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    if (selected.empty()) {
        AfxMessageBox(QStringLiteral("삭제할 레코드를 선택해 주세요"), MB_ICONWARNING);
        return;
    }
    // Cancel is the default button, so a stray Enter deletes nothing.
    if (AfxMessageBox(QStringLiteral("삭제 하시겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CRiderService riders(m_app);
    for (CReportRecord* record : selected) {
        auto* row = dynamic_cast<CRecordRiderGroup*>(record);
        // Each row stands alone: if one deletion fails, that row stays visible and the loop goes
        // on with the next.
        if (!row || !riders.DeleteRiderGroup(row->GroupID()))
            continue;
        // The row is hidden, not removed, so the record pointers still held in the selection
        // remain usable in this loop.
        row->SetVisible(false);
        // The deleted group can no longer be renamed.
        if (row == m_pEditRecord)
            LeaveEditMode();
    }
    m_pGrid->Populate();
}

// Goes back to adding but leaves the name field alone. OnBnClickedSave clears it itself; after a
// deletion the text stays and would be the name of the next group added.
void CDlgRiderGroup::LeaveEditMode()
{
    m_pEditRecord = nullptr;
    m_nEditGroupID = 0;
    m_pSave->setText(QStringLiteral("추가"));
}
