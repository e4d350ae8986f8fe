/*
 * Edits which companies the user m_nUserID is offered: a scope in the radio buttons and a tick per
 * company in the grid. The caller sets the public members before the first show, which runs
 * OnInitDialog: members to controls, grid set-up, then the one load. Ticks live in the
 * CRecordUserCoID rows, not in the dialog, so the click handlers change rows and redraw the grid.
 * OnSave gathers scope and ticks, sends both in one call, and accepts after the service has stored
 * them.
 */
#include "admin/CDlgUserCoID.h"

#include "admin/CRecordUserCoID.h"
#include "controls/CheckIcon.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/COfficeService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

CDlgUserCoID::CDlgUserCoID(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("회사목록 선택"));
    CPloverApp::PaintDialogBackground(this);
    resize(240, 600);

    m_scope = new QButtonGroup(this);
    auto* all = new QRadioButton(QStringLiteral("전체 회사"), this);
    all->setObjectName(QString::number(IDC_ALL));
    auto* select = new QRadioButton(QStringLiteral("회사 선택"), this);
    select->setObjectName(QString::number(IDC_SELECT));
    m_scope->addButton(all, 0);
    m_scope->addButton(select, 1);
    m_checkAll = new QCheckBox(QStringLiteral("전체 선택"), this);
    m_checkAll->setObjectName(QString::number(IDC_CHECK_ALL));
    auto* save = new QPushButton(QStringLiteral("저장"), this);
    save->setObjectName(QStringLiteral("IDOK"));
    save->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));

    auto* layout = new QGridLayout(this);
    layout->addWidget(all, 0, 0);
    layout->addWidget(select, 0, 1);
    layout->addWidget(save, 0, 2);
    layout->addWidget(m_checkAll, 1, 0, 1, 2);
    layout->addWidget(cancel, 1, 2);
    layout->addWidget(m_grid, 2, 0, 1, 3);
    layout->setRowStretch(2, 1);

    // clicked comes from the user and not from setChecked(), so filling the controls in
    // DoDataExchange does not run these handlers.
    connect(all, &QRadioButton::clicked, this, &CDlgUserCoID::OnScopeClicked);
    connect(select, &QRadioButton::clicked, this, &CDlgUserCoID::OnScopeClicked);
    connect(m_checkAll, &QCheckBox::clicked, this, &CDlgUserCoID::OnCheckAll);
    connect(save, &QPushButton::clicked, this, &CDlgUserCoID::OnSave);
    connect(cancel, &QPushButton::clicked, this, &CDlgUserCoID::OnCancel);
    connect(m_grid, &CReportControl::rowClicked, this, &CDlgUserCoID::OnGridClick);
}

QRadioButton* CDlgUserCoID::Radio(int index) const
{
    return qobject_cast<QRadioButton*>(m_scope->button(index));
}

CDlgUserCoID::~CDlgUserCoID()
{
    // The grid outlives the icons while the dialog hides its children.
    m_grid->GetModel()->SetImageList(nullptr);
}

void CDlgUserCoID::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgUserCoID::OnInitDialog()
{
    // Set before the work, since a second run would add the columns and the companies twice.
    m_bInitDone = true;
    DoDataExchange(false);

    // Icon 1 not ticked, icon 2 ticked.
    m_icons = {QIcon(), CheckIcon(false), CheckIcon(true)};
    m_grid->GetModel()->SetImageList(&m_icons);
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    m_grid->SetAutoColumnSizing(true);
    auto* check = m_grid->AddColumn(new CReportColumn(0, QStringLiteral("체크"), 18, false, 1));
    check->SetAlignment(CReportColumn::AlignLeft);
    check->SetAllowDrag(false);
    auto* name = m_grid->AddColumn(new CReportColumn(1, QStringLiteral("회사명"), 40, true));
    name->SetAlignment(CReportColumn::AlignCenter);
    m_grid->Populate();

    // Done here by hand because ticking a radio from code does not run OnScopeClicked.
    m_checkAll->setEnabled(m_nScope != 0);
    m_grid->setEnabled(m_nScope != 0);
    LoadList();
}

void CDlgUserCoID::DoDataExchange(bool save)
{
    if (save) {
        // This is -1 when neither radio is ticked; OnSave turns that into 1.
        m_nScope = m_scope->checkedId();
        m_bCheckAll = m_checkAll->isChecked() ? 1 : 0;
        return;
    }
    // While exclusive, the group would keep its ticked button ticked; lifting that lets a scope
    // outside 0 and 1 clear both.
    m_scope->setExclusive(false);
    for (int i = 0; i < 2; ++i)
        Radio(i)->setChecked(i == m_nScope);
    m_scope->setExclusive(true);
    m_checkAll->setChecked(m_bCheckAll != 0);
}

void CDlgUserCoID::LoadList()
{
    const auto rows = COfficeService(m_app).UserCompanies(m_nUserID);
    for (const COfficeService::tagUserCompanyRow& r : rows.Value())
        m_grid->AddRecord(new CRecordUserCoID(r.nCompanyID, r.bListed ? 1 : 0, r.strName));
    m_grid->Populate();
}

QVector<CRecordUserCoID*> CDlgUserCoID::Rows() const
{
    QVector<CRecordUserCoID*> rows;
    const CReportModel* model = m_grid->GetModel();
    // Records of another class are skipped, so the result can be shorter than the record count.
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordUserCoID*>(model->GetRecord(i)))
            rows.append(row);
    return rows;
}

void CDlgUserCoID::OnScopeClicked()
{
    // Switching to every company just disables the box and the grid; the ticks stay in the rows
    // and can be edited again with the other scope.
    const bool select = m_scope->checkedId() == 1;
    m_checkAll->setEnabled(select);
    m_grid->setEnabled(select);
}

void CDlgUserCoID::OnCheckAll()
{
    DoDataExchange(true);
    for (CRecordUserCoID* row : Rows())
        row->SetChecked(m_bCheckAll != 0);
    m_grid->RedrawControl();
}

void CDlgUserCoID::OnGridClick(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordUserCoID*>(record);
    // A null record or one of another class gives a null row. The tick column has item index 0, so
    // a click on the company name changes nothing.
    if (!row || !column || column->GetItemIndex() != 0)
        return;
    // The "전체 선택" box is not adjusted to single ticks; it acts when it is clicked itself.
    row->SetChecked(!row->IsTicked());
    m_grid->RedrawControl();
}

void CDlgUserCoID::OnSave()
{
    DoDataExchange(true);
    // No radio ticked cannot be stored: it keeps the list of ticks.
    const int scope = m_nScope == 0 ? 0 : 1;
    // In the grid's order (no filter: every row is shown).
    std::vector<int> ticked;
    for (const CReportRecord* record : m_grid->GetModel()->GetShownRecords())
        if (auto* row = dynamic_cast<const CRecordUserCoID*>(record); row && row->IsTicked())
            ticked.push_back(row->GetCompanyID());
    // The ticked ids go along with scope 0 as well, not just when they limit the list.
    const CResult<> saved = COfficeService(m_app).SaveUserCompanies(m_nUserID, scope, ticked);
    if (!saved) {
        ShowMessageBox(saved.Message(), QStringLiteral("알림"), MB_ICONWARNING);
        return;
    }
    // DoDataExchange may have left -1 here; after a save the member holds the value that was sent.
    m_nScope = scope;
    accept();
}

void CDlgUserCoID::OnCancel()
{
    reject();
}
