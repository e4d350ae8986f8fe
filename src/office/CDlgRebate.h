#pragma once
// "환급 요청": a refund request of a company's call money to its bank
// account, the company's requests with their results, and the re-request
// of today's request to the bank relay ("재요청"), whose answer is stored.
#include <QDateTime>
#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class CBankRelayClient;
class CPloverApp;
class CRecordSendMoneyResult;
class CReportColumn;
class CReportControl;
class CReportRecord;

class CDlgRebate : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1379,
        IDC_REFUNDABLE = 952, IDC_AMOUNT = 951, IDC_BANK = 732, IDC_ACCOUNT = 2026, IDC_HOLDER = 1380,
        IDC_CONTACT = 2028, IDC_CONTACT_LABEL = 1172, IDC_REQUEST = 462, IDC_CLOSE = 2, IDC_GRID = 990,
        IDC_REFRESH = 474, IDC_RESEND = 473,
    };
    // The relay's settings (section SETTING): its address ("host" or
    // "host:port"), the sender's institution code and company name.
    static const char* const kRelayHostKey;
    static const char* const kRelayCodeKey;
    static const char* const kRelayNameKey;
    static constexpr int kReloadDelay_ms = 500;

    explicit CDlgRebate(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgRebate() override;

    // Opens the dialog for a company, modally; `run` runs it (the
    // application's modal run when empty).
    static void Open(CPloverApp& app, QWidget* parent, int companyID, int refundable,
                     const std::function<int(CDlgRebate&)>& run = {});

    void OnInitDialog();
    void LoadBankInfo();
    void LoadRequests();
    // "확 인": registers a request of the typed amount.
    void OnRequest();
    // "갱신".
    void OnRefresh() { LoadRequests(); }
    // A click on a row: "재요청" only for a request of today.
    void OnRequestClick(CReportRecord* record);
    // "재요청": the first selected request to the bank relay.
    void SendRefundTelegram();
    void SaveRelayResult(int requestNo, const QString& resultCode);

    // Dialog data exchange of the members and the controls.
    bool readControls();
    void writeControls();

    CReportControl* Grid() const { return m_pGrid; }
    QWidget* Control(int id) const { return m_controls.value(id); }
    CBankRelayClient* RelayClient() const { return m_pRelay; }

    int m_nCompanyID = 0;
    int m_nRefundable = 0;
    int m_nAmount = 0;
    QString m_strBank;
    QString m_strAccount;
    QString m_strHolder;
    QString m_strContact;
    int m_nBankCode = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnRelayFinished(int outcome);
    void EndRelay();

    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QHash<int, QWidget*> m_controls;
    CBankRelayClient* m_pRelay = nullptr;
    // The request sent to the relay: its number and its result code then.
    QString m_strSentNo;
    QString m_strSentCode;
    bool m_bResendEnabled = false;
};
