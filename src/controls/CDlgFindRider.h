#pragma once
// Rider search "배차": the riders of the operator's company (and its head
// office) by rider number or by name. The opener presets the typed number
// and text and reads the picked rider after OK; a search that finds exactly
// one rider at opening closes at once with it.
#include <QDialog>
#include <QString>
#include <vector>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QLineEdit;
class QPushButton;

class CDlgFindRider : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1228;

    explicit CDlgFindRider(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgFindRider() override;

    int m_nRiderNo = 0;        // preset: the typed number; after OK the picked rider's
    int m_nRiderID = 0;        // the picked rider's key, 0 until a pick
    QString m_strRiderName;    // preset: the typed text; after OK the picked rider's name
    QString m_strCompanyName;  // the picked rider's company
    int m_nSelected = -1;      // the row last clicked (0 after a search with rows)
    int m_nCount = 0;          // rows of the last search

    // Runs the opening search (done by the first show, or by tests).
    void OnInitDialog();
    // Mode 0 by rider number, 1 by name; pickSingle closes with a lone row.
    void Search(int mode, int companyId, const QString& text, int riderNo, bool pickSingle);
    // 검색 (511) and Enter in the number edit.
    void OnBnClickedSearch();
    void OnListClick(int row);
    void OnListDblClick(int row);
    // 배차 (1): the row last clicked.
    void OnOK();

    QLineEdit* NumberEdit() const { return m_pNumber; }
    CReportControl* List() const { return m_pList; }
    QString Cell(int row, int column) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Row {
        int nRiderID = 0;
        QString strCompany, strName, strNumber;
    };
    // The row's values into the result members; false without a rider key.
    bool TakeRow(int row);
    int RowOf(CReportRecord* record) const;

    CPloverApp& m_app;
    bool m_bInitDone = false;
    std::vector<Row> m_rows;
    QLineEdit* m_pNumber = nullptr;
    CReportControl* m_pList = nullptr;
    QPushButton* m_pSearch = nullptr;
    QPushButton* m_pOk = nullptr;
};
