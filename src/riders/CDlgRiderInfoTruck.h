#pragma once
// A truck driver's master record (dialog 3007): employment and hiring,
// licence, qualification and training, business registration, the web
// login and the vehicle. A new driver while m_nRiderID is below 1. The fee
// form, the tabs and the side buttons are shown but hold nothing.
#include "controls/CFormControls.h"
#include "services/CRiderService.h"

#include <QDialog>

class CPloverApp;
class CPloverDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;

class CDlgRiderInfoTruck : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 3007,
        IDC_SAVE = 1, IDC_CLOSE = 2,
        IDC_COMPANY = 890, IDC_RIDER_NO = 903, IDC_NAME = 901, IDC_RESIDENT_NO = 851, IDC_MOBILE = 966,
        IDC_TEL = 967, IDC_JOIN = 708, IDC_EMPLOYED = 2309, IDC_UNEMPLOYED = 2310, IDC_HIRED = 2311,
        IDC_LICENSE_NO = 856, IDC_LICENSE_DATE = 706, IDC_QUALIFICATION_NO = 2318, IDC_QUALIFICATION_DATE = 707,
        IDC_TRAINING_YEAR = 2250, IDC_TRAINING_JOINED = 2251, IDC_TRAINING_DATE = 709, IDC_ADDRESS = 724,
        IDC_MEMO = 864, IDC_BIZ_NO = 743, IDC_PROXY_REPORT = 2312, IDC_LOGIN_ID = 744, IDC_PASSWORD = 745,
        IDC_RETIRED = 593, IDC_LEAVE = 705, IDC_CAR_NO = 2184, IDC_CAR_NAME = 764, IDC_MODEL_YEAR = 710,
        IDC_TONNAGE = 687, IDC_CHASSIS_NO = 2185, IDC_CAR_CLASS = 2304, IDC_CAR_BODY = 2305, IDC_GARAGE = 2186,
        IDC_MAIN_OFFICE = 2187, IDC_REGISTRATION_DATE = 2307, IDC_PERMIT_DATE = 2308,
        // the fee form (no data)
        IDC_JOIN_FEE = 2306, IDC_CHARGED = 2254, IDC_PAID = 2252, IDC_BRANCH_AMOUNT = 2255, IDC_UNPAID = 2253,
        IDC_FEE_YEAR = 688, IDC_MONTH_APPLY = 1113, IDC_MONTH_NO_APPLY = 1114, IDC_FIRST_APPLY = 596,
        IDC_CHARGE_JAN = 2256, IDC_CHARGE_JUL = 2262, IDC_PAY_JAN = 2268, IDC_PAY_JUL = 2274,
        IDC_MONTH_CHECK_FIRST = 2280, // the check beside edit id e is e + 24
        IDC_HEAD_CHARGE_FIRST = 2313, IDC_HEAD_PAY_FIRST = 2319, IDC_HEAD_CHARGE_SECOND = 2320,
        IDC_HEAD_PAY_SECOND = 2321,
        IDC_INSTALMENT = 2314, IDC_PREPAID = 2315, IDC_YEAR_UNPAID = 2316, IDC_DEPOSIT = 2317,
        IDC_TABS = 1175,
        IDC_PRINT = 2003, IDC_PHOTO = 2249, IDC_EMPLOYMENT = 2004, IDC_CAR_REPORT = 2005,
    };
    enum { kMonthCheckOffset = 24 };

    CDlgRiderInfoTruck(CPloverApp& app, CPloverDoc* doc, QWidget* parent = nullptr);

    // The record of a driver (0: a new one), shown modally.
    static int Open(CPloverApp& app, QWidget* parent, int riderID);

    // The tabs, then the load.
    void OnInitDialog();
    void writeControls();
    void readControls();
    // "저장": the duplicate check (only code 2 refuses), the save, IDOK. A
    // save that fails keeps the dialog open with what was typed.
    void OnSave();
    // A column-head check: the six month checks of its column follow it.
    void OnColumnHead(int headId);
    // The six month checks under a column head.
    static QList<int> ColumnChecks(int headId);

    QWidget* Control(int id) const { return m_form.Control(id); }
    QCheckBox* Check(int id) const { return m_form.Check(id); }
    QLineEdit* Edit(int id) const { return m_form.Edit(id); }
    QComboBox* Combo(int id) const { return m_form.Combo(id); }
    QDateTimeEdit* Date(int id) const { return m_form.Date(id); }
    QPlainTextEdit* Text(int id) const { return m_form.Text(id); }
    QTabBar* Tabs() const { return m_pTabs; }

    int m_nRiderID = 0;
    CRiderService::tagRiderTruck m_truck;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LoadRider();
    QString CompanyName(int code) const;

    CPloverApp& m_app;
    CPloverDoc* m_pDoc = nullptr;
    CRiderService m_riders;
    CFormControls m_form{this};
    QButtonGroup* m_employed = nullptr;
    QTabBar* m_pTabs = nullptr;
    bool m_bInitialised = false;
    // The driver's record could not be read: a save would write the empty
    // form over it.
    bool m_bLoadFailed = false;
};
