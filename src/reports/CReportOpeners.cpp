/*
 * Defines the four shared opener objects declared in the header; each is constructed with its own
 * qualified name as a string.
 */
#include "reports/CReportOpeners.h"

COpener<bool(QWidget* parent, int companyCode)> CReportOpeners::companyInfo{"CReportOpeners::companyInfo"};
COpener<bool(QWidget* parent, COfficeService::tagCenterInfo& info)> CReportOpeners::centerInfo{"CReportOpeners::centerInfo"};
COpener<bool(QWidget* parent, int companyCode)> CReportOpeners::comCoin{"CReportOpeners::comCoin"};
COpener<void(QWidget* parent)> CReportOpeners::callMoney{"CReportOpeners::callMoney"};
