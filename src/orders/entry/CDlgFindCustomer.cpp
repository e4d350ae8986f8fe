/*
 * Shows the customers a lookup finds in a modeless popup and reports the picked row through
 * m_fnPicked. Search replaces m_arrCustomer and m_arrCompanyID, which run parallel with one entry
 * per row, and resets the model; the model holds no rows itself and fetches the texts through
 * CellText when the view asks. Moving the current row updates m_nSelected, which OnOK picks, while
 * a double click picks its own row. After FollowParent the popup filters its owner's events to
 * move along with it until it is hidden.
 */
#include "orders/entry/CDlgFindCustomer.h"

#include "services/CCustomerService.h"
#include "core/CObjCompany.h"
#include "core/CObjCustomer.h"
#include "core/CPloverApp.h"
#include "document/CPloverDoc.h"
#include "platform/ClientLook.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The rows live in the popup; the model only answers for them.
class FindCustomerModel : public QAbstractTableModel {
public:
    explicit FindCustomerModel(CDlgFindCustomer& dlg) : QAbstractTableModel(&dlg), m_dlg(dlg) {}
    // A valid parent is one of the rows, and rows have no children. The tree view also asks about
    // rows, so returning the full count there would nest the list in itself without end.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_dlg.GetItemCount(); }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : CDlgFindCustomer::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return m_dlg.CellText(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        static const char* captions[] = {"소속회사", "고객명", "출발동", "담당자", "고객전화"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 5)
            return QString::fromUtf8(captions[section]);
        return QVariant();
    }
    // The rows change outside the model, so this has to be called after each change: the pair
    // makes the view drop its current index and ask for the row count again.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    CDlgFindCustomer& m_dlg;
};

} // namespace

CDlgFindCustomer::CDlgFindCustomer(CPloverApp& app, QWidget* owner) : QDialog(owner), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowFlag(Qt::Tool);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pList = new QTreeView(this);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->setRootIsDecorated(false);
    m_pList->setUniformRowHeights(true);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont f = ClientLook::Font(QStringLiteral("고딕"));
    f.setPointSize(14);
    m_pList->setFont(f);
    auto* model = new FindCustomerModel(*this);
    m_pModel = model;
    m_pList->setModel(model);
    const int widths[] = {170, 170, 100, 80, 110};
    for (int i = 0; i < kColumnCount; ++i)
        m_pList->header()->resizeSection(i, widths[i]);
    layout->addWidget(m_pList);
    // Connected after setModel, which is what gives the view its selection model. The busy flag
    // and the validity test keep m_nSelected untouched while Search empties the list.
    connect(m_pList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_bBusy && current.isValid())
                    m_nSelected = current.row();
            });
    connect(m_pList, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { OnDblClick(i.row()); });
    resize(722, 190);
}

// Removing a filter that is not installed does nothing, so m_bFollowing need not be checked here.
CDlgFindCustomer::~CDlgFindCustomer()
{
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
}

int CDlgFindCustomer::Search(int companyId, const QString& text)
{
    m_bBusy = true;
    m_arrCustomer.clear();
    m_arrCompanyID.clear();
    // Reset before the lookup as well as after it, so that the view does not go on counting rows
    // whose customers were just freed.
    static_cast<FindCustomerModel*>(m_pModel)->Reset();

    const auto found = CCustomerService(m_app).FindCustomers(companyId, text);
    for (const CCustomerService::tagFoundCustomer& f : found.Value()) {
        m_arrCustomer.push_back(std::make_unique<CObjCustomer>(f.customer));
        m_arrCompanyID.push_back(f.nCompanyId);
        m_nCompanyID = f.nCompanyId;
    }
    m_bBusy = false;
    static_cast<FindCustomerModel*>(m_pModel)->Reset();
    const int count = GetItemCount();
    // With no hits m_nSelected keeps its old value, which is why OnOK tests the row count too.
    if (count > 0) {
        m_pList->setCurrentIndex(m_pModel->index(0, 0));
        m_nSelected = 0;
        m_pList->setFocus();
        setWindowTitle(QStringLiteral(" %1건 검색되었습니다").arg(count));
    }
    return count;
}

QString CDlgFindCustomer::CellText(int row, int column) const
{
    if (row < 0 || row >= GetItemCount())
        return QString();
    const CObjCustomer& c = *m_arrCustomer[size_t(row)];
    switch (column) {
    case kCompany: {
        // each row names its own customer's company
        const CPloverDoc* doc = m_app.Document();
        if (!doc)
            return QString();
        // m_mapAllCompany is tried first; a missing or null entry there falls back to
        // m_mapOurCompany, and a company found in neither gives an empty cell.
        auto it = doc->m_mapAllCompany.find(m_arrCompanyID[size_t(row)]);
        if (it == doc->m_mapAllCompany.end() || !it->second) {
            it = doc->m_mapOurCompany.find(m_arrCompanyID[size_t(row)]);
            if (it == doc->m_mapOurCompany.end() || !it->second)
                return QString();
        }
        return it->second->m_strName;
    }
    case kName: return c.m_strName.left(80);
    case kDong: return c.m_strBaseDong.left(80);
    case kContact: return c.m_strManager.left(80);
    case kPhone: return c.m_strTel.left(40);
    default: return QString();
    }
}

void CDlgFindCustomer::Pick(int row)
{
    if (m_fnPicked)
        m_fnPicked(row);
}

void CDlgFindCustomer::OnOK()
{
    if (m_nSelected < 0 || GetItemCount() == 0) {
        hide();
        return;
    }
    Pick(m_nSelected);
}

// reject() is routed here, so Esc and the close button only hide the popup; its rows and the
// selection stay until the next Search.
void CDlgFindCustomer::OnCancel()
{
    hide();
}

void CDlgFindCustomer::OnDblClick(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    m_nSelected = row;
    Pick(row);
}

// Remembers the owner's position, not the offset, so the popup can still be moved by itself in
// between. A second call while following changes nothing.
void CDlgFindCustomer::FollowParent()
{
    QWidget* owner = parentWidget();
    if (!owner || m_bFollowing)
        return;
    m_ptOwner = owner->pos();
    owner->installEventFilter(this);
    m_bFollowing = true;
}

bool CDlgFindCustomer::eventFilter(QObject* watched, QEvent* event)
{
    if (m_bFollowing && watched == parentWidget() && event->type() == QEvent::Move) {
        const QPoint now = parentWidget()->pos();
        // Shifts the popup by the owner's step: from (100, 80) to (130, 75) is (30, -5), which
        // takes a popup at (400, 300) to (430, 295). m_ptOwner must then be brought up to date, or
        // the next move would add this step again.
        move(pos() + (now - m_ptOwner));
        m_ptOwner = now;
    }
    return QDialog::eventFilter(watched, event);
}

// Hiding ends the following, so FollowParent has to be called again for the next showing.
void CDlgFindCustomer::hideEvent(QHideEvent* event)
{
    if (m_bFollowing && parentWidget())
        parentWidget()->removeEventFilter(this);
    m_bFollowing = false;
    QDialog::hideEvent(event);
}
