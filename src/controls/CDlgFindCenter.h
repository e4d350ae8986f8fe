#pragma once
// Call-centre search: every call centre. A double click on a row, or Enter
// with a row selected, keeps the centre's id and name for the opener and
// closes with OK.
#include <QDialog>
#include <QString>

class CPloverApp;
class CReportControl;
class CReportRecord;

class CDlgFindCenter : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 3005;
    static constexpr int kGridId = 990;

    explicit CDlgFindCenter(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgFindCenter() override;

    int m_nCenterID = 0;
    QString m_strCenterName;

    // Fills the grid.
    void OnInitDialog();
    void OnPick(CReportRecord* record);

    CReportControl* Grid() const { return m_pGrid; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PickSelected();

    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
};
