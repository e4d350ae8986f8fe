#pragma once
// The column chooser: a small tool window listing the grid's columns with a
// check box each; ticking shows the column, clearing hides it.
#include <QWidget>

class CReportModel;
class QListWidget;
class QListWidgetItem;

class CReportColumnChooser : public QWidget {
    Q_OBJECT
public:
    CReportColumnChooser(CReportModel* pModel, QWidget* parent = nullptr);
    // Lists the columns again (after columns changed elsewhere).
    void Refresh();
    QListWidget* GetList() const { return m_pList; }

private:
    void OnItemChanged(QListWidgetItem* item);

    CReportModel* m_pModel;
    QListWidget* m_pList;
    bool m_bRefreshing = false;
};
