#pragma once
// "지점별 충전금 보유현황": the call money of every company of the group,
// with refund request, cancellation and approval from the rows' menu, and
// the withdrawal request form (its controls hidden).
#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>

class CPloverApp;
class CRecordComGroupCallMoney;
class CReportControl;
class CReportRecord;
class QMenu;

class CDlgCallMoney : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1359,
        IDC_WITHDRAW = 1, IDC_OK = 462, IDC_REFRESH = 394,
        IDC_BALANCE = 760, IDC_WITHDRAW_AMOUNT = 761, IDC_CONTACT = 762,
        ID_REBATE_REQUEST = 151, ID_REBATE_CANCEL = 158, ID_REBATE_APPROVE = 159,
    };

    explicit CDlgCallMoney(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCallMoney() override;

    void OnInitDialog();
    // "갱   신": the balances read again (a failed read leaves the grid empty).
    void LoadBalances();
    // The rows' menu: a record row only; the choice runs at once.
    void OnRowRightClick(CReportRecord* record, const QPoint& globalPos);
    void OnMenuCommand(CRecordComGroupCallMoney* row, int id);
    // The withdrawal form's request (the form stays open).
    void OnWithdraw();

    CReportControl* Grid() const { return m_pGrid; }
    QWidget* Control(int id) const { return m_controls.value(id); }
    bool IsApprover() const { return m_bApprover; }

    // Opens the refund request window (CDlgRebate); tests answer it. Without
    // it the menu offers the command disabled.
    std::function<void(int companyID, int refundable)> m_fnOpenRebate;
    // Runs the rows' menu and answers the command chosen (0: none); tests
    // answer it.
    std::function<int(QMenu& menu, const QPoint& at)> m_fnTrackMenu;

    // The withdrawal form.
    int m_nBalance = 0;
    int m_nWithdrawAmount = 0;
    QString m_strContact;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPloverApp& m_app;
    CReportControl* m_pGrid = nullptr;
    QHash<int, QWidget*> m_controls;
    bool m_bApprover = false;
};
