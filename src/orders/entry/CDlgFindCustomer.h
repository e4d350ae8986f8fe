#pragma once
// The wider customer lookup of the order window: the customers of every
// company of the office that match a text, in a list that asks for its texts
// row by row. A pick (double click, Enter) is reported to the owner, which
// takes the customer as the orderer; the popup stays until Esc or the close
// button hides it. It moves along with its owner while following it.
#include <QDialog>
#include <QPoint>

#include <functional>
#include <memory>
#include <vector>

class CObjCustomer;
class CPloverApp;
class QAbstractTableModel;
class QTreeView;

class CDlgFindCustomer : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1345;
    static constexpr int kListId = 990;
    enum Column { kCompany, kName, kDong, kContact, kPhone, kColumnCount };

    CDlgFindCustomer(CPloverApp& app, QWidget* owner);
    ~CDlgFindCustomer() override;

    // Replaces the rows with the customers found for the text; their number.
    int Search(int companyId, const QString& text);
    // The text a cell shows.
    QString CellText(int row, int column) const;
    int GetItemCount() const { return int(m_arrCustomer.size()); }

    // Keeps the popup at its present offset from the owner while the owner
    // moves, until the popup is hidden.
    void FollowParent();
    bool IsFollowing() const { return m_bFollowing; }

    void OnOK();
    void OnCancel();
    void OnDblClick(int row);

    // The owner's pick handler: the row picked (an index into m_arrCustomer).
    std::function<void(int row)> m_fnPicked;

    std::vector<std::unique_ptr<CObjCustomer>> m_arrCustomer;
    // The company of each row (column 18 of the lookup), and the last row's.
    std::vector<int> m_arrCompanyID;
    int m_nCompanyID = 0;
    int m_nSelected = 0;
    QTreeView* List() const { return m_pList; }

public slots:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Pick(int row);

    CPloverApp& m_app;
    QTreeView* m_pList = nullptr;
    QAbstractTableModel* m_pModel = nullptr;
    bool m_bBusy = false;
    bool m_bFollowing = false;
    QPoint m_ptOwner;
};
