/*
 * Shows a customer's whole record in a form with a map below it, and saves it as an update or as a
 * new customer. Data runs from CCustomerService into the members, from there into the controls
 * through writeControls, and back through readControls when saving. The constructor builds the
 * controls; OnInitDialog must follow once m_nCustomerID is set, since it creates the map and loads
 * the record. Both save buttons go through PrepareSave and then Save, which tells the document's
 * listeners and closes the dialog. The base form calls back into the overrides here for address,
 * department and mileage details.
 */
#include "customers/CDlgCustomerInfo2.h"

#include "controls/CAddressSearchOpener.h"
#include "controls/EditFit.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CCustomerMapOpener.h"
#include "document/CPloverDoc.h"
#include "platform/CWindowMessage.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"
#include "services/CCustomerService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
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
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The mileage-kind checks in the order of their masks.
const int kKindChecks[] = {2149, 2150, 2151, 2152};

// Month and day are not padded: 5 March 2024 gives "2024년 3월 5일".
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

CDlgCustomerInfo2::CDlgCustomerInfo2(CPloverApp& app, QWidget* parent) : CCustomerRecordForm(app, parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QString::fromUtf8(kCaption));
    BuildControls();
    // Every record member starts at 0 or empty; 발송안함 ticked.
    m_nCarType = 0;
    m_bHappyCallNone = true;
    // Puts the starting values into the controls, so the form matches its members even before
    // OnInitDialog runs.
    writeControls();
}

CDlgCustomerInfo2::~CDlgCustomerInfo2() = default;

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
    CFormGrid g(*this, form, grid, 44);
    // One validator serves all the digit fields. It limits what is typed and accepts an empty
    // field, but text set by writeControls is not filtered by it.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    g.label("NO");
    g.edit(IDC_ID, true);
    g.label("고객/상호");
    g.edit(IDC_NAME, false, 2);
    g.label("대표전화");
    g.edit(IDC_MAIN_TEL)->setValidator(digits);
    g.label("고객번호");
    g.edit(IDC_CUSTOMER_NO)->setValidator(digits);
    g.next();
    g.label("등록일");
    // wide enough for the longest date it shows ("%d년 %d월 %d일")
    FitEditTo(g.edit(IDC_REG_DATE, true), QStringLiteral("2000년 12월 31일"));
    g.label("등록자");
    g.edit(IDC_REG_USER, true, 2);
    g.label("이용횟수");
    g.edit(IDC_USE_COUNT, true);
    g.label("일반전화");
    g.edit(IDC_TEL)->setValidator(digits);
    g.next();
    g.label("전화2");
    g.edit(IDC_TEL2);
    g.label("휴대전화");
    g.edit(IDC_MOBILE, false, 2)->setValidator(digits);
    g.label("FAX");
    g.edit(IDC_FAX)->setValidator(digits);
    g.label("이메일");
    g.edit(IDC_EMAIL);
    g.next();
    g.bizClient();
    g.department();
    g.next();
    g.label("담당자");
    g.edit(IDC_MANAGER);
    g.phones(44);
    g.next();
    g.address();
    auto* position = g.button(IDC_POSITION, "");
    position->setToolTip(QStringLiteral("위치"));
    g.next();
    g.label("약도");
    g.text(IDC_MAP_TEXT, 4);
    g.label("적요");
    g.text(IDC_SUMMARY, 3);
    g.next();
    g.label("메모");
    g.text(IDC_MEMO, 4);
    g.label("사업장주소");
    g.text(IDC_TAX_ADDRESS, 3);
    g.next();
    g.label("사업자번호");
    g.edit(IDC_TAX_REG_NO);
    g.label("회사명");
    g.edit(IDC_TAX_COMPANY);
    g.label("대표자");
    g.edit(IDC_TAX_OWNER);
    g.label("업태");
    g.edit(IDC_TAX_BIZ_TYPE);
    g.label("종목");
    g.edit(IDC_TAX_BIZ_ITEM);
    g.next();
    g.label("이메일");
    g.edit(IDC_TAX_EMAIL, false, 2);
    g.label("휴대폰");
    g.edit(IDC_TAX_MOBILE);
    g.payRadios();
    g.next();
    g.label("적립금");
    g.edit(IDC_MILEAGE, true);
    g.button(IDC_MILEAGE_USE, "적립금 사용");
    g.check(IDC_MILEAGE_APPLY, "마일리지적용");
    g.mileageTerms();
    g.label("적용");
    g.check(IDC_KIND_CASH, "현금");
    g.check(IDC_KIND_CREDIT, "신용");
    g.check(IDC_KIND_TRANSFER, "이체신용");
    g.check(IDC_KIND_CARD, "카드");
    g.next();
    g.check(IDC_BIZ_MILEAGE, "거래처 적립금 적용", 2);
    g.check(IDC_DISTANCE_FARE, "거리요금제 적용", 2);
    g.put(Add(IDC_PRICE_LABEL, new QLabel(QStringLiteral("요금 타입"), form)));
    // Starts without entries. LoadCustomer finds an entry by its data, not by its position, and
    // PrepareSave reads the price type from that data.
    g.combo(IDC_PRICE_TYPE, {});
    g.discountTerms();
    g.next();
    g.surcharge();
    g.happyCalls();
    g.next();
    g.webLogin();
    g.label("차종");
    // The position in this list is the value of m_nCarType, from 0 for 오토바이 to 5 for 트럭, so a new
    // type belongs at the end; inserting one earlier would shift the meaning of the values after
    // it.
    g.combo(IDC_CAR_TYPE, {"오토바이", "다마", "라보", "밴", "지하철", "트럭"});
    g.salesman();
    g.next();
    g.col = 10;
    g.button(IDC_UPDATE, "수정");
    g.button(IDC_REGISTER, "등록");
    g.button(IDC_CLOSE, "닫기");

    // These calls need the controls built above. EnableMileage, for one, reads its check box and
    // switches three fields.
    DisableUnavailable();
    EnableDiscount();
    EnableSurcharge();
    EnableMileage();

    ConnectRecordButtons();
    auto click = [this](int id, auto fn) {
        connect(static_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this, fn);
    };
    click(IDC_UPDATE, [this] { UpdateCustomer(); });
    click(IDC_REGISTER, [this] { RegisterCustomer(); });
    click(IDC_CLOSE, [this] { reject(); });
    click(IDC_POSITION, [this] { ShowPosition(); });
    click(IDC_MILEAGE_APPLY, [this] { EnableMileage(); });
    // Has to come after the last control is added, because only the controls in m_controls at this
    // point get the filter.
    for (QWidget* w : std::as_const(m_controls))
        w->installEventFilter(this);
}

// The order matters: the price types come before LoadCustomer, which selects one of them, and
// today's date is set first so that a loaded record can replace it with its own.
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
    // Id 0 means a new customer: there is no record to update, so only 등록 stays usable, and the
    // happy-call setting is taken from the company.
    if (m_nCustomerID == 0) {
        Control(IDC_UPDATE)->setEnabled(false);
        ApplyCompanyHappyCall();
    }
    writeControls();
}

void CDlgCustomerInfo2::LoadCustomer()
{
    // Without a valid id the members keep what the opener preset.
    if (m_nCustomerID < 1)
        return;
    CCustomerService service(m_app);
    const CResult<tagCustomerInfo8> row = service.CustomerInfo8(m_nCustomerID);
    // When the record cannot be read the members stay as they were, and the phone list and the
    // checks below are still filled.
    if (row) {
        ApplyInfo8(row.Value());
        m_strCustomerNo = QString::number(row->nCustomerNo);
        m_strRegDate = row->dtRegDate.isValid() ? DateText(row->dtRegDate.date()) : QString();
        // The department can be changed only while the customer belongs to no business client.
        Control(IDC_DEPT)->setEnabled(m_nBizID < 1);
        auto* units = Ctl<QComboBox>(IDC_DISCOUNT_UNIT);
        units->setCurrentIndex(m_nDiscountUnit);
        auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
        const int at = combo->findData(m_nPriceType);
        // A price type that is not in the list leaves the current choice in place.
        if (at >= 0)
            combo->setCurrentIndex(at);
    }
    m_pPhones->clear();
    const CResult<std::vector<QString>> phones = service.CustomerPhones(m_nCustomerID);
    // Added from last to first: numbers A, B, C from the service appear as C, B, A.
    if (phones)
        for (auto it = phones->rbegin(); it != phones->rend(); ++it)
            m_pPhones->addItem(*it);
    ApplyRightsCombo();
    bool ticked[4];
    // The four kind checks are set from the bit set here and read back in PrepareSave; the car
    // type and tax fields go through readControls and writeControls instead.
    MileageKindChecks(m_nMileagePayKinds, ticked);
    for (int i = 0; i < 4; ++i)
        Ctl<QAbstractButton>(kKindChecks[i])->setChecked(ticked[i]);
    writeControls();
    update();
}

void CDlgCustomerInfo2::readControls()
{
    ReadRecordControls();
    auto t = [this](int id) { return Ctl<QLineEdit>(id)->text(); };
    m_strCustomerNo = t(IDC_CUSTOMER_NO);
    m_strAddress = t(IDC_ADDRESS);
    // A negative unit, such as the -1 of a combo box with nothing chosen, becomes 0, the first
    // unit.
    m_nMileageUnit = std::max(0, m_nMileageUnit);
    m_nDiscountUnit = std::max(0, m_nDiscountUnit);
    m_nCarType = Ctl<QComboBox>(IDC_CAR_TYPE)->currentIndex();
    m_strRegUser = t(IDC_REG_USER);
    m_strTaxRegNo = t(IDC_TAX_REG_NO);
    m_strTaxCompany = t(IDC_TAX_COMPANY);
    m_strTaxBizType = t(IDC_TAX_BIZ_TYPE);
    m_strTaxBizItem = t(IDC_TAX_BIZ_ITEM);
    m_strTaxOwner = t(IDC_TAX_OWNER);
    m_strTaxEmail = t(IDC_TAX_EMAIL);
    m_strTaxMobile = t(IDC_TAX_MOBILE);
    m_strTaxAddress = Ctl<QPlainTextEdit>(IDC_TAX_ADDRESS)->toPlainText();
}

void CDlgCustomerInfo2::writeControls()
{
    WriteRecordControls();
    auto t = [this](int id, const QString& s) { Ctl<QLineEdit>(id)->setText(s); };
    t(IDC_CUSTOMER_NO, m_strCustomerNo);
    t(IDC_REG_USER, m_strRegUser);
    Ctl<QComboBox>(IDC_CAR_TYPE)->setCurrentIndex(m_nCarType);
    t(IDC_TAX_REG_NO, m_strTaxRegNo);
    t(IDC_TAX_COMPANY, m_strTaxCompany);
    t(IDC_TAX_BIZ_TYPE, m_strTaxBizType);
    t(IDC_TAX_BIZ_ITEM, m_strTaxBizItem);
    t(IDC_TAX_OWNER, m_strTaxOwner);
    t(IDC_TAX_EMAIL, m_strTaxEmail);
    t(IDC_TAX_MOBILE, m_strTaxMobile);
    // setPlainText resets the cursor and the undo history, so it runs only when the text differs.
    if (Ctl<QPlainTextEdit>(IDC_TAX_ADDRESS)->toPlainText() != m_strTaxAddress)
        Ctl<QPlainTextEdit>(IDC_TAX_ADDRESS)->setPlainText(m_strTaxAddress);
    UpdatePositionButton();
}

// Safe to call often: it acts only when the bitmap changes. m_nShownBitmap starts at 0, which is
// neither 284 nor 285, so the first call sets the icon. The early return also matters in
// paintEvent, where setting the icon each time would ask for yet another repaint.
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

// Checks the button on each repaint, so a position changed without writeControls still shows;
// update() is enough to bring the icon up to date.
void CDlgCustomerInfo2::paintEvent(QPaintEvent* e)
{
    UpdatePositionButton();
    QDialog::paintEvent(e);
}

void CDlgCustomerInfo2::EnableMileage()
{
    const bool on = Ctl<QAbstractButton>(IDC_MILEAGE_APPLY)->isChecked();
    for (int id : {IDC_MILEAGE_BASE, IDC_MILEAGE_AMOUNT, IDC_MILEAGE_UNIT})
        Control(id)->setEnabled(on);
}

// One shared bit is enough to tick a check. With kinds 0x44, 0x40 lies in the 현금 mask 0x43 and
// 0x04 is 신용, so those two are ticked; 0x08 and 0x320 share no bit with it.
void CDlgCustomerInfo2::MileageKindChecks(int kinds, bool ticked[4])
{
    for (int i = 0; i < 4; ++i)
        ticked[i] = (kinds & kMileageKindMasks[i]) != 0;
}

// A ticked check gives its whole mask, so the result can hold more bits than were loaded: 0x44
// ticks 현금 and 신용 and comes back as 0x43 | 0x04 = 0x47. The masks do not overlap, so each check
// stays independent.
int CDlgCustomerInfo2::MileageKindsOf(const bool ticked[4])
{
    int kinds = 0;
    for (int i = 0; i < 4; ++i)
        if (ticked[i])
            kinds |= kMileageKindMasks[i];
    return kinds;
}

// Returns true only when the user agreed and the members are ready for Save. The length and
// content checks come before the question, so nobody confirms a record that is then turned down.
bool CDlgCustomerInfo2::PrepareSave(const QString& question)
{
    readControls();
    if (RefuseTooLong())
        return false;
    const QString refusal = SaveRefusal();
    if (!refusal.isEmpty()) {
        AfxMessageBox(refusal);
        return false;
    }
    // Cancel is the default button, so a stray Enter does not save.
    if (AfxMessageBox(question, MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return false;
    bool ticked[4];
    for (int i = 0; i < 4; ++i)
        ticked[i] = Ctl<QAbstractButton>(kKindChecks[i])->isChecked();
    m_nMileagePayKinds = MileageKindsOf(ticked);
    m_nCustomerNo = ParseMoney(m_strCustomerNo);
    auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
    // -1 stands for no price type chosen.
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
    // The id is taken from the answer before the change is published, because the listeners get it
    // in the message; for a new customer this is the id just given.
    m_nCustomerID = saved.Value();
    m_bSaved = !bRegister;
    // The lists that show the customer read it again.
    if (CPloverDoc* doc = m_app.Document())
        doc->Changes().Publish(CCustomerChange{m_nCustomerID, m_nCompanyID, bRegister ? CustomerAdded : CustomerContent});
    // accept() is overridden to do nothing, so closing with OK has to go through done().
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

// Sets the members only; the department control is not touched here.
void CDlgCustomerInfo2::OnDeptPicked(int deptID, const QString& name)
{
    m_strDept = name;
    m_nDeptID = deptID;
}

void CDlgCustomerInfo2::PrepareAddressSearch(CAddressSearch& a, int buttonId) const
{
    // 0 is the old-address button, 1 the new-address button, and 2 any other, such as the place
    // search.
    a.nSearchMode = buttonId == IDC_OLD_ADDR ? 0 : buttonId == IDC_NEW_ADDR ? 1 : 2;
    // The search starts from the customer's position when there is one; otherwise its own
    // coordinates are left as they are.
    if (m_nPosX > 0 && m_nPosY != 0) {
        a.nX = m_nPosX;
        a.nY = m_nPosY;
    }
}

bool CDlgCustomerInfo2::AddressUsable(const CAddressSearch& a)
{
    if (a.nX == 0) {
        // A result without a position changes nothing: the record keeps its
        // position with the address it belongs to.
        AfxMessageBox(QStringLiteral("출발지 위치정보가 잘못되었습니다."), MB_OK);
        return false;
    }
    return true;
}

// Moves the map to the address just taken over. The marker has the same "start" tag as in
// ShowPosition, but its label carries the full address and not the lot dong.
void CDlgCustomerInfo2::AddressApplied()
{
    if (m_pMapView) {
        m_pMapView->AddMarker(m_nPosX, m_nPosY, QStringLiteral("출발동:") + m_strAddress, QStringLiteral("start"));
        m_pMapView->SetCenter(m_nPosX, m_nPosY);
    }
}

bool CDlgCustomerInfo2::DirectionsWithPlace(int buttonId) const
{
    return buttonId == IDC_NEW_ADDR;
}

QString CDlgCustomerInfo2::FindWordKind() const
{
    return QString::fromUtf8(kFindWordTag);
}

// The repaint runs paintEvent, which brings the position button's icon in line with the picked
// dong.
void CDlgCustomerInfo2::DongPicked()
{
    update();
}

QString CDlgCustomerInfo2::MileageUsedText(int mileage) const
{
    return QString::number(mileage);
}

void CDlgCustomerInfo2::ShowPosition()
{
    // Reads the form first, so the members hold the user's unsaved edits before the marker is
    // made.
    readControls();
    // Both coordinates must be at least 1 and a map must exist; otherwise nothing is marked and no
    // message appears.
    if (m_nPosX < 1 || m_nPosY < 1 || !m_pMapView)
        return;
    m_pMapView->AddMarker(m_nPosX, m_nPosY, QStringLiteral("출발동:") + m_strLotDong, QStringLiteral("start"));
    m_pMapView->SetCenter(m_nPosX, m_nPosY);
}

// UM_MAP_LOADED arrives as a CWindowMessage, and only then is the loaded position marked. The type
// is compared before the cast, since other events are not of that class; other messages go on to
// QDialog.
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
        // Both the main Enter key and the one on the number pad count. The key is used up here, so
        // QDialog does not also act on it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == Control(IDC_DONG)) {
            OnDongEnter();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
