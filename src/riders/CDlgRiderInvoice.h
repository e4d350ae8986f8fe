#pragma once
// A rider's tax-invoice data (dialog 1482): loaded for the opener's rider
// key, saved as typed. The consent flag is shown, never changed.
#include <QDialog>
#include <QString>

class CPloverApp;
class QCheckBox;
class QLineEdit;

class CDlgRiderInvoice : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1482, IDC_BIZ_NO = 743, IDC_BIZ_NAME = 744, IDC_OWNER = 745, IDC_BIZ_ADDR = 746, IDC_BIZ_TYPE = 747,
        IDC_BIZ_ITEM = 748, IDC_EMAIL = 749, IDC_CONSENT = 2362
    };

    explicit CDlgRiderInvoice(CPloverApp& app, QWidget* parent = nullptr);
    CDlgRiderInvoice(CPloverApp& app, int riderID, QWidget* parent = nullptr);

    // The dialog for a rider, shown modally.
    static int Open(CPloverApp& app, QWidget* parent, int riderID);

    int m_nRiderID = 0;
    QString m_strBizNo;
    QString m_strBizName;
    QString m_strOwner;
    QString m_strBizType;
    QString m_strBizItem;
    QString m_strEmail;
    QString m_strBizAddr;
    bool m_bConsent = false;

    void OnInitDialog();
    void readControls();
    void writeControls();
    // "저장": a save the server took closes the dialog; a failed one keeps
    // it open with what was typed.
    void OnOK();

    QLineEdit* Edit(int id) const;
    QCheckBox* ConsentBox() const { return m_pConsent; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    QCheckBox* m_pConsent = nullptr;
    bool m_bInitialised = false;
};
