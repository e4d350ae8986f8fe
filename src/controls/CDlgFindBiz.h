#pragma once
// Business-client search: the clients of a company whose name holds the
// typed text. A double click on a row, or Enter on the grid with a row
// selected, hands the client's id and name to the window that opened the
// search (IBizPickTarget) and closes with OK. 등록 opens the business-client
// dialog for m_nBizID.
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;
class IBizPickTarget;
class QLineEdit;
class QPushButton;

class CDlgFindBiz : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1202;
    static constexpr int kSearchEditId = 734;
    static constexpr int kAddButtonId = 444;
    static constexpr int kGridId = 990;

    CDlgFindBiz(CPloverApp& app, IBizPickTarget* target, QWidget* parent = nullptr);
    ~CDlgFindBiz() override;

    QString m_strSearch;  // the search text (edit 734)
    int m_nCompanyID = 0; // whose clients are searched
    int m_nBizID = 0;     // the client 등록 edits; 0 = a new one
    int m_nCustomerID = 0; // the customer the search was opened for; 등록 prefills a new client from it

    // Searches at once when a text is preset.
    void OnInitDialog();
    // 검색: the grid filled anew from the server.
    void Search();
    // The pick of a row: the target takes it and the search closes with OK.
    void OnPick(CReportRecord* record);
    // 등록.
    void OnAdd();

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QPushButton* AddButton() const { return m_pAdd; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControls();
    void WriteControls();

    CPloverApp& m_app;
    IBizPickTarget* m_pTarget;
    QLineEdit* m_pSearch = nullptr;
    QPushButton* m_pFind = nullptr;
    QPushButton* m_pAdd = nullptr;
    CReportControl* m_pGrid = nullptr;
};
