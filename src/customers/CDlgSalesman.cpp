/*
 * Lists the company's salesmen in a grid and lets the operator maintain them or hand the clicked
 * one to a customer. The opener sets the public members, calls OnInitDialog once to build the
 * columns and load the rows, and then runs the dialog. A row click copies the record into the
 * members and m_pSelected, from which editing, deleting and applying work. Reloading the list
 * after an accepted add or edit, or after a delete attempt, drops that selection.
 */
#include "customers/CDlgSalesman.h"

#include "controls/CRecordBusiness.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CDlgSalesmanAdd.h"
#include "customers/CSalesmanChange.h"
#include "customers/SalesmanRights.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"
#include "services/CSalesmanService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace {
struct Column {
    const char* caption;
    int width;
};
const Column kColumns[] = {{"소속사", 80}, {"이름", 70}, {"연락처", 90}, {"메모", 100}};
const QString kChooseSalesman = QStringLiteral("영업사원을 선택하세요");
const QString kNoCustomer = QStringLiteral("선택된 고객이 없습니다. 고객을 선택하세요");
} // namespace

// Builds the widgets only; the columns and rows come with OnInitDialog. Fields, buttons and grid
// carry their id as object name, "2135" for the grid.
CDlgSalesman::CDlgSalesman(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("영업사원"));
    auto* layout = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral("영업사원 정보"), this);
    auto* form = new QGridLayout(info);
    m_editName = new QLineEdit(info);
    m_editName->setObjectName(QString::number(IDC_NAME));
    m_editName->setReadOnly(true);
    m_editPhone = new QLineEdit(info);
    m_editPhone->setObjectName(QString::number(IDC_PHONE));
    m_editPhone->setReadOnly(true);
    form->addWidget(new QLabel(QStringLiteral("이름"), info), 0, 0);
    form->addWidget(m_editName, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("연락처"), info), 0, 2);
    form->addWidget(m_editPhone, 0, 3);
    layout->addWidget(info);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    layout->addWidget(m_pGrid, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](int id, const char* text, void (CDlgSalesman::*handler)()) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::number(id));
        // An auto-default button takes Enter while it has the focus. With that off, Enter is left
        // to the apply button, which is made the default below.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    // Only an operator with the settlement right keeps the salesmen; the
    // others pick one for a customer.
    const bool editable = SalesmenEditable(m_app);
    // The enabled state is fixed when the dialog is built; OnAdd, OnEdit and OnDelete ask for the
    // right again on each click through MayKeepSalesmen.
    button(IDC_ADD, "영업사원 추가", &CDlgSalesman::OnAdd)->setEnabled(editable);
    button(IDC_EDIT, "영업사원 수정", &CDlgSalesman::OnEdit)->setEnabled(editable);
    button(IDC_DELETE, "영업사원 삭제", &CDlgSalesman::OnDelete)->setEnabled(editable);
    buttons->addStretch(1);
    button(IDC_APPLY, "적용", &CDlgSalesman::OnApply)->setDefault(true);
    button(IDC_RELEASE, "해제", &CDlgSalesman::OnRelease);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QString::number(IDC_CLOSE));
    close->setAutoDefault(false);
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(buttons);

    connect(m_pGrid, &CReportControl::rowClicked, this, [this](CReportRecord* r, CReportColumn*) { OnRowClick(r); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* r, CReportColumn*) { OnRowDblClick(r); });
    resize(632, 480);
}

CDlgSalesman::~CDlgSalesman() = default;

// Shows the name and phone the opener has set, so those come first. A second call would add the
// columns again.
void CDlgSalesman::OnInitDialog()
{
    writeControls();
    m_pGrid->SetAutoColumnSizing(true);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        auto* column = new CReportColumn(i, QString::fromUtf8(kColumns[i].caption), kColumns[i].width, true);
        column->SetAlignment(CReportColumn::AlignLeft);
        m_pGrid->AddColumn(column);
    }
    LoadSalesmen();
}

void CDlgSalesman::readControls()
{
    m_strName = m_editName->text();
    m_strPhone = m_editPhone->text();
}

void CDlgSalesman::writeControls()
{
    m_editName->setText(m_strName);
    m_editPhone->setText(m_strPhone);
}

void CDlgSalesman::LoadSalesmen()
{
    // Reset before the records go, because it points at one of them. Callers must take what they
    // need from the record before reloading.
    m_pSelected = nullptr;
    m_pGrid->GetModel()->RemoveAllRecords();
    const CResult<std::vector<tagSalesmanRow>> rows = CSalesmanService(m_app).Salesmen(m_app.m_nCompanyCode);
    for (const tagSalesmanRow& r : rows.Value())
        m_pGrid->AddRecord(new CRecordBusiness(r.nSalesmanID, r.nCompanyID, r.strName, r.strPhone, r.strMemo, r.nFee,
                                               r.nFeeKind, r.strLoginID, r.strPassword));
    m_pGrid->Populate();
}

// A null record or one of another type fails the cast and leaves the earlier selection in place.
// Otherwise the members name the clicked salesman at once, which OnApply relies on when no single
// customer is set: that path assigns neither the id nor the name.
void CDlgSalesman::OnRowClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordBusiness*>(record);
    if (!row)
        return;
    m_pSelected = row;
    m_strName = row->m_strName;
    m_strPhone = FormatPhone(row->m_strTel);
    m_nSalesmanID = row->m_nSalesmanID;
    writeControls();
}

// The type is checked first because EditSelected uses m_pSelected without a test; once the cast
// has passed, OnRowClick is sure to set it. The right is asked directly, not through
// MayKeepSalesmen, so a double click brings no warning.
void CDlgSalesman::OnRowDblClick(CReportRecord* record)
{
    if (!dynamic_cast<CRecordBusiness*>(record))
        return;
    OnRowClick(record);
    // A double click only picks the row for an operator who may not change it.
    if (SalesmenEditable(m_app))
        EditSelected();
}

bool CDlgSalesman::MayKeepSalesmen() const
{
    if (SalesmenEditable(m_app))
        return true;
    AfxMessageBox(NoSalesmanRightText(), MB_ICONWARNING);
    return false;
}

int CDlgSalesman::RunDialog(QDialog& dlg)
{
    return m_fnRunDialog ? m_fnRunDialog(dlg) : m_app.RunModal(dlg);
}

void CDlgSalesman::OnAdd()
{
    if (!MayKeepSalesmen())
        return;
    readControls();
    CDlgSalesmanAdd dlg(m_app, this);
    dlg.OnInitDialog();
    if (RunDialog(dlg) == QDialog::Accepted)
        LoadSalesmen();
}

void CDlgSalesman::OnEdit()
{
    if (!MayKeepSalesmen())
        return;
    if (!m_pSelected) {
        AfxMessageBox(kChooseSalesman);
        return;
    }
    EditSelected();
}

// Needs a non-null m_pSelected. The record's values go into the dialog's members before its
// OnInitDialog, since that call copies them into the controls and picks the save button's caption
// from the id.
void CDlgSalesman::EditSelected()
{
    readControls();
    CDlgSalesmanAdd dlg(m_app, this);
    dlg.m_nSalesmanID = m_pSelected->m_nSalesmanID;
    dlg.m_strName = m_pSelected->m_strName;
    dlg.m_strPhone = FormatPhone(m_pSelected->m_strTel);
    dlg.m_strMemo = m_pSelected->m_strMemo;
    dlg.m_nFee = m_pSelected->m_nFee;
    dlg.m_nFeeKind = m_pSelected->m_nFeeKind;
    dlg.m_strLoginID = m_pSelected->m_strLoginID;
    // The stored password is never sent back: empty keeps it.
    dlg.m_strPassword.clear();
    dlg.OnInitDialog();
    if (RunDialog(dlg) == QDialog::Accepted)
        LoadSalesmen();
}

void CDlgSalesman::OnDelete()
{
    if (!MayKeepSalesmen())
        return;
    if (!m_pSelected) {
        AfxMessageBox(kChooseSalesman);
        return;
    }
    const int salesmanID = m_pSelected->m_nSalesmanID;
    const CResult<int> deleted = CSalesmanService(m_app).DeleteSalesman(salesmanID);
    // The change is published only if the service succeeded and there is a document; the list is
    // reloaded either way.
    if (CPloverDoc* doc = m_app.Document(); deleted && doc)
        doc->Changes().Publish(CSalesmanChange{salesmanID, true});
    AfxMessageBox(deleted ? QStringLiteral("삭제되었습니다") : deleted.Message());
    LoadSalesmen();
}

void CDlgSalesman::OnApply()
{
    if (!m_pSelected) {
        AfxMessageBox(QStringLiteral("영업사원을 선택하세요!!"));
        return;
    }
    // With m_nCustomerID 12 and salesman 5 selected, SetSalesman(12, 5, user) has to return 1; any
    // other result leaves the dialog open. With m_bManyCustomers and no customer id nothing is
    // written here, and the assigning is left to the opener after OK.
    if (m_nCustomerID > 0) {
        m_strName = m_pSelected->m_strName;
        if (CCustomerService(m_app).SetSalesman(m_nCustomerID, m_pSelected->m_nSalesmanID, m_app.m_nUserID) != 1) {
            // The customer keeps the salesman the server holds: the opener
            // is not told another one.
            AfxMessageBox(QStringLiteral("영업사원 적용이 실패했습니다."));
            return;
        }
        AfxMessageBox(QStringLiteral("영업사원이 적용 되었습니다."));
        m_nSalesmanID = m_pSelected->m_nSalesmanID;
        m_strName = m_pSelected->m_strName;
    } else if (!m_bManyCustomers) {
        AfxMessageBox(kNoCustomer);
    }
    writeControls();
    readControls();
    accept();
}

void CDlgSalesman::OnRelease()
{
    if (m_nCustomerID > 0) {
        if (ShowMessageBox(QStringLiteral("고객 영업사원설정이 해제 됩니다. 계속하시겠습니까?"), QStringLiteral("경고"),
                           MB_YESNO | MB_DEFBUTTON2)
            != IDYES)
            return;
        // Releasing is the same call as applying, with 0 as the salesman id, and again only a
        // result of 1 counts as done.
        if (CCustomerService(m_app).SetSalesman(m_nCustomerID, 0, m_app.m_nUserID) != 1) {
            AfxMessageBox(QStringLiteral("영업사원 해제 실패했습니다."));
            return;
        }
        AfxMessageBox(QStringLiteral("영업사원 적용이 해제 되었습니다."));
        m_nSalesmanID = 0;
        m_strName.clear();
        // The cleared name has to reach the field here: the readControls() at the end copies the
        // field back into m_strName and would otherwise restore the released name.
        writeControls();
    } else if (!m_bManyCustomers) {
        AfxMessageBox(kNoCustomer);
    }
    // The opener of several customers assigns m_pSelected on OK: a release
    // leaves nothing to assign.
    if (m_bManyCustomers)
        m_pSelected = nullptr;
    readControls();
    accept();
}
