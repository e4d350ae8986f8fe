#pragma once
// "기사 상태 설정": on or off duty and the rider's location text.
#include <QDialog>
#include <QString>

class QLineEdit;
class QRadioButton;

class CDlgSetRiderState : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1419, IDC_OFF_DUTY = 2130, IDC_ON_DUTY = 2131, IDC_LOCATION = 953 };
    explicit CDlgSetRiderState(QWidget* parent = nullptr);

    // 0 퇴근, 1 출근.
    int m_nState = 1;
    QString m_strLocation;

    void readControls();
    void writeControls();
    void onOk();

private:
    QRadioButton* m_radioOff = nullptr;
    QRadioButton* m_radioOn = nullptr;
    QLineEdit* m_editLocation = nullptr;
};
