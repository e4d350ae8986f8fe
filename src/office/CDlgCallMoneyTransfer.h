#pragma once
// "충전금 이전": moves call money from the logged-in company to another
// company of its head office, with a preview of both balances before and
// after.
#include "controls/IACEditNotify.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <vector>

class CACEdit;
class CObjCompany;
class CPloverApp;
class QLabel;
class QLineEdit;

class CDlgCallMoneyTransfer : public QDialog, public IACEditNotify {
    Q_OBJECT
public:
    enum {
        IDD = 1371,
        IDC_CANCEL = 2, IDC_OK = 462, IDC_CHECK_MONEY = 2012,
        IDC_SENDER = 782, IDC_SENDER_BALANCE = 954, IDC_RECEIVER = 2089, IDC_AMOUNT = 955, IDC_MEMO = 864,
        IDC_PREVIEW_SENDER = 783, IDC_SENDER_BEFORE = 785, IDC_SENDER_AFTER = 786,
        IDC_PREVIEW_RECEIVER = 784, IDC_RECEIVER_BEFORE = 787, IDC_RECEIVER_AFTER = 788,
    };

    explicit CDlgCallMoneyTransfer(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCallMoneyTransfer() override;

    // The sender's name and balance, and the receivers to choose from.
    void OnInitDialog();
    // The companies of the logged-in head office but the sender, by code.
    static std::vector<const CObjCompany*> Receivers(const CPloverApp& app);
    void readControls();
    // Enter in the receiver field takes the candidate (-1: none taken).
    long OnACEditNotify(int nCode, int nCtrlId) override;
    void OnAmountChanged();
    // "콜비확인": both balances read again.
    void OnCheckMoney();
    // "확인": the checks in order, then the transfer; the dialog closes only
    // when it was made.
    void OnOk();

    // A balance as shown: "1,234 원".
    static QString MoneyText(qint64 value);

    QWidget* Control(int id) const { return m_controls.value(id); }
    QString Text(int id) const;
    CACEdit* ReceiverEdit() const { return m_pReceiver; }

    int m_nReceiver = 0; // 0 until a company is taken, -1 when Enter took none
    int m_nSenderBalance = 0;
    int m_nReceiverBalance = 0;
    QString m_strAmount;
    QString m_strMemo;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowAfter();
    QLabel* Label(int id) const;

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CACEdit* m_pReceiver = nullptr;
    QLineEdit* m_pAmount = nullptr;
    QLineEdit* m_pMemo = nullptr;
};
