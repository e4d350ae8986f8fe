/*
 * Keeps the grid of dispatch groups in step with the server. The first show adds the column and
 * loads the list; after that each button or double click makes its service call and has LoadGroups
 * rebuild the rows, so no row is edited in place. A click copies the row's id and name into the
 * dialog, and deleting works from that copy, not from the grid or the edit. The selection has to
 * be dropped once its group is gone, which ForgetSelection does.
 */
#include "dispatch/CDlgBaechaGroup.h"

#include "controls/CRecordBaechaGroup.h"
#include "core/CPloverApp.h"
#include "dispatch/CDlgChangeBaechaGroup.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CDispatchService.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Enter closes nothing: no button is the default.
QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    b->setAutoDefault(false);
    return b;
}

} // namespace

CDlgBaechaGroup::CDlgBaechaGroup(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("배차그룹 설정"));
    setSizeGripEnabled(true);
    resize(272, 198); // 181 x 122 dialog units
    CPloverApp::PaintDialogBackground(this);

    m_editName = new QLineEdit(this);
    m_editName->setObjectName(QString::number(IDC_EDIT_NAME));
    m_editName->setMaxLength(39);
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));
    auto* add = Button(this, IDC_ADD, QStringLiteral("추가"));
    auto* del = Button(this, IDC_DELETE, QStringLiteral("삭제"));
    auto* ok = Button(this, IDC_OK, QStringLiteral("확인"));
    auto* close = Button(this, 2, QStringLiteral("닫기"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_editName, 0, 0);
    layout->addWidget(add, 0, 1);
    // The grid spans rows 1 to 4 beside the buttons. Row 2 holds no button, so its stretch takes
    // the spare height and keeps 삭제 at the top and the other two at the bottom.
    layout->addWidget(m_grid, 1, 0, 4, 1);
    layout->addWidget(del, 1, 1);
    layout->setRowStretch(2, 1);
    layout->addWidget(ok, 3, 1);
    layout->addWidget(close, 4, 1);

    connect(add, &QPushButton::clicked, this, [this] { OnBnClickedAdd(); });
    connect(del, &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    // Both buttons only end the dialog. By then the changes have already gone to the server, so
    // there is nothing left to save or take back.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CReportControl::rowClicked, this, [this](CReportRecord* r, CReportColumn*) { OnClickGroup(r); });
    connect(m_grid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnDblClickGroup(r); });
}

void CDlgBaechaGroup::showEvent(QShowEvent* event)
{
    // A dialog can be shown more than once; without the flag a second show would add the column
    // again.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgBaechaGroup::OnInitDialog()
{
    m_bInitialised = true;
    m_grid->AddColumn(new CReportColumn(0, QStringLiteral("그룹명"), 100));
    LoadGroups();
}

// Replaces the rows but leaves m_nSelGroupID and m_strSelGroupName alone. A caller that wants the
// clicked group dropped calls ForgetSelection itself.
void CDlgBaechaGroup::LoadGroups()
{
    m_grid->GetModel()->RemoveAllRecords();
    // A failed call (its boxes shown) leaves the grid empty.
    const auto groups = CDispatchService(m_app).BaechaGroups();
    for (const CDispatchService::tagBaechaGroup& g : groups.Value())
        m_grid->AddRecord(new CRecordBaechaGroup(g.nGroupID, g.strName));
    m_grid->Populate();
}

// With true the edit goes into m_strName, with false m_strName goes into the edit. Set the member
// before a call with false, or the old text is written back.
void CDlgBaechaGroup::DoDataExchange(bool save)
{
    if (save)
        m_strName = m_editName->text();
    else
        m_editName->setText(m_strName);
}

// The name is sent as typed, an empty one too: nothing is checked here, and the text of a refusal
// comes from the result.
void CDlgBaechaGroup::OnBnClickedAdd()
{
    DoDataExchange(true);
    const CResult<> r = CDispatchService(m_app).AddBaechaGroup(m_strName);
    if (r) {
        m_strName.clear();
        DoDataExchange(false);
    } else {
        // The typed name stays for another try.
        AfxMessageBox(r.Message());
        m_editName->setFocus();
        m_editName->selectAll();
    }
    LoadGroups();
}

void CDlgBaechaGroup::OnBnClickedDelete()
{
    DoDataExchange(true);
    // Just a negative id means no selection; a group with id 0 can be deleted.
    if (m_nSelGroupID < 0) {
        AfxMessageBox(QStringLiteral("삭제할 그룹을 선택해 주세요."));
        return;
    }
    // The clicked group goes, and the messages name it, whatever was typed since.
    const CResult<QString> r = CDispatchService(m_app).DeleteBaechaGroup(m_nSelGroupID, m_strSelGroupName);
    if (r) {
        AfxMessageBox(r.Value());
        // The id no longer names a group, so another press now asks for a selection. After a
        // failure the selection stays and 삭제 can be pressed again.
        ForgetSelection();
    } else {
        AfxMessageBox(r.Message());
    }
    LoadGroups();
}

void CDlgBaechaGroup::OnClickGroup(CReportRecord* record)
{
    // No record, or a record of another type, gives null here and the earlier selection stands.
    auto* row = dynamic_cast<CRecordBaechaGroup*>(record);
    if (!row)
        return;
    m_nSelGroupID = row->m_nID;
    m_strSelGroupName = row->m_strName;
    m_strName = row->m_strName;
    DoDataExchange(false);
}

void CDlgBaechaGroup::OnDblClickGroup(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordBaechaGroup*>(record);
    if (!row)
        return;
    CDlgChangeBaechaGroup dlg(m_app, this);
    dlg.m_nGroupID = row->m_nID;
    dlg.m_strGroupName = row->m_strName;
    const bool renamed = RunModal(dlg) == QDialog::Accepted;
    // Runs after a cancel too, so the next delete needs a new click and cannot show the name from
    // before a rename.
    ForgetSelection();
    if (renamed)
        LoadGroups();
}

int CDlgBaechaGroup::RunModal(QDialog& dlg)
{
    return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
}

void CDlgBaechaGroup::ForgetSelection()
{
    m_nSelGroupID = -1;
    m_strSelGroupName.clear();
    m_strName.clear();
    DoDataExchange(false);
    m_grid->ClearSelection();
}
