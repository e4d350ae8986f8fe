#pragma once
// Approval of this PC for an operator: a request to the office, or a number
// sent to the administrator's mobile that is typed in here within three
// minutes.
#include <QDialog>
#include <QRect>

class CPloverApp;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class CDlgAuth : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1200, IDC_NAME = 868, IDC_PHONE = 940, IDC_APPROVAL_NO = 727, IDC_REQUEST_GENERAL = 441,
        IDC_REQUEST_SMS = 476, IDC_CONFIRM = 375, IDC_REMAIN = 1172, TIMER_COUNTDOWN = 111,
    };
    static constexpr int kCollapse = 70;      // pixels the approval row takes
    static constexpr int kCompactHeight = 120; // at most this high: the approval row is hidden
    static constexpr int kNumberSeconds = 180;

    explicit CDlgAuth(CPloverApp& app, QWidget* parent = nullptr);

    QString m_strID;
    QString m_strPassword;
    QString m_strName;
    QString m_strPhone;
    int m_nApprovalNo = 0;
    int m_nRemainSec = kNumberSeconds;
    QRect m_rcWindow;    // taken when the dialog opens
    // Set when the run must end (the server refused the identifier, no
    // administrator number, a refused approval number).
    bool m_bQuitRequested = false;

    void OnInitDialog();
    void readControls();
    void writeControls();

    QLineEdit* NameEdit() const { return m_editName; }
    QLineEdit* PhoneEdit() const { return m_editPhone; }
    QLineEdit* NumberEdit() const { return m_editNumber; }
    QPushButton* ConfirmButton() const { return m_btnConfirm; }
    QLabel* RemainLabel() const { return m_labelRemain; }
    QTimer* CountdownTimer() const { return m_timer; }

public slots:
    void OnRequestGeneral();
    void OnRequestSms();
    void OnConfirm();
    void OnTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Quit();

    CPloverApp& m_app;
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editPhone = nullptr;
    QLineEdit* m_editNumber = nullptr;
    QPushButton* m_btnGeneral = nullptr;
    QPushButton* m_btnSms = nullptr;
    QPushButton* m_btnConfirm = nullptr;
    QLabel* m_labelRemain = nullptr;
    QTimer* m_timer = nullptr;
    bool m_bInitDone = false;
};
