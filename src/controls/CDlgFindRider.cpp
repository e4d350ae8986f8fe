/*
 * Finds riders by number or name and returns the picked one in public members. The first show
 * queues OnInitDialog, which searches with the preset number or, failing that, the preset name;
 * the search button and Enter in the number edit search by number. Search fills the grid and
 * m_rows side by side, so a record's place in the model is also its index in m_rows. Clicks are
 * turned into that index by RowOf, and TakeRow copies the entry into the result members before the
 * dialog is accepted.
 */
#include "controls/CDlgFindRider.h"

#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItemText.h"
#include "services/CRiderService.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

CDlgFindRider::CDlgFindRider(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgFindRider"));
    setWindowTitle(QStringLiteral("배차"));
    resize(285, 330);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("기사 번호"), this), 0, 0);
    m_pNumber = new QLineEdit(this);
    m_pNumber->setObjectName(QStringLiteral("903"));
    // Given no range, the validator admits whole numbers of the full int range, a minus sign
    // included. The edit owns it.
    m_pNumber->setValidator(new QIntValidator(m_pNumber));
    m_pNumber->installEventFilter(this);
    grid->addWidget(m_pNumber, 0, 1);
    m_pSearch = new QPushButton(QStringLiteral("검색"), this);
    m_pSearch->setObjectName(QStringLiteral("511"));
    m_pSearch->setAutoDefault(false);
    grid->addWidget(m_pSearch, 0, 2);
    m_pList = new CReportControl(this);
    m_pList->setObjectName(QStringLiteral("990"));
    m_pList->SetMultipleSelection(false);
    // m_rows is not sorted along with the grid, so reordering the records would break the match
    // between a row and its rider.
    m_pList->SetSortOnHeaderClick(false);
    // The order here has to agree with the order of the AddItem calls in Search: company, name,
    // number, status.
    const std::pair<const char*, int> columns[] = {{"소속사", 120}, {"기사명", 104}, {"사번", 80}, {"구분", 40}};
    int index = 0;
    for (const auto& [caption, width] : columns)
        m_pList->AddColumn(new CReportColumn(index++, QString::fromUtf8(caption), width, false));
    grid->addWidget(m_pList, 1, 0, 1, 3);
    m_pOk = new QPushButton(QStringLiteral("배차"), this);
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("취소"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setAutoDefault(false);
    grid->addWidget(m_pOk, 2, 1);
    grid->addWidget(cancel, 2, 2);

    connect(m_pSearch, &QPushButton::clicked, this, [this] { OnBnClickedSearch(); });
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pList, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnListClick(RowOf(record)); });
    connect(m_pList, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnListDblClick(RowOf(record)); });
}

CDlgFindRider::~CDlgFindRider() = default;

// The flag is set in OnInitDialog and not here, so two quick shows can queue two calls; the second
// finds the flag set and returns.
void CDlgFindRider::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After the show, so that a search that closes at once ends the modal loop.
    if (!m_bInitDone)
        QMetaObject::invokeMethod(this, [this] { OnInitDialog(); }, Qt::QueuedConnection);
}

void CDlgFindRider::OnInitDialog()
{
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    m_pNumber->setText(QString::number(m_nRiderNo));
    // The number wins over the name. With number 17 and a name the search runs in mode 0; with
    // number 0 and a name it runs in mode 1; with neither the list stays empty until the operator
    // searches.
    if (m_nRiderNo > 0)
        Search(0, m_app.m_nCompanyCode, m_strRiderName, m_nRiderNo, true);
    else if (!m_strRiderName.isEmpty())
        Search(1, m_app.m_nCompanyCode, m_strRiderName, m_nRiderNo, true);
}

// Compares pointers from the first record on and gives the index that m_rows shares, or -1 for
// null or a record no longer in the model.
int CDlgFindRider::RowOf(CReportRecord* record) const
{
    if (!record)
        return -1;
    const CReportModel* model = m_pList->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (model->GetRecord(i) == record)
            return i;
    return -1;
}

// Gives an empty text when the record is null or the item is not a text item.
QString CDlgFindRider::Cell(int row, int column) const
{
    const CReportRecord* record = m_pList->GetModel()->GetRecord(row);
    const auto* item = record ? dynamic_cast<const CReportRecordItemText*>(record->GetItem(column)) : nullptr;
    return item ? item->GetValue() : QString();
}

// Rebuilds the grid, m_rows and m_nCount together. The opening search passes m_strRiderName itself
// as the text, and TakeRow overwrites that member, so text must not be read after a pick.
void CDlgFindRider::Search(int mode, int companyId, const QString& text, int riderNo, bool pickSingle)
{
    m_nCount = 0;
    m_rows.clear();
    m_pList->GetModel()->RemoveAllRecords();
    const auto rows = CRiderService(m_app).FindRiders(companyId, mode, text, riderNo);
    for (const tagRiderFindRow& r : rows.Value()) {
        auto* record = new CReportRecord;
        record->AddItem(new CReportRecordItemText(r.strCompany));
        record->AddItem(new CReportRecordItemText(r.strName));
        record->AddItem(new CReportRecordItemText(r.strNumber));
        record->AddItem(new CReportRecordItemText(r.bLeft ? QStringLiteral("퇴사") : QStringLiteral("근무")));
        m_pList->AddRecord(record);
        m_rows.push_back({r.nRiderID, r.strCompany, r.strName, r.strNumber});
        ++m_nCount;
    }
    m_pList->Populate();
    if (m_nCount == 0)
        return;
    // Only the opening search sets pickSingle, so a lone hit from the search button stays listed
    // for the operator to confirm. If TakeRow refuses the row, the code goes on and shows it like
    // a longer list.
    if (m_nCount == 1 && pickSingle && TakeRow(0)) {
        accept();
        return;
    }
    CReportRecord* first = m_pList->GetModel()->GetRecord(0);
    m_pList->SetFocusedRecord(first);
    m_pList->GetView()->setFocus();
    // The first row counts as chosen, so 배차 works right after a search without a click.
    m_nSelected = 0;
}

// The range check turns away -1 and also an m_nSelected left from an earlier search when the
// latest one found nothing. A rider key of 0 gives false, which keeps the callers from accepting.
bool CDlgFindRider::TakeRow(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return false;
    const Row& r = m_rows[size_t(row)];
    m_nRiderID = r.nRiderID;
    m_strCompanyName = r.strCompany;
    m_strRiderName = r.strName;
    m_nRiderNo = ParseAmount(r.strNumber);
    return m_nRiderID != 0;
}

void CDlgFindRider::OnBnClickedSearch()
{
    // Only the number typed now counts here: the name is passed empty and the mode is fixed at 0.
    m_nRiderNo = ParseAmount(m_pNumber->text());
    Search(0, m_app.m_nCompanyCode, QString(), m_nRiderNo, false);
}

void CDlgFindRider::OnListClick(int row)
{
    // May be -1 when RowOf does not find the record; OnOK then does nothing.
    m_nSelected = row;
}

void CDlgFindRider::OnListDblClick(int row)
{
    if (row < 0)
        return;
    m_nSelected = row;
    if (TakeRow(row))
        accept();
}

void CDlgFindRider::OnOK()
{
    // The row last clicked (a keyboard move does not choose).
    if (m_nSelected >= 0 && TakeRow(m_nSelected))
        accept();
}

bool CDlgFindRider::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the number edit means search. Left to go on, the key would reach keyPressEvent and
    // assign the row chosen before.
    if (watched == m_pNumber && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnBnClickedSearch();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgFindRider::keyPressEvent(QKeyEvent* event)
{
    // Enter elsewhere is the default button 배차.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
