// The order window's customer lookup: the searches from the phone and name
// fields, the pick into the orderer, start or destination block, the wider
// lookup over the office's companies, the unpaid balance, the orderer by id
// and the customer's important places.
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CAutoCustomer.h"
#include "services/CCustomerService.h"
#include "core/CObjCompany.h"
#include "core/CObjCustomer.h"
#include "core/CPloverApp.h"
#include "core/TextHelpers.h"
#include "document/CCallListChange.h"
#include "document/CPloverDoc.h"
#include "orders/entry/CDlgFindCustomer.h"
#include "platform/CReportControl.h"
#include "platform/EnterKey.h"
#include "platform/MessageBox.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Only a QLineEdit has its text selected, so that typing replaces it. Another kind of widget just
// takes the focus, and null is ignored.
void FocusAndSelect(QWidget* w)
{
    if (!w)
        return;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

} // namespace

// Enter in 761 searches by phone and Enter in 776 by name. Buttons 2071 and 2072 do not search:
// both end in SavePlaceAsImportant, for the start and the destination.
void CDlgOrderNew::WireCustomerLookup()
{
    RunOnEnter(Control(761), [this] { SearchCustomerByPhone(); });
    RunOnEnter(Control(776), [this] { SearchCustomerByName(); });
    connect(Ctl<QAbstractButton>(2071), &QAbstractButton::clicked, this, [this] { OnBnClickedStartPlaces(); });
    connect(Ctl<QAbstractButton>(2072), &QAbstractButton::clicked, this, [this] { OnBnClickedDestPlaces(); });
    for (int id : {2071, 2072})
        Control(id)->setEnabled(true);
}

// dy counts from the field's top edge, so callers pass height() + 1 to open just under it and 0 to
// cover it. left moves the popup to the left of the field: with a field at screen x 700 and left
// 260 it starts at 440. The position is in screen coordinates, which setGeometry takes as such
// only for a top-level widget.
void CDlgOrderNew::PlacePopupBelow(QWidget* popup, int id, int left, int width, int height, int dy)
{
    QWidget* field = Control(id);
    const QPoint at = field->mapToGlobal(QPoint(0, dy));
    popup->setGeometry(at.x() - left, at.y(), width, height);
}

// The form of the typed text picks the search mode, and the number of hits decides where the focus
// ends. False means the text was refused before any search; a search without hits still returns
// true.
bool CDlgOrderNew::SearchCustomerByPhone()
{
    DoDataExchange(true);
    // Target 0 makes ApplyCustomerPick fill the orderer block. A target left from a start or
    // destination pick would send this customer there.
    m_nPlaceTarget = 0;
    static const QStringList forbidden = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("010"),
                                          QStringLiteral("011"), QStringLiteral("016"), QStringLiteral("018"),
                                          QStringLiteral("019")};
    // The list is matched against the whole text, not as a prefix: "010" is refused, "0101" goes
    // through. The length test also stops an empty field and a lone "/".
    if (m_strPhone.size() < 2 || forbidden.contains(m_strPhone)) {
        ShowMessageBox(QStringLiteral("금지어입니다."), QString(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // One character at a time: a zero from ParseAmount cannot tell '0' from a non-digit, so '0'
    // has its own test. A single hyphen is enough to make the text count as not all digits.
    bool allDigits = true;
    for (QChar ch : m_strPhone)
        if (ParseAmount(QString(ch)) == 0 && ch != QLatin1Char('0'))
            allDigits = false;

    CAutoCustomer* popup = EnsureCustomerPopup();
    PlacePopupBelow(popup, 761, 260, 860, 300, Control(761)->height() + 1);
    popup->show();
    if (popup->m_pList)
        popup->m_pList->setFocus();
    popup->FollowParent();

    const QString text = m_strPhone;
    int hits = 0;
    // A leading slash searches only the part up to the next slash. For "/abc/12" next is 4 and
    // mid(1, 3) gives "abc"; for "/abc" next is -1 and the rest, "abc", is taken.
    if (text.startsWith(QLatin1Char('/'))) {
        const int next = text.indexOf(QLatin1Char('/'), 1);
        hits = popup->Search(11, m_nCompanyId, next < 0 ? text.mid(1) : text.mid(1, next - 1), QString());
    } else if (text.contains(QLatin1Char('/'))) {
        // With the slash further in, the whole text is passed on, slash included; it is not split
        // here.
        hits = popup->Search(9, m_nCompanyId, text, QString());
    } else {
        hits = popup->Search(allDigits ? 2 : 7, m_nCompanyId, text, QString());
    }

    if (hits == 0) {
        // Here the number is first looked up over the wider set of companies, and the form is not
        // prefilled as a new customer, even if that lookup finds nothing or is declined.
        if (m_app.m_nServer == 3) {
            m_tab->setCurrentIndex(PageCustomer);
            OfferFoundCustomers();
        } else {
            // a new customer: the number goes into the phones, the name is a placeholder
            m_strCustTel = m_strPhone;
            m_strStartTel = m_strPhone;
            m_strCustName = QStringLiteral("고객");
            m_tab->setCurrentIndex(PageCustomer);
            DoDataExchange(false);
            PrepareNewCustomerPanel();
        }
        DoDataExchange(false);
        // The focus passes through 776 and ends in 927 with its text selected.
        if (m_app.m_nNewCuSaveMode == 1) {
            Control(776)->setFocus();
            FocusAndSelect(Control(927));
        }
    } else if (hits == 1) {
        // This branch only moves the focus on to 920; it fills no order field itself.
        Control(776)->setFocus();
        FocusAndSelect(Control(920));
    } else {
        popup->setFocus();
    }
    return true;
}

// With a name it opens the popup and leaves the focus there whatever the number of hits. Without
// one it searches nothing and builds an orderer from the phone field.
void CDlgOrderNew::SearchCustomerByName()
{
    DoDataExchange(true);
    m_nPlaceTarget = 0;
    if (m_strCustName.isEmpty()) {
        DoDataExchange(true);
        // The typed number serves as both name and phone, and the start point takes the orderer's
        // coordinates.
        m_strCustName = m_strPhone;
        m_strCustTel = m_strPhone;
        m_nStartX = m_nCustX;
        m_nStartY = m_nCustY;
        DoDataExchange(false);
        return;
    }
    CAutoCustomer* popup = EnsureCustomerPopup();
    // The slash must come after the first character: "abc/12" is split and searched in mode 9,
    // "/abc" is a plain name in mode 6. For a split text the popup opens over the field instead of
    // below it.
    const bool split = m_strCustName.indexOf(QLatin1Char('/'), 1) > 0;
    PlacePopupBelow(popup, 776, 260, 860, 250, split ? 0 : Control(776)->height() + 1);
    popup->show();
    popup->setFocus();
    popup->FollowParent();
    popup->Search(split ? 9 : 6, m_nCompanyId, m_strCustName, QString());
}

// Counts first, so the question appears only when there is something to load. Declining leaves the
// form as it was; a row picked in the list comes back through OnFindCustomerPicked.
void CDlgOrderNew::OfferFoundCustomers()
{
    const int count = CCustomerService(m_app).CountFoundCustomers(m_app.m_nCompanyCode, m_strPhone);
    if (count <= 0)
        return;
    if (AfxMessageBox(QStringLiteral("검색된 정보가 있습니다. \n\n불러오시겠습니까?"), MB_OKCANCEL) != IDOK)
        return;
    // Created at the first use and kept for later searches, so the callback is set just once.
    if (!m_pFindCustomer) {
        m_pFindCustomer = new CDlgFindCustomer(m_app, this);
        m_pFindCustomer->m_fnPicked = [this](int row) { OnFindCustomerPicked(row); };
    }
    m_pFindCustomer->Search(m_app.m_nCompanyCode, m_strPhone);
    PlacePopupBelow(m_pFindCustomer, 761, 160, 600, 200, Control(761)->height() + 1);
    m_pFindCustomer->show();
    m_pFindCustomer->setFocus();
    m_pFindCustomer->FollowParent();
}

// wParam of 0 or more means the popup's selected row, and -2 a received call with the customer id
// in lParam. Any other negative value applies an empty customer, provided the popup exists.
long CDlgOrderNew::OnCustomerPicked(int wParam, int lParam)
{
    // A received call's customer (-2) needs no popup: a fresh window has none yet.
    if (!m_pCustomerPopup && wParam != -2)
        return 0;
    if (m_pCustomerPopup) {
        m_pCustomerPopup->hide();
        m_pCustomerPopup->StopFollowParent();
    }

    // c points here until a real customer is found, so it is never null. A row out of range or a
    // failed load therefore applies this empty record.
    CObjCustomer empty;
    std::unique_ptr<CObjCustomer> loaded;
    const CObjCustomer* c = &empty;
    // The popup exists in this branch: the check at the top has already returned for a null one
    // unless wParam is -2.
    if (wParam >= 0) {
        // the popup's selected row, not the row number sent
        const int row = m_pCustomerPopup->m_nSel;
        if (row >= 0 && row < m_pCustomerPopup->GetItemCount())
            c = m_pCustomerPopup->m_arrCustomer[size_t(row)].get();
    } else if (wParam == -2) {
        loaded = LoadCallListCustomer(lParam);
        if (loaded)
            c = loaded.get();
    }
    // a copy: showing the form may run another search that replaces the rows
    const CObjCustomer picked(*c);
    // Picks from the popup may replace the typed phone text; a received call's customer may do so
    // only when lParam is -1.
    ApplyCustomerPick(picked, wParam >= 0 || lParam == -1);
    // The call that opened the window goes on record with its first pick.
    if (m_nCallListId != 0) {
        CCustomerService(m_app).SaveCallListPick(m_nCallListId, picked);
        // The received-call list shows the call's customer now.
        if (CPloverDoc* doc = m_app.Document())
            doc->Changes().Publish(CCallListChange{m_nCallListId});
        // Cleared so that later picks in the same window are not recorded against the call.
        m_nCallListId = 0;
    }
    return 0;
}

// m_nPlaceTarget chooses the block: 0 the orderer, 1 the start, anything else the destination. An
// empty customer overwrites the orderer block but leaves the other two alone.
void CDlgOrderNew::ApplyCustomerPick(const CObjCustomer& c, bool phoneRule)
{
    // Comes before the choice of block, so a start or destination customer changes the fare type
    // too. A negative price type keeps the form's own.
    if (c.m_nCustomerID > 0 && c.m_nPriceType >= 0)
        m_nFareType = c.m_nPriceType;

    if (m_nPlaceTarget == 0) {
        // A short search text such as "1234" gives way to the customer's full number, while a
        // complete number the user typed stays. The value test also catches longer texts of small
        // value, such as "0000123".
        if (phoneRule && (m_strPhone.size() < 7 || ParseAmount(m_strPhone) < 9999))
            m_strPhone = c.m_strTel;
        m_nCustomerId = c.m_nCustomerID;
        m_nBizId = c.m_nCol24;
        m_strCust0 = c.m_strBizName;
        m_strCustName = c.m_strName;
        m_strCustTel = c.m_strTel;
        m_strCustTel2 = c.m_strTel2;
        m_strCustDept = c.m_strDept;
        m_strCustContact = c.m_strManager;
        m_strCustDong = c.m_strBaseDong;
        m_strCustMap = c.m_strAddress;
        m_nCustDongId = 0; // the customer rows carry no dong id
        m_strCustDongCode1 = CodeText(c.m_nPlaceNo1);
        m_strCustDongCode2 = CodeText(c.m_nPlaceNo2);
        m_nCustX = c.m_nPosX;
        m_nCustY = c.m_nPosY;
        // The previous orderer's address lines must not stay beside the new place.
        m_strCustAddr1.clear();
        m_strCustAddr2.clear();
        m_strRemark = c.m_strMemo;
        m_strCustMemo = c.m_strOrderMemo;
        m_nMileage = c.m_nMileage;
        m_nUseCount = c.m_nDoneCount;
        // Kinds 1 to 3 become pay kind 2, with the credit kind one lower: 3 gives m_nPayKind 2 and
        // m_nCreditKind 2. The other cases leave m_nCreditKind alone, and an unlisted kind keeps
        // the form's pay kind as well.
        switch (c.m_nPayKind) {
        case 0: m_nPayKind = 0; break;
        case 1:
        case 2:
        case 3:
            m_nPayKind = 2;
            m_nCreditKind = c.m_nPayKind - 1;
            break;
        case 4: m_nPayKind = 3; break;
        case 5: m_nPayKind = 5; break;
        default: break;
        }
        if (c.m_nCol40 >= 0)
            m_nCarKind = c.m_nCol40; // the customer's vehicle kind
        DoDataExchange(false);
        FillTodayPage();
        Control(776)->setFocus();
        FocusAndSelect(Control(920));
        // Last, because its message box blocks: the form is already filled and the focus set when
        // it appears.
        if (m_nCustomerId > 0)
            ShowUnpaidBalance(m_nCustomerId);
        return;
    }
    if (c.m_nCustomerID <= 0)
        return;
    const bool start = m_nPlaceTarget == 1;
    (start ? m_nStartCustomerId : m_nDestCustomerId) = c.m_nCustomerID;
    (start ? m_nStartBizId : m_nDestBizId) = c.m_nCol24;
    (start ? m_strCust1 : m_strCust2) = c.m_strBizName;
    (start ? m_strStartName : m_strDestName) = c.m_strName;
    (start ? m_strStartTel : m_strDestTel) = c.m_strTel;
    (start ? m_strStartTel2 : m_strDestTel2) = c.m_strTel2;
    (start ? m_strStartDept : m_strDestDept) = c.m_strDept;
    (start ? m_strStartContact : m_strDestContact) = c.m_strManager;
    (start ? m_strStartDong : m_strDestDong) = c.m_strBaseDong;
    (start ? m_strStartMap : m_strDestMap) = c.m_strAddress;
    (start ? m_nStartDongId : m_nDestDongId) = 0;
    (start ? m_strStartCode1 : m_strDestCode1) = CodeText(c.m_nPlaceNo1);
    (start ? m_strStartCode2 : m_strDestCode2) = CodeText(c.m_nPlaceNo2);
    (start ? m_nStartX : m_nDestX) = c.m_nPosX;
    (start ? m_nStartY : m_nDestY) = c.m_nPosY;
    // the customer's place is the block's now
    (start ? m_strStartUnfound : m_strDestUnfound).clear();
    (start ? m_strStartPlaceName : m_strDestPlaceName).clear();
    // Needs the block's new coordinates, so it follows the assignments above.
    UpdateDistance();
    // the new place's fare: asked first when the form already holds one
    RepriceAfterPlaceChange(start);
    if (start)
        FocusAndSelect(Control(m_app.m_company.m_nGroupCode == 6200 ? 817 : 826));
    else
        Control(733)->setFocus();
}

// The customer may belong to another company than the one receiving the order. The company is then
// switched first, and if that is not allowed nothing is applied and the list stays open.
void CDlgOrderNew::OnFindCustomerPicked(int row)
{
    if (!m_pFindCustomer || row < 0 || row >= m_pFindCustomer->GetItemCount())
        return;
    // Customer and company are copied out together, before the steps below can touch the list.
    const CObjCustomer picked(*m_pFindCustomer->m_arrCustomer[size_t(row)]);
    const int company = m_pFindCustomer->m_arrCompanyID[size_t(row)];
    const CPloverDoc* doc = m_app.Document();
    if (company != m_nCompanyId) {
        // the customer's company receives the order; it must be one of ours
        if (!doc || !doc->m_mapOurCompany.count(company)) {
            AfxMessageBox(QStringLiteral("접수 회사로 선택할 수 없는 회사입니다."));
            return;
        }
        // Typed text is read into the members before the company changes under the form.
        DoDataExchange(true);
        SetReceiveCompany(company, true);
    }
    DoDataExchange(true);
    // This list serves the orderer only, whatever block an earlier pick was meant for.
    m_nPlaceTarget = 0;
    m_pFindCustomer->hide();
    ApplyCustomerPick(picked, true);
}

// Null when the lookup fails; OnCustomerPicked then applies its empty customer.
std::unique_ptr<CObjCustomer> CDlgOrderNew::LoadCallListCustomer(int customerId)
{
    const CResult<CObjCustomer> c = CCustomerService(m_app).CallListCustomer(customerId);
    if (!c)
        return nullptr;
    return std::make_unique<CObjCustomer>(c.Value());
}

// Speaks up only for an amount above zero, but returns the amount in either case.
int CDlgOrderNew::ShowUnpaidBalance(int customerId)
{
    const int amount = CCustomerService(m_app).UnpaidAmount(customerId);
    if (amount > 0)
        AfxMessageBox(QStringLiteral("미수금액 %1원 있습니다.").arg(FormatAmount(amount)));
    return amount;
}

// Id 0 only reads the form in. If the lookup fails, the orderer already in the form stays.
void CDlgOrderNew::LoadOrdererByCustomerId(int customerId)
{
    DoDataExchange(true);
    if (customerId == 0)
        return;
    const CResult<CCustomerService::tagOrderer> o = CCustomerService(m_app).Orderer(customerId);
    if (o) {
        m_nCustomerId = customerId;
        m_strCustName = o->strName;
        m_strCustContact = o->strContact;
        m_strCustDept = o->strDept;
        m_strCustTel = o->strTel;
        m_strCustDong = o->strDong;
        m_strCustMap = o->strAddress;
        m_nCustX = o->nX;
        m_nCustY = o->nY;
        // The sign chooses the field: -500 is entered as a discount of 500, while zero or more
        // goes into the extra fare. The field not chosen keeps its value.
        if (o->nAmount < 0)
            m_strFareDiscount = FormatMoney(-o->nAmount);
        else
            m_strFareExtra = FormatMoney(o->nAmount);
    }
    DoDataExchange(false);
    // Tests the member, not the argument, so an orderer from before a failed lookup also refreshes
    // the page.
    if (m_nCustomerId > 0)
        ShowCurrentPage();
}

// Copies a stored place into the start or destination block, then looks up the fare and surcharge
// for it. Unsaved typing elsewhere in the form is read in first, so the refresh at the end does
// not lose it.
void CDlgOrderNew::SetPlaceFromImportantCustomer(const tagImportantPlace& p, bool start)
{
    DoDataExchange(true);
    if (start) {
        m_strStartCode1.clear();
        m_strStartCode2.clear();
        m_strStartTel2.clear();
        m_strStartName = p.strName;
        m_strStartDong = p.strDong;
        m_strStartDept = p.strDept;
        m_strStartContact = p.strContact;
        m_strStartTel = p.strPhone;
        m_strStartTel2 = p.strPhone2;
        m_strStartMap = p.strAddress;
        m_nStartX = p.nX;
        m_nStartY = p.nY;
        m_strStartCode1 = p.strCode1;
        m_strStartCode2 = p.strCode2;
        m_strStartUnfound.clear();
        m_strStartPlaceName.clear();
        Control(2068)->update();
    } else {
        m_strDestCode1.clear();
        m_strDestCode2.clear();
        m_strDestTel2.clear();
        m_strDestName = p.strName;
        m_strDestDong = p.strDong;
        m_strDestDept = p.strDept;
        m_strDestContact = p.strContact;
        m_strDestTel = p.strPhone;
        m_strDestTel2 = p.strPhone2;
        m_strDestMap = p.strAddress;
        m_nDestX = p.nX;
        m_nDestY = p.nY;
        m_strDestCode1 = p.strCode1;
        m_strDestCode2 = p.strCode2;
        m_strDestUnfound.clear();
        m_strDestPlaceName.clear();
        Control(2073)->update();
    }
    // Must follow the assignments: a DoDataExchange(true) run before this would read the old place
    // back over the new one.
    DoDataExchange(false);
    LookupFare();
    UpdateSurchargeKind();
}

void CDlgOrderNew::OnBnClickedStartPlaces()
{
    SavePlaceAsImportant(true);
}

void CDlgOrderNew::OnBnClickedDestPlaces()
{
    SavePlaceAsImportant(false);
}

// Stores the start or destination block as an important place of the orderer. It needs a saved
// orderer plus a name and dong in the block, and asks before saving.
void CDlgOrderNew::SavePlaceAsImportant(bool start)
{
    DoDataExchange(true);
    if (m_nCustomerId <= 0) {
        AfxMessageBox(QStringLiteral("고객정보가 올바르지 않습니다.."));
        return;
    }
    const QString& name = start ? m_strStartName : m_strDestName;
    const QString& dong = start ? m_strStartDong : m_strDestDong;
    if (name.isEmpty() || dong.isEmpty()) {
        AfxMessageBox(start ? QStringLiteral("출발지의 고객명이나 동정보가 올바르지 않습니다.")
                            : QStringLiteral("도착지의 고객명이나 동정보가 올바르지 않습니다."));
        return;
    }
    // Cancel is the default button, so a stray Enter does not save.
    if (AfxMessageBox(start ? QStringLiteral("출발지 정보를 주요 거래처에 저장하시겠습니까?")
                            : QStringLiteral("도착지 정보를 주요 거래처에 저장하시겠습니까?"),
                      MB_OKCANCEL | MB_DEFBUTTON2) != IDOK)
        return;
    CCustomerService::tagImportantPlace p;
    // The place is filed under the orderer's ids, not under the customer picked into the start or
    // destination block.
    p.nCustomerId = m_nCustomerId;
    p.nBizId = m_nBizId;
    p.strName = start ? m_strStartName : m_strDestName;
    p.strContact = start ? m_strStartContact : m_strDestContact;
    p.strDept = start ? m_strStartDept : m_strDestDept;
    p.strDong = start ? m_strStartDong : m_strDestDong;
    p.strTel = start ? m_strStartTel : m_strDestTel;
    p.strMap = start ? m_strStartMap : m_strDestMap;
    p.nX = start ? m_nStartX : m_nDestX;
    p.nY = start ? m_nStartY : m_nDestY;
    p.strCode1 = start ? m_strStartCode1 : m_strDestCode1;
    p.strCode2 = start ? m_strStartCode2 : m_strDestCode2;
    p.strTel2 = start ? m_strStartTel2 : m_strDestTel2;
    CCustomerService(m_app).SaveImportantPlace(p);
}
