#pragma once
// "문자 메세지 충전": moves call money of the logged-in company to the SMS
// credit of a company of its group.
#include "controls/IACEditNotify.h"

#include <QDialog>
#include <QHash>
#include <functional>

class CACEdit;
class CPloverApp;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;

class CDlgSmsCoin : public QDialog, public IACEditNotify {
    Q_OBJECT
public:
    enum {
        IDD = 1261,
        IDC_CHARGE = 1, IDC_CLOSE = 2,
        IDC_CALL_MONEY = 760, IDC_COMPANY = 782, IDC_MENU = 400, IDC_SMS_MONEY = 923, IDC_AMOUNT = 779,
    };

    explicit CDlgSmsCoin(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgSmsCoin() override;

    // The companies, the call money, and the logged-in company as target.
    void OnInitDialog();
    void readControls();
    void writeControls();
    // The SMS credit of a company into 923; the focus goes to the amount.
    void LoadSmsMoney(int company);
    // "▼": the group's companies, the target checked.
    void OnCompanyMenu();
    // Enter or Tab in the company field takes its candidate.
    long OnACEditNotify(int nCode, int nCtrlId) override;
    // "충전": the checks, the question, the charge; a refusal keeps the
    // dialog open with its reason.
    void OnCharge();

    QWidget* Control(int id) const { return m_controls.value(id); }
    CACEdit* CompanyEdit() const { return m_pCompany; }

    int m_nTargetID = 0;
    bool m_bEnter = false;
    QString m_strCallMoney;
    QString m_strSmsMoney;
    QString m_strAmount;
    QString m_strCompany;
    // Runs the company menu (at the field by default); the action taken or null.
    std::function<QAction*(QMenu&)> m_fnRunMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ChooseCompany(int company, const QString& name);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    CACEdit* m_pCompany = nullptr;
    QLineEdit* m_pAmount = nullptr;
};
