// The web view's announcement pages of CMessagingService.
#include "services/CMessagingService.h"

namespace {

struct tagUrlRow {
    QString strUrl;
};
const CRowColumns<tagUrlRow> kUrlRow = {Col(&tagUrlRow::strUrl, 2048)};

} // namespace

CResult<QStringList> CMessagingService::AnnouncePages()
{
    // Rows whose address fails IsAnnounceUrl are left out without a message, so a successful
    // result can be shorter than the row set, or even empty. A failure here means the fetch itself
    // failed.
    const CResult<std::vector<tagUrlRow>> rows =
        m_db.FetchAll(CDbCall("ca_GetAnnouncePage (%d)", m_app.m_nCompanyCode), kUrlRow, OnFailure::Show);
    if (!rows)
        return CResult<QStringList>::Fail(rows.Code());
    QStringList urls;
    for (const tagUrlRow& r : rows.Value())
        if (IsAnnounceUrl(r.strUrl))
            urls << r.strUrl;
    return CResult<QStringList>(urls);
}
