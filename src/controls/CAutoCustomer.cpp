/*
 * Runs a customer query and shows the result in a grid whose cells hold plain pointers into
 * m_arrCustomer, so the records must go before the customers do. A search stores its terms,
 * rebuilds the rows and focuses the first one; Enter or a double click then clears the terms and
 * passes the row index to the parent, which can still read the row because the customers stay
 * until the next search. Enter in the refine field repeats the stored search with the extra text.
 * Separately, a timer started by FollowParent moves the popup along with its parent.
 */
#include "controls/CAutoCustomer.h"

#include "controls/IPopupPickedNotify.h"
#include "core/CObjCustomer.h"
#include "core/CPloverApp.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/CReportRecord.h"
#include "platform/CReportRecordItem.h"
#include "platform/ClientLook.h"
#include "services/CCustomerService.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace {

struct ColumnSpec {
    const char* caption;
    int width;
    int limit; // characters shown at most
};

// The position in this table is the column number that ColumnText switches on, so both must be
// reordered together.
const ColumnSpec kColumns[CAutoCustomer::kColumnCount] = {
    {"고객명", 170, 39}, {"부서", 100, 39},   {"담당자", 80, 39}, {"고객전화", 110, 19},
    {"담당자전화", 110, 19}, {"기준동", 90, 39}, {"주소", 280, 39},
};

// A cell that reads its text from the customer when the grid draws it.
class CustomerCell : public CReportRecordItem
{
public:
    CustomerCell(const CObjCustomer* pCustomer, int nColumn) : m_pCustomer(pCustomer), m_nColumn(nColumn) {}
    QString GetCaption(const CReportColumn*) const override
    {
        return CAutoCustomer::ColumnText(*m_pCustomer, m_nColumn);
    }

private:
    const CObjCustomer* m_pCustomer;
    int m_nColumn;
};

} // namespace

CAutoCustomer::CAutoCustomer(QWidget* pParent) : QDialog(pParent, Qt::Tool)
{
    setObjectName(QString::number(IDD));
    m_timerFollow.setObjectName(QString::number(kFollowTimerId));
    m_timerFollow.setInterval(kFollowPeriodMs);
    connect(&m_timerFollow, &QTimer::timeout, this, &CAutoCustomer::OnFollowTimer);
    OnInitDialog();
}

CAutoCustomer::~CAutoCustomer()
{
    // The grid is destroyed later, by the QWidget base, when m_arrCustomer is already gone.
    // Emptying it here keeps cells from outliving their customers.
    DeleteRows();
}

void CAutoCustomer::OnInitDialog()
{
    setWindowTitle(QString());
    resize(500, 158);

    auto* label = new QLabel(QStringLiteral("결과 내 검색 : "), this);
    label->setGeometry(7, 7, 80, 16);
    m_pRefine = new QLineEdit(this);
    m_pRefine->setObjectName(QString::number(kRefineId));
    m_pRefine->setGeometry(88, 4, 120, 21);
    m_pRefine->installEventFilter(this);
    connect(m_pRefine, &QLineEdit::textChanged, this, [this](const QString& text) { m_strRefine = text; });
    auto* note = new QLabel(QStringLiteral("※결과 내 검색은 주소의 내용도 검색됩니다. 주소는 한글 14자 "
                                           "숫자,영문 28자까지보여집니다."),
                            this);
    note->setGeometry(214, 7, 640, 16);

    m_pList = new CReportControl(this);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->SetSortOnHeaderClick(false);
    m_pList->SetMultipleSelection(false);
    QTreeView* view = m_pList->GetView();
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    QFont font = ClientLook::Font(QStringLiteral("고딕"));
    font.setPointSize(14);
    view->setFont(font);
    for (int c = 0; c < kColumnCount; ++c) {
        auto* column = new CReportColumn(c, QString::fromUtf8(kColumns[c].caption), kColumns[c].width, false);
        column->SetSortable(false);
        column->SetGroupable(false);
        m_pList->AddColumn(column);
    }
    m_pList->Populate();
    connect(m_pList, &CReportControl::focusedRowChanged, this, &CAutoCustomer::OnFocusedRowChanged);
    connect(m_pList, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* pRecord, CReportColumn*) { OnDblClick(pRecord ? pRecord->GetIndex() : -1); });
    m_pList->setGeometry(0, kListTop, width(), height() - kListTop);
}

// An unknown column returns before kColumns is indexed. The limit applies to the finished text: a
// 25-character phone number in column 3 is cut to 19, and in column 5 the ◈ put before customers
// with a positive x position takes one of the 39 characters.
QString CAutoCustomer::ColumnText(const CObjCustomer& customer, int nColumn)
{
    QString text;
    switch (nColumn) {
    case 0: text = customer.m_strName; break;
    case 1: text = customer.m_strDept; break;
    case 2: text = customer.m_strManager; break;
    case 3: text = customer.m_strTel; break;
    case 4: text = customer.m_strManagerTel; break;
    case 5:
        text = customer.m_nPosX > 0 ? QStringLiteral("◈") + customer.m_strBaseDong : customer.m_strBaseDong;
        break;
    case 6: text = customer.m_strAddress; break;
    default: return QString();
    }
    return text.left(kColumns[nColumn].limit);
}

QString CAutoCustomer::GetItemText(int nRow, int nColumn) const
{
    if (nRow < 0 || nRow >= GetItemCount())
        return QString();
    return ColumnText(*m_arrCustomer[size_t(nRow)], nColumn);
}

void CAutoCustomer::DeleteRows()
{
    if (m_pList)
        m_pList->GetModel()->RemoveAllRecords(); // the cells point at the customers
    m_arrCustomer.clear();
}

// Both texts may be references to m_strSearch and m_strRefine, as when eventFilter calls this.
// ResetSearch empties those members, so neither parameter may be read after it.
int CAutoCustomer::Search(int nKind, int nCompany, const QString& strText, const QString& strRefine)
{
    m_nSearchKind = nKind;
    m_nCompany = nCompany;
    m_strSearch = strText;
    // While the rows are replaced, OnFocusedRowChanged ignores focus changes, so m_nSel does not
    // pick up passing values.
    m_bBusy = true;
    DeleteRows();

    if (CPloverApp* app = CPloverApp::Instance()) {
        CCustomerService customers(*app);
        const auto rows = customers.SearchCustomers(nCompany, nKind, strText, strRefine);
        // Each customer gets its own heap copy, whose address stays the same while the vector
        // grows; the cells made in FillList depend on that.
        for (const CObjCustomer& c : rows.Value())
            m_arrCustomer.push_back(std::make_unique<CObjCustomer>(c));
        m_strLastCall = customers.LastCallText();
    }

    FillList();
    m_bBusy = false;

    const int count = GetItemCount();
    if (count == 0) {
        SendPicked(-1, -1);
        return 0;
    }
    m_pList->SetFocusedRecord(m_pList->GetModel()->GetRecord(0));
    m_nSel = 0;
    setWindowTitle(QStringLiteral(" %1건 검색되었습니다").arg(count));
    if (count == 1) {
        // The terms are cleared before the parent is told, so the handler sees a popup whose
        // search is finished. The row itself stays readable.
        ResetSearch();
        SendPicked(0, 0);
    }
    return count;
}

void CAutoCustomer::FillList()
{
    for (const auto& customer : m_arrCustomer) {
        auto* record = new CReportRecord;
        for (int c = 0; c < kColumnCount; ++c)
            record->AddItem(new CustomerCell(customer.get(), c));
        m_pList->AddRecord(record);
    }
    m_pList->Populate();
}

// Leaves the rows and m_nSel alone, since callers report a row right after it. Clearing a
// non-empty edit also runs the textChanged handler, which sets m_strRefine to empty again.
void CAutoCustomer::ResetSearch()
{
    m_nSearchKind = 0;
    m_nCompany = 0;
    m_strSearch.clear();
    m_strRefine.clear();
    m_pRefine->clear();
}

void CAutoCustomer::SendPicked(int wParam, int lParam)
{
    // A missing parent, or one that does not implement IPopupPickedNotify, gives null here and the
    // pick is dropped silently.
    if (auto* target = dynamic_cast<IPopupPickedNotify*>(parentWidget()))
        target->OnPopupPicked(wParam, lParam);
}

void CAutoCustomer::OnFocusedRowChanged(CReportRecord* pRecord)
{
    if (!m_bBusy && pRecord)
        m_nSel = pRecord->GetIndex();
}

// m_nSel can be left from an earlier, longer result, hence the check against the present row
// count. Without a valid row, Enter just closes the popup.
void CAutoCustomer::OnOK()
{
    const int sel = m_nSel;
    ResetSearch();
    if (sel >= 0 && sel < GetItemCount())
        SendPicked(sel, 0);
    else
        hide();
}

void CAutoCustomer::OnCancel()
{
    ResetSearch();
    hide();
}

// A double click outside the rows arrives as -1: it clears the search terms but reports nothing
// and keeps the selection.
void CAutoCustomer::OnDblClick(int nRow)
{
    if (nRow >= 0)
        m_nSel = nRow;
    ResetSearch();
    if (nRow >= 0)
        SendPicked(nRow, 0);
}

bool CAutoCustomer::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pRefine && pEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(pEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_strRefine = m_pRefine->text();
            Search(m_nSearchKind, m_nCompany, m_strSearch, m_strRefine);
            m_pList->GetView()->setFocus();
            // Consumes the key. Otherwise Enter could travel on to keyPressEvent and pick a row at
            // once through OnOK.
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void CAutoCustomer::keyPressEvent(QKeyEvent* pEvent)
{
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        OnOK();
        pEvent->accept();
        return;
    }
    // QDialog turns Escape into reject(), which is overridden to call OnCancel.
    QDialog::keyPressEvent(pEvent);
}

void CAutoCustomer::resizeEvent(QResizeEvent* pEvent)
{
    QDialog::resizeEvent(pEvent);
    // The list is null until OnInitDialog has created it. It fills the area below the refine
    // field: a height of 158 leaves 158 - 29 = 129.
    if (m_pList) {
        m_pList->setGeometry(0, kListTop, width(), height() - kListTop);
        m_pList->show();
    }
}

QRect CAutoCustomer::ParentClientRect() const
{
    const QWidget* parent = parentWidget();
    return parent ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()) : QRect();
}

// The offset is parent minus popup, so OnFollowTimer subtracts it. With the parent at (100, 100)
// and the popup at (150, 300) it is (-50, -200); when the parent moves to (120, 100), the popup
// goes to (170, 300). Call this once the popup is in place, as position and size are taken now.
void CAutoCustomer::FollowParent()
{
    m_rcParent = ParentClientRect();
    m_rcPopup = geometry();
    m_ptOffset = m_rcParent.topLeft() - m_rcPopup.topLeft();
    m_timerFollow.start();
}

void CAutoCustomer::StopFollowParent()
{
    m_timerFollow.stop();
}

void CAutoCustomer::OnFollowTimer()
{
    // Hiding the popup ends the following at the next tick; after showing it again, FollowParent
    // must be called anew.
    if (!isVisible()) {
        m_timerFollow.stop();
        return;
    }
    const QRect rc = ParentClientRect();
    if (rc != m_rcParent) {
        setGeometry(QRect(rc.topLeft() - m_ptOffset, m_rcPopup.size()));
        m_rcParent = rc;
    }
}
