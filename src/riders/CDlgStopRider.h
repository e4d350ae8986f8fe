#pragma once
// The blocks of a head office or call centre (dialog 1265): the riders it
// blocked, or its riders blocked by other companies; lifts a block of its own.
#include <QDialog>

class CPloverApp;
class CReportControl;
class QPushButton;
class QRadioButton;

class CDlgStopRider : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1265, IDC_GRID = 990, IDC_OWN = 1113, IDC_OTHERS = 1124, IDC_UNBLOCK = 502 };

    explicit CDlgStopRider(CPloverApp& app, QWidget* parent = nullptr);

    int m_nKind = 0; // 0 the riders blocked here, 1 own riders blocked by others

    static void Open(CPloverApp& app, QWidget* parent);

    void OnInitDialog();
    void DoDataExchange(bool save);
    // Lists kind m_nKind; only a head office or a call centre has lists.
    void RefreshList();
    void OnBnClickedOwn();
    void OnBnClickedOthers();
    void OnBnClickedUnblock();

    CReportControl* Grid() const { return m_pGrid; }
    QPushButton* UnblockButton() const { return m_pUnblock; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QRadioButton* m_pOwn = nullptr;
    QRadioButton* m_pOthers = nullptr;
    QPushButton* m_pUnblock = nullptr;
    bool m_bInitialised = false;
};
