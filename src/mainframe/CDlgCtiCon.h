#pragma once
// "CTI 접속": the phone-line window. It connects the caller-ID server and
// logs in to the internet phone's control on UM_CTI_CONNECT, shows how that
// went in its caption, and hands the control's calls to the main frame. The
// frame makes it once and keeps it; closing only hides it.
#include <QDialog>
#include <QString>

class CLGUBaseOpenApi;
class CMainFrame;
class QLabel;

class CDlgCtiCon : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1217, IDC_COMM_SETTINGS = 487, IDC_PHONE = 2232 };
    explicit CDlgCtiCon(CMainFrame& frame);

    CLGUBaseOpenApi* m_ctrlPhone = nullptr;
    QString m_strAgent; // AGENT of the last ring

    // UM_CTI_CONNECT: both paths, as the settings say.
    qintptr OnCtiConnect(quintptr wParam, qintptr lParam);
    // The caller-ID connect that OnCtiConnect started has ended.
    void OnCidConnectEnded(bool connected);
    void OnRingEvent(const QString& text);
    void OnAnswerEvent(const QString& text);
    void OnServerClosed();
    void OnServerMessage(const QString& a, const QString& b);
    void OnCommSettings();

    void accept() override { hide(); }
    void reject() override { hide(); }

protected:
    bool event(QEvent* e) override;

private:
    void SetPhoneTitle();
    void ConnectPhone();

    CMainFrame& m_frame;
    bool m_bBusy = false;       // a login is under way
    bool m_bCidPending = false; // a caller-ID connect of ours is under way
};
