#pragma once
// "금일 통계": today's orders of each company by state, with a total row.
#include <QDialog>
#include <QIcon>
#include <QVector>

class CPloverApp;
class CReportControl;

class CDlgTodayReport : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1266, IDC_GRID = 696 };

    explicit CDlgTodayReport(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgTodayReport() override;

    // Grid set-up, then the figures of the logged-in company.
    void OnInitDialog();
    // The server's rows and the total row the dialog adds up (in 64 bits);
    // after a failed call only the total row, with zeros.
    void LoadTodayReport(int companyCode);

    CReportControl* Grid() const { return m_grid; }

protected:
    void showEvent(QShowEvent* event) override;
    // No buttons: Enter closes as Escape does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_grid = nullptr;
    QVector<QIcon> m_icons;
    bool m_bInitDone = false;
};
