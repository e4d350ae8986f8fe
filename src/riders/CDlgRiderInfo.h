#pragma once
// One rider's master record: identity, vehicle and the orders he sees,
// restrictions, fees and rates, accounts, insurance and terminal settings.
// A new rider while m_nRiderID is 0 or less.
#include "core/CObjRiderDetail.h"
#include "controls/CFormControls.h"
#include "document/CChangeHub.h"
#include "services/CRiderService.h"

#include <QBrush>
#include <QDialog>
#include <QHash>

class CMainFrame;
class CPloverApp;
class CPloverDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgRiderInfo : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1253,
        // buttons
        IDC_SAVE = 462, IDC_CLOSE = 2, IDC_INSURANCE_PAY = 382, IDC_CHARGE = 383, IDC_INVOICE = 384,
        IDC_VIRTUAL_ACCOUNT = 504,
        // 기사 정보
        IDC_RIDER_ID = 898, IDC_COMPANY = 890, IDC_NAME = 901, IDC_RIDER_NO = 956, IDC_START_PLACE = 969,
        IDC_PDA = 966, IDC_JOIN = 708, IDC_MOBILE = 967, IDC_LEFT = 593, IDC_RESIDENT_NO = 851, IDC_LEAVE = 705,
        IDC_LICENSE_NO = 856, IDC_LIMIT = 570, IDC_POLICY_NO = 742, IDC_BAECHA_GROUP = 2022, IDC_CAR_TYPE = 608,
        IDC_TON = 609, IDC_TRUCK_BODY = 2354,
        IDC_VIEW_AUTO = 543, IDC_VIEW_DAMA = 555, IDC_VIEW_LABO = 567, IDC_VIEW_VAN = 590, IDC_VIEW_SUBWAY = 564,
        IDC_VIEW_TRUCK = 2000, IDC_VIEW_CARD = 552,
        IDC_ADDRESS = 724, IDC_MEMO = 864, IDC_RIDER_GROUP = 635,
        // 기사제한
        IDC_SMS_REFUSE = 558, IDC_CANCEL_SMS_REFUSE = 560, IDC_PDA_BLOCK = 559, IDC_SHARE_BLOCK = 561,
        IDC_OWN_ORDER_BLOCK = 563, IDC_OWN_CALLS_ONLY = 562, IDC_OWN_LIMIT = 861, IDC_SHARE_LIMIT = 862,
        IDC_OWN_DELAY_MIN = 858, IDC_OWN_DELAY_COUNT = 857, IDC_SHARE_DELAY_MIN = 860, IDC_SHARE_DELAY_COUNT = 859,
        // 요금 관리
        IDC_PAY_TYPE = 682, IDC_WITHDRAW_DAY = 627, IDC_PAYMENT = 789, IDC_DAY_DEDUCT = 944, IDC_EXTRA_DEDUCT = 722,
        IDC_BASE_CHARGE = 844, IDC_BANK = 663, IDC_ACCOUNT_HOLDER = 889, IDC_ACCOUNT_NO = 888,
        IDC_VIRTUAL_BANK = 603, IDC_VIRTUAL_NO = 950, IDC_USE_VIRTUAL = 540, IDC_BALANCE = 779,
        IDC_CARD_REGISTERED = 594,
        // rates: value and unit, cash then credit
        IDC_TRANSFER_CASH = 2093, IDC_TRANSFER_CASH_UNIT = 2094, IDC_TRANSFER_CREDIT = 2020,
        IDC_TRANSFER_CREDIT_UNIT = 2021,
        IDC_OWN_CASH = 845, IDC_OWN_CASH_UNIT = 644, IDC_OWN_CREDIT = 2018, IDC_OWN_CREDIT_UNIT = 2019,
        IDC_OTHER_CASH = 936, IDC_OTHER_CASH_UNIT = 677, IDC_OTHER_CREDIT = 938, IDC_OTHER_CREDIT_UNIT = 679,
        IDC_OWN_TRUCK_CASH = 846, IDC_OWN_TRUCK_CASH_UNIT = 645, IDC_OWN_TRUCK_CREDIT = 848,
        IDC_OWN_TRUCK_CREDIT_UNIT = 647,
        IDC_OTHER_TRUCK_CASH = 937, IDC_OTHER_TRUCK_CASH_UNIT = 678, IDC_OTHER_TRUCK_CREDIT = 939,
        IDC_OTHER_TRUCK_CREDIT_UNIT = 680,
        IDC_OWN_SUBWAY_CASH = 940, IDC_OWN_SUBWAY_CASH_UNIT = 681, IDC_OWN_SUBWAY_CREDIT = 941,
        IDC_OWN_SUBWAY_CREDIT_UNIT = 683,
        IDC_OTHER_SUBWAY_CASH = 942, IDC_OTHER_SUBWAY_CASH_UNIT = 684, IDC_OTHER_SUBWAY_CREDIT = 943,
        IDC_OTHER_SUBWAY_CREDIT_UNIT = 685,
        // 보험 정보
        IDC_INSURED_YES = 1046, IDC_INSURED_NO = 1047, IDC_INSURANCE_OWN = 1107, IDC_INSURANCE_OTHER = 1108,
        IDC_INSURANCE_KIND = 650, IDC_CAR_NO = 739, IDC_INSURANCE_START = 706, IDC_INSURANCE_END = 714,
        IDC_LAST_PAYMENT = 738, IDC_LAST_PAYMENT_DAY = 709, IDC_INSURANCE_MEMO = 736,
        // 기타설정
        IDC_INSTANT_WITHDRAW = 2220, IDC_SAVE_CUSTOMER_POS = 2221, IDC_START_SIGN = 541, IDC_DEST_SIGN = 542,
        IDC_FEE_PER_ORDER = 544, IDC_GRADE = 2023,
    };
    enum { kCarTruck = 5, kPayWeekly = 1, kGroupCodeTransfer = 10000 };

    CDlgRiderInfo(CPloverApp& app, CPloverDoc* doc, QWidget* parent = nullptr);
    ~CDlgRiderInfo() override;

    // Fills the lists, loads the rider and applies the rules.
    void OnInitDialog();
    // The fields into the controls, and back.
    void writeControls();
    void readControls();

    void OnCarTypeChanged();
    void OnTonChanged();
    void OnPayTypeChanged();
    void OnInsuranceClassChanged();

    // The stored insured flag (true: insured) and the 보험유무 radio
    // position (0 "예", 1 "아니오"): the one place that converts them.
    static int InsuredPosition(bool insured) { return insured ? 0 : 1; }
    static bool InsuredAt(int position) { return position == 0; }
    // The order-visibility bits of the seven checks.
    int ViewRangeFromChecks() const;

    // Whether the dialog's rules enable a button. A button without an action
    // ("보험료 납부") stays disabled.
    bool ButtonAllowed(int id) const { return m_buttonAllowed.value(id, false); }
    static bool ButtonBuilt(int id)
    {
        return id == IDC_SAVE || id == IDC_CLOSE || id == IDC_VIRTUAL_ACCOUNT || id == IDC_CHARGE || id == IDC_INVOICE;
    }

    // 저장: the checks, the save, the rider list, IDOK. A check that fails
    // or a save the server refuses keeps the dialog open.
    void OnSave();
    // The first of the ten rate limits the record breaks (its message), in
    // the order they are checked; empty when all pass.
    static QString RateLimitMessage(const CObjRiderDetail& r);
    // Insured with 자사 needs the vehicle number.
    static bool NeedsCarNo(const CObjRiderDetail& r);
    // The form read into m_rider as the save sends it (company 0 becomes
    // the logged-in one), and what the save sends beside the record.
    void ReadForSave();
    CRiderService::tagRiderSaveExtras SaveExtras() const;
    // 504: a virtual account made, or the rider's released.
    void OnVirtualAccount();
    // 544: the fee presets into the fourteen rates, all in %.
    void OnFeePerOrder();

    QWidget* Control(int id) const { return m_form.Control(id); }
    bool IsNewRider() const { return m_nRiderID <= 0; }

    int m_nRiderID = 0;
    int m_nCompanyCode = 0;
    CObjRiderDetail m_rider;
    bool m_bCreateVirtualAccount = true;
    QBrush m_brushEdit;
    // The frame whose active page takes the saved rider (none: no list).
    CMainFrame* m_pFrame = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void FillFixedLists();
    void LoadRider();
    void PrepareNewRider();
    void ShowVirtualAccount(bool skipRead);
    void FillBaechaGroups();
    void FillWithdrawDays();
    void FillRiderGroups();
    void FillTruckBodies();
    void FillInsuranceKinds();
    void ApplyCarRules();
    void ApplyTonRules();
    void SetButtonAllowed(int id, bool allowed);
    void PaintColours();
    QString CompanyName(int code) const;
    QLineEdit* Edit(int id) const { return m_form.Edit(id); }
    QComboBox* Combo(int id) const { return m_form.Combo(id); }
    QCheckBox* Check(int id) const { return m_form.Check(id); }
    QDateTimeEdit* Date(int id) const { return m_form.Date(id); }
    QPlainTextEdit* Text(int id) const { return m_form.Text(id); }

    CPloverApp& m_app;
    CPloverDoc* m_pDoc = nullptr;
    CRiderService m_riders;
    CFormControls m_form{this};
    QHash<int, bool> m_buttonAllowed;
    QButtonGroup* m_insuredGroup = nullptr;
    QButtonGroup* m_classGroup = nullptr;
    QLabel* m_lblTruckBody = nullptr;
    QLabel* m_lblVirtualAccount = nullptr;
    QLabel* m_lblVirtualBank = nullptr;
    bool m_bRiderGroupsFilled = false;
    // The rider's changes (a deposit made here or elsewhere): the balance
    // shown follows them.
    CSubscription m_subRider;
    void OnRiderChange(const CRiderChange& change);
};
