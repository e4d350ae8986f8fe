#pragma once
// Blocks a rider from the company's orders (dialog 1264): a rider picked
// from the list (filtered here, not on the server) or preset by the opener,
// and a reason.
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;
class QLineEdit;
class QPlainTextEdit;

class CDlgStopAdd : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1264, IDC_RIDER_NO = 963, IDC_RIDER_NAME = 964, IDC_REASON = 953, IDC_SEARCH_EDIT = 834,
        IDC_GRID = 2002, IDC_SEARCH = 432
    };

    explicit CDlgStopAdd(CPloverApp& app, QWidget* parent = nullptr);

    int m_nRiderNo = 0;
    QString m_strRiderName;
    QString m_strReason;
    QString m_strSearch;
    int m_nRiderKey = 0;
    int m_nCompany = 0;

    // Presets the rider of an order (key 0: none) and the company the
    // block is made for; the rider's number and name come from the
    // document's rider map, read first when it lacks him.
    void PresetRider(int company, int riderKey);
    // The block dialog of an order's rider, shown modally.
    static void Open(CPloverApp& app, QWidget* parent, int company, int riderKey);

    void OnInitDialog();
    void DoDataExchange(bool save);
    void RefreshList();
    void OnBnClickedSearch();
    void OnRowClick(CReportRecord* record);
    void OnOK();

    CReportControl* Grid() const { return m_pGrid; }
    QLineEdit* SearchEdit() const { return m_pSearch; }
    QPlainTextEdit* ReasonEdit() const { return m_pReason; }
    QLineEdit* RiderNoEdit() const { return m_pRiderNo; }
    QLineEdit* RiderNameEdit() const { return m_pRiderName; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Enter: a search in the search edit, the next control elsewhere.
    bool OnEnter();

    CPloverApp& m_app;
    QLineEdit* m_pRiderNo = nullptr;
    QLineEdit* m_pRiderName = nullptr;
    QPlainTextEdit* m_pReason = nullptr;
    QLineEdit* m_pSearch = nullptr;
    CReportControl* m_pGrid = nullptr;
    bool m_bInitialised = false;
};
