/*
 * Searches customers and switches two flags for many of them in one go. Showing the dialog
 * initialises it once, a search fills the grid with one record per row found, and clicks or the
 * two check-all boxes change the new flags in memory only. OnApply compares these with the stored
 * flags held in the same record, writes the rows that differ through CCustomerService and searches
 * again, so that the grid starts over from what is stored.
 */
#include "customers/CDlgSetTogetherHappyCall.h"

#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordCuHappyCall.h"
#include "controls/CheckIcon.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {
// Cell numbers within a row, matching the columns set up in OnInitDialog: 0 and 1 are the new
// flags that clicks change, 8 and 9 the stored ones they are compared with.
constexpr int kNewDispatch = 0;
constexpr int kNewComplete = 1;
constexpr int kStoredDispatch = 8;
constexpr int kStoredComplete = 9;
} // namespace

CDlgSetTogetherHappyCall::CDlgSetTogetherHappyCall(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("IDD_%1").arg(int(IDD)));
    setWindowTitle(QStringLiteral("해피콜 일괄 적용"));
    CPloverApp::PaintDialogBackground(this);
    resize(846, 594);

    auto* group = new QGroupBox(QStringLiteral("고객검색"), this);
    auto* g = new QHBoxLayout(group);
    g->addWidget(new QLabel(QStringLiteral("회사:"), group));
    m_company = new QComboBox(group);
    m_company->setObjectName(QString::number(IDC_COMPANY));
    g->addWidget(m_company);
    m_kind = new QButtonGroup(this);
    const struct {
        int id;
        const char* caption;
    } kinds[] = {{IDC_KIND_BIZ, "거래처"}, {IDC_KIND_NAME, "고객명"}, {IDC_KIND_PHONE, "전화번호"}};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kinds[i].caption), group);
        radio->setObjectName(QString::number(kinds[i].id));
        // The group id is the search kind itself, 0 to 2, so checkedId() and button() translate
        // between the radio buttons and m_nSearchKind. The IDC values serve only as object names.
        m_kind->addButton(radio, i);
        g->addWidget(radio);
    }
    m_search = new QLineEdit(group);
    m_search->setObjectName(QString::number(IDC_SEARCH_TEXT));
    m_search->installEventFilter(this);
    g->addWidget(m_search, 1);
    auto* search = new QPushButton(QStringLiteral("검색"), group);
    search->setObjectName(QString::number(IDC_SEARCH));
    search->setAutoDefault(false);
    g->addWidget(search);

    m_allDispatch = new QCheckBox(QStringLiteral("배차 전체선택 "), this);
    m_allDispatch->setObjectName(QString::number(IDC_ALL_DISPATCH));
    m_allComplete = new QCheckBox(QStringLiteral("완료 전체선택 "), this);
    m_allComplete->setObjectName(QString::number(IDC_ALL_COMPLETE));
    auto* apply = new QPushButton(QStringLiteral("해피콜 적용"), this);
    apply->setObjectName(QString::number(IDC_APPLY));
    apply->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName(QStringLiteral("IDCANCEL"));
    close->setAutoDefault(false);
    m_grid = new CReportControl(this);
    m_grid->setObjectName(QString::number(IDC_GRID));

    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(m_allDispatch);
    row->addWidget(m_allComplete);
    row->addStretch(1);
    row->addWidget(apply);
    row->addWidget(close);
    layout->addLayout(row, 1, 0);
    layout->addWidget(m_grid, 2, 0);
    layout->setRowStretch(2, 1);

    connect(search, &QPushButton::clicked, this, &CDlgSetTogetherHappyCall::OnSearch);
    // clicked() answers the operator's click and not setChecked(), so setting a box from code
    // leaves the rows alone.
    connect(m_allDispatch, &QCheckBox::clicked, this, &CDlgSetTogetherHappyCall::OnCheckAllDispatch);
    connect(m_allComplete, &QCheckBox::clicked, this, &CDlgSetTogetherHappyCall::OnCheckAllComplete);
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CReportControl::rowClicked, this, &CDlgSetTogetherHappyCall::OnGridClick);
}

// This body runs before m_icons is destroyed and before the QDialog base deletes the grid, so the
// model lets go of the icons while both still exist.
CDlgSetTogetherHappyCall::~CDlgSetTogetherHappyCall()
{
    // The grid outlives the icons while the dialog hides its children.
    m_grid->GetModel()->SetImageList(nullptr);
}

// Only the first show initialises the dialog. The flag also covers an earlier direct call to
// OnInitDialog, since a repeat would add the ten columns again.
void CDlgSetTogetherHappyCall::showEvent(QShowEvent* event)
{
    if (!m_bInitDone)
        OnInitDialog();
    QDialog::showEvent(event);
}

void CDlgSetTogetherHappyCall::OnInitDialog()
{
    m_bInitDone = true;
    // Icons 0 and 1: the new flags; 2 and 3: the stored ones.
    m_icons = {CheckIcon(false), CheckIcon(true), CheckIcon(false), CheckIcon(true)};
    CReportModel* model = m_grid->GetModel();
    model->SetImageList(&m_icons);
    m_grid->GetView()->setRootIsDecorated(false);
    m_grid->SetHeaderMenuEnabled(false);
    m_grid->SetAutoColumnSizing(false);
    const struct {
        const char* caption;
        int width;
        bool centred;
    } columns[] = {{"배차X", 42, true}, {"완료X", 42, true}, {"거래처", 75, false}, {"고객명", 70, false},
                   {"부서", 70, false},  {"담당자", 65, false}, {"전화번호", 95, false}, {"기준동", 80, false},
                   {"배차X", 45, true}, {"완료X", 45, true}};
    CReportColumn* sortBy = nullptr;
    for (int i = 0; i < 10; ++i) {
        auto* c = m_grid->AddColumn(new CReportColumn(i, QString::fromUtf8(columns[i].caption), columns[i].width,
                                                      false));
        if (columns[i].centred)
            c->SetAlignment(CReportColumn::AlignCenter);
        if (i == 2)
            sortBy = c;
    }
    model->SetSortColumn(sortBy, false);
    m_grid->Populate();
    SetSearchKind(m_nSearchKind);
    FillCompanies();
}

void CDlgSetTogetherHappyCall::SetSearchKind(int kind)
{
    m_nSearchKind = kind;
    if (QAbstractButton* b = m_kind->button(kind))
        b->setChecked(true);
}

// Each item carries the company id as its data, which OnSearch reads. Null entries are skipped;
// without a document or companies the index is -1, and OnSearch then passes company 0.
void CDlgSetTogetherHappyCall::FillCompanies()
{
    m_company->clear();
    // The own companies in the document's row order.
    if (const CPloverDoc* doc = m_app.m_pDoc)
        for (const CObjCompany* company : doc->m_arrOurCompany)
            if (company)
                m_company->addItem(company->m_strName, company->m_nCompanyID);
    m_company->setCurrentIndex(m_company->count() > 0 ? 0 : -1);
}

void CDlgSetTogetherHappyCall::DoDataExchange(bool save)
{
    if (save) {
        m_nSearchKind = m_kind->checkedId();
        m_strSearch = m_search->text();
    } else {
        SetSearchKind(m_nSearchKind);
        m_search->setText(m_strSearch);
    }
}

// Builds a new list from the model on each call. The pointers are the grid's own records and must
// not be kept across a search, which removes them.
QVector<CRecordCuHappyCall*> CDlgSetTogetherHappyCall::Rows() const
{
    QVector<CRecordCuHappyCall*> rows;
    const CReportModel* model = m_grid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordCuHappyCall*>(model->GetRecord(i)))
            rows.append(row);
    return rows;
}

// A cell that is missing or of another type counts as 0, a flag that is off.
int CDlgSetTogetherHappyCall::StoredFlag(const CRecordCuHappyCall& row, int cell)
{
    const auto* item = dynamic_cast<const CMessageRecordItemBOOL*>(row.GetItem(cell));
    return item ? item->GetValue() : 0;
}

// Keeps the member and the grid cell in step: OnApply reads the member, while the operator sees
// the cell. Changing just one of them would write something other than what is shown.
void CDlgSetTogetherHappyCall::SetNewFlag(CRecordCuHappyCall& row, int cell, int value)
{
    (cell == kNewDispatch ? row.m_bNoDispatchCall : row.m_bNoCompleteCall) = value;
    if (auto* item = dynamic_cast<CMessageRecordItemBOOL*>(row.GetItem(cell)))
        item->SetValue(value, 0, 2);
}

void CDlgSetTogetherHappyCall::OnSearch()
{
    DoDataExchange(true);
    // The trimmed text counts, so one letter between spaces is refused. The check comes before the
    // records are removed, so a refused search keeps the present list.
    if (m_strSearch.trimmed().length() < 2) {
        ShowMessageBox(QStringLiteral("검색어를 두글자 이상 입력 하셔야 됩니다."), QString(), MB_OK);
        return;
    }
    m_grid->GetModel()->RemoveAllRecords();
    const int company = m_company->currentIndex() >= 0 ? m_company->currentData().toInt() : 0;
    const auto rows = CCustomerService(m_app).SearchCuHappyCall(company, m_nSearchKind, m_strSearch.trimmed());
    for (const CCustomerService::tagCuHappyCallRow& r : rows.Value()) {
        auto* row = new CRecordCuHappyCall(r.nCustomerID, r.strBizName, r.strName, r.strDept, r.strManager,
                                           r.strTel, r.strBaseDong, r.nNoDispatch, r.nNoComplete);
        // The new flags start from the stored ones, so that applying
        // without a change changes nobody.
        SetNewFlag(*row, kNewDispatch, r.nNoDispatch != 0 ? 1 : 0);
        SetNewFlag(*row, kNewComplete, r.nNoComplete != 0 ? 1 : 0);
        m_grid->AddRecord(row);
    }
    m_grid->Populate();
}

// Overwrites the new dispatch flag of all rows, including those clicked singly. Clearing the box
// sets them to 0; it does not bring back the stored flags.
void CDlgSetTogetherHappyCall::OnCheckAllDispatch()
{
    const int value = m_allDispatch->isChecked() ? 1 : 0;
    for (CRecordCuHappyCall* row : Rows())
        SetNewFlag(*row, kNewDispatch, value);
    m_grid->Populate();
}

void CDlgSetTogetherHappyCall::OnCheckAllComplete()
{
    const int value = m_allComplete->isChecked() ? 1 : 0;
    for (CRecordCuHappyCall* row : Rows())
        SetNewFlag(*row, kNewComplete, value);
    m_grid->Populate();
}

// Only cells 0 and 1 react. The stored flags in 8 and 9 have the same captions, but a click there
// changes nothing. The flip stays in the record until OnApply.
void CDlgSetTogetherHappyCall::OnGridClick(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordCuHappyCall*>(record);
    if (!row || !column)
        return;
    const int cell = column->GetItemIndex();
    if (cell == kNewDispatch)
        SetNewFlag(*row, cell, row->m_bNoDispatchCall ? 0 : 1);
    else if (cell == kNewComplete)
        SetNewFlag(*row, cell, row->m_bNoCompleteCall ? 0 : 1);
    else
        return;
    m_grid->Populate();
}

int CDlgSetTogetherHappyCall::OnApply()
{
    CCustomerService service(m_app);
    int written = 0;
    int failed = 0;
    for (const CReportRecord* record : m_grid->GetModel()->GetShownRecords()) {
        const auto* row = dynamic_cast<const CRecordCuHappyCall*>(record);
        if (!row)
            continue;
        // Both sides are reduced to zero or non-zero, so a stored 2 would equal a new 1. For a
        // customer stored as 1 and 0, a click on the dispatch flag gives 0 and 0: the first pair
        // differs, and the row is written with both flags.
        if ((row->m_bNoDispatchCall != 0) == (StoredFlag(*row, kStoredDispatch) != 0) &&
            (row->m_bNoCompleteCall != 0) == (StoredFlag(*row, kStoredComplete) != 0))
            continue;
        // One failing customer does not stop the others.
        if (service.SetCuHappyCall(row->m_nCustomerID, row->m_bNoDispatchCall, row->m_bNoCompleteCall))
            ++written;
        else
            ++failed;
    }
    if (failed > 0)
        ShowMessageBox(QStringLiteral("%1명의 고객에게 해피콜 설정을 적용하지 못했습니다.").arg(failed),
                       QStringLiteral("알림"), MB_ICONWARNING);
    // Has to follow the loop, because searching removes the records it walks over. The rows found
    // start with new flags equal to the stored ones, so a change that failed has to be made again.
    OnSearch();
    return written;
}

// Returning true swallows Enter in the search field, so it starts one search and reaches neither
// the line edit nor the dialog. Everything else goes on to the base class.
bool CDlgSetTogetherHappyCall::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnSearch();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// QDialog answers Enter by clicking its default button, so the key is accepted here and not passed
// on.
void CDlgSetTogetherHappyCall::keyPressEvent(QKeyEvent* event)
{
    // Enter elsewhere does nothing; Esc still closes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
