/*
 * A popup list of registered places that serves several kinds of owner. SearchUserData appends
 * matching places to m_rows, and CFindWordModel reads them from there through GetItemText, so
 * changes to m_rows are enclosed in a model reset. A double click, Enter or, for some kinds, a
 * single hit leads to Pick, which selects the owner's callback by m_strKind; the owner then reads
 * the row through m_nSelected. The kind therefore has to be set before the search. Once
 * FollowParent has run, a timer moves the popup along with its parent.
 */
#include "controls/CDlgFindWord.h"

#include "controls/IFindWordOwner.h"
#include "core/CObjUserData.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/ClientLook.h"
#include "platform/WindowMessages.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

struct ColumnSpec {
    const char* caption;
    int width;
};
// Indexed by column number, so the order has to agree with the Col values that GetItemText
// switches on.
const ColumnSpec kColumns[CDlgFindWord::kColumnCount] = {
    {"시도", 155}, {"시군구", 95}, {"읍면동", 150}, {"명칭", 150}, {"비고", 150}, {"동코드", 150}, {"구분", 150},
};

// Tags whose owners take a single hit at once.
const char* const kAutoPickTags[] = {"New", "동검색", "주요거래처 관리", "고객등록2", "고객정보2", "거래처 설정"};

} // namespace

// The rows of the popup; texts are made when the view asks for them.
class CFindWordModel : public QAbstractTableModel
{
public:
    explicit CFindWordModel(const CDlgFindWord& popup, QObject* parent) : QAbstractTableModel(parent), m_popup(popup) {}
    // The table is flat: a valid parent is itself a row and has no children, otherwise the tree
    // view would look for rows below each row.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_popup.GetItemCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : CDlgFindWord::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return m_popup.GetItemText(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < CDlgFindWord::kColumnCount)
            return QString::fromUtf8(kColumns[section].caption);
        return {};
    }
    // beginResetModel and endResetModel are protected in Qt, so the popup reaches them through
    // here. Each call with true needs one with false after the rows have changed.
    void Reset(bool begin)
    {
        if (begin)
            beginResetModel();
        else
            endResetModel();
    }

private:
    // A reference, not a copy: the model must not outlive the popup.
    const CDlgFindWord& m_popup;
};

CDlgFindWord::CDlgFindWord(QWidget* parent, IFindWordOwner* owner) : QDialog(parent, Qt::Tool), m_pOwner(owner)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("출발지검색"));
    resize(570, 254);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pModel = new CFindWordModel(*this, this);
    m_pList = new QTreeView(this);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true); // full-row select
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }")); // grid lines
    QFont font = ClientLook::Font(QStringLiteral("고딕"));
    font.setPointSize(14);
    m_pList->setFont(font);
    m_pList->setModel(m_pModel);
    // The header has its sections only once the model is set, so the widths come after setModel.
    for (int c = 0; c < kColumnCount; ++c)
        m_pList->header()->resizeSection(c, kColumns[c].width);
    m_pList->installEventFilter(this);
    layout->addWidget(m_pList);
    // setModel gives the view a new selection model, so this connection has to be made after it.
    // While m_bBusy is set, row changes caused by a reset leave m_nSelected alone.
    connect(m_pList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_bBusy && current.isValid())
                    m_nSelected = current.row();
            });
    connect(m_pList, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { OnDblClick(index.isValid() ? index.row() : -1); });
    m_timerFollow.setObjectName(QString::number(kFollowTimerId));
    m_timerFollow.setInterval(kFollowPeriodMs);
    connect(&m_timerFollow, &QTimer::timeout, this, &CDlgFindWord::OnFollowTimer);
}

CDlgFindWord::~CDlgFindWord()
{
    // The model reads this dialog's rows: it goes first, so that nothing the
    // base classes do while they close the window (hiding it hides the list)
    // asks it for rows that are gone. The list falls back to an empty model.
    delete m_pModel;
    m_pModel = nullptr;
}

// Builds no widgets; it marks the popup as present and restores its size. The rows are not
// touched.
void CDlgFindWord::Create()
{
    m_bWindow = true;
    resize(570, 254);
}

// Handles the clear message alone; others have no effect and also return 0.
long CDlgFindWord::SendMessage(int message, int, int)
{
    if (message != UM_FINDWORD_CLEAR)
        return 0;
    RemoveRows();
    m_nSelected = -1;
    return 0;
}

void CDlgFindWord::RemoveRows()
{
    m_bBusy = true;
    m_pModel->Reset(true);
    m_rows.clear();
    m_pModel->Reset(false);
    m_bBusy = false;
}

bool CDlgFindWord::Matches(const CObjUserData& place, const QString& text)
{
    // A match anywhere in the place name, sido or dong is enough, so "역삼" finds "역삼동". The sigungu
    // is not compared, and an empty text matches every place.
    return place.m_strPlaceName.contains(text) || place.m_strSido.contains(text) || place.m_strDong.contains(text);
}

bool CDlgFindWord::AutoPicks(const QString& kind)
{
    for (const char* tag : kAutoPickTags)
        if (kind == QString::fromUtf8(tag))
            return true;
    return false;
}

int CDlgFindWord::SearchUserData(const QString& text, const std::vector<std::unique_ptr<CObjUserData>>* places)
{
    // A null list means the places of the open document. Without an application or document
    // nothing is added and the result is 0.
    if (!places) {
        const CPloverApp* app = CPloverApp::Instance();
        const CPloverDoc* doc = app ? app->Document() : nullptr;
        places = doc ? &doc->m_arrUserData : nullptr;
    }
    // New rows go behind the old ones. With 3 rows present and 2 matches, first is 3, row 3
    // becomes the current one and the result is 2, not 5.
    const int first = GetItemCount();
    m_bBusy = true;
    m_pModel->Reset(true);
    if (places)
        for (const auto& p : *places) {
            if (!p || !Matches(*p, text))
                continue;
            // the map position is kept in the place's fifth and sixth columns
            m_rows.push_back({p->m_strSido, p->m_strSigungu, p->m_strDong, p->m_strPlaceName, p->m_nValue1,
                              p->m_nValue2, {p->m_nCol5, p->m_nCol6}});
        }
    m_pModel->Reset(false);
    m_bBusy = false;
    const int added = GetItemCount() - first;
    // The first row found is the current one, so that Enter alone picks it.
    if (added >= 1) {
        const QModelIndex index = m_pModel->index(first, 0);
        m_pList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_nSelected = index.row();
    }
    // Looks at the rows added by this search, not at the total. Pick calls the owner before this
    // method returns, so the owner may already have closed itself when it gets the count. For
    // other kinds a lone hit is only made current.
    if (added == 1) {
        if (AutoPicks(m_strKind)) {
            Pick();
            hide();
        }
    }
    return added;
}

QString CDlgFindWord::GetItemText(int row, int column) const
{
    // A row out of range gives an empty text, as does a column without a case below. The two
    // numeric columns come out as decimal text.
    if (row < 0 || row >= GetItemCount())
        return QString();
    const tagRow& r = m_rows[size_t(row)];
    switch (column) {
    case ColSido: return r.strSido;
    case ColSigungu: return r.strSigungu;
    case ColDong: return r.strDong;
    case ColName: return r.strName;
    case ColRemark: return QString::number(r.nRemark);
    case ColDongCode: return QString::number(r.nDongCode);
    default: return QString();
    }
}

CDlgFindWord::tagPos CDlgFindWord::GetItemData(int row) const
{
    return row >= 0 && row < GetItemCount() ? m_rows[size_t(row)].pos : tagPos{};
}

// Points into m_rows, so it holds only until the next search or clear. An m_nSelected of -1 or
// beyond the rows gives null.
const CDlgFindWord::tagRow* CDlgFindWord::SelectedRow() const
{
    return m_nSelected >= 0 && m_nSelected < GetItemCount() ? &m_rows[size_t(m_nSelected)] : nullptr;
}

// A tag that is not listed, an empty one included, ends in OnWordSelected. A kind that should also
// take a single hit needs its tag in kAutoPickTags as well; 경유지 설정 has its own callback here but
// is not in that list.
void CDlgFindWord::Pick()
{
    if (!m_pOwner)
        return;
    const QString& k = m_strKind;
    if (k == QLatin1String("New"))
        m_pOwner->OnPlacePicked();
    else if (k == QStringLiteral("경유지 설정"))
        m_pOwner->OnViaPicked();
    else if (k == QStringLiteral("동검색"))
        m_pOwner->OnDongPicked();
    else if (k == QStringLiteral("주요거래처 관리") || k == QStringLiteral("고객등록2") || k == QStringLiteral("고객정보2")
             || k == QStringLiteral("거래처 설정"))
        m_pOwner->OnAddressPicked();
    else
        m_pOwner->OnWordSelected();
}

void CDlgFindWord::OnOK()
{
    // With nothing to choose, Enter just puts the popup away. After a pick the popup is not hidden
    // here; that is left to the owner, as CDlgFindDong does in OnDongPicked.
    if (m_nSelected < 0 || GetItemCount() == 0) {
        hide();
        return;
    }
    Pick();
}

void CDlgFindWord::OnDblClick(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    // Set before Pick, because the owner's callback reads the choice from here. An invalid index
    // arrives as -1 and is dropped above.
    m_nSelected = row;
    Pick();
}

bool CDlgFindWord::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnOK();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Covers Enter while the popup itself has the focus, as after CDlgFindDong::Search calls setFocus
// on it; the event filter covers the list.
void CDlgFindWord::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDlgFindWord::closeEvent(QCloseEvent* event)
{
    // the title bar's close button: the window and its rows are gone until the
    // next Create, so a new search does not add to the old rows
    m_bWindow = false;
    m_timerFollow.stop();
    // A plain hide() does not come through here and keeps the rows. m_nSelected is left as it is,
    // but SelectedRow checks it against the now empty list and gives null.
    RemoveRows();
    QDialog::closeEvent(event);
}

QRect CDlgFindWord::ParentClientRect() const
{
    const QWidget* parent = parentWidget();
    // mapToGlobal of the origin gives the corner inside the window frame. Without a parent the
    // rectangle is empty.
    return parent ? QRect(parent->mapToGlobal(QPoint(0, 0)), parent->size()) : QRect();
}

void CDlgFindWord::FollowParent()
{
    m_rcParent = ParentClientRect();
    m_rcPopup = geometry();
    // The distance is parent minus popup: a parent at (100, 100) and a popup at (130, 180) give
    // (-30, -80).
    m_ptOffset = m_rcParent.topLeft() - m_rcPopup.topLeft();
    m_timerFollow.start();
}

void CDlgFindWord::OnFollowTimer()
{
    const QRect rc = ParentClientRect();
    if (rc != m_rcParent) {
        // Subtracting the stored distance puts the popup back in its place: with (-30, -80) and
        // the parent now at (150, 120) it goes to (180, 200). The current size is used, so a
        // resize by the operator lasts.
        setGeometry(QRect(rc.topLeft() - m_ptOffset, geometry().size()));
        m_rcParent = rc;
    }
    // A hidden popup ends the timer at the next tick; following starts again only with
    // FollowParent.
    if (!isVisible())
        m_timerFollow.stop();
}
