// The send log's rows, as the reader hands them over: each one becomes the
// document's own change and its notice.
#include "document/CPloverDoc.h"
#include "document/SendLogRow.h"

void CPloverDoc::ApplySendLog(const SENDLOG& row)
{
    if (m_bClosing)
        return;
    const int id = row.nValueB;
    switch (row.nType) {
    case SENDLOG::TypeOrderChanged:
        ReloadOrder(quint32(id));
        break;
    case SENDLOG::TypeDispatchRequest:
        // The popup shows the order as the server now has it.
        ReloadOrder(quint32(id));
        m_changes.Publish(CDispatchRequestChange{id, true});
        break;
    case SENDLOG::TypeDispatchCancel:
        // Withdrawn without a re-read: the popup first, then the marks go.
        if (!FindOrder(id))
            break;
        m_changes.Publish(CDispatchRequestChange{id, false});
        ClearDispatchRequest(id);
        break;
    case SENDLOG::TypeNotice:
        m_changes.Publish(CNoticeChange{id});
        break;
    case SENDLOG::TypeRefreshTime:
        m_changes.Publish(CSettingsChange{SettingOrderRefreshTime});
        break;
    case SENDLOG::TypeWebCid:
        m_changes.Publish(CWebCallChange{id});
        break;
    default:
        break;
    }
}
