#pragma once
// "기사 이력": the saves of one rider's record over a period of days, the
// last seven by default.
#include <QDate>
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class QDateEdit;
class QLineEdit;

class CDlgRiderHistory : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1444, IDC_NAME = 868, IDC_RIDER_NO = 903, IDC_FROM = 706, IDC_TO = 714, IDC_GRID = 990,
           IDC_QUERY = 1, IDC_CLOSE = 2 };

    explicit CDlgRiderHistory(CPloverApp& app, QWidget* parent = nullptr);

    // Shows the opener's presets, sets the period and loads the log.
    void OnInitDialog();
    // 조회 (and Enter): the log of the pickers' days; the dialog stays open.
    void OnQuery();
    void accept() override;

    CReportControl* Grid() const { return m_grid; }
    QDateEdit* FromPicker() const { return m_dtpFrom; }
    QDateEdit* ToPicker() const { return m_dtpTo; }
    QLineEdit* NameEdit() const { return m_editName; }
    QLineEdit* RiderNoEdit() const { return m_editRiderNo; }

    QString m_strRiderName;
    int m_nRiderNo = 0;
    int m_nRiderKey = 0;

private:
    void LoadLog();

    CPloverApp& m_app;
    CReportControl* m_grid = nullptr;
    QDateEdit* m_dtpFrom = nullptr;
    QDateEdit* m_dtpTo = nullptr;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editRiderNo = nullptr;
};
