#pragma once
// The SMS compose pane: one message of at most 80 bytes in the ANSI code
// page, the callback number and the list of recipient numbers, sent through
// the server in one call.
#include "controls/ISmsComposer.h"

#include <QString>
#include <QWidget>
#include <functional>

class CDlgChar;
class CPloverApp;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CPaneSms : public QWidget, public ISmsComposer {
    Q_OBJECT
public:
    enum {
        IDD = 1304,
        IDC_MESSAGE = 867,
        IDC_SYMBOL = 396,
        IDC_NUMBER = 940,
        IDC_SEND_LIST = 1015,
        IDC_SEND = 485,
        IDC_CALLBACK = 602,
        IDC_ADD = 353,
        IDC_REMOVE = 423,
        IDC_CLEAR = 422,
    };
    static constexpr int kMaxBytes = 80;

    explicit CPaneSms(QWidget* parent = nullptr);
    ~CPaneSms() override;

    // Counts the recipients list, empties the number field, writes the
    // members to the controls and repaints the count.
    void UpdateSendCount() override;
    // Replaces the message edit's selection with `text` and applies the
    // 80-byte limit.
    void InsertText(const QString& text) override;
    // Command "특수기호": opens (at most one) symbol picker beside the pane.
    void OnSymbol();

    // Data exchange: members from the controls, and back.
    void readControls();
    void writeControls();

    QListWidget* RecipientList() const override { return m_listSend; }
    QWidget* ComposerWidget() override { return this; }
    QPlainTextEdit* MessageEdit() const { return m_editMessage; }
    CDlgChar* CharDialog() const { return m_pDlgChar; }
    // The picker tells the pane that it is gone.
    void OnCharDialogDestroyed(CDlgChar* dlg) override;

    // Byte length of a text in the ANSI code page.
    static int AnsiLength(const QString& text);
    // The longest start of `text` that fits in maxBytes of the ANSI code
    // page, cut between characters.
    static QString CutToBytes(const QString& text, int maxBytes);

    // What sending needs of the main frame: the company's call-money balance,
    // the price of one SMS and the refresh of the balance after a send.
    struct Account {
        std::function<double()> balance;
        std::function<double()> price;
        std::function<void()> refreshBalance;
    };
    void SetApp(CPloverApp* app, Account account);
    // Fills the callback combo ("ca_GetSmsCoTel"): the logged-in company's
    // number first, the first entry selected.
    void LoadCallbackNumbers();

    // The message becomes `text`, cut to 80 bytes.
    void SetMessageText(const QString& text);
    // Adds a mobile number (10 or 11 characters from "01") once, and sets
    // the callback number to the logged-in company's phone.
    void AddRecipient(const QString& phone);
    void ClearRecipients();
    // ▼ / Enter in the number field: the typed number without dashes when it
    // has 10 or 11 characters.
    void OnAddNumber();
    // X and the Delete key: removes the selected recipient.
    void OnRemoveSelected();
    // 문자전송.
    void SendSms();
    // Copies the recipients into the work table: the rows copied, or -1 (start
    // failed), -2 (bind failed), -4 (a row failed), 0 (fewer rows than entries).
    int CopyRecipientsToTempTable(const QString& table);
    // Runs the send-time dialog; tests replace it.
    std::function<int(class CDlgSendSms&)> runSendDialog;

    QComboBox* CallbackCombo() const { return m_comboCallback; }
    QLineEdit* NumberEdit() const { return m_editNumber; }

    QString m_strMessage;
    QString m_strCallback;
    QString m_strCount = QStringLiteral(" 0/80");
    QString m_strNumber;
    int m_nSendCount = 0;
    // The company whose customers' numbers are in the list (0: none yet):
    // the customer page and the board's 고객문자 keep the list to one company.
    int m_nCompanyCode = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyByteLimit(bool moveCaret);
    QRect CounterArea() const { return QRect(0, 0, 200, 200); }
    QRect CountArea() const;

    QPlainTextEdit* m_editMessage = nullptr;
    QPushButton* m_btnSymbol = nullptr;
    QLineEdit* m_editNumber = nullptr;
    QListWidget* m_listSend = nullptr;
    QComboBox* m_comboCallback = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRemove = nullptr;
    QPushButton* m_btnClear = nullptr;
    CDlgChar* m_pDlgChar = nullptr;
    CPloverApp* m_pApp = nullptr;
    Account m_account;
};
