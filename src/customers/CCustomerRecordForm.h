#pragma once
// The window side of a customer record that the order window's customer
// panel and the customer record dialog share: the controls by id, the phone
// list, the login-id check, the business client and department picks, the
// address searches and the base-dong autocomplete, the salesman, mileage
// and happy-call handlers. Each window builds its own controls and adds
// what only it has through the hooks below.
#include "controls/IBizPickTarget.h"
#include "controls/IDeptPickTarget.h"
#include "controls/IFindWordOwner.h"
#include "customers/CCustomerRecord.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <initializer_list>

class CPloverApp;
class CDlgFindWord;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
struct CAddressSearch;

class CCustomerRecordForm : public QDialog,
                            public CCustomerRecord,
                            public IFindWordOwner,
                            public IBizPickTarget,
                            public IDeptPickTarget {
    Q_OBJECT
public:
    // The controls both windows have, under the same ids (each window's own
    // list names them again with the rest of its controls).
    enum {
        IDC_BIZ_SEARCH = 529, IDC_BIZ_CLEAR = 2084, IDC_DEPT_ADD = 2035, IDC_DEPT_CLEAR = 2038, IDC_TEL_ADD = 522,
        IDC_TEL_DEL = 523, IDC_WEB_CHECK = 528, IDC_SALESMAN_CLEAR = 2140, IDC_MILEAGE_USE = 2139,
        IDC_HAPPY_DISPATCH = 594, IDC_HAPPY_COMPLETE = 2047, IDC_HAPPY_ALL = 596, IDC_HAPPY_NONE = 597, IDC_ID = 809,
        IDC_NAME = 2033, IDC_MAIN_TEL = 2085, IDC_REG_DATE = 2090, IDC_USE_COUNT = 806, IDC_TEL = 940,
        IDC_TEL2 = 2086, IDC_MOBILE = 942, IDC_FAX = 831, IDC_MANAGER = 803, IDC_MAP_TEXT = 2039, IDC_SUMMARY = 2040,
        IDC_MEMO = 2041, IDC_MILEAGE_BASE = 2042, IDC_MILEAGE_AMOUNT = 865, IDC_MILEAGE_UNIT = 600,
        IDC_DISTANCE_FARE = 2050, IDC_WEB_ID = 2048, IDC_WEB_PWD = 2049, IDC_EMAIL = 825, IDC_ADDRESS = 724,
        IDC_PHONES = 985, IDC_SALESMAN_SEARCH = 2138, IDC_EXTRA_CHECK = 2046, IDC_EXTRA_KIND = 687, IDC_EXTRA = 909,
        IDC_EXTRA_UNIT = 602, IDC_BIZ_NAME = 2036, IDC_DEPT = 875, IDC_NEW_TEL = 877, IDC_DONG = 2037,
        IDC_NEW_ADDR = 2217, IDC_OLD_ADDR = 526, IDC_PLACE_SEARCH = 2209, IDC_MILEAGE = 768, IDC_BIZ_MILEAGE = 2148,
        IDC_DISCOUNT_CHECK = 2044, IDC_DISCOUNT_BASE = 2045, IDC_DISCOUNT = 908, IDC_DISCOUNT_UNIT = 601,
        IDC_PRICE_LABEL = 2136, IDC_PRICE_TYPE = 617, IDC_RIGHTS = 2055, IDC_SALESMAN = 2137,
    };

    CCustomerRecordForm(CPloverApp& app, QWidget* parent);
    ~CCustomerRecordForm() override;

    QWidget* Control(int id) const { return m_controls.value(id); }
    template <class T>
    T* Ctl(int id) const { return qobject_cast<T*>(m_controls.value(id)); }

    // A text longer than the column the save keeps it in: told, the field
    // focused with its excess selected; true refuses the save.
    bool RefuseTooLong() const;

    // Dialog data exchange.
    virtual void readControls() = 0;
    virtual void writeControls() = 0;

    void OnAddPhone();
    void OnDeletePhone();
    void OnCheckWebID();
    void OnBizSearch();
    void OnBizClear();
    void OnDeptAdd();
    void OnDeptClear();
    // The address searches of buttons 526, 2217 and 2209.
    void OnAddressSearch(int buttonId);
    // Enter in the base dong: the autocomplete.
    void OnDongEnter();
    // 2138 "검색": the salesman list for the customer; on OK the customer's
    // salesman is the one it reports.
    void OnSalesmanSearch();
    void OnSalesmanClear();
    void OnMileageUse();
    void OnBizMileage();
    void OnHappyCall(HappyCheck which);

    // IFindWordOwner: a base dong picked in the autocomplete.
    void OnAddressPicked() override;
    // IBizPickTarget: the business search's pick.
    void OnBizPicked(int bizID, const QString& name) override;

    CDlgFindWord* FindWord() const { return m_pFindWord; }
    QListWidget* Phones() const { return m_pPhones; }
    // Runs a modal dialog (the search popups, the mileage dialogs); tests
    // answer in its place.
    std::function<int(QDialog&)> m_pfnRunModal;
    // The address search; unset, its three buttons stay disabled.
    std::function<bool(CAddressSearch&)> m_pfnAddressSearch;

protected:
    // The autocomplete's kind tag.
    virtual QString FindWordKind() const = 0;
    // The search's mode and starting position for one of the three buttons.
    virtual void PrepareAddressSearch(CAddressSearch& search, int buttonId) const = 0;
    // Whether a found address is taken (told to the user when not).
    virtual bool AddressUsable(const CAddressSearch&) { return true; }
    // After a found address went into the record, before the directions.
    virtual void AddressApplied() {}
    // Whether the directions take the place name of the pick.
    virtual bool DirectionsWithPlace(int buttonId) const = 0;
    // After a base dong of the autocomplete went into the record and controls.
    virtual void DongPicked() {}
    // The mileage field's text after the mileage dialog.
    virtual QString MileageUsedText(int mileage) const;
    // The balance shown changed.
    virtual void MileageChanged() {}

    // Lays the controls out row by row on a grid, each registered by its id.
    class CFormGrid {
    public:
        CFormGrid(CCustomerRecordForm& form, QWidget* parent, QGridLayout* grid, int textHeight)
            : m_form(form), m_parent(parent), m_grid(grid), m_nTextHeight(textHeight) {}
        void put(QWidget* w, int span = 1);
        void next();
        void label(const char* text);
        QLineEdit* edit(int id, bool readOnly = false, int span = 1);
        QPlainTextEdit* text(int id, int span);
        QPushButton* button(int id, const char* caption);
        QCheckBox* check(int id, const char* caption, int span = 1);
        QComboBox* combo(int id, std::initializer_list<const char*> items);
        // The groups both windows lay out alike, each in one run of cells.
        void bizClient();       // 거래처 and its search and clear
        void department();      // 부서 and its search and clear
        void phones(int listHeight); // a number to add, its buttons, the list
        void address();         // 주소, the base dong and the three searches
        void payRadios();       // 결제 and its six radios
        void mileageTerms();    // from what amount, how much, in which unit
        void discountTerms();   // 할인 적용 and its terms
        void surcharge();       // 할증 적용 and its terms
        void happyCalls();      // 해피콜 and its four checks
        void webLogin();        // the login id, its password and check, 권한
        void salesman();        // 영업 and its search and clear
        int row = 0;
        int col = 0;

    private:
        CCustomerRecordForm& m_form;
        QWidget* m_parent;
        QGridLayout* m_grid;
        int m_nTextHeight;
    };
    // Disables the address search's three buttons when there is no search.
    void DisableUnavailable();

    // The payment radios in the order of their codes 0-5.
    static constexpr int kPayRadios[6] = {2034, 1114, 1115, 1116, 1117, 1118};

    // The data exchange of the controls both windows have; the unit combos
    // are read as they stand (-1 with nothing chosen).
    void ReadRecordControls();
    void WriteRecordControls();
    QWidget* Add(int id, QWidget* w);
    // Connects the shared buttons and checks to their handlers.
    void ConnectRecordButtons();
    void FillPriceTypes();
    void ApplyCompanyHappyCall();
    void ApplyRightsCombo();
    void EnableDiscount();
    // The surcharge group's controls follow its check (2046); the group is
    // neither loaded nor saved.
    void EnableSurcharge();
    int RunModal(QDialog& dlg);

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    QListWidget* m_pPhones = nullptr;
    CDlgFindWord* m_pFindWord = nullptr;
};
