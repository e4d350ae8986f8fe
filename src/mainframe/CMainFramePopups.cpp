// The frame's popups: the notice popup (one window whose content moves
// between neighbouring notices) and the dispatch-request, withdrawal and
// bad-rider popups, which stack upwards from the corner without overlapping
// and are deleted when they close.
#include "core/CObjCompany.h"
#include "core/CObjOrder.h"
#include "core/CPloverApp.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "document/CPloverDoc.h"
#include "mainframe/CMainFrame.h"
#include "mainframe/CPopupControl.h"
#include "mainframe/CPopupStack.h"
#include "services/CMessagingService.h"

#include <QFontMetrics>

#include <iterator>

namespace {

// Rectangles as left, top, right, bottom.
QRect Ltrb(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

constexpr int kOrderPopupWidth = 329;
// The content text in ShowNoticePopup runs from 62 to 440, which is 378 wide; the measuring width
// must follow those two edges.
constexpr int kContentWidth = 378;

} // namespace

// carKind is the index into the names, so 3 gives "밴" and their order must not change. Anything
// outside 0 to 10 gives an empty string.
QString CMainFrame::VehicleCaption(int carKind)
{
    static const char* const names[] = {"오토", "다마", "라보", "밴", "지하철", "트럭", "지하철(서류)",
                                        "지하철(박스)", "지하철(꽃)", "지하철(케익)", "지하철(기타)"};
    if (carKind < 0 || carKind >= int(std::size(names)))
        return QString();
    return QString::fromUtf8(names[carKind]);
}

// Every value other than 1 counts as ordinary speed.
QString CMainFrame::SpeedCaption(int express) { return express == 1 ? QStringLiteral("급송") : QStringLiteral("보통"); }

// An unknown value gives an empty string, which LoadNoticeData takes as a sign to keep the caption
// it already holds.
QString CMainFrame::AudienceCaption(int audience)
{
    switch (audience) {
    case 0: return QStringLiteral("전체회사");
    case 1: return QStringLiteral("소속회사");
    case 2: return QStringLiteral("전체기사");
    case 3: return QStringLiteral("소속기사");
    default: return QString();
    }
}

// Created at the first request and then kept for reuse. It is not entered in m_listPopup, so it
// neither takes part in the stacking nor is deleted on closing.
CPopupControl* CMainFrame::NoticePopup()
{
    if (!m_pNoticePopup)
        m_pNoticePopup = new CPopupControl(this);
    return m_pNoticePopup;
}

// ---- notice -------------------------------------------------------------------

bool CMainFrame::LoadNoticeData(int companyCode, int noticeID)
{
    // Company code 0 stands for the operator's own company.
    const int company = companyCode != 0 ? companyCode : m_app.m_nCompanyCode;
    const CResult<std::vector<tagNoticeRow>> rows = CMessagingService(m_app).Notice(noticeID, company);
    // A failed request returns before any member is touched, so the notice now held stays whole.
    if (!rows)
        return false;
    bool found = false;
    // Rows with id 0 are passed over. If several rows remain, the last one wins; if none does, the
    // result is false and the members are unchanged.
    for (const tagNoticeRow& row : rows.Value()) {
        if (row.nID == 0)
            continue;
        found = true;
        m_nNoticeID = row.nID;
        m_nNoticeOlderID = row.nOlderID;
        m_nNoticeNewerID = row.nNewerID;
        m_nNoticeRefID = row.nRefID;
        const QString audience = AudienceCaption(row.nAudience);
        if (!audience.isEmpty())
            m_strNoticeAudience = audience;
        m_strNoticeWriter = row.strWriter;
        m_strNoticeTitle = row.strTitle;
        m_strNoticeContent = row.strContent;
        const QDateTime& written = row.dtWritten;
        // Month and day are padded to two digits: 5 March 2024 becomes "2024년 03월 05일".
        m_strNoticeDate = QStringLiteral("%1년 %2월 %3일")
                              .arg(written.date().year(), 4, 10, QLatin1Char('0'))
                              .arg(written.date().month(), 2, 10, QLatin1Char('0'))
                              .arg(written.date().day(), 2, 10, QLatin1Char('0'));
    }
    return found;
}

// Loads the notice and builds the popup's items anew. If the popup is already on screen its items
// are replaced but its size, timing and place stay as they are.
void CMainFrame::ShowNoticePopup(int companyCode, int noticeID)
{
    // A notice that cannot be read shows nothing (not the one held before).
    if (!LoadNoticeData(companyCode, noticeID) || m_nNoticeID == 0)
        return;
    CPopupControl* popup = NoticePopup();
    popup->RemoveAllItems();
    // Measures the word-wrapped content at the given width; the height of 100000 merely leaves
    // room for long texts.
    const QRect need = QFontMetrics(font()).boundingRect(QRect(0, 0, kContentWidth, 100000),
                                                         Qt::TextWordWrap, m_strNoticeContent);
    const int h = need.height() * 5 / 10;
    auto bold = [popup](const QRect& r, const QString& text) { popup->AddTextItem(r, text)->bold = true; };
    bold(Ltrb(15, 13, 80, 35), m_strNoticeAudience);
    bold(Ltrb(8, 33, 60, 48), QStringLiteral("작성일 : "));
    bold(Ltrb(180, 33, 234, 48), QStringLiteral("작성자 : "));
    bold(Ltrb(8, 53, 60, 68), QStringLiteral("제   목 : "));
    bold(Ltrb(8, 73, 60, 245), QStringLiteral("내   용 : "));
    popup->AddTextItem(Ltrb(62, 33, 160, 48), m_strNoticeDate)->id = 1;
    popup->AddTextItem(Ltrb(240, 33, 330, 48), m_strNoticeWriter)->id = 2;
    popup->AddTextItem(Ltrb(62, 53, 440, 68), m_strNoticeTitle)->id = 3;
    popup->AddTextItem(Ltrb(62, 73, 440, h + 100), m_strNoticeContent)->wordBreak = true;
    // Relies on the order of adding: the content is the item just added and the audience was the
    // first after RemoveAllItems. FillNoticeItems finds the texts by these ids 1 to 5, so a new
    // item must not come between.
    popup->Items().back()->id = 4;
    popup->Items().front()->id = 5; // the audience
    // The last argument makes the arrow a button only when there is a neighbour, that is, when its
    // id is not 0.
    popup->AddIconItem(Ltrb(386, 11, 402, 27), kNoticeOlder, kNoticeOlder, m_nNoticeOlderID != 0);
    popup->AddIconItem(Ltrb(407, 11, 423, 27), kNoticeNewer, kNoticeNewer, m_nNoticeNewerID != 0);
    popup->AddIconItem(Ltrb(428, 11, 444, 27), kNoticeClose, kNoticeClose, true);
    if (popup->IsOnScreen())
        return;
    popup->SetTheme(4);
    popup->SetAnimation(CPopupControl::AnimationSlide);
    popup->SetShowDelay(15000);
    popup->SetAnimateDelay(500);
    popup->SetTransparency(255);
    // With h at 200 the content ends at 300 and the window is 320 high, which leaves 20 below the
    // text.
    popup->SetPopupSize(QSize(450, h + 120));
    popup->AllowMove(true);
    popup->Show(this);
}

// The texts of the notice now held go into the shown popup's items.
void CMainFrame::FillNoticeItems()
{
    // Changes the items in place instead of rebuilding them, because OnPopupNotify calls this
    // while it holds a pointer to the clicked item. The window keeps the size it was given for the
    // first notice.
    CPopupControl* popup = NoticePopup();
    const std::pair<int, const QString*> texts[] = {
        {5, &m_strNoticeAudience}, {1, &m_strNoticeDate}, {2, &m_strNoticeWriter},
        {3, &m_strNoticeTitle},    {4, &m_strNoticeContent}};
    for (const auto& [id, text] : texts)
        if (CPopupControl::Item* item = popup->FindItem(id))
            item->text = *text;
    if (CPopupControl::Item* older = popup->FindItem(kNoticeOlder))
        older->button = m_nNoticeOlderID != 0;
    if (CPopupControl::Item* newer = popup->FindItem(kNoticeNewer))
        newer->button = m_nNoticeNewerID != 0;
    popup->update();
}

// ---- dispatch requests and alerts -------------------------------------------------

CPopupControl* CMainFrame::NewOrderPopup(int height, const QString& line1, const QString& line2,
                                         const QString& line3, int icon)
{
    // Each alert gets a popup of its own. It is made the current one first, as PositionPopup works
    // on m_pCurPopup.
    auto* popup = new CPopupControl(this);
    m_pCurPopup = popup;
    popup->SetPopupSize(QSize(kOrderPopupWidth, height));
    popup->AddTextItem(Ltrb(46, 16, 270, 41), line1)->bold = true;
    popup->AddTextItem(Ltrb(46, 29, 270, 60), line2);
    CPopupControl::Item* third = popup->AddTextItem(Ltrb(46, 62, 270, 92), line3);
    third->color = QColor(0, 61, 178);
    third->wordBreak = true;
    popup->AddIconItem(Ltrb(5, 12, 17, 24), icon, 0, false);
    popup->AddIconItem(Ltrb(308, 14, 324, 30), kNoticeClose, CPopupControl::kCloseID, true);
    popup->AddIconItem(Ltrb(4, 49, 20, 65), kIconSmall1, 0, true);
    popup->AddIconItem(Ltrb(23, 49, 39, 65), kIconSmall2, 0, true);
    popup->SetTheme(2);
    popup->SetAnimation(CPopupControl::AnimationFade);
    popup->SetShowDelay(6000);
    popup->SetAnimateDelay(600);
    popup->SetTransparency(200);
    popup->AllowMove(m_nPopupMovable != 0);
    // Placed before it is shown, so that it does not appear in one spot and jump to another.
    PositionPopup(kOrderPopupWidth, height);
    popup->Show(this);
    // From here on its rectangle blocks the place for later popups, and OnPopupNotify deletes it
    // once it is hidden.
    m_listPopup.append(popup);
    return popup;
}

// request selects between announcing a dispatch request and its cancellation, in both the heading
// and the icon.
void CMainFrame::ShowOrderPopup(CObjOrder* order, bool request)
{
    if (!order)
        return;
    QString name, tel;
    // Without a document, or for a company not in the map, name and telephone stay empty and the
    // popup is still shown.
    if (m_pDoc) {
        const auto it = m_pDoc->m_mapOurCompany.find(order->m_nCompanyID);
        if (it != m_pDoc->m_mapOurCompany.end() && it->second) {
            name = it->second->m_strName;
            tel = it->second->m_strTel;
        }
    }
    const QString line1 = request ? QStringLiteral("* 배차요청 (%1) *").arg(order->m_nOrderID)
                                  : QStringLiteral("[배차요청 취소(%1)]").arg(order->m_nOrderID);
    // All values go into a single arg() call, which fills them in one pass; with chained calls a
    // place name containing "%1" would be taken for a placeholder.
    const QString line2 = QStringLiteral("접수회사:%1(%2)\n%3->%4/%5/%6")
                              .arg(name, tel, order->m_strStartPlace, order->m_strDestPlace,
                                   SpeedCaption(order->m_nExpress), VehicleCaption(order->m_nCarKind));
    const QString line3 = QStringLiteral("금액:%1/탁송료:%2")
                              .arg(FormatMoney(order->m_nTotalFare), FormatMoney(order->m_nConsignFare));
    NewOrderPopup(90, line1, line2, line3, request ? kIconRequest : kIconWithdrawal);
}

// Shows nothing when there is no document or the order is not found in it.
void CMainFrame::ShowBadRiderAlert(int orderID)
{
    if (CObjOrder* order = m_pDoc ? m_pDoc->FindOrder(orderID) : nullptr)
        ShowBadRiderPopup(order, false);
}

// The flag changes the icon and nothing else.
void CMainFrame::ShowBadRiderPopup(CObjOrder* order, bool flag)
{
    if (!order)
        return;
    const QString line1 = QStringLiteral("* 불량기사 배차알림(%1) *").arg(order->m_nOrderID);
    const QString line2 = QStringLiteral("소속사:[%1]\n기사명:%2").arg(order->m_strOutCarNo, order->m_strOutRiderName);
    const QString line3 = QStringLiteral("연락처:%1\n%2->%3")
                              .arg(FormatPhone(order->m_strOutRiderPhone), order->m_strStartPlace,
                                   order->m_strDestPlace);
    NewOrderPopup(100, line1, line2, line3, flag ? kIconRequest : kIconWithdrawal);
}

// Chooses the starting point and lets CPopupStack find a free place from there, given the
// rectangles of the popups listed as open.
void CMainFrame::PositionPopup(int width, int height)
{
    if (!m_pCurPopup)
        return;
    // (-1, -1) means that no popup has been moved yet. Otherwise new popups start from the place
    // of the last move.
    if (m_ptPopup != QPoint(-1, -1))
        m_pCurPopup->SetAnchor(m_ptPopup);
    const QPoint start = m_pCurPopup->HasAnchor() ? m_pCurPopup->Anchor() : CPopupControl::DefaultAnchor();
    QVector<QRect> open;
    // The popup being placed is left out, or its own rectangle would count as an obstacle.
    for (const CPopupControl* popup : std::as_const(m_listPopup))
        if (popup != m_pCurPopup)
            open.append(popup->PopupRect());
    m_pCurPopup->SetAnchor(CPopupStack::Place(start, QSize(width, height), open, CPopupControl::WorkArea()));
}

// wParam tells what lParam points to: the clicked item for NotifyClicked, the popup itself for
// NotifyState and NotifyMoved. Casting it before the case is known would be wrong.
qintptr CMainFrame::OnPopupNotify(quintptr wParam, qintptr lParam)
{
    switch (wParam) {
    case CPopupControl::NotifyClicked: {
        auto* item = reinterpret_cast<CPopupControl::Item*>(quintptr(lParam));
        if (!item)
            return 0;
        if (item->id == kNoticeClose) {
            // The ids are cleared so that no notice counts as held after closing.
            m_nNoticeID = m_nNoticeOlderID = m_nNoticeNewerID = m_nNoticeRefID = 0;
            NoticePopup()->Close();
        } else if (item->id == kNoticeOlder || item->id == kNoticeNewer) {
            // An id of 0 means there is no neighbour on that side. When loading fails, the popup
            // goes on showing the present notice.
            const int next = item->id == kNoticeOlder ? m_nNoticeOlderID : m_nNoticeNewerID;
            // The item is the popup's own; it stays while the items are refilled.
            if (next != 0 && LoadNoticeData(m_app.m_nCompanyCode, next))
                FillNoticeItems();
        }
        return 1;
    }
    case CPopupControl::NotifyState: {
        auto* popup = reinterpret_cast<CPopupControl*>(quintptr(lParam));
        // The notice popup is exempt because it is reused. removeOne() succeeds once per popup, so
        // a repeated hidden notice cannot delete it twice, and it frees the place for the next
        // popup.
        if (popup && popup != m_pNoticePopup && popup->GetState() == CPopupControl::StateHidden
            && m_listPopup.removeOne(popup)) {
            // Cleared because the popup is about to be deleted, and PositionPopup tests this
            // pointer.
            if (m_pCurPopup == popup)
                m_pCurPopup = nullptr;
            popup->deleteLater(); // it is still inside its own close
        }
        return 1;
    }
    case CPopupControl::NotifyMoved:
        // Remembers the anchor of whichever popup was moved, as the start for those PositionPopup
        // places later.
        if (auto* popup = reinterpret_cast<CPopupControl*>(quintptr(lParam)))
            m_ptPopup = popup->Anchor();
        return 1;
    default:
        return 1;
    }
}
