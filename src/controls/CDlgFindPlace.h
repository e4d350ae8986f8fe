#pragma once
// Department search: the departments of a company's business client whose
// name holds the typed text. A double click on a row sets m_nDeptID, hands
// the department to the window that opened the search (IDeptPickTarget) and
// closes with OK; 닫기 closes with Cancel and leaves m_nDeptID as it was.
// 추가 opens the business departments dialog and searches again. Enter does
// not close the search.
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;
class IDeptPickTarget;
class QLineEdit;
class QPushButton;

class CDlgFindPlace : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1393;
    static constexpr int kSearchEditId = 875;
    static constexpr int kSearchButtonId = 432;
    static constexpr int kAddButtonId = 462;
    static constexpr int kGridId = 990;

    CDlgFindPlace(CPloverApp& app, IDeptPickTarget* target, QWidget* parent = nullptr);
    ~CDlgFindPlace() override;

    QString m_strSearch; // edit 875
    int m_nBizID = 0;
    int m_nCompanyID = 0;
    int m_nDeptID = 0;   // the department picked; 0 when none was

    // Searches at once.
    void OnInitDialog();
    void Search();
    void OnPick(CReportRecord* record);
    // 추가.
    void OnAdd();

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* CloseButton() const { return m_pClose; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReadControls();
    void WriteControls();

    CPloverApp& m_app;
    IDeptPickTarget* m_pTarget;
    QLineEdit* m_pSearch = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pClose = nullptr;
    CReportControl* m_pGrid = nullptr;
};
