#pragma once
// The customer panel of the order window (page 고객정보): shows, edits and
// saves the record of the customer placing the order, its phone numbers,
// login id, business client and department, address, mileage and salesman.
// Enter and Escape never close it.
#include "customers/CCustomerRecordForm.h"

class CPloverApp;
class ICustomerPanelOwner;

class CChildCustomerInfo2 : public CCustomerRecordForm {
    Q_OBJECT
public:
    static constexpr int IDD = 1383;
    enum {
        IDC_ID = 809, IDC_NAME = 2033, IDC_MAIN_TEL = 2085, IDC_CUSTOMER_NO = 805, IDC_REG_DATE = 2090,
        IDC_USE_COUNT = 806, IDC_TEL = 940, IDC_TEL2 = 2086, IDC_MOBILE = 942, IDC_FAX = 831, IDC_BIZ_NAME = 2036,
        IDC_BIZ_SEARCH = 529, IDC_BIZ_CLEAR = 2084, IDC_DEPT = 875, IDC_DEPT_ADD = 2035, IDC_DEPT_CLEAR = 2038,
        IDC_MANAGER = 803, IDC_NEW_TEL = 877, IDC_TEL_ADD = 522, IDC_TEL_DEL = 523, IDC_PHONES = 985,
        IDC_ADDRESS = 724, IDC_DONG = 2037, IDC_NEW_ADDR = 2217, IDC_OLD_ADDR = 526, IDC_PLACE_SEARCH = 2209,
        IDC_MAP_TEXT = 2039, IDC_SUMMARY = 2040, IDC_MEMO = 2041, IDC_PAY_CASH = 2034, IDC_PAY_CREDIT = 1114,
        IDC_PAY_ONLINE = 1115, IDC_PAY_BOOK = 1116, IDC_PAY_TRANSFER = 1117, IDC_PAY_CARD = 1118,
        IDC_MILEAGE = 768, IDC_MILEAGE_USE = 2139, IDC_MILEAGE_BASE = 2042, IDC_MILEAGE_AMOUNT = 865,
        IDC_MILEAGE_UNIT = 600, IDC_MILEAGE_TYPE = 2141, IDC_BIZ_MILEAGE = 2148, IDC_DISCOUNT_CHECK = 2044,
        IDC_DISCOUNT_BASE = 2045, IDC_DISCOUNT = 908, IDC_DISCOUNT_UNIT = 601, IDC_EXTRA_CHECK = 2046,
        IDC_EXTRA_KIND = 687, IDC_EXTRA = 909, IDC_EXTRA_UNIT = 602, IDC_DISTANCE_FARE = 2050,
        IDC_PRICE_LABEL = 2136, IDC_PRICE_TYPE = 617, IDC_HAPPY_DISPATCH = 594, IDC_HAPPY_COMPLETE = 2047,
        IDC_HAPPY_ALL = 596, IDC_HAPPY_NONE = 597, IDC_WEB_ID = 2048, IDC_WEB_PWD = 2049, IDC_WEB_CHECK = 528,
        IDC_RIGHTS = 2055, IDC_EMAIL = 825, IDC_CAR_TYPE = 619, IDC_SALESMAN = 2137, IDC_SALESMAN_SEARCH = 2138,
        IDC_SALESMAN_CLEAR = 2140, IDC_SAVE = 481,
    };
    static constexpr const char* kWindowText = "고객정보2";

    CChildCustomerInfo2(CPloverApp& app, ICustomerPanelOwner* owner, QWidget* parent = nullptr);
    ~CChildCustomerInfo2() override;

    // Dialog data exchange.
    void readControls() override;
    void writeControls() override;

    // Empties the record for a new customer.
    void Clear();
    // An id of 1 or more loads that customer; below 1 prepares a new one.
    void LoadCustomer(int customerId);
    // "고객" into the name field, focused unless the new-customer save mode says not.
    void FocusName();

    // 저장: the checks, the question, the save; the owner takes the id.
    // True when the record was saved.
    bool OnSave();
    void OnMileageType();
    // Enter in one of the panel's controls: true when the panel used it.
    bool OnEnterKey(QWidget* target);

    // IDeptPickTarget: the department search's pick.
    void OnDeptPicked(int deptID, const QString& name) override;

    void accept() override {}
    void reject() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString FindWordKind() const override;
    void PrepareAddressSearch(CAddressSearch& search, int buttonId) const override;
    bool DirectionsWithPlace(int buttonId) const override;
    void DongPicked() override;
    void MileageChanged() override;

private:
    void BuildControls();

    ICustomerPanelOwner* m_pOwner;
};
