#pragma once
// "전자세금계산서 정보 설정": the data a business client's electronic tax
// invoices need, and its three sending flags. A client without an id shows
// empty fields and stores nothing.
#include <QDialog>
#include <QString>

class CPloverApp;
class QCheckBox;
class QLineEdit;

class CDlgTaxInfo : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1460,
        IDC_BIZ_NO = 2184, IDC_CLIENT_NAME = 2185, IDC_CEO_NAME = 2186, IDC_BIZ_TYPE = 2187, IDC_BIZ_ITEM = 2188,
        IDC_DEPT_NAME = 2189, IDC_CONTACT_NAME = 2190, IDC_MOBILE = 2191, IDC_EMAIL = 2192, IDC_ADDRESS = 2193,
        IDC_SEND_MAIL = 2194, IDC_SMS_ON_ISSUE = 2195, IDC_SMS_ON_ISSUE2 = 560,
    };

    explicit CDlgTaxInfo(CPloverApp& app, QWidget* parent = nullptr);

    int m_nClientID = 0;
    QString m_strBizNo, m_strClientName, m_strCeoName, m_strBizType, m_strBizItem, m_strDeptName,
        m_strContactName, m_strMobile, m_strEmail, m_strAddress;
    bool m_bSendMail = false;
    bool m_bSmsOnIssue = false;
    bool m_bSmsOnIssue2 = false;

    void OnInitDialog();
    void LoadTaxInfo();
    // "확인": the texts and the flags; closes only when they were stored.
    void OnSaveTaxInfo();
    void DoDataExchange(bool save);
    QLineEdit* Edit(int id) const;
    QCheckBox* Check(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    CPloverApp& m_app;
    bool m_bInitDone = false;
};
