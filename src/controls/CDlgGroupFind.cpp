/*
 * Fills a popup list with one company's groups and passes the one double-clicked to the owner.
 * Search asks CCustomerService for the rows, wraps each in a GroupItem with its id under
 * Qt::UserRole, and OnDblClick and GroupID read the id back from there. The owner pointer may be
 * null; the list then works without telling anyone.
 */
#include "controls/CDlgGroupFind.h"

#include "controls/IGroupFindOwner.h"
#include "core/CPloverApp.h"
#include "services/CCustomerService.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The list sorts its names by their characters, Latin before Hangul, as it
// always has: not by the collation of the client's Korean locale.
class GroupItem : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // QString::compare goes by UTF-16 code unit and minds case, so "B" (0x42) sorts before "a"
    // (0x61).
    bool operator<(const QListWidgetItem& other) const override { return text().compare(other.text()) < 0; }
};

} // namespace

CDlgGroupFind::CDlgGroupFind(CPloverApp& app, IGroupFindOwner* owner, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_app(app), m_pOwner(owner)
{
    setObjectName(QStringLiteral("CDlgGroupFind"));
    setModal(false);
    resize(150, 296);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(kListId));
    m_pList->setSortingEnabled(true);
    m_pList->setFrameShape(QFrame::Box);
    layout->addWidget(m_pList);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { OnDblClick(item); });
}

CDlgGroupFind::~CDlgGroupFind() = default;

void CDlgGroupFind::Search(const QString& text, int companyCode)
{
    m_pList->clear();
    int found = 0;
    const auto rows = CCustomerService(m_app).FindGroups(companyCode, text);
    for (const tagCustomerGroupRow& r : rows.Value()) {
        auto* item = new GroupItem(r.strName);
        // The id is set before the item joins the sorted list, so an entry in the list already
        // carries it.
        item->setData(Qt::UserRole, r.nGroupID);
        m_pList->addItem(item);
        ++found;
    }
    if (found == 0 && m_pOwner)
        m_pOwner->OnGroupSelected(0, QString());
    // Selected only after the fill, because sorted inserts move the rows; row 0 is now the first
    // name in order.
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
}

void CDlgGroupFind::OnDblClick(QListWidgetItem* item)
{
    if (item && m_pOwner)
        m_pOwner->OnGroupSelected(item->data(Qt::UserRole).toInt(), item->text());
}

int CDlgGroupFind::GroupID(int row) const
{
    const QListWidgetItem* item = m_pList->item(row);
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void CDlgGroupFind::keyPressEvent(QKeyEvent* event)
{
    // Enter ends the list as OK does (Escape as Cancel): either hides it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter does not report the current entry; only OnDblClick passes a chosen group on.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
