#pragma once
// Send time of an SMS send: at once or at a picked date and minute, and
// whether numbers that refused SMS are left out. The opener sets the count,
// runs the dialog and reads the three results after OK.
#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTimeEdit;

class CDlgSendSms : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 1263;
    enum { IDC_COUNT = 777, IDC_USE_REFUSAL = 557, IDC_NOW = 1085, IDC_LATER = 1092, IDC_DATE = 702, IDC_TIME = 973 };

    explicit CDlgSendSms(QWidget* parent = nullptr);

    int m_bUseRefusal = 1;
    int m_nSendMode = 0; // 0 at once, 1 at m_tmSend
    int m_nCount = 0;
    QDateTime m_tmSend;

    // 확인: takes the send time; a scheduled time before now keeps the dialog open.
    void OnOK();
    int exec() override;

    QRadioButton* NowRadio() const { return m_pNow; }
    QRadioButton* LaterRadio() const { return m_pLater; }
    QDateEdit* DateEdit() const { return m_pDate; }
    QTimeEdit* TimeEdit() const { return m_pTime; }
    QCheckBox* RefusalCheck() const { return m_pRefusal; }
    QLineEdit* CountEdit() const { return m_pCount; }
    // Data exchange.
    void readControls();
    void writeControls();
    // The clock of the check (now by default; tests set a fixed time).
    QDateTime (*m_fnNow)() = &QDateTime::currentDateTime;

private:
    void OnModeChanged();

    QLineEdit* m_pCount = nullptr;
    QRadioButton* m_pNow = nullptr;
    QRadioButton* m_pLater = nullptr;
    QDateEdit* m_pDate = nullptr;
    QTimeEdit* m_pTime = nullptr;
    QCheckBox* m_pRefusal = nullptr;
};
