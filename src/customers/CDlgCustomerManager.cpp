/*
 * Runs the editing dialog for a business client: the form on the left holds the client's own
 * record, the grid on the right lists the customers who belong to it. Values live in member
 * variables; readControls copies most of the form into them and writeControls copies them back,
 * while combos and mileage kind boxes go through TakeSaveControls and the loading code. A caller
 * sets the ids and then runs OnInitDialog before showing the dialog. Handlers that act on typed
 * text call readControls first, since a later writeControls would otherwise put older values over
 * it. CCustomerService does the loading and saving, and LoadMembers rebuilds the grid.
 */
#include "customers/CDlgCustomerManager.h"

#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindBiz.h"
#include "controls/CDlgFindWord.h"
#include "controls/CLookupOpeners.h"
#include "controls/CMessageRecordItemBOOL.h"
#include "controls/CRecordBizCustomer.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CDlgCustomerFind.h"
#include "customers/CDlgCustomerInfo2.h"
#include "customers/CDlgMileage.h"
#include "document/CPloverDoc.h"
#include "platform/CReportColumn.h"
#include "platform/CReportControl.h"
#include "platform/CReportModel.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

namespace {

// The index is the value kept in m_nTradeKind and also the offset from ID_TRADE_KIND_FIRST in the
// menu, so changing the order changes what existing records show.
const char* const kPayKindNames[6] = {"현금", "신용", "전자", "장부", "송금", "카드"};
// Index 0 is an amount and 1 a percentage. OnSave relies on this when it limits the discount to
// 100 for kind 1.
const char* const kDiscountKindNames[2] = {"금액", "비율"};
// Sunday comes first, so a stored limit day of 1 means Sunday and 7 means Saturday when the limit
// runs by week.
const char* const kWeekdays[7] = {"일요일", "월요일", "화요일", "수요일", "목요일", "금요일", "토요일"};
// Runs parallel to kMileageKindMasks and to the captions in BuildControls: entry i in each stands
// for the same payment kind, so the three must be reordered together.
constexpr int kKindChecks[4] = {CDlgCustomerManager::IDC_KIND_CASH, CDlgCustomerManager::IDC_KIND_CREDIT,
                                CDlgCustomerManager::IDC_KIND_TRANSFER, CDlgCustomerManager::IDC_KIND_CARD};
// The position in the array is the stored m_nTaxMode: 0 no invoice, 1 tax added on top, 2 tax
// included.
constexpr int kTaxRadios[3] = {CDlgCustomerManager::IDC_TAX_NONE, CDlgCustomerManager::IDC_TAX_EXTRA,
                               CDlgCustomerManager::IDC_TAX_INCLUDED};
// The position is the stored m_nCouponMode, 0 for giving coupons and 1 for deducting them.
constexpr int kCouponRadios[2] = {CDlgCustomerManager::IDC_COUPON_GIVE, CDlgCustomerManager::IDC_COUPON_DEDUCT};

// Ties a clickable label to its plain caption, which is kept apart from the displayed text because
// that text may carry a tick mark.
struct LabelSpec {
    int id;
    const char* caption;
};
// An id listed here also needs a case in LabelFlag; without one, a click on the label finds no
// flag and toggles nothing.
constexpr LabelSpec kLabels[7] = {
    {CDlgCustomerManager::IDC_SET_DISCOUNT_KIND, "할인구분"}, {CDlgCustomerManager::IDC_SET_DISCOUNT_BASE, "할인기준"},
    {CDlgCustomerManager::IDC_SET_TRADE_KIND, "거래구분"},    {CDlgCustomerManager::IDC_SET_ADDRESS, "주소"},
    {CDlgCustomerManager::IDC_SET_MAP_TEXT, "약도"},          {CDlgCustomerManager::IDC_SET_MEMO, "메모"},
    {CDlgCustomerManager::IDC_SET_SUMMARY, "적요"},
};

// The check images: 0 none, 1 an empty box, 2 a ticked box.
QVector<QIcon> CheckIcons()
{
    QVector<QIcon> icons;
    for (int i = 0; i < 3; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        // Image 0 stays fully transparent, so a cell that uses it shows nothing while the
        // numbering still starts at 0.
        if (i > 0) {
            QPainter p(&pixmap);
            p.setPen(QColor(0x40, 0x40, 0x40));
            p.setBrush(Qt::white);
            p.drawRect(2, 2, 11, 11);
            if (i == 2) {
                p.setPen(QPen(QColor(0, 0x80, 0), 2));
                p.drawLine(4, 8, 7, 11);
                p.drawLine(7, 11, 12, 4);
            }
        }
        icons.push_back(QIcon(pixmap));
    }
    return icons;
}

// Changes the row's flag and its check cell together. CheckedRows reads the flag and the user sees
// the cell, so setting one alone would make bulk actions disagree with the screen. The caller
// redraws the grid, which lets OnCheckAll change many rows with a single redraw.
void SetTick(CRecordBizCustomer* row, bool ticked)
{
    row->m_bChecked = ticked;
    if (auto* cell = dynamic_cast<CMessageRecordItemBOOL*>(row->GetItem(0)))
        cell->SetValue(ticked ? 1 : 0, 1, 2);
}

} // namespace

// Builds the widgets but loads no data, because the ids that decide between a new and an existing
// client are set on the object after construction. OnInitDialog does the loading.
CDlgCustomerManager::CDlgCustomerManager(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("CDlgCustomerManager"));
    setWindowTitle(QString::fromUtf8(kCaptionNew));
    setSizeGripEnabled(true);
    resize(900, 640);
    BuildControls();
}

CDlgCustomerManager::~CDlgCustomerManager() = default;

// Registers a widget under its id so that Ctl and Control can find it and eventFilter can map it
// back. The caller still has to place it in a layout.
QWidget* CDlgCustomerManager::Add(int id, QWidget* w)
{
    w->setObjectName(QString::number(id));
    m_controls.insert(id, w);
    return w;
}

// Creates the widgets first and wires them afterwards, since menus and signal connections look
// controls up by id and need them registered through Add. The row counter advances by hand, so a
// new form line needs its own increment to avoid landing on the previous one.
void CDlgCustomerManager::BuildControls()
{
    auto* outer = new QHBoxLayout(this);
    auto* form = new QGridLayout;
    outer->addLayout(form, 0);
    int row = 0;
    auto label = [this, form](const char* text, int r, int c) {
        form->addWidget(new QLabel(QString::fromUtf8(text), this), r, c);
    };
    // The digit validator limits typing to whole numbers from 0 to 2147483647, the largest 32-bit
    // int. It does not restrict setText, so values loaded from a record are shown as they are.
    auto edit = [this](int id, bool readOnly = false, bool digits = false) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(readOnly);
        if (digits)
            e->setValidator(new QIntValidator(0, 2147483647, e));
        Add(id, e);
        return e;
    };
    // Tab moves to the next field instead of inserting a tab character. Enter is caught by
    // eventFilter and moves on as well, so typing Enter does not add a line here.
    auto text = [this](int id) {
        auto* e = new QPlainTextEdit(this);
        e->setFixedHeight(44);
        e->setTabChangesFocus(true);
        Add(id, e);
        return e;
    };
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of them. Turning this off leaves Enter to eventFilter.
    auto button = [this](int id, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setAutoDefault(false);
        Add(id, b);
        return b;
    };
    auto combo = [this](int id, std::initializer_list<const char*> items) {
        auto* c = new QComboBox(this);
        for (const char* i : items)
            c->addItem(QString::fromUtf8(i));
        Add(id, c);
        return c;
    };
    // The seven labels that mark the fields 고객정보 일괄변경 copies.
    auto flagLabel = [this](int id) {
        auto* l = new QLabel(this);
        for (const LabelSpec& s : kLabels)
            if (s.id == id)
                m_labelCaptions.insert(id, QString::fromUtf8(s.caption));
        // Reads the caption back from m_labelCaptions, the same source OnToggleLabel uses, so the
        // first text and later ones are built from one string.
        l->setText(m_labelCaptions.value(id));
        // A QLabel does not paint its own background by default; without this the palette colour
        // set below would not show.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor(kLabelRed, kLabelGreen, kLabelBlue));
        l->setPalette(pal);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        Add(id, l);
        return l;
    };

    label("거래처명", row, 0);
    form->addWidget(edit(IDC_NAME), row, 1);
    form->addWidget(button(IDC_SEARCH, "검색"), row, 2);
    label("소속사", row, 3);
    form->addWidget(combo(IDC_COMPANY, {}), row, 4, 1, 2);
    ++row;
    label("대표자", row, 0);
    form->addWidget(edit(IDC_OWNER), row, 1);
    label("담당자", row, 3);
    form->addWidget(edit(IDC_MANAGER), row, 4, 1, 2);
    ++row;
    label("전화번호", row, 0);
    form->addWidget(edit(IDC_TEL), row, 1);
    label("팩스번호", row, 3);
    form->addWidget(edit(IDC_FAX), row, 4, 1, 2);
    ++row;
    form->addWidget(flagLabel(IDC_SET_DISCOUNT_KIND), row, 0);
    form->addWidget(button(IDC_DISCOUNT_KIND, ""), row, 1);
    form->addWidget(edit(IDC_DISCOUNT, false, true), row, 2);
    form->addWidget(flagLabel(IDC_SET_DISCOUNT_BASE), row, 3);
    form->addWidget(edit(IDC_DISCOUNT_BASE, false, true), row, 4);
    label("이상", row, 5);
    ++row;
    form->addWidget(flagLabel(IDC_SET_TRADE_KIND), row, 0);
    form->addWidget(button(IDC_TRADE_KIND, ""), row, 1);
    label("동명", row, 3);
    form->addWidget(edit(IDC_DONG, true), row, 4, 1, 2);
    ++row;
    label("거래요금", row, 0);
    // The widget is created apart from the layout call because Add returns a plain QWidget
    // pointer, which is enough for addWidget.
    auto* distance = new QCheckBox(QStringLiteral("거리요금제 적용"), this);
    form->addWidget(Add(IDC_DISTANCE_FARE, distance), row, 1, 1, 2);
    ++row;
    label("등록일", row, 0);
    form->addWidget(edit(IDC_REG_DATE, true), row, 1);
    label("등록자", row, 3);
    form->addWidget(edit(IDC_REG_USER, true), row, 4, 1, 2);
    ++row;
    label("적립잔액", row, 0);
    QLineEdit* balance = edit(IDC_MILEAGE, true);
    balance->setAlignment(Qt::AlignRight);
    form->addWidget(balance, row, 1);
    form->addWidget(button(IDC_MILEAGE_APPLY, "적립금 적용"), row, 2);
    label("적립기준", row, 3);
    form->addWidget(edit(IDC_MILEAGE_BASE, false, true), row, 4);
    label("이상", row, 5);
    ++row;
    label("적립금액", row, 0);
    form->addWidget(edit(IDC_MILEAGE_AMOUNT, false, true), row, 1);
    form->addWidget(combo(IDC_MILEAGE_UNIT, {}), row, 2);
    label("적립타입", row, 3);
    // Captions follow the order of kKindChecks, so box i gets caption i and later mask i.
    auto* kinds = new QHBoxLayout;
    const char* const kindCaptions[4] = {"현금", "신용", "이체신용", "카드"};
    for (int i = 0; i < 4; ++i)
        kinds->addWidget(Add(kKindChecks[i], new QCheckBox(QString::fromUtf8(kindCaptions[i]), this)));
    form->addLayout(kinds, row, 4, 1, 2);
    ++row;
    label("제한금액", row, 0);
    form->addWidget(edit(IDC_LIMIT_AMOUNT, false, true), row, 1);
    label("원", row, 2);
    label("제한방식", row, 3);
    // The item order gives the stored limit mode: 0 by month, 1 by week. FillLimitDays picks its
    // day list from the same numbers.
    form->addWidget(combo(IDC_LIMIT_MODE, {"월단위", "주단위"}), row, 4);
    form->addWidget(combo(IDC_LIMIT_DAY, {}), row, 5);
    ++row;
    form->addWidget(flagLabel(IDC_SET_ADDRESS), row, 0);
    form->addWidget(text(IDC_ADDRESS), row, 1, 1, 5);
    ++row;
    auto* lot = new QHBoxLayout;
    lot->addWidget(edit(IDC_LOT_DONG));
    lot->addWidget(edit(IDC_LOT_MAIN, false, true));
    lot->addWidget(new QLabel(QStringLiteral("번 -"), this));
    lot->addWidget(edit(IDC_LOT_SUB, false, true));
    lot->addWidget(new QLabel(QStringLiteral("지"), this));
    lot->addWidget(button(IDC_LOT_SEARCH, "지번"));
    lot->addWidget(button(IDC_POSITION, ""));
    form->addLayout(lot, row, 1, 1, 5);
    ++row;
    form->addWidget(flagLabel(IDC_SET_MAP_TEXT), row, 0);
    form->addWidget(text(IDC_MAP_TEXT), row, 1, 1, 5);
    ++row;
    form->addWidget(flagLabel(IDC_SET_MEMO), row, 0);
    form->addWidget(text(IDC_MEMO), row, 1, 1, 5);
    ++row;
    form->addWidget(flagLabel(IDC_SET_SUMMARY), row, 0);
    form->addWidget(text(IDC_SUMMARY), row, 1, 1, 5);
    ++row;
    label("세적용", row, 0);
    auto* tax = new QHBoxLayout;
    // Radio buttons with the same parent exclude one another by default. The tax and coupon
    // buttons are all children of this dialog, so without separate groups choosing a coupon mode
    // would clear the tax mode.
    auto* taxGroup = new QButtonGroup(this);
    const char* const taxCaptions[3] = {"발행안함", "별도", "포함"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(taxCaptions[i]), this);
        taxGroup->addButton(r);
        tax->addWidget(Add(kTaxRadios[i], r));
    }
    form->addLayout(tax, row, 1, 1, 2);
    label("쿠폰", row, 3);
    auto* coupon = new QHBoxLayout;
    auto* couponGroup = new QButtonGroup(this);
    const char* const couponCaptions[2] = {"지급", "공제"};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(couponCaptions[i]), this);
        couponGroup->addButton(r);
        coupon->addWidget(Add(kCouponRadios[i], r));
    }
    form->addLayout(coupon, row, 4, 1, 2);
    ++row;
    label("퀵(쿠폰)", row, 0);
    form->addWidget(edit(IDC_QUICK_COUPON_BASE, false, true), row, 1);
    form->addWidget(edit(IDC_QUICK_COUPON_VALUE, false, true), row, 2);
    label("화물(쿠폰)", row, 3);
    form->addWidget(edit(IDC_CARGO_COUPON_BASE, false, true), row, 4);
    form->addWidget(edit(IDC_CARGO_COUPON_VALUE, false, true), row, 5);
    ++row;
    // The quick and cargo discounts are carried through, not shown.
    for (int id : {IDC_QUICK_DC, IDC_CARGO_DC})
        edit(id, false, true)->hide();
    // Hidden widgets stay registered in m_controls, so readControls, writeControls and the
    // percentage checks in OnSave work on them like on visible ones. Index 0 is an amount in won,
    // 1 a percentage.
    combo(IDC_QUICK_DC_UNIT, {"원", "%"})->hide();
    combo(IDC_CARGO_DC_UNIT, {"원", "%"})->hide();

    auto* buttons = new QGridLayout;
    buttons->addWidget(button(IDC_SAVE, "저장"), 0, 0);
    buttons->addWidget(button(IDC_NEW_CUSTOMER, "신규고객추가"), 0, 1);
    buttons->addWidget(button(IDC_EXCLUDE, "고객제외"), 0, 2);
    buttons->addWidget(button(IDC_FARE_ADD, "요금등록"), 0, 3);
    buttons->addWidget(button(IDC_FARE_COPY, "요금복사"), 1, 0);
    buttons->addWidget(button(IDC_ADD_EXISTING, "기등록고객 일괄추가"), 1, 1);
    buttons->addWidget(button(IDC_BULK_CHANGE, "고객정보 일괄변경"), 1, 2);
    buttons->addWidget(button(IDC_TAX_INFO, "전자세금계산서\n정보설정"), 1, 3);
    buttons->addWidget(button(IDC_DEPT_ADD, "부서 추가"), 2, 0);
    form->addLayout(buttons, row, 0, 1, 6);
    // The empty row below the buttons takes up the spare height, so the form lines keep their size
    // when the dialog is enlarged.
    form->setRowStretch(row + 1, 1);

    auto* right = new QGridLayout;
    outer->addLayout(right, 1);
    right->addWidget(Add(IDC_CHECK_ALL, new QCheckBox(QStringLiteral("전체"), this)), 0, 0);
    m_pGrid = new CReportControl(this);
    Add(IDC_GRID, m_pGrid);
    // The model is handed the address of the list, so the icons are kept in a member that lasts as
    // long as the dialog rather than in a local variable.
    m_icons = CheckIcons();
    m_pGrid->GetModel()->SetImageList(&m_icons);
    m_pGrid->SetSortOnHeaderClick(false);
    struct Col {
        const char* caption;
        int width;
    };
    // Column numbers are used as bare indexes elsewhere: SetTick and OnGridClick expect the check
    // cell at 0, and the refusal messages take the customer's name from 2. Moving a column means
    // changing those places too.
    const Col cols[8] = {{"체크", 18}, {"No", 50},       {"고객명", 70}, {"전화번호", 80},
                         {"부서명", 80}, {"담당/직위", 80}, {"거래", 80},   {"메모", 180}};
    for (int i = 0; i < 8; ++i)
        m_pGrid->AddColumn(new CReportColumn(i, QString::fromUtf8(cols[i].caption), cols[i].width, i != 0));
    right->addWidget(m_pGrid, 1, 0);
    right->setRowStretch(1, 1);

    // The drop-down buttons and their menus.
    auto menuButton = [this](int id, int firstCommand, const char* const* names, int count) {
        auto* b = Ctl<QPushButton>(id);
        auto* menu = new QMenu(b);
        for (int i = 0; i < count; ++i) {
            QAction* a = menu->addAction(QString::fromUtf8(names[i]));
            // A separate constant for each pass is captured by value, so every menu entry keeps
            // its own number after the loop has moved on.
            const int command = firstCommand + i;
            connect(a, &QAction::triggered, this, [this, command] { OnMenuCommand(command); });
        }
        b->setMenu(menu);
    };
    menuButton(IDC_TRADE_KIND, ID_TRADE_KIND_FIRST, kPayKindNames, 6);
    menuButton(IDC_DISCOUNT_KIND, ID_DISCOUNT_KIND_FIRST, kDiscountKindNames, 2);

    // Takes handlers without parameters or results, which is why OnSave, returning bool, is
    // connected through OnSaveClicked.
    auto onClick = [this](int id, void (CDlgCustomerManager::*handler)()) {
        connect(Ctl<QPushButton>(id), &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    onClick(IDC_SAVE, &CDlgCustomerManager::OnSaveClicked);
    onClick(IDC_NEW_CUSTOMER, &CDlgCustomerManager::OnNewCustomer);
    onClick(IDC_EXCLUDE, &CDlgCustomerManager::OnExclude);
    onClick(IDC_FARE_ADD, &CDlgCustomerManager::OnFareAdd);
    onClick(IDC_ADD_EXISTING, &CDlgCustomerManager::OnAddExisting);
    onClick(IDC_BULK_CHANGE, &CDlgCustomerManager::OnBulkChange);
    onClick(IDC_SEARCH, &CDlgCustomerManager::OnBizSearch);
    onClick(IDC_MILEAGE_APPLY, &CDlgCustomerManager::OnMileageApply);
    onClick(IDC_LOT_SEARCH, &CDlgCustomerManager::OnLotSearch);
    onClick(IDC_DEPT_ADD, &CDlgCustomerManager::OnDeptAdd);
    // 요금복사 does nothing.
    onClick(IDC_TAX_INFO, &CDlgCustomerManager::OnTaxInfo);
    // The activated signal comes from a user's choice and not from setCurrentIndex. Loading a
    // record therefore does not run OnLimitModeChanged, which would reset the loaded limit day to
    // 1.
    connect(Ctl<QComboBox>(IDC_LIMIT_MODE), &QComboBox::activated, this, [this](int) { OnLimitModeChanged(); });
    // Uses clicked rather than a state-change signal, because writeControls also sets this box.
    // With toggled, clearing the box in code would run OnCheckAll and untick the rows.
    connect(Ctl<QCheckBox>(IDC_CHECK_ALL), &QCheckBox::clicked, this, [this] { OnCheckAll(); });
    connect(m_pGrid, &CReportControl::rowClicked, this,
            [this](CReportRecord* record, CReportColumn* column) { OnGridClick(record, column); });
    connect(m_pGrid, &CReportControl::rowDblClicked, this,
            [this](CReportRecord* record, CReportColumn*) { OnGridDblClick(record); });

    // Enter: 검색 in the name, the address popup in the lot dong, Tab elsewhere.
    for (QWidget* w : m_controls)
        w->installEventFilter(this);
    // The tree view inside the grid is a widget of its own and is not in m_controls, so the loop
    // above does not cover it although it is the one that gets the keys.
    m_pGrid->GetView()->installEventFilter(this);
}

// Uses m_pfnRunModal when one is set and the application's runner otherwise. The customer dialogs
// opened from here receive the same function, so nested dialogs are run the same way.
int CDlgCustomerManager::RunModal(QDialog& dlg)
{
    return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
}

// Expects the ids, the company and any preset values to be in the members already. The combos are
// set one by one because writeControls leaves them alone; it runs last, when prefilled values are
// in place, and shows the remaining fields.
void CDlgCustomerManager::OnInitDialog()
{
    Ctl<QComboBox>(IDC_CARGO_DC_UNIT)->setCurrentIndex(m_nCargoDCUnit);
    Ctl<QComboBox>(IDC_QUICK_DC_UNIT)->setCurrentIndex(m_nQuickDCUnit);
    Ctl<QComboBox>(IDC_LIMIT_MODE)->setCurrentIndex(m_nLimitMode);
    // Needs m_nLimitMode to be settled, since the mode decides whether the list holds weekdays or
    // days of the month.
    FillLimitDays();
    if (m_nBizID != 0) {
        setWindowTitle(QString::fromUtf8(kCaptionEdit));
        // Control returns a plain QWidget, so the caption is set through Qt's text property
        // instead of a cast to QPushButton.
        Control(IDC_SAVE)->setProperty("text", QStringLiteral("수정"));
        LoadMembers(m_nBizID);
    }
    // The two entries must exist before an index is chosen, and PrefillFromCustomer further down
    // selects one of them too.
    auto* unit = Ctl<QComboBox>(IDC_MILEAGE_UNIT);
    unit->clear();
    unit->addItem(QStringLiteral("%"));
    unit->addItem(QStringLiteral("원"));
    unit->setCurrentIndex(m_nMileageUnit);
    for (int i = 0; i < 4; ++i)
        Ctl<QCheckBox>(kKindChecks[i])->setChecked((m_nMileagePayKinds & kMileageKindMasks[i]) != 0);
    FillCompanies();
    // Companions other parts build: their buttons wait for them.
    Control(IDC_FARE_ADD)->setEnabled(bool(CLookupOpeners::bizCostTable));
    Control(IDC_DEPT_ADD)->setEnabled(bool(CLookupOpeners::placeInfo));
    // Prefilling is for a new client started from a customer. An existing client keeps its own
    // record even when a source customer id is set.
    if (m_nBizID == 0 && m_nSourceCustomerID != 0)
        PrefillFromCustomer();
    writeControls();
}

// Lists the user's own company first and then the others, with each id stored as item data. With
// own company 3 and a document holding 1, 2 and 3, the order is 3, 1, 2, and a client of company 2
// selects index 2.
void CDlgCustomerManager::FillCompanies()
{
    auto* combo = Ctl<QComboBox>(IDC_COMPANY);
    combo->clear();
    const CPloverDoc* doc = m_app.Document();
    // Falls back to the number as text when there is no document or no matching company, so the
    // first entry has a visible caption in those cases too.
    auto nameOf = [doc](int id) -> QString {
        if (doc)
            for (const CObjCompany* c : doc->m_arrOurCompany)
                if (c && c->m_nCompanyID == id)
                    return c->m_strName;
        return QString::number(id);
    };
    combo->addItem(nameOf(m_app.m_nCompanyCode), m_app.m_nCompanyCode);
    if (doc)
        for (const CObjCompany* c : doc->m_arrOurCompany)
            if (c && c->m_nCompanyID != m_app.m_nCompanyCode)
                combo->addItem(c->m_strName, c->m_nCompanyID);
    const int index = combo->findData(m_nCompanyID);
    if (index >= 0) {
        combo->setCurrentIndex(index);
        return;
    }
    combo->setCurrentIndex(0);
    // Saving takes the company from the combo, so a client whose company is not listed would be
    // stored under the first one. The warning tells the user about that switch; an id of 0 means
    // no company was given and passes silently.
    if (m_nCompanyID != 0)
        AfxMessageBox(QStringLiteral("소속사(%1)를 목록에서 찾을 수 없어 첫 번째 소속사(%2)를 선택했습니다.")
                          .arg(m_nCompanyID)
                          .arg(combo->itemText(0)),
                      MB_ICONWARNING);
}

// Copies a customer's details into the members as the starting values of a new client;
// OnInitDialog shows them through writeControls. When the customer cannot be read the members stay
// as they were and the form opens without the details.
void CDlgCustomerManager::PrefillFromCustomer()
{
    const auto info = CCustomerService(m_app).CustomerInfo8(m_nSourceCustomerID);
    if (!info)
        return;
    const tagCustomerInfo8& c = info.Value();
    m_strName = c.strName;
    m_strTel = c.strMainTel;
    m_strManager = c.strManager;
    m_strLotDong = c.strLotDong;
    m_strMapText = c.strMapText;
    m_strSummary = c.strSummary;
    m_nTradeKind = c.nPayKind;
    m_strAddress = c.strAddress;
    m_nPosX = c.nPosX;
    m_nPosY = c.nPosY;
    m_nCompanyID = c.nCompanyID;
    m_strFax = c.strFax;
    m_strMemo = c.strMemo;
    m_bDistanceFare = c.nDistanceFare != 0;
    m_nDongCode = c.nDongCode;
    m_nDiscountBase = c.nDiscountBase;
    m_nDiscount = c.nDiscount;
    // Reduces the customer's unit to the two kinds known here: 1 stays 1, a percentage, and any
    // other value becomes 0, an amount.
    m_nDiscountKind = c.nDiscountUnit == 1 ? 1 : 0;
    m_nMileageBase = c.nMileageBase;
    m_nMileageAmount = c.nMileageAmount;
    // A customer's unit is 0 원 / 1 %, a client's 0 % / 1 원.
    m_nMileageUnit = c.nMileageUnit == 0 ? 1 : 0;
    // writeControls does not touch this combo, and TakeSaveControls later reads the unit from it,
    // so the converted value has to be selected here.
    Ctl<QComboBox>(IDC_MILEAGE_UNIT)->setCurrentIndex(m_nMileageUnit);
    m_nMileagePayKinds = c.nMileagePayKinds;
}

// Copies text fields, numbers, radio buttons and single check boxes into the members. Combos and
// mileage kind boxes are left to TakeSaveControls, while trade kind, discount kind, position and
// dong code have no field to read and are set by their own handlers.
void CDlgCustomerManager::readControls()
{
    auto line = [this](int id) { return Ctl<QLineEdit>(id)->text(); };
    auto number = [this](int id) { return ParseMoney(Ctl<QLineEdit>(id)->text()); };
    auto text = [this](int id) { return Ctl<QPlainTextEdit>(id)->toPlainText(); };
    m_strName = line(IDC_NAME);
    m_strOwner = line(IDC_OWNER);
    m_strTel = line(IDC_TEL);
    m_strFax = line(IDC_FAX);
    m_nDiscount = number(IDC_DISCOUNT);
    m_nDiscountBase = number(IDC_DISCOUNT_BASE);
    m_strDong = line(IDC_DONG);
    m_bDistanceFare = Ctl<QCheckBox>(IDC_DISTANCE_FARE)->isChecked();
    m_strRegDate = line(IDC_REG_DATE);
    m_strRegUser = line(IDC_REG_USER);
    m_nMileage = number(IDC_MILEAGE);
    m_nMileageBase = number(IDC_MILEAGE_BASE);
    m_nMileageAmount = number(IDC_MILEAGE_AMOUNT);
    m_strManager = line(IDC_MANAGER);
    m_nLimitAmount = number(IDC_LIMIT_AMOUNT);
    m_strAddress = text(IDC_ADDRESS);
    m_strLotDong = line(IDC_LOT_DONG);
    m_strLotMain = line(IDC_LOT_MAIN);
    m_strLotSub = line(IDC_LOT_SUB);
    m_strMapText = text(IDC_MAP_TEXT);
    m_strMemo = text(IDC_MEMO);
    m_strSummary = text(IDC_SUMMARY);
    // When no button of the group is checked the member keeps its value, so a mode that has no
    // button is not replaced by 0.
    for (int i = 0; i < 3; ++i)
        if (Ctl<QRadioButton>(kTaxRadios[i])->isChecked())
            m_nTaxMode = i;
    for (int i = 0; i < 2; ++i)
        if (Ctl<QRadioButton>(kCouponRadios[i])->isChecked())
            m_nCouponMode = i;
    m_nQuickCouponBase = number(IDC_QUICK_COUPON_BASE);
    m_nQuickCouponValue = number(IDC_QUICK_COUPON_VALUE);
    m_nCargoCouponBase = number(IDC_CARGO_COUPON_BASE);
    m_nCargoCouponValue = number(IDC_CARGO_COUPON_VALUE);
    m_nQuickDC = number(IDC_QUICK_DC);
    m_nCargoDC = number(IDC_CARGO_DC);
    m_bCheckAll = Ctl<QCheckBox>(IDC_CHECK_ALL)->isChecked();
}

// Shows the members in the form and replaces whatever is typed there. Call readControls first when
// unsaved input must survive. Combos are not set here, so code that loads a record has to select
// their entries itself.
void CDlgCustomerManager::writeControls()
{
    auto setLine = [this](int id, const QString& v) { Ctl<QLineEdit>(id)->setText(v); };
    auto setNumber = [this](int id, int v) { Ctl<QLineEdit>(id)->setText(QString::number(v)); };
    auto setText = [this](int id, const QString& v) {
        auto* e = Ctl<QPlainTextEdit>(id);
        // Setting the text of a QPlainTextEdit resets its cursor and undo history, so unchanged
        // text is left alone.
        if (e->toPlainText() != v)
            e->setPlainText(v);
    };
    // 등록자 always shows who is logged in.
    m_strRegUser = m_app.m_strUserName;
    setLine(IDC_NAME, m_strName);
    setLine(IDC_OWNER, m_strOwner);
    setLine(IDC_TEL, m_strTel);
    setLine(IDC_FAX, m_strFax);
    setNumber(IDC_DISCOUNT, m_nDiscount);
    setNumber(IDC_DISCOUNT_BASE, m_nDiscountBase);
    setLine(IDC_DONG, m_strDong);
    Ctl<QCheckBox>(IDC_DISTANCE_FARE)->setChecked(m_bDistanceFare);
    setLine(IDC_REG_DATE, m_strRegDate);
    setLine(IDC_REG_USER, m_strRegUser);
    setNumber(IDC_MILEAGE, m_nMileage);
    setNumber(IDC_MILEAGE_BASE, m_nMileageBase);
    setNumber(IDC_MILEAGE_AMOUNT, m_nMileageAmount);
    setLine(IDC_MANAGER, m_strManager);
    setNumber(IDC_LIMIT_AMOUNT, m_nLimitAmount);
    setText(IDC_ADDRESS, m_strAddress);
    setLine(IDC_LOT_DONG, m_strLotDong);
    setLine(IDC_LOT_MAIN, m_strLotMain);
    setLine(IDC_LOT_SUB, m_strLotSub);
    setText(IDC_MAP_TEXT, m_strMapText);
    setText(IDC_MEMO, m_strMemo);
    setText(IDC_SUMMARY, m_strSummary);
    // The range check guards the array access; a stored mode outside 0 to 2 leaves the buttons as
    // they are.
    if (m_nTaxMode >= 0 && m_nTaxMode < 3)
        Ctl<QRadioButton>(kTaxRadios[m_nTaxMode])->setChecked(true);
    if (m_nCouponMode >= 0 && m_nCouponMode < 2)
        Ctl<QRadioButton>(kCouponRadios[m_nCouponMode])->setChecked(true);
    setNumber(IDC_QUICK_COUPON_BASE, m_nQuickCouponBase);
    setNumber(IDC_QUICK_COUPON_VALUE, m_nQuickCouponValue);
    setNumber(IDC_CARGO_COUPON_BASE, m_nCargoCouponBase);
    setNumber(IDC_CARGO_COUPON_VALUE, m_nCargoCouponValue);
    setNumber(IDC_QUICK_DC, m_nQuickDC);
    setNumber(IDC_CARGO_DC, m_nCargoDC);
    Ctl<QCheckBox>(IDC_CHECK_ALL)->setChecked(m_bCheckAll);
    // A kind outside the name table gives an empty caption instead of reading past the array.
    Ctl<QPushButton>(IDC_TRADE_KIND)
        ->setText(m_nTradeKind >= 0 && m_nTradeKind < 6 ? QString::fromUtf8(kPayKindNames[m_nTradeKind]) : QString());
    Ctl<QPushButton>(IDC_DISCOUNT_KIND)
        ->setText(m_nDiscountKind >= 0 && m_nDiscountKind < 2 ? QString::fromUtf8(kDiscountKindNames[m_nDiscountKind])
                                                                : QString());
    UpdatePositionButton();
}

// Remembers the last bitmap number in a property of the button and returns when it has not
// changed. paintEvent calls this on every repaint, and setting an icon requests another repaint,
// so without the early return painting could keep causing more painting.
void CDlgCustomerManager::UpdatePositionButton()
{
    auto* b = Ctl<QPushButton>(IDC_POSITION);
    const int bitmap = PositionBitmap();
    if (b->property("bitmap").toInt() == bitmap)
        return;
    b->setProperty("bitmap", bitmap);
    QPixmap pixmap(16, 16);
    pixmap.fill(bitmap == IDB_POSITION ? QColor(0, 0x80, 0) : QColor(0xC0, 0xC0, 0xC0));
    b->setIcon(QIcon(pixmap));
    b->setToolTip(bitmap == IDB_POSITION ? QStringLiteral("위치 있음") : QStringLiteral("위치 없음"));
}

// Checking here lets the icon follow a position that was changed without a call to writeControls,
// at the latest on the next repaint.
void CDlgCustomerManager::paintEvent(QPaintEvent* e)
{
    UpdatePositionButton();
    QDialog::paintEvent(e);
}

// Rebuilds the day list for the current mode and selects the stored day. Days count from 1 and
// combo entries from 0, so day 15 selects index 14; TakeSaveControls adds the 1 back. A day of 0
// gives index -1, which selects nothing and reads back as 0.
void CDlgCustomerManager::FillLimitDays()
{
    auto* combo = Ctl<QComboBox>(IDC_LIMIT_DAY);
    combo->clear();
    if (m_nLimitMode == 1) {
        for (const char* d : kWeekdays)
            combo->addItem(QString::fromUtf8(d));
    } else {
        for (int d = 1; d <= 31; ++d)
            combo->addItem(QStringLiteral("%1일").arg(d));
    }
    combo->setCurrentIndex(m_nLimitDay - 1);
}

// A day from one mode has no meaning in the other, for example the 20th in a list of seven
// weekdays, so the choice starts again at day 1.
void CDlgCustomerManager::OnLimitModeChanged()
{
    m_nLimitMode = Ctl<QComboBox>(IDC_LIMIT_MODE)->currentIndex();
    m_nLimitDay = 1;
    FillLimitDays();
}

// Stores the chosen kind and updates just that button. Calling writeControls here would overwrite
// text typed since the last readControls.
void CDlgCustomerManager::OnMenuCommand(int command)
{
    if (command >= ID_TRADE_KIND_FIRST && command < ID_TRADE_KIND_FIRST + 6) {
        m_nTradeKind = command - ID_TRADE_KIND_FIRST;
        Ctl<QPushButton>(IDC_TRADE_KIND)->setText(QString::fromUtf8(kPayKindNames[m_nTradeKind]));
    } else if (command >= ID_DISCOUNT_KIND_FIRST && command < ID_DISCOUNT_KIND_FIRST + 2) {
        m_nDiscountKind = command - ID_DISCOUNT_KIND_FIRST;
        Ctl<QPushButton>(IDC_DISCOUNT_KIND)->setText(QString::fromUtf8(kDiscountKindNames[m_nDiscountKind]));
    }
}

// Returns the address of the flag so that OnToggleLabel can flip it in place. A null result also
// tells eventFilter that the clicked widget is not one of the markable labels.
bool* CDlgCustomerManager::LabelFlag(int labelId)
{
    switch (labelId) {
    case IDC_SET_DISCOUNT_KIND: return &m_bSetDiscountKind;
    case IDC_SET_DISCOUNT_BASE: return &m_bSetDiscountBase;
    case IDC_SET_TRADE_KIND: return &m_bSetTradeKind;
    case IDC_SET_ADDRESS: return &m_bSetAddress;
    case IDC_SET_MAP_TEXT: return &m_bSetMapText;
    case IDC_SET_MEMO: return &m_bSetMemo;
    case IDC_SET_SUMMARY: return &m_bSetSummary;
    default: return nullptr;
    }
}

QString CDlgCustomerManager::LabelCaption(const QString& caption, bool set)
{
    return set ? QStringLiteral("√") + caption : caption;
}

// Builds the text from the stored caption instead of the displayed one, so repeated clicks switch
// between the caption with and without the mark and do not pile up marks.
void CDlgCustomerManager::OnToggleLabel(int labelId)
{
    bool* flag = LabelFlag(labelId);
    if (!flag)
        return;
    *flag = !*flag;
    Ctl<QLabel>(labelId)->setText(LabelCaption(m_labelCaptions.value(labelId), *flag));
}

// Packs the members into the record the service stores and reads no control, so readControls and
// TakeSaveControls must both have run. Phone and fax go through StripPhone, and the lot numbers
// change from text to numbers; ApplyRecord is the counterpart for loading, and a new field belongs
// in both.
CCustomerService::tagBizClient CDlgCustomerManager::SaveRecord() const
{
    CCustomerService::tagBizClient r;
    r.nBizID = m_nBizID;
    r.nCompanyID = m_nCompanyID;
    r.strName = m_strName;
    r.strOwner = m_strOwner;
    r.strManager = m_strManager;
    r.strTel = StripPhone(m_strTel);
    r.strFax = StripPhone(m_strFax);
    r.nDiscountKind = m_nDiscountKind;
    r.nDiscount = m_nDiscount;
    r.nDiscountBase = m_nDiscountBase;
    r.nTradeKind = m_nTradeKind;
    r.strDong = m_strDong;
    r.nDistanceFare = m_bDistanceFare ? 1 : 0;
    r.nMileage = m_nMileage;
    r.nMileageBase = m_nMileageBase;
    r.nMileageAmount = m_nMileageAmount;
    r.nMileageUnit = m_nMileageUnit;
    r.nMileagePayKinds = m_nMileagePayKinds;
    r.nLimitAmount = m_nLimitAmount;
    r.nLimitMode = m_nLimitMode;
    r.nLimitDay = m_nLimitDay;
    r.strAddress = m_strAddress;
    r.nLotMain = ParseMoney(m_strLotMain);
    r.nLotSub = ParseMoney(m_strLotSub);
    r.nPosX = m_nPosX;
    r.nPosY = m_nPosY;
    r.nDongCode = m_nDongCode;
    r.strMapText = m_strMapText;
    r.strMemo = m_strMemo;
    r.strSummary = m_strSummary;
    r.nTaxMode = m_nTaxMode;
    r.nCouponMode = m_nCouponMode;
    r.nQuickCouponBase = m_nQuickCouponBase;
    r.nQuickCouponValue = m_nQuickCouponValue;
    r.nQuickDC = m_nQuickDC;
    r.nQuickDCUnit = m_nQuickDCUnit;
    r.nCargoCouponBase = m_nCargoCouponBase;
    r.nCargoCouponValue = m_nCargoCouponValue;
    r.nCargoDC = m_nCargoDC;
    r.nCargoDCUnit = m_nCargoDCUnit;
    return r;
}

// Collects what readControls leaves out: combo choices and the mileage payment kinds. OnSave calls
// it after its checks have passed, just before the record is built.
void CDlgCustomerManager::TakeSaveControls()
{
    m_nQuickDCUnit = Ctl<QComboBox>(IDC_QUICK_DC_UNIT)->currentIndex();
    m_nCargoDCUnit = Ctl<QComboBox>(IDC_CARGO_DC_UNIT)->currentIndex();
    // The kinds are rebuilt from zero so that a box cleared by the user drops its bit. With the
    // first and last boxes ticked the result is the first mask combined with the fourth.
    m_nMileagePayKinds = 0;
    for (int i = 0; i < 4; ++i)
        if (Ctl<QCheckBox>(kKindChecks[i])->isChecked())
            m_nMileagePayKinds |= kMileageKindMasks[i];
    m_nMileageUnit = Ctl<QComboBox>(IDC_MILEAGE_UNIT)->currentIndex();
    m_nLimitDay = Ctl<QComboBox>(IDC_LIMIT_DAY)->currentIndex() + 1;
    m_nLimitMode = Ctl<QComboBox>(IDC_LIMIT_MODE)->currentIndex();
    auto* company = Ctl<QComboBox>(IDC_COMPANY);
    // Makes sure a company is selected before its id is read, because the data of an empty
    // selection converts to 0.
    if (company->currentIndex() < 0 && company->count() > 0)
        company->setCurrentIndex(0);
    m_nCompanyID = company->currentData().toInt();
}

void CDlgCustomerManager::OnSaveClicked()
{
    OnSave();
}

// Checks the form, stores the record and closes the dialog on success. A false result leaves the
// dialog open with the input intact, so the user can correct it and try again.
bool CDlgCustomerManager::OnSave()
{
    readControls();
    auto refuse = [](const QString& text) {
        AfxMessageBox(text, MB_ICONWARNING);
        return false;
    };
    if (m_strName.isEmpty())
        return refuse(QStringLiteral("거래처 이름을 입력해 주세요"));
    // The limit applies to percentages alone: 100 passes, 101 is refused, while a discount of 5000
    // as an amount is accepted.
    if (m_nDiscountKind == 1 && m_nDiscount > 100)
        return refuse(QStringLiteral("할인구분 비율을 100이하로 설정하세요."));
    // readControls does not fetch these units, and the two checks below would judge the discounts
    // by old ones if they were not read now.
    m_nQuickDCUnit = Ctl<QComboBox>(IDC_QUICK_DC_UNIT)->currentIndex();
    m_nCargoDCUnit = Ctl<QComboBox>(IDC_CARGO_DC_UNIT)->currentIndex();
    if (m_nQuickDCUnit == 1 && m_nQuickDC > 100)
        return refuse(QStringLiteral("퀵 DC%를 100이하로 설정하세요."));
    if (m_nCargoDCUnit == 1 && m_nCargoDC > 100)
        return refuse(QStringLiteral("화물 DC%를 100이하로 설정하세요."));
    TakeSaveControls();
    const CResult<int> saved = CCustomerService(m_app).SaveBizClient(SaveRecord(), m_app.m_strUserName);
    // A failed save may come without a message; then nothing is shown here and the dialog simply
    // stays open.
    if (!saved) {
        if (!saved.Message().isEmpty())
            AfxMessageBox(saved.Message(), MB_ICONWARNING);
        return false;
    }
    // Keeps the id the service returned, so that after a new client is stored the caller can read
    // it from the dialog.
    m_nBizID = saved.Value();
    // Accepting hides the dialog and sets its result before the confirmation appears, so the
    // message is shown with the form already gone.
    QDialog::accept();
    AfxMessageBox(QStringLiteral("저장하였습니다"), MB_ICONWARNING);
    return true;
}

// Collects the ticked rows from the record flags, in grid order. The pointers refer to records in
// the model and must not be used once LoadMembers has cleared it.
std::vector<CRecordBizCustomer*> CDlgCustomerManager::CheckedRows() const
{
    std::vector<CRecordBizCustomer*> rows;
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordBizCustomer*>(model->GetRecord(i)); row && row->m_bChecked)
            rows.push_back(row);
    return rows;
}

// Copies values from the form to the ticked customers. The marks on the seven labels travel along
// as flags that say which fields to change, while the values themselves are filled in regardless.
// Customers are sent one at a time, so a refusal does not stop the others, and the marks stay set
// for a further run.
void CDlgCustomerManager::OnBulkChange()
{
    readControls();
    const std::vector<CRecordBizCustomer*> rows = CheckedRows();
    if (rows.empty())
        return;
    CCustomerService service(m_app);
    CCustomerService::tagMemberChange m;
    m.bDiscountKind = m_bSetDiscountKind;
    m.bDiscountBase = m_bSetDiscountBase;
    m.bTradeKind = m_bSetTradeKind;
    m.bAddress = m_bSetAddress;
    m.bMapText = m_bSetMapText;
    m.bMemo = m_bSetMemo;
    m.bSummary = m_bSetSummary;
    m.nDiscountKind = m_nDiscountKind;
    m.nDiscount = m_nDiscount;
    m.nDiscountBase = m_nDiscountBase;
    m.nTradeKind = m_nTradeKind;
    m.nDongCode = m_nDongCode;
    m.nPosX = m_nPosX;
    m.nPosY = m_nPosY;
    m.nLotMain = ParseMoney(m_strLotMain);
    m.nLotSub = ParseMoney(m_strLotSub);
    m.strLotDong = m_strLotDong;
    m.strAddress = m_strAddress;
    m.strMapText = m_strMapText;
    m.strMemo = m_strMemo;
    m.strSummary = m_strSummary;
    m.nUserID = m_app.m_nUserID;
    QStringList refused;
    for (CRecordBizCustomer* row : rows) {
        // The same request is reused for each row; the customer id is the one part that differs.
        m.nCustomerID = row->m_nCustomerID;
        if (!service.SetCustomerManager(m))
            refused << row->GetItem(2)->GetCaption(nullptr);
    }
    // The names of refused customers were copied as text during the loop, since the rows are no
    // longer usable after this reload. Fresh rows start without ticks, so the box for ticking all
    // rows is cleared to match.
    LoadMembers(m_nBizID);
    m_bCheckAll = false;
    writeControls();
    if (!refused.isEmpty())
        AfxMessageBox(QStringLiteral("다음 고객의 정보는 변경하지 못했습니다.\n%1").arg(refused.join(QStringLiteral(", "))),
                      MB_ICONWARNING);
}

// Takes the ticked customers out of the client after a confirmation whose default button is
// Cancel, so pressing Enter by reflex removes nobody. As in OnBulkChange, refusals are gathered
// and reported together after the reload.
void CDlgCustomerManager::OnExclude()
{
    if (AfxMessageBox(QStringLiteral("거래처에서 제외시키겠습니까?"), MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    readControls();
    const std::vector<CRecordBizCustomer*> rows = CheckedRows();
    if (rows.empty())
        return;
    CCustomerService service(m_app);
    QStringList refused;
    for (CRecordBizCustomer* row : rows) {
        if (service.ExcludeBizMember(row->m_nCustomerID))
            row->SetVisible(false);
        else
            refused << row->GetItem(2)->GetCaption(nullptr);
    }
    LoadMembers(m_nBizID);
    m_bCheckAll = false;
    writeControls();
    if (!refused.isEmpty())
        AfxMessageBox(QStringLiteral("다음 고객은 거래처에서 제외하지 못했습니다.\n%1")
                          .arg(refused.join(QStringLiteral(", "))),
                      MB_ICONWARNING);
}

// Replaces the grid's rows with the client's current members and so drops the ticks the user had
// set. The query uses m_nCompanyID as well as the client id, so that member has to hold the right
// company before the call. Populate comes after the last row so the view is refreshed once.
void CDlgCustomerManager::LoadMembers(int bizID)
{
    m_pGrid->GetModel()->RemoveAllRecords();
    const auto rows = CCustomerService(m_app).BizMembers(m_nCompanyID, bizID);
    for (const CCustomerService::tagBizMember& m : rows.Value())
        m_pGrid->AddRecord(new CRecordBizCustomer(m.nCustomerID, m.strName, m.strTel, m.strDept, m.strPosition,
                                                  m.strDeal, m.strMemo, 0));
    m_pGrid->Populate();
}

// Gives every customer row the state of the box. m_bCheckAll is updated at once because
// writeControls sets the box from it and would otherwise bring back the old state.
void CDlgCustomerManager::OnCheckAll()
{
    const bool all = Ctl<QCheckBox>(IDC_CHECK_ALL)->isChecked();
    m_bCheckAll = all;
    CReportModel* model = m_pGrid->GetModel();
    for (int i = 0; i < model->GetRecordCount(); ++i)
        if (auto* row = dynamic_cast<CRecordBizCustomer*>(model->GetRecord(i)))
            SetTick(row, all);
    m_pGrid->RedrawControl();
}

// Toggles the tick when the check column is clicked; clicks on other columns leave it alone, so a
// customer can be selected or opened without being marked.
void CDlgCustomerManager::OnGridClick(CReportRecord* record, CReportColumn* column)
{
    auto* row = dynamic_cast<CRecordBizCustomer*>(record);
    if (!row || !column || column->GetItemIndex() != 0)
        return;
    SetTick(row, !row->m_bChecked);
    m_pGrid->RedrawControl();
}

// Opens the customer's details. The fields are set before OnInitDialog because that call prepares
// the dialog from them, and the dialog is run only afterwards.
void CDlgCustomerManager::OnGridDblClick(CReportRecord* record)
{
    auto* row = dynamic_cast<CRecordBizCustomer*>(record);
    if (!row)
        return;
    CDlgCustomerInfo2 dlg(m_app, this);
    dlg.m_nCompanyID = m_app.m_nCompanyCode;
    dlg.m_nCustomerID = row->m_nCustomerID;
    dlg.m_pfnRunModal = m_pfnRunModal;
    dlg.OnInitDialog();
    RunModal(dlg);
}

// Adds a customer to this client, which needs a client id; a client that has not been saved yet
// still has 0 and is turned away. The grid is reloaded only when the dialog was accepted.
void CDlgCustomerManager::OnNewCustomer()
{
    if (m_nBizID == 0) {
        AfxMessageBox(QStringLiteral("거래처 NID가 없습니다."), MB_ICONWARNING);
        return;
    }
    // The current name in the form is passed on as the client's name, even when it has not been
    // saved yet.
    readControls();
    CDlgCustomerInfo2 dlg(m_app, this);
    dlg.m_nCompanyID = m_app.m_nCompanyCode;
    dlg.m_nBizID = m_nBizID;
    dlg.m_strBizName = m_strName;
    dlg.m_pfnRunModal = m_pfnRunModal;
    dlg.OnInitDialog();
    if (RunModal(dlg) == QDialog::Accepted)
        LoadMembers(m_nBizID);
}

void CDlgCustomerManager::OnAddExisting()
{
    if (m_nBizID == 0) {
        AfxMessageBox(QStringLiteral("선택된 거래처가 없습니다. !!"));
        return;
    }
    readControls();
    CDlgCustomerFind dlg(m_app, this, this);
    // Reads the company straight from the combo, because readControls does not update m_nCompanyID
    // and the member may still hold an earlier choice.
    dlg.m_nCompanyID = Ctl<QComboBox>(IDC_COMPANY)->currentData().toInt();
    dlg.m_strBizName = m_strName;
    dlg.m_nBizID = m_nBizID;
    dlg.OnInitDialog();
    RunModal(dlg);
}

// The opener is tested again although the button is disabled without it, because the button's
// state was decided once in OnInitDialog.
void CDlgCustomerManager::OnFareAdd()
{
    if (CLookupOpeners::bizCostTable)
        CLookupOpeners::bizCostTable(this, m_nBizID, m_strName);
}

// The balance is taken over whatever way the dialog was closed. Just this one field is updated,
// since readControls was not called and writeControls would put older values over the user's
// typing.
void CDlgCustomerManager::OnMileageApply()
{
    CDlgMileage dlg(m_app, this);
    dlg.m_nCustomerID = m_nBizID;
    dlg.m_nBiz = 1;
    dlg.OnInitDialog();
    RunModal(dlg);
    m_nMileage = dlg.m_nMileage;
    Ctl<QLineEdit>(IDC_MILEAGE)->setText(QString::number(m_nMileage));
}

void CDlgCustomerManager::OnDeptAdd()
{
    if (CLookupOpeners::placeInfo)
        CLookupOpeners::placeInfo(this, m_nCompanyID, m_nBizID, QString());
}

// Starts a client search with the typed name. Nothing is read from the search dialog after it
// closes; loading a chosen client into the form is the work of OnBizPicked.
void CDlgCustomerManager::OnBizSearch()
{
    readControls();
    CDlgFindBiz dlg(m_app, this, this);
    dlg.m_nCompanyID = m_nCompanyID;
    dlg.m_strSearch = m_strName;
    dlg.OnInitDialog();
    RunModal(dlg);
}

// Copies a stored record into the members without touching any control; OnBizPicked brings the
// form in line afterwards.
void CDlgCustomerManager::ApplyRecord(const CCustomerService::tagBizClient& r)
{
    m_nBizID = r.nBizID;
    m_nCompanyID = r.nCompanyID;
    m_strName = r.strName;
    m_strOwner = r.strOwner;
    m_strManager = r.strManager;
    m_strTel = r.strTel;
    m_strFax = r.strFax;
    m_nDiscountKind = r.nDiscountKind;
    m_nDiscount = r.nDiscount;
    m_nDiscountBase = r.nDiscountBase;
    m_nTradeKind = r.nTradeKind;
    m_strDong = r.strDong;
    m_bDistanceFare = r.nDistanceFare != 0;
    m_strRegDate = r.strRegDate;
    m_nMileage = r.nMileage;
    m_nMileageBase = r.nMileageBase;
    m_nMileageAmount = r.nMileageAmount;
    m_nMileageUnit = r.nMileageUnit;
    m_nMileagePayKinds = r.nMileagePayKinds;
    m_nLimitAmount = r.nLimitAmount;
    m_nLimitMode = r.nLimitMode;
    m_nLimitDay = r.nLimitDay;
    m_strAddress = r.strAddress;
    // A lot number of 0 stands for none and is shown as an empty field. A record with 12 and 0
    // gives "12" and an empty text, and lot search then leaves out the second part.
    m_strLotMain = r.nLotMain ? QString::number(r.nLotMain) : QString();
    m_strLotSub = r.nLotSub ? QString::number(r.nLotSub) : QString();
    m_nPosX = r.nPosX;
    m_nPosY = r.nPosY;
    m_nDongCode = r.nDongCode;
    m_strMapText = r.strMapText;
    m_strMemo = r.strMemo;
    m_strSummary = r.strSummary;
    m_nTaxMode = r.nTaxMode;
    m_nCouponMode = r.nCouponMode;
    m_nQuickCouponBase = r.nQuickCouponBase;
    m_nQuickCouponValue = r.nQuickCouponValue;
    m_nQuickDC = r.nQuickDC;
    m_nQuickDCUnit = r.nQuickDCUnit;
    m_nCargoCouponBase = r.nCargoCouponBase;
    m_nCargoCouponValue = r.nCargoCouponValue;
    m_nCargoDC = r.nCargoDC;
    m_nCargoDCUnit = r.nCargoDCUnit;
}

void CDlgCustomerManager::OnBizPicked(int bizID, const QString& name)
{
    // The picked client is read whole first, so that the next save writes
    // this client's own record and never the form of another one.
    const auto record = CCustomerService(m_app).BizClient(m_nCompanyID, bizID);
    // A failed read returns before any member changes, so the client shown before stays whole.
    // When the call itself failed, no further message is added here.
    if (!record) {
        if (!record.CallFailed())
            AfxMessageBox(QStringLiteral("거래처 '%1'의 정보를 읽지 못했습니다.").arg(name), MB_ICONWARNING);
        return;
    }
    ApplyRecord(record.Value());
    // writeControls skips the combos and mileage kind boxes, so they are set here. Left at the old
    // client's values, they would be written into the new client's record by the next save. The
    // limit mode must be in place before the day list is filled.
    Ctl<QComboBox>(IDC_CARGO_DC_UNIT)->setCurrentIndex(m_nCargoDCUnit);
    Ctl<QComboBox>(IDC_QUICK_DC_UNIT)->setCurrentIndex(m_nQuickDCUnit);
    Ctl<QComboBox>(IDC_LIMIT_MODE)->setCurrentIndex(m_nLimitMode);
    FillLimitDays();
    Ctl<QComboBox>(IDC_MILEAGE_UNIT)->setCurrentIndex(m_nMileageUnit);
    for (int i = 0; i < 4; ++i)
        Ctl<QCheckBox>(kKindChecks[i])->setChecked((m_nMileagePayKinds & kMileageKindMasks[i]) != 0);
    auto* company = Ctl<QComboBox>(IDC_COMPANY);
    if (const int index = company->findData(m_nCompanyID); index >= 0)
        company->setCurrentIndex(index);
    setWindowTitle(QString::fromUtf8(kCaptionEdit));
    Control(IDC_SAVE)->setProperty("text", QStringLiteral("수정"));
    m_bCheckAll = false;
    LoadMembers(m_nBizID);
    writeControls();
}

// Searches the typed dong and offers the matches in a popup, which is created on first use and
// kept for later searches. It is placed below the field that one time; later calls clear its
// contents and leave its position alone.
void CDlgCustomerManager::OnLotDongEnter()
{
    readControls();
    QWidget* edit = Control(IDC_LOT_DONG);
    if (!m_pFindWord) {
        m_pFindWord = new CDlgFindWord(this, this);
        m_pFindWord->Create();
        m_pFindWord->move(edit->mapToGlobal(QPoint(0, edit->height())));
    } else {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
    }
    m_pFindWord->m_strKind = QString::fromUtf8(kFindWordTag);
    m_pFindWord->SetCompany(m_app.m_nCompanyCode);
    // One match is taken at once (OnAddressPicked); more are offered.
    if (m_pFindWord->SearchUserData(m_strLotDong) > 1) {
        m_pFindWord->show();
        m_pFindWord->setFocus();
    }
}

// Takes the selected row of the popup into the form. Members not set here still hold what
// OnLotDongEnter read, and writeControls shows both together. With no popup or no selected row the
// form stays unchanged.
void CDlgCustomerManager::OnAddressPicked()
{
    if (!m_pFindWord)
        return;
    m_pFindWord->hide();
    const CDlgFindWord::tagRow* row = m_pFindWord->SelectedRow();
    if (!row)
        return;
    m_nPosX = row->pos.x;
    m_nPosY = row->pos.y;
    m_strLotDong = row->strDong;
    m_strMapText = m_strLotDong + QLatin1Char(' ') + m_strMapText;
    m_strAddress = row->strSido + QLatin1Char(' ') + row->strSigungu + QLatin1Char(' ') + row->strDong;
    m_nDongCode = row->nDongCode;
    // The lot numbers belonged to the previous address, so they are emptied and the focus moves to
    // the first of them for new input.
    m_strLotMain.clear();
    m_strLotSub.clear();
    writeControls();
    Control(IDC_LOT_MAIN)->setFocus();
}

// Looks up an address from the dong and lot numbers, then takes over its text and position. With
// no opener set, or when the search returns false, the address and position stay as they were.
void CDlgCustomerManager::OnLotSearch()
{
    readControls();
    if (!CAddressSearchOpener::open)
        return;
    CAddressSearch search;
    search.nSearchMode = 0;
    search.strSearch = m_strLotDong;
    // Empty parts are left out with their separators: dong "A", lot 12 and sub-lot 3 give "A
    // 12-3", while without the sub-lot it is "A 12".
    if (!m_strLotMain.isEmpty())
        search.strSearch += QLatin1Char(' ') + m_strLotMain;
    if (!m_strLotSub.isEmpty())
        search.strSearch += QLatin1Char('-') + m_strLotSub;
    if (!CAddressSearchOpener::open(this, search))
        return;
    m_strAddress = search.strAddress;
    m_nPosX = search.nX;
    m_nPosY = search.nY;
    // An X of 0 counts as no position. The found address is kept and shown, but the map text is
    // left as it was.
    if (m_nPosX == 0) {
        writeControls();
        AfxMessageBox(QStringLiteral("출발지 위치정보가 잘못되었습니다."));
        return;
    }
    // Replaces the address in braces at the start of the map text and keeps the user's own words.
    // From "{old}gate" the closing brace is at 4 and the rest is "gate", giving "{new}gate". Text
    // without an opening brace is kept whole behind the new address; an opening brace that is not
    // closed drops the old text.
    QString rest = m_strMapText;
    if (const int open = m_strMapText.indexOf(QLatin1Char('{')); open >= 0) {
        const int close = m_strMapText.indexOf(QLatin1Char('}'));
        if (close >= 0) {
            const int next = m_strMapText.indexOf(QLatin1Char('}'), close + 1);
            rest = m_strMapText.mid(close + 1, next < 0 ? -1 : next - close - 1);
        } else {
            rest.clear();
        }
    }
    // Passing both values to one arg call fills the placeholders together, so a percent sign with
    // a digit inside the address is not taken for a placeholder.
    m_strMapText = QStringLiteral("{%1}%2").arg(search.strAddress, rest);
    writeControls();
    update();
}

// Handles clicks on the markable labels and the Enter key for the registered controls. Returning
// true stops the event, so the widget itself does not see it; other events go on to QDialog.
bool CDlgCustomerManager::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Looks the id up by widget; a widget that is not registered gives 0, for which LabelFlag
        // returns null, so its click passes through normally.
        const int id = m_controls.key(qobject_cast<QWidget*>(watched), 0);
        if (LabelFlag(id)) {
            OnToggleLabel(id);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the number pad. Both are
        // caught before the widget sees them, so on a focused button Enter moves the focus on
        // instead of pressing it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Control(IDC_NAME))
                OnBizSearch();
            else if (watched == Control(IDC_LOT_DONG))
                OnLotDongEnter();
            else if (auto* w = qobject_cast<QWidget*>(watched); w && (m_controls.key(w, 0) != 0 || w == m_pGrid->GetView()))
                focusNextChild();
            else
                return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
