#pragma once
// "키폰설정": the caller-ID server and internet phone settings. The opener
// presets the members and reads them back after OK.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;

class CDlgSetPort : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1257 };
    explicit CDlgSetPort(QWidget* parent = nullptr);

    int m_nUseKey = 0;          // caller-ID server in use
    QString m_strServerIP;      // "host" or "host:port"
    QString m_strServerIP2;     // tried when the first cannot be reached
    QString m_strKeyID0;        // the extensions
    QString m_strCancelNum;
    int m_nCidCheck = 0;        // reconnect until the server acknowledges
    QString m_strUplusID;
    QString m_strUplusPwd;
    int m_nPopupType = 0;
    int m_nUseUplusKey = 0;
    int m_nUplusCidType = 0;
    int m_nUseUplusCid = 0;
    int m_nUseWebCid = 0;

    void readControls();
    void writeControls();
    void onOk();

    QLineEdit* PasswordEdit() const { return m_editUplusPwd; }

private:
    QCheckBox* m_checkUseKey = nullptr;
    QLineEdit* m_editServerIP = nullptr;
    QLineEdit* m_editServerIP2 = nullptr;
    QLineEdit* m_editKeyID0 = nullptr;
    QLineEdit* m_editCancelNum = nullptr;
    QCheckBox* m_checkCidCheck = nullptr;
    QLineEdit* m_editUplusID = nullptr;
    QLineEdit* m_editUplusPwd = nullptr;
    QComboBox* m_comboPopupType = nullptr;
    QCheckBox* m_checkUseUplusKey = nullptr;
    QComboBox* m_comboUplusCidType = nullptr;
    QCheckBox* m_checkUseUplusCid = nullptr;
    QCheckBox* m_checkUseWebCid = nullptr;
};
