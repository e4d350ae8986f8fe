#pragma once
// "팝업 설정": whether the rider status board is the docked pane (0) or
// the pop-up window (1).
#include <QDialog>

class CPloverApp;
class QRadioButton;

class CDlgRiderStateConfig : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1480, IDC_DOCKED = 1113, IDC_POPUP = 1114 };
    explicit CDlgRiderStateConfig(QWidget* parent = nullptr);

    // 0 도킹, 1 팝업.
    int m_nType = 0;

    void readControls();
    void writeControls();
    void onOk();

    // Keeps the choice in the application and writes it to the profile
    // ("SETTING"/"RIDER_STATE_TYPE").
    static void Store(CPloverApp& app, int type);

private:
    QRadioButton* m_radioDocked = nullptr;
    QRadioButton* m_radioPopup = nullptr;
};
