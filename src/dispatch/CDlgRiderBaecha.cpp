/*
 * Shows one rider's details and orders as the document holds them when the dialog first opens.
 * OnInitDialog sets up the columns, the sort and the footer, then ShowRider fills the fields and
 * LoadOrders the rows, both by m_nRiderID, which must be set before the show. Order rows and the
 * totals row are the same record type, built either from an order or from a count and a sum.
 */
#include "dispatch/CDlgRiderBaecha.h"

#include "core/CObjCompany.h"
#include "core/CObjDetectRiderOrder.h"
#include "core/CObjRider.h"
#include "core/CObjRiderOrder.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "dispatch/CRecordRiderFind.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <initializer_list>
#include <utility>

namespace {

QLineEdit* ReadOnly(QWidget* parent, int id)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setReadOnly(true);
    return e;
}

} // namespace

CDlgRiderBaecha::CDlgRiderBaecha(CPloverDoc& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("오더처리 상태"));
    resize(363, 427); // 242 x 263 dialog units
    CPloverApp::PaintDialogBackground(this);

    m_pCompany = ReadOnly(this, IDC_COMPANY);
    m_pRiderNo = ReadOnly(this, IDC_RIDER_NO);
    m_pName = ReadOnly(this, IDC_NAME);
    m_pMobile = ReadOnly(this, IDC_MOBILE);
    m_pPda = ReadOnly(this, IDC_PDA);
    m_pMemo = ReadOnly(this, IDC_MEMO);
    auto* layout = new QGridLayout(this);
    const std::pair<const char*, QLineEdit*> rows[] = {{"소속", m_pCompany}, {"사번", m_pRiderNo},
        {"기사명", m_pName}, {"핸드폰", m_pMobile}, {"PDA", m_pPda}, {"적요", m_pMemo}};
    // Counts the rows as they are laid out and ends at 6 after the six pairs, so the grid lands in
    // row 6 below the fields and the stretch on that row gives it the spare height.
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        layout->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        layout->addWidget(edit, row++, 1);
    }
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    layout->addWidget(m_pGrid, row, 0, 1, 2);
    layout->setRowStretch(row, 1);
}

void CDlgRiderBaecha::showEvent(QShowEvent* event)
{
    // Columns are added and data is read on the first show only; showing the same dialog again
    // would not refresh it.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderBaecha::OnInitDialog()
{
    m_bInitialised = true;
    // Column numbers follow the list order, from 상태 0 to 금액 6. The sort below looks up number 1,
    // so a column put in ahead of 배차 would move the sort to another column.
    int index = 0;
    for (const auto& [caption, width] : std::initializer_list<std::pair<const char*, int>>{
             {"상태", 65}, {"배차", 55}, {"픽업", 55}, {"완료", 55}, {"출발지", 80}, {"도착지", 80}, {"금액", 70}})
        m_pGrid->AddColumn(new CReportColumn(index++, QString::fromUtf8(caption), width));
    CReportModel* model = m_pGrid->GetModel();
    model->SetSortColumn(model->FindColumn(1), false); // 배차, newest first
    model->ShowFooterRecords(true);
    ShowRider();
    LoadOrders();
    // LoadOrders does not populate the grid itself, so code that calls it again has to do this as
    // well.
    m_pGrid->Populate();
}

void CDlgRiderBaecha::DoDataExchange(bool save)
{
    if (save)
        return; // every field is read-only
    m_pCompany->setText(m_strCompany);
    // A rider number of 0 is shown as an empty field.
    m_pRiderNo->setText(m_nRiderNo ? QString::number(m_nRiderNo) : QString());
    m_pName->setText(m_strName);
    m_pMobile->setText(m_strMobile);
    m_pPda->setText(m_strPda);
    m_pMemo->setText(m_strMemo);
}

// Copies the rider into the members and then into the edits. If the document has no such rider the
// members keep their values, empty at first, and the dialog still opens; an unknown company leaves
// just the company field as it was.
void CDlgRiderBaecha::ShowRider()
{
    const auto it = m_doc.m_mapPaneRider.find(m_nRiderID);
    if (it != m_doc.m_mapPaneRider.end() && it->second) {
        const CObjRider& r = *it->second;
        const auto company = m_doc.m_mapAllCompany.find(r.m_nCompanyID);
        if (company != m_doc.m_mapAllCompany.end() && company->second)
            m_strCompany = company->second->m_strName;
        m_nRiderNo = r.m_nRiderNo;
        m_strName = r.m_strName;
        m_strMobile = FormatPhone(r.m_strPhone);
        m_strPda = FormatPhone(r.m_strPdaPhone);
    }
    DoDataExchange(false);
}

void CDlgRiderBaecha::LoadOrders()
{
    CReportModel* model = m_pGrid->GetModel();
    model->RemoveAllRecords();
    int count = 0;
    int total = 0;
    // The rows copy the entries: the list may change under an open dialog.
    const auto it = m_doc.m_mapRiderOrder.find(m_nRiderID);
    if (it != m_doc.m_mapRiderOrder.end() && it->second) {
        // The list is taken as it stands, without a check of state or rider. Two orders with fares
        // of 5000 and 7000 give count 2 and total 12000; a rider without a list gets no rows and
        // totals of 0.
        for (const CObjDetectRiderOrder* o : it->second->m_arrOrder) {
            if (!o)
                continue;
            m_pGrid->AddRecord(new CRecordRiderBaecha(*o));
            ++count;
            total += o->m_nTotalFare;
        }
    }
    // An existing totals row is updated instead of being joined by a second one. The cast relies
    // on the footer being the CRecordRiderBaecha added here.
    if (model->GetFooterRecordCount() == 0)
        model->AddFooterRecord(new CRecordRiderBaecha(count, total));
    else
        static_cast<CRecordRiderBaecha*>(model->GetFooterRecord(0))->SetTotal(count, total);
}
