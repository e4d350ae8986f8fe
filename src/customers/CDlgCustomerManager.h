#pragma once
// The business-client editor ("거래처 추가" / "거래처 수정"): the client's
// record, its member customers and the operations on them (new customer,
// existing customers, exclusion, copying marked fields onto ticked
// members). 저장 (수정) saves the record and closes with OK; the member
// operations act at once. Enter never closes it.
#include "controls/IBizPickTarget.h"
#include "controls/IFindWordOwner.h"
#include "customers/IBizMemberList.h"
#include "services/CCustomerService.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVector>
#include <QIcon>

#include <functional>
#include <vector>

class CPloverApp;
class CDlgFindWord;
class CRecordBizCustomer;
class CReportColumn;
class CReportControl;
class CReportRecord;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgCustomerManager : public QDialog, public IFindWordOwner, public IBizPickTarget, public IBizMemberList {
    Q_OBJECT
public:
    static constexpr int IDD = 1223;
    enum {
        IDC_NAME = 782, IDC_COMPANY = 687, IDC_OWNER = 862, IDC_TEL = 940, IDC_FAX = 831, IDC_DISCOUNT_KIND = 480,
        IDC_DISCOUNT = 908, IDC_DISCOUNT_BASE = 832, IDC_TRADE_KIND = 466, IDC_DONG = 820, IDC_DISTANCE_FARE = 2050,
        IDC_REG_DATE = 893, IDC_REG_USER = 894, IDC_MILEAGE = 865, IDC_MILEAGE_BASE = 833, IDC_MILEAGE_AMOUNT = 909,
        IDC_MILEAGE_UNIT = 2151, IDC_KIND_CASH = 2152, IDC_KIND_CREDIT = 2153, IDC_KIND_TRANSFER = 2154,
        IDC_KIND_CARD = 2155, IDC_MANAGER = 1380, IDC_LIMIT_AMOUNT = 2222, IDC_LIMIT_MODE = 2223, IDC_LIMIT_DAY = 688,
        IDC_ADDRESS = 725, IDC_LOT_DONG = 2037, IDC_LOT_MAIN = 2038, IDC_LOT_SUB = 2054, IDC_POSITION = 2088,
        IDC_MAP_TEXT = 726, IDC_MEMO = 864, IDC_SUMMARY = 933, IDC_TAX_NONE = 1104, IDC_TAX_EXTRA = 1105,
        IDC_TAX_INCLUDED = 1106, IDC_COUPON_GIVE = 1056, IDC_COUPON_DEDUCT = 1124, IDC_QUICK_COUPON_BASE = 882,
        IDC_QUICK_COUPON_VALUE = 883, IDC_CARGO_COUPON_BASE = 836, IDC_CARGO_COUPON_VALUE = 837, IDC_QUICK_DC = 884,
        IDC_QUICK_DC_UNIT = 662, IDC_CARGO_DC = 838, IDC_CARGO_DC_UNIT = 634, IDC_CHECK_ALL = 541, IDC_GRID = 988,
        IDC_SAVE = 111, IDC_NEW_CUSTOMER = 402, IDC_EXCLUDE = 419, IDC_FARE_ADD = 405, IDC_FARE_COPY = 406,
        IDC_ADD_EXISTING = 417, IDC_BULK_CHANGE = 418, IDC_SEARCH = 511, IDC_MILEAGE_APPLY = 522, IDC_LOT_SEARCH = 526,
        IDC_TAX_INFO = 525, IDC_DEPT_ADD = 2035,
        // The bulk-change labels.
        IDC_SET_DISCOUNT_KIND = 2136, IDC_SET_DISCOUNT_BASE = 2162, IDC_SET_TRADE_KIND = 2163,
        IDC_SET_ADDRESS = 2172, IDC_SET_MAP_TEXT = 2173, IDC_SET_MEMO = 2011, IDC_SET_SUMMARY = 2174,
    };
    // Menu commands of the drop-down buttons.
    static constexpr int ID_TRADE_KIND_FIRST = 10;    // 10-15: 현금 … 카드
    static constexpr int ID_DISCOUNT_KIND_FIRST = 2024; // 2024 금액, 2025 비율
    static constexpr int IDB_NO_POSITION = 284;
    static constexpr int IDB_POSITION = 285;
    static constexpr const char* kCaptionNew = "거래처 추가";
    static constexpr const char* kCaptionEdit = "거래처 수정";
    static constexpr const char* kFindWordTag = "거래처 설정";
    // The payment kinds that earn mileage: 현금, 신용, 이체신용, 카드.
    static constexpr int kMileageKindMasks[4] = {0x43, 0x04, 0x08, 0x320};
    // The labels' background.
    static constexpr int kLabelRed = 255, kLabelGreen = 150, kLabelBlue = 0;

    explicit CDlgCustomerManager(CPloverApp& app, QWidget* parent = nullptr);
    ~CDlgCustomerManager() override;

    // The record (the openers set these before OnInitDialog).
    QString m_strName;
    int m_nCompanyID = 0;
    QString m_strOwner, m_strTel, m_strFax;
    int m_nDiscountKind = 0, m_nDiscount = 0, m_nDiscountBase = 0, m_nTradeKind = 0;
    QString m_strDong;
    bool m_bDistanceFare = false;
    QString m_strRegDate, m_strRegUser;
    int m_nMileage = 0, m_nMileageBase = 0, m_nMileageAmount = 0, m_nMileageUnit = 0, m_nMileagePayKinds = 0;
    QString m_strManager;
    int m_nLimitAmount = 0, m_nLimitMode = 0, m_nLimitDay = 1;
    QString m_strAddress, m_strLotDong, m_strLotMain, m_strLotSub;
    int m_nPosX = 0, m_nPosY = 0, m_nDongCode = 0;
    QString m_strMapText, m_strMemo, m_strSummary;
    int m_nTaxMode = 0, m_nCouponMode = 0;
    int m_nQuickCouponBase = 0, m_nQuickCouponValue = 0, m_nCargoCouponBase = 0, m_nCargoCouponValue = 0;
    int m_nQuickDC = 0, m_nQuickDCUnit = 0, m_nCargoDC = 0, m_nCargoDCUnit = 0;
    bool m_bCheckAll = false;
    int m_nBizID = 0;             // 0 for a new client
    int m_nSourceCustomerID = 0;  // a customer whose record prefills a new client
    // Which client fields 고객정보 일괄변경 copies.
    bool m_bSetDiscountKind = false, m_bSetDiscountBase = false, m_bSetTradeKind = false, m_bSetAddress = false,
         m_bSetMapText = false, m_bSetMemo = false, m_bSetSummary = false;

    // Runs the modal companions (tests answer in their place).
    std::function<int(QDialog&)> m_pfnRunModal;

    void OnInitDialog();
    void readControls();
    void writeControls();

    void FillLimitDays();
    void OnLimitModeChanged();
    // A command of the drop-down menus of 466 and 480.
    void OnMenuCommand(int command);
    // A click on one of the seven labels.
    void OnToggleLabel(int labelId);
    // The caption a label shows for its flag.
    static QString LabelCaption(const QString& caption, bool set);

    // The record as 저장 sends it, from the members (after the form was
    // read and the checks, limit and company were taken from the controls).
    CCustomerService::tagBizClient SaveRecord() const;
    // What the save takes from the controls: the DC units, the mileage kinds
    // and unit, the limit day and mode, the company (the first entry when
    // none is chosen).
    void TakeSaveControls();
    // 저장 / 수정: true when the record was saved and the dialog closed.
    bool OnSave();
    void OnBulkChange();
    void OnExclude();
    void OnNewCustomer();
    void OnAddExisting();
    void OnFareAdd();
    void OnMileageApply();
    void OnDeptAdd();
    // "전자세금계산서\n정보설정": the client's e-tax-invoice data (nothing for a new client).
    void OnTaxInfo();
    void OnBizSearch();
    void OnLotSearch();
    void OnLotDongEnter();
    void OnCheckAll();
    void OnGridClick(CReportRecord* record, CReportColumn* column);
    void OnGridDblClick(CReportRecord* record);

    // IBizMemberList: the member grid read again.
    void LoadMembers(int bizID) override;
    // IFindWordOwner: a place of the address popup picked.
    void OnAddressPicked() override;
    // IBizPickTarget: a client picked in 검색 becomes the form.
    void OnBizPicked(int bizID, const QString& name) override;

    QWidget* Control(int id) const { return m_controls.value(id); }
    template <class T>
    T* Ctl(int id) const { return qobject_cast<T*>(m_controls.value(id)); }
    CReportControl* Grid() const { return m_pGrid; }
    CDlgFindWord* FindWord() const { return m_pFindWord; }
    int PositionBitmap() const { return m_nPosX != 0 ? IDB_POSITION : IDB_NO_POSITION; }

    // Enter and the dialog's own OK do nothing.
    void accept() override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void BuildControls();
    void OnSaveClicked();
    QWidget* Add(int id, QWidget* w);
    bool* LabelFlag(int labelId);
    void FillCompanies();
    void PrefillFromCustomer();
    void ApplyRecord(const CCustomerService::tagBizClient& r);
    int RunModal(QDialog& dlg);
    void UpdatePositionButton();
    // The ticked member rows.
    std::vector<CRecordBizCustomer*> CheckedRows() const;

    CPloverApp& m_app;
    QHash<int, QWidget*> m_controls;
    QHash<int, QString> m_labelCaptions;
    CReportControl* m_pGrid = nullptr;
    CDlgFindWord* m_pFindWord = nullptr;
    QVector<QIcon> m_icons;
};
