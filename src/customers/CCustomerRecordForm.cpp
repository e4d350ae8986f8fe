/*
 * Builds the controls that customer forms share and keeps them in step with the record members the
 * form inherits. CFormGrid lays the controls out and registers them by id through Add, and the
 * rest of the code finds them again by that id, so a form has to build them before it reads,
 * writes or connects them. Most handlers follow one path: readControls saves what was typed, the
 * members change, and writeControls shows the result; skipping the read would overwrite unsaved
 * typing. Phone numbers, clearing the salesman and moving mileage go to the service at once
 * instead of waiting for the save.
 */
#include "customers/CCustomerRecordForm.h"

#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindBiz.h"
#include "controls/CFieldLimits.h"
#include "controls/CDlgFindPlace.h"
#include "controls/CDlgFindWord.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CDlgMileage.h"
#include "customers/CDlgSalesman.h"
#include "document/CPloverDoc.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CCustomerService.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTreeView>

#include <algorithm>

CCustomerRecordForm::CCustomerRecordForm(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    // The opener is looked up when a search runs, not when the form is built, so one set later
    // still works. An unset opener returns false, which OnAddressSearch treats like a search
    // without a pick.
    m_pfnAddressSearch = [this](CAddressSearch& search) {
        return CAddressSearchOpener::open && CAddressSearchOpener::open(this, search);
    };
}

CCustomerRecordForm::~CCustomerRecordForm() = default;

namespace {

// The texts the customer save keeps and the width of the column each goes
// into. A field takes any text; the save names one that is too long.
struct ColumnLimit {
    int id;
    int maxLength;
    const char* label;
};
// The labels are plain UTF-8 literals so that the table can be constexpr; RefuseTooLong converts
// them when it runs.
constexpr ColumnLimit kColumnLimits[] = {
    {CCustomerRecordForm::IDC_NAME, 39, "고객/상호"},    {CCustomerRecordForm::IDC_MAIN_TEL, 19, "대표전화"},
    {CCustomerRecordForm::IDC_TEL, 19, "일반전화"},      {CCustomerRecordForm::IDC_TEL2, 19, "전화2"},
    {CCustomerRecordForm::IDC_MOBILE, 19, "휴대전화"},   {CCustomerRecordForm::IDC_FAX, 19, "FAX"},
    {CCustomerRecordForm::IDC_DEPT, 39, "부서"},         {CCustomerRecordForm::IDC_MANAGER, 39, "담당자"},
    {CCustomerRecordForm::IDC_DONG, 39, "기준동"},       {CCustomerRecordForm::IDC_ADDRESS, 2047, "주소"},
    {CCustomerRecordForm::IDC_MAP_TEXT, 511, "약도"},    {CCustomerRecordForm::IDC_SUMMARY, 2047, "적요"},
    {CCustomerRecordForm::IDC_MEMO, 2047, "메모"},       {CCustomerRecordForm::IDC_EMAIL, 511, "이메일"},
    {CCustomerRecordForm::IDC_WEB_ID, 39, "ID"},
};

} // namespace

// The limits are gathered anew on each call from the registered controls, so every id in the table
// needs a control on the form.
bool CCustomerRecordForm::RefuseTooLong() const
{
    CFieldLimits limits;
    for (const ColumnLimit& l : kColumnLimits)
        limits.Add(m_controls.value(l.id), l.maxLength, QString::fromUtf8(l.label));
    return limits.RefuseTooLong();
}

// The id doubles as the object name, in decimal. Registering an id twice makes lookups find the
// later widget. The widget is returned so that the call can be nested inside put.
QWidget* CCustomerRecordForm::Add(int id, QWidget* w)
{
    w->setObjectName(QString::number(id));
    m_controls.insert(id, w);
    return w;
}

// Places the widget in the current row and moves col past it: at col 2 with span 3 it fills
// columns 2 to 4 and the next one starts at 5. The row changes only through next().
void CCustomerRecordForm::CFormGrid::put(QWidget* w, int span)
{
    m_grid->addWidget(w, row, col, 1, span);
    col += span;
}

void CCustomerRecordForm::CFormGrid::next()
{
    ++row;
    col = 0;
}

void CCustomerRecordForm::CFormGrid::label(const char* text)
{
    put(new QLabel(QString::fromUtf8(text), m_parent));
}

QLineEdit* CCustomerRecordForm::CFormGrid::edit(int id, bool readOnly, int span)
{
    auto* e = new QLineEdit(m_parent);
    e->setReadOnly(readOnly);
    put(m_form.Add(id, e), span);
    return e;
}

QPlainTextEdit* CCustomerRecordForm::CFormGrid::text(int id, int span)
{
    auto* e = new QPlainTextEdit(m_parent);
    // Tab moves on to the next control instead of typing a tab character into the text.
    e->setTabChangesFocus(true);
    e->setMaximumHeight(m_nTextHeight);
    put(m_form.Add(id, e), span);
    return e;
}

QPushButton* CCustomerRecordForm::CFormGrid::button(int id, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), m_parent);
    // Push buttons in a QDialog are auto-default, so Enter in a line edit would press one of them.
    // The dong field uses Enter for its lookup.
    b->setAutoDefault(false);
    put(m_form.Add(id, b));
    return b;
}

QCheckBox* CCustomerRecordForm::CFormGrid::check(int id, const char* caption, int span)
{
    auto* c = new QCheckBox(QString::fromUtf8(caption), m_parent);
    put(m_form.Add(id, c), span);
    return c;
}

// The order of the items matters: the form stores the chosen index as the member's value for units
// and rights, so reordering a list changes what is saved.
QComboBox* CCustomerRecordForm::CFormGrid::combo(int id, std::initializer_list<const char*> items)
{
    auto* c = new QComboBox(m_parent);
    for (const char* i : items)
        c->addItem(QString::fromUtf8(i));
    put(m_form.Add(id, c));
    return c;
}

// The name is read-only because it has to match m_nBizID; both change together through the search
// and clear buttons.
void CCustomerRecordForm::CFormGrid::bizClient()
{
    label("거 래 처");
    edit(IDC_BIZ_NAME, true);
    button(IDC_BIZ_SEARCH, "거래처 검색");
    button(IDC_BIZ_CLEAR, "거래처 해제");
}

void CCustomerRecordForm::CFormGrid::department()
{
    label("부서");
    edit(IDC_DEPT);
    button(IDC_DEPT_ADD, "추가");
    button(IDC_DEPT_CLEAR, "해제");
}

void CCustomerRecordForm::CFormGrid::phones(int listHeight)
{
    label("전화번호");
    edit(IDC_NEW_TEL);
    button(IDC_TEL_ADD, "번호추가");
    button(IDC_TEL_DEL, "번호삭제");
    // The list is also kept in m_pPhones, which the add and delete handlers use directly.
    m_form.m_pPhones = new QListWidget(m_parent);
    m_form.m_pPhones->setMaximumHeight(listHeight);
    put(m_form.Add(IDC_PHONES, m_form.m_pPhones), 2);
}

// The address itself is read-only and ReadRecordControls does not read it back, so it changes only
// through a pick, together with its map position. The dong stays editable because it is the search
// text.
void CCustomerRecordForm::CFormGrid::address()
{
    label("주        소");
    edit(IDC_ADDRESS, true, 3);
    // The base dong has no caption of its own beside the address: its hint
    // names it and says how it is looked up.
    QLineEdit* dong = edit(IDC_DONG);
    dong->setPlaceholderText(QStringLiteral("기준동"));
    dong->setToolTip(QStringLiteral("기준동: 동 이름을 입력하고 Enter를 누르면 찾습니다."));
    button(IDC_NEW_ADDR, "새주소");
    button(IDC_OLD_ADDR, "구주소");
    button(IDC_PLACE_SEARCH, "상호");
}

// A radio's position is the pay kind that is stored, so the captions and kPayRadios must keep the
// same order; "카드" at position 5 saves as 5. The button group makes the six exclusive among
// themselves.
void CCustomerRecordForm::CFormGrid::payRadios()
{
    label("결제");
    auto* pay = new QButtonGroup(&m_form);
    const char* payCaptions[] = {"현금", "신용", "전자", "장부", "이체", "카드"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(payCaptions[i]), m_parent);
        pay->addButton(r, i);
        put(m_form.Add(kPayRadios[i], r));
    }
}

void CCustomerRecordForm::CFormGrid::mileageTerms()
{
    // ReadRecordControls converts these texts with toInt, which gives 0 for an empty field. The
    // validator keeps letters from being typed, since they would turn into 0 as well.
    edit(IDC_MILEAGE_BASE)->setValidator(new QIntValidator(&m_form));
    label("원부터");
    edit(IDC_MILEAGE_AMOUNT)->setValidator(new QIntValidator(&m_form));
    combo(IDC_MILEAGE_UNIT, {"원", "%"});
}

void CCustomerRecordForm::CFormGrid::discountTerms()
{
    check(IDC_DISCOUNT_CHECK, "할인 적용");
    edit(IDC_DISCOUNT_BASE)->setValidator(new QIntValidator(&m_form));
    label("원부터");
    edit(IDC_DISCOUNT)->setValidator(new QIntValidator(&m_form));
    combo(IDC_DISCOUNT_UNIT, {"원", "%"});
}

void CCustomerRecordForm::CFormGrid::surcharge()
{
    check(IDC_EXTRA_CHECK, "할증 적용");
    combo(IDC_EXTRA_KIND, {"급송배송", "왕복", "경유"});
    edit(IDC_EXTRA);
    // The units stand in the opposite order to the mileage and discount combos: index 0 is percent
    // here and won there.
    combo(IDC_EXTRA_UNIT, {"%", "원"});
}

void CCustomerRecordForm::CFormGrid::happyCalls()
{
    label("해피콜");
    check(IDC_HAPPY_DISPATCH, "배차시");
    check(IDC_HAPPY_COMPLETE, "완료시");
    check(IDC_HAPPY_ALL, "모두발송");
    check(IDC_HAPPY_NONE, "발송안함");
}

void CCustomerRecordForm::CFormGrid::webLogin()
{
    label("ID:");
    edit(IDC_WEB_ID);
    label("PW:");
    edit(IDC_WEB_PWD)->setEchoMode(QLineEdit::Password);
    button(IDC_WEB_CHECK, "중복확인");
    label("권한");
    // The index is the value of m_nRights, from 0 for "일반" to 2 for "관리자".
    combo(IDC_RIGHTS, {"일반", "부서장", "관리자"});
}

void CCustomerRecordForm::CFormGrid::salesman()
{
    label("영업");
    edit(IDC_SALESMAN, true);
    button(IDC_SALESMAN_SEARCH, "검색");
    button(IDC_SALESMAN_CLEAR, "해제");
}

// The opener is tested once, at the moment of the call, so it has to be set before this runs for
// the three buttons to stay enabled. They must already be built.
void CCustomerRecordForm::DisableUnavailable()
{
    if (!CAddressSearchOpener::open)
        for (int id : {IDC_NEW_ADDR, IDC_OLD_ADDR, IDC_PLACE_SEARCH})
            Control(id)->setEnabled(false);
}

// Copies only what the user can edit here. The business client's name, address, salesman, mileage
// balance and registration data are display only, so their members remain the source. The
// surcharge and price type controls are not read either; a form that uses them has to do so
// itself.
void CCustomerRecordForm::ReadRecordControls()
{
    auto t = [this](int id) { return Ctl<QLineEdit>(id)->text(); };
    auto m = [this](int id) { return Ctl<QPlainTextEdit>(id)->toPlainText(); };
    auto on = [this](int id) { return Ctl<QAbstractButton>(id)->isChecked(); };
    m_strName = t(IDC_NAME);
    m_strMainTel = t(IDC_MAIN_TEL);
    m_strTel = t(IDC_TEL);
    m_strTel2 = t(IDC_TEL2);
    m_strMobile = t(IDC_MOBILE);
    m_strFax = t(IDC_FAX);
    m_strDept = t(IDC_DEPT);
    m_strManager = t(IDC_MANAGER);
    m_strNewTel = t(IDC_NEW_TEL);
    m_strLotDong = t(IDC_DONG);
    m_strMapText = m(IDC_MAP_TEXT);
    m_strSummary = m(IDC_SUMMARY);
    m_strMemo = m(IDC_MEMO);
    // When no radio is checked, the pay kind keeps its earlier value.
    for (int i = 0; i < 6; ++i)
        if (on(kPayRadios[i]))
            m_nPayKind = i;
    m_nMileageBase = t(IDC_MILEAGE_BASE).toInt();
    m_nMileageAmount = t(IDC_MILEAGE_AMOUNT).toInt();
    m_nMileageUnit = Ctl<QComboBox>(IDC_MILEAGE_UNIT)->currentIndex();
    m_bBizMileage = on(IDC_BIZ_MILEAGE);
    m_nDiscountBase = t(IDC_DISCOUNT_BASE).toInt();
    m_nDiscount = t(IDC_DISCOUNT).toInt();
    m_nDiscountUnit = Ctl<QComboBox>(IDC_DISCOUNT_UNIT)->currentIndex();
    m_bDistanceFare = on(IDC_DISTANCE_FARE);
    m_bHappyCallDispatch = on(IDC_HAPPY_DISPATCH);
    m_bHappyCallComplete = on(IDC_HAPPY_COMPLETE);
    m_bHappyCallAll = on(IDC_HAPPY_ALL);
    m_bHappyCallNone = on(IDC_HAPPY_NONE);
    m_strWebID = t(IDC_WEB_ID);
    m_strWebPwd = t(IDC_WEB_PWD);
    // A combo without a selection reports index -1, which is raised to 0, the lowest right.
    m_nRights = std::max(0, Ctl<QComboBox>(IDC_RIGHTS)->currentIndex());
    m_strEmail = t(IDC_EMAIL);
}

// Shows every shared member, including the display-only ones that ReadRecordControls leaves out.
// Edits not yet read into the members are overwritten, so handlers read first.
void CCustomerRecordForm::WriteRecordControls()
{
    auto t = [this](int id, const QString& s) { Ctl<QLineEdit>(id)->setText(s); };
    auto m = [this](int id, const QString& s) {
        // Setting a plain text again would reset the cursor and the undo history, so an unchanged
        // text is left alone.
        if (Ctl<QPlainTextEdit>(id)->toPlainText() != s)
            Ctl<QPlainTextEdit>(id)->setPlainText(s);
    };
    // setChecked does not emit clicked, the signal the handlers are connected to, so writing the
    // checks does not run OnHappyCall or OnBizMileage again.
    auto on = [this](int id, bool b) { Ctl<QAbstractButton>(id)->setChecked(b); };
    t(IDC_ID, QString::number(m_nCustomerID));
    t(IDC_NAME, m_strName);
    t(IDC_MAIN_TEL, m_strMainTel);
    t(IDC_REG_DATE, m_strRegDate);
    t(IDC_USE_COUNT, m_strUseCount);
    t(IDC_TEL, m_strTel);
    t(IDC_TEL2, m_strTel2);
    t(IDC_MOBILE, m_strMobile);
    t(IDC_FAX, m_strFax);
    t(IDC_BIZ_NAME, m_strBizName);
    t(IDC_DEPT, m_strDept);
    t(IDC_MANAGER, m_strManager);
    t(IDC_NEW_TEL, m_strNewTel);
    t(IDC_ADDRESS, m_strAddress);
    t(IDC_DONG, m_strLotDong);
    m(IDC_MAP_TEXT, m_strMapText);
    m(IDC_SUMMARY, m_strSummary);
    m(IDC_MEMO, m_strMemo);
    // The range test guards the array index. A kind outside 0 to 5 leaves the radios as they are.
    if (m_nPayKind >= 0 && m_nPayKind < 6)
        on(kPayRadios[m_nPayKind], true);
    t(IDC_MILEAGE, IntToText(m_nMileage));
    t(IDC_MILEAGE_BASE, QString::number(m_nMileageBase));
    t(IDC_MILEAGE_AMOUNT, QString::number(m_nMileageAmount));
    Ctl<QComboBox>(IDC_MILEAGE_UNIT)->setCurrentIndex(m_nMileageUnit);
    on(IDC_BIZ_MILEAGE, m_bBizMileage);
    t(IDC_DISCOUNT_BASE, QString::number(m_nDiscountBase));
    t(IDC_DISCOUNT, QString::number(m_nDiscount));
    Ctl<QComboBox>(IDC_DISCOUNT_UNIT)->setCurrentIndex(m_nDiscountUnit);
    on(IDC_DISTANCE_FARE, m_bDistanceFare);
    on(IDC_HAPPY_DISPATCH, m_bHappyCallDispatch);
    on(IDC_HAPPY_COMPLETE, m_bHappyCallComplete);
    on(IDC_HAPPY_ALL, m_bHappyCallAll);
    on(IDC_HAPPY_NONE, m_bHappyCallNone);
    t(IDC_WEB_ID, m_strWebID);
    t(IDC_WEB_PWD, m_strWebPwd);
    Ctl<QComboBox>(IDC_RIGHTS)->setCurrentIndex(m_nRights);
    t(IDC_EMAIL, m_strEmail);
    t(IDC_SALESMAN, m_strSalesman);
}

// Call it once, after all the controls listed here exist: a second call would connect each lambda
// again, and one click on the add button would then run OnAddPhone twice.
void CCustomerRecordForm::ConnectRecordButtons()
{
    auto click = [this](int id, auto fn) {
        connect(static_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this, fn);
    };
    click(IDC_TEL_ADD, [this] { OnAddPhone(); });
    click(IDC_TEL_DEL, [this] { OnDeletePhone(); });
    click(IDC_WEB_CHECK, [this] { OnCheckWebID(); });
    click(IDC_BIZ_SEARCH, [this] { OnBizSearch(); });
    click(IDC_BIZ_CLEAR, [this] { OnBizClear(); });
    click(IDC_DEPT_ADD, [this] { OnDeptAdd(); });
    click(IDC_DEPT_CLEAR, [this] { OnDeptClear(); });
    click(IDC_OLD_ADDR, [this] { OnAddressSearch(IDC_OLD_ADDR); });
    click(IDC_NEW_ADDR, [this] { OnAddressSearch(IDC_NEW_ADDR); });
    click(IDC_PLACE_SEARCH, [this] { OnAddressSearch(IDC_PLACE_SEARCH); });
    click(IDC_SALESMAN_SEARCH, [this] { OnSalesmanSearch(); });
    click(IDC_SALESMAN_CLEAR, [this] { OnSalesmanClear(); });
    click(IDC_MILEAGE_USE, [this] { OnMileageUse(); });
    click(IDC_BIZ_MILEAGE, [this] { OnBizMileage(); });
    click(IDC_HAPPY_DISPATCH, [this] { OnHappyCall(HappyDispatch); });
    click(IDC_HAPPY_COMPLETE, [this] { OnHappyCall(HappyComplete); });
    click(IDC_HAPPY_ALL, [this] { OnHappyCall(HappyAll); });
    click(IDC_HAPPY_NONE, [this] { OnHappyCall(HappyNone); });
    click(IDC_DISCOUNT_CHECK, [this] { EnableDiscount(); });
    click(IDC_EXTRA_CHECK, [this] { EnableSurcharge(); });
}

void CCustomerRecordForm::FillPriceTypes()
{
    auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
    combo->clear();
    const QVector<tagCostType>* list = nullptr;
    // These two company codes take the cost items. Any other gets the new cost types, and only
    // when the document lists the company as a new-price one; otherwise list stays null.
    if (m_app.m_nCompanyCode == 640 || m_app.m_nCompanyCode == 967) {
        list = &m_app.m_arrCostItems;
    } else {
        const CPloverDoc* doc = m_app.Document();
        // The record's own company decides, and the program's company stands in while m_nCompanyID
        // is still 0.
        if (doc && doc->IsNewPriceCompany(m_nCompanyID ? m_nCompanyID : m_app.m_nCompanyCode))
            list = &m_app.m_arrNewCostTypes;
    }
    if (list)
        for (const tagCostType& t : *list)
            combo->addItem(t.strName, t.nID);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
    // Visibility follows which list was chosen, not its length: an empty list still shows an empty
    // combo, while no list hides the combo and its caption.
    combo->setVisible(list != nullptr);
    Control(IDC_PRICE_LABEL)->setVisible(list != nullptr);
}

// Changes only the members; the checks show the default after the next write of the controls.
void CCustomerRecordForm::ApplyCompanyHappyCall()
{
    CCustomerRecord::ApplyCompanyHappyCall(m_app.Document(), m_nCompanyID);
}

// Rights apply only under a business client. Without one they fall back to 0 and the combo is
// locked, so a value from an earlier client cannot be saved.
void CCustomerRecordForm::ApplyRightsCombo()
{
    auto* rights = Ctl<QComboBox>(IDC_RIGHTS);
    if (m_nBizID != 0) {
        rights->setEnabled(true);
    } else {
        m_nRights = 0;
        rights->setEnabled(false);
    }
    rights->setCurrentIndex(m_nRights);
}

// Only switches the fields on or off. Their contents stay, and ReadRecordControls reads them in
// either state.
void CCustomerRecordForm::EnableDiscount()
{
    const bool on = Ctl<QAbstractButton>(IDC_DISCOUNT_CHECK)->isChecked();
    for (int id : {IDC_DISCOUNT_BASE, IDC_DISCOUNT, IDC_DISCOUNT_UNIT})
        Control(id)->setEnabled(on);
}

void CCustomerRecordForm::EnableSurcharge()
{
    const bool on = Ctl<QAbstractButton>(IDC_EXTRA_CHECK)->isChecked();
    for (int id : {IDC_EXTRA_KIND, IDC_EXTRA, IDC_EXTRA_UNIT})
        Control(id)->setEnabled(on);
}

// m_pfnRunModal, when set, takes the place of the program's own modal loop, so a caller can supply
// the dialog's result.
int CCustomerRecordForm::RunModal(QDialog& dlg)
{
    return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
}

void CCustomerRecordForm::OnAddPhone()
{
    readControls();
    // The number is stored at once under the customer's id, so a new record with id 0 has nothing
    // to attach it to.
    if (m_nCustomerID == 0) {
        AfxMessageBox(QStringLiteral("선택된 고객이 없습니다"), MB_ICONWARNING);
        return;
    }
    // The length is that of the text as typed, before StripPhone runs: 7 characters are refused
    // and 8 pass, separators included.
    if (m_strNewTel.size() <= 7) {
        AfxMessageBox(QStringLiteral("전화번호는 8자이상입니다."), MB_ICONWARNING);
        return;
    }
    const QString number = StripPhone(m_strNewTel);
    const CResult<int> r = CCustomerService(m_app).AddCustomerPhone(m_nCustomerID, number, m_nCompanyID);
    if (!r) {
        AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    // The list shows the stripped number that was sent, because OnDeletePhone later sends the
    // item's text to the service.
    m_pPhones->addItem(number);
    m_strNewTel.clear();
    writeControls();
}

void CCustomerRecordForm::OnDeletePhone()
{
    QListWidgetItem* item = m_pPhones->currentItem();
    // A list can have a current item that is not selected, so both are tested before anything is
    // deleted.
    if (!item || !item->isSelected()) {
        AfxMessageBox(QStringLiteral("전화번호를 선택해주세요"), MB_ICONWARNING);
        return;
    }
    const CResult<> r = CCustomerService(m_app).DeleteCustomerPhone(m_nCustomerID, item->text(), m_nCompanyID);
    if (!r) {
        AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    // takeItem hands ownership to the caller, hence the delete. It runs only after the service has
    // agreed, so the list does not lose a number that is still stored; item must not be used
    // afterwards.
    delete m_pPhones->takeItem(m_pPhones->row(item));
    // The other fields are read before the write below, so text typed there survives the clearing
    // of the number field.
    readControls();
    m_strNewTel.clear();
    writeControls();
}

void CCustomerRecordForm::OnCheckWebID()
{
    readControls();
    if (m_strWebID.isEmpty()) {
        AfxMessageBox(QStringLiteral("ID를 먼저 입력해주세요"), MB_ICONWARNING);
        return;
    }
    const CResult<bool> taken = CCustomerService(m_app).IsWebIDTaken(m_strWebID);
    // This tests whether the call succeeded; the answer itself is in taken.Value().
    if (!taken) {
        // The call failed (and said so): the id stays unchecked.
        m_bWebIDChecked = false;
        return;
    }
    // SaveRefusal lets a changed id through only with this flag on, so a taken id keeps the save
    // blocked.
    m_bWebIDChecked = !taken.Value();
    AfxMessageBox(taken.Value() ? QStringLiteral("중복된 ID입니다") : QStringLiteral("사용 가능한 ID입니다"),
                  MB_ICONWARNING);
}

// Sets the members alone; OnBizSearch writes the controls once its dialog has closed.
void CCustomerRecordForm::OnBizPicked(int bizID, const QString& name)
{
    m_nBizID = bizID;
    m_strBizName = name;
}

void CCustomerRecordForm::OnBizSearch()
{
    readControls();
    CDlgFindBiz dlg(m_app, this, this);
    dlg.m_nCompanyID = m_nCompanyID;
    dlg.m_nCustomerID = m_nCustomerID;
    dlg.OnInitDialog();
    // A cancelled search returns before the department and rights are touched.
    if (RunModal(dlg) != QDialog::Accepted)
        return;
    // Under a client the department is chosen with OnDeptAdd, so the typed one is emptied and its
    // field locked, and rights become available. Without a client the department is free text
    // again and rights return to 0.
    if (m_nBizID != 0) {
        m_nDeptID = 0;
        m_strDept.clear();
        Control(IDC_DEPT)->setEnabled(false);
        Control(IDC_RIGHTS)->setEnabled(true);
    } else {
        m_nRights = 0;
        Control(IDC_RIGHTS)->setEnabled(false);
        Control(IDC_DEPT)->setEnabled(true);
    }
    writeControls();
}

// Brings the form back to the state of a customer without a client: department typed freely,
// rights 0 and locked. The manager is emptied along with the client.
void CCustomerRecordForm::OnBizClear()
{
    readControls();
    m_nBizID = 0;
    m_strBizName.clear();
    m_strDept.clear();
    m_strManager.clear();
    m_nRights = 0;
    Control(IDC_RIGHTS)->setEnabled(false);
    Control(IDC_DEPT)->setEnabled(true);
    writeControls();
}

void CCustomerRecordForm::OnDeptAdd()
{
    readControls();
    // Departments are looked up within a business client, so one has to be chosen first.
    if (m_nBizID == 0) {
        AfxMessageBox(QStringLiteral("거래처가 선택되지 않았습니다."));
        return;
    }
    CDlgFindPlace dlg(m_app, this, this);
    dlg.m_strSearch = m_strDept;
    dlg.m_nBizID = m_nBizID;
    dlg.m_nCompanyID = m_nCompanyID;
    dlg.OnInitDialog();
    RunModal(dlg);
    m_nDeptID = dlg.m_nDeptID;
    writeControls();
}

// The business client stays; only the link to its department goes.
void CCustomerRecordForm::OnDeptClear()
{
    readControls();
    m_nDeptID = 0;
    m_strDept.clear();
    writeControls();
}

void CCustomerRecordForm::OnAddressSearch(int buttonId)
{
    readControls();
    if (!m_pfnAddressSearch)
        return;
    CAddressSearch a;
    a.strSearch = m_strLotDong;
    // The search starts from the dong text, and this call can still adjust it for the button that
    // was pressed.
    PrepareAddressSearch(a, buttonId);
    if (!m_pfnAddressSearch(a))
        return;
    // Runs before any member changes, so a rejected pick leaves the record exactly as it was.
    if (!AddressUsable(a))
        return;
    m_strAddress = a.strAddress;
    m_nPosX = a.nX;
    m_nPosY = a.nY;
    m_strLotDong = a.strDong;
    m_strSido = a.strProvince;
    m_strGugun = a.strDistrict;
    // At this point the address, position and district are new, but the directions still hold the
    // old text; keep that order if AddressApplied relies on either.
    AddressApplied();
    m_strMapText = DirectionsAfterPick(m_strMapText, a.strAddress, a.strSubAddress, DirectionsWithPlace(buttonId));
    writeControls();
}

// Looks the typed dong up in the word list. Several hits open the list for a choice, no hit falls
// back to the new-address search, and a single hit opens neither window here.
void CCustomerRecordForm::OnDongEnter()
{
    readControls();
    QWidget* edit = Control(IDC_DONG);
    if (!m_pFindWord) {
        m_pFindWord = new CDlgFindWord(this, this);
        m_pFindWord->Create();
        // The window is placed just below the dong field, in screen coordinates, and only when it
        // is first created; later lookups reuse it after clearing it.
        m_pFindWord->move(edit->mapToGlobal(QPoint(0, edit->height())));
    } else {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
        m_pFindWord->setFocus();
    }
    m_pFindWord->SetCompany(m_app.m_nCompanyCode);
    m_pFindWord->m_strKind = FindWordKind();
    const int hits = m_pFindWord->SearchUserData(m_strLotDong);
    if (hits > 1) {
        m_pFindWord->show();
        m_pFindWord->List()->setFocus();
        m_pFindWord->FollowParent();
    } else if (hits == 0) {
        OnAddressSearch(IDC_NEW_ADDR);
    }
}

void CCustomerRecordForm::OnAddressPicked()
{
    if (!m_pFindWord)
        return;
    // The window is put away even when no row is selected, and only then is the selection
    // examined.
    m_pFindWord->hide();
    m_pFindWord->StopFollowParent();
    const CDlgFindWord::tagRow* row = m_pFindWord->SelectedRow();
    if (!row)
        return;
    readControls();
    m_nPosX = row->pos.x;
    m_nPosY = row->pos.y;
    m_strSido = row->strSido;
    m_strGugun = row->strSigungu;
    m_strLotDong = row->strDong;
    m_nDongCode = row->nDongCode;
    // The dong goes in front without braces, unlike the prefix of an address search: "정문" becomes
    // "역삼동 정문".
    m_strMapText = m_strLotDong + QLatin1Char(' ') + m_strMapText;
    m_strAddress = m_strSido + QLatin1Char(' ') + m_strGugun + QLatin1Char(' ') + m_strLotDong;
    // The old lot numbers belonged to the previous dong, so they are emptied.
    m_strLotMain.clear();
    m_strLotSub.clear();
    writeControls();
    // Called last, so that it finds both the members and the controls up to date.
    DongPicked();
}

void CCustomerRecordForm::OnSalesmanSearch()
{
    CDlgSalesman dlg(m_app, this);
    dlg.m_nCustomerID = m_nCustomerID;
    dlg.OnInitDialog();
    if ((m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg)) != QDialog::Accepted)
        return;
    m_nSalesmanID = dlg.m_nSalesmanID;
    m_strSalesman = dlg.m_strName;
    // Only this one field is written, so typing in the other fields needs no read beforehand.
    Ctl<QLineEdit>(IDC_SALESMAN)->setText(m_strSalesman);
}

void CCustomerRecordForm::OnSalesmanClear()
{
    // The change reaches the service right away and cancelling the form does not undo it, so it is
    // confirmed first, with No as the default button.
    if (ShowMessageBox(QStringLiteral("고객 영업사원설정이 해제 됩니다. 계속하시겠습니까?"), QStringLiteral("경고"),
                       MB_YESNO | MB_DEFBUTTON2)
        != IDYES)
        return;
    // Salesman 0 stands for none, and a result of 1 is the only one taken as success.
    if (CCustomerService(m_app).SetSalesman(m_nCustomerID, 0, m_app.m_nUserID) == 1) {
        AfxMessageBox(QStringLiteral("영업사원 적용이 해제 되었습니다."));
        m_strSalesman.clear();
        Ctl<QLineEdit>(IDC_SALESMAN)->clear();
    } else {
        AfxMessageBox(QStringLiteral("영업사원 해제 실패했습니다."));
    }
}

QString CCustomerRecordForm::MileageUsedText(int mileage) const
{
    return IntToText(mileage);
}

void CCustomerRecordForm::OnMileageUse()
{
    CDlgMileage dlg(m_app, this);
    dlg.m_nCustomerID = m_nCustomerID;
    dlg.OnInitDialog();
    RunModal(dlg);
    // The balance is taken from the dialog however it was closed.
    m_nMileage = dlg.m_nMileage;
    Ctl<QLineEdit>(IDC_MILEAGE)->setText(MileageUsedText(m_nMileage));
    MileageChanged();
}

void CCustomerRecordForm::OnBizMileage()
{
    auto* box = Ctl<QAbstractButton>(IDC_BIZ_MILEAGE);
    m_bBizMileage = box->isChecked();
    // Unticking the box, a new record or a balance of 0 only changes the flag, as there is nothing
    // to move.
    if (!m_bBizMileage || m_nCustomerID <= 0 || m_nMileage == 0)
        return;
    if (ShowMessageBox(QStringLiteral("현재고객의 적립금이 해당 거래처로 이동하게 됩니다.\n 해당 거래처로 적립금 이동 후 거래처 "
                                      "적립을 취소 하시면 적립금이 자동으로 복구 되지 않습니다.\n계속 진행하시겠습니까?"),
                       QString(), MB_YESNO | MB_DEFBUTTON2)
        != IDYES) {
        // The click has already ticked the box, so a refusal must untick it along with the member.
        box->setChecked(false);
        m_bBizMileage = false;
        return;
    }
    CCustomerService service(m_app);
    const int moved = service.MoveMileageToBiz(m_nCustomerID, m_app.m_nUserID);
    // -1 has to be tested before the general failure, because it is below 1 too. A result of 0
    // reports failure, and 5000 reports 5000 moved.
    if (moved == -1) {
        AfxMessageBox(QStringLiteral("고객이 소속된 거래처가 없습니다. 거래처등록을 먼저하세요!!"));
    } else if (moved < 1) {
        AfxMessageBox(QStringLiteral("거래처로 충전금 이동이 실패 했습니다."));
    } else {
        AfxMessageBox(QStringLiteral("적립금 %1 을 이동하였습니다.").arg(moved));
    }
    if (moved < 1) {
        box->setChecked(false);
        m_bBizMileage = false;
        return;
    }
    // The balance shown is read again: the move emptied it.
    const auto owner = service.MileageOwner(m_nCustomerID, 0);
    // If this read fails, the field goes on showing the balance from before the move.
    if (owner) {
        m_nMileage = owner->nBalance;
        Ctl<QLineEdit>(IDC_MILEAGE)->setText(IntToText(m_nMileage));
        MileageChanged();
    }
}

// The read brings the clicked box's new state into its member, which OnHappyCallChanged works
// from, and the write shows the boxes it changed. With only "배차시" on, ticking "모두발송" turns "완료시"
// on as well.
void CCustomerRecordForm::OnHappyCall(HappyCheck which)
{
    readControls();
    OnHappyCallChanged(which);
    writeControls();
}
