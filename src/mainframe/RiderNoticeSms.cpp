/*
 * Takes a rider-notice SMS from its checks to its result. A refused check ends it before the
 * dialog opens, and a dialog that is not accepted ends it before anything is sent; these ends and
 * a failed send return 0.
 */
#include "mainframe/RiderNoticeSms.h"

#include "core/CPloverApp.h"
#include "mainframe/CDlgSendSms.h"
#include "platform/MessageBox.h"

namespace {
void ShowRefusal(const CResult<int>& r)
{
    // A refusal without a text stays silent.
    if (r.Message().isEmpty())
        return;
    const QString caption = CMessagingService::NoticeSmsCaption(r);
    // A refusal with a caption of its own gets the warning icon, one without gets a plain box.
    ShowMessageBox(r.Message(), caption, caption.isEmpty() ? MB_OK : MB_ICONWARNING);
}
} // namespace

int SendRiderNoticeSms(CPloverApp& app, QWidget* parent, const std::vector<CMessagingService::tagSmsRider>& riders,
                       const QString& text, double balance, float price, const std::function<void()>& refreshBalance,
                       const std::function<int(CDlgSendSms&)>& runDialog)
{
    const CResult<int> check = CMessagingService::CheckNoticeSms(text, int(riders.size()), balance, price);
    if (!check) {
        ShowRefusal(check);
        return 0;
    }
    CDlgSendSms dlg(parent);
    dlg.m_nCount = int(riders.size());
    // The send mode, time and refusal option are read from the dialog only after it was accepted.
    if ((runDialog ? runDialog(dlg) : app.RunModal(dlg)) != QDialog::Accepted)
        return 0;
    const CResult<int> sent =
        CMessagingService(app).SendNoticeSms(riders, text, dlg.m_nSendMode, dlg.m_tmSend, dlg.m_bUseRefusal);
    if (!sent) {
        ShowRefusal(sent);
        return 0;
    }
    ShowMessageBox(sent.Message());
    if (refreshBalance)
        refreshBalance();
    return sent.Value();
}
