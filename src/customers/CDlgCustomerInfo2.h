#pragma once
// The customer record dialog ("회원 정보"): shows and edits a customer's
// whole record, with its registrant, tax-invoice data, the payment kinds
// that earn mileage and a map of its position. 수정 updates the loaded
// record, 등록 registers the form as a new customer; both close with OK,
// 닫기 with Cancel. Enter never closes it.
#include "customers/CCustomerRecordForm.h"

class CPloverApp;
class ICustomerMapView;

class CDlgCustomerInfo2 : public CCustomerRecordForm {
    Q_OBJECT
public:
    static constexpr int IDD = 1394;
    enum {
        IDC_ID = 809, IDC_NAME = 2033, IDC_MAIN_TEL = 2085, IDC_CUSTOMER_NO = 805, IDC_REG_DATE = 2090,
        IDC_REG_USER = 2051, IDC_USE_COUNT = 806, IDC_TEL = 940, IDC_TEL2 = 2086, IDC_MOBILE = 942, IDC_FAX = 831,
        IDC_BIZ_NAME = 2036, IDC_BIZ_SEARCH = 529, IDC_BIZ_CLEAR = 2084, IDC_DEPT = 875, IDC_DEPT_ADD = 2035,
        IDC_DEPT_CLEAR = 2038, IDC_MANAGER = 803, IDC_NEW_TEL = 877, IDC_TEL_ADD = 522, IDC_TEL_DEL = 523,
        IDC_PHONES = 985, IDC_ADDRESS = 724, IDC_DONG = 2037, IDC_NEW_ADDR = 2217, IDC_OLD_ADDR = 526,
        IDC_PLACE_SEARCH = 2209, IDC_POSITION = 2088, IDC_MAP_TEXT = 2039, IDC_SUMMARY = 2040, IDC_MEMO = 2041,
        IDC_PAY_CASH = 2034, IDC_PAY_CREDIT = 1114, IDC_PAY_ONLINE = 1115, IDC_PAY_BOOK = 1116,
        IDC_PAY_TRANSFER = 1117, IDC_PAY_CARD = 1118, IDC_MILEAGE = 768, IDC_MILEAGE_USE = 2139,
        IDC_MILEAGE_APPLY = 2043, IDC_MILEAGE_BASE = 2042, IDC_MILEAGE_AMOUNT = 865, IDC_MILEAGE_UNIT = 600,
        IDC_KIND_CASH = 2149, IDC_KIND_CREDIT = 2150, IDC_KIND_TRANSFER = 2151, IDC_KIND_CARD = 2152,
        IDC_BIZ_MILEAGE = 2148, IDC_DISCOUNT_CHECK = 2044, IDC_DISCOUNT_BASE = 2045, IDC_DISCOUNT = 908,
        IDC_DISCOUNT_UNIT = 601, IDC_EXTRA_CHECK = 2046, IDC_EXTRA_KIND = 687, IDC_EXTRA = 909,
        IDC_EXTRA_UNIT = 602, IDC_DISTANCE_FARE = 2050, IDC_PRICE_LABEL = 2136, IDC_PRICE_TYPE = 617,
        IDC_HAPPY_DISPATCH = 594, IDC_HAPPY_COMPLETE = 2047, IDC_HAPPY_ALL = 596, IDC_HAPPY_NONE = 597,
        IDC_WEB_ID = 2048, IDC_WEB_PWD = 2049, IDC_WEB_CHECK = 528, IDC_RIGHTS = 2055, IDC_EMAIL = 825,
        IDC_CAR_TYPE = 607, IDC_SALESMAN = 2137, IDC_SALESMAN_SEARCH = 2138, IDC_SALESMAN_CLEAR = 2140,
        IDC_TAX_REG_NO = 807, IDC_TAX_BIZ_TYPE = 739, IDC_TAX_BIZ_ITEM = 740, IDC_TAX_COMPANY = 735,
        IDC_TAX_OWNER = 736, IDC_TAX_EMAIL = 741, IDC_TAX_MOBILE = 737, IDC_TAX_ADDRESS = 738,
        IDC_UPDATE = 481, IDC_REGISTER = 482, IDC_CLOSE = 2,
    };
    static constexpr int kMapViewId = 32881;
    // The position button's bitmaps: no position, a position.
    static constexpr int IDB_NO_POSITION = 284;
    static constexpr int IDB_POSITION = 285;
    static constexpr const char* kCaption = "회원 정보";
    static constexpr const char* kFindWordTag = "고객등록2";
    // The payment kinds that earn mileage: 현금, 신용, 이체신용, 카드.
    static constexpr int kMileageKindMasks[4] = {0x43, 0x04, 0x08, 0x320};

    CDlgCustomerInfo2(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCustomerInfo2() override;

    // The customer number as text (read with ParseMoney when saved).
    QString m_strCustomerNo;
    // Set by 수정 just before the dialog closes.
    bool m_bSaved = false;
    ICustomerMapView* m_pMapView = nullptr;

    // After the opener's presets: the map, today's date, the record.
    void OnInitDialog();
    void LoadCustomer();

    void readControls() override;
    void writeControls() override;

    // 수정 and 등록: true when the record was saved and the dialog closed.
    bool UpdateCustomer();
    bool RegisterCustomer();
    // Marks the customer's position on the map (button 2088, UM_MAP_LOADED).
    void ShowPosition();
    // The bitmap the position button shows now.
    int PositionBitmap() const { return m_nPosX != 0 ? IDB_POSITION : IDB_NO_POSITION; }

    // The mileage-kind checks for a bit set, and the bit set of ticked checks.
    static void MileageKindChecks(int kinds, bool ticked[4]);
    static int MileageKindsOf(const bool ticked[4]);

    // IDeptPickTarget: the department search's pick.
    void OnDeptPicked(int deptID, const QString& name) override;

    // Enter and the dialog's own OK do nothing.
    void accept() override {}

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;

    QString FindWordKind() const override;
    void PrepareAddressSearch(CAddressSearch& search, int buttonId) const override;
    bool AddressUsable(const CAddressSearch& search) override;
    void AddressApplied() override;
    bool DirectionsWithPlace(int buttonId) const override;
    void DongPicked() override;
    QString MileageUsedText(int mileage) const override;

private:
    void BuildControls();
    void EnableMileage();
    void UpdatePositionButton();
    // The checks and the question; then the record prepared for the save.
    bool PrepareSave(const QString& question);
    bool Save(bool bRegister);

    int m_nShownBitmap = 0;
};
