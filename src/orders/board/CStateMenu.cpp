/*
 * Decides which order commands a context menu offers, from the order's state, share kind,
 * ownership and login data. Build picks one of several shapes or leaves the menu empty; for the
 * full shape BuildFull starts from the complete list, then removes, greys and renames items. The
 * helpers search popups as well and do nothing when an id is absent, so a rule need not know what
 * an earlier rule removed. RemoveAt is the exception: it counts top-level positions and depends on
 * what was removed before it.
 */
#include "orders/board/CStateMenu.h"

#include <functional>

namespace {

CStateMenuItem Item(int id, const char* caption)
{
    return CStateMenuItem{id, QString::fromUtf8(caption), true, {}};
}

CStateMenuItem Popup(const char* caption, QVector<CStateMenuItem> children)
{
    return CStateMenuItem{0, QString::fromUtf8(caption), true, std::move(children)};
}

bool In(int v, std::initializer_list<int> set)
{
    for (int x : set)
        if (v == x)
            return true;
    return false;
}

// Popup 0 of menu 32846 as stored.
QVector<CStateMenuItem> FullMenu(const std::array<QString, 9>& reasons)
{
    // The order of the first entries matters: BuildFull removes three of them by position.
    return {
        Item(1146, "개별 배차"),
        Item(1143, "오더 대기"),
        Item(1145, "접수 상태"),
        Item(1148, "픽업 상태"),
        Popup("신규 복사", {Item(32922, "접수상태"), Item(32924, "대기상태")}),
        Item(207, "재접수(벌금)"),
        Item(1144, "예약 하기"),
        Item(1147, "진행 처리"),
        Item(1149, "완료 처리"),
        Item(32930, "문의 처리"),
        Item(260, "문자 배차"),
        Item(261, "문자 배차(고객)"),
        Popup("취소 상태", CStateMenu::CancelReasonItems(reasons)),
        Popup("메 세 지", {Item(32825, "기사문자..."), Item(32824, "고객문자...")}),
        Popup("서 비 스", {Item(32807, "기사충전"), Item(32806, "회사송금"), Item(32893, "로그보기")}),
        Item(32821, "오더 수정"),
        Item(32925, "오더 변동이력"),
        Item(32921, "기사위치,서명확인"),
        Item(179, "전체 공유"),
        Item(32914, "연합 공유"),
        Item(181, "그룹 공유"),
        Item(32915, "내부 공유"),
        Item(32918, "플사 공유"),
        Item(180, "공유 취소"),
        Item(32895, "오더 넘김"),
        Item(32896, "오더 넘김취소"),
        Item(32898, "마일리지 적용"),
        Item(32908, "기사 공지"),
        Item(32911, "기능1"),
        Item(32913, "기능2"),
        Item(32934, "기능3"),
        Item(32916, "카드결제"),
        Item(32926, "플공기사 배차알림"),
        Item(32823, "내부기사 사용제한"),
    };
}

} // namespace

// The id follows the slot, not the place in the menu: slot 2 is always 32797, even when slots 0
// and 1 are empty and left out. The nine slots end at 32803, just below the two fixed items.
QVector<CStateMenuItem> CStateMenu::CancelReasonItems(const std::array<QString, 9>& reasons)
{
    QVector<CStateMenuItem> items;
    for (int i = 0; i < 9; ++i)
        if (!reasons[size_t(i)].isEmpty())
            items.append(CStateMenuItem{32795 + i, reasons[size_t(i)], true, {}});
    items.append(Item(32804, "기타사유..."));
    items.append(Item(32805, "타사처리(적립)"));
    return items;
}

// The first matching branch wins. The full menu is left for own orders that are not handed over,
// and for foreign ones handed over with kind 3, or with kind 4 unless the target is known to lie
// outside the own centre.
CStateMenu CStateMenu::Build(const CStateMenuContext& c)
{
    CStateMenu menu;
    const int s = c.nState;
    const int K = c.nShareKind;
    const bool F = c.bForeign;
    const bool handedOver = K == 3 || K == 4;

    // Example: a foreign order with share kind 0 and mode 1 gets the short progress menu in state
    // 4 but not in state 2. Car kind 4 gets it in any state.
    if (F && K != 3 && !(K == 4 && c.bTargetInOwnCenter)
        && ((c.nForeignOrderMode == 1 && s >= 3 && s <= 6) || c.nCarKind == 4)) {
        menu.m_shape = ShapeProgress;
        menu.m_items = {Item(1147, "진행"), Item(1148, "픽업"), Item(1149, "완료")};
        if (c.nRiderID != 0)
            menu.m_items.append(Item(32908, "기사공지"));
    } else if (F && !handedOver) {
        // A foreign order that was not handed over offers no commands, so the menu stays empty.
        return menu;
    } else if (!F && handedOver) {
        menu.m_shape = ShapeOwnHandOver;
        if (s == 5 || s == 6) {
            menu.m_items = {Item(32821, "오더 수정")};
        } else {
            // Popup 0 of menu 1463, with the two items put on top.
            menu.m_items = {Item(32821, "오더 수정"), Item(32896, "오더넘김취소"),
                            Popup("취소 사유", CancelReasonItems(c.strCancelReasons))};
        }
    } else if (F && K == 4 && c.bTargetKnown && !c.bTargetInOwnCenter) {
        return menu;
    } else {
        menu.m_shape = ShapeFull;
        menu.BuildFull(c);
    }
    // Acts on the full menu only, as the other shapes do not hold this item.
    if (c.nPayKind != 5)
        menu.Remove(32916);
    return menu;
}

void CStateMenu::BuildFull(const CStateMenuContext& c)
{
    const int s = c.nState;
    const int K = c.nShareKind;
    const bool F = c.bForeign;
    const bool rider = c.nRiderID != 0;
    const bool own = c.bOwnCompany;
    m_items = FullMenu(c.strCancelReasons);

    for (int id : {260, 261, 207})
        Remove(id);
    if (!rider)
        Remove(32908);

    // Commands that would set the state the order already has are greyed, not removed. Progress is
    // open from state 3 alone; pickup and completion also need a rider.
    Enable(1143, s != 0);
    Enable(1145, s != 2);
    Enable(1147, s == 3);
    Enable(1148, rider && s != 5);
    Enable(1149, rider && s != 6);

    // For the company's own orders the share kind already in force is greyed: with kind 2, group
    // sharing is off while sharing to all and cancelling stay on. Without a group share at login
    // the group item goes altogether.
    if (c.nLoginGroupShare > 0) {
        Enable(179, !(own && (K == 1 || K == 3)));
        Enable(181, !(own && K == 2));
        Enable(180, !(own && K == 0));
    } else {
        Remove(181);
        Enable(179, !(own && K == 1));
        Enable(180, !(own && K == 0));
    }

    if (s == 7) {
        Remove(32895);
        Remove(32896);
    }
    Remove(32898);
    if (c.bProgramShared)
        SetCaption(32918, QStringLiteral("플사공유 취소"));
    if (K == 3 || K == 4 || (c.nLoginGroupCode != 2000 && c.nLoginGroupCode != 10000))
        Remove(32918);
    // Added at the end, so the positions that RemoveAt counts on below do not move.
    if (s >= 3 && s <= 6 && c.bRiderOfOtherCenter) {
        m_items.append(Item(204, "친절기사 등록"));
        m_items.append(Item(205, "불친절기사 등록"));
    }
    if (!In(s, {0, 1, 2}))
        Remove(32895);
    if (In(s, {3, 4, 5, 6}))
        Remove(32896);
    else
        Remove(32921);

    if (F && (K == 3 || K == 4)) {
        // An order handed over to this company: inquiry, cancellation and
        // messages (the three items now at position 8) go, with the owner's
        // own commands.
        for (int i = 0; i < 3; ++i)
            RemoveAt(8);
        // Must follow the removal by position: 1144 stands before position 8, and taking it out
        // first would shift the three items by one.
        for (int id : {32807, 32806, 32898, 32821, 32895, 32804, 32805, 1144})
            Remove(id);
        for (int id : {181, K == 3 ? 180 : 179, 32914, 32915})
            Remove(id);
    } else {
        Remove(32896);
        if (K == 1)
            Remove(179);
        else if (K == 2 || c.nOrderGroupShare == 0)
            Remove(181);
        else if (K == 5)
            Remove(32914);
        else if (K == 6 || c.nOrderInnerShare == 0)
            Remove(32915);
    }
    // These two stay visible but greyed.
    if (F || !c.bHandOverPrograms) {
        Enable(32911, false);
        Enable(32913, false);
    }
}

// Searches depth first and passes over the popups' own ids. The pointer leads into the vector, so
// it must not be kept across a removal or an append.
CStateMenuItem* CStateMenu::FindIn(QVector<CStateMenuItem>& items, int id)
{
    for (CStateMenuItem& item : items) {
        if (!item.IsPopup() && item.nID == id)
            return &item;
        if (CStateMenuItem* found = FindIn(item.children, id))
            return found;
    }
    return nullptr;
}

// The cast lets both forms share one search; FindIn changes no item.
const CStateMenuItem* CStateMenu::Find(int id) const
{
    return FindIn(const_cast<QVector<CStateMenuItem>&>(m_items), id);
}

// An item that was removed counts as disabled.
bool CStateMenu::IsEnabled(int id) const
{
    const CStateMenuItem* item = Find(id);
    return item && item->bEnabled;
}

// Lists the ids in menu order; a popup gives its children's ids but none of its own.
QVector<int> CStateMenu::Ids() const
{
    QVector<int> ids;
    std::function<void(const QVector<CStateMenuItem>&)> walk = [&](const QVector<CStateMenuItem>& items) {
        for (const CStateMenuItem& item : items) {
            if (item.IsPopup())
                walk(item.children);
            else
                ids.append(item.nID);
        }
    };
    walk(m_items);
    return ids;
}

// Takes out the first match and stops, so the loop never goes on over a list that has just
// changed. A popup cannot be removed this way, only by RemoveAt.
void CStateMenu::Remove(int id)
{
    std::function<bool(QVector<CStateMenuItem>&)> remove = [&](QVector<CStateMenuItem>& items) {
        for (int i = 0; i < items.size(); ++i) {
            if (!items[i].IsPopup() && items[i].nID == id) {
                items.removeAt(i);
                return true;
            }
            if (remove(items[i].children))
                return true;
        }
        return false;
    };
    remove(m_items);
}

// A popup counts as one position, whatever it holds; a position outside the list is ignored.
void CStateMenu::RemoveAt(int position)
{
    if (position >= 0 && position < m_items.size())
        m_items.removeAt(position);
}

void CStateMenu::Enable(int id, bool enable)
{
    if (CStateMenuItem* item = FindIn(m_items, id))
        item->bEnabled = enable;
}

void CStateMenu::SetCaption(int id, const QString& caption)
{
    if (CStateMenuItem* item = FindIn(m_items, id))
        item->strCaption = caption;
}
