#pragma once
// Customer-group list: a modeless list without a title under the owner's
// group field, with the company's groups whose name holds a text, sorted by
// name, each carrying its id. A double click tells the owner the group
// (IGroupFindOwner); a search that finds none tells it id 0 and an empty
// name. Enter and Escape hide the list.
#include <QDialog>
#include <QString>

class CPloverApp;
class IGroupFindOwner;
class QListWidget;
class QListWidgetItem;

class CDlgGroupFind : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1234;
    static constexpr int kListId = 991;

    CDlgGroupFind(CPloverApp& app, IGroupFindOwner* owner, QWidget* parent = nullptr);
    ~CDlgGroupFind() override;

    // Fills the list anew and selects its first entry.
    void Search(const QString& text, int companyCode);
    void OnDblClick(QListWidgetItem* item);

    QListWidget* List() const { return m_pList; }
    // The group id of an entry, -1 outside the list.
    int GroupID(int row) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPloverApp& m_app;
    IGroupFindOwner* m_pOwner;
    QListWidget* m_pList = nullptr;
};
