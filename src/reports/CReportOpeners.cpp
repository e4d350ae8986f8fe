#include "reports/CReportOpeners.h"

std::function<bool(QWidget* parent, int companyCode)> CReportOpeners::companyInfo;
std::function<bool(QWidget* parent, COfficeService::tagCenterInfo& info)> CReportOpeners::centerInfo;
std::function<bool(QWidget* parent, int companyCode)> CReportOpeners::comCoin;
std::function<void(QWidget* parent)> CReportOpeners::callMoney;
