/*
 * Builds the customer panel and moves one customer's record between the service, the members
 * inherited from CCustomerRecordForm and the controls. LoadCustomer fills the members and then the
 * controls; OnSave goes the other way, reading the controls, saving, and telling the document and
 * the owner. Members and controls are kept in step by hand, so readControls must run before
 * members are used and writeControls after they change. The owner may be null, and the panel then
 * skips its notices. Without a parent widget the panel also handles Enter itself, through the
 * event filter.
 */
#include "customers/CChildCustomerInfo2.h"

#include "controls/CAddressSearchOpener.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "customers/CDlgMileageType.h"
#include "customers/ICustomerPanelOwner.h"
#include "document/CPloverDoc.h"
#include "platform/ColorRef.h"
#include "platform/MessageBox.h"
#include "services/CCustomerService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// A COLORREF holds blue, green and red from the high byte down: 0xFEF7ED is red ED, green F7, blue
// FE, a pale blue, and 0xE4E4FA is a pale pink.
constexpr COLORREF kBackColor = 0xFEF7ED;
constexpr COLORREF kEditColor = 0xE4E4FA;
// The edits painted on their own colour.
const int kColouredEdits[] = {724, 803, 805, 825, 831, 865, 875, 877, 908, 909, 940, 942, 2033,
                              2036, 2037, 2039, 2040, 2041, 2042, 2045, 2048, 2049, 2085, 2086, 2090};

} // namespace

CChildCustomerInfo2::CChildCustomerInfo2(CPloverApp& app, ICustomerPanelOwner* owner, QWidget* parent)
    : CCustomerRecordForm(app, parent), m_pOwner(owner)
{
    setObjectName(QString::number(IDD));
    // A QDialog is a window of its own by default; this flag lets it sit inside its parent as an
    // ordinary child.
    setWindowFlags(Qt::Widget);
    setWindowTitle(QString::fromUtf8(kWindowText));
    // The controls have to exist before the calls below, which set their state and contents.
    BuildControls();
    // Setting up: the discount and surcharge controls disabled, the combos
    // filled, the fare types of the company, the company's happy-call default.
    EnableDiscount();
    EnableSurcharge();
    FillPriceTypes();
    ApplyCompanyHappyCall();
    ApplyRightsCombo();
    writeControls();
}

CChildCustomerInfo2::~CChildCustomerInfo2() = default;

void CChildCustomerInfo2::BuildControls()
{
    QPalette back = palette();
    back.setColor(QPalette::Window, ColorFromColorref(kBackColor));
    setPalette(back);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    CFormGrid g(*this, this, grid, 48);

    g.label("NO");
    g.edit(IDC_ID, true);
    g.label("고객/상호");
    g.edit(IDC_NAME, false, 2);
    g.label("대표전화");
    g.edit(IDC_MAIN_TEL);
    g.next();
    g.label("고객번호");
    // Nine digits fit an int, so a typed number cannot overflow the toInt in readControls. An
    // empty field reads as 0.
    g.edit(IDC_CUSTOMER_NO)->setValidator(new QIntValidator(0, 999999999, this));
    g.label("등록일");
    g.edit(IDC_REG_DATE, true, 2);
    g.label("이용횟수");
    g.edit(IDC_USE_COUNT, true);
    g.next();
    g.label("일반전화");
    g.edit(IDC_TEL);
    g.label("전화2");
    g.edit(IDC_TEL2, false, 2);
    g.label("휴대전화");
    g.edit(IDC_MOBILE);
    g.next();
    g.label("FAX");
    g.edit(IDC_FAX);
    g.bizClient();
    g.next();
    g.department();
    g.label("담당자");
    g.edit(IDC_MANAGER);
    g.next();
    g.phones(60);
    g.next();
    g.address();
    g.next();
    g.label("약도");
    g.text(IDC_MAP_TEXT, 6);
    g.next();
    g.label("적요");
    g.text(IDC_SUMMARY, 6);
    g.next();
    g.label("메모");
    g.text(IDC_MEMO, 6);
    g.next();
    g.payRadios();
    g.next();
    g.label("적립금");
    g.edit(IDC_MILEAGE, true);
    g.button(IDC_MILEAGE_USE, "적립금 사용");
    g.mileageTerms();
    g.next();
    g.button(IDC_MILEAGE_TYPE, "적립타입 설정");
    g.check(IDC_BIZ_MILEAGE, "거래처 적립금 적용", 2);
    g.check(IDC_DISTANCE_FARE, "거리요금제 적용", 2);
    g.put(Add(IDC_PRICE_LABEL, new QLabel(QStringLiteral("요금 타입"), this)));
    g.combo(IDC_PRICE_TYPE, {});
    g.next();
    g.discountTerms();
    g.next();
    g.surcharge();
    g.next();
    g.happyCalls();
    g.next();
    g.webLogin();
    g.next();
    g.label("이메일");
    g.edit(IDC_EMAIL, false, 2);
    g.label("차종");
    // m_nCarType is the index in this list, from 0 for 오토바이 to 5 for 트럭, so reordering the entries
    // would change the meaning of stored values.
    g.combo(IDC_CAR_TYPE, {"오토바이", "다마", "라보", "밴", "지하철", "트럭"});
    g.salesman();
    g.next();
    g.col = 6;
    g.button(IDC_SAVE, "저장");
    // The empty row below the last one takes the spare height, which keeps the form's rows
    // together at the top.
    grid->setRowStretch(g.row + 1, 1);

    // The looked-up control is used unchecked, so an id in kColouredEdits must belong to a control
    // built above.
    for (int id : kColouredEdits) {
        QWidget* w = Control(id);
        QPalette p = w->palette();
        p.setColor(QPalette::Base, ColorFromColorref(kEditColor));
        w->setPalette(p);
    }
    DisableUnavailable();

    ConnectRecordButtons();
    auto click = [this](int id, auto fn) {
        connect(static_cast<QAbstractButton*>(Control(id)), &QAbstractButton::clicked, this, fn);
    };
    click(IDC_SAVE, [this] { OnSave(); });
    click(IDC_MILEAGE_TYPE, [this] { OnMileageType(); });
    // The filter goes on last, when m_controls is complete; a control added later would not have
    // its Enter key routed.
    for (QWidget* w : m_controls)
        w->installEventFilter(this);
}

void CChildCustomerInfo2::readControls()
{
    ReadRecordControls();
    m_nCustomerNo = Ctl<QLineEdit>(IDC_CUSTOMER_NO)->text().toInt();
    // With nothing selected the index is -1, the same value LoadCustomer sets for a new customer.
    m_nCarType = Ctl<QComboBox>(IDC_CAR_TYPE)->currentIndex();
}

void CChildCustomerInfo2::writeControls()
{
    WriteRecordControls();
    Ctl<QLineEdit>(IDC_CUSTOMER_NO)->setText(QString::number(m_nCustomerNo));
    Ctl<QComboBox>(IDC_CAR_TYPE)->setCurrentIndex(m_nCarType);
}

void CChildCustomerInfo2::Clear()
{
    ClearRecord();
    Ctl<QAbstractButton>(IDC_DISCOUNT_CHECK)->setChecked(false);
    EnableDiscount();
    m_pPhones->clear();
    // The members are emptied first and copied to the controls last; otherwise the old record
    // would stay on screen.
    writeControls();
}

void CChildCustomerInfo2::LoadCustomer(int customerId)
{
    if (customerId >= 1) {
        m_nCustomerID = customerId;
        std::vector<QString> phones;
        CCustomerService service(m_app);
        Load(service, phones);
        // The department can be typed only while no business client is set, that is, while
        // m_nBizID is below 1.
        Control(IDC_DEPT)->setEnabled(m_nBizID < 1);
        // The list is emptied first, or the previous customer's numbers would stay above the new
        // ones.
        m_pPhones->clear();
        for (const QString& p : phones)
            m_pPhones->addItem(p);
        // The fare type: the entry whose item data is the customer's.
        auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
        // The combo is searched by item data because a fare type's number need not equal its
        // position. If none matches, findData gives -1 and the selection is left alone here.
        const int at = combo->findData(m_nPriceType);
        if (at >= 0)
            combo->setCurrentIndex(at);
    } else {
        // Emptying the old record is the work of Clear. This branch only prepares the caller's
        // number as a new phone, the company's happy-call default and an unselected car type.
        m_strNewTel = m_pOwner ? StripPhone(m_pOwner->PanelCallerPhone()) : QString();
        ApplyCompanyHappyCall();
        m_nCarType = -1;
    }
    ApplyRightsCombo();
    writeControls();
}

void CChildCustomerInfo2::FocusName()
{
    Ctl<QLineEdit>(IDC_NAME)->setText(QStringLiteral("고객"));
    // The text was set in the control only, so it is read back to bring the members into step.
    readControls();
    if (m_app.m_nNewCuSaveMode == 0) {
        Control(IDC_NAME)->setFocus();
        // With the word selected, the first key typed replaces it.
        Ctl<QLineEdit>(IDC_NAME)->selectAll();
    }
}

bool CChildCustomerInfo2::OnSave()
{
    readControls();
    // The length check comes first, so the user is asked to confirm only a record that passes it.
    if (RefuseTooLong() || !ConfirmSave(m_app))
        return false;
    auto* combo = Ctl<QComboBox>(IDC_PRICE_TYPE);
    // The saved value is the item's data, not its index; -1 stands for no selection. It has to be
    // set before SaveArgs gathers the record.
    m_nPriceType = combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
    // This must be noted before the saved id replaces m_nCustomerID, after which a new customer
    // looks like an existing one.
    const bool wasNew = m_nCustomerID <= 0;
    const CResult<int> saved = CCustomerService(m_app).SaveCustomerInfo(SaveArgs(m_app.m_nUserID));
    if (!saved) {
        // Nothing stored: the record and the order's customer stay as they were.
        AfxMessageBox(saved.Message(), MB_ICONWARNING);
        return false;
    }
    m_nCustomerID = saved.Value();
    if (CPloverDoc* doc = m_app.Document())
        doc->Changes().Publish(CCustomerChange{m_nCustomerID, m_nCompanyID, wasNew ? CustomerAdded : CustomerContent});
    // The stored login id becomes the original one for later comparison, and the password is
    // dropped so that it does not stay in the form after the save.
    m_strOrgWebID = m_strWebID;
    m_strWebPwd.clear();
    writeControls();
    // The owner is told last, when the id is final and the panel already shows the saved state.
    if (m_pOwner)
        m_pOwner->OnPanelCustomerSaved(m_nCustomerID);
    return true;
}

// Only the department's name is taken; the id is ignored.
void CChildCustomerInfo2::OnDeptPicked(int, const QString& name)
{
    m_strDept = name;
}

// The old-address button searches in mode 0, the new-address button in mode 1 with the province
// and district, and other buttons in mode 2.
void CChildCustomerInfo2::PrepareAddressSearch(CAddressSearch& a, int buttonId) const
{
    if (buttonId == IDC_OLD_ADDR) {
        a.nSearchMode = 0;
    } else if (buttonId == IDC_NEW_ADDR) {
        a.nSearchMode = 1;
        a.strProvince = m_strSido;
        a.strDistrict = m_strGugun;
    } else {
        a.nSearchMode = 2;
        // A position counts only when both coordinates are above 0: with x 0 and y 500 the search
        // gets none.
        if (m_nPosX > 0 && m_nPosY > 0) {
            a.nX = m_nPosX;
            a.nY = m_nPosY;
        }
    }
}

bool CChildCustomerInfo2::DirectionsWithPlace(int buttonId) const
{
    return buttonId != IDC_OLD_ADDR;
}

QString CChildCustomerInfo2::FindWordKind() const
{
    // The window title doubles as the search kind, so changing kWindowText changes both.
    return QString::fromUtf8(kWindowText);
}

void CChildCustomerInfo2::DongPicked()
{
    if (m_pOwner)
        m_pOwner->OnPanelDongPicked(m_strLotDong);
}

void CChildCustomerInfo2::MileageChanged()
{
    if (m_pOwner)
        m_pOwner->OnPanelMileage(m_nMileage);
}

void CChildCustomerInfo2::OnMileageType()
{
    CDlgMileageType dlg(this);
    dlg.m_nMileagePayKinds = m_nMileagePayKinds;
    dlg.OnInitDialog();
    // The dialog edits a copy, so cancelling leaves the record unchanged. Accepting changes only
    // the member; nothing is saved here.
    if (RunModal(dlg) == QDialog::Accepted)
        m_nMileagePayKinds = dlg.m_nMileagePayKinds;
}

bool CChildCustomerInfo2::OnEnterKey(QWidget* target)
{
    int id = 0;
    // The key may reach a widget inside a control, so the walk goes up the parents to the first
    // one registered in m_controls. A name that is no number converts to 0, and comparing the
    // pointer as well rules out a false match.
    for (QWidget* w = target; w && w != this; w = w->parentWidget())
        if (m_controls.value(w->objectName().toInt()) == w) {
            id = w->objectName().toInt();
            break;
        }
    // The handlers below work on the members, so the text just typed is read first.
    readControls();
    switch (id) {
    case IDC_NAME:
        if (m_pOwner)
            m_pOwner->OnPanelNameEntered(m_strName);
        // Enter leads through the form: from the name to the dong, from a payment button to 저장,
        // and from 저장 to the save itself.
        Control(IDC_DONG)->setFocus();
        return true;
    case IDC_DONG:
        OnDongEnter();
        return true;
    case IDC_PAY_CASH:
    case IDC_PAY_CREDIT:
    case IDC_PAY_ONLINE:
    case IDC_PAY_BOOK:
    case IDC_PAY_TRANSFER:
    case IDC_PAY_CARD:
        Control(IDC_SAVE)->setFocus();
        return true;
    case IDC_OLD_ADDR:
        OnAddressSearch(IDC_OLD_ADDR);
        Control(IDC_PAY_CASH)->setFocus();
        return true;
    case IDC_SAVE:
        OnSave();
        return true;
    default:
        // False leaves the key to the control, so Enter can still start a new line in a memo
        // field.
        return false;
    }
}

bool CChildCustomerInfo2::eventFilter(QObject* watched, QEvent* event)
{
    // On its own (outside the order window) the panel routes Enter itself.
    if (event->type() == QEvent::KeyPress && parentWidget() == nullptr) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The widget test guards the cast below, as the filter receives a plain QObject.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType())
            return OnEnterKey(static_cast<QWidget*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}
