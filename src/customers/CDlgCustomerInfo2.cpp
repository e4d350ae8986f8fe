#include "customers/CDlgCustomerInfo2.h"

#include "controls/CAddressSearchOpener.h"
#include "controls/CDlgFindBiz.h"
#include "controls/CDlgFindPlace.h"
#include "controls/CDlgFindWord.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CCustomerMapOpener.h"
#include "customers/CDlgMileage.h"
#include "document/CPloverDoc.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CCustomerService.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The payment radios in the order of their codes 0-5.
const int kPayRadios[] = {2034, 1114, 1115, 1116, 1117, 1118};
// The mileage-kind checks in the order of their masks.
const int kKindChecks[] = {2149, 2150, 2151, 2152};

QString DateText(const QDate& d) { return QStringLiteral("%1년 %2월 %3일").arg(d.year()).arg(d.month()).arg(d.day()); }

// The position button's two bitmaps: a pin, grey while there is no position.
QIcon PositionIcon(bool known)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(known ? QColor(0xd0, 0x20, 0x20) : QColor(0x90, 0x90, 0x90));
    p.drawEllipse(QRectF(3, 1, 10, 10));
    p.drawPolygon(QPolygonF({QPointF(4.5, 8), QPointF(11.5, 8), QPointF(8, 15)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 4, 4, 4));
    return QIcon(pm);
}

} // namespace

CDlgCustomerInfo2::CDlgCustomerInfo2(CPloverApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromUtf8(kCaption));
    m_pfnAddressSearch = [this](CAddressSearch& search) {
        return CAddressSearchOpener::open && CAddressSearchOpener::open(this, search);
    };
    BuildControls();
    // Every record member starts at 0 or empty; 발송안함 ticked.
    m_nCarType = 0;
    m_bHappyCallNone = true;
    writeControls();
}

CDlgCustomerInfo2::~CDlgCustomerInfo2() = default;

QWidget* CDlgCustomerInfo2::Add(int id, QWidget* w)
{
    w->setObjectName(QString::number(id));
    m_controls.insert(id, w);
    return w;
}

void CDlgCustomerInfo2::BuildControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* form = new QWidget(this);
    column->addWidget(form);
    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    int row = 0, col = 0;
    auto put = [&](QWidget* w, int span = 1) {
        grid->addWidget(w, row, col, 1, span);
        col += span;
    };
    auto next = [&] {
        ++row;
        col = 0;
    };
    auto label = [&](const char* text) { put(new QLabel(QString::fromUtf8(text), form)); };
    auto edit = [&](int id, bool readOnly = false, int span = 1) {
        auto* e = new QLineEdit(form);
        e->setReadOnly(readOnly);
        put(Add(id, e), span);
        return e;
    };
    auto text = [&](int id, int span) {
        auto* e = new QPlainTextEdit(form);
        e->setTabChangesFocus(true);
        e->setMaximumHeight(44);
        put(Add(id, e), span);
        return e;
    };
    auto button = [&](int id, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), form);
        b->setAutoDefault(false);
        put(Add(id, b));
        return b;
    };
    auto check = [&](int id, const char* caption, int span = 1) {
        auto* c = new QCheckBox(QString::fromUtf8(caption), form);
        put(Add(id, c), span);
        return c;
    };
    auto combo = [&](int id, std::initializer_list<const char*> items) {
        auto* c = new QComboBox(form);
        for (const char* i : items)
            c->addItem(QString::fromUtf8(i));
        put(Add(id, c));
        return c;
    };
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    label("NO");
    edit(IDC_ID, true);
    label("고객/상호");
    edit(IDC_NAME, false, 2);
    label("대표전화");
    edit(IDC_MAIN_TEL)->setValidator(digits);
    label("고객번호");
    edit(IDC_CUSTOMER_NO)->setValidator(digits);
    next();
    label("등록일");
    edit(IDC_REG_DATE, true);
    label("등록자");
    edit(IDC_REG_USER, true, 2);
    label("이용횟수");
    edit(IDC_USE_COUNT, true);
    label("일반전화");
    edit(IDC_TEL)->setValidator(digits);
    next();
    label("전화2");
    edit(IDC_TEL2);
    label("휴대전화");
    edit(IDC_MOBILE, false, 2)->setValidator(digits);
    label("FAX");
    edit(IDC_FAX)->setValidator(digits);
    label("이메일");
    edit(IDC_EMAIL);
    next();
    label("거 래 처");
    edit(IDC_BIZ_NAME, true);
    button(IDC_BIZ_SEARCH, "거래처 검색");
    button(IDC_BIZ_CLEAR, "거래처 해제");
    label("부서");
    edit(IDC_DEPT);
    button(IDC_DEPT_ADD, "추가");
    button(IDC_DEPT_CLEAR, "해제");
    next();
    label("담당자");
    edit(IDC_MANAGER);
    label("전화번호");
    edit(IDC_NEW_TEL);
    button(IDC_TEL_ADD, "번호추가");
    button(IDC_TEL_DEL, "번호삭제");
    m_pPhones = new QListWidget(form);
    m_pPhones->setMaximumHeight(44);
    put(Add(IDC_PHONES, m_pPhones), 2);
    next();
    label("주        소");
    edit(IDC_ADDRESS, true, 3);
    edit(IDC_DONG);
    button(IDC_NEW_ADDR, "새주소");
    button(IDC_OLD_ADDR, "구주소");
    button(IDC_PLACE_SEARCH, "상호");
    auto* position = button(IDC_POSITION, "");
    position->setToolTip(QStringLiteral("위치"));
    next();
    label("약도");
    text(IDC_MAP_TEXT, 4);
    label("적요");
    text(IDC_SUMMARY, 3);
    next();
    label("메모");
    text(IDC_MEMO, 4);
    label("사업장주소");
    text(IDC_TAX_ADDRESS, 3);
    next();
    label("사업자번호");
    edit(IDC_TAX_REG_NO);
    label("회사명");
    edit(IDC_TAX_COMPANY);
    label("대표자");
    edit(IDC_TAX_OWNER);
    label("업태");
    edit(IDC_TAX_BIZ_TYPE);
    label("종목");
    edit(IDC_TAX_BIZ_ITEM);
    next();
    label("이메일");
    edit(IDC_TAX_EMAIL, false, 2);
    label("휴대폰");
    edit(IDC_TAX_MOBILE);
    label("결제");
    auto* pay = new QButtonGroup(this);
    const char* payCaptions[] = {"현금", "신용", "전자", "장부", "이체", "카드"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(payCaptions[i]), form);
        pay->addButton(r, i);
        put(Add(kPayRadios[i], r));
    }
    next();
    label("적립금");
    edit(IDC_MILEAGE, true);
    button(IDC_MILEAGE_USE, "적립금 사용");
    check(IDC_MILEAGE_APPLY, "마일리지적용");
    edit(IDC_MILEAGE_BASE)->setValidator(new QIntValidator(this));
    label("원부터");
    edit(IDC_MILEAGE_AMOUNT)->setValidator(new QIntValidator(this));
    combo(IDC_MILEAGE_UNIT, {"원", "%"});
    label("적용");
    check(IDC_KIND_CASH, "현금");
    check(IDC_KIND_CREDIT, "신용");
    check(IDC_KIND_TRANSFER, "이체신용");
    check(IDC_KIND_CARD, "카드");
    next();
    check(IDC_BIZ_MILEAGE, "거래처 적립금 적용", 2);
    check(IDC_DISTANCE_FARE, "거리요금제 적용", 2);
    put(Add(IDC_PRICE_LABEL, new QLabel(QStringLiteral("요금 타입"), form)));
    combo(IDC_PRICE_TYPE, {});
    check(IDC_DISCOUNT_CHECK, "할인 적용");
    edit(IDC_DISCOUNT_BASE)->setValidator(new QIntValidator(this));
    label("원부터");
    edit(IDC_DISCOUNT)->setValidator(new QIntValidator(this));
    combo(IDC_DISCOUNT_UNIT, {"원", "%"});
    next();
    check(IDC_EXTRA_CHECK, "할증 적용");
    combo(IDC_EXTRA_KIND, {"급송배송", "왕복", "경유"});
    edit(IDC_EXTRA);
    combo(IDC_EXTRA_UNIT, {"%", "원"});
    label("해피콜");
    check(IDC_HAPPY_DISPATCH, "배차시");
    check(IDC_HAPPY_COMPLETE, "완료시");
    check(IDC_HAPPY_ALL, "모두발송");
    check(IDC_HAPPY_NONE, "발송안함");
    next();
    label("ID:");
    edit(IDC_WEB_ID)->setMaxLength(39);
    label("PW:");
    edit(IDC_WEB_PWD)->setEchoMode(QLineEdit::Password);
    button(IDC_WEB_CHECK, "중복확인");
    label("권한");
    combo(IDC_RIGHTS, {"일반", "부서장", "관리자"});
    label("차종");
    combo(IDC_CAR_TYPE, {"오토바이", "다마", "라보", "밴", "지하철", "트럭"});
    label("영업");
    edit(IDC_SALESMAN, true);
    button(IDC_SALESMAN_SEARCH, "검색");
    button(IDC_SALESMAN_CLEAR, "해제");
    next();
    col = 10;
    button(IDC_UPDATE, "수정");
    button(IDC_REGISTER, "등록");
    button(IDC_CLOSE, "닫기");

    // The salesman search comes with the salesman window, not built yet.
    Control(IDC_SALESMAN_SEARCH)->setEnabled(false);
    // The record holds no surcharge terms: the group stays disabled so that
    // nothing typed there is lost.
    for (int id : {IDC_EXTRA_CHECK, IDC_EXTRA_KIND, IDC_EXTRA, IDC_EXTRA_UNIT})
        Control(id)->setEnabled(false);
    if (!CAddressSearchOpener::open)
        for (int id : {IDC_NEW_ADDR, IDC_OLD_ADDR, IDC_PLACE_SEARCH})
            Control(id)->setEnabled(false);
    EnableDiscount();
    EnableMileage();

    auto click = [this](int id, auto fn) {
        connect(static_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this, fn);
    };
    click(IDC_UPDATE, [this] { UpdateCustomer(); });
    click(IDC_REGISTER, [this] { RegisterCustomer(); });
    click(IDC_CLOSE, [this] { reject(); });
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
    click(IDC_POSITION, [this] { ShowPosition(); });
    click(IDC_SALESMAN_CLEAR, [this] { OnSalesmanClear(); });
    click(IDC_MILEAGE_USE, [this] { OnMileageUse(); });
    click(IDC_MILEAGE_APPLY, [this] { EnableMileage(); });
    click(IDC_BIZ_MILEAGE, [this] { OnBizMileage(); });
    click(IDC_HAPPY_DISPATCH, [this] { OnHappyCall(HappyDispatch); });
    click(IDC_HAPPY_COMPLETE, [this] { OnHappyCall(HappyComplete); });
    click(IDC_HAPPY_ALL, [this] { OnHappyCall(HappyAll); });
    click(IDC_HAPPY_NONE, [this] { OnHappyCall(HappyNone); });
    click(IDC_DISCOUNT_CHECK, [this] { EnableDiscount(); });
    for (QWidget* w : std::as_const(m_controls))
        w->installEventFilter(this);
}

void CDlgCustomerInfo2::OnInitDialog()
{
    FillPriceTypes();
    // The map fills the lower part of the dialog.
    if (!m_pMapView && CCustomerMapOpener::create) {
        m_pMapView = CCustomerMapOpener::create(this);
        if (QWidget* map = m_pMapView ? m_pMapView->Widget() : nullptr) {
            map->setObjectName(QString::number(kMapViewId));
            map->setMinimumHeight(240);
            static_cast<QVBoxLayout*>(layout())->addWidget(map, 1);
        }
    }
    m_strRegDate = DateText(QDate::currentDate());
    if (m_pMapView)
        m_pMapView->OnInitialUpdate();
    LoadCustomer();
    if (m_nCustomerID == 0) {
        Control(IDC_UPDATE)->setEnabled(false);
        ApplyCompanyHappyCall();
    }
    writeControls();
}

void CDlgCustomerInfo2::LoadCustomer()
{
    if (m_nCustomerID < 1)
        return;
    CCustomerService service(m_app);
    const CResult<tagCustomerInfo8> row = service.CustomerInfo8(m_nCustomerID);
    if (row) {
        ApplyInfo8(row.Value());
        m_strCustomerNo = QString::number(row->nCustomerNo);
        m_strRegDate = row->dtRegDate.isValid() ? DateText(row->dtRegDate.date()) : QString();
        Control(IDC_DEPT)->setEnabled(m_nBizID < 1);
        auto* units = Ctl<QComboBox>(IDC_DISCOUNT_UNIT);
        units->setCurrentIndex(m_nDiscountUnit);
        auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
        const int at = combo->findData(m_nPriceType);
        if (at >= 0)
            combo->setCurrentIndex(at);
    }
    m_pPhones->clear();
    const CResult<std::vector<QString>> phones = service.CustomerPhones(m_nCustomerID);
    if (phones)
        for (auto it = phones->rbegin(); it != phones->rend(); ++it)
            m_pPhones->addItem(*it);
    ApplyRightsCombo();
    bool ticked[4];
    MileageKindChecks(m_nMileagePayKinds, ticked);
    for (int i = 0; i < 4; ++i)
        Ctl<QAbstractButton>(kKindChecks[i])->setChecked(ticked[i]);
    writeControls();
    update();
}

void CDlgCustomerInfo2::readControls()
{
    auto t = [this](int id) { return Ctl<QLineEdit>(id)->text(); };
    auto m = [this](int id) { return Ctl<QPlainTextEdit>(id)->toPlainText(); };
    auto on = [this](int id) { return Ctl<QAbstractButton>(id)->isChecked(); };
    m_strName = t(IDC_NAME);
    m_strMainTel = t(IDC_MAIN_TEL);
    m_strCustomerNo = t(IDC_CUSTOMER_NO);
    m_strTel = t(IDC_TEL);
    m_strTel2 = t(IDC_TEL2);
    m_strMobile = t(IDC_MOBILE);
    m_strFax = t(IDC_FAX);
    m_strDept = t(IDC_DEPT);
    m_strManager = t(IDC_MANAGER);
    m_strNewTel = t(IDC_NEW_TEL);
    m_strAddress = t(IDC_ADDRESS);
    m_strLotDong = t(IDC_DONG);
    m_strMapText = m(IDC_MAP_TEXT);
    m_strSummary = m(IDC_SUMMARY);
    m_strMemo = m(IDC_MEMO);
    for (int i = 0; i < 6; ++i)
        if (on(kPayRadios[i]))
            m_nPayKind = i;
    m_nMileageBase = t(IDC_MILEAGE_BASE).toInt();
    m_nMileageAmount = t(IDC_MILEAGE_AMOUNT).toInt();
    m_nMileageUnit = std::max(0, Ctl<QComboBox>(IDC_MILEAGE_UNIT)->currentIndex());
    m_bBizMileage = on(IDC_BIZ_MILEAGE);
    m_nDiscountBase = t(IDC_DISCOUNT_BASE).toInt();
    m_nDiscount = t(IDC_DISCOUNT).toInt();
    m_nDiscountUnit = std::max(0, Ctl<QComboBox>(IDC_DISCOUNT_UNIT)->currentIndex());
    m_bDistanceFare = on(IDC_DISTANCE_FARE);
    m_bHappyCallDispatch = on(IDC_HAPPY_DISPATCH);
    m_bHappyCallComplete = on(IDC_HAPPY_COMPLETE);
    m_bHappyCallAll = on(IDC_HAPPY_ALL);
    m_bHappyCallNone = on(IDC_HAPPY_NONE);
    m_strWebID = t(IDC_WEB_ID);
    m_strWebPwd = t(IDC_WEB_PWD);
    m_nRights = std::max(0, Ctl<QComboBox>(IDC_RIGHTS)->currentIndex());
    m_strEmail = t(IDC_EMAIL);
    m_nCarType = Ctl<QComboBox>(IDC_CAR_TYPE)->currentIndex();
    m_strRegUser = t(IDC_REG_USER);
    m_strTaxRegNo = t(IDC_TAX_REG_NO);
    m_strTaxCompany = t(IDC_TAX_COMPANY);
    m_strTaxBizType = t(IDC_TAX_BIZ_TYPE);
    m_strTaxBizItem = t(IDC_TAX_BIZ_ITEM);
    m_strTaxOwner = t(IDC_TAX_OWNER);
    m_strTaxEmail = t(IDC_TAX_EMAIL);
    m_strTaxMobile = t(IDC_TAX_MOBILE);
    m_strTaxAddress = m(IDC_TAX_ADDRESS);
}

void CDlgCustomerInfo2::writeControls()
{
    auto t = [this](int id, const QString& s) { Ctl<QLineEdit>(id)->setText(s); };
    auto m = [this](int id, const QString& s) {
        if (Ctl<QPlainTextEdit>(id)->toPlainText() != s)
            Ctl<QPlainTextEdit>(id)->setPlainText(s);
    };
    auto on = [this](int id, bool b) { Ctl<QAbstractButton>(id)->setChecked(b); };
    t(IDC_ID, QString::number(m_nCustomerID));
    t(IDC_NAME, m_strName);
    t(IDC_MAIN_TEL, m_strMainTel);
    t(IDC_CUSTOMER_NO, m_strCustomerNo);
    t(IDC_REG_DATE, m_strRegDate);
    t(IDC_REG_USER, m_strRegUser);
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
    Ctl<QComboBox>(IDC_CAR_TYPE)->setCurrentIndex(m_nCarType);
    t(IDC_SALESMAN, m_strSalesman);
    t(IDC_TAX_REG_NO, m_strTaxRegNo);
    t(IDC_TAX_COMPANY, m_strTaxCompany);
    t(IDC_TAX_BIZ_TYPE, m_strTaxBizType);
    t(IDC_TAX_BIZ_ITEM, m_strTaxBizItem);
    t(IDC_TAX_OWNER, m_strTaxOwner);
    t(IDC_TAX_EMAIL, m_strTaxEmail);
    t(IDC_TAX_MOBILE, m_strTaxMobile);
    m(IDC_TAX_ADDRESS, m_strTaxAddress);
    UpdatePositionButton();
}

void CDlgCustomerInfo2::UpdatePositionButton()
{
    const int bitmap = PositionBitmap();
    if (bitmap == m_nShownBitmap)
        return;
    m_nShownBitmap = bitmap;
    auto* button = Ctl<QPushButton>(IDC_POSITION);
    button->setIcon(PositionIcon(bitmap == IDB_POSITION));
    button->setProperty("bitmap", bitmap);
}

void CDlgCustomerInfo2::paintEvent(QPaintEvent* e)
{
    UpdatePositionButton();
    QDialog::paintEvent(e);
}

void CDlgCustomerInfo2::FillPriceTypes()
{
    auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
    combo->clear();
    const QVector<tagCostType>* list = nullptr;
    if (m_app.m_nCompanyCode == 640 || m_app.m_nCompanyCode == 967) {
        list = &m_app.m_arrCostItems;
    } else {
        const CPloverDoc* doc = m_app.Document();
        if (doc && doc->IsNewPriceCompany(m_nCompanyID ? m_nCompanyID : m_app.m_nCompanyCode))
            list = &m_app.m_arrNewCostTypes;
    }
    if (list)
        for (const tagCostType& t : *list)
            combo->addItem(t.strName, t.nID);
    if (combo->count() > 0)
        combo->setCurrentIndex(0);
    combo->setVisible(list != nullptr);
    Control(IDC_PRICE_LABEL)->setVisible(list != nullptr);
}

void CDlgCustomerInfo2::ApplyCompanyHappyCall()
{
    CCustomerRecord::ApplyCompanyHappyCall(m_app.Document(), m_nCompanyID);
}

void CDlgCustomerInfo2::ApplyRightsCombo()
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

void CDlgCustomerInfo2::EnableDiscount()
{
    const bool on = Ctl<QAbstractButton>(IDC_DISCOUNT_CHECK)->isChecked();
    for (int id : {IDC_DISCOUNT_BASE, IDC_DISCOUNT, IDC_DISCOUNT_UNIT})
        Control(id)->setEnabled(on);
}

void CDlgCustomerInfo2::EnableMileage()
{
    const bool on = Ctl<QAbstractButton>(IDC_MILEAGE_APPLY)->isChecked();
    for (int id : {IDC_MILEAGE_BASE, IDC_MILEAGE_AMOUNT, IDC_MILEAGE_UNIT})
        Control(id)->setEnabled(on);
}

void CDlgCustomerInfo2::MileageKindChecks(int kinds, bool ticked[4])
{
    for (int i = 0; i < 4; ++i)
        ticked[i] = (kinds & kMileageKindMasks[i]) != 0;
}

int CDlgCustomerInfo2::MileageKindsOf(const bool ticked[4])
{
    int kinds = 0;
    for (int i = 0; i < 4; ++i)
        if (ticked[i])
            kinds |= kMileageKindMasks[i];
    return kinds;
}

int CDlgCustomerInfo2::RunModal(QDialog& dlg)
{
    return m_pfnRunModal ? m_pfnRunModal(dlg) : m_app.RunModal(dlg);
}

bool CDlgCustomerInfo2::PrepareSave(const QString& question)
{
    readControls();
    const QString refusal = SaveRefusal();
    if (!refusal.isEmpty()) {
        AfxMessageBox(refusal);
        return false;
    }
    if (AfxMessageBox(question, MB_OKCANCEL) != IDOK)
        return false;
    bool ticked[4];
    for (int i = 0; i < 4; ++i)
        ticked[i] = Ctl<QAbstractButton>(kKindChecks[i])->isChecked();
    m_nMileagePayKinds = MileageKindsOf(ticked);
    m_nCustomerNo = ParseMoney(m_strCustomerNo);
    auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
    m_nPriceType = combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
    return true;
}

bool CDlgCustomerInfo2::Save(bool bRegister)
{
    const CResult<int> saved = CCustomerService(m_app).SaveCustomerInfo11(SaveArgs11(m_app.m_nUserID), bRegister);
    if (!saved) {
        // Nothing stored: the dialog stays open and the opener reads nothing.
        AfxMessageBox(saved.Message(), MB_ICONWARNING);
        return false;
    }
    m_nCustomerID = saved.Value();
    m_bSaved = !bRegister;
    done(QDialog::Accepted);
    return true;
}

bool CDlgCustomerInfo2::UpdateCustomer()
{
    if (!PrepareSave(QStringLiteral("수정하시겠습니까?")))
        return false;
    return Save(false);
}

bool CDlgCustomerInfo2::RegisterCustomer()
{
    if (!PrepareSave(QStringLiteral("고객이 새롭게 등록 됩니다. 고객을 추가 하시겠습니까?")))
        return false;
    return Save(true);
}

void CDlgCustomerInfo2::OnAddPhone()
{
    readControls();
    if (m_nCustomerID == 0) {
        AfxMessageBox(QStringLiteral("선택된 고객이 없습니다"), MB_ICONWARNING);
        return;
    }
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
    m_pPhones->addItem(number);
    m_strNewTel.clear();
    writeControls();
}

void CDlgCustomerInfo2::OnDeletePhone()
{
    QListWidgetItem* item = m_pPhones->currentItem();
    if (!item || !item->isSelected()) {
        AfxMessageBox(QStringLiteral("전화번호를 선택해주세요"), MB_ICONWARNING);
        return;
    }
    const CResult<> r = CCustomerService(m_app).DeleteCustomerPhone(m_nCustomerID, item->text(), m_nCompanyID);
    if (!r) {
        AfxMessageBox(r.Message(), MB_ICONWARNING);
        return;
    }
    delete m_pPhones->takeItem(m_pPhones->row(item));
    readControls();
    m_strNewTel.clear();
    writeControls();
}

void CDlgCustomerInfo2::OnCheckWebID()
{
    readControls();
    if (m_strWebID.isEmpty()) {
        AfxMessageBox(QStringLiteral("ID를 먼저 입력해주세요"), MB_ICONWARNING);
        return;
    }
    const CResult<bool> taken = CCustomerService(m_app).IsWebIDTaken(m_strWebID);
    if (!taken) {
        m_bWebIDChecked = false;
        return;
    }
    m_bWebIDChecked = !taken.Value();
    AfxMessageBox(taken.Value() ? QStringLiteral("중복된 ID입니다") : QStringLiteral("사용 가능한 ID입니다"),
                  MB_ICONWARNING);
}

void CDlgCustomerInfo2::OnBizPicked(int bizID, const QString& name)
{
    m_nBizID = bizID;
    m_strBizName = name;
}

void CDlgCustomerInfo2::OnDeptPicked(int deptID, const QString& name)
{
    m_strDept = name;
    m_nDeptID = deptID;
}

void CDlgCustomerInfo2::OnBizSearch()
{
    readControls();
    CDlgFindBiz dlg(m_app, this, this);
    dlg.m_nCompanyID = m_nCompanyID;
    dlg.OnInitDialog();
    if (RunModal(dlg) != QDialog::Accepted)
        return;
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

void CDlgCustomerInfo2::OnBizClear()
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

void CDlgCustomerInfo2::OnDeptAdd()
{
    readControls();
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

void CDlgCustomerInfo2::OnDeptClear()
{
    readControls();
    m_nDeptID = 0;
    m_strDept.clear();
    writeControls();
}

void CDlgCustomerInfo2::OnAddressSearch(int buttonId)
{
    readControls();
    if (!m_pfnAddressSearch)
        return;
    CAddressSearch a;
    a.strSearch = m_strLotDong;
    a.nSearchMode = buttonId == IDC_OLD_ADDR ? 0 : buttonId == IDC_NEW_ADDR ? 1 : 2;
    if (m_nPosX > 0 && m_nPosY != 0) {
        a.nX = m_nPosX;
        a.nY = m_nPosY;
    }
    if (!m_pfnAddressSearch(a))
        return;
    if (a.nX == 0) {
        // A result without a position changes nothing: the record keeps its
        // position with the address it belongs to.
        AfxMessageBox(QStringLiteral("출발지 위치정보가 잘못되었습니다."), MB_OK);
        return;
    }
    m_strAddress = a.strAddress;
    m_nPosX = a.nX;
    m_nPosY = a.nY;
    m_strLotDong = a.strDong;
    m_strSido = a.strProvince;
    m_strGugun = a.strDistrict;
    if (m_pMapView) {
        m_pMapView->AddMarker(m_nPosX, m_nPosY, QStringLiteral("출발동:") + m_strAddress, QStringLiteral("start"));
        m_pMapView->SetCenter(m_nPosX, m_nPosY);
    }
    m_strMapText = DirectionsAfterPick(m_strMapText, a.strAddress, a.strSubAddress, buttonId == IDC_NEW_ADDR);
    writeControls();
}

void CDlgCustomerInfo2::OnDongEnter()
{
    readControls();
    QWidget* edit = Control(IDC_DONG);
    if (!m_pFindWord) {
        m_pFindWord = new CDlgFindWord(this, this);
        m_pFindWord->Create();
        m_pFindWord->move(edit->mapToGlobal(QPoint(0, edit->height())));
    } else {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
        m_pFindWord->setFocus();
    }
    m_pFindWord->SetCompany(m_app.m_nCompanyCode);
    m_pFindWord->m_strKind = QString::fromUtf8(kFindWordTag);
    const int hits = m_pFindWord->SearchUserData(m_strLotDong);
    if (hits > 1) {
        m_pFindWord->show();
        m_pFindWord->List()->setFocus();
        m_pFindWord->FollowParent();
    } else if (hits == 0) {
        OnAddressSearch(IDC_NEW_ADDR);
    }
}

void CDlgCustomerInfo2::OnAddressPicked()
{
    if (!m_pFindWord)
        return;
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
    m_strMapText = m_strLotDong + QLatin1Char(' ') + m_strMapText;
    m_strAddress = m_strSido + QLatin1Char(' ') + m_strGugun + QLatin1Char(' ') + m_strLotDong;
    m_strLotMain.clear();
    m_strLotSub.clear();
    writeControls();
    update();
}

void CDlgCustomerInfo2::OnSalesmanClear()
{
    if (ShowMessageBox(QStringLiteral("고객 영업사원설정이 해제 됩니다. 계속하시겠습니까?"), QStringLiteral("경고"),
                       MB_YESNO)
        != IDYES)
        return;
    if (CCustomerService(m_app).SetSalesman(m_nCustomerID, 0, m_app.m_nUserID) == 1) {
        AfxMessageBox(QStringLiteral("영업사원 적용이 해제 되었습니다."));
        m_strSalesman.clear();
        Ctl<QLineEdit>(IDC_SALESMAN)->clear();
    } else {
        AfxMessageBox(QStringLiteral("영업사원 해제 실패했습니다."));
    }
}

void CDlgCustomerInfo2::OnMileageUse()
{
    CDlgMileage dlg(m_app, this);
    dlg.m_nCustomerID = m_nCustomerID;
    dlg.OnInitDialog();
    RunModal(dlg);
    m_nMileage = dlg.m_nMileage;
    Ctl<QLineEdit>(IDC_MILEAGE)->setText(QString::number(m_nMileage));
}

void CDlgCustomerInfo2::OnBizMileage()
{
    auto* box = Ctl<QAbstractButton>(IDC_BIZ_MILEAGE);
    m_bBizMileage = box->isChecked();
    if (!m_bBizMileage || m_nCustomerID <= 0 || m_nMileage == 0)
        return;
    if (ShowMessageBox(QStringLiteral("현재고객의 적립금이 해당 거래처로 이동하게 됩니다.\n 해당 거래처로 적립금 이동 후 거래처 "
                                      "적립을 취소 하시면 적립금이 자동으로 복구 되지 않습니다.\n계속 진행하시겠습니까?"),
                       QString(), MB_YESNO)
        != IDYES) {
        box->setChecked(false);
        m_bBizMileage = false;
        return;
    }
    CCustomerService service(m_app);
    const int moved = service.MoveMileageToBiz(m_nCustomerID, m_app.m_nUserID);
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
    const auto owner = service.MileageOwner(m_nCustomerID, 0);
    if (owner) {
        m_nMileage = owner->nBalance;
        Ctl<QLineEdit>(IDC_MILEAGE)->setText(IntToText(m_nMileage));
    }
}

void CDlgCustomerInfo2::OnHappyCall(HappyCheck which)
{
    readControls();
    OnHappyCallChanged(which);
    writeControls();
}

void CDlgCustomerInfo2::ShowPosition()
{
    readControls();
    if (m_nPosX < 1 || m_nPosY < 1 || !m_pMapView)
        return;
    m_pMapView->AddMarker(m_nPosX, m_nPosY, QStringLiteral("출발동:") + m_strLotDong, QStringLiteral("start"));
    m_pMapView->SetCenter(m_nPosX, m_nPosY);
}

bool CDlgCustomerInfo2::event(QEvent* e)
{
    if (e->type() == CWindowMessage::EventType()) {
        auto* m = static_cast<CWindowMessage*>(e);
        if (m->message == UM_MAP_LOADED) {
            ShowPosition();
            return true;
        }
    }
    return QDialog::event(e);
}

bool CDlgCustomerInfo2::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the base dong runs the autocomplete; elsewhere it closes nothing.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == Control(IDC_DONG)) {
            OnDongEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
