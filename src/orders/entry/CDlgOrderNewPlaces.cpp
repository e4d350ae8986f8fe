// The order window's start and destination blocks: the searches by name and
// by dong, the place pick, the address dialog's buttons, Clear, the position
// buttons and the options that rearrange the blocks (공유, 수수료 무,
// 찾아오기, 타지역, 고객청구).
#include "orders/entry/CDlgOrderNew.h"

#include "controls/CAutoCustomer.h"
#include "controls/CDlgFindDong.h"
#include "controls/CDlgFindWord.h"
#include "core/CObjCompany.h"
#include "core/CPloverApp.h"
#include "core/LabelTables.h"
#include "core/TextHelpers.h"
#include "orders/entry/CDlgCuAddCost.h"
#include "orders/entry/PlaceDirections.h"
#include "platform/EnterKey.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeView>

namespace {

// Runs a step before a widget paints.
class BeforePaint : public QObject {
public:
    // Parented to the button it watches at both uses below, so the filter lives as long as that
    // button and needs no separate delete.
    BeforePaint(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Runs on every paint of the watched widget, so the callback must be cheap and must not
        // change the order's data.
        if (event->type() == QEvent::Paint)
            m_run();
        // The base filter returns false, so the paint event still reaches the widget after the
        // step has run.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

// Hands the place popup's picks to the window.
class PlaceOwner : public IFindWordOwner {
public:
    explicit PlaceOwner(CDlgOrderNew& dlg) : m_dlg(dlg) {}
    void OnPlacePicked() override { m_dlg.OnPlacePicked(); }

private:
    // A plain reference: the window must outlive this object. It does, because the window itself
    // holds the owner in m_pPlaceOwner, and the popup only gets a raw pointer to it.
    CDlgOrderNew& m_dlg;
};

// Accepts null and then does nothing. The text is selected only in a line edit, so that the next
// typing replaces the old entry; other widgets just get the focus.
void FocusAndSelect(QWidget* w)
{
    if (!w)
        return;
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

} // namespace

// Needs the window's controls to exist already, since it looks each one up by id and connects to
// it. It should run once: a second run would connect every button twice, and an option toggled
// twice ends where it began.
void CDlgOrderNew::WirePlaces()
{
    // Created before any search can run, because both searches hand this pointer to the popup when
    // they first construct it.
    m_pPlaceOwner = std::make_unique<PlaceOwner>(*this);
    const std::pair<int, std::function<void()>> enter[] = {
        {920, [this] { SearchStartByName(); }}, {817, [this] { SearchDestByName(); }},
        {927, [this] { SearchStartByDong(); }}, {826, [this] { SearchDestByDong(); }},
    };
    for (const auto& [id, run] : enter)
        RunOnEnter(Control(id), run);

    // Checkable option buttons: the handler decides the pressed look.
    const std::pair<int, void (CDlgOrderNew::*)()> options[] = {
        {451, &CDlgOrderNew::OnBnClickedShare},        {2016, &CDlgOrderNew::OnBnClickedNoCommission},
        {2013, &CDlgOrderNew::OnBnClickedPickupReturn}, {513, &CDlgOrderNew::OnBnClickedOtherRegion},
        {412, &CDlgOrderNew::OnBnClickedChargeCustomer},
    };
    for (const auto& [id, handler] : options) {
        // Plain copies are taken because C++17 does not let a lambda capture the names of a
        // structured binding.
        const int button = id;
        const auto run = handler;
        // A checkable button has already flipped itself when clicked is emitted. Flipping it back
        // first lets the handler start from the look before the click. For example, answering No
        // to the 타지역 question returns early, and the button still looks as it did.
        connect(Ctl<QAbstractButton>(id), &QAbstractButton::clicked, this, [this, button, run] {
            SetPressed(button, !Pressed(button));
            (this->*run)();
        });
    }
    const std::pair<int, void (CDlgOrderNew::*)()> buttons[] = {
        {529, &CDlgOrderNew::OnBnClickedStartOldAddr},   {531, &CDlgOrderNew::OnBnClickedDestOldAddr},
        {2077, &CDlgOrderNew::OnBnClickedStartBizSearch}, {2078, &CDlgOrderNew::OnBnClickedDestBizSearch},
        {2209, &CDlgOrderNew::OnBnClickedStartAddr},      {2210, &CDlgOrderNew::OnBnClickedDestAddr},
        {532, &CDlgOrderNew::OnBnClickedStartClear},      {533, &CDlgOrderNew::OnBnClickedDestClear},
        {2068, &CDlgOrderNew::OnBnClickedStartPos},       {2073, &CDlgOrderNew::OnBnClickedDestPos},
    };
    for (const auto& [id, handler] : buttons) {
        const auto run = handler;
        connect(Ctl<QAbstractButton>(id), &QAbstractButton::clicked, this, [this, run] { (this->*run)(); });
    }
    for (int id : {532, 533})
        Control(id)->setEnabled(true);
    // the position buttons show whether their block has a position, also
    // after a load or a reset
    Control(2068)->installEventFilter(new BeforePaint(Control(2068), [this] { ShowPositionButton(true); }));
    Control(2073)->installEventFilter(new BeforePaint(Control(2073), [this] { ShowPositionButton(false); }));

    // The start-position step of 접수 and 대기 asks for the dong.
    m_pfnFindDong = [this](QString& dong, int& dongId, int& x, int& y) {
        // The dialog opens with the dong the caller already has. The four references are written
        // only after Accepted, so a cancel leaves the caller's values as they were.
        CDlgFindDong dlg(this);
        dlg.m_strDong = dong;
        if (dlg.exec() != QDialog::Accepted)
            return false;
        dong = dlg.m_strDong;
        dongId = dlg.m_nDongCode;
        x = dlg.m_nX;
        y = dlg.m_nY;
        return true;
    };
    // 고객청구: the customer's charge and its memo.
    SetChargeCustomerDialog([this](int& cost, QString& memo) {
        CDlgCuAddCost dlg(this);
        // Cost and memo go in before OnInitDialog is called, and they are copied back only on
        // Accepted, so a cancelled dialog changes neither of the caller's values.
        dlg.m_nCost = cost;
        dlg.m_strMemo = memo;
        dlg.OnInitDialog();
        if (RunModal(dlg) != QDialog::Accepted)
            return false;
        cost = dlg.m_nCost;
        memo = dlg.m_strMemo;
        return true;
    });
    // The address dialog lives in the web layer; its opener is set at start-up.
    if (CAddressSearchOpener::open)
        SetAddressSearch(
            [this](tagAddressSearch& a) { return CAddressSearchOpener::open && CAddressSearchOpener::open(this, a); });
}

// An empty function disables these four buttons, and RunAddressSearch then returns before it
// touches the order. The enabled state is worked out again at each call, so the opener can be
// replaced or removed later.
void CDlgOrderNew::SetAddressSearch(std::function<bool(tagAddressSearch&)> run)
{
    m_pfnAddressSearch = std::move(run);
    for (int id : {2077, 2078, 2209, 2210})
        Control(id)->setEnabled(bool(m_pfnAddressSearch));
}

// The 고객청구 button is usable only while a dialog is set; an empty function turns it off again.
void CDlgOrderNew::SetChargeCustomerDialog(std::function<bool(int&, QString&)> run)
{
    m_pfnChargeCustomer = std::move(run);
    Control(412)->setEnabled(bool(m_pfnChargeCustomer));
}

// The position buttons follow the map callback in the same way. ShowPosition checks the callback
// once more before it switches pages.
void CDlgOrderNew::SetMapCentre(std::function<void(int, int)> centre)
{
    m_pfnMapCentre = std::move(centre);
    for (int id : {2068, 2073})
        Control(id)->setEnabled(bool(m_pfnMapCentre));
}

// --- searches ---------------------------------------------------------------

int CDlgOrderNew::SearchPlaces(int fieldId, const QString& text)
{
    // The popup object is made at the first search and reused after that, so its window, place on
    // screen and owner carry over from one search to the next.
    if (!m_pFindWord)
        m_pFindWord = new CDlgFindWord(this, m_pPlaceOwner.get());
    m_pFindWord->m_strKind = QStringLiteral("New");
    // The popup is placed only when its window is created: point (0, height) is the field's lower
    // left corner, turned into screen coordinates. Later searches clear the old rows and leave the
    // window where it is.
    if (!m_pFindWord->HasWindow()) {
        m_pFindWord->Create();
        QWidget* field = Control(fieldId);
        m_pFindWord->move(field->mapToGlobal(QPoint(0, field->height())));
    } else {
        m_pFindWord->SendMessage(UM_FINDWORD_CLEAR);
        m_pFindWord->setFocus();
    }
    m_pFindWord->SetCompany(m_nCompanyId);
    const int n = m_pFindWord->SearchUserData(text);
    // The list is shown here only when there is a choice to make, that is from two matches up. The
    // count goes back to the caller, and both callers treat 0 as the cue for their own fallback.
    if (n > 1) {
        m_pFindWord->show();
        m_pFindWord->List()->setFocus();
        m_pFindWord->FollowParent();
    }
    return n;
}

void CDlgOrderNew::SearchStartByName() { SearchByName(true); }
void CDlgOrderNew::SearchDestByName() { SearchByName(false); }
void CDlgOrderNew::SearchStartByDong() { SearchByDong(true); }
void CDlgOrderNew::SearchDestByDong() { SearchByDong(false); }

// An empty name copies the order's customer into the block. A typed name is looked up among
// customers first, unless m_nPlaceSearchMode is 1, and among places only when no customer matched.
void CDlgOrderNew::SearchByName(bool start)
{
    DoDataExchange(true);
    // Remembers which block asked, 1 for start and 2 for destination. OnPlacePicked runs later,
    // from the popup, and has only this value to tell where the pick belongs.
    m_nPlaceTarget = start ? 1 : 2;
    QString& name = start ? m_strStartName : m_strDestName;
    // A copy, while name stays a reference to the member. The '!' branch below edits name, and
    // text must keep what was typed.
    const QString text = name;
    const bool group6200 = m_app.m_company.m_nGroupCode == 6200;

    if (text.isEmpty()) {
        // Without a customer on the order there is nothing to copy, so the block, the fare and the
        // focus stay as they are.
        if (m_nCustomerId == 0)
            return;
        if (start) {
            m_strStartName = m_strCustName;
            m_strStartDong = m_strCustDong;
            m_strStartAddr1 = m_strCustAddr1;
            m_strStartAddr2 = m_strCustAddr2;
            m_strStartAddr3 = m_strCustDong;
            m_strStartCode1 = m_strCustDongCode1;
            m_strStartCode2 = m_strCustDongCode2;
            m_strStartDept = m_strCustDept;
            m_strStartContact = m_strCustContact;
            // The block's first phone is taken from m_strPhone, whereas OnBnClickedPickupReturn
            // takes m_strCustTel for the orderer.
            m_strStartTel = m_strPhone;
            m_strStartTel2 = m_strCustTel2;
            m_strStartMap = m_strCustMap;
            m_nStartX = m_nCustX;
            m_nStartY = m_nCustY;
            m_nStartBizId = m_nBizId;
            m_nStartDongId = m_nCustDongId;
            m_nStartCustomerId = m_nCustomerId;
            // The block now holds a customer, not a picked place. With the place name empty, a
            // later pick keeps the customer's name unless it equals the dong in m_strStartAddr3.
            m_strStartUnfound.clear();
            m_strStartPlaceName.clear();
        } else {
            m_strDestName = m_strCustName;
            m_strDestDong = m_strCustDong;
            m_strDestAddr1 = m_strCustAddr1;
            m_strDestAddr2 = m_strCustAddr2;
            m_strDestCode1 = m_strCustDongCode1;
            m_strDestCode2 = m_strCustDongCode2;
            m_strDestDept = m_strCustDept;
            m_strDestContact = m_strCustContact;
            m_strDestTel = m_strPhone;
            m_strDestTel2 = m_strCustTel2;
            m_strDestMap = m_strCustMap;
            m_nDestX = m_nCustX;
            m_nDestY = m_nCustY;
            m_nDestDongId = m_nCustDongId;
            m_nDestCustomerId = m_nCustomerId;
            m_strDestUnfound.clear();
            m_strDestPlaceName.clear();
        }
        // The members must be complete before this call, because it writes them to the form first
        // and may then look up a fare for them.
        RepriceAfterPlaceChange(start);
        if (start)
            FocusAndSelect(Control(group6200 ? 817 : 826));
        else
            FocusAndSelect(Control(733));
        update();
        return;
    }

    const int fieldId = start ? 920 : 817;
    int customers = 0;
    // Mode 1 skips the customer search. The count then stays 0, which leads straight to the place
    // search below.
    if (m_nPlaceSearchMode != 1) {
        CAutoCustomer* popup = EnsureCustomerPopup();
        PlacePopupBelow(popup, fieldId, 260, 860, 250, Control(fieldId)->height() + 1);
        popup->show();
        popup->setFocus();
        popup->FollowParent();
        // The slash is tested first, so "!a/b" is searched with kind 9 and keeps its '!'. Only a
        // leading '!' without any slash selects kind 12, and plain text uses kind 6.
        if (text.contains(QLatin1Char('/'))) {
            customers = popup->Search(9, m_nCompanyId, text, QString());
        } else if (text.startsWith(QLatin1Char('!'))) {
            // Removes every '!' in the name, not just the leading one: "!ab!c" becomes "abc". The
            // field is updated so that the form shows the text that was searched.
            name.remove(QLatin1Char('!'));
            SetText(fieldId, name);
            customers = popup->Search(12, m_nCompanyId, name, QString());
        } else {
            customers = popup->Search(6, m_nCompanyId, text, QString());
        }
    }
    if (customers == 0) {
        const int n = SearchPlaces(fieldId, text);
        // Nothing found at all: the start block moves on to its dong field 927, while the
        // destination block stays on its name field 817 for another try.
        if (n == 0)
            FocusAndSelect(Control(start ? 927 : 817));
    } else if (start) {
        // A popup still open is waiting for a pick, so it keeps the focus. If it has closed
        // already, the operator goes on to the destination block.
        if (m_pCustomerPopup && m_pCustomerPopup->isVisible())
            m_pCustomerPopup->setFocus();
        else
            FocusAndSelect(Control(group6200 ? 817 : 826));
    }
    update();
}

// Looks for registered places by the typed dong and falls back to the address dialog when there
// are none. That fallback passes noPlace as true, so cancelling the dialog also empties the
// block's dong id and area words, even if the dong was not retyped.
void CDlgOrderNew::SearchByDong(bool start)
{
    DoDataExchange(true);
    m_nPlaceTarget = start ? 1 : 2;
    const int fieldId = start ? 927 : 826;
    const QString text = Text(fieldId);
    if (text.isEmpty()) {
        if (!m_pFindWord)
            m_pFindWord = new CDlgFindWord(this, m_pPlaceOwner.get());
        AfxMessageBox(start ? QStringLiteral("출발동을 입력하세요!!") : QStringLiteral("도착동을 입력하세요!!"));
        return;
    }
    // no registered place: the address search (주소) with the typed dong
    if (SearchPlaces(fieldId, text) == 0)
        RunAddressSearch(start ? 2209 : 2210, true);
}

// --- the place pick ---------------------------------------------------------

void CDlgOrderNew::OnPlacePicked()
{
    // Reads the form first, so that the name comparisons below see what the operator typed and the
    // write-back at the end does not undo edits made in other fields.
    DoDataExchange(true);
    if (!m_pFindWord)
        return;
    m_pFindWord->hide();
    const int row = m_pFindWord->m_nSelected;
    const CDlgFindWord::tagRow* picked = m_pFindWord->SelectedRow();
    // Leaves without changes when no row is selected or no search has set the target. The popup is
    // hidden by then in either case.
    if (!picked || (m_nPlaceTarget != 1 && m_nPlaceTarget != 2))
        return;
    const CDlgFindWord::tagPos pos = m_pFindWord->GetItemData(row);
    const QString sido = m_pFindWord->GetItemText(row, CDlgFindWord::ColSido);
    const QString sigungu = m_pFindWord->GetItemText(row, CDlgFindWord::ColSigungu);
    const QString dong = m_pFindWord->GetItemText(row, CDlgFindWord::ColDong);
    // The place's own name (a station, an office, a landmark) is what the
    // rider looks for; a plain dong row is named after its dong.
    QString place = m_pFindWord->GetItemText(row, CDlgFindWord::ColName);
    if (place.isEmpty())
        place = dong;
    // Text that is not a number gives 0, the same value the block has when it has no dong id.
    const int dongCode = m_pFindWord->GetItemText(row, CDlgFindWord::ColDongCode).toInt();

    // A name the old place gave the block (its own name or its dong) is the
    // old place's: the new place's name replaces it; a typed name stays.
    auto takesName = [](const QString& name, const QString& oldPlace, const QString& oldDong) {
        // With old place "시청역" and old dong "정동", a name of "시청역" or "정동" gives way to the new
        // place, while "3층 창고" stays.
        return name.isEmpty() || (!oldPlace.isEmpty() && name == oldPlace) || (!oldDong.isEmpty() && name == oldDong);
    };
    if (m_nPlaceTarget == 1) {
        m_nStartDongId = 0;
        bool take = true;
        // A position counts as present only if both coordinates are above zero. The operator then
        // decides whether it is replaced; without one, the place's position is taken without
        // asking.
        if (m_nStartX > 0 && m_nStartY > 0)
            take = ShowMessageBox(QStringLiteral("기존의 위치값(POI)이 있습니다. \n\n기본 동정보의 위치값(POI)으로 "
                                                 "변경하시겠습니까? "),
                                  QStringLiteral("주의"), MB_YESNO)
                   == IDYES;
        if (take) {
            m_nStartX = pos.x;
            m_nStartY = pos.y;
        }
        // Must run before the next lines and the area words below are overwritten, since it
        // compares the name with the old place name and the old dong.
        if (takesName(m_strStartName, m_strStartPlaceName, m_strStartAddr3))
            m_strStartName = place;
        m_strStartPlaceName = place;
        m_strStartDong = dong;
        m_strStartUnfound.clear();
        // Both cases run before m_strStartAddr2 is overwritten, because the first needs the old
        // district to find what to drop. In the second, "2층" with district "중구" becomes "{중구}2층",
        // and empty directions become just "중구". The two-argument arg fills both marks in one
        // pass, so a percent sign in the district cannot be mistaken for a mark.
        if (take)
            // the new position: nothing of the old place's address stays in the directions
            m_strStartMap = PlaceDirections::AfterPlaceChange(m_strStartMap, m_strStartAddr2, sigungu, true);
        else
            // the old position kept, and the address that goes with it
            m_strStartMap =
                m_strStartMap.isEmpty() ? sigungu : QStringLiteral("{%1}%2").arg(sigungu, m_strStartMap);
        m_strStartAddr1 = sido;
        m_strStartAddr2 = sigungu;
        m_strStartAddr3 = dong;
        m_nStartDongId = dongCode;
        UpdateDistance();
        RepriceAfterPlaceChange(true);
        // The next field depends on the order: with 찾아오기 on, the destination block is skipped and
        // the focus goes to 733. Otherwise it goes to the destination's name (817) for search mode
        // 1 or the listed companies of group 6200, and to its dong (826) for the rest.
        if (m_bPickupReturn)
            FocusAndSelect(Control(733));
        else if (m_nPlaceSearchMode == 1
                 || ((m_nCompanyId == 967 || m_nCompanyId == 640) && m_app.m_company.m_nGroupCode == 6200))
            FocusAndSelect(Control(817));
        else
            FocusAndSelect(Control(826));
        return;
    }
    // Unlike the start block, the destination takes the new position without asking, even if it
    // had one.
    m_nDestDongId = 0;
    m_nDestX = pos.x;
    m_nDestY = pos.y;
    if (takesName(m_strDestName, m_strDestPlaceName, m_strDestAddr3))
        m_strDestName = place;
    m_strDestPlaceName = place;
    m_strDestDong = dong;
    m_strDestUnfound.clear();
    // the operator's own directions stay; the old place's address goes
    m_strDestMap = PlaceDirections::AfterPlaceChange(m_strDestMap, m_strDestAddr2, sigungu, false);
    m_strDestAddr1 = sido;
    m_strDestAddr2 = sigungu;
    m_strDestAddr3 = dong;
    m_nDestDongId = dongCode;
    UpdateDistance();
    RepriceAfterPlaceChange(false);
    FocusAndSelect(Control(733));
}

// Does nothing until both blocks have an x coordinate; a distance worked out earlier is then left
// as it is.
void CDlgOrderNew::UpdateDistance()
{
    if (m_nStartX > 0 && m_nDestX != 0)
        SetTripDistance();
}

// Reads only the members, never the form, which is why the paint filters can call it at any time.
// Both coordinates must be above zero for the filled mark: (0, 5) shows as no position.
void CDlgOrderNew::ShowPositionButton(bool start)
{
    const bool has = start ? (m_nStartX > 0 && m_nStartY > 0) : (m_nDestX > 0 && m_nDestY > 0);
    const int id = start ? 2068 : 2073;
    SetCaption(id, has ? QStringLiteral("◉") : QStringLiteral("○"));
    Control(id)->setToolTip(has ? QStringLiteral("위치정보 있음") : QStringLiteral("위치정보 없음"));
}

// Last step of a place change. The caller must have read the form and set the block's members
// already, as the first line writes the members over whatever the controls hold.
void CDlgOrderNew::RepriceAfterPlaceChange(bool start)
{
    DoDataExchange(false);
    ShowPositionButton(start);
    if (ParseMoney(m_strFareBasic) != 0) {
        // The fare on the form was for the places before: it stays stale
        // until a lookup finds one for these or the operator types one.
        m_bFareStale = true;
        if (ShowMessageBox(QStringLiteral("동정보가 변경되었습니다. 요금정보를 다시 가져오시겠습니까?"),
                           QStringLiteral("주의"), MB_OKCANCEL | MB_ICONQUESTION)
            != IDOK)
            return;
    }
    // Reached when the form had no fare, in which case nothing is asked, or when the operator
    // agreed. On a cancel the old fare, its stale mark and the surcharge kind all stay.
    UpdateSurchargeKind();
    LookupFare();
}

// --- the address dialog -----------------------------------------------------

void CDlgOrderNew::OnBnClickedStartOldAddr() { RunAddressSearch(529); }
void CDlgOrderNew::OnBnClickedDestOldAddr() { RunAddressSearch(531); }
void CDlgOrderNew::OnBnClickedStartBizSearch() { RunAddressSearch(2077); }
void CDlgOrderNew::OnBnClickedDestBizSearch() { RunAddressSearch(2078); }
void CDlgOrderNew::OnBnClickedStartAddr() { RunAddressSearch(2209); }
void CDlgOrderNew::OnBnClickedDestAddr() { RunAddressSearch(2210); }

// One body serves six buttons and the dong search. The button id picks the block, the search mode
// and the way the directions are rebuilt. The references below are bound to the chosen block's
// members, so assigning to them changes the order directly.
void CDlgOrderNew::RunAddressSearch(int buttonId, bool noPlace)
{
    // no address dialog in this build: the buttons stay disabled
    if (!m_pfnAddressSearch)
        return;
    const bool start = buttonId == 529 || buttonId == 2077 || buttonId == 2209;
    const bool biz = buttonId == 2077 || buttonId == 2078;
    const bool addr = buttonId == 2209 || buttonId == 2210;
    QString& dong = start ? m_strStartDong : m_strDestDong;
    QString& code1 = start ? m_strStartCode1 : m_strDestCode1;
    QString& code2 = start ? m_strStartCode2 : m_strDestCode2;
    QString& map = start ? m_strStartMap : m_strDestMap;
    int& x = start ? m_nStartX : m_nDestX;
    int& y = start ? m_nStartY : m_nDestY;
    int& dongId = start ? m_nStartDongId : m_nDestDongId;
    QString& unfound = start ? m_strStartUnfound : m_strDestUnfound;
    QString* area[] = {start ? &m_strStartAddr1 : &m_strDestAddr1, start ? &m_strStartAddr2 : &m_strDestAddr2,
                       start ? &m_strStartAddr3 : &m_strDestAddr3};
    // what the window last read, to tell a dong retyped since
    const QString seenDong = dong, seenCode1 = code1, seenCode2 = code2;
    // Must follow the copies above: dong, code1 and code2 refer to the members, so this read
    // changes them in place and only the copies still hold the earlier values.
    DoDataExchange(true);

    tagAddressSearch a;
    a.nSearchMode = biz ? 2 : 0;
    a.strSearch = dong;
    // The directions are emptied before the dialog opens, so for these two buttons they stay empty
    // after a cancel too.
    if (addr)
        map.clear();
    if (x > 0 || y > 0) {
        a.nX = x;
        a.nY = y;
    }
    if (m_pfnAddressSearch(a)) {
        if (buttonId == 529) {
            map = PlaceDirections::WithAddress(a.strAddress, QString(), PlaceDirections::Rest(map));
            dong = a.strDong;
        } else if (buttonId == 531) {
            // The mode went in as 0 for this button, so any other value was set by the dialog, and
            // the sub-address is then the one to show. The operator's own part of the directions
            // is kept, as for button 529.
            map = PlaceDirections::WithAddress(a.nSearchMode == 0 ? a.strAddress : a.strSubAddress, QString(),
                                               PlaceDirections::Rest(map));
            // An address without a dong falls back to its district, so the dong field is not left
            // empty when a district is known.
            dong = a.strDong.isEmpty() ? a.strDistrict : a.strDong;
        } else if (biz) {
            // The business search replaces the directions completely: the old dong goes where the
            // other searches put the operator's own text.
            map = PlaceDirections::WithAddress(a.strAddress, a.strSubAddress, a.strOldDong);
            dong = a.strDong;
        } else {
            map = PlaceDirections::WithAddress(a.strAddress, a.strSubAddress, QString());
            dong = a.strDong;
        }
        x = a.nX;
        y = a.nY;
        // the picked address is the block's place now: the old place's dong
        // id and area words go with it
        dongId = 0;
        *area[0] = a.strProvince;
        *area[1] = a.strDistrict;
        *area[2] = dong;
        unfound.clear();
        if (start)
            m_strStartPlaceName.clear();
        else
            m_strDestPlaceName.clear();
    } else {
        // A cancel drops the position in every case. The dong id and the area words go only if the
        // dong or a code was retyped, or if the caller already found no place.
        x = y = 0;
        const bool retyped = dong != seenDong || code1 != seenCode1 || code2 != seenCode2;
        // Only directions with a brace part have an address to cut; others are left whole. After
        // buttons 2209 and 2210 the text is already empty, so this does not apply.
        if (retyped && map.contains(QLatin1Char('{')))
            map = PlaceDirections::CutOnCancel(map, start);
        if (noPlace || retyped) {
            // A dong nothing was found for: no place, so nothing of the old
            // place stays, and no fare is looked up for it. A fare on the
            // form was for the places before.
            dongId = 0;
            for (QString* word : area)
                word->clear();
            // Keeps the dong that no place was found for. A later pick, a picked address or Clear
            // empties it again.
            unfound = dong;
            if (ParseMoney(m_strFareBasic) != 0)
                m_bFareStale = true;
            // Does by hand what RepriceAfterPlaceChange would do for the form, leaving out the
            // question and the lookup, as there is no place to price.
            DoDataExchange(false);
            ShowPositionButton(start);
            FocusAndSelect(Control(start ? 826 : 733));
            return;
        }
    }
    // Reached after a picked address, and also after a cancel that left the dong and codes as they
    // were.
    RepriceAfterPlaceChange(start);
    FocusAndSelect(Control(start ? 826 : 733));
}

// --- Clear and the position buttons ------------------------------------------

void CDlgOrderNew::OnBnClickedStartClear() { ClearBlock(true); }
void CDlgOrderNew::OnBnClickedDestClear() { ClearBlock(false); }

void CDlgOrderNew::ClearBlock(bool start)
{
    // Reads the form first: the write-back below covers the whole form and would otherwise discard
    // text typed in the other block.
    DoDataExchange(true);
    if (start) {
        m_nStartCustomerId = 0;
        for (QString* s : {&m_strStartName, &m_strStartDept, &m_strStartContact, &m_strStartTel, &m_strStartDong,
                           &m_strStartMap, &m_strStartTel2, &m_strStartCode1, &m_strStartCode2, &m_strStartAddr1,
                           &m_strStartAddr2, &m_strStartAddr3})
            s->clear();
        m_nStartX = m_nStartY = 0;
        // the dong id belongs to the dong just cleared: the next fare lookup must not price it
        m_nStartDongId = 0;
        m_strStartUnfound.clear();
        m_strStartPlaceName.clear();
    } else {
        m_nDestCustomerId = 0;
        for (QString* s : {&m_strDestName, &m_strDestDept, &m_strDestContact, &m_strDestTel, &m_strDestDong,
                           &m_strDestMap, &m_strDestTel2, &m_strDestCode1, &m_strDestCode2, &m_strDestAddr1,
                           &m_strDestAddr2, &m_strDestAddr3})
            s->clear();
        m_nDestX = m_nDestY = 0;
        m_nDestDongId = 0;
        m_strDestUnfound.clear();
        m_strDestPlaceName.clear();
    }
    // Only the block is emptied. The fare on the form is not touched, and no lookup or question
    // follows.
    DoDataExchange(false);
    ShowPositionButton(start);
    FocusAndSelect(Control(start ? 920 : 826));
}

void CDlgOrderNew::OnBnClickedStartPos() { ShowPosition(true); }
void CDlgOrderNew::OnBnClickedDestPos() { ShowPosition(false); }

void CDlgOrderNew::ShowPosition(bool start)
{
    const int x = start ? m_nStartX : m_nDestX;
    const int y = start ? m_nStartY : m_nDestY;
    if (x == 0) {
        ShowMessageBox(start ? QStringLiteral("출발지 위치정보가 잘못되었습니다.")
                             : QStringLiteral("도착지 위치정보가 잘못되었습니다."),
                       QString(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Checked before the tab changes, so the operator is not moved to the map page when nothing
    // can centre it.
    if (!m_pfnMapCentre)
        return;
    m_tab->setCurrentIndex(PageMap);
    m_pfnMapCentre(x, y);
}

// --- options ----------------------------------------------------------------

void CDlgOrderNew::OnBnClickedShare()
{
    // This pairing is the cash transfer named in the message, which cannot be shared. The share
    // state stays, and the button is set to match it again.
    if (m_nPayKind == 3 && m_nTransferKind == 1) {
        AfxMessageBox(QStringLiteral("이체 현금일 경우 공유오더로 올릴 수 없습니다."));
        SetPressed(451, m_nShareKind > 0);
        return;
    }
    // Any value other than 0 goes back to 0, so the kind used as an index into ShareKindNames
    // below is only ever 0 or 1.
    m_nShareKind = m_nShareKind == 0 ? 1 : 0;
    Control(2111)->setEnabled(m_nShareKind == 1);
    SetCaption(2111, ShareKindNames[m_nShareKind]);
    SetPressed(451, m_nShareKind > 0);
}

void CDlgOrderNew::OnBnClickedNoCommission()
{
    m_bNoCommission = !m_bNoCommission;
    // The look follows the flag and not the button's own state, so the two agree after each click.
    SetPressed(2016, m_bNoCommission);
}

// Swaps the two blocks, with the orderer standing in for a start that has neither name nor dong.
// With an empty start, destination B and orderer A, the first click gives start B and destination
// A; a second click gives start A and destination B.
void CDlgOrderNew::OnBnClickedPickupReturn()
{
    DoDataExchange(true);
    m_bPickupReturn = !m_bPickupReturn;
    SetPressed(2013, m_bPickupReturn);
    struct Block {
        // The three blocks below are filled by position, so their values must keep this order. The
        // strings all have one type, and a mix-up would compile without an error.
        int customer, x, y;
        QString name, dept, contact, tel, dong, map, code1, code2, tel2;
    };
    // All three blocks are copied by value before the first write. The swap needs the old start
    // after the start members have been overwritten.
    const Block start{m_nStartCustomerId, m_nStartX,        m_nStartY,        m_strStartName,  m_strStartDept,
                      m_strStartContact,  m_strStartTel,    m_strStartDong,   m_strStartMap,   m_strStartCode1,
                      m_strStartCode2,    m_strStartTel2};
    const Block dest{m_nDestCustomerId, m_nDestX,      m_nDestY,      m_strDestName,  m_strDestDept,
                     m_strDestContact,  m_strDestTel,  m_strDestDong, m_strDestMap,   m_strDestCode1,
                     m_strDestCode2,    m_strDestTel2};
    const Block orderer{m_nCustomerId,   m_nCustX,          m_nCustY,          m_strCustName,      m_strCustDept,
                        m_strCustContact, m_strCustTel,     m_strCustDong,     m_strCustMap,       m_strCustDongCode1,
                        m_strCustDongCode2, m_strCustTel2};
    auto set = [](const Block& b, int& customer, int& x, int& y, QString& name, QString& dept, QString& contact,
                  QString& tel, QString& dong, QString& map, QString& code1, QString& code2, QString& tel2) {
        customer = b.customer;
        x = b.x;
        y = b.y;
        name = b.name;
        dept = b.dept;
        contact = b.contact;
        tel = b.tel;
        dong = b.dong;
        map = b.map;
        code1 = b.code1;
        code2 = b.code2;
        tel2 = b.tel2;
    };
    set(dest, m_nStartCustomerId, m_nStartX, m_nStartY, m_strStartName, m_strStartDept, m_strStartContact,
        m_strStartTel, m_strStartDong, m_strStartMap, m_strStartCode1, m_strStartCode2, m_strStartTel2);
    // Tests the copy, because m_strStartName and m_strStartDong already hold the destination's
    // values here.
    const bool emptyStart = start.name.isEmpty() && start.dong.isEmpty();
    set(emptyStart ? orderer : start, m_nDestCustomerId, m_nDestX, m_nDestY, m_strDestName, m_strDestDept,
        m_strDestContact, m_strDestTel, m_strDestDong, m_strDestMap, m_strDestCode1, m_strDestCode2, m_strDestTel2);
    // what the blocks know of their places goes with them
    const QString startUnfound = m_strStartUnfound, startPlace = m_strStartPlaceName;
    m_strStartUnfound = m_strDestUnfound;
    m_strStartPlaceName = m_strDestPlaceName;
    // The orderer did not come from a place search, so the destination gets no unfound dong and no
    // place name in that case.
    m_strDestUnfound = emptyStart ? QString() : startUnfound;
    m_strDestPlaceName = emptyStart ? QString() : startPlace;
    // OnBnClickedOtherRegion clears m_bPickupReturn in return when it switches on, so these two
    // handlers never leave both flags set.
    m_bOtherRegion = false;
    DoDataExchange(false);
    ShowPositionButton(true);
    ShowPositionButton(false);
}

void CDlgOrderNew::OnBnClickedOtherRegion()
{
    // Asked in both directions, when switching on and when switching off. On No, neither the flag
    // nor the form has been touched.
    if (ShowMessageBox(QStringLiteral("타지역 접수로 변경하시겠습니까?"), QStringLiteral("타지역"), MB_YESNO) != IDYES)
        return;
    DoDataExchange(true);
    m_bOtherRegion = !m_bOtherRegion;
    SetPressed(513, m_bOtherRegion);
    // Only switching on empties the fares, the charge memo and both blocks. Switching off flips
    // the flag and does not bring the cleared values back.
    if (m_bOtherRegion) {
        for (QString* s : {&m_strFareBasic, &m_strFareExtra, &m_strFareDiscount, &m_strFareConsign, &m_strFareTotal,
                           &m_strFareCustomer, &m_strCommission, &m_strChargeMemo,
                           &m_strStartName, &m_strStartDept, &m_strStartContact, &m_strStartTel, &m_strStartTel2,
                           &m_strStartDong, &m_strStartMap, &m_strStartCode1, &m_strStartCode2,
                           &m_strDestName, &m_strDestDept, &m_strDestContact, &m_strDestTel, &m_strDestTel2,
                           &m_strDestDong, &m_strDestMap, &m_strDestCode1, &m_strDestCode2})
            s->clear();
        m_nStartX = m_nStartY = m_nDestX = m_nDestY = 0;
        // These belong to the places just cleared. A place name left behind could later make a
        // typed name look like the old place's and have it replaced.
        for (QString* s : {&m_strStartUnfound, &m_strDestUnfound, &m_strStartPlaceName, &m_strDestPlaceName})
            s->clear();
        m_bPickupReturn = false;
    }
    DoDataExchange(false);
    ShowPositionButton(true);
    ShowPositionButton(false);
    update();
}

void CDlgOrderNew::OnBnClickedChargeCustomer()
{
    // Reads and writes field 802 alone instead of exchanging the whole form, so unsaved text in
    // the other fields is not disturbed.
    m_strFareCustomer = Text(802);
    if (m_pfnChargeCustomer) {
        int cost = ParseMoney(m_strFareCustomer);
        QString memo = m_strChargeMemo;
        // The dialog works on local copies. A cancel therefore leaves the amount, the memo, the
        // flag and the button's look as they were, and accepting is the only way this handler
        // turns the flag on.
        if (m_pfnChargeCustomer(cost, memo)) {
            m_strFareCustomer = FormatMoney(cost);
            m_strChargeMemo = memo;
            m_bChargeCustomer = true;
            SetPressed(412, true);
        }
    }
    SetText(802, m_strFareCustomer);
}
