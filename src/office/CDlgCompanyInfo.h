#pragma once
// One company's record and settings: shown and saved for an existing
// company (its code), or a new company with its login (code 0).
#include "services/CCompanyRecord.h"
#include "services/COfficeService.h"

#include <QDialog>
#include <QHash>
#include <QImage>

class CPloverApp;
class CPloverDoc;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CDlgCompanyInfo : public QDialog {
    Q_OBJECT
public:
    enum {
        IDD = 1443,
        IDC_SAVE = 1, IDC_CANCEL = 2,
        IDC_CODE = 778, IDC_NAME = 787, IDC_REPRESENTATIVE = 862, IDC_TEL = 800, IDC_MOBILE = 775,
        IDC_FAX = 772, IDC_CANCEL_TEL = 762, IDC_DESCRIPTION = 921, IDC_BANK = 603, IDC_ACCOUNT = 721,
        IDC_KEY_PHONE = 801, IDC_FEE = 781, IDC_WAIT_FIRST = 582,
        IDC_BLOCK_ALLOW = 2143, IDC_BLOCK_ALL = 2144, IDC_BLOCK_HOURS = 2145,
        IDC_DISTANCE1 = 802, IDC_CAR = 2118, IDC_OWN_LIMIT = 584, IDC_BIZ_REG = 803,
        IDC_START_HOUR = 2139, IDC_START_MIN = 2140, IDC_END_HOUR = 2141, IDC_END_MIN = 2142,
        IDC_HAPPY_NONE = 2146, IDC_HAPPY_DISPATCH = 2147, IDC_HAPPY_DONE = 2148, IDC_HAPPY_BOTH = 2149,
        IDC_SHARE = 2119,
        IDC_TAX_NAME = 735, IDC_TAX_REPRESENTATIVE = 736, IDC_TAX_MOBILE = 737, IDC_TAX_ADDRESS = 738,
        IDC_TAX_TYPE = 739, IDC_TAX_ITEM = 740, IDC_TAX_EMAIL = 741,
        IDC_CENTER1_LABEL = 2105, IDC_CENTER1_KIND = 2195, IDC_CENTER1_NAME = 2196, IDC_CENTER1_FIND = 432,
        IDC_PRICE_SETTINGS = 2199,
        IDC_CENTER2_LABEL = 2106, IDC_CENTER2_NAME = 2201, IDC_CENTER2_FIND = 434, IDC_CENTER2_NONE = 2319,
        IDC_AUTO_SHARE = 2207, IDC_OWN_TO_GROUP = 2208, IDC_GROUP_TO_COA = 2209, IDC_COA_TO_ALL = 2210,
        IDC_ALL_TO_PROGRAM = 2214, IDC_RELEASE1 = 2211, IDC_AUTO_RELEASE = 585, IDC_DISTANCE2 = 804,
        IDC_DISTANCE3 = 805, IDC_RELEASE2 = 2212, IDC_RELEASE3 = 2213, IDC_MAP_KEY1 = 2219, IDC_MAP_KEY2 = 2218,
        IDC_HOLDER = 806, IDC_GRADE2 = 807, IDC_GRADE3 = 808,
        IDC_PROGRAM1 = 2235, IDC_PROGRAM2 = 2236, IDC_PROGRAM8 = 2237,
        IDC_MEMO = 864, IDC_COMPANY_FLOOR = 809, IDC_RIDER_FLOOR = 811, IDC_RIDER_DAILY = 812,
        IDC_COMPANY_KIND = 682, IDC_ADMIN = 593,
        IDC_ID_LABEL = 2197, IDC_PWD_LABEL = 2198, IDC_LOGIN_ID = 843, IDC_PASSWORD = 881, IDC_CHECK_ID = 433,
    };
    static constexpr int kMinWithdrawFloor = 100000;

    // companyCode 0 opens the dialog to add a company.
    CDlgCompanyInfo(CPloverApp& app, CPloverDoc* doc, int companyCode, QWidget* parent = nullptr);
    ~CDlgCompanyInfo() override;

    // Fills the combos, shows the controls of the mode and loads the record.
    void OnInitDialog();
    // The record into the controls, and back; readControls checks the
    // numbers and says which is wrong.
    void writeControls();
    bool readControls();

    void OnBlockModeChanged();
    void OnAutoShare();
    void OnCenterKindChanged();
    void OnSearchCenter1();
    void OnSearchCenter2();
    void OnCenter2None();
    void OnCheckId();
    // "기타 설정": the company's fare settings; for a company not saved yet
    // the values come back here and go with its save.
    void OnPriceSettings();
    void TakePriceSettings(const class CDlgSetComPrice& dlg);
    void OnLoginIdChanged();
    void OnFeeFocusIn();
    void OnFeeFocusOut();
    // False when the floor was refused (the last value is back).
    bool OnCompanyFloorFocusOut();
    void OnOk();

    // The save's arguments from the controls (save step 9).
    tagCompanySave SaveArguments() const;
    static int ProgramShareBits(bool logi, bool sonja, bool tonghap);

    QWidget* Control(int id) const { return m_controls.value(id); }
    bool IsAddMode() const { return m_bAdd; }
    const COfficeService& Office() const { return m_office; }

    tagCompanyRecord m_rec;
    int m_nCompanyKind = 0;        // 682: 0 본사, 1 지사
    bool m_bAdmin = false;         // 593
    QString m_strLoginID;          // 843
    QString m_strPassword;         // 881
    bool m_bIdVerified = false;
    // Fare settings kept for a company not yet created ("기타 설정"): every
    // amount and date of the fare dialog, the daily fee included.
    bool m_bPricePending = false;
    COfficeService::tagComPrice m_priceSettings;
    QString m_strCenter1Name;
    QString m_strCenter2Name;
    // The last save's answer (0: not saved).
    int m_nSaveResult = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void FillCombos();
    void LoadRecord();
    void PrepareAddMode();
    void EnableTimeCombos();
    void EnableShareDelays();
    QString CompanyName(int code) const;
    void FocusControl(int id);
    template <class W>
    W* Make(int id, W* w);
    QLineEdit* Edit(int id) const;
    QComboBox* Combo(int id) const;
    QCheckBox* Check(int id) const;

    CPloverApp& m_app;
    CPloverDoc* m_pDoc = nullptr;
    COfficeService m_office;
    bool m_bAdd = false;
    bool m_bWriting = false;
    QHash<int, QWidget*> m_controls;
    QButtonGroup* m_blockGroup = nullptr;
    QButtonGroup* m_happyGroup = nullptr;
    QImage m_background;
};
