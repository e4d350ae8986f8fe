#pragma once
// The SMS send of the rider-notice window: the checks, the send-time
// dialog, the send and its message boxes.
#include "services/CMessagingService.h"

#include <functional>
#include <vector>

class CDlgSendSms;
class CPloverApp;
class QWidget;

// Sends `text` to the checked riders; balance and price are the frame's.
// The messages sent, 0 when nothing was sent. refreshBalance runs after a
// send; runDialog runs the send-time dialog (modal by default).
int SendRiderNoticeSms(CPloverApp& app, QWidget* parent, const std::vector<CMessagingService::tagSmsRider>& riders,
                       const QString& text, double balance, float price, const std::function<void()>& refreshBalance,
                       const std::function<int(CDlgSendSms&)>& runDialog = {});
