/*
 * Turns an order's state, state time, reason and kind into a caption, icon, tooltip and sort key.
 * The static helpers work from their arguments alone, and SetValue hands their results to the base
 * class. ApplyKey reads the stored code and time instead of arguments, so both have to be in place
 * before it runs.
 */
#include "controls/CMessageRecordItemState.h"

#include "controls/CCellSources.h"
#include "core/LabelTables.h"
#include "platform/CReportPropExchange.h"

#include <algorithm>
#include <climits>

namespace {
constexpr int kAgeIconBase = 9;
constexpr int kAgeIconMinutes = 20;
constexpr int kInquiryIcon = 8;
constexpr int kInquiryReason1Icon = 30;
constexpr int kInquiryReason2Icon = 31;
constexpr int kOtherCancelReason = 9;
} // namespace

CMessageRecordItemState::CMessageRecordItemState(int state, const QDateTime& stateTime, int reason, int kind)
{
    SetValue(state, stateTime, reason, kind);
}

QString CMessageRecordItemState::StateCaption(int state)
{
    if (state < 0)
        return TextDash();
    if (state == kStatePartner)
        return QStringLiteral("플사");
    // States without a name (10 to 12, above 13) show nothing.
    return OrderStateNames[state];
}

int CMessageRecordItemState::PlainIcon(int state)
{
    // The state's own icon; none for a negative state or one without a name.
    if (state < 0 || (state >= OrderStateNames.size() && state != kStatePartner))
        return -1;
    // The state number is itself the icon index.
    return state;
}

// Only whole minutes count: 59 seconds still gives icon 9, 90 seconds gives 10, and 20 minutes or
// more gives 29. An invalid time, or one ahead of now, counts as 0 minutes.
int CMessageRecordItemState::AgeIcon(const QDateTime& stateTime, const QDateTime& now)
{
    const qint64 seconds = stateTime.isValid() && now.isValid() ? stateTime.secsTo(now) : 0;
    const qint64 minutes = std::clamp<qint64>(seconds / 60, 0, kAgeIconMinutes);
    return kAgeIconBase + int(minutes);
}

int CMessageRecordItemState::SortKey(int state, const QDateTime& stateTime, const QDateTime& now)
{
    qint64 seconds = stateTime.isValid() && now.isValid() ? stateTime.secsTo(now) : 0;
    // A time ahead of now counts as just set.
    seconds = std::max<qint64>(seconds, 0) % 86400;
    // State 2 set 3725 seconds ago gives 2,000,000 + 10,000 + 200 + 5 = 2,010,205. With whole days
    // removed the time part is at most 235,959, so it can't spill into the state's digits. The sum
    // is made in 64 bits and then clamped, so an extreme state can't overflow int.
    const qint64 key = qint64(state) * 1000000 + (seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60;
    return int(std::clamp<qint64>(key, INT_MIN, INT_MAX));
}

void CMessageRecordItemState::SetValue(int state, const QDateTime& stateTime, int reason, int kind)
{
    m_dtState = stateTime;
    QString caption = StateCaption(state);
    if (kind == 3 || kind == 4)
        caption += QStringLiteral("(P)");
    SetCode(state, caption);

    const QDateTime now = CCellSources::Current().Now();
    if (state == kStateReceived)
        SetIconIndex(AgeIcon(stateTime, now));
    else if (state == kStateInquiry)
        SetIconIndex(reason == 1 ? kInquiryReason1Icon : reason == 2 ? kInquiryReason2Icon : kInquiryIcon);
    else
        SetIconIndex(PlainIcon(state));

    QString tooltip;
    if (state == kStateCancelled) {
        // Reasons outside 0 to 9 have no text.
        tooltip = reason == kOtherCancelReason ? QStringLiteral("기타 취소")
                                               : CCellSources::Current().GetCancelReason(reason);
    }
    SetTooltip(tooltip);
    ApplyKey();
}

void CMessageRecordItemState::ApplyKey()
{
    SetGroupPriority(SortKey(m_nCode, m_dtState, CCellSources::Current().Now()));
    SetSortPriority(GetGroupPriority());
}

// The state passed in only picks the icon and isn't stored. The new time is stored, and the next
// ApplyKey works from it.
void CMessageRecordItemState::UpdateIcon(int state, const QDateTime& stateTime)
{
    m_dtState = stateTime;
    if (state == kStateReceived)
        SetIconIndex(AgeIcon(stateTime, CCellSources::Current().Now()));
    else
        SetIconIndex(PlainIcon(state));
}

QString CMessageRecordItemState::GetCaption(const CReportColumn*) const
{
    return m_strCodeCaption;
}

void CMessageRecordItemState::DoPropExchange(CReportPropExchange* pPX)
{
    // Exchanges nothing; storing works the plain caption, icon and key out again.
    if (!pPX->IsStoring())
        return;
    m_strCodeCaption = StateCaption(m_nCode);
    SetIconIndex(PlainIcon(m_nCode));
    ApplyKey();
}
