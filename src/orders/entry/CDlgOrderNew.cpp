/*
 * Builds the order entry window from static tables that tie control ids to members of the order's
 * form state, and keeps the widgets in one map by id. DoDataExchange carries values between the
 * two: true reads the widgets into the members, false shows the members. A save reads the form,
 * adds what RequestContext takes from pickers and combos, and passes both to COrderService; on
 * success the document reloads the order. The window is reused: ResetForm empties it after a save
 * or a cancel, and PrepareForUse runs before the next use and catches a reset that was left out.
 * The constructor must create the controls before it wires or fills them, since the helpers find
 * them through the map.
 */
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CACEdit.h"
#include "controls/CACListWnd.h"
#include "controls/CAData.h"
#include "controls/CFieldLimits.h"
#include "core/CObjCompany.h"
#include "customers/CChildCMemo.h"
#include "customers/CChildCustomerInfo2.h"
#include "customers/ICustomerPanelOwner.h"
#include "customers/IImportantPlaceOwner.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgKyoung.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/ClientLook.h"
#include "platform/LocalTimeZone.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Pink is the background of the caller's phone and the two dong fields, green that of the ordinary
// entry fields, and the blue goes to the company edit alone.
const QColor kPink(254, 230, 248);
const QColor kCompanyBlue(102, 153, 254);
const QColor kEditGreen(234, 252, 207);

// Binds a text field to a QString member through a pointer to member, so one loop can build the
// fields and another can read or show them. A new plain text field needs a row here and a place in
// LayOutForm.
struct EditDef {
    int id;
    const char* cue;
    QString COrderFormState::*member;
    // True makes a QPlainTextEdit instead of a QLineEdit; Text and SetText handle both kinds.
    bool multiLine;
};

// Cue edits and the members they are bound to.
const EditDef kEdits[] = {
    {782, "회사명", &COrderFormState::m_strCompanyName, false},
    {761, "", &COrderFormState::m_strPhone, false},
    {2066, "", &COrderFormState::m_strReleaseMinutes, false},
    {776, "고객명", &COrderFormState::m_strCustName, false},
    {775, "고객전화", &COrderFormState::m_strCustTel, false},
    {798, "주문부서", &COrderFormState::m_strCustDept, false},
    {770, "담당자", &COrderFormState::m_strCustContact, false},
    {824, "고객 메모", &COrderFormState::m_strCustMemo, true},
    {777, "해피콜번호", &COrderFormState::m_strHappyCall, false},
    {920, "상호(F1)", &COrderFormState::m_strStartName, false},
    {927, "출발(F2)", &COrderFormState::m_strStartDong, false},
    {924, "부서", &COrderFormState::m_strStartDept, false},
    {912, "담당자", &COrderFormState::m_strStartContact, false},
    {931, "전화", &COrderFormState::m_strStartTel, false},
    {2017, "전화2", &COrderFormState::m_strStartTel2, false},
    {925, "약도", &COrderFormState::m_strStartMap, true},
    {817, "상호(F3)", &COrderFormState::m_strDestName, false},
    {826, "도착(F4)", &COrderFormState::m_strDestDong, false},
    {821, "부서", &COrderFormState::m_strDestDept, false},
    {815, "담당자", &COrderFormState::m_strDestContact, false},
    {932, "전화", &COrderFormState::m_strDestTel, false},
    {2018, "전화2", &COrderFormState::m_strDestTel2, false},
    {823, "약도", &COrderFormState::m_strDestMap, true},
    {880, "적요", &COrderFormState::m_strRemark, true},
    {733, "0", &COrderFormState::m_strFareBasic, false},
    {722, "0", &COrderFormState::m_strFareExtra, false},
    {907, "0", &COrderFormState::m_strFareDiscount, false},
    {935, "", &COrderFormState::m_strFareConsign, false},
    {2081, "요금합계", &COrderFormState::m_strFareTotal, false},
    {802, "고객청구", &COrderFormState::m_strFareCustomer, false},
    {2083, "0", &COrderFormState::m_strDistance, false},
    {892, "", &COrderFormState::m_strCommission, false},
    {891, "소속회사", &COrderFormState::m_strRiderCompany, false},
    {901, "사번/기사명", &COrderFormState::m_strRider, false},
    {2338, "", &COrderFormState::m_strLoadDays, false},
    {2339, "", &COrderFormState::m_strUnloadDays, false},
};

// Line edits whose member is an int. Text that does not parse as a number, an empty field
// included, is read as 0.
struct IntEditDef {
    int id;
    int COrderFormState::*member;
};
const IntEditDef kIntEdits[] = {
    {2084, &COrderFormState::m_nDispatchDistance},
    {768, &COrderFormState::m_nMileage},
    {734, &COrderFormState::m_nUseCount},
};

// Real check boxes only. Options drawn as pressed push buttons stand in kButtons and are read one
// by one in DoDataExchange.
struct CheckDef {
    int id;
    const char* caption;
    bool COrderFormState::*member;
};
const CheckDef kChecks[] = {
    {576, "예약", &COrderFormState::m_bReserve},
    {2067, "대기", &COrderFormState::m_bReleaseWait},
    {2076, "할인", &COrderFormState::m_bDiscount},
    {594, "할증", &COrderFormState::m_bSurcharge},
    {585, "거리제한 자동해제", &COrderFormState::m_bAutoReleaseLimit},
    {593, "자동공유", &COrderFormState::m_bAutoShare},
    {595, "차종지정", &COrderFormState::m_bFixCarKind},
    {2356, "수수료", &COrderFormState::m_bCommission},
};

// Push buttons: id, caption, checkable (an option shown pressed), drop-down or split.
struct ButtonDef {
    int id;
    const char* caption;
    bool checkable;
    // Only stored on the button as the dynamic property "dropDown"; it creates no menu by itself.
    bool menu;
};
// Several captions here are only a starting value. For 509, 389, 380 and 2362 the caption later
// tells which variant of the option is chosen, so changing a text means changing the comparisons
// in DoDataExchange too.
const ButtonDef kButtons[] = {
    {400, "", false, true}, {497, "번호추가", false, false}, {525, "신규등록", false, false},
    {526, "114 접수", false, false}, {2221, "카드결제", true, false}, {527, "접수시간", true, false},
    {528, "출발", false, false}, {530, "도착", false, false},
    {2071, "주요 거래처", false, false}, {2072, "주요 거래처", false, false},
    {2068, "", false, false}, {2073, "", false, false}, {2209, "주소", false, false}, {2210, "주소", false, false},
    {2077, "상호", false, false}, {2078, "상호", false, false}, {529, "구주소", false, false},
    {531, "구주소", false, false}, {532, "Clear", false, false}, {533, "Clear", false, false},
    {456, "추가", false, false}, {457, "삭제", false, false},
    {431, "선불", true, false}, {393, "착불", true, false}, {465, "신용", true, true}, {509, "송금", true, true},
    {389, "카드", true, true}, {2139, "적립금", true, false}, {432, "미수", true, false},
    {455, "오토", true, true}, {420, "다마", true, false}, {472, "라보", true, false}, {379, "밴", true, false},
    {380, "지하철", true, true}, {498, "트럭", true, true},
    {479, "일반", true, true}, {499, "편도", true, true}, {452, "경유", true, false}, {384, "급송", true, false},
    {2016, "수수료 무", true, false}, {2013, "찾아오기", true, false}, {513, "타지역", true, false},
    {386, "심부름 퀵", false, false}, {451, "공유", true, false}, {2111, "전체", false, true},
    {516, "문서수발", false, false}, {387, "플사공유", true, false}, {466, "변환", false, false},
    {510, "타입", false, true}, {413, "탁송정보", true, false}, {412, "고객청구", true, false},
    {2362, "세금계산서", true, true}, {377, "기\n사\n배\n차", false, false}, {2082, "", false, false},
    {2085, "외부", false, false},
    {462, "접수(&K)", false, false}, {394, "수정(&D)", false, false}, {2079, "대기(&F)", false, false},
    {429, "완료(&E)", false, false}, {388, "취소(&X)", false, true}, {2086, "문의(&J)", false, false},
    {464, "복사(&C)", false, true}, {404, "일반 요금", false, false}, {411, "거래처 요금", false, false},
    {491, "서명확인", false, false}, {2361, "계산서발행", false, false},
};

// Buttons disabled when the window is made; the order's state and the
// window's rules enable those that apply. 525, 526, 386, 516 and 466 are
// never enabled; 491 waits for a picked-up or finished order.
const int kDisabledButtons[] = {525, 526, 527, 386, 516, 466, 491, 2361, 2111, 2221, 2071, 2072,
                                2068, 2073, 2209, 2210, 2077, 2078, 529, 531, 532, 533, 456, 457, 400, 510, 413,
                                387, 377, 2082, 2085, 394, 429, 388, 464, 452, 2362, 412, 479};

// The texts the saves write and the width of the column each goes into (for
// the phone fields, with the dashes typed). A field takes any text; the save
// names one that is too long.
struct LimitDef {
    int id;
    int maxLength;
    const char* label;
};
const LimitDef kLimits[] = {
    {761, 19, "전화번호"},      {776, 39, "고객명"},      {775, 39, "고객전화"},     {798, 39, "주문부서"},
    {770, 39, "담당자"},        {824, 2047, "고객 메모"}, {777, 39, "해피콜번호"},   {920, 39, "출발 상호"},
    {927, 511, "출발동"},       {924, 39, "출발 부서"},   {912, 39, "출발 담당자"},  {931, 19, "출발 전화"},
    {2017, 39, "출발 전화2"},   {925, 2047, "출발 약도"}, {817, 39, "도착 상호"},    {826, 511, "도착동"},
    {821, 39, "도착 부서"},     {815, 39, "도착 담당자"}, {932, 19, "도착 전화"},    {2018, 39, "도착 전화2"},
    {823, 2047, "도착 약도"},   {880, 2047, "적요"},
};
// A new customer keeps the start's dong as his base dong, a column of 39.
constexpr int kBaseDongLength = 39;
// Money takes digits only, and no more than an amount can be.
const int kMoneyEdits[] = {733, 722, 907, 935, 892};
// The 13 characters include commas and a minus sign: 9,999,999,999 fills them exactly.
constexpr int kMoneyLength = 13;
// These take digits without a sign or commas, so the text of 2084 can go straight through toInt.
const int kCountEdits[] = {2066, 2084, 2338, 2339};

const int kGreenEdits[] = {722, 733, 770, 775, 776, 798, 802, 815, 817, 821, 823, 824, 880, 891, 901, 907, 912,
                           920, 924, 925, 931, 935, 2017, 2018, 2081, 2084};

// Truck panel radio groups: 독차/혼적, load method, load day, unload method,
// unload day. A hidden radio stands for "none" or a typed day count.
struct RadioDef {
    // Radio i of a group has the id firstId + i, and i is also the value kept in the member. With
    // firstId 2324, the radio 2326 stands for load method 2.
    int firstId;
    int COrderFormState::*member;
    // A nullptr ends the group, while an empty string still makes a radio. The group at 2329
    // therefore has five radios and can hold the values 3 and 4, though only three are shown.
    const char* captions[5];
    int visible; // the first radios shown
};
const RadioDef kRadios[] = {
    {2320, &COrderFormState::m_nLoadShare, {"독차", "혼적", nullptr, nullptr, nullptr}, 2},
    {2324, &COrderFormState::m_nLoadMethod, {"지게차", "수작업", "호이스트", "크레인", "컨베이어"}, 5},
    {2329, &COrderFormState::m_nLoadDay, {"지금", "당일", "내일", "", ""}, 3},
    {2341, &COrderFormState::m_nUnloadMethod, {"지게차", "수작업", "호이스트", "크레인", "컨베이어"}, 5},
    {2346, &COrderFormState::m_nUnloadDay, {"당일", "내일", "월착", "당착/내착", ""}, 4},
};

// Base is the palette role that text fields paint as their background. The other palette roles and
// font attributes stay as they were.
void Colour(QWidget* w, const QColor& c, int pt)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    QFont f = w->font();
    f.setPointSize(pt);
    w->setFont(f);
}

QString Label(const LabelTable& t, int i)
{
    return t[i];
}

// Inside CDlgOrderNew the member Caption(int) hides this function, so the layout code that calls
// it by its plain name has to stay in free functions.
QLabel* Caption(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A row of controls by id, in order, with their natural widths.
QHBoxLayout* Row(const QHash<int, QWidget*>& c, std::initializer_list<int> ids, bool stretch = true)
{
    // The layout has no parent yet; it gets one when the caller adds it to another layout.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    for (int id : ids)
        row->addWidget(c.value(id));
    // Without the stretch the caller can append more widgets directly after the last one and then
    // add a stretch itself, as the header and times rows do.
    if (stretch)
        row->addStretch(1);
    return row;
}

// One place block (start or destination): the side button, name and dong,
// department and contact, the two phones, the directions and the buttons.
QGridLayout* PlaceBlock(const QHash<int, QWidget*>& c, int side, std::initializer_list<int> fields,
                        std::initializer_list<int> buttons)
{
    // Fields are placed by their position in the list: all but the last fill two columns from the
    // top, the last is the directions field and spans both. Of seven fields, number 0 goes to row
    // 0 column 1, number 5 to row 2 column 2, and number 6 to row 3. The list must not be empty,
    // since its last element is read without a check.
    auto* g = new QGridLayout;
    g->setSpacing(2);
    auto* sideButton = c.value(side);
    sideButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    sideButton->setFixedWidth(34);
    g->addWidget(sideButton, 0, 0, 5, 1);
    const std::vector<int> f(fields);
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (size_t i = 0; i + 1 < f.size(); ++i)
        g->addWidget(c.value(f[i]), int(i / 2), 1 + int(i % 2));
    g->addWidget(c.value(f.back()), 3, 1, 1, 2); // the directions
    g->addLayout(Row(c, buttons), 4, 1, 1, 2);
    return g;
}

// The form's blocks: header, orderer, start, destination, remarks and
// options beside the fares and the rider, and the action row. The window
// is 776 pixels wide (the truck panel beside it when shown) and keeps below
// the height of a 1024 x 768 screen, the tab pages taking what is left.
void LayOutForm(QWidget* form, const QHash<int, QWidget*>& c)
{
    // The ids used in this function must already be in the map: value() gives a null pointer for
    // an unknown id, and the size calls use it directly. The day counts 2338 and 2339 are left out
    // because BuildForm puts them on the truck panel.
    for (int id : {920, 927, 924, 912, 931, 2017, 817, 826, 821, 815, 932, 2018, 776, 775, 798, 770, 777})
        c.value(id)->setMinimumWidth(60);
    for (int id : {925, 823, 824})
        c.value(id)->setMaximumHeight(40);
    c.value(880)->setMaximumHeight(44);
    for (int id : {734, 768, 2066})
        c.value(id)->setMaximumWidth(48);
    for (int id : {733, 722, 907, 935, 2081, 802, 2083, 2084, 892})
        c.value(id)->setMaximumWidth(90);
    for (int id : {2068, 2073, 2082})
        c.value(id)->setMaximumWidth(26);
    c.value(782)->setMinimumWidth(150);
    c.value(761)->setMinimumWidth(170);
    c.value(654)->setMinimumWidth(120);
    c.value(377)->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    c.value(377)->setMaximumWidth(34);
    c.value(400)->setMaximumWidth(22);
    c.value(1002)->setMaximumHeight(64);
    // Buttons as narrow as their captions: the options rows fit the form's width.
    form->setStyleSheet(QStringLiteral("QPushButton { padding: 2px 4px; min-width: 0px; }"));

    auto* v = new QVBoxLayout(form);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);

    // header: company, caller, receipt time, reservation
    auto* header = Row(c, {782, 400, 761, 497, 525, 526, 2221}, false);
    // The row was made without its stretch so that this caption and the use count follow the last
    // button.
    header->addWidget(Caption("이용횟수", form));
    header->addWidget(c.value(734));
    header->addStretch(1);
    v->addLayout(header);
    auto* times = Row(c, {527, 2063, 2064, 576, 2065, 719}, false);
    times->addWidget(Caption("분전해제", form));
    times->addWidget(c.value(2066));
    times->addWidget(c.value(2067));
    times->addStretch(1);
    v->addLayout(times);

    // orderer, start, destination side by side
    auto* blocks = new QHBoxLayout;
    blocks->setSpacing(6);
    auto* orderer = new QGridLayout;
    orderer->setSpacing(2);
    orderer->addWidget(Caption("주문", form), 0, 0);
    orderer->addWidget(c.value(776), 0, 1);
    orderer->addWidget(c.value(775), 0, 2);
    orderer->addWidget(c.value(798), 1, 1);
    orderer->addWidget(c.value(770), 1, 2);
    orderer->addWidget(Caption("해피콜", form), 2, 0);
    orderer->addWidget(c.value(777), 2, 1);
    auto* mileage = new QHBoxLayout;
    mileage->addWidget(Caption("적립금", form));
    mileage->addWidget(c.value(768));
    orderer->addLayout(mileage, 2, 2);
    orderer->addWidget(Caption("메모", form), 3, 0);
    // The memo covers rows 3 and 4, which gives the orderer block five rows like the place blocks
    // beside it.
    orderer->addWidget(c.value(824), 3, 1, 2, 2);
    blocks->addLayout(orderer, 1);
    blocks->addLayout(PlaceBlock(c, 528, {920, 927, 924, 912, 931, 2017, 925}, {2071, 2068, 2209, 2077, 529, 532}), 1);
    blocks->addLayout(PlaceBlock(c, 530, {817, 826, 821, 815, 932, 2018, 823}, {2072, 2073, 2210, 2078, 531, 533}), 1);
    v->addLayout(blocks);

    // remarks and options | fares and rider
    auto* middle = new QHBoxLayout;
    middle->setSpacing(6);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* remarkRow = new QHBoxLayout;
    remarkRow->addWidget(Caption("적요", form));
    remarkRow->addWidget(c.value(456));
    remarkRow->addWidget(c.value(457));
    remarkRow->addWidget(c.value(654), 1);
    left->addLayout(remarkRow);
    left->addWidget(c.value(880));
    left->addLayout(Row(c, {431, 393, 465, 509, 389, 2139, 432}));
    left->addLayout(Row(c, {455, 420, 472, 379, 380, 498, 595}));
    left->addLayout(Row(c, {479, 499, 452, 384, 2016, 387, 466, 2076, 594, 2080}));
    left->addLayout(Row(c, {2013, 513, 386, 451, 2111, 516, 593}));
    left->addLayout(Row(c, {585, 413, 412, 2356, 892, 2362}));
    middle->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    auto* fares = new QGridLayout;
    fares->setSpacing(2);
    fares->addWidget(Caption("기본", form), 0, 0);
    fares->addWidget(c.value(733), 0, 1);
    fares->addWidget(Caption("할증", form), 0, 2);
    fares->addWidget(c.value(722), 0, 3);
    fares->addWidget(Caption("할인", form), 1, 0);
    auto* discount = new QHBoxLayout;
    discount->addWidget(c.value(907));
    discount->addWidget(c.value(510));
    fares->addLayout(discount, 1, 1);
    fares->addWidget(Caption("탁송료", form), 1, 2);
    fares->addWidget(c.value(935), 1, 3);
    fares->addWidget(Caption("합계", form), 2, 0);
    fares->addWidget(c.value(2081), 2, 1);
    fares->addWidget(Caption("고객", form), 2, 2);
    fares->addWidget(c.value(802), 2, 3);
    fares->addWidget(Caption("배송거리", form), 3, 0);
    fares->addWidget(c.value(2083), 3, 1);
    fares->addWidget(Caption("배차거리", form), 3, 2);
    fares->addWidget(c.value(2084), 3, 3);
    right->addLayout(fares);
    auto* rider = new QGridLayout;
    rider->setSpacing(2);
    // The narrow button stands beside the three rider rows: company, rider field and the list of
    // his orders.
    rider->addWidget(c.value(377), 0, 0, 3, 1);
    rider->addWidget(c.value(2022), 0, 1);
    rider->addWidget(c.value(891), 0, 2);
    auto* riderField = new QHBoxLayout;
    riderField->addWidget(c.value(901), 1);
    riderField->addWidget(c.value(2082));
    riderField->addWidget(c.value(2085));
    rider->addLayout(riderField, 1, 1, 1, 2);
    rider->addWidget(c.value(1002), 2, 1, 1, 2);
    right->addLayout(rider);
    middle->addLayout(right, 1);
    v->addLayout(middle);

    // the actions
    v->addLayout(Row(c, {462, 394, 2079, 429, 388, 2086, 464, 404, 411, 491, 2361}));
}

} // namespace

// The defaults that differ from the form state's own are set first, and the final exchange shows
// them. ShowTruckPanel needs the panel that BuildForm makes, and it writes to 892 and 2356 itself,
// so the exchange comes after it to let the members decide.
CDlgOrderNew::CDlgOrderNew(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgOrderNew"));
    setWindowTitle(QStringLiteral("오더 접수"));
    setModal(false);
    m_bSurcharge = true;
    m_bCredit = true;
    // The share kind and the commission flag come from the same two settings that ResetForm hands
    // to ResetValues, so a fresh window and a reset one should be kept alike.
    m_nShareKind = app.m_company.m_nOrderInitValue; // the company's default share kind
    m_bCommission = app.m_nQuickMode != 0;
    BuildForm();
    ShowMapPage(); // map page: tab page 7, when the web layer provides it
    WireHistory();
    WireCustomerLookup();
    ShowTruckPanel(false);
    DoDataExchange(false);
}

CDlgOrderNew::~CDlgOrderNew() = default;

// Registers a control under its id, which also becomes its object name. The map does not own the
// widget, its Qt parent does; a second control with the same id would replace the first in the
// map. Returning the widget lets callers add it to a layout in the same statement.
QWidget* CDlgOrderNew::Add(int id, QWidget* w)
{
    w->setObjectName(QString::number(id));
    m_controls.insert(id, w);
    return w;
}

void CDlgOrderNew::BuildForm()
{
    // The order of the steps matters: the tables' controls, then combos and pickers, then the
    // layout, the tabs and the truck panel, and last the fills and connections, which look the
    // controls up by id.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    auto* form = new QWidget(this);
    // Each control goes to its block of the form once all exist (LayOutForm).
    auto place = [](QWidget*) {};
    for (const EditDef& d : kEdits) {
        QWidget* w;
        if (d.multiLine) {
            auto* e = new QPlainTextEdit(form);
            e->setPlaceholderText(QString::fromUtf8(d.cue));
            e->setMaximumHeight(48);
            w = e;
        } else if (d.id == 782) {
            // the receiving company: an autocomplete edit over the own companies
            m_pEditCompany = new CACEdit(form);
            // Its cue, colour and font size come from the Init call further down, because Init
            // also takes button 400, which does not exist yet at this point.
            w = m_pEditCompany;
        } else {
            auto* e = new QLineEdit(form);
            e->setPlaceholderText(QString::fromUtf8(d.cue));
            w = e;
        }
        Add(d.id, w);
        place(w);
    }
    for (const IntEditDef& d : kIntEdits) {
        auto* e = new QLineEdit(form);
        e->setAlignment(Qt::AlignRight);
        place(Add(d.id, e));
    }
    for (const CheckDef& d : kChecks)
        place(Add(d.id, new QCheckBox(QString::fromUtf8(d.caption), form)));
    for (const ButtonDef& d : kButtons) {
        auto* b = new QPushButton(QString::fromUtf8(d.caption), form);
        // Qt ignores setChecked on a button that is not checkable, so SetPressed has an effect
        // only on buttons marked checkable in the table.
        b->setCheckable(d.checkable);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // would then click one of them.
        b->setAutoDefault(false);
        b->setProperty("dropDown", d.menu);
        place(Add(d.id, b));
    }
    for (int id : kDisabledButtons)
        m_controls.value(id)->setEnabled(false);
    for (int id : {529, 531, 2221, 892})
        m_controls.value(id)->setVisible(false);
    // Read-only fields can still be selected and copied, and SetText still fills them.
    for (int id : {734, 768, 2081, 802, 2083, 891})
        if (auto* e = qobject_cast<QLineEdit*>(m_controls.value(id)))
            e->setReadOnly(true);
    for (int id : {733, 722, 907, 768})
        if (auto* e = qobject_cast<QLineEdit*>(m_controls.value(id)))
            e->setAlignment(Qt::AlignRight);
    // The limit cuts text set by the program as well as typed text, so a longer amount passed to
    // SetText would lose its end.
    for (int id : kMoneyEdits)
        qobject_cast<QLineEdit*>(m_controls.value(id))->setMaxLength(kMoneyLength);
    // The validator matches the whole text: "-1,000" and an empty field are accepted, "1-0" is
    // refused. It restrains typing, not setText, so program code has to supply a well-formed
    // amount itself.
    static const QRegularExpression kMoney(QStringLiteral("-?[0-9,]*"));
    static const QRegularExpression kCount(QStringLiteral("[0-9]*"));
    for (int id : kMoneyEdits)
        qobject_cast<QLineEdit*>(m_controls.value(id))->setValidator(new QRegularExpressionValidator(kMoney, this));
    for (int id : kCountEdits)
        qobject_cast<QLineEdit*>(m_controls.value(id))->setValidator(new QRegularExpressionValidator(kCount, this));
    for (int id : kGreenEdits)
        Colour(m_controls.value(id), kEditGreen, 10);
    m_pEditCompany->Init(782, this, m_controls.value(400), QStringLiteral("회사명"),
                         RGB(kCompanyBlue.red(), kCompanyBlue.green(), kCompanyBlue.blue()), 16);
    // These three are missing from kGreenEdits, so no earlier colour is overwritten. The caller's
    // phone also gets the large 16 point type of the company edit.
    Colour(m_controls.value(761), kPink, 16);
    Colour(m_controls.value(927), kPink, 10);
    Colour(m_controls.value(826), kPink, 10);
    // the hidden discount and surcharge checks, and the hidden credit/cash choice
    m_controls.value(2076)->setVisible(false);
    m_controls.value(594)->setVisible(false);

    auto combo = [&](int id) {
        auto* c = new QComboBox(form);
        place(Add(id, c));
        return c;
    };
    m_cmbRemark = combo(654);
    QFont remarkFont = ClientLook::Font(QStringLiteral("고딕"), 13);
    m_cmbRemark->setFont(remarkFont);
    // The opened list may be wider than the combo itself, which leaves room to read long remarks.
    m_cmbRemark->view()->setMinimumWidth(420);
    m_cmbDispatchGroup = combo(2022);
    m_cmbCreditCash = combo(2080);
    // The order of the items is relied on: DoDataExchange takes index 0 as credit and index 1 as
    // cash.
    m_cmbCreditCash->addItems({QStringLiteral("외상"), QStringLiteral("현금")});
    m_cmbCreditCash->setVisible(false);
    // Date and time are two widgets each; RequestContext takes the date of one and the time of the
    // other and joins them. The cast gives both branches of the conditional a common type.
    auto pickers = [&](int id, bool date) {
        QDateTimeEdit* p = date ? static_cast<QDateTimeEdit*>(new QDateEdit(form)) : new QTimeEdit(form);
        LocalTimeEdit(p);
        place(Add(id, p));
        return p;
    };
    m_dtpReceiptDate = pickers(2063, true);
    m_dtpReceiptTime = pickers(2064, false);
    m_dtpReserveDate = pickers(2065, true);
    m_dtpReserveTime = pickers(719, false);
    for (QDateTimeEdit* p : {m_dtpReceiptDate, m_dtpReceiptTime, m_dtpReserveDate, m_dtpReserveTime}) {
        p->setDateTime(QDateTime::currentDateTime());
        p->setEnabled(false);
    }
    for (QDateTimeEdit* p : {m_dtpReceiptDate, m_dtpReserveDate})
        p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    for (QDateTimeEdit* p : {m_dtpReceiptTime, m_dtpReserveTime})
        p->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The minutes and the wait check belong to a reservation, so OnBnClickedReserve enables them
    // together with the reservation pickers.
    m_controls.value(2066)->setEnabled(false);
    m_controls.value(2067)->setEnabled(false);
    Add(1002, new CReportControl(form)); // the rider's current orders
    // Needs the table controls, combos, pickers and the rider list to exist, hence its place here.
    // The tabs and the truck panel are laid out separately.
    LayOutForm(form, m_controls);
    grid->addWidget(form, 0, 0);

    // the tab control and its pages
    m_tab = new QTabWidget(this);
    Add(1175, m_tab);
    const char* captions[] = {"당일내역", "과거내역", "변동사항", "기사정보", "고객메모", "SMS발송내역", "고객정보",
                              "지도위치", "주요거래처"};
    // Runs parallel to captions, and its index is the tab index that the Page constants name, so
    // the lists and the constants must change together. A positive entry makes a report grid with
    // that id, -1 a page of another kind.
    const int gridIds[] = {1010, 997, 996, -1, -1, 1005, -1, -1, -1};
    for (int i = 0; i < 9; ++i) {
        QWidget* page;
        if (gridIds[i] > 0) {
            auto* g = new CReportControl(m_tab);
            page = Add(gridIds[i], g);
        } else if (i == PageCustomer) {
            // The customer's record keeps the height of its rows and scrolls
            // in a page lower than itself.
            auto* scroller = new QScrollArea(m_tab);
            scroller->setFrameShape(QFrame::NoFrame);
            scroller->setWidgetResizable(true);
            // Has to come before setWidget, which uses the panel pointer it sets. The scroll area
            // then owns the panel.
            MakeCustomerPanel();
            scroller->setWidget(m_pCustomerPanel);
            // a field the panel or the window focuses comes into view
            connect(qApp, &QApplication::focusChanged, scroller, [scroller](QWidget*, QWidget* now) {
                // The signal reports focus changes of the whole application, and the new widget is
                // null when focus leaves it. Only a widget inside the customer panel makes the
                // page scroll. With the scroller as the connection's context, the lambda cannot
                // outlive it.
                if (now && scroller->widget() && scroller->widget()->isAncestorOf(now))
                    scroller->ensureWidgetVisible(now);
            });
            page = scroller;
        } else {
            // filled when first shown (below); the others stay empty
            page = new QLabel(m_tab);
            page->setEnabled(false);
        }
        m_tab->addTab(page, QString::fromUtf8(captions[i]));
        // the rider card, memo and places panels come with their first showing
        if (gridIds[i] < 0 && i != PageRider && i != PageCustomer && i != PageMemo && i != PagePlaces)
            m_tab->setTabEnabled(i, false);
    }
    // The pages take what height the form leaves: the map page among them.
    m_tab->setMinimumHeight(150);
    grid->addWidget(m_tab, 1, 0);
    // Extra height goes to the tabs in row 1, while the form in row 0 keeps the height it needs.
    grid->setRowStretch(1, 1);
    auto* riderList = qobject_cast<CReportControl*>(m_controls.value(1002));
    riderList->AddColumn(new CReportColumn(0, QStringLiteral("상태"), 45));
    riderList->AddColumn(new CReportColumn(1, QStringLiteral("출발"), 60));
    riderList->AddColumn(new CReportColumn(2, QStringLiteral("도착"), 60));
    riderList->AddColumn(new CReportColumn(3, QStringLiteral("요금"), 50));

    // the truck panel
    m_truckPanel = new QGroupBox(QStringLiteral("트럭 상세정보"), this);
    auto* tl = new QGridLayout(m_truckPanel);
    // The running row of the panel's grid. The combos appear from top to bottom in the order of
    // the truckCombo calls, the radio groups and day counts below them.
    int tr = 0;
    auto truckCombo = [&](int id) {
        auto* c = new QComboBox(m_truckPanel);
        tl->addWidget(Add(id, c), tr++, 0, 1, 3);
        return c;
    };
    m_cmbTruckKind = truckCombo(2354);
    m_cmbVolume = truckCombo(2322);
    m_cmbWeight = truckCombo(2323);
    m_cmbLoadAmPm = truckCombo(2334);
    m_cmbUnloadAmPm = truckCombo(2335);
    m_cmbLoadHour = truckCombo(2336);
    m_cmbUnloadHour = truckCombo(2337);
    m_cmbLoadMinute = truckCombo(2352);
    m_cmbUnloadMinute = truckCombo(2353);
    for (QComboBox* c : {m_cmbLoadAmPm, m_cmbUnloadAmPm})
        c->addItems({QStringLiteral("미정"), QStringLiteral("오전"), QStringLiteral("오후")});
    for (const RadioDef& r : kRadios) {
        auto* g = new QButtonGroup(m_truckPanel);
        // Stops at the first nullptr caption, so the first group gets two radios and the others
        // five.
        for (int i = 0; i < 5 && r.captions[i]; ++i) {
            auto* b = new QRadioButton(QString::fromUtf8(r.captions[i]), m_truckPanel);
            g->addButton(b, i);
            tl->addWidget(Add(r.firstId + i, b), tr, i);
            // A hidden radio stays a member of its group: checking it by code unchecks the visible
            // ones, which is how a value without a visible choice is held.
            b->setVisible(i < r.visible);
        }
        ++tr;
    }
    // the typed day counts of loading and unloading
    tl->addWidget(new QLabel(QStringLiteral("상차일수"), m_truckPanel), tr, 0);
    // Both day count edits were created on the form by the edit table. Adding them to this layout
    // moves them to the truck panel, so they show and hide with it.
    tl->addWidget(m_controls.value(2338), tr, 1);
    tl->addWidget(new QLabel(QStringLiteral("하차일수"), m_truckPanel), tr, 2);
    tl->addWidget(m_controls.value(2339), tr++, 3);
    tl->addWidget(Add(2340, new QPushButton(QStringLiteral("상차방법 초기화"), m_truckPanel)), tr, 0, 1, 2);
    tl->addWidget(Add(2351, new QPushButton(QStringLiteral("하차방법 초기화"), m_truckPanel)), tr++, 2, 1, 2);
    // Spans both grid rows, so the panel stands to the right of the form and the tabs.
    grid->addWidget(m_truckPanel, 0, 1, 2, 1);

    // behaviour owned by this form
    connect(static_cast<QAbstractButton*>(m_controls.value(576)), &QAbstractButton::clicked, this,
            [this] { OnBnClickedReserve(); });
    // The filter handles leaving the phone field and entering 920. It also sends each loss of
    // focus it sees to OnFareFocusOut, so installing it on another control brings that control
    // into the fare handling.
    m_controls.value(761)->installEventFilter(this);
    m_controls.value(920)->installEventFilter(this);
    // The button connections use clicked rather than toggled. SetPressed changes buttons through
    // setChecked, which emits no clicked, so showing an order does not run these handlers.
    connect(static_cast<QAbstractButton*>(m_controls.value(462)), &QAbstractButton::clicked, this,
            [this] { OnBnClickedReceipt(); });
    connect(static_cast<QAbstractButton*>(m_controls.value(2079)), &QAbstractButton::clicked, this,
            [this] { OnBnClickedWait(); });
    connect(static_cast<QAbstractButton*>(m_controls.value(394)), &QAbstractButton::clicked, this,
            [this] { OnBnClickedEdit(); });
    connect(static_cast<QAbstractButton*>(m_controls.value(2086)), &QAbstractButton::clicked, this,
            [this] { OnBnClickedInquiry(); });

    // activated comes only from a choice by the user, so filling or resetting the combo does not
    // call the handler.
    connect(m_cmbRemark, &QComboBox::activated, this, [this] { OnCbnSelchangeRemark(); });
    connect(static_cast<QAbstractButton*>(m_controls.value(527)), &QAbstractButton::clicked, this, [this] {
        // A click has already flipped the checkable button before this runs; the old state is put
        // back first.
        SetPressed(527, m_bReceiptTime); // the handler decides the pressed state
        OnBnClickedReceiptTime();
    });

    // The lists and first selections are set before the calls that connect the fares, options and
    // truck panel, so these changes cannot set off what those calls connect.
    FillVolumeCombo();
    FillWeightCombo();
    FillHourCombos();
    FillMinuteCombos();
    m_cmbLoadAmPm->setCurrentIndex(0);
    m_cmbUnloadAmPm->setCurrentIndex(0);
    m_cmbCreditCash->setCurrentIndex(0);
    ConnectFareControls();
    WireOptions();
    WireTruckPanel();
    WirePlaces();
    WireStateActions();
    WireCardPayment(); // card payment
    WireAddPhone(); // 번호추가
    WireCustomerRecord(); // customer record of 출발 and 도착
    // dispatch from the window and its keyboard flow
    WireDispatch();
    InstallKeyFilter();
}

// Watches events without consuming them: the base class still gets each one. The selection in 920
// is queued because a mouse press that brings focus would place the cursor afterwards and undo an
// immediate selectAll.
bool CDlgOrderNew::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls.value(761) && event->type() == QEvent::FocusOut)
        OnEnKillfocusPhone();
    else if (watched == m_controls.value(920) && event->type() == QEvent::FocusIn)
        if (auto* e = qobject_cast<QLineEdit*>(watched))
            QMetaObject::invokeMethod(e, &QLineEdit::selectAll, Qt::QueuedConnection);
    // Runs after the phone has been reformatted, and for whichever watched widget lost focus.
    if (event->type() == QEvent::FocusOut)
        OnFareFocusOut(watched);
    return QDialog::eventFilter(watched, event);
}

// Gives the text of a field whatever its widget class. An unknown id or a control that is not an
// edit gives an empty string, not an error.
QString CDlgOrderNew::Text(int id) const
{
    QWidget* w = m_controls.value(id);
    if (auto* e = qobject_cast<CACEdit*>(w))
        return e->GetText(); // without the cue
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    return QString();
}

// Counterpart of Text. An id that is not an edit is ignored without notice.
void CDlgOrderNew::SetText(int id, const QString& text)
{
    QWidget* w = m_controls.value(id);
    if (auto* e = qobject_cast<CACEdit*>(w)) {
        // The same text again keeps the candidate the edit stands for.
        if (e->GetText() != text.trimmed())
            e->SetText(text);
        return;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(text);
}

// Serves check boxes and pressed push buttons alike, and does nothing for other ids. It emits
// toggled when the state changes, but not clicked.
void CDlgOrderNew::SetPressed(int id, bool pressed)
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_controls.value(id)))
        b->setChecked(pressed);
}

bool CDlgOrderNew::Pressed(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(m_controls.value(id));
    return b && b->isChecked();
}

// For some buttons the caption is data: DoDataExchange reads it back to find the kind, so a text
// set here must be one that it knows.
void CDlgOrderNew::SetCaption(int id, const QString& caption)
{
    if (auto* b = qobject_cast<QAbstractButton*>(m_controls.value(id)))
        b->setText(caption);
}

QString CDlgOrderNew::Caption(int id) const
{
    auto* b = qobject_cast<QAbstractButton*>(m_controls.value(id));
    return b ? b->text() : QString();
}

// The two halves must agree: a caption or radio index that the show half writes has to be
// understood by the read half, or the next read changes the order's value. The read half also
// overwrites members set by code since the last show, so show such changes before reading again.
void CDlgOrderNew::DoDataExchange(bool save)
{
    if (save) {
        for (const EditDef& d : kEdits)
            this->*d.member = Text(d.id);
        for (const IntEditDef& d : kIntEdits)
            this->*d.member = Text(d.id).toInt();
        for (const CheckDef& d : kChecks)
            this->*d.member = Pressed(d.id);
        // payment: a later match wins; none pressed keeps the value
        if (Pressed(431)) m_nPayKind = 0;
        if (Pressed(393)) m_nPayKind = 1;
        if (Pressed(465)) m_nPayKind = 2;
        // The button stands for two kinds, told apart by caption: "송금" is 3, anything else 6. When
        // it is up, the caption goes back to "송금", so the next press starts from kind 3.
        if (Pressed(509))
            m_nPayKind = Caption(509) == QStringLiteral("송금") ? 3 : 6;
        else
            SetCaption(509, QStringLiteral("송금"));
        if (Pressed(389)) {
            // The caption selects the card kind: 5 for the plain card, 8 for prepaid, 9 for
            // collect, and 11 for whatever remains, which is "현금카드" as the show half writes it.
            const QString c = Caption(389);
            m_nPayKind = c == QStringLiteral("카드") ? 5 : c == QStringLiteral("선불카드") ? 8
                       : c == QStringLiteral("착불카드") ? 9 : 11;
        }
        // Button 2139 is not read in this half. Its kind 10 survives in the member as long as no
        // other payment button is down.
        if (Pressed(432)) m_nPayKind = 12;
        // vehicle
        if (Pressed(455)) m_nCarKind = 0;
        if (Pressed(420)) m_nCarKind = 1;
        if (Pressed(472)) m_nCarKind = 2;
        if (Pressed(379)) m_nCarKind = 3;
        if (Pressed(380)) {
            // One button covers kinds 4 and 6 to 11. Kind k has the label k - 5: the caption equal
            // to ItemKindNames[1] gives 6, the one equal to ItemKindNames[6] gives 11. A caption
            // that matches nothing leaves the kind as it was.
            const QString c = Caption(380);
            if (c == QStringLiteral("지하철"))
                m_nCarKind = 4;
            for (int k = 6; k <= 11; ++k)
                if (c == Label(ItemKindNames, k - 5))
                    m_nCarKind = k;
        }
        if (Pressed(498)) m_nCarKind = 5;
        if (Pressed(2362)) {
            // The line breaks are part of the comparison and must match the captions set in the
            // show half. Another caption gives 0, and the button is then released below. When it
            // is not pressed, the kind is kept and the button follows it.
            const QString c = Caption(2362);
            m_nInvoiceKind = c == QStringLiteral("퀵사\n계산서") ? 1 : c == QStringLiteral("고객\n계산서") ? 2 : 0;
        }
        SetPressed(2362, m_nInvoiceKind > 0);
        m_bNoCommission = Pressed(2016);
        m_bPickupReturn = Pressed(2013);
        m_bOtherRegion = Pressed(513);
        m_bChargeCustomer = Pressed(412);
        m_bExpress = Pressed(384);
        m_bConsignment = Pressed(413);
        m_nTripKind = Pressed(499) ? 1 : 0;
        m_bCredit = m_cmbCreditCash->currentIndex() == 0;
        // Parsed from the member and not the field, so it has to come after the loop over the text
        // edits.
        m_fDistance = ParseMoneyFloat(m_strDistance);
        for (const RadioDef& r : kRadios) {
            // -1 means that no radio of the group is checked; the show half turns it back into an
            // empty selection.
            int v = -1;
            for (int i = 0; i < 5 && r.captions[i]; ++i)
                if (auto* b = qobject_cast<QRadioButton*>(m_controls.value(r.firstId + i)); b && b->isChecked())
                    v = i;
            this->*r.member = v;
        }
        return;
    }
    for (const EditDef& d : kEdits)
        SetText(d.id, this->*d.member);
    for (const IntEditDef& d : kIntEdits)
        SetText(d.id, QString::number(this->*d.member));
    for (const CheckDef& d : kChecks)
        SetPressed(d.id, this->*d.member);
    SetPressed(413, m_bConsignment);
    SetPressed(527, m_bReceiptTime);
    SetPressed(455, m_nCarKind == 0);
    SetPressed(420, m_nCarKind == 1);
    SetPressed(472, m_nCarKind == 2);
    SetPressed(379, m_nCarKind == 3);
    // The same set of kinds as in the read half: 4 and 6 to 11, leaving 5 to the truck button.
    SetPressed(380, m_nCarKind == 4 || (m_nCarKind >= 6 && m_nCarKind <= 11));
    if (m_nCarKind == 4)
        SetCaption(380, QStringLiteral("지하철"));
    else if (m_nCarKind >= 6 && m_nCarKind <= 11)
        SetCaption(380, Label(ItemKindNames, m_nCarKind - 5));
    SetPressed(498, m_nCarKind == 5);
    const CPloverDoc* doc = m_app.Document();
    // The tonnage index has a meaning only together with its list. For index 2, an order
    // registered up to and including the cut-over shows TruckTonNames[2], while a later or new one
    // shows entry 2 of the document's list with " 톤" added. An index outside the list, or no
    // document, falls back to "트럭".
    if (m_nCarKind != 5)
        SetCaption(498, QStringLiteral("트럭"));
    else if (m_nOrderId != 0 && m_pOrder && m_pOrder->m_dtRegister <= TonListCutOver())
        // an order registered before the document's tonnage list keeps the fixed names
        SetCaption(498, m_nTruckTon >= 0 && m_nTruckTon < TruckTonNames.size() ? TruckTonNames[m_nTruckTon]
                                                                                 : QStringLiteral("트럭"));
    else if (doc && m_nTruckTon >= 0 && m_nTruckTon < doc->m_arrTon.size())
        SetCaption(498, doc->m_arrTon.at(m_nTruckTon) + QStringLiteral(" 톤"));
    else
        SetCaption(498, QStringLiteral("트럭"));
    SetPressed(431, m_nPayKind == 0);
    SetPressed(393, m_nPayKind == 1);
    SetPressed(465, m_nPayKind == 2);
    SetPressed(389, m_nPayKind == 5 || m_nPayKind == 8 || m_nPayKind == 9 || m_nPayKind == 11);
    // These texts are compared when the form is read, so they must stay identical to the ones used
    // there.
    SetCaption(389, m_nPayKind == 8   ? QStringLiteral("선불카드")
                    : m_nPayKind == 9  ? QStringLiteral("착불카드")
                    : m_nPayKind == 11 ? QStringLiteral("현금카드")
                                       : QStringLiteral("카드"));
    SetPressed(432, m_nPayKind == 12);
    SetPressed(509, m_nPayKind == 3 || m_nPayKind == 6);
    SetCaption(509, m_nPayKind == 6 ? QStringLiteral("기사송금") : QStringLiteral("송금"));
    SetPressed(2139, m_nPayKind == 10);
    SetPressed(2362, m_nInvoiceKind > 0);
    SetCaption(2362, m_nInvoiceKind == 1   ? QStringLiteral("퀵사\n계산서")
                     : m_nInvoiceKind == 2 ? QStringLiteral("고객\n계산서")
                                           : QStringLiteral("세금\n계산서"));
    SetPressed(2016, m_bNoCommission);
    SetPressed(2013, m_bPickupReturn);
    SetPressed(513, m_bOtherRegion);
    SetPressed(384, m_bExpress);
    // A charge memo is enough to show the button down. The read half takes the flag from the
    // button, so the next read sets it as well.
    SetPressed(412, m_bChargeCustomer || !m_strChargeMemo.isEmpty());
    // The stops, the surcharge kind and, below, the credit and share kinds are only displayed by
    // their buttons. The read half leaves these members alone, so their own handlers must change
    // the member and not just the button.
    SetPressed(452, !m_strVia.isEmpty());
    SetPressed(479, m_nSurchargeKind > 0);
    SetCaption(479, Label(SurchargeKindNames, m_nSurchargeKind));
    SetPressed(499, m_nTripKind == 1);
    SetCaption(499, Label(TripKindNames, m_nTripKind));
    // For a truck order the credit button has a fixed caption in place of the credit kind's name.
    SetCaption(465, m_nCarKind == 5 ? QStringLiteral("인수증") : Label(CreditKindNames, m_nCreditKind));
    SetPressed(451, m_nShareKind > 0);
    SetCaption(2111, Label(ShareKindNames, m_nShareKind));
    m_cmbCreditCash->setCurrentIndex(m_bCredit ? 0 : 1);
    for (const RadioDef& r : kRadios) {
        const int v = this->*r.member;
        auto* first = qobject_cast<QRadioButton*>(m_controls.value(r.firstId));
        // Values outside the group, and those whose caption is nullptr, go to the clearing branch:
        // load share 2 selects nothing, because the first group has two radios.
        if (v >= 0 && v < 5 && r.captions[v]) {
            qobject_cast<QRadioButton*>(m_controls.value(r.firstId + v))->setChecked(true);
        } else if (first && first->group()) {
            // no radio of the group selected
            first->group()->setExclusive(false);
            // Qt does not let the checked button of an exclusive group be unchecked, so the group
            // is made non-exclusive for the loop and exclusive again after it.
            for (QAbstractButton* b : first->group()->buttons())
                b->setChecked(false);
            first->group()->setExclusive(true);
        }
    }
    EnableTruckCombos();
}

// Returns the window to an empty new order. Members are reset first, then the controls that
// DoDataExchange does not cover, and near the end one exchange shows the members. A control added
// without a table row has to be reset here by hand.
void CDlgOrderNew::ResetForm()
{
    ResetMapPage(); // map page: timer 10070, and no shapes left for the next order
    m_tab->setCurrentIndex(PageToday);
    if (m_pCustomerPanel)
        m_pCustomerPanel->Clear();
    if (m_pMemoPanel)
        m_pMemoPanel->ResetButtons();
    ResetValues(m_app.m_company.m_nOrderInitValue, m_app.m_nQuickMode != 0);
    m_bFareStale = false;
    m_bTyped = false;
    // The references to the last order go before the closing exchange, which looks at m_pOrder to
    // choose the truck caption.
    m_pOrder = nullptr;
    m_subShownOrder.Reset();
    m_pPastOrder.reset();
    // No member is exchanged with this button, so its pressed state would otherwise stay for the
    // next order.
    SetPressed(387, false);
    m_controls.value(2111)->setEnabled(false);
    m_controls.value(465)->setProperty("dropDown", true);
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit* p : {m_dtpReceiptDate, m_dtpReceiptTime, m_dtpReserveDate, m_dtpReserveTime})
        p->setDateTime(now);
    // An empty form has no saved order, so editing and the signature check are off, and the
    // reservation fields wait for their check box. The receipt, wait and inquiry buttons in the
    // next loop are on.
    for (int id : {2065, 719, 2066, 2067, 2356, 527, 2063, 2064, 394, 491})
        m_controls.value(id)->setEnabled(false);
    for (int id : {509, 389, 2139, 576, 451, 462, 2079, 2086, 377})
        m_controls.value(id)->setEnabled(true);
    if (auto* rider = qobject_cast<QLineEdit*>(m_controls.value(901)))
        rider->setReadOnly(false);
    m_controls.value(2221)->setVisible(false);
    // The rider's current orders and two of the history grids. Populate is needed after the
    // records are removed so that the view follows the model.
    for (int id : {1002, 997, 1010})
        if (auto* g = qobject_cast<CReportControl*>(m_controls.value(id)); g && g->GetModel()) {
            g->GetModel()->RemoveAllRecords();
            g->Populate();
        }
    // The truck combos have no members in the exchange; RequestContext reads their indexes
    // directly, so an old selection would go into the next order. An empty combo gets -1.
    for (QComboBox* c : {m_cmbTruckKind, m_cmbVolume, m_cmbWeight, m_cmbLoadAmPm, m_cmbUnloadAmPm, m_cmbLoadHour,
                         m_cmbUnloadHour, m_cmbLoadMinute, m_cmbUnloadMinute})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    // Writes to the commission field and check itself, so it comes before the exchange that shows
    // the reset members.
    ShowTruckPanel(false);
    ResetHistory();
    DoDataExchange(false);
    ShowReceiveCompany();
    m_bResetSinceUse = true;
}

// Replaces the candidates with the own companies of the document, skipping null entries. Without a
// document the list stays empty.
void CDlgOrderNew::FillCompanyCandidates()
{
    m_pEditCompany->RemoveAllData();
    if (const CPloverDoc* doc = m_app.Document())
        for (const CObjCompany* c : doc->m_arrOurCompany2)
            if (c)
                m_pEditCompany->AddData(std::make_unique<CAData>(c->m_nCompanyID, c->m_strName));
}

// Sets the edit directly, since SetText of this class does nothing when the text is unchanged. The
// id is set after the text, and an empty name gives -1 even if m_nCompanyId still holds a company.
void CDlgOrderNew::ShowReceiveCompany()
{
    m_pEditCompany->SetText(m_strCompanyName);
    m_pEditCompany->m_nSelValue = m_strCompanyName.isEmpty() ? -1 : m_nCompanyId;
}

// m_bResetSinceUse is true only from the end of ResetForm until this call clears it. A use that
// ends without a reset is thus noticed at the next one, and a window already reset is not reset
// twice.
void CDlgOrderNew::PrepareForUse()
{
    // Nothing of the window's last use: a window that went back to the pool
    // without its reset is reset now; neither its title nor its times stay.
    if (!m_bResetSinceUse)
        ResetForm();
    m_bResetSinceUse = false;
    m_bFromPastList = false;
    setWindowTitle(QStringLiteral("오더 접수"));
    // Set again even after a reset, because the reset may have happened long before the window is
    // used once more.
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit* p : {m_dtpReceiptDate, m_dtpReceiptTime, m_dtpReserveDate, m_dtpReserveTime})
        p->setDateTime(now);
}

// Shows or hides the truck panel and fits the window's width to it. Hiding also clears the
// commission controls; the members behind them change only when the form is next read or reset.
void CDlgOrderNew::ShowTruckPanel(bool show)
{
    m_truckPanel->setVisible(show);
    if (show) {
        m_controls.value(2356)->setEnabled(m_app.m_company.m_nCompanyNo == 1828 || m_app.m_company.m_nCompanyNo == 1);
    } else {
        // The field is cleared while it is being hidden, so an unseen commission cannot be read
        // into the order later.
        SetText(892, QStringLiteral("0"));
        m_controls.value(892)->setVisible(false);
        m_controls.value(2356)->setEnabled(false);
        SetPressed(2356, false);
    }
    const int width = m_nFormWidth + (show ? m_nTruckPanelWidth : 0);
    // The earlier fixed width also set the minimum, which would keep the window from shrinking
    // when the panel goes. The last call pins the new width and leaves the height free.
    setMinimumWidth(0);
    resize(width, height());
    setFixedWidth(width);
}

// Without a document the combo stays empty with no selection, and RequestContext then passes -1
// for it. FillWeightCombo works the same way.
void CDlgOrderNew::FillVolumeCombo()
{
    m_cmbVolume->clear();
    if (const CPloverDoc* doc = m_app.Document())
        m_cmbVolume->addItems(doc->m_arrVolume);
    m_cmbVolume->setCurrentIndex(m_cmbVolume->count() > 0 ? 0 : -1);
}

void CDlgOrderNew::FillWeightCombo()
{
    m_cmbWeight->clear();
    if (const CPloverDoc* doc = m_app.Document())
        m_cmbWeight->addItems(doc->m_arrWeight);
    m_cmbWeight->setCurrentIndex(m_cmbWeight->count() > 0 ? 0 : -1);
}

// Truck kinds depend on the tonnage index: 0 to 3 take the first list, 4 and above the second. The
// refill goes back to the first entry, so a stored truck kind has to be selected after this call.
void CDlgOrderNew::FillTruckKindCombo(int tonIndex)
{
    m_cmbTruckKind->clear();
    if (const CPloverDoc* doc = m_app.Document())
        m_cmbTruckKind->addItems(tonIndex > 3 ? doc->m_arrCarType2 : doc->m_arrCarType);
    m_cmbTruckKind->setCurrentIndex(m_cmbTruckKind->count() > 0 ? 0 : -1);
}

// Item 0 is "undecided", so the index equals the hour: index 3 is "3시". RequestContext passes the
// index, so nothing may be inserted before or between the entries.
void CDlgOrderNew::FillHourCombos()
{
    for (QComboBox* c : {m_cmbLoadHour, m_cmbUnloadHour}) {
        c->clear();
        c->addItem(QStringLiteral("미정"));
        for (int h = 1; h <= 12; ++h)
            c->addItem(QStringLiteral("%1시").arg(h));
        c->setCurrentIndex(0);
    }
}

// The index counts tens of minutes: 0 is undecided, 3 is "30분", 6 is "60분". As with the hours, the
// index itself goes into the request.
void CDlgOrderNew::FillMinuteCombos()
{
    for (QComboBox* c : {m_cmbLoadMinute, m_cmbUnloadMinute}) {
        c->clear();
        c->addItem(QStringLiteral("미정"));
        for (int m = 10; m <= 60; m += 10)
            c->addItem(QStringLiteral("%1분").arg(m));
        c->setCurrentIndex(0);
    }
}

// Reads the whole form, not just the check box, so the other members are brought up to date too.
void CDlgOrderNew::OnBnClickedReserve()
{
    DoDataExchange(true);
    for (int id : {2065, 719, 2066, 2067})
        m_controls.value(id)->setEnabled(m_bReserve);
}

// Shows the caller's number formatted and keeps the bare digits in m_strPhone until the next read
// of the form, which stores the field's text with its formatting. "(02)123-4567" becomes
// "021234567"; the number is parsed only as a test, and the text is what gets formatted, so the
// leading zero is kept. Empty, all-zero or non-numeric input is shown just without the removed
// characters.
void CDlgOrderNew::OnEnKillfocusPhone()
{
    QString t = Text(761);
    for (QChar c : {QLatin1Char('('), QLatin1Char(')'), QLatin1Char('-'), QLatin1Char(',')})
        t.remove(c);
    m_strPhone = t;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    SetText(761, ok && n != 0 ? FormatPhone(t) : t);
}

void CDlgOrderNew::accept()
{
    // Enter never closes the order window.
}

// Escape and the window's close button come here through QDialog. If the user does not confirm,
// the window stays open with its contents; otherwise it is emptied before it closes.
void CDlgOrderNew::reject()
{
    if (!ConfirmDiscard())
        return;
    ResetForm();
    QDialog::reject();
}

// Gathers what the form state does not hold: company codes, the user, and the values of pickers
// and combos. It reads the controls at the moment of the call, so it must run before ResetForm.
COrderNewRequest::tagContext CDlgOrderNew::RequestContext() const
{
    COrderNewRequest::tagContext c;
    if (const CPloverDoc* doc = m_app.Document()) {
        // A receiving company chosen in the form comes before the user's own. If the document does
        // not know the company, the center, group and link codes keep their defaults.
        const int company = m_nCompanyId > 0 ? m_nCompanyId : m_app.m_nCompanyCode;
        auto it = doc->m_mapOurCompany.find(company);
        if (it != doc->m_mapOurCompany.end() && it->second) {
            c.nCenterCode = it->second->m_nCenterCode;
            c.nGroupCode = it->second->m_nGroupCode;
            c.nLinkCode = it->second->m_nLinkCode;
        }
    }
    c.nHeadOffice = m_app.m_company.m_nParentCode;
    c.nUserID = m_app.m_nUserID;
    c.strUserName = m_app.m_strUserName;
    c.dtReceipt = QDateTime(m_dtpReceiptDate->date(), m_dtpReceiptTime->time());
    c.dtReserve = QDateTime(m_dtpReserveDate->date(), m_dtpReserveTime->time());
    // Passes the data stored with the item, not its position, unlike the truck combos below. No
    // selection gives -1.
    c.nDispatchGroup = m_cmbDispatchGroup->currentIndex() < 0 ? -1 : m_cmbDispatchGroup->currentData().toInt();
    c.nTruckKind = m_cmbTruckKind->currentIndex();
    c.nWeight = m_cmbWeight->currentIndex();
    c.nVolume = m_cmbVolume->currentIndex();
    c.nLoadAmPm = m_cmbLoadAmPm->currentIndex();
    c.nUnloadAmPm = m_cmbUnloadAmPm->currentIndex();
    c.nLoadHour = m_cmbLoadHour->currentIndex();
    c.nUnloadHour = m_cmbUnloadHour->currentIndex();
    c.nLoadMinute = m_cmbLoadMinute->currentIndex();
    c.nUnloadMinute = m_cmbUnloadMinute->currentIndex();
    return c;
}

// Works from the controls and not the members, so it does not need the form to be read first. A
// start dong of 40 characters is within the 511 of an ordinary order but over the 39 that apply
// when the customer is new.
bool CDlgOrderNew::RefuseTooLong()
{
    // the start's dong of an order that registers its orderer goes into his record too
    const bool newCustomer = m_nOrderId == 0 && m_nCustomerId <= 0;
    CFieldLimits limits;
    for (const LimitDef& l : kLimits)
        limits.Add(m_controls.value(l.id), l.id == 927 && newCustomer ? kBaseDongLength : l.maxLength,
                   QString::fromUtf8(l.label));
    return limits.RefuseTooLong();
}

// Returns true when the order may go on: within the limit, or over it with the operator's consent.
// Other failures stop the order.
bool CDlgOrderNew::CheckSpendingLimit()
{
    const CResult<COrderNewRequest::tagLimit> r = COrderService(m_app).CheckLimit(*this);
    if (r)
        return true;
    if (r.Code() == COrderService::kOverLimit) {
        // An over-limit result is a failure by its code, yet its value is filled, so the used and
        // allowed amounts can be shown. The default button is No, so Enter alone does not pass the
        // limit.
        const QString q = QStringLiteral("이용합계금액 %1원이어서 제한금액 %2원을 넘었습니다.\n그래도 진행하시겠습니까?")
                              .arg(FormatMoney(r->nUsed), FormatMoney(r->nLimit));
        return ShowMessageBox(q, QStringLiteral("경고"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
    }
    if (!r.Message().isEmpty()) // a failed call may have told the operator already
        AfxMessageBox(r.Message());
    return false;
}

// Saves the form as a new order and returns whether that worked. With readForm false the members
// are sent as they stand, so values set by code are not overwritten from the controls. A card save
// leaves the window open with its data, while the other actions empty and close it.
bool CDlgOrderNew::SaveNewOrder(COrderNewRequest::Action action, bool readForm)
{
    using A = COrderNewRequest::Action;
    if (readForm)
        DoDataExchange(true);
    COrderService orders(m_app);
    // A customer without an id is saved before the order is sent.
    if (m_nCustomerId <= 0)
        orders.SaveCustomer(*this, action);
    const CResult<COrderNewRequest::tagResult> saved = orders.NewOrder(*this, RequestContext(), action);
    const COrderNewRequest::tagResult& r = saved.Value();
    // Done before the result is checked: if a row came back, its order number is kept even when
    // the save counts as failed.
    if (action == A::CardSave && r.bRow)
        m_nOrderId = r.nCol[0];
    if (!saved) {
        // nothing was saved: the form stays as the operator left it
        if (saved.Message().isEmpty())
            return false; // the failed call has told the operator
        // Both branches show the same message; a failure without a row gets the title "결과" instead
        // of the default one.
        if (r.bRow)
            AfxMessageBox(saved.Message());
        else
            ShowMessageBox(saved.Message(), QStringLiteral("결과"));
        return false;
    }
    // The document fetches the order by its new number, so its copy comes from the saved data and
    // not from this form.
    if (CPloverDoc* doc = m_app.Document())
        doc->ReloadOrder(quint32(r.nCol[0]));
    if (action == A::CardSave) {
        // The form now stands for a saved order, so it takes the state from the returned row and
        // is not reset.
        m_nState = r.nCol[4];
        return true;
    }
    ResetForm();
    // Calls the base class by name because this class's own accept does nothing, which keeps Enter
    // from closing the window.
    QDialog::accept();
    return true;
}
