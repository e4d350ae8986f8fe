/*
 * Runs the form on which one rider is created or edited. Tables pairing a control id with a member
 * of CObjRiderDetail drive most of it: writeControls and readControls walk the same tables in
 * opposite directions, with m_rider between them. OnInitDialog depends on its order, since lists
 * must exist before a value can be selected in them and some lists depend on the loaded company or
 * on another control. OnSave reads the form, stops at the first failed check, saves, and then
 * passes the record to the rider list.
 */
#include "riders/CDlgRiderInfo.h"

#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "riders/CDlgRiderCoin.h"
#include "riders/CDlgRiderInvoice.h"
#include "riders/CTabRider.h"
#include "services/CDispatchService.h"
#include "services/COfficeService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

using D = CDlgRiderInfo;
using R = CObjRiderDetail;

// Ties a line edit to a string member. BuildControls sets maxChars as the edit's maximum length,
// and QLineEdit applies that to setText too, so a longer stored text is shown and read back cut to
// the limit.
struct TextField {
    int id;
    QString R::*member;
    int maxChars;
};
// A row here covers length, display and reading back, but BuildControls must also create a line
// edit with that id, because the loops look it up without a check.
const TextField kTextFields[] = {
    {D::IDC_NAME, &R::m_strName, 39},
    {D::IDC_START_PLACE, &R::m_strStartPlace, 39},
    {D::IDC_PDA, &R::m_strPdaPhone, 39},
    {D::IDC_MOBILE, &R::m_strMobile, 39},
    {D::IDC_RESIDENT_NO, &R::m_strResidentNo, 39},
    {D::IDC_LICENSE_NO, &R::m_strLicenseNo, 39},
    {D::IDC_POLICY_NO, &R::m_strPolicyNo, 39},
    {D::IDC_ACCOUNT_HOLDER, &R::m_strAccountHolder, 39},
    {D::IDC_ACCOUNT_NO, &R::m_strAccountNo, 19},
    {D::IDC_CAR_NO, &R::m_strCarNo, 39},
};

// Multi-line texts.
struct MemoField {
    // Has no length limit, unlike TextField; the text goes in and out as plain text with its line
    // breaks.
    int id;
    QString R::*member;
};
const MemoField kMemoFields[] = {
    {D::IDC_ADDRESS, &R::m_strAddress1},
    {D::IDC_MEMO, &R::m_strMemo},
    {D::IDC_INSURANCE_MEMO, &R::m_strInsuranceMemo},
};

// Plain integers.
struct IntField {
    // Serves three tables, and the table decides the conversion: plain number, money text with
    // separators, or a check box stored as 0 or 1.
    int id;
    int R::*member;
};
const IntField kIntFields[] = {
    {D::IDC_RIDER_NO, &R::m_nRiderNo},
    {D::IDC_OWN_LIMIT, &R::m_nOwnOrderLimit},
    {D::IDC_SHARE_LIMIT, &R::m_nShareOrderLimit},
    {D::IDC_OWN_DELAY_MIN, &R::m_nOwnDelayMinutes},
    {D::IDC_OWN_DELAY_COUNT, &R::m_nOwnDelayCount},
    {D::IDC_SHARE_DELAY_MIN, &R::m_nShareDelayMinutes},
    {D::IDC_SHARE_DELAY_COUNT, &R::m_nShareDelayCount},
};

// Amounts in 원, with thousands separators; empty for a new rider.
const IntField kMoneyFields[] = {
    {D::IDC_PAYMENT, &R::m_nPayAmount},
    {D::IDC_DAY_DEDUCT, &R::m_nDayDeduct},
    {D::IDC_EXTRA_DEDUCT, &R::m_nExtraDeduct},
    {D::IDC_BASE_CHARGE, &R::m_nBaseCharge},
    {D::IDC_BALANCE, &R::m_nBalance},
};

// Checks kept as integers and as flags.
const IntField kIntChecks[] = {
    {D::IDC_LEFT, &R::m_bRetired},
    {D::IDC_LIMIT, &R::m_bLimit},
    {D::IDC_SMS_REFUSE, &R::m_bSmsBaecha},
    {D::IDC_CANCEL_SMS_REFUSE, &R::m_bRefuseCancelSms},
    {D::IDC_PDA_BLOCK, &R::m_bPdaBlock},
    {D::IDC_SHARE_BLOCK, &R::m_bShareBlock},
};
// Needed beside IntField because a pointer to a bool member cannot be held in an int member
// pointer.
struct FlagField {
    int id;
    bool R::*member;
};
const FlagField kFlagChecks[] = {
    {D::IDC_OWN_ORDER_BLOCK, &R::m_bOwnOrderBlock},
    {D::IDC_OWN_CALLS_ONLY, &R::m_bOwnCallsOnly},
    {D::IDC_CARD_REGISTERED, &R::m_bCardRegistered},
    {D::IDC_INSTANT_WITHDRAW, &R::m_bInstantWithdraw},
    {D::IDC_SAVE_CUSTOMER_POS, &R::m_bSaveCustomerPos},
    {D::IDC_START_SIGN, &R::m_bStartSignCheck},
    {D::IDC_DEST_SIGN, &R::m_bDestSignCheck},
    {D::IDC_FEE_PER_ORDER, &R::m_bFeePerOrder},
};

struct DateField {
    int id;
    QDateTime R::*member;
};
// IDC_LEAVE and IDC_LAST_PAYMENT_DAY are disabled when they are built, yet readControls copies
// their dates back like the others.
const DateField kDateFields[] = {
    {D::IDC_JOIN, &R::m_dtJoin},
    {D::IDC_LEAVE, &R::m_dtRetire},
    {D::IDC_INSURANCE_START, &R::m_dtInsuranceJoin},
    {D::IDC_INSURANCE_END, &R::m_dtInsuranceEnd},
    {D::IDC_LAST_PAYMENT_DAY, &R::m_dtInsurancePaid},
};

// A commission rate and its unit, for cash and for credit orders.
struct RateRow {
    const char* label;
    int cashId, cashUnitId;
    int R::*cash;
    // True means an amount in 원 and false a percentage; in the unit combo these are positions 1
    // and 0.
    bool R::*cashWon;
    int creditId, creditUnitId;
    int R::*credit;
    bool R::*creditWon;
    int newCash, newCredit; // a new rider's rates, in %
};
// The row order is the order on screen and also the index into kFeePresets, so a row moved or
// inserted here needs the same change there.
const RateRow kRates[] = {
    {"자사 이체", D::IDC_TRANSFER_CASH, D::IDC_TRANSFER_CASH_UNIT, &R::m_nOwnTransferCashRate,
     &R::m_bOwnTransferCashWon, D::IDC_TRANSFER_CREDIT, D::IDC_TRANSFER_CREDIT_UNIT, &R::m_nOwnTransferCreditRate,
     &R::m_bOwnTransferCreditWon, 0, 100},
    {"자사수수료", D::IDC_OWN_CASH, D::IDC_OWN_CASH_UNIT, &R::m_nOwnCashRate, &R::m_bOwnCashWon, D::IDC_OWN_CREDIT,
     D::IDC_OWN_CREDIT_UNIT, &R::m_nOwnCreditRate, &R::m_bOwnCreditWon, 0, 100},
    {"공유수수료", D::IDC_OTHER_CASH, D::IDC_OTHER_CASH_UNIT, &R::m_nOtherCashRate, &R::m_bOtherCashWon,
     D::IDC_OTHER_CREDIT, D::IDC_OTHER_CREDIT_UNIT, &R::m_nOtherCreditRate, &R::m_bOtherCreditWon, 23, 23},
    {"자사 트럭/밴", D::IDC_OWN_TRUCK_CASH, D::IDC_OWN_TRUCK_CASH_UNIT, &R::m_nOwnTruckCashRate,
     &R::m_bOwnTruckCashWon, D::IDC_OWN_TRUCK_CREDIT, D::IDC_OWN_TRUCK_CREDIT_UNIT, &R::m_nOwnTruckCreditRate,
     &R::m_bOwnTruckCreditWon, 0, 100},
    {"공유 트럭/밴", D::IDC_OTHER_TRUCK_CASH, D::IDC_OTHER_TRUCK_CASH_UNIT, &R::m_nOtherTruckCashRate,
     &R::m_bOtherTruckCashWon, D::IDC_OTHER_TRUCK_CREDIT, D::IDC_OTHER_TRUCK_CREDIT_UNIT,
     &R::m_nOtherTruckCreditRate, &R::m_bOtherTruckCreditWon, 15, 15},
    {"자사 지하철", D::IDC_OWN_SUBWAY_CASH, D::IDC_OWN_SUBWAY_CASH_UNIT, &R::m_nOwnSubwayCashRate,
     &R::m_bOwnSubwayCashWon, D::IDC_OWN_SUBWAY_CREDIT, D::IDC_OWN_SUBWAY_CREDIT_UNIT, &R::m_nOwnSubwayCreditRate,
     &R::m_bOwnSubwayCreditWon, 0, 100},
    {"공유 지하철", D::IDC_OTHER_SUBWAY_CASH, D::IDC_OTHER_SUBWAY_CASH_UNIT, &R::m_nOtherSubwayCashRate,
     &R::m_bOtherSubwayCashWon, D::IDC_OTHER_SUBWAY_CREDIT, D::IDC_OTHER_SUBWAY_CREDIT_UNIT,
     &R::m_nOtherSubwayCreditRate, &R::m_bOtherSubwayCreditWon, 30, 30},
};

// The order-visibility checks by bit.
const int kViewChecks[] = {D::IDC_VIEW_AUTO, D::IDC_VIEW_DAMA,   D::IDC_VIEW_LABO, D::IDC_VIEW_VAN,
                           D::IDC_VIEW_SUBWAY, D::IDC_VIEW_TRUCK, D::IDC_VIEW_CARD};
// Bit i stands for entry i of kViewChecks, so 0x01 is the first check and 0x40 (bit 6) the
// seventh; together they are 0x41, or 65.
constexpr int kNewRiderViewRange = 0x01 | 0x40; // 오토, 카드

// The position in this list is the value stored in m_nCarType. Inserting a name in the middle
// would change the meaning of stored riders and break kCarSubway.
const char* const kCarTypes[] = {"오토바이", "다마스", "라보", "밴", "지하철", "트럭"};
// Stored by position in m_nPayKind; FillWithdrawDays compares that position with kPayWeekly to
// choose between weekdays and days of the month.
const char* const kPayTypes[] = {"월납입", "주납입", "선충전", "후납입", "건수납"};
// Stored by position in m_nWithdrawDay when payment is weekly, so Monday is 0 and Sunday 6.
const char* const kWeekdays[] = {"월요일", "화요일", "수요일", "목요일", "금요일", "토요일", "일요일"};
const char* const kGrades[] = {"1등급", "2등급", "3등급"};

// The rate limits of the save, in the order they are checked: a rate in %
// may reach its limit; a shared-call limit does not bind a subway rider.
struct RateLimit {
    // One rule of RateLimitMessage. The rate is compared with the limit only while its unit flag
    // is false, because a limit in % says nothing about an amount in 원.
    int R::*rate;
    bool R::*won;
    int limit;
    bool shared;
    const char* message;
};
// When several rates are too high, the topmost row here supplies the message, so the row order is
// visible to the operator.
const RateLimit kRateLimits[] = {
    {&R::m_nOwnTransferCashRate, &R::m_bOwnTransferCashWon, 100, false,
     "자사콜 이체 현금 추가 비율을 100이하로 설정하세요."},
    {&R::m_nOwnTransferCreditRate, &R::m_bOwnTransferCreditWon, 100, false,
     "자사콜 이체 신용 추가 비율을 100이하로 설정하세요."},
    {&R::m_nOwnCashRate, &R::m_bOwnCashWon, 100, false, "자사콜 현금 추가 비율을 100이하로 설정하세요."},
    {&R::m_nOtherCashRate, &R::m_bOtherCashWon, 30, true, "타사콜 현금 추가 비율을 30이하로 설정하세요."},
    {&R::m_nOwnTruckCashRate, &R::m_bOwnTruckCashWon, 100, false, "자사트럭콜 현금 추가 비율을 100이하로 설정하세요."},
    {&R::m_nOtherTruckCashRate, &R::m_bOtherTruckCashWon, 30, true, "타사트럭콜 현금 추가 비율을 30이하로 설정하세요."},
    {&R::m_nOwnCreditRate, &R::m_bOwnCreditWon, 100, false, "자사콜 신용 추가 비율을 100이하로 설정하세요."},
    {&R::m_nOtherCreditRate, &R::m_bOtherCreditWon, 30, true, "타사콜 신용 추가 비율을 30이하로 설정하세요."},
    {&R::m_nOwnTruckCreditRate, &R::m_bOwnTruckCreditWon, 100, false,
     "자사트럭콜 신용 추가 비율을 100이하로 설정하세요."},
    {&R::m_nOtherTruckCreditRate, &R::m_bOtherTruckCreditWon, 30, true,
     "타사트럭콜 신용 추가 비율을 30이하로 설정하세요."},
};
// The position of 지하철 in kCarTypes, counted from 0.
constexpr int kCarSubway = 4;

// The fee presets of check 544 (on, off) by rate row.
struct FeePreset {
    int on, off;
};
// Matched to kRates by index: rows 0 to 2 are the transfer, own and shared rates, 3 and 4 the
// truck rates, 5 and 6 the subway rates.
const FeePreset kFeePresets[] = {{25, 23}, {25, 23}, {25, 23}, {17, 15}, {17, 15}, {22, 20}, {22, 20}};
// Catches a row added to just one of the tables, but not a different order.
static_assert(std::size(kFeePresets) == std::size(kRates));

const int kButtons[] = {D::IDC_SAVE, D::IDC_CLOSE, D::IDC_INSURANCE_PAY, D::IDC_CHARGE, D::IDC_INVOICE,
                        D::IDC_VIRTUAL_ACCOUNT};

// Selects the entry whose item data is `value`, else entry 0.
void SelectData(QComboBox* combo, int value)
{
    // findData returns -1 for an unknown value. Falling back to entry 0 suits lists whose first
    // entry means that nothing is chosen, such as 선택 or 미지정.
    const int i = combo->findData(value);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

// Selects position `pos`; none when the list has no such entry.
void SelectPosition(QComboBox* combo, int pos)
{
    // With the six vehicle types, 5 selects the last one while 6 or -1 leaves the combo without a
    // selection, which readControls then reads back as -1.
    combo->setCurrentIndex(pos >= 0 && pos < combo->count() ? pos : -1);
}

} // namespace

// Only builds the controls. Lists and data come with OnInitDialog, so m_nRiderID has to be set
// before that call.
CDlgRiderInfo::CDlgRiderInfo(CPloverApp& app, CPloverDoc* doc, QWidget* parent)
    : QDialog(parent), m_brushEdit(QColor(234, 252, 207)), m_app(app), m_pDoc(doc), m_riders(app)
{
    setObjectName(QStringLiteral("CDlgRiderInfo"));
    setWindowTitle(QStringLiteral("기사 상세 정보"));
    setSizeGripEnabled(true);
    BuildControls();
}

CDlgRiderInfo::~CDlgRiderInfo() = default;

// Creates the controls group by group and connects them last, since the lookups by id need the
// controls to exist. Grid columns go in pairs, a label and its field, which is why the column
// arguments are mostly even.
void CDlgRiderInfo::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* middle = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);

    // Puts the edit and its unit into one cell, so the field still takes just two columns. The
    // edit is returned for further settings, as the read-only balance needs.
    auto unitEdit = [&](QGridLayout* grid, int row, int col, int id, const QString& text, const QString& unit) {
        m_form.Label(grid, row, col, text);
        auto* box = new QHBoxLayout;
        auto* e = m_form.Make(id, new QLineEdit(this));
        box->addWidget(e);
        box->addWidget(new QLabel(unit, this));
        grid->addLayout(box, row, col + 1);
        return e;
    };

    // 기사 정보
    QGridLayout* g = m_form.Group(left, QStringLiteral("기사 정보"));
    m_form.AddEdit(g, 0, 0, IDC_RIDER_ID, QStringLiteral("일련번호"))->setReadOnly(true);
    m_form.AddEdit(g, 0, 2, IDC_COMPANY, QStringLiteral("소속회사"))->setReadOnly(true);
    m_form.AddEdit(g, 1, 0, IDC_NAME, QStringLiteral("이름"));
    m_form.AddEdit(g, 1, 2, IDC_RIDER_NO, QStringLiteral("기사번호"));
    m_form.AddEdit(g, 2, 0, IDC_START_PLACE, QStringLiteral("출발동"));
    m_form.AddEdit(g, 2, 2, IDC_PDA, QStringLiteral("단말기"));
    m_form.AddDate(g, 3, 0, IDC_JOIN, QStringLiteral("입사일"), false);
    m_form.AddEdit(g, 3, 2, IDC_MOBILE, QStringLiteral("휴대폰"));
    m_form.AddCheck(g, 4, 0, IDC_LEFT, QStringLiteral("퇴사"));
    m_form.AddEdit(g, 4, 2, IDC_RESIDENT_NO, QStringLiteral("주민번호"));
    m_form.AddDate(g, 5, 0, IDC_LEAVE, QStringLiteral("퇴사일"), true)->setEnabled(false);
    m_form.AddEdit(g, 5, 2, IDC_LICENSE_NO, QStringLiteral("면허번호"));
    m_form.Label(g, 6, 0, QStringLiteral("사용제한"));
    g->addWidget(m_form.Make(IDC_LIMIT, new QCheckBox(QStringLiteral("임시휴직"), this)), 6, 1);
    m_form.AddEdit(g, 6, 2, IDC_POLICY_NO, QStringLiteral("보험번호"));
    m_form.AddCombo(g, 7, 0, IDC_BAECHA_GROUP, QStringLiteral("배차그룹"));
    m_form.AddCombo(g, 7, 2, IDC_CAR_TYPE, QStringLiteral("차종"));
    m_form.AddCombo(g, 8, 0, IDC_TON, QString());
    m_lblTruckBody = m_form.Label(g, 8, 2, QStringLiteral("종류"));
    g->addWidget(m_form.Make(IDC_TRUCK_BODY, new QComboBox(this)), 8, 3);
    m_form.Label(g, 9, 0, QStringLiteral("오더보임"));
    auto* views = new QHBoxLayout;
    const char* const viewNames[] = {"오토", "다마", "라보", "밴", "지하철", "트럭", "카드"};
    // The loop index picks both the caption and the check id, so viewNames has to keep the order
    // of kViewChecks.
    for (int i = 0; i < 7; ++i)
        views->addWidget(m_form.Make(kViewChecks[i], new QCheckBox(QString::fromUtf8(viewNames[i]), this)));
    g->addLayout(views, 9, 1, 1, 3);
    m_form.AddMemo(g, 10, 0, IDC_ADDRESS, QStringLiteral("주소"), 2);
    m_form.AddMemo(g, 11, 0, IDC_MEMO, QStringLiteral("메모"), 3);
    g->addWidget(m_form.Make(IDC_RIDER_GROUP, new QComboBox(this)), 12, 1);
    // Hidden but still in use: FillRiderGroups selects the rider's group in it and readControls
    // reads it back, which carries the group through a save.
    Control(IDC_RIDER_GROUP)->setVisible(false);

    // 기사제한
    g = m_form.Group(left, QStringLiteral("기사제한"));
    m_form.AddCheck(g, 0, 0, IDC_SMS_REFUSE, QStringLiteral("배차문자 거부"));
    m_form.AddCheck(g, 0, 2, IDC_CANCEL_SMS_REFUSE, QStringLiteral("취소문자 거부"));
    m_form.AddCheck(g, 0, 4, IDC_PDA_BLOCK, QStringLiteral("PDA 차단"));
    m_form.AddCheck(g, 1, 0, IDC_SHARE_BLOCK, QStringLiteral("공유오더 차단"));
    m_form.AddCheck(g, 1, 2, IDC_OWN_ORDER_BLOCK, QStringLiteral("자사오더 차단"));
    m_form.AddCheck(g, 1, 4, IDC_OWN_CALLS_ONLY, QStringLiteral("자사콜만 처리"));
    unitEdit(g, 2, 0, IDC_OWN_LIMIT, QStringLiteral("자사건수"), QStringLiteral("건"));
    unitEdit(g, 2, 2, IDC_SHARE_LIMIT, QStringLiteral("공유건수"), QStringLiteral("건"));
    unitEdit(g, 3, 0, IDC_OWN_DELAY_MIN, QStringLiteral("자사지연"), QStringLiteral("분"));
    unitEdit(g, 3, 2, IDC_OWN_DELAY_COUNT, QString(), QStringLiteral("건"));
    unitEdit(g, 4, 0, IDC_SHARE_DELAY_MIN, QStringLiteral("공유지연"), QStringLiteral("분"));
    unitEdit(g, 4, 2, IDC_SHARE_DELAY_COUNT, QString(), QStringLiteral("건"));

    // 요금 관리
    g = m_form.Group(middle, QStringLiteral("요금 관리"));
    m_form.AddCombo(g, 0, 0, IDC_PAY_TYPE, QStringLiteral("납입방법"));
    m_form.AddCombo(g, 0, 2, IDC_WITHDRAW_DAY, QStringLiteral("출금일"));
    unitEdit(g, 1, 0, IDC_PAYMENT, QStringLiteral("납입금"), QStringLiteral("원"));
    unitEdit(g, 1, 2, IDC_DAY_DEDUCT, QStringLiteral("일차감"), QStringLiteral("원"));
    unitEdit(g, 2, 0, IDC_EXTRA_DEDUCT, QStringLiteral("추가차감"), QStringLiteral("원"));
    unitEdit(g, 2, 2, IDC_BASE_CHARGE, QStringLiteral("기본충전금"), QStringLiteral("원"));
    m_form.AddCombo(g, 3, 0, IDC_BANK, QStringLiteral("은행"));
    m_form.AddEdit(g, 3, 2, IDC_ACCOUNT_HOLDER, QStringLiteral("예금주"));
    m_form.AddEdit(g, 4, 0, IDC_ACCOUNT_NO, QStringLiteral("계좌번호"));
    m_form.AddCheck(g, 4, 2, IDC_CARD_REGISTERED, QStringLiteral("카드등록"));
    // Kept in a member, like the bank label below, so that PrepareNewRider can hide it together
    // with its field.
    m_lblVirtualAccount = m_form.Label(g, 5, 0, QStringLiteral("가상계좌"));
    g->addWidget(m_form.Make(IDC_VIRTUAL_NO, new QLineEdit(this)), 5, 1);
    Edit(IDC_VIRTUAL_NO)->setReadOnly(true);
    m_lblVirtualBank = m_form.Label(g, 5, 2, QStringLiteral("은행"));
    g->addWidget(m_form.Make(IDC_VIRTUAL_BANK, new QComboBox(this)), 5, 3);
    m_form.AddCheck(g, 6, 0, IDC_USE_VIRTUAL, QStringLiteral("가상계좌 사용"));
    unitEdit(g, 6, 2, IDC_BALANCE, QStringLiteral("충전금"), QStringLiteral("원"))->setReadOnly(true);

    // The commission rates: value and unit for cash and for credit orders.
    g = m_form.Group(middle, QStringLiteral("수수료"));
    m_form.Label(g, 0, 1, QStringLiteral("현금"));
    m_form.Label(g, 0, 3, QStringLiteral("신용"));
    // Row 0 holds the two column headings.
    int row = 1;
    for (const RateRow& r : kRates) {
        m_form.Label(g, row, 0, QString::fromUtf8(r.label));
        g->addWidget(m_form.Make(r.cashId, new QLineEdit(this)), row, 1);
        g->addWidget(m_form.Make(r.cashUnitId, new QComboBox(this)), row, 2);
        g->addWidget(m_form.Make(r.creditId, new QLineEdit(this)), row, 3);
        g->addWidget(m_form.Make(r.creditUnitId, new QComboBox(this)), row, 4);
        ++row;
    }
    // The 자사 이체 rates are open to one company group only (opening step 9).
    for (int id : {IDC_TRANSFER_CASH, IDC_TRANSFER_CASH_UNIT, IDC_TRANSFER_CREDIT, IDC_TRANSFER_CREDIT_UNIT})
        Control(id)->setEnabled(false);

    // 보험 정보
    g = m_form.Group(right, QStringLiteral("보험 정보"));
    m_insuredGroup = new QButtonGroup(this);
    m_classGroup = new QButtonGroup(this);
    m_form.Label(g, 0, 0, QStringLiteral("보험유무"));
    auto* insured = new QHBoxLayout;
    auto* yes = m_form.Make(IDC_INSURED_YES, new QRadioButton(QStringLiteral("예"), this));
    auto* no = m_form.Make(IDC_INSURED_NO, new QRadioButton(QStringLiteral("아니오"), this));
    // Position 0 is yes, while the record stores 1 for an insured rider; InsuredPosition and
    // InsuredAt translate between the two.
    m_insuredGroup->addButton(yes, 0);
    m_insuredGroup->addButton(no, 1);
    insured->addWidget(yes);
    insured->addWidget(no);
    g->addLayout(insured, 0, 1);
    m_form.Label(g, 1, 0, QStringLiteral("보험구분"));
    auto* side = new QHBoxLayout;
    auto* own = m_form.Make(IDC_INSURANCE_OWN, new QRadioButton(QStringLiteral("자사"), this));
    auto* other = m_form.Make(IDC_INSURANCE_OTHER, new QRadioButton(QStringLiteral("타사"), this));
    // Here the button ids are the stored values of m_nInsuranceSide: 0 for 자사, 1 for 타사.
    m_classGroup->addButton(own, 0);
    m_classGroup->addButton(other, 1);
    side->addWidget(own);
    side->addWidget(other);
    g->addLayout(side, 1, 1);
    m_form.AddCombo(g, 2, 0, IDC_INSURANCE_KIND, QStringLiteral("보험종류"));
    m_form.AddEdit(g, 3, 0, IDC_CAR_NO, QStringLiteral("차량번호"));
    m_form.AddDate(g, 4, 0, IDC_INSURANCE_START, QStringLiteral("가입일시"), false);
    m_form.AddDate(g, 5, 0, IDC_INSURANCE_END, QStringLiteral("유효기간"), false);
    m_form.AddEdit(g, 6, 0, IDC_LAST_PAYMENT, QStringLiteral("최근납입금"))->setReadOnly(true);
    m_form.AddDate(g, 7, 0, IDC_LAST_PAYMENT_DAY, QStringLiteral("최근납입일"), false)->setEnabled(false);
    m_form.AddMemo(g, 8, 0, IDC_INSURANCE_MEMO, QStringLiteral("보험메모"), 3);

    // 기타설정
    g = m_form.Group(right, QStringLiteral("기타설정"));
    m_form.AddCheck(g, 0, 0, IDC_INSTANT_WITHDRAW, QStringLiteral("즉시출금 사용"));
    m_form.AddCheck(g, 0, 2, IDC_SAVE_CUSTOMER_POS, QStringLiteral("고객위치 저장"));
    m_form.AddCheck(g, 1, 0, IDC_START_SIGN, QStringLiteral("출발서명 확인"));
    m_form.AddCheck(g, 1, 2, IDC_DEST_SIGN, QStringLiteral("도착서명 확인"));
    m_form.AddCheck(g, 2, 0, IDC_FEE_PER_ORDER, QStringLiteral("사용료 건당 기사"));
    m_form.AddCombo(g, 2, 2, IDC_GRADE, QStringLiteral("기사등급"));
    right->addStretch();

    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> captions[] = {
        {IDC_INSURANCE_PAY, "보험료 납부"}, {IDC_CHARGE, "기사충전"}, {IDC_INVOICE, "세금계산서 정보"},
        {IDC_VIRTUAL_ACCOUNT, "가상계좌 생성"}, {IDC_SAVE, "저장"}, {IDC_CLOSE, "닫기"}};
    for (const auto& [id, caption] : captions) {
        auto* b = m_form.Make(id, new QPushButton(QString::fromUtf8(caption), this));
        // Keeps QDialog from making one of these buttons the default, which Enter would press from
        // an input field.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // The stretch separates the rider's actions from save and close, which end up at the right
        // edge.
        if (id == IDC_VIRTUAL_ACCOUNT)
            buttons->addStretch();
    }
    top->addLayout(buttons);

    for (const TextField& f : kTextFields)
        Edit(f.id)->setMaxLength(f.maxChars);

    connect(qobject_cast<QPushButton*>(Control(IDC_CLOSE)), &QPushButton::clicked, this, &QDialog::reject);
    connect(qobject_cast<QPushButton*>(Control(IDC_SAVE)), &QPushButton::clicked, this, [this] { OnSave(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_CHARGE)), &QPushButton::clicked, this, [this] {
        CDlgRiderCoin dlg(m_app, m_nRiderID, this);
        m_app.RunModal(dlg);
    });
    connect(qobject_cast<QPushButton*>(Control(IDC_INVOICE)), &QPushButton::clicked, this, [this] {
        CDlgRiderInvoice dlg(m_app, m_nRiderID, this);
        dlg.exec();
    });
    connect(qobject_cast<QPushButton*>(Control(IDC_VIRTUAL_ACCOUNT)), &QPushButton::clicked, this,
            [this] { OnVirtualAccount(); });
    // The clicked signal is not sent by setChecked. With toggled, loading a rider in writeControls
    // could replace the stored rates with the presets.
    connect(Check(IDC_FEE_PER_ORDER), &QCheckBox::clicked, this, [this](bool) { OnFeePerOrder(); });
    // activated reports a choice by the user and not setCurrentIndex, so filling the form does not
    // run these handlers; writeControls applies the vehicle rules itself.
    connect(Combo(IDC_CAR_TYPE), &QComboBox::activated, this, [this](int) { OnCarTypeChanged(); });
    connect(Combo(IDC_TON), &QComboBox::activated, this, [this](int) { OnTonChanged(); });
    connect(Combo(IDC_PAY_TYPE), &QComboBox::activated, this, [this](int) { OnPayTypeChanged(); });
    connect(m_classGroup, &QButtonGroup::idClicked, this, [this](int) { OnInsuranceClassChanged(); });
}

void CDlgRiderInfo::SetButtonAllowed(int id, bool allowed)
{
    // The permission is remembered apart from the enabled state, because a button can be allowed
    // and still stay disabled when ButtonBuilt returns false.
    m_buttonAllowed.insert(id, allowed);
    Control(id)->setEnabled(allowed && ButtonBuilt(id));
}

// Fills the lists that do not depend on the rider. It appends without clearing, so it may run only
// once for each dialog; a second run would double the entries.
void CDlgRiderInfo::FillFixedLists()
{
    for (const char* s : kCarTypes)
        Combo(IDC_CAR_TYPE)->addItem(QString::fromUtf8(s));
    // Without a document the tonnage list stays empty, and SelectPosition then leaves it without a
    // selection.
    if (m_pDoc) {
        for (const QString& ton : m_pDoc->m_arrTon)
            Combo(IDC_TON)->addItem(ton + QStringLiteral("톤"));
    }
    for (const char* s : kPayTypes)
        Combo(IDC_PAY_TYPE)->addItem(QString::fromUtf8(s));
    for (const RateRow& r : kRates) {
        // The order matters: position 1 is read as 원 and sets the matching flag of the rate.
        for (int id : {r.cashUnitId, r.creditUnitId})
            Combo(id)->addItems({QStringLiteral("%"), QStringLiteral("원")});
    }
    for (const char* s : kGrades)
        Combo(IDC_GRADE)->addItem(QString::fromUtf8(s));

    QComboBox* bank = Combo(IDC_BANK);
    // Data 0 stands for no bank and is also where SelectData lands when the stored code is not in
    // the list.
    bank->addItem(QStringLiteral("선택"), 0);
    const CResult<std::vector<tagBankRow>> banks = COfficeService(m_app).InitBank();
    if (banks) {
        for (const tagBankRow& b : *banks)
            bank->addItem(b.strName, b.nBankCode);
    }
}

void CDlgRiderInfo::OnInitDialog()
{
    // Step 1: the buttons; 기사충전 needs the charge right.
    for (int id : kButtons)
        SetButtonAllowed(id, true);
    // Narrows what the loop above has just allowed, so it has to come after it.
    SetButtonAllowed(IDC_CHARGE, m_app.m_bRightRiderCharge);

    // Must come before writeControls, which can select only entries that already exist.
    FillFixedLists();
    // Comes before the dispatch groups because, for an existing rider, it sets the company code
    // they are read for.
    LoadRider();
    CPloverDoc* doc = m_pDoc ? m_pDoc : m_app.Document();
    // A new rider has no key that a change could name, so there is nothing to listen for. The
    // callback captures this, so the subscription in m_subRider must not outlast the dialog.
    if (doc && !IsNewRider())
        m_subRider = doc->Changes().On<CRiderChange>([this](const CRiderChange& c) { OnRiderChange(c); });
    FillBaechaGroups();
    writeControls();
    // Waits for writeControls, since the pay type selected there decides which days are listed.
    FillWithdrawDays();
    FillRiderGroups();
    // For a rider who has not left, the leaving date is preset to the present moment, in the
    // record as well as in the picker, replacing what was loaded.
    if (!Check(IDC_LEFT)->isChecked()) {
        m_rider.m_dtRetire = QDateTime::currentDateTime();
        CFormControls::SetDate(Date(IDC_LEAVE), m_rider.m_dtRetire);
    }
    // Step 9: the 자사 이체 rates for company group 10000 only.
    const bool transfer = m_app.m_company.m_nGroupCode == kGroupCodeTransfer;
    for (int id : {IDC_TRANSFER_CASH, IDC_TRANSFER_CASH_UNIT, IDC_TRANSFER_CREDIT, IDC_TRANSFER_CREDIT_UNIT})
        Control(id)->setEnabled(transfer);
    PaintColours();
}

void CDlgRiderInfo::OnRiderChange(const CRiderChange& change)
{
    // Changes to other riders, and changes to this one that leave RiderContent out, end here
    // without a request to the server.
    if (change.nRiderID != m_nRiderID || !change.Has(RiderContent))
        return;
    // Only the balance: what the operator typed into the form stays.
    const CResult<int> balance = m_riders.RiderCoin(m_nRiderID);
    // If the read fails, the last known balance stays on the form.
    if (!balance)
        return;
    // The record is updated along with the text, so both hold the same balance until the form is
    // read again.
    m_rider.m_nBalance = balance.Value();
    Edit(IDC_BALANCE)->setText(FormatMoney(m_rider.m_nBalance));
}

void CDlgRiderInfo::LoadRider()
{
    // The key goes into the record first, since the record is the only argument LoadRiderDetail
    // gets and so has to name the rider.
    m_rider.m_nRiderID = m_nRiderID;
    if (IsNewRider()) {
        PrepareNewRider();
        return;
    }
    SetButtonAllowed(IDC_INVOICE, true);
    // An unknown rider keeps the object's initial values; a refused or failed
    // read has shown its boxes already.
    const bool loaded = m_riders.LoadRiderDetail(m_rider);
    // Separates a failed call from a rider that was not found. Only a failed call makes the steps
    // below skip their own reads, which would add more error boxes.
    const bool failed = !loaded && m_app.LastCallFailed();
    // Set again so that the record carries the dialog's key whatever the read left in it.
    m_rider.m_nRiderID = m_nRiderID;
    // FillBaechaGroups and the save work with this company code later.
    m_nCompanyCode = m_rider.m_nCompanyID;
    Edit(IDC_COMPANY)->setText(CompanyName(m_nCompanyCode));
    // This choice is offered for new riders only; an existing one has the button that adds or
    // deletes the account.
    Check(IDC_USE_VIRTUAL)->setVisible(false);
    ShowVirtualAccount(failed);
    // After a failed rider read the banks are not requested either, and the list stays empty.
    const CResult<std::vector<tagBankRow>> banks = failed ? CResult<std::vector<tagBankRow>>()
                                                          : m_riders.VirtualAccountBanks();
    QComboBox* vbank = Combo(IDC_VIRTUAL_BANK);
    if (banks) {
        for (const tagBankRow& b : *banks)
            vbank->addItem(b.strName, b.nBankCode);
    }
    vbank->setCurrentIndex(vbank->count() > 0 ? 0 : -1);
}

// Shows the rider's virtual account and sets what the button will do next. A skipped read is
// turned into a result without a row, so it takes the same path as a rider who has no account.
void CDlgRiderInfo::ShowVirtualAccount(bool skipRead)
{
    const CResult<CRiderService::tagRiderAccount> account =
        skipRead ? CResult<CRiderService::tagRiderAccount>::Fail(CResultCode::kNoRow) : m_riders.RiderAccount(m_nRiderID);
    auto* button = qobject_cast<QPushButton*>(Control(IDC_VIRTUAL_ACCOUNT));
    if (account) {
        Edit(IDC_VIRTUAL_NO)->setText(account->strAccountNo);
        // The flag decides what the next click does and the caption tells the operator, so the two
        // have to change together, here and in OnVirtualAccount.
        m_bCreateVirtualAccount = false;
        button->setText(QStringLiteral("가상계좌 삭제"));
    } else {
        Edit(IDC_VIRTUAL_NO)->clear();
        m_bCreateVirtualAccount = true;
        button->setText(QStringLiteral("가상계좌 추가"));
    }
}

// Puts the defaults into m_rider rather than into the controls; writeControls shows them later in
// the same way as a loaded record.
void CDlgRiderInfo::PrepareNewRider()
{
    SetButtonAllowed(IDC_INVOICE, false);
    CObjRiderDetail& r = m_rider;
    for (const RateRow& row : kRates) {
        r.*row.cash = row.newCash;
        r.*row.credit = row.newCredit;
        // False means %, the unit in which the default rates of kRates are given.
        r.*row.cashWon = false;
        r.*row.creditWon = false;
    }
    r.m_nViewRange = kNewRiderViewRange;
    r.m_bSmsBaecha = 1;
    r.m_bRefuseCancelSms = 1;
    r.m_bCardRegistered = true;
    r.m_bStartSignCheck = true;
    r.m_bDestSignCheck = true;
    // No group yet; writeControls turns a negative value into the first entry of the combo.
    r.m_nBaechaGroupID = -1;
    r.m_bInsurance = 0; // 아니오
    // Accounts belong to a rider key, which does not exist before the first save, so the whole
    // account row is hidden and the check box is shown instead.
    for (QWidget* w : {Control(IDC_VIRTUAL_ACCOUNT), Control(IDC_VIRTUAL_NO), Control(IDC_VIRTUAL_BANK),
                       static_cast<QWidget*>(m_lblVirtualAccount), static_cast<QWidget*>(m_lblVirtualBank)})
        w->setVisible(false);
    Check(IDC_USE_VIRTUAL)->setVisible(true);
    Check(IDC_USE_VIRTUAL)->setChecked(false);
}

void CDlgRiderInfo::FillBaechaGroups()
{
    QComboBox* combo = Combo(IDC_BAECHA_GROUP);
    combo->clear();
    // Data 0 means no group, and the entry is there even when the read of the groups fails.
    combo->addItem(QStringLiteral("배차 그룹 선택"), 0);
    const CResult<std::vector<CDispatchService::tagBaechaGroup>> groups =
        CDispatchService(m_app).BaechaGroupsOf(m_nCompanyCode);
    if (groups) {
        for (const CDispatchService::tagBaechaGroup& g : *groups)
            combo->addItem(g.strName, g.nGroupID);
    }
}

void CDlgRiderInfo::FillRiderGroups()
{
    QComboBox* combo = Combo(IDC_RIDER_GROUP);
    if (!m_bRiderGroupsFilled) {
        // Set before the read, so the groups are requested once at most, even when that request
        // fails. Later calls merely select the rider's group again.
        m_bRiderGroupsFilled = true;
        combo->addItem(QStringLiteral("미지정"), 0);
        const CResult<std::vector<CRiderService::tagRiderGroup>> groups = m_riders.RiderGroups();
        if (groups) {
            for (const CRiderService::tagRiderGroup& g : *groups)
                combo->addItem(g.strName, g.nGroupID);
        }
    }
    SelectData(combo, m_rider.m_nRiderGroupID);
}

// Rebuilds the day list for the pay type now selected and picks the day held in m_rider. Positions
// count from 0, so 14 shows 15일 in the monthly list; the weekly list has just seven entries, and
// there 14 leaves nothing selected.
void CDlgRiderInfo::FillWithdrawDays()
{
    QComboBox* combo = Combo(IDC_WITHDRAW_DAY);
    combo->clear();
    const int pay = Combo(IDC_PAY_TYPE)->currentIndex();
    // Without a pay type the list holds a single dash, which is selected whatever day is stored.
    if (pay < 0) {
        combo->addItem(QStringLiteral("-"));
    } else if (pay == kPayWeekly) {
        for (const char* s : kWeekdays)
            combo->addItem(QString::fromUtf8(s));
    } else {
        for (int day = 1; day <= 31; ++day)
            combo->addItem(QStringLiteral("%1일").arg(day));
    }
    SelectPosition(combo, pay < 0 ? 0 : m_rider.m_nWithdrawDay);
}

void CDlgRiderInfo::FillTruckBodies()
{
    QComboBox* combo = Combo(IDC_TRUCK_BODY);
    combo->clear();
    // Tonnage positions 0 to 3, and no selection, use the first body list; from the fifth entry on
    // the second list applies.
    if (m_pDoc)
        combo->addItems(Combo(IDC_TON)->currentIndex() > 3 ? m_pDoc->m_arrCarType2 : m_pDoc->m_arrCarType);
}

void CDlgRiderInfo::FillInsuranceKinds()
{
    QComboBox* combo = Combo(IDC_INSURANCE_KIND);
    combo->clear();
    // Each side has kinds of its own, and the item data is the stored value: 1 to 3 for 타사, 0 for
    // the one entry of 자사. The radio button must therefore be set before this runs.
    if (m_classGroup->checkedId() == 1) {
        combo->addItem(QStringLiteral("인성 1,5,6,7"), 1);
        combo->addItem(QStringLiteral("인성 2,3,4"), 2);
        combo->addItem(QStringLiteral("기타"), 3);
    } else {
        combo->addItem(QStringLiteral("월드연합-현대해상"), 0);
    }
}

// Copies m_rider to the form. The simple fields come from the tables in any order; from the
// insurance side on, each step depends on the one before it.
void CDlgRiderInfo::writeControls()
{
    const CObjRiderDetail& r = m_rider;
    const bool fresh = IsNewRider();
    // A negative key is shown as 0.
    Edit(IDC_RIDER_ID)->setText(QString::number(qMax(m_nRiderID, 0)));
    for (const TextField& f : kTextFields)
        Edit(f.id)->setText(r.*f.member);
    for (const MemoField& f : kMemoFields)
        Text(f.id)->setPlainText(r.*f.member);
    for (const IntField& f : kIntFields)
        Edit(f.id)->setText(QString::number(r.*f.member));
    // A new rider gets empty amounts rather than zeros.
    for (const IntField& f : kMoneyFields)
        Edit(f.id)->setText(fresh ? QString() : FormatMoney(r.*f.member));
    for (const IntField& f : kIntChecks)
        Check(f.id)->setChecked(r.*f.member != 0);
    for (const FlagField& f : kFlagChecks)
        Check(f.id)->setChecked(r.*f.member);
    for (const DateField& f : kDateFields)
        CFormControls::SetDate(Date(f.id), r.*f.member);
    for (const RateRow& row : kRates) {
        Edit(row.cashId)->setText(FormatMoney(r.*row.cash));
        Edit(row.creditId)->setText(FormatMoney(r.*row.credit));
        Combo(row.cashUnitId)->setCurrentIndex(r.*row.cashWon ? 1 : 0);
        Combo(row.creditUnitId)->setCurrentIndex(r.*row.creditWon ? 1 : 0);
    }
    // The record has no member for this field in the tables above, so it starts empty.
    Edit(IDC_LAST_PAYMENT)->clear();

    SelectData(Combo(IDC_BANK), r.m_nBankCode);
    if (r.m_nBaechaGroupID >= 0)
        SelectData(Combo(IDC_BAECHA_GROUP), r.m_nBaechaGroupID);
    else
        Combo(IDC_BAECHA_GROUP)->setCurrentIndex(0);
    SelectPosition(Combo(IDC_PAY_TYPE), r.m_nPayKind);
    SelectPosition(Combo(IDC_GRADE), r.m_nRiderGrade);

    m_insuredGroup->button(InsuredPosition(r.m_bInsurance != 0))->setChecked(true);
    // button() returns null for an id outside the group, and an unknown side then falls back to
    // 자사.
    if (QAbstractButton* side = m_classGroup->button(r.m_nInsuranceSide))
        side->setChecked(true);
    else
        m_classGroup->button(0)->setChecked(true);
    FillInsuranceKinds();
    // A stored kind that does not belong to the chosen side gives -1 and leaves the list without a
    // selection.
    const int kind = Combo(IDC_INSURANCE_KIND)->findData(r.m_nInsuranceKind);
    Combo(IDC_INSURANCE_KIND)->setCurrentIndex(kind);

    // The vehicle, then the orders it may see: the rules clear what they close.
    SelectPosition(Combo(IDC_CAR_TYPE), r.m_nCarType);
    // The tonnage has to be selected before the body list is filled, because it decides which list
    // that is, and the body can be selected only after that.
    SelectPosition(Combo(IDC_TON), r.m_nCarTon);
    FillTruckBodies();
    SelectPosition(Combo(IDC_TRUCK_BODY), r.m_nCarBody);
    // Bit i sets check i. A range of 65 is binary 1000001, which ticks entries 0 and 6, 오토 and 카드.
    for (int bit = 0; bit < 7; ++bit)
        Check(kViewChecks[bit])->setChecked((r.m_nViewRange >> bit) & 1);
    // Has to follow the checks: run earlier, the loop above would tick again what the vehicle does
    // not allow.
    ApplyCarRules();
}

// Copies the whole form into m_rider, the reverse of writeControls. The rider key, the company and
// the virtual account number are not touched; ReadForSave and OnVirtualAccount set those.
void CDlgRiderInfo::readControls()
{
    CObjRiderDetail& r = m_rider;
    for (const TextField& f : kTextFields)
        r.*f.member = Edit(f.id)->text();
    for (const MemoField& f : kMemoFields)
        r.*f.member = Text(f.id)->toPlainText();
    // toInt gives 0 for empty text and for text that is not a number, so a cleared limit is read
    // as 0. A thousands separator would also fail here, which is why amounts go through
    // ParseMoney.
    for (const IntField& f : kIntFields)
        r.*f.member = Edit(f.id)->text().trimmed().toInt();
    for (const IntField& f : kMoneyFields)
        r.*f.member = ParseMoney(Edit(f.id)->text());
    for (const IntField& f : kIntChecks)
        r.*f.member = Check(f.id)->isChecked() ? 1 : 0;
    for (const FlagField& f : kFlagChecks)
        r.*f.member = Check(f.id)->isChecked();
    for (const DateField& f : kDateFields)
        r.*f.member = Date(f.id)->dateTime();
    for (const RateRow& row : kRates) {
        r.*row.cash = ParseMoney(Edit(row.cashId)->text());
        r.*row.credit = ParseMoney(Edit(row.creditId)->text());
        r.*row.cashWon = Combo(row.cashUnitId)->currentIndex() == 1;
        r.*row.creditWon = Combo(row.creditUnitId)->currentIndex() == 1;
    }
    // Bank, groups and insurance kind are stored by item data, where a missing selection becomes
    // 0. Pay type, day, grade and the vehicle fields are stored by position, where it becomes -1.
    r.m_nBankCode = Combo(IDC_BANK)->currentData().toInt();
    r.m_nBaechaGroupID = Combo(IDC_BAECHA_GROUP)->currentData().toInt();
    r.m_nRiderGroupID = Combo(IDC_RIDER_GROUP)->currentData().toInt();
    r.m_nPayKind = Combo(IDC_PAY_TYPE)->currentIndex();
    r.m_nWithdrawDay = Combo(IDC_WITHDRAW_DAY)->currentIndex();
    r.m_nRiderGrade = Combo(IDC_GRADE)->currentIndex();
    r.m_bInsurance = InsuredAt(m_insuredGroup->checkedId()) ? 1 : 0;
    // checkedId is -1 when no button is checked; that is stored as 0, the 자사 side.
    r.m_nInsuranceSide = qMax(m_classGroup->checkedId(), 0);
    r.m_nInsuranceKind = Combo(IDC_INSURANCE_KIND)->currentData().toInt();
    r.m_nCarType = Combo(IDC_CAR_TYPE)->currentIndex();
    r.m_nCarTon = Combo(IDC_TON)->currentIndex();
    r.m_nCarBody = Combo(IDC_TRUCK_BODY)->currentIndex();
    r.m_nViewRange = ViewRangeFromChecks();
}

// Builds the bit set that writeControls takes apart: 다마 (bit 1) and 밴 (bit 3) ticked give 2 + 8 =
// 10. Disabled checks count by their tick alone, so the vehicle rules untick a check as well as
// disabling it.
int CDlgRiderInfo::ViewRangeFromChecks() const
{
    int bits = 0;
    for (int bit = 0; bit < 7; ++bit) {
        if (Check(kViewChecks[bit])->isChecked())
            bits |= 1 << bit;
    }
    return bits;
}

// Adapts the form to the vehicle type. A truck shows tonnage and body and may not see 오토 or 지하철
// orders; other vehicles get those checks back enabled, but a tick that was removed does not
// return.
void CDlgRiderInfo::ApplyCarRules()
{
    const bool truck = Combo(IDC_CAR_TYPE)->currentIndex() == kCarTruck;
    Control(IDC_TON)->setVisible(truck);
    Control(IDC_TRUCK_BODY)->setVisible(truck);
    m_lblTruckBody->setVisible(truck);
    for (int id : {IDC_VIEW_AUTO, IDC_VIEW_SUBWAY}) {
        if (truck)
            Check(id)->setChecked(false);
        Check(id)->setEnabled(!truck);
    }
    // For a truck the three light-vehicle checks depend on the tonnage, so they are left to
    // ApplyTonRules. Any other type opens them again, in case a heavy truck was selected before.
    if (truck) {
        ApplyTonRules();
    } else {
        for (int id : {IDC_VIEW_DAMA, IDC_VIEW_LABO, IDC_VIEW_VAN})
            Check(id)->setEnabled(true);
    }
}

void CDlgRiderInfo::ApplyTonRules()
{
    // The first two tonnage entries still allow the light-vehicle orders; position 2 and above
    // unticks and closes them. No selection, -1, counts as light.
    const bool heavy = Combo(IDC_TON)->currentIndex() > 1;
    for (int id : {IDC_VIEW_DAMA, IDC_VIEW_LABO, IDC_VIEW_VAN}) {
        if (heavy)
            Check(id)->setChecked(false);
        Check(id)->setEnabled(!heavy);
    }
}

void CDlgRiderInfo::OnCarTypeChanged()
{
    ApplyCarRules();
}

// The body list may change with the tonnage, so it is rebuilt and its first entry selected; the
// earlier choice of body is not kept.
void CDlgRiderInfo::OnTonChanged()
{
    ApplyTonRules();
    FillTruckBodies();
    Combo(IDC_TRUCK_BODY)->setCurrentIndex(Combo(IDC_TRUCK_BODY)->count() > 0 ? 0 : -1);
}

void CDlgRiderInfo::OnPayTypeChanged()
{
    FillWithdrawDays();
}

void CDlgRiderInfo::OnInsuranceClassChanged()
{
    const int side = m_classGroup->checkedId();
    // Takes what has been typed into m_rider before the kind list is replaced. Nothing but that
    // list is written back, so the rest of the form keeps its text.
    readControls();
    m_rider.m_nInsuranceSide = qMax(side, 0);
    FillInsuranceKinds();
    Combo(IDC_INSURANCE_KIND)->setCurrentIndex(0);
}

QString CDlgRiderInfo::CompanyName(int code) const
{
    if (!m_pDoc)
        return QString();
    // find is used because operator[] would insert an empty entry for an unknown code. A missing
    // or null company gives an empty name.
    auto it = m_pDoc->m_mapAllCompany.find(code);
    return it != m_pDoc->m_mapAllCompany.end() && it->second ? it->second->m_strName : QString();
}

void CDlgRiderInfo::PaintColours()
{
    CPloverApp::PaintDialogBackground(this);
    const QBrush back = palette().brush(QPalette::Window);
    for (QWidget* w : m_form.All()) {
        QPalette pal = w->palette();
        // A text field paints its interior with the Base role, other controls with Window and
        // Button, so the input colour goes to the edits alone.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            pal.setBrush(QPalette::Base, m_brushEdit);
        } else {
            pal.setBrush(QPalette::Window, back);
            pal.setBrush(QPalette::Button, back);
        }
        w->setPalette(pal);
    }
}

// Returns the message of the first rate above its limit, or an empty string. A shared cash rate of
// 30% passes and 31% is refused, but 31 in 원 is skipped, as is a shared rate of a subway rider.
QString CDlgRiderInfo::RateLimitMessage(const CObjRiderDetail& r)
{
    for (const RateLimit& l : kRateLimits) {
        if (r.*l.won || (l.shared && r.m_nCarType == kCarSubway))
            continue;
        if (r.*l.rate > l.limit)
            return QString::fromUtf8(l.message);
    }
    return QString();
}

// True for a rider insured on the 자사 side without a vehicle number; riders insured on the other
// side may leave it empty.
bool CDlgRiderInfo::NeedsCarNo(const CObjRiderDetail& r)
{
    return r.m_bInsurance != 0 && r.m_nInsuranceSide == 0 && r.m_strCarNo.isEmpty();
}

// Completes the record for saving with the values that readControls does not supply: the rider key
// and the company.
void CDlgRiderInfo::ReadForSave()
{
    readControls();
    // A code of 0 means that no company was set, and the rider then goes to the company the
    // application is running for.
    if (m_nCompanyCode == 0)
        m_nCompanyCode = m_app.m_nCompanyCode;
    m_rider.m_nRiderID = m_nRiderID;
    m_rider.m_nCompanyID = m_nCompanyCode;
}

CRiderService::tagRiderSaveExtras CDlgRiderInfo::SaveExtras() const
{
    CRiderService::tagRiderSaveExtras extras;
    // A new rider's virtual-account bank list is empty.
    extras.nVirtualBank = IsNewRider() ? -1 : Combo(IDC_VIRTUAL_BANK)->currentData().toInt();
    extras.bUseVirtualAccount = Check(IDC_USE_VIRTUAL)->isChecked();
    extras.strUserName = m_app.m_strUserName;
    return extras;
}

// Checks and saves the form. The duplicate check goes first, then the vehicle number, then the
// rates, and each failure returns with the dialog still open.
void CDlgRiderInfo::OnSave()
{
    // The checks below work on m_rider, so it has to hold the current input first.
    readControls();
    const CObjRiderDetail& r = m_rider;
    // A check that could not run stops the save as a duplicate does.
    const CResult<CRiderService::tagRiderDuplicate> dup =
        m_riders.CheckRiderDuplicate(m_nCompanyCode, r.m_nRiderNo, r.m_strPdaPhone, r.m_strResidentNo, m_nRiderID);
    if (!dup) {
        // A failed call returns without this message; other reasons for a missing answer get it,
        // so the operator knows why nothing was saved.
        if (!dup.CallFailed())
            AfxMessageBox(QStringLiteral("기사 중복 확인을 하지 못했습니다. 다시 시도하세요."), MB_ICONWARNING);
        return;
    }
    // Codes 1 and 2 stop the save with the text the service supplied; other codes let it go on.
    if (dup->nCode == 1 || dup->nCode == 2) {
        ShowMessageBox(dup->strMessage, QStringLiteral("중복 에러"), MB_OK);
        return;
    }
    if (NeedsCarNo(r)) {
        AfxMessageBox(QStringLiteral("보험에 가입될 경우 차량번호를 입력하여야 합니다."), MB_ICONWARNING);
        // Puts the cursor where the missing number belongs.
        Edit(IDC_CAR_NO)->setFocus();
        return;
    }
    const QString rate = RateLimitMessage(r);
    if (!rate.isEmpty()) {
        AfxMessageBox(rate, MB_ICONWARNING);
        return;
    }

    ReadForSave();
    const CResult<int> key = m_riders.SaveRider(m_rider, SaveExtras());
    if (!key) {
        // Nothing saved: the dialog stays open with what was typed.
        AfxMessageBox(key.Message(), MB_ICONWARNING);
        return;
    }
    // The key returned by the save replaces the old one, which gives a new rider its key before
    // the list is updated with the record.
    m_nRiderID = key.Value();
    m_rider.m_nRiderID = m_nRiderID;
    CTabRider::UpdateActiveRiderList(m_pFrame, m_rider);
    accept();
}

// Creates or deletes the rider's virtual account, depending on m_bCreateVirtualAccount. On success
// the field, the record, the flag and the caption change together; on failure all four stay, so
// the next click tries the same action again.
void CDlgRiderInfo::OnVirtualAccount()
{
    auto* button = qobject_cast<QPushButton*>(Control(IDC_VIRTUAL_ACCOUNT));
    if (m_bCreateVirtualAccount) {
        // An account is created for a rider key, so there must be one.
        if (m_nRiderID == 0) {
            AfxMessageBox(QStringLiteral("선택된 기사가 없습니다.\n\n기사를 선택하세요!"));
            return;
        }
        const QString number = m_riders.CreateVirtualAccount(Combo(IDC_VIRTUAL_BANK)->currentData().toInt(), m_nRiderID);
        // An empty number means that no account was created.
        if (number.isEmpty())
            return;
        Edit(IDC_VIRTUAL_NO)->setText(number);
        m_rider.m_strVirtualAccount = number;
        m_bCreateVirtualAccount = false;
        button->setText(QStringLiteral("가상계좌 삭제"));
        return;
    }
    if (!m_riders.DeleteVirtualAccount(m_rider.m_nRiderID))
        return;
    Edit(IDC_VIRTUAL_NO)->clear();
    m_rider.m_strVirtualAccount.clear();
    m_bCreateVirtualAccount = true;
    button->setText(QStringLiteral("가상계좌 추가"));
}

// Replaces the commission rates with the presets for the new state of the check. Earlier rates are
// not remembered: own rates of 0 and 100 become 25 and 25 when it is ticked, and 23 and 23 when it
// is unticked again.
void CDlgRiderInfo::OnFeePerOrder()
{
    // Brings the record up to date with the form before the rates in it are overwritten.
    readControls();
    const bool on = Check(IDC_FEE_PER_ORDER)->isChecked();
    for (size_t i = 0; i < std::size(kRates); ++i) {
        const RateRow& row = kRates[i];
        // Row 3, the own truck rates, gets 17 when ticked and 15 when not, for cash and credit
        // alike.
        const int value = on ? kFeePresets[i].on : kFeePresets[i].off;
        m_rider.*row.cash = value;
        m_rider.*row.credit = value;
        m_rider.*row.cashWon = false;
        m_rider.*row.creditWon = false;
        // Only the rates are shown again: the other fields keep their text.
        Edit(row.cashId)->setText(FormatMoney(value));
        Edit(row.creditId)->setText(FormatMoney(value));
        // Position 0 is %, matching the flags cleared above.
        Combo(row.cashUnitId)->setCurrentIndex(0);
        Combo(row.creditUnitId)->setCurrentIndex(0);
    }
}

void CDlgRiderInfo::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the dialog; Esc does (닫기).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Marking the key as handled keeps it from QDialog, which would press a default button,
        // and from the parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
