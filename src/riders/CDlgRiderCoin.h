#pragma once
// Books a deposit for one rider (dialog 1249): the rider found by the
// opener's key or by the search popup, cash or transfer, an amount (a
// negative one takes money off) and a memo, confirmed, then booked by the
// server.
#include "controls/IPopupPickedNotify.h"

#include <QDialog>
#include <QString>

class CAutoFind;
class CPloverApp;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class CDlgRiderCoin : public QDialog, public IPopupPickedNotify {
    Q_OBJECT
public:
    enum {
        IDD = 1249, IDC_RIDER_ID = 900, IDC_RIDER_NO = 903, IDC_NAME = 901, IDC_CASH = 1113, IDC_TRANSFER = 1122,
        IDC_BALANCE = 866, IDC_AMOUNT = 779, IDC_MEMO = 864, IDC_FIND_NO = 438, IDC_FIND_NAME = 437
    };

    explicit CDlgRiderCoin(CPloverApp& app, QWidget* parent = nullptr);
    // With the rider key preset, as the openers do.
    CDlgRiderCoin(CPloverApp& app, int riderID, QWidget* parent = nullptr);
    ~CDlgRiderCoin() override;

    // The dialog for a rider, shown modally.
    static int Open(CPloverApp& app, QWidget* parent, int riderID);

    int m_nRiderID = 0;
    int m_nRiderNo = 0;
    QString m_strName;
    int m_nKind = 0; // 0 현금, 1 송금
    int m_nBalance = 0;
    int m_nAmount = 0;
    QString m_strMemo;
    CAutoFind* m_findRider = nullptr; // made on the first search

    void OnInitDialog();
    // The controls into the members; false after a refused amount (its
    // message shown, the focus on the field).
    bool readControls();
    void writeControls();
    // "입금": the question, the booking, its answer.
    void OnOK();
    void OnFindByNumber();
    void OnFindByName();
    long OnPopupPicked(int wParam, int lParam) override;

    QLineEdit* Edit(int id) const;
    QPlainTextEdit* MemoEdit() const { return m_pMemo; }
    QRadioButton* KindButton(int kind) const { return kind ? m_pTransfer : m_pCash; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Find(QLineEdit* field, int kind);
    void OnRiderPicked();

    CPloverApp& m_app;
    QLineEdit* m_pRiderID = nullptr;
    QLineEdit* m_pRiderNo = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pBalance = nullptr;
    QLineEdit* m_pAmount = nullptr;
    QPlainTextEdit* m_pMemo = nullptr;
    QRadioButton* m_pCash = nullptr;
    QRadioButton* m_pTransfer = nullptr;
    QPushButton* m_pFindNo = nullptr;
    QPushButton* m_pFindName = nullptr;
    bool m_bInitialised = false;
};
