#pragma once
// The login window: identifier and password, checked with the PC's identity
// and the region; a PC that is not approved can ask for approval from here.
#include <QDialog>
#include <functional>

class CJmEdit;
class CPloverApp;
class QLineEdit;
class QPushButton;

class CDlgLogIn : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1237, IDC_ID = 795, IDC_PASSWORD = 788, IDC_CHANGE_REGION = 395 };
    static constexpr int kMaxRefusals = 3;     // the next refusal ends the dialog
    static constexpr int kLoginLocked = -3;    // the server's answer while a login id is locked
    static constexpr int kRefusalPauseMs = 3000;

    explicit CDlgLogIn(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgLogIn() override;

    QString m_strID;
    QString m_strPassword;
    int m_nFailCount = 0;

    // Waits after a counted refusal; the dialog takes no input meanwhile.
    std::function<void(int ms)> m_pause;

    // What the dialog does when it opens (icon, cue field, members shown).
    void OnInitDialog();
    void readControls();
    void writeControls();

    CJmEdit* IdEdit() const { return m_editID; }
    QLineEdit* PasswordEdit() const { return m_editPassword; }

    // Wipes the typed password: the edit's own text and m_strPassword, in
    // place, so that no copy that shared them keeps it; the edit is emptied.
    void ForgetTypedPassword();

    // The region's name on the login face, empty for an unknown region.
    static QString RegionText(int region);

public slots:
    void OnLogin();
    void OnAuthRequest();
    void OnChangeRegion();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Refused(const QString& text);
    void PauseBlockingInput(int ms);

    CPloverApp& m_app;
    CJmEdit* m_editID = nullptr;
    bool m_bIdSelectOnClick = false; // the next click into the id field selects its text
    QLineEdit* m_editPassword = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPushButton* m_btnLogin = nullptr;
    QPushButton* m_btnRegion = nullptr;
    bool m_bInitDone = false;
};
