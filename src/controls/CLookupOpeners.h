#pragma once
// Windows that the lookups open but that other parts of the program build.
// The part that builds one sets its opener at start-up; while an opener is
// unset, the lookup's button for it stays disabled.
#include <QString>
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CLookupOpeners {
    // 등록 of the business-client search: the business-client dialog, modal,
    // for a client (0 = a new one) of a company; a new one is prefilled from
    // the customer the search was opened for (0: none).
    static COpener<void(QWidget* parent, int bizID, int companyID, int sourceCustomerID)> customerManager;
    // 추가 of the department search: the business departments dialog, modal,
    // for a company's business client, preset with a department name.
    static COpener<void(QWidget* parent, int companyID, int bizID, const QString& deptName)> placeInfo;
    // 타입 추가 of the base districts: the fare types of a company, modal.
    static COpener<void(QWidget* parent, int companyID)> priceType;
    // 요금등록 of the business-client dialog: the fare table, modal, in
    // business-client mode for a client.
    static COpener<void(QWidget* parent, int bizID, const QString& bizName)> bizCostTable;
};
