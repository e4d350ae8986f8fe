/*
 * Edits a company's record, or registers a new company when the constructor gets a code of 0 or
 * less. The constructor builds the widgets, OnInitDialog fills the combos and then either loads
 * the record or prepares an empty form; combos must be filled first because writeControls selects
 * among their entries. m_rec is the shared state: writeControls shows it, readControls replaces it
 * from the widgets, and the handlers adjust single members. OnOk validates, saves through
 * m_office, stores fees held back for a new company and updates the cached company objects before
 * accepting.
 */
#include "office/CDlgCompanyInfo.h"

#include "office/CDlgSetComPrice.h"

#include "controls/CDlgFindCenter.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Used both when the focus leaves the floor field and when OnOk checks it. The amount is written
// out in the text, so it has to be changed together with kMinWithdrawFloor.
const QString kFloorMessage = QStringLiteral("즉시출금 잔액한도는 10만원 이상이어야 합니다.");

// Ties an edit to a string member and its length limit. writeControls, readControls and the
// setMaxLength loop all walk this table, so a row must have an edit built in BuildControls or
// those loops would use a null pointer.
struct TextField {
    int id;
    QString tagCompanyRecord::*member;
    int maxChars;
};
const TextField kTextFields[] = {
    {CDlgCompanyInfo::IDC_NAME, &tagCompanyRecord::strName, 39},
    {CDlgCompanyInfo::IDC_REPRESENTATIVE, &tagCompanyRecord::strRepresentative, 39},
    {CDlgCompanyInfo::IDC_TEL, &tagCompanyRecord::strTel, 39},
    {CDlgCompanyInfo::IDC_MOBILE, &tagCompanyRecord::strMobile, 39},
    {CDlgCompanyInfo::IDC_FAX, &tagCompanyRecord::strFax, 39},
    {CDlgCompanyInfo::IDC_CANCEL_TEL, &tagCompanyRecord::strCancelTel, 39},
    {CDlgCompanyInfo::IDC_DESCRIPTION, &tagCompanyRecord::strBizDescription, 39},
    {CDlgCompanyInfo::IDC_ACCOUNT, &tagCompanyRecord::strAccountNo, 39},
    {CDlgCompanyInfo::IDC_KEY_PHONE, &tagCompanyRecord::strKeyPhone, 39},
    {CDlgCompanyInfo::IDC_BIZ_REG, &tagCompanyRecord::strBizRegNo, 39},
    {CDlgCompanyInfo::IDC_TAX_NAME, &tagCompanyRecord::strTaxName, 39},
    {CDlgCompanyInfo::IDC_TAX_REPRESENTATIVE, &tagCompanyRecord::strTaxRepresentative, 39},
    {CDlgCompanyInfo::IDC_TAX_MOBILE, &tagCompanyRecord::strTaxMobile, 19},
    {CDlgCompanyInfo::IDC_TAX_ADDRESS, &tagCompanyRecord::strTaxAddress, 511},
    {CDlgCompanyInfo::IDC_TAX_TYPE, &tagCompanyRecord::strTaxBizType, 39},
    {CDlgCompanyInfo::IDC_TAX_ITEM, &tagCompanyRecord::strTaxBizItem, 39},
    {CDlgCompanyInfo::IDC_TAX_EMAIL, &tagCompanyRecord::strTaxEmail, 39},
    {CDlgCompanyInfo::IDC_MAP_KEY1, &tagCompanyRecord::strMapKey1, 39},
    {CDlgCompanyInfo::IDC_MAP_KEY2, &tagCompanyRecord::strMapKey2, 39},
    {CDlgCompanyInfo::IDC_HOLDER, &tagCompanyRecord::strAccountHolder, 39},
    {CDlgCompanyInfo::IDC_MEMO, &tagCompanyRecord::strMemo, 127},
};

// Number edits; a range of [0, 0] means any integer.
struct IntField {
    int id;
    int tagCompanyRecord::*member;
    // Both limits are inclusive and are checked only if they differ. For a distance row, 300
    // passes and 301 is refused; a row with 0 and 0 also lets negative numbers through.
    int low;
    int high;
};
const IntField kIntFields[] = {
    {CDlgCompanyInfo::IDC_DISTANCE1, &tagCompanyRecord::nDistance1, 0, 300},
    {CDlgCompanyInfo::IDC_DISTANCE2, &tagCompanyRecord::nDistance2, 0, 300},
    {CDlgCompanyInfo::IDC_DISTANCE3, &tagCompanyRecord::nDistance3, 0, 300},
    {CDlgCompanyInfo::IDC_OWN_TO_GROUP, &tagCompanyRecord::nOwnToGroup, 0, 0},
    {CDlgCompanyInfo::IDC_GROUP_TO_COA, &tagCompanyRecord::nGroupToCoa, 0, 0},
    {CDlgCompanyInfo::IDC_COA_TO_ALL, &tagCompanyRecord::nCoaToAll, 0, 0},
    {CDlgCompanyInfo::IDC_ALL_TO_PROGRAM, &tagCompanyRecord::nAllToProgram, 0, 0},
    {CDlgCompanyInfo::IDC_RELEASE1, &tagCompanyRecord::nReleaseTime1, 0, 100},
    {CDlgCompanyInfo::IDC_RELEASE2, &tagCompanyRecord::nReleaseTime2, 0, 100},
    {CDlgCompanyInfo::IDC_RELEASE3, &tagCompanyRecord::nReleaseTime3, 0, 100},
    {CDlgCompanyInfo::IDC_GRADE2, &tagCompanyRecord::nGrade2Delay, 0, 0},
    {CDlgCompanyInfo::IDC_GRADE3, &tagCompanyRecord::nGrade3Delay, 0, 0},
    {CDlgCompanyInfo::IDC_COMPANY_FLOOR, &tagCompanyRecord::nCompanyWithdrawFloor, 0, 0},
    {CDlgCompanyInfo::IDC_RIDER_FLOOR, &tagCompanyRecord::nRiderWithdrawFloor, 0, 0},
    {CDlgCompanyInfo::IDC_RIDER_DAILY, &tagCompanyRecord::nRiderDailyLimit, 0, 0},
};

// The record keeps these flags as int. Any nonzero value shows as checked, and readControls stores
// exactly 1 or 0.
struct CheckField {
    int id;
    int tagCompanyRecord::*member;
};
const CheckField kCheckFields[] = {
    {CDlgCompanyInfo::IDC_WAIT_FIRST, &tagCompanyRecord::nWaitIntakeFirst},
    {CDlgCompanyInfo::IDC_OWN_LIMIT, &tagCompanyRecord::nOwnDistanceLimit},
    {CDlgCompanyInfo::IDC_AUTO_SHARE, &tagCompanyRecord::nAutoShare},
    {CDlgCompanyInfo::IDC_AUTO_RELEASE, &tagCompanyRecord::nAutoRelease},
};

// Selects the entry whose text is `text`, else entry 0.
void SelectText(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

// Selects the entry whose item data is `value`, else entry 0.
void SelectData(QComboBox* combo, int value)
{
    const int i = combo->findData(value);
    combo->setCurrentIndex(i >= 0 ? i : 0);
}

} // namespace

CDlgCompanyInfo::CDlgCompanyInfo(CPloverApp& app, CPloverDoc* doc, int companyCode, QWidget* parent)
    : QDialog(parent), m_app(app), m_pDoc(doc), m_office(app), m_bAdd(companyCode <= 0)
{
    setObjectName(QStringLiteral("CDlgCompanyInfo"));
    setWindowTitle(QStringLiteral("회사정보"));
    // In add mode the code stays 0, which writeControls shows as an empty field.
    m_rec.nCompanyCode = m_bAdd ? 0 : companyCode;
    // A strip of 1 by 120 pixels, stretched over the dialog.
    m_background = QImage(1, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
        m_background.setPixel(0, y, qRgb(233 - y / 8, 239 - y / 10, 247 - y / 16));
    BuildControls();
}

CDlgCompanyInfo::~CDlgCompanyInfo() = default;

// Registers a widget under its id and hands back the same pointer with its own type, so creation,
// registration and further setup fit in one expression. The id is the key in m_controls, so a
// second widget with the same id would replace the first one there.
template <class W>
W* CDlgCompanyInfo::Make(int id, W* w)
{
    w->setObjectName(QString::number(id));
    m_controls.insert(id, w);
    return w;
}

// These three return null when the id is unknown or names a widget of another class. Callers here
// use the result unchecked, so an id must be built with the matching type.
QLineEdit* CDlgCompanyInfo::Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
QComboBox* CDlgCompanyInfo::Combo(int id) const { return qobject_cast<QComboBox*>(Control(id)); }
QCheckBox* CDlgCompanyInfo::Check(int id) const { return qobject_cast<QCheckBox*>(Control(id)); }

void CDlgCompanyInfo::BuildControls()
{
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);

    auto group = [&](const QString& title) {
        auto* box = new QGroupBox(title, this);
        auto* grid = new QGridLayout(box);
        return std::make_pair(box, grid);
    };
    // Each logical column takes two grid cells, one for the label and one for the field: col 1
    // lands in cells 2 and 3.
    auto edit = [&](QGridLayout* grid, int row, int col, int id, const QString& label) {
        auto* l = new QLabel(label, this);
        grid->addWidget(l, row, col * 2);
        auto* e = Make(id, new QLineEdit(this));
        grid->addWidget(e, row, col * 2 + 1);
        return e;
    };
    auto combo = [&](QGridLayout* grid, int row, int col, int id, const QString& label) {
        grid->addWidget(new QLabel(label, this), row, col * 2);
        auto* c = Make(id, new QComboBox(this));
        grid->addWidget(c, row, col * 2 + 1);
        return c;
    };
    auto check = [&](QGridLayout* grid, int row, int col, int id, const QString& label) {
        auto* c = Make(id, new QCheckBox(label, this));
        grid->addWidget(c, row, col * 2, 1, 2);
        return c;
    };

    // Identity, phones, bank, login.
    auto [idBox, idGrid] = group(QStringLiteral("기본정보"));
    edit(idGrid, 0, 0, IDC_CODE, QStringLiteral("회사코드"))->setReadOnly(true);
    // Disabled for good: the kind follows from the login or from the loaded record and is only
    // displayed here.
    combo(idGrid, 0, 1, IDC_COMPANY_KIND, QStringLiteral("회사 구분"))->setEnabled(false);
    edit(idGrid, 1, 0, IDC_NAME, QStringLiteral("회  사  명"));
    edit(idGrid, 1, 1, IDC_REPRESENTATIVE, QStringLiteral("대  표  자"));
    edit(idGrid, 2, 0, IDC_TEL, QStringLiteral("대표번호"));
    edit(idGrid, 2, 1, IDC_MOBILE, QStringLiteral("휴  대  폰"));
    edit(idGrid, 3, 0, IDC_FAX, QStringLiteral("팩스번호"));
    edit(idGrid, 3, 1, IDC_CANCEL_TEL, QStringLiteral("캔슬번호"));
    edit(idGrid, 4, 0, IDC_DESCRIPTION, QStringLiteral("업소설명"));
    edit(idGrid, 4, 1, IDC_BIZ_REG, QStringLiteral("사업자번호"));
    combo(idGrid, 5, 0, IDC_BANK, QStringLiteral("은     행"));
    edit(idGrid, 5, 1, IDC_ACCOUNT, QStringLiteral("계좌번호"));
    edit(idGrid, 6, 0, IDC_HOLDER, QStringLiteral("예금주"));
    edit(idGrid, 6, 1, IDC_KEY_PHONE, QStringLiteral("키폰설정"));
    edit(idGrid, 7, 0, IDC_FEE, QStringLiteral("회사수수료"));
    check(idGrid, 7, 1, IDC_ADMIN, QStringLiteral("관리자"));
    idGrid->addWidget(Make(IDC_ID_LABEL, new QLabel(QStringLiteral("ID"), this)), 8, 0);
    idGrid->addWidget(Make(IDC_LOGIN_ID, new QLineEdit(this)), 8, 1);
    idGrid->addWidget(Make(IDC_CHECK_ID, new QPushButton(QStringLiteral("중복"), this)), 8, 2);
    idGrid->addWidget(Make(IDC_PWD_LABEL, new QLabel(QStringLiteral("PWD"), this)), 9, 0);
    idGrid->addWidget(Make(IDC_PASSWORD, new QLineEdit(this)), 9, 1);
    Edit(IDC_PASSWORD)->setEchoMode(QLineEdit::Password);
    Edit(IDC_LOGIN_ID)->setMaxLength(39);
    Edit(IDC_PASSWORD)->setMaxLength(39);

    // Tax invoice issuer.
    auto [taxBox, taxGrid] = group(QStringLiteral("세금계산서"));
    edit(taxGrid, 0, 0, IDC_TAX_NAME, QStringLiteral("회사명"));
    edit(taxGrid, 1, 0, IDC_TAX_REPRESENTATIVE, QStringLiteral("대표자"));
    edit(taxGrid, 2, 0, IDC_TAX_MOBILE, QStringLiteral("휴대폰"));
    edit(taxGrid, 3, 0, IDC_TAX_ADDRESS, QStringLiteral("주소"));
    edit(taxGrid, 4, 0, IDC_TAX_TYPE, QStringLiteral("업태"));
    edit(taxGrid, 5, 0, IDC_TAX_ITEM, QStringLiteral("종목"));
    edit(taxGrid, 6, 0, IDC_TAX_EMAIL, QStringLiteral("이메일"));
    edit(taxGrid, 7, 0, IDC_MAP_KEY1, QStringLiteral("다음 키"));
    edit(taxGrid, 8, 0, IDC_MAP_KEY2, QStringLiteral("네이버 키"));
    edit(taxGrid, 9, 0, IDC_MEMO, QStringLiteral("메모"));

    auto* left = new QVBoxLayout;
    left->addWidget(idBox);
    left->addWidget(taxBox);
    columns->addLayout(left);

    // Operating settings.
    auto [setBox, setGrid] = group(QStringLiteral("운영설정"));
    check(setGrid, 0, 0, IDC_WAIT_FIRST, QStringLiteral("대기 접수 우선"));
    check(setGrid, 0, 1, IDC_OWN_LIMIT, QStringLiteral("자기사 거리제한"));
    auto* blockRow = new QHBoxLayout;
    m_blockGroup = new QButtonGroup(this);
    const std::pair<int, const char*> blocks[] = {
        {IDC_BLOCK_ALLOW, "허용"}, {IDC_BLOCK_ALL, "전체차단"}, {IDC_BLOCK_HOURS, "시간대차단"}};
    // The button's place in the table becomes its group id, and that id is what nBlockMode stores.
    // Reordering the entries would change the meaning of saved records; EnableTimeCombos counts on
    // 2 being the choice by hours.
    for (int i = 0; i < 3; ++i) {
        auto* r = Make(blocks[i].first, new QRadioButton(QString::fromUtf8(blocks[i].second), this));
        m_blockGroup->addButton(r, i);
        blockRow->addWidget(r);
    }
    setGrid->addWidget(new QLabel(QStringLiteral("인터넷 접수"), this), 1, 0);
    setGrid->addLayout(blockRow, 1, 1, 1, 3);
    auto* timeRow = new QHBoxLayout;
    for (int id : {IDC_START_HOUR, IDC_START_MIN, IDC_END_HOUR, IDC_END_MIN})
        timeRow->addWidget(Make(id, new QComboBox(this)));
    setGrid->addLayout(timeRow, 2, 1, 1, 3);
    auto* happyRow = new QHBoxLayout;
    m_happyGroup = new QButtonGroup(this);
    const std::pair<int, const char*> happies[] = {{IDC_HAPPY_NONE, "발송안함"},
                                                   {IDC_HAPPY_DISPATCH, "배차시"},
                                                   {IDC_HAPPY_DONE, "완료시"},
                                                   {IDC_HAPPY_BOTH, "모두발송"}};
    // As above, the position is the stored value, here of nHappyCall, from 0 for none to 3 for
    // both.
    for (int i = 0; i < 4; ++i) {
        auto* r = Make(happies[i].first, new QRadioButton(QString::fromUtf8(happies[i].second), this));
        m_happyGroup->addButton(r, i);
        happyRow->addWidget(r);
    }
    setGrid->addWidget(new QLabel(QStringLiteral("해피콜 SMS"), this), 3, 0);
    setGrid->addLayout(happyRow, 3, 1, 1, 3);
    combo(setGrid, 4, 0, IDC_CAR, QStringLiteral("기본 차종"));
    combo(setGrid, 4, 1, IDC_SHARE, QStringLiteral("공유 설정"));
    edit(setGrid, 5, 0, IDC_DISTANCE1, QStringLiteral(" 배차거리1"));
    edit(setGrid, 5, 1, IDC_RELEASE1, QStringLiteral("자동해제시간1"));
    edit(setGrid, 6, 0, IDC_DISTANCE2, QStringLiteral(" 배차거리2"));
    edit(setGrid, 6, 1, IDC_RELEASE2, QStringLiteral("자동해제시간2"));
    edit(setGrid, 7, 0, IDC_DISTANCE3, QStringLiteral(" 배차거리3"));
    edit(setGrid, 7, 1, IDC_RELEASE3, QStringLiteral("자동해제시간3"));
    check(setGrid, 8, 0, IDC_AUTO_RELEASE, QStringLiteral("자동해제 여부"));
    check(setGrid, 8, 1, IDC_AUTO_SHARE, QStringLiteral("자동공유"));
    edit(setGrid, 9, 0, IDC_OWN_TO_GROUP, QStringLiteral("자사->그룹"));
    edit(setGrid, 9, 1, IDC_GROUP_TO_COA, QStringLiteral("그룹->연합"));
    edit(setGrid, 10, 0, IDC_COA_TO_ALL, QStringLiteral("연합->전체"));
    edit(setGrid, 10, 1, IDC_ALL_TO_PROGRAM, QStringLiteral("전체->플사"));
    check(setGrid, 11, 0, IDC_PROGRAM1, QStringLiteral("로지"));
    check(setGrid, 11, 1, IDC_PROGRAM2, QStringLiteral("손자"));
    check(setGrid, 12, 0, IDC_PROGRAM8, QStringLiteral("통합"));
    edit(setGrid, 13, 0, IDC_GRADE2, QStringLiteral("2등급"));
    edit(setGrid, 13, 1, IDC_GRADE3, QStringLiteral("3등급"));
    edit(setGrid, 14, 0, IDC_COMPANY_FLOOR, QStringLiteral("회사 즉시출금 잔액한도"));
    edit(setGrid, 14, 1, IDC_RIDER_FLOOR, QStringLiteral("기사 즉시출금 잔액한도"));
    edit(setGrid, 15, 0, IDC_RIDER_DAILY, QStringLiteral("기사 일일 출금제한 금액"));

    // The centres that serve the company.
    setGrid->addWidget(Make(IDC_CENTER1_LABEL, new QLabel(QStringLiteral("센터1 설정"), this)), 16, 0);
    auto* c1 = new QHBoxLayout;
    c1->addWidget(Make(IDC_CENTER1_KIND, new QComboBox(this)));
    c1->addWidget(Make(IDC_CENTER1_NAME, new QLineEdit(this)));
    c1->addWidget(Make(IDC_CENTER1_FIND, new QPushButton(QStringLiteral("검색"), this)));
    c1->addWidget(Make(IDC_PRICE_SETTINGS, new QPushButton(QStringLiteral("기타 설정"), this)));
    setGrid->addLayout(c1, 16, 1, 1, 3);
    setGrid->addWidget(Make(IDC_CENTER2_LABEL, new QLabel(QStringLiteral("센터2 설정"), this)), 17, 0);
    auto* c2 = new QHBoxLayout;
    c2->addWidget(Make(IDC_CENTER2_NAME, new QLineEdit(this)));
    c2->addWidget(Make(IDC_CENTER2_FIND, new QPushButton(QStringLiteral("검색"), this)));
    c2->addWidget(Make(IDC_CENTER2_NONE, new QPushButton(QStringLiteral("미적용"), this)));
    setGrid->addLayout(c2, 17, 1, 1, 3);
    // The centre names come only from the search window, which also supplies the code. Typing here
    // could make the name differ from the stored code.
    Edit(IDC_CENTER1_NAME)->setReadOnly(true);
    Edit(IDC_CENTER2_NAME)->setReadOnly(true);
    columns->addWidget(setBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* save = Make(IDC_SAVE, new QPushButton(QStringLiteral("등 록"), this));
    auto* cancel = Make(IDC_CANCEL, new QPushButton(QStringLiteral("취소"), this));
    save->setDefault(true);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // Has to come after the widgets are built, since it looks each one up by id.
    for (const TextField& f : kTextFields)
        Edit(f.id)->setMaxLength(f.maxChars);

    connect(save, &QPushButton::clicked, this, &CDlgCompanyInfo::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signals chosen for the option handlers, idClicked, clicked, activated and textEdited,
    // answer to the user and not to setChecked, setCurrentIndex or setText. So writeControls can
    // fill the form without running OnBlockModeChanged, OnAutoShare, OnCenterKindChanged or
    // OnLoginIdChanged.
    connect(m_blockGroup, &QButtonGroup::idClicked, this, [this](int) { OnBlockModeChanged(); });
    connect(Check(IDC_AUTO_SHARE), &QCheckBox::clicked, this, [this](bool) { OnAutoShare(); });
    connect(Combo(IDC_CENTER1_KIND), &QComboBox::activated, this, [this](int) { OnCenterKindChanged(); });
    connect(qobject_cast<QPushButton*>(Control(IDC_CENTER1_FIND)), &QPushButton::clicked, this,
            &CDlgCompanyInfo::OnSearchCenter1);
    connect(qobject_cast<QPushButton*>(Control(IDC_CENTER2_FIND)), &QPushButton::clicked, this,
            &CDlgCompanyInfo::OnSearchCenter2);
    connect(qobject_cast<QPushButton*>(Control(IDC_CENTER2_NONE)), &QPushButton::clicked, this,
            &CDlgCompanyInfo::OnCenter2None);
    connect(qobject_cast<QPushButton*>(Control(IDC_CHECK_ID)), &QPushButton::clicked, this,
            &CDlgCompanyInfo::OnCheckId);
    connect(Edit(IDC_LOGIN_ID), &QLineEdit::textEdited, this, [this](const QString&) { OnLoginIdChanged(); });
    // A focus change is a virtual event of the edit, not a signal, so the dialog watches these two
    // fields through eventFilter.
    Edit(IDC_FEE)->installEventFilter(this);
    Edit(IDC_COMPANY_FLOOR)->installEventFilter(this);

    connect(qobject_cast<QPushButton*>(Control(IDC_PRICE_SETTINGS)), &QPushButton::clicked, this,
            &CDlgCompanyInfo::OnPriceSettings);
}

void CDlgCompanyInfo::OnPriceSettings()
{
    CDlgSetComPrice dlg(m_app, this);
    // A company being added has no code yet, so 0 is passed; what the window then returns for
    // later saving is taken over by TakePriceSettings.
    dlg.m_nCompanyID = m_bAdd ? 0 : m_rec.nCompanyCode;
    dlg.OnInitDialog();
    if (m_app.RunModal(dlg) == QDialog::Accepted)
        TakePriceSettings(dlg);
}

// Copies the fees only if the window left the saving to its caller. They wait in m_priceSettings
// until OnOk has registered the company and knows its code. Opening the window again and accepting
// overwrites the earlier copy.
void CDlgCompanyInfo::TakePriceSettings(const CDlgSetComPrice& dlg)
{
    if (!dlg.m_bDeferredSave)
        return;
    m_bPricePending = true;
    COfficeService::tagComPrice& p = m_priceSettings;
    p.nQuickRiderFee = dlg.m_nQuickRiderFee;
    p.nSubwayRiderFee = dlg.m_nSubwayRiderFee;
    p.nCompanyFee = dlg.m_nCompanyFee;
    p.nMinRiders = dlg.m_nMinRiders;
    p.nAssociationFee = dlg.m_nAssociationFee;
    p.nMutualAidFee = dlg.m_nMutualAidFee;
    p.dtProgramFeeStart = dlg.m_dtProgramFeeStart;
    p.dtAssociationFeeStart = dlg.m_dtAssociationFeeStart;
    p.dtMutualAidFeeStart = dlg.m_dtMutualAidFeeStart;
    p.nDailyFee = dlg.m_nDailyFee;
    p.dtDailyFeeStart = dlg.m_dtDailyFeeStart;
}

void CDlgCompanyInfo::FillCombos()
{
    // nDefaultCar is stored as the position in this list, so a new kind of vehicle can only be
    // added at the end without changing existing records.
    QComboBox* car = Combo(IDC_CAR);
    for (const char* s : {"오토바이", "다마스", "라보", "밴", "지하철", "트럭"})
        car->addItem(QString::fromUtf8(s));
    // Unlike the car list, the share modes carry their value as item data, because the values are
    // not consecutive: mode 4 sits at index 3. SelectData and currentData translate between the
    // two.
    QComboBox* share = Combo(IDC_SHARE);
    share->addItem(QStringLiteral("기본"), 0);
    share->addItem(QStringLiteral("전체"), 1);
    share->addItem(QStringLiteral("그룹"), 2);
    share->addItem(QStringLiteral("내부"), 4);
    Combo(IDC_COMPANY_KIND)->addItems({QStringLiteral("본사"), QStringLiteral("지사")});
    Combo(IDC_CENTER1_KIND)->addItems({QStringLiteral("콜센터"), QStringLiteral("위탁사")});
    // The entries are zero-padded to two digits so that writeControls can find them by text and
    // readControls can join them to a four-digit time, such as "09" and "30" to "0930". Minutes
    // come in steps of ten.
    for (int id : {IDC_START_HOUR, IDC_END_HOUR})
        for (int h = 0; h < 24; ++h)
            Combo(id)->addItem(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    for (int id : {IDC_START_MIN, IDC_END_MIN})
        for (int m = 0; m < 60; m += 10)
            Combo(id)->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    QComboBox* bank = Combo(IDC_BANK);
    // Added ahead of the banks read from the service, so entry 0 means no bank and is what
    // SelectData falls back to for an unknown code.
    bank->addItem(QStringLiteral("미지정"), 0);
    const CResult<std::vector<tagBankRow>> banks = m_office.InitBank();
    for (const tagBankRow& b : banks.Value())
        bank->addItem(b.strName, b.nBankCode);
    for (int id : {IDC_CAR, IDC_SHARE, IDC_BANK, IDC_CENTER1_KIND})
        Combo(id)->setCurrentIndex(0);
}

// Sets the visibility common to both modes first, hiding the centre names and the login fields;
// PrepareAddMode or LoadRecord then shows what its mode needs. The order matters, because hiding
// them afterwards would undo that.
void CDlgCompanyInfo::OnInitDialog()
{
    FillCombos();
    // True when the logged-in company's m_nCompanyNo is its own code. It gives access to the
    // centre kind and the fee window, and it makes a company registered from this login kind 0;
    // from any other login it is kind 1.
    const bool centreOwner = m_app.m_company.m_nCompanyNo == m_app.m_nCompanyCode;
    for (int id : {IDC_CENTER1_LABEL, IDC_CENTER1_KIND, IDC_PRICE_SETTINGS})
        Control(id)->setVisible(centreOwner);
    for (int id : {IDC_CENTER1_NAME, IDC_CENTER1_FIND, IDC_CENTER2_LABEL, IDC_CENTER2_NAME, IDC_CENTER2_FIND,
                   IDC_CENTER2_NONE})
        Control(id)->setVisible(false);
    m_nCompanyKind = centreOwner ? 0 : 1;
    Combo(IDC_COMPANY_KIND)->setCurrentIndex(m_nCompanyKind);
    for (int id : {IDC_START_HOUR, IDC_START_MIN, IDC_END_HOUR, IDC_END_MIN})
        Combo(id)->setCurrentIndex(0);
    for (int id : {IDC_ADMIN, IDC_ID_LABEL, IDC_PWD_LABEL, IDC_LOGIN_ID, IDC_PASSWORD, IDC_CHECK_ID})
        Control(id)->setVisible(false);
    if (m_bAdd)
        PrepareAddMode();
    else
        LoadRecord();
}

// Gives an empty string without a document, for a code that is not in the map and for a null
// entry, so callers can show the result directly.
QString CDlgCompanyInfo::CompanyName(int code) const
{
    if (!m_pDoc)
        return QString();
    auto it = m_pDoc->m_mapAllCompany.find(code);
    return it != m_pDoc->m_mapAllCompany.end() && it->second ? it->second->m_strName : QString();
}

// Reads the record, adapts it for display and only then writes the form, so the changes made to
// m_rec in between appear on screen. The enabling calls come last because they depend on the
// loaded block mode and sharing flags.
void CDlgCompanyInfo::LoadRecord()
{
    qobject_cast<QPushButton*>(Control(IDC_SAVE))->setText(QStringLiteral("수 정"));
    const int code = m_rec.nCompanyCode;
    const CResult<tagCompanyRecord> r = m_office.LoadCompanyInfo(code);
    // m_rec still holds its defaults and the requested code here, so the enabling calls below have
    // defined values to work with.
    if (!r) {
        // Nothing read: the fields stay empty.
        writeControls();
        EnableTimeCombos();
        EnableShareDelays();
        return;
    }
    m_rec = r.Value();
    // Only the telephone numbers are shown with dashes.
    for (QString* phone : {&m_rec.strTel, &m_rec.strMobile, &m_rec.strFax, &m_rec.strCancelTel})
        *phone = FormatPhone(*phone);

    // A head office's record offers its fare settings; a branch's does not.
    m_nCompanyKind = m_rec.nCompanyCode == m_rec.nParentCode ? 0 : 1;
    // Kind 0 is a record whose own code equals its parent code: company 120 with parent 120 gives
    // 0, with parent 100 it gives 1.
    Combo(IDC_COMPANY_KIND)->setCurrentIndex(m_nCompanyKind);
    Control(IDC_PRICE_SETTINGS)->setEnabled(m_nCompanyKind == 0);
    if (m_app.m_company.m_nCompanyNo == m_app.m_nCompanyCode) {
        // A company served by itself has its own code as first centre. For company 120, a first
        // centre of 120 selects entry 0 and leaves the name hidden; 300 selects entry 1 and shows
        // the name and search button of centre 300.
        const bool own = m_rec.nCenter1 == m_rec.nCompanyCode;
        Combo(IDC_CENTER1_KIND)->setCurrentIndex(own ? 0 : 1);
        if (!own) {
            Control(IDC_CENTER1_NAME)->setVisible(true);
            Control(IDC_CENTER1_FIND)->setVisible(true);
            m_strCenter1Name = CompanyName(m_rec.nCenter1);
        }
        for (int id : {IDC_CENTER2_LABEL, IDC_CENTER2_NAME, IDC_CENTER2_FIND, IDC_CENTER2_NONE})
            Control(id)->setVisible(true);
        m_strCenter2Name = CompanyName(m_rec.nCenter2);
    }
    // Edit 2208 only for a company in a sharing group.
    if (m_rec.nGroupShare <= 0)
        m_rec.nOwnToGroup = 0;
    writeControls();
    EnableShareDelays();
    EnableTimeCombos();
}

// Shows the login fields, which stay hidden when an existing record is edited: an account is
// entered only along with a new company. The administrator box appears only if the logged-in
// company is itself the call centre.
void CDlgCompanyInfo::PrepareAddMode()
{
    setWindowTitle(QStringLiteral("회사 추가"));
    qobject_cast<QPushButton*>(Control(IDC_SAVE))->setText(QStringLiteral("등 록"));
    for (int id : {IDC_ID_LABEL, IDC_PWD_LABEL, IDC_LOGIN_ID, IDC_PASSWORD, IDC_CHECK_ID})
        Control(id)->setVisible(true);
    Control(IDC_ADMIN)->setVisible(m_app.m_nCompanyCode == m_app.m_company.m_nCenterCode);
    writeControls();
    EnableShareDelays();
    EnableTimeCombos();
}

// Puts the whole record and the separate login, kind and centre-name members into the widgets.
// Whatever was typed but not yet read by readControls is overwritten, so a handler that must keep
// the typed values has to read them first.
void CDlgCompanyInfo::writeControls()
{
    // While this is set, OnLoginIdChanged and the floor's focus check do nothing, so filling the
    // form is not taken for input by the operator.
    m_bWriting = true;
    const tagCompanyRecord& r = m_rec;
    Edit(IDC_CODE)->setText(r.nCompanyCode ? QString::number(r.nCompanyCode) : QString());
    for (const TextField& f : kTextFields)
        Edit(f.id)->setText(r.*f.member);
    for (const IntField& f : kIntFields)
        Edit(f.id)->setText(QString::number(r.*f.member));
    for (const CheckField& f : kCheckFields)
        Check(f.id)->setChecked(r.*f.member != 0);
    // The fee has two looks: plain digits while it is being edited, separators otherwise. Testing
    // the focus keeps a rewrite from putting separators into a field in use.
    Edit(IDC_FEE)->setText(Edit(IDC_FEE)->hasFocus() ? QString::number(r.nCompanyFee) : FormatMoney(r.nCompanyFee));
    // button() is null for a value outside the group, and then the present choice stays as it is.
    if (QAbstractButton* b = m_blockGroup->button(r.nBlockMode))
        b->setChecked(true);
    if (QAbstractButton* b = m_happyGroup->button(r.nHappyCall))
        b->setChecked(true);
    // A position outside the list falls back to the first vehicle, so the combo is never left
    // without a selection.
    Combo(IDC_CAR)->setCurrentIndex(r.nDefaultCar >= 0 && r.nDefaultCar < Combo(IDC_CAR)->count() ? r.nDefaultCar : 0);
    SelectData(Combo(IDC_SHARE), r.nShareMode);
    SelectData(Combo(IDC_BANK), r.nBankCode);
    // An empty time counts as midnight. "0930" is split into "09" and "30"; a minute that is not
    // in the list, such as "15", selects "00" through SelectText.
    const QString start = r.strBlockStart.isEmpty() ? QStringLiteral("0000") : r.strBlockStart;
    const QString end = r.strBlockEnd.isEmpty() ? QStringLiteral("0000") : r.strBlockEnd;
    SelectText(Combo(IDC_START_HOUR), start.left(2));
    SelectText(Combo(IDC_START_MIN), start.right(2));
    SelectText(Combo(IDC_END_HOUR), end.left(2));
    SelectText(Combo(IDC_END_MIN), end.right(2));
    Check(IDC_PROGRAM1)->setChecked(r.nProgramBits & 1);
    Check(IDC_PROGRAM2)->setChecked(r.nProgramBits & 2);
    Check(IDC_PROGRAM8)->setChecked(r.nProgramBits & 8);
    Combo(IDC_COMPANY_KIND)->setCurrentIndex(m_nCompanyKind);
    Check(IDC_ADMIN)->setChecked(m_bAdmin);
    Edit(IDC_LOGIN_ID)->setText(m_strLoginID);
    Edit(IDC_PASSWORD)->setText(m_strPassword);
    Edit(IDC_CENTER1_NAME)->setText(m_strCenter1Name);
    Edit(IDC_CENTER2_NAME)->setText(m_strCenter2Name);
    m_bWriting = false;
}

// Collects the form into a copy of m_rec and assigns it only at the end. If a number is refused,
// m_rec and the login members keep their former values, and the focus goes to the first bad field
// in table order. Members without a widget, such as the parent code and the two centres, survive
// because the copy starts from m_rec.
bool CDlgCompanyInfo::readControls()
{
    tagCompanyRecord r = m_rec;
    for (const IntField& f : kIntFields) {
        bool ok = false;
        const int v = Edit(f.id)->text().trimmed().toInt(&ok);
        if (!ok) {
            ShowMessageBox(QStringLiteral("정수를 입력하십시오."), QString(), MB_ICONEXCLAMATION);
            FocusControl(f.id);
            return false;
        }
        // Equal limits mark an unrestricted field, so the comparison is skipped for them.
        if (f.low != f.high && (v < f.low || v > f.high)) {
            ShowMessageBox(QStringLiteral("%1에서 %2 사이의 정수를 입력하십시오.").arg(f.low).arg(f.high), QString(),
                           MB_ICONEXCLAMATION);
            FocusControl(f.id);
            return false;
        }
        r.*f.member = v;
    }
    for (const TextField& f : kTextFields)
        r.*f.member = Edit(f.id)->text();
    for (const CheckField& f : kCheckFields)
        r.*f.member = Check(f.id)->isChecked() ? 1 : 0;
    // The fee is money: its separators do not count.
    r.nCompanyFee = ParseMoney(Edit(IDC_FEE)->text());
    // checkedId is -1 when no button is chosen; that is stored as 0, the first choice.
    r.nBlockMode = std::max(0, m_blockGroup->checkedId());
    r.nHappyCall = std::max(0, m_happyGroup->checkedId());
    r.nDefaultCar = Combo(IDC_CAR)->currentIndex();
    r.nShareMode = Combo(IDC_SHARE)->currentData().toInt();
    r.nBankCode = Combo(IDC_BANK)->currentData().toInt();
    r.strBankName = Combo(IDC_BANK)->currentText();
    r.strBlockStart = Combo(IDC_START_HOUR)->currentText() + Combo(IDC_START_MIN)->currentText();
    r.strBlockEnd = Combo(IDC_END_HOUR)->currentText() + Combo(IDC_END_MIN)->currentText();
    r.nProgramBits = ProgramShareBits(Check(IDC_PROGRAM1)->isChecked(), Check(IDC_PROGRAM2)->isChecked(),
                                      Check(IDC_PROGRAM8)->isChecked());
    // From here on nothing can fail, so record, kind and login values change together. The login
    // ID is trimmed, but the password is kept exactly as typed, blanks included.
    m_rec = r;
    m_nCompanyKind = Combo(IDC_COMPANY_KIND)->currentIndex();
    m_bAdmin = Check(IDC_ADMIN)->isChecked();
    m_strLoginID = Edit(IDC_LOGIN_ID)->text().trimmed();
    m_strPassword = Edit(IDC_PASSWORD)->text();
    return true;
}

// Packs the three boxes into bits 1, 2 and 8 and adds 4 as soon as one of them is set. The first
// and third box give 1 | 8 = 9 and then 13; no box gives 0, without the 4. writeControls tests
// only 1, 2 and 8, so the added bit has no box of its own.
int CDlgCompanyInfo::ProgramShareBits(bool logi, bool sonja, bool tonghap)
{
    const int bits = (logi ? 1 : 0) | (sonja ? 2 : 0) | (tonghap ? 8 : 0);
    return bits > 0 ? bits | 4 : 0;
}

void CDlgCompanyInfo::FocusControl(int id)
{
    if (QWidget* w = Control(id))
        w->setFocus(Qt::OtherFocusReason);
}

// Takes the mode from m_rec, not from the radio buttons, so m_rec has to be up to date before the
// call.
void CDlgCompanyInfo::EnableTimeCombos()
{
    const bool byHours = m_rec.nBlockMode == 2;
    for (int id : {IDC_START_HOUR, IDC_START_MIN, IDC_END_HOUR, IDC_END_MIN})
        Control(id)->setEnabled(byHours);
}

// The four delays matter only with automatic sharing, so they follow nAutoShare. The first one
// also needs a sharing group; without one it is read-only even when enabled.
void CDlgCompanyInfo::EnableShareDelays()
{
    const bool on = m_rec.nAutoShare != 0;
    for (int id : {IDC_OWN_TO_GROUP, IDC_GROUP_TO_COA, IDC_COA_TO_ALL, IDC_ALL_TO_PROGRAM})
        Control(id)->setEnabled(on);
    Edit(IDC_OWN_TO_GROUP)->setReadOnly(m_rec.nGroupShare <= 0);
}

void CDlgCompanyInfo::OnBlockModeChanged()
{
    // Stored before readControls because that may stop at a bad number and leave m_rec untouched.
    // The time combos then still follow the button just clicked.
    m_rec.nBlockMode = std::max(0, m_blockGroup->checkedId());
    readControls();
    EnableTimeCombos();
}

// Updates only the flag and the delay fields, with no readControls, so a half-typed number
// elsewhere does not interrupt the click. Without a sharing group the first delay is set to 0 in
// both the record and the edit, as LoadRecord does, and stays disabled.
void CDlgCompanyInfo::OnAutoShare()
{
    m_rec.nAutoShare = Check(IDC_AUTO_SHARE)->isChecked() ? 1 : 0;
    if (m_rec.nAutoShare) {
        const bool group = m_rec.nGroupShare > 0;
        Control(IDC_OWN_TO_GROUP)->setEnabled(group);
        if (!group) {
            m_rec.nOwnToGroup = 0;
            Edit(IDC_OWN_TO_GROUP)->setText(QStringLiteral("0"));
        }
        for (int id : {IDC_GROUP_TO_COA, IDC_COA_TO_ALL, IDC_ALL_TO_PROGRAM})
            Control(id)->setEnabled(true);
    } else {
        for (int id : {IDC_OWN_TO_GROUP, IDC_GROUP_TO_COA, IDC_COA_TO_ALL, IDC_ALL_TO_PROGRAM})
            Control(id)->setEnabled(false);
    }
}

// The old name is dropped first because it belonged to the previous choice. Entry 1, a consigned
// centre, shows the name field and opens the search at once; entry 0 hides it and clears the
// stored centre code.
void CDlgCompanyInfo::OnCenterKindChanged()
{
    m_strCenter1Name.clear();
    Edit(IDC_CENTER1_NAME)->clear();
    const bool consigned = Combo(IDC_CENTER1_KIND)->currentIndex() == 1;
    Control(IDC_CENTER1_NAME)->setVisible(consigned);
    Control(IDC_CENTER1_FIND)->setVisible(consigned);
    if (consigned)
        OnSearchCenter1();
    else
        m_rec.nCenter1 = 0;
}

void CDlgCompanyInfo::OnSearchCenter1()
{
    CDlgFindCenter dlg(m_app, this);
    dlg.OnInitDialog();
    // Cancelling leaves the centre code and name as they were.
    if (m_app.RunModal(dlg) != QDialog::Accepted)
        return;
    // Code and name are set as a pair: the record saves the code, while the name is only for
    // display.
    m_rec.nCenter1 = dlg.m_nCenterID;
    m_strCenter1Name = dlg.m_strCenterName;
    Edit(IDC_CENTER1_NAME)->setText(m_strCenter1Name);
}

void CDlgCompanyInfo::OnSearchCenter2()
{
    CDlgFindCenter dlg(m_app, this);
    dlg.OnInitDialog();
    if (m_app.RunModal(dlg) != QDialog::Accepted)
        return;
    m_rec.nCenter2 = dlg.m_nCenterID;
    m_strCenter2Name = dlg.m_strCenterName;
    Edit(IDC_CENTER2_NAME)->setText(m_strCenter2Name);
}

// Code 0 stands for no second centre; the name is emptied in the member as well, or the next
// writeControls would bring it back.
void CDlgCompanyInfo::OnCenter2None()
{
    m_rec.nCenter2 = 0;
    m_strCenter2Name.clear();
    Edit(IDC_CENTER2_NAME)->clear();
}

// Asks the service whether the typed login ID is free and records the answer in m_bIdVerified,
// which OnOk requires for a new company with an ID. readControls comes first since it fills
// m_strLoginID, so a bad number elsewhere in the form is reported before the ID is looked at.
void CDlgCompanyInfo::OnCheckId()
{
    if (!readControls())
        return;
    // The ID was trimmed by readControls, so blanks around it do not count towards the three
    // characters.
    if (m_strLoginID.size() <= 2) {
        ShowMessageBox(QStringLiteral("아이디는 3자이상 입력해주세요"));
        return;
    }
    const CResult<bool> free = m_office.CheckUserID(m_strLoginID);
    // Two things are needed: the call succeeded and its answer is yes. A failed call is treated as
    // not verified, with no message that the ID is taken, because that is not known.
    if (free && free.Value()) {
        m_bIdVerified = true;
        Control(IDC_CHECK_ID)->setEnabled(false);
        ShowMessageBox(QStringLiteral("등록가능한 아이디 입니다."));
    } else {
        m_bIdVerified = false;
        Control(IDC_CHECK_ID)->setEnabled(true);
        if (free)
            ShowMessageBox(QStringLiteral("등록된 아이디가 있습니다. 다시 시도하세요."));
    }
}

// The verification holds only for the text that was checked. The first edit after it withdraws the
// flag and enables the button again, so a different ID cannot be saved on the old answer.
void CDlgCompanyInfo::OnLoginIdChanged()
{
    if (m_bWriting || !m_bIdVerified)
        return;
    m_bIdVerified = false;
    Control(IDC_CHECK_ID)->setEnabled(true);
}

// Swaps the formatted amount for plain digits, "12,000" to "12000", and selects them so that
// typing replaces the value.
void CDlgCompanyInfo::OnFeeFocusIn()
{
    QLineEdit* fee = Edit(IDC_FEE);
    fee->setText(QString::number(ParseMoney(fee->text())));
    fee->selectAll();
}

// Stores the fee at once and shows it formatted again. readControls parses the same field with
// ParseMoney, so it gets the same amount from either look.
void CDlgCompanyInfo::OnFeeFocusOut()
{
    QLineEdit* fee = Edit(IDC_FEE);
    m_rec.nCompanyFee = ParseMoney(fee->text());
    fee->setText(FormatMoney(m_rec.nCompanyFee));
}

// Refuses a floor that is not a number or is under kMinWithdrawFloor, then returns the focus and
// writes m_rec back to the form, which restores the last accepted floor. An accepted value goes
// straight to m_rec. OnOk repeats the test, since a record may hold a low floor that was never
// edited.
bool CDlgCompanyInfo::OnCompanyFloorFocusOut()
{
    bool ok = false;
    const int v = Edit(IDC_COMPANY_FLOOR)->text().trimmed().toInt(&ok);
    if (!ok || v < kMinWithdrawFloor) {
        ShowMessageBox(kFloorMessage, QStringLiteral("오류"), MB_ICONERROR);
        FocusControl(IDC_COMPANY_FLOOR);
        writeControls();
        return false;
    }
    m_rec.nCompanyWithdrawFloor = v;
    return true;
}

// Gathers the record with the session's company and server and the login values, which are not
// part of m_rec. It expects readControls to have succeeded just before, because most of the
// members are copied from m_rec and not from the widgets. A new company is sent with code 0.
tagCompanySave CDlgCompanyInfo::SaveArguments() const
{
    tagCompanySave s;
    s.rec = m_rec;
    s.rec.nCompanyCode = m_bAdd ? 0 : m_rec.nCompanyCode;
    s.rec.nShareMode = Combo(IDC_SHARE)->currentData().toInt();
    s.rec.strBlockStart = Combo(IDC_START_HOUR)->currentText() + Combo(IDC_START_MIN)->currentText();
    s.rec.strBlockEnd = Combo(IDC_END_HOUR)->currentText() + Combo(IDC_END_MIN)->currentText();
    s.rec.strBankName = Combo(IDC_BANK)->currentText();
    s.rec.nProgramBits = ProgramShareBits(Check(IDC_PROGRAM1)->isChecked(), Check(IDC_PROGRAM2)->isChecked(),
                                          Check(IDC_PROGRAM8)->isChecked());
    s.nLoginCompany = m_app.m_nCompanyCode;
    s.nServer = m_app.m_nServer;
    s.nCompanyKind = m_nCompanyKind;
    s.nAdmin = m_bAdmin ? 1 : 0;
    s.strLoginID = m_strLoginID;
    s.strPassword = m_strPassword;
    return s;
}

// Runs the checks one after another and stops at the first that fails, leaving the dialog open;
// nothing is sent until all have passed. The default password must be settled before the test for
// a missing password, since accepting it fills m_strPassword.
void CDlgCompanyInfo::OnOk()
{
    m_nSaveResult = 0;
    if (!readControls())
        return;
    if (m_rec.strName.trimmed().isEmpty()) {
        AfxMessageBox(QStringLiteral("회사명을 입력하세요!"));
        FocusControl(IDC_NAME);
        return;
    }
    // Only a new company with a checked ID and no password is offered the default. An unchecked ID
    // skips this step and is stopped by the next one.
    if (m_bAdd && m_bIdVerified && m_strPassword.isEmpty()) {
        // The default password is the server's setting; only its hash is kept.
        const CResult<QString> def = m_office.CompanyDefaultPassword();
        if (!def || def.Value().isEmpty()) {
            if (!def.CallFailed())
                ShowMessageBox(QStringLiteral("로그인 비밀번호를 입력하세요."), QStringLiteral("오류"), MB_ICONERROR);
            FocusControl(IDC_PASSWORD);
            return;
        }
        // No is the preselected answer, so registering with the default password takes a
        // deliberate Yes. Otherwise the focus goes to the password field.
        const int answer = ShowMessageBox(
            QStringLiteral("로그인 비밀번호가 등록되지 않았습니다. \n비밀번호를 '%1'으로 등록하시겠습니까?").arg(def.Value()),
            QStringLiteral("주의"), MB_YESNO | MB_DEFBUTTON2);
        if (answer != IDYES) {
            FocusControl(IDC_PASSWORD);
            return;
        }
        m_strPassword = def.Value();
        Edit(IDC_PASSWORD)->setText(m_strPassword);
    }
    // An empty ID passes here, because a branch may be registered without a login; for a head
    // office the later check refuses it.
    if (m_bAdd && !m_strLoginID.isEmpty() && !m_bIdVerified) {
        ShowMessageBox(QStringLiteral("아이디 중복검사를 해주세요!"), QStringLiteral("오류"), MB_ICONERROR);
        return;
    }
    if (m_rec.nCompanyWithdrawFloor < kMinWithdrawFloor) {
        ShowMessageBox(kFloorMessage, QStringLiteral("오류"), MB_ICONERROR);
        FocusControl(IDC_COMPANY_FLOOR);
        return;
    }
    // The dashes are removed before the length is measured: "010-1234-5678" has 13 characters but
    // counts as 11. Measured with them, a number that is too short could pass the limit of 10.
    m_rec.strMobile.remove(QLatin1Char('-'));
    const bool headOffice = m_nCompanyKind == 0;
    if (m_bAdd && headOffice && m_rec.strMobile.size() < 10) {
        AfxMessageBox(QStringLiteral("인증관리를 위해 대표자의 휴대폰 번호가 필요합니다.\n휴대폰번호가 올바르지 않거나 "
                                     "입력되지 않았습니다."));
        FocusControl(IDC_MOBILE);
        return;
    }
    // Only a new head office must have a login. The focus goes to whichever value is missing, the
    // ID first if both are.
    if (m_bAdd && headOffice && (m_strLoginID.isEmpty() || m_strPassword.isEmpty())) {
        ShowMessageBox(QStringLiteral("로그인 아이디와 패스워드를 입력하세요."), QStringLiteral("오류"), MB_ICONERROR);
        FocusControl(m_strLoginID.isEmpty() ? IDC_LOGIN_ID : IDC_PASSWORD);
        return;
    }

    const tagCompanySave save = SaveArguments();
    const CResult<int> r = m_office.SaveCompany(save);
    if (!r) {
        // Not saved: the typed values stay, and the operator reads why.
        if (!r.Message().isEmpty())
            ShowMessageBox(r.Message(), QStringLiteral("오류"), MB_ICONERROR);
        return;
    }
    m_nSaveResult = r.Value();
    // For a new company the result of the save is its code; for an existing one the code is
    // already known and the result only reports the outcome.
    const int code = m_bAdd ? r.Value() : m_rec.nCompanyCode;
    // The fees can be sent only now, as they need the code that the save has just returned. A
    // failure here does not stop the dialog from closing, because the company is already
    // registered.
    if (m_bPricePending && m_bAdd && r.Value() > 0) {
        // The company stands; fees that were not stored are told, and can be
        // set again from its record.
        const CResult<> price = m_office.SaveComPrice(code, m_priceSettings, m_app.m_nUserID);
        if (!price && !price.Message().isEmpty())
            ShowMessageBox(price.Message(), QStringLiteral("알림"), MB_ICONWARNING);
    }
    // When the operator has edited the company they are logged in with, the running session takes
    // the new settings at once. A change to another company leaves the session alone.
    if (!m_bAdd && r.Value() == 1 && code == m_app.m_nCompanyCode) {
        m_app.m_bWaitIntakeFirst = m_rec.nWaitIntakeFirst != 0;
        m_app.m_nTakeMode = m_app.m_bWaitIntakeFirst ? 1 : 0; // the order window's default save button
        m_app.m_company.m_nShareMode = save.rec.nShareMode;
    }
    if (m_pDoc) {
        // the defaults a new order of the company takes
        for (auto* map : {&m_pDoc->m_mapAllCompany, &m_pDoc->m_mapOurCompany, &m_pDoc->m_mapOurCompany2}) {
            // The same company can be listed in several of these maps, so each is searched; a map
            // without the code, or with a null entry, is skipped.
            auto it = map->find(code);
            if (it == map->end() || !it->second)
                continue;
            it->second->m_nDefaultCar = m_rec.nDefaultCar;
            it->second->m_nDispatchDistance = m_rec.nDistance1;
            it->second->m_bAutoReleaseLimit = m_rec.nAutoRelease;
            it->second->m_bAutoShare = m_rec.nAutoShare;
        }
    }
    accept();
}

// Only observes: each event is still passed on, so the edits handle their focus changes normally.
// The floor is not checked while writeControls is running.
bool CDlgCompanyInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Control(IDC_FEE)) {
        if (event->type() == QEvent::FocusIn)
            OnFeeFocusIn();
        else if (event->type() == QEvent::FocusOut)
            OnFeeFocusOut();
    } else if (watched == Control(IDC_COMPANY_FLOOR) && event->type() == QEvent::FocusOut && !m_bWriting) {
        OnCompanyFloorFocusOut();
    }
    return QDialog::eventFilter(watched, event);
}

void CDlgCompanyInfo::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on, except on the save and cancel buttons.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Save is the default button, so an Enter that reached QDialog would save the record from
        // any field. Moving to the next widget instead lets the operator go through the form with
        // Enter.
        QWidget* focus = focusWidget();
        if (focus != Control(IDC_SAVE) && focus != Control(IDC_CANCEL)) {
            focusNextChild();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

// The strip is stretched to the dialog's present size at every paint, so the gradient fits after a
// resize with no image to rebuild.
void CDlgCompanyInfo::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_background);
    QDialog::paintEvent(event);
}
