#pragma once
// The operator's SMS-dispatch-first setting (dialog 1382): a rider picked
// with Enter in the dispatch dialog is dispatched by SMS. Kept in
// CPloverApp::m_nSetSMSBaecha and in the profile section "SetSMSBaecha"
// under the login name.
#include <QDialog>

class CPloverApp;
class QCheckBox;

class CDlgSetSMSBaecha : public QDialog {
    Q_OBJECT
public:
    enum { IDD = 1382, IDC_CHECK_SMS = 593, IDC_OK = 462 };

    explicit CDlgSetSMSBaecha(CPloverApp& app, QWidget* parent = nullptr);

    void OnInitDialog();
    // Stores the check box and closes with OK.
    void OnBnClickedOk();

    QCheckBox* SmsCheck() const { return m_chkSms; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QCheckBox* m_chkSms = nullptr;
    bool m_bInitialised = false;
};
