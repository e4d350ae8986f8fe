/*
 * Shows a company's address book as a searchable grid with buttons to add and delete and a double
 * click to edit. The constructor builds only the toolbar and an empty grid; OnInitialUpdate must
 * follow to add the columns, restore the stored layout and load the rows. Adding, editing and a
 * confirmed deletion go to the customer service and then reload the whole list, so the grid is
 * never patched row by row. The search text only filters rows already loaded.
 */
#include "mainframe/CPaneAddr.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "mainframe/CDlgAddr.h"
#include "mainframe/CRecordAddr.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecordItem.h"
#include "services/CCustomerService.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Shared by the load in OnInitialUpdate and the save in the destructor; both must use the same
// section or the layout is lost.
const QString kStateSection = QStringLiteral("PaneAddr");
}

CPaneAddr::CPaneAddr(CPloverApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_wndToolBar = new QToolBar(this);
    m_wndToolBar->setObjectName(QStringLiteral("32856"));
    m_editSearch = new QLineEdit(m_wndToolBar);
    m_editSearch->setObjectName(QString::number(IDC_SEARCH));
    m_editSearch->setPlaceholderText(QStringLiteral("검색어"));
    m_editSearch->setFixedWidth(100);
    m_wndToolBar->addWidget(m_editSearch);
    connect(m_editSearch, &QLineEdit::textChanged, this, &CPaneAddr::OnSearchChanged);
    m_actCompany = m_wndToolBar->addAction(QStringLiteral("회사"));
    m_actCompany->setObjectName(QString::number(CmdShowCompany));
    m_actCompany->setCheckable(true);
    m_actCompany->setChecked(true);
    connect(m_actCompany, &QAction::triggered, this, &CPaneAddr::OnShowCompany);
    m_actAdd = m_wndToolBar->addAction(QStringLiteral("추가"));
    m_actAdd->setObjectName(QString::number(CmdAdd));
    connect(m_actAdd, &QAction::triggered, this, &CPaneAddr::OnAddAddress);
    m_actDelete = m_wndToolBar->addAction(QStringLiteral("삭제"));
    m_actDelete->setObjectName(QString::number(CmdDelete));
    connect(m_actDelete, &QAction::triggered, this, &CPaneAddr::OnDeleteAddress);
    column->addWidget(m_wndToolBar);

    m_wndReport = new CReportControl(this);
    column->addWidget(m_wndReport, 1);
    // The column is ignored: a double click anywhere in a row edits the whole address.
    connect(m_wndReport, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnEditAddress(record); });
    // Adding and editing both ask through this function, and only a true result lets them save.
    // The default runs the dialog modally.
    m_fnRunDialog = [](CDlgAddr& dlg) { return dlg.exec() == QDialog::Accepted; };
}

// The grid is a child widget, which Qt deletes only after this body, so it can still be read here.
CPaneAddr::~CPaneAddr()
{
    // Only a grid that was set up has a layout to keep.
    if (m_wndReport->GetModel()->GetColumnCount() > 0)
        m_wndReport->GetModel()->SaveStateToProfile(kStateSection, QStringLiteral("State"));
}

// Gives the toolbar action for a command id, or null for an unknown one.
QAction* CPaneAddr::Command(int id) const
{
    switch (id) {
    case CmdShowCompany: return m_actCompany;
    case CmdAdd: return m_actAdd;
    case CmdDelete: return m_actDelete;
    default: return nullptr;
    }
}

// The order matters: columns and default sort come first, so that a stored layout has something to
// apply to and can override them, and the rows come last.
void CPaneAddr::OnInitialUpdate()
{
    const struct {
        const char* caption;
        int width;
    } cols[] = {{"이름", 70}, {"전화번호", 100}, {"메   모", 120}};
    // The bound must match the number of entries in cols, and the column numbers match the item
    // numbers that OnEditAddress reads.
    for (int i = 0; i < 3; ++i)
        m_wndReport->AddColumn(new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width, false));
    CReportModel* model = m_wndReport->GetModel();
    model->SetSortColumn(model->GetColumn(0), true);
    // A missing or unreadable layout leaves the columns and the sort as set.
    model->LoadStateFromProfile(kStateSection, QStringLiteral("State"));
    m_wndReport->Populate();
    LoadAddresses();
}

// Replaces all rows with the service's current list for m_nAddrKind and the user's company.
void CPaneAddr::LoadAddresses()
{
    m_wndReport->GetModel()->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).Addresses(m_nAddrKind, m_app.m_nCompanyCode);
    for (const tagAddressRow& r : rows.Value())
        m_wndReport->AddRecord(new CRecordAddr(r.nID, r.nKind, r.strName, r.strPhone, r.strMemo));
    m_wndReport->Populate();
}

void CPaneAddr::OnSearchChanged(const QString& text)
{
    m_wndReport->SetFilterText(text);
    m_wndReport->Populate();
}

void CPaneAddr::OnShowCompany()
{
    m_nAddrKind = 1;
    // A click on the checkable button may have switched it off. Setting it again keeps it pressed,
    // so clicking it works as a reload; setChecked does not emit triggered, so this slot is not
    // called again.
    m_actCompany->setChecked(true);
    LoadAddresses();
}

// An id of 0 is what OnAddAddress passes for a new entry; editing passes the row's id. The phone
// is a separate argument because editing hands over the StripPhone result instead of the dialog's
// text.
int CPaneAddr::Save(int id, const CDlgAddr& dlg, const QString& phone)
{
    return CCustomerService(m_app)
        .SaveAddress(id, dlg.m_nKind, m_app.m_nCompanyCode, m_app.m_company.m_nGroupCode, dlg.m_strName, phone,
                     dlg.m_strMemo)
        .Value();
}

void CPaneAddr::OnAddAddress()
{
    CDlgAddr dlg(this);
    // New entries get kind 1, the kind OnShowCompany lists.
    dlg.m_nKind = 1;
    dlg.writeControls();
    if (!m_fnRunDialog(dlg))
        return;
    Save(0, dlg, dlg.m_strTel);
    LoadAddresses();
}

void CPaneAddr::OnEditAddress(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordAddr*>(record);
    // Also covers a null record, for which the cast gives null.
    if (!row)
        return;
    CDlgAddr dlg(this);
    dlg.m_nKind = row->m_nKind;
    // Items 0, 1 and 2 are name, phone and memo, in the order of the columns.
    dlg.m_strName = row->GetItem(0)->GetCaption(nullptr);
    dlg.m_strTel = row->GetItem(1)->GetCaption(nullptr);
    dlg.m_strMemo = row->GetItem(2)->GetCaption(nullptr);
    // Copied before the dialog runs, so the row is not needed once it closes.
    const int id = row->m_nID;
    dlg.writeControls();
    if (!m_fnRunDialog(dlg))
        return;
    Save(id, dlg, StripPhone(dlg.m_strTel));
    LoadAddresses();
}

void CPaneAddr::OnDeleteAddress()
{
    const std::vector<CReportRecord*> selected = m_wndReport->GetSelectedRecords();
    // With several rows selected only the first is deleted.
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordAddr*>(selected.front());
    if (!row) {
        AfxMessageBox(QStringLiteral("삭제할 연락처를 선택해 주세요."));
        return;
    }
    // Name and id are taken before the question is shown, and the row is not touched after it.
    const QString name = row->GetItem(0)->GetCaption(nullptr);
    const int id = row->m_nID;
    // The second button, No, is the default, so pressing Enter by habit deletes nothing; any
    // answer but Yes leaves the list as it is.
    if (ShowMessageBox(QStringLiteral("이름:%1의 데이터가 삭제 됩니다.\n계속하시겠습니까?").arg(name),
                       QStringLiteral("삭제"), MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // The service's message is shown whatever the result, and the reload then brings the grid in
    // line with the stored list.
    ShowMessageBox(CCustomerService(m_app).DeleteAddress(id).Message());
    LoadAddresses();
}
