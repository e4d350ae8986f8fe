#pragma once
// The head office's commission table (dialog 1211 "요금표"): (fare,
// commission) rows in ascending order of fare, edited here and stored as a
// whole on "변경사항 저장".
#include "services/CFareService.h"

#include <QDialog>
#include <memory>
#include <vector>

class CImageList;
class CPloverApp;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CDlgCost : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1211,
        IDC_LIST = 1015,
        IDC_COST = 872,
        IDC_RECEIPTS = 892,
        IDC_ADD = 354,
        IDC_DELETE_ALL = 422,
    };

    explicit CDlgCost(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCost() override;

    int m_nCost = 0;     // 요금
    int m_nReceipts = 0; // 수수료

    // The list's image of a commission: 0 a percentage (100 or less), 1 won.
    static int ImageOf(int receipts) { return receipts > 100 ? 1 : 0; }

    // Reloads the document's table and lists it in the document's order.
    void OnInitDialog();
    // "추가": the form's fare replaces a listed fare's commission, or goes in
    // before the first larger fare, or at the end (the form then goes to 0).
    void OnAdd();
    // "전체삭제": empties the list; nothing is stored yet.
    void OnDeleteAll();
    // "변경사항 저장": stores the list as the whole table (an empty list
    // after a question), then reloads the document's table and closes.
    void OnSave();

    void readControls();
    void writeControls();
    // The listed rows, read back from the cells.
    std::vector<CFareService::tagCommission> ListedRows() const;
    int RowImage(int row) const;

    QTreeWidget* List() const { return m_pList; }
    QLineEdit* CostEdit() const { return m_pCost; }
    QLineEdit* ReceiptsEdit() const { return m_pReceipts; }

public slots:
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void InsertRow(int position, int cost, int receipts);

    CPloverApp& m_app;
    QTreeWidget* m_pList = nullptr;
    QLineEdit* m_pCost = nullptr;
    QLineEdit* m_pReceipts = nullptr;
    std::unique_ptr<CImageList> m_pImages;
    bool m_bInitDone = false;
};
