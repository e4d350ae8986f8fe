#pragma once
// Windows that the report pages open but that the office folder builds.
// The application sets them at start-up; while one is unset, its command or
// double click does nothing.
#include "services/COfficeService.h"

#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CReportOpeners {
    // The company record, modal (0: a new company): true after IDOK.
    static COpener<bool(QWidget* parent, int companyCode)> companyInfo;
    // The centre form preset with info, modal: true after IDOK, info then
    // holding what the form read back.
    static COpener<bool(QWidget* parent, COfficeService::tagCenterInfo& info)> centerInfo;
    // The branch charge of a company, modal: true after IDOK.
    static COpener<bool(QWidget* parent, int companyCode)> comCoin;
    // The group's call-money balances, modal.
    static COpener<void(QWidget* parent)> callMoney;
};
