#pragma once
// "키폰설정": the caller-ID server and internet phone settings. The opener
// presets the members, calls writeControls, runs the dialog and reads the
// members back after OK.
#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CDlgSetPort : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1257 };
    enum {
        IDC_USE_CTI = 562, IDC_USE_UPLUS = 563, IDC_UPLUS_CID = 564, IDC_WEB_CID = 565, IDC_CID_CHECK = 593,
        IDC_SERVER_IP = 983, IDC_SERVER_IP2 = 984, IDC_KEYID0 = 852, IDC_CANCELNUM = 763, IDC_UPLUS_ID = 940,
        IDC_UPLUS_PWD = 881, IDC_CENTREX_TYPE = 600, IDC_POPUP_ANSWER = 2233, IDC_POPUP_RING = 2234,
    };
    explicit CDlgSetPort(QWidget* parent = nullptr);

    int m_nUseKey = 0;          // caller-ID server in use
    QString m_strServerIP;      // host name, dotted address, either with ":port"
    QString m_strServerIP2;     // second address, kept only for centrex type 1
    QString m_strKeyID0;        // the extensions, "," between them
    QString m_strCancelNum;
    int m_nCidCheck = 0;        // reconnect until the server acknowledges
    QString m_strUplusID;
    QString m_strUplusPwd;
    int m_nPopupType = 0;       // 0 on answer, 1 on ring
    int m_nUseUplusKey = 0;
    int m_nUplusCidType = 0;    // centrex type 0-2
    int m_nUseUplusCid = 0;
    int m_nUseWebCid = 0;

    // Members into the controls and the enable states (the dialog's opening).
    void writeControls();
    // The controls into the members; the addresses are taken by onOk.
    void readControls();
    // OK: false (and a message) when an address is not one.
    bool onOk();

    // An address field's text: empty, a host name or a full dotted address,
    // each with an optional ":port". False for anything else.
    static bool IsValidAddress(const QString& text);

    QWidget* Control(int id) const;
    QLineEdit* PasswordEdit() const { return m_editUplusPwd; }

    void OnUseCtiServer();
    void OnUseInternetPhone();
    void OnCentrexTypeChange(int index);

private:
    void EnableCti();
    void EnablePhone();

    QCheckBox* m_checkUseKey = nullptr;
    QLineEdit* m_editServerIP = nullptr;
    QLineEdit* m_editServerIP2 = nullptr;
    QLineEdit* m_editKeyID0 = nullptr;
    QLineEdit* m_editCancelNum = nullptr;
    QCheckBox* m_checkCidCheck = nullptr;
    QLineEdit* m_editUplusID = nullptr;
    QLineEdit* m_editUplusPwd = nullptr;
    QButtonGroup* m_groupPopup = nullptr;
    QCheckBox* m_checkUseUplusKey = nullptr;
    QComboBox* m_comboCentrex = nullptr;
    QCheckBox* m_checkUseUplusCid = nullptr;
    QCheckBox* m_checkUseWebCid = nullptr;
};
