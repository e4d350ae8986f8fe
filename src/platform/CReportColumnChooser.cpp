/*
 * Mirrors the model's columns in a list of check boxes and passes each tick back to the column.
 * The list is rebuilt whenever the model reports changed columns, and m_bRefreshing keeps that
 * rebuilding from being taken for ticks.
 */
#include "platform/CReportColumnChooser.h"

#include "platform/CReportColumn.h"
#include "platform/CReportModel.h"

#include <QListWidget>
#include <QVBoxLayout>

CReportColumnChooser::CReportColumnChooser(CReportModel* pModel, QWidget* parent)
    : QWidget(parent, Qt::Tool), m_pModel(pModel), m_pList(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("컬럼 선택"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pList);
    connect(m_pList, &QListWidget::itemChanged, this, &CReportColumnChooser::OnItemChanged);
    connect(m_pModel, &CReportModel::columnsChanged, this, &CReportColumnChooser::Refresh);
    Refresh();
}

void CReportColumnChooser::Refresh()
{
    // The items join the list as they are constructed, so setting their check state and data
    // already raises itemChanged.
    m_bRefreshing = true;
    m_pList->clear();
    for (int i = 0; i < m_pModel->GetColumnCount(); ++i) {
        CReportColumn* col = m_pModel->GetColumn(i);
        if (!col->IsShowInFieldChooser())
            continue;
        auto* item = new QListWidgetItem(col->GetCaption(), m_pList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(col->IsVisible() ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, col->GetItemIndex());
    }
    m_bRefreshing = false;
}

void CReportColumnChooser::OnItemChanged(QListWidgetItem* item)
{
    if (m_bRefreshing)
        return;
    // If hiding or showing the column raises columnsChanged, Refresh clears the list and deletes
    // this item, so it must not be used after the call.
    if (CReportColumn* col = m_pModel->FindColumn(item->data(Qt::UserRole).toInt()))
        col->SetVisible(item->checkState() == Qt::Checked);
}
