#pragma once
// "오더 변경이력": the change log of one order as the server recorded it,
// newest first. One window for the whole run, a child of the main frame;
// every opener sets the order and the day flag and reloads it.
#include <QDialog>

class CPloverApp;
class CReportControl;
class QPushButton;

class CDlgOrderLog : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1474;
    static constexpr int kGridId = 996;

    explicit CDlgOrderLog(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgOrderLog() override;

    // The run's window under `frame` (made on first use), loaded with the
    // order and shown. dayFlag: 0 an order of today, 1 of an earlier day.
    static CDlgOrderLog* Open(CPloverApp& app, QWidget* frame, int orderID, int dayFlag);
    // The window under `frame`, null before the first opening.
    static CDlgOrderLog* Find(QWidget* frame);

    // Empties the grid and reads the order's log again ("조회").
    void LoadLog();
    CReportControl* Grid() const { return m_pGrid; }

    int m_nOrderID = 0;
    int m_nDayFlag = 0;

private:
    void OnInitDialog();

    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QPushButton* m_pReload = nullptr;
    QPushButton* m_pClose = nullptr;
    bool m_bInitialised = false;
};
