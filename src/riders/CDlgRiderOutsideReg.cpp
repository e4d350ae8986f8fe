/*
 * Lists the bad outside riders, adds an entry from four edits and deletes the selected one. Add
 * and delete both go to the service and then through RefreshList, which reads the whole list again
 * instead of patching the grid. The same pass builds a map from phone to entry id and hands it to
 * the document, so the grid and that map come from one read. OnInitDialog has to run once before
 * use, because it creates the grid's columns and makes the first read.
 */
#include "riders/CDlgRiderOutsideReg.h"

#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "riders/CRecordBadOutsideRider.h"
#include "services/CRiderService.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, int id, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::number(id));
    // With auto-default off on the three buttons, the dialog has no default button and Enter in an
    // edit does not register or delete anything.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* Edit(QWidget* parent, int id, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::number(id));
    e->setMaxLength(maxLength);
    return e;
}

const QString kError = QStringLiteral("오류");

} // namespace

CDlgRiderOutsideReg::CDlgRiderOutsideReg(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("외부 불량기사 등록"));
    CPloverApp::PaintDialogBackground(this);

    // The leading :: picks the file's helper; inside the class the plain name would find the
    // member Edit(int), which hides it.
    m_pCompany = ::Edit(this, IDC_COMPANY, 79);
    m_pRiderName = ::Edit(this, IDC_RIDER_NAME, 79);
    m_pPhone = ::Edit(this, IDC_PHONE, 79);
    m_pMemo = ::Edit(this, IDC_MEMO, 79);
    m_pGrid = new CReportControl(this);
    m_pGrid->setObjectName(QString::number(IDC_GRID));
    auto* add = Button(this, IDOK, QStringLiteral("등록"));
    auto* del = Button(this, IDC_DELETE, QStringLiteral("삭제"));
    auto* close = Button(this, IDCANCEL, QStringLiteral("닫기"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("소속사"), this), 0, 0);
    layout->addWidget(m_pCompany, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("기사명"), this), 0, 2);
    layout->addWidget(m_pRiderName, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("휴대폰"), this), 1, 0);
    layout->addWidget(m_pPhone, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("메모"), this), 1, 2);
    layout->addWidget(m_pMemo, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addWidget(close);
    layout->addLayout(buttons, 2, 0, 1, 4);
    layout->addWidget(m_pGrid, 3, 0, 1, 4);
    resize(600, 400);

    connect(add, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(del, &QPushButton::clicked, this, [this] { OnBnClickedDelete(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives null for an id that is not one of the four edits, so a caller with another id has to
// check.
QLineEdit* CDlgRiderOutsideReg::Edit(int id) const
{
    switch (id) {
    case IDC_COMPANY: return m_pCompany;
    case IDC_RIDER_NAME: return m_pRiderName;
    case IDC_PHONE: return m_pPhone;
    case IDC_MEMO: return m_pMemo;
    default: return nullptr;
    }
}

void CDlgRiderOutsideReg::Open(CPloverApp& app, QWidget* parent, const QString& company, const QString& name,
                               const QString& phone)
{
    CDlgRiderOutsideReg dlg(app, parent);
    // The presets go in before OnInitDialog, which copies the members to the edits; set later they
    // would not show. The memo has no preset and starts empty.
    dlg.m_strCompany = company;
    dlg.m_strRiderName = name;
    dlg.m_strPhone = phone;
    dlg.OnInitDialog();
    app.RunModal(dlg);
}

void CDlgRiderOutsideReg::showEvent(QShowEvent* event)
{
    // Open has already initialised the dialog by now; a second run would add the six columns
    // again.
    if (!m_bInitialised)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgRiderOutsideReg::OnInitDialog()
{
    m_bInitialised = true;
    m_pGrid->AddColumn(new CReportColumn(0, QStringLiteral("소속사"), 70));
    m_pGrid->AddColumn(new CReportColumn(1, QStringLiteral("기사명"), 70));
    m_pGrid->AddColumn(new CReportColumn(2, QStringLiteral("휴대폰"), 80));
    m_pGrid->AddColumn(new CReportColumn(3, QStringLiteral("메모"), 150));
    m_pGrid->AddColumn(new CReportColumn(4, QStringLiteral("등록일시"), 110));
    m_pGrid->AddColumn(new CReportColumn(5, QStringLiteral("등록자"), 70));
    // Members to edits, which is how the texts preset by Open become visible.
    DoDataExchange(false);
    RefreshList();
}

// True copies the edits to the members, false the members to the edits. A call with false
// overwrites what was typed since the last call with true.
void CDlgRiderOutsideReg::DoDataExchange(bool save)
{
    if (save) {
        m_strCompany = m_pCompany->text();
        m_strRiderName = m_pRiderName->text();
        m_strPhone = m_pPhone->text();
        m_strMemo = m_pMemo->text();
    } else {
        m_pCompany->setText(m_strCompany);
        m_pRiderName->setText(m_strRiderName);
        m_pPhone->setText(m_strPhone);
        m_pMemo->setText(m_strMemo);
    }
}

void CDlgRiderOutsideReg::RefreshList()
{
    // The old rows go first, since AddRecord appends and a refresh would otherwise show them
    // twice.
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto list = CRiderService(m_app).BadOutsideRiders();
    QHash<QString, int> phones;
    for (const CRiderService::tagBadOutsideRider& b : list.Value()) {
        m_pGrid->AddRecord(new CRecordBadOutsideRider(b.nID, b.strCompany, b.strName, b.strPhone, b.strMemo,
                                                      b.strOperator, b.dtRegistered));
        // A phone listed twice keeps the id of the later entry: with ids 5 and 9 on one number the
        // map holds 9, while the grid shows both rows.
        phones.insert(b.strPhone, b.nID);
    }
    m_pGrid->Populate();
    // A failed read (its boxes shown) keeps the lookup the board uses.
    if (list && m_app.m_pDoc)
        m_app.m_pDoc->m_mapBadOutsideRider = std::move(phones);
}

void CDlgRiderOutsideReg::OnOK()
{
    DoDataExchange(true);
    // Comes before the check, so the number checked and the number saved are the same text. The
    // edit itself keeps what was typed.
    m_strPhone = CRiderService::PhoneWithoutDashes(m_strPhone);
    // True means the number is acceptable for an entry, in spite of the name; the error is for
    // false.
    if (!CRiderService::IsBadRiderPhone(m_strPhone)) {
        ShowMessageBox(QStringLiteral("기사의 휴대폰번호가 올바르지 않습니다."), kError, MB_ICONERROR);
        return;
    }
    const CResult<int> r = CRiderService(m_app).AddBadOutsideRider(m_strCompany, m_strRiderName, m_strPhone,
                                                                   m_strMemo);
    if (!r) {
        ShowMessageBox(r.Message(), kError, MB_ICONERROR);
        return;
    }
    ShowMessageBox(QStringLiteral("등록 완료"), QStringLiteral("성공"));
    // The dialog stays open after an entry and the edits keep their texts; the new row appears
    // through this read.
    RefreshList();
}

void CDlgRiderOutsideReg::OnBnClickedDelete()
{
    const std::vector<CReportRecord*> selected = m_pGrid->GetSelectedRecords();
    // The first selected record is the one deleted, even if more are selected. An empty selection
    // and a record of another type both end as null and get the same message.
    auto* row = selected.empty() ? nullptr : dynamic_cast<CRecordBadOutsideRider*>(selected.front());
    if (!row) {
        AfxMessageBox(QStringLiteral("선택된 사항이 없습니다!"));
        return;
    }
    // No question; a refusal shows in the list read again.
    if (CRiderService(m_app).DeleteBadOutsideRider(row->m_nID))
        AfxMessageBox(QStringLiteral("삭제 되었습니다."));
    // Runs after a refusal as well. It removes the records, so row must not be used after this
    // call.
    RefreshList();
}
