#pragma once
// Windows that the customer pages open but that other parts of the program
// build. The part that builds one sets its opener at start-up; while an
// opener is unset, the page's command for it stays disabled.
#include "platform/COpener.h"
#include <functional>

class QWidget;

struct CCustomerOpeners {
    // "고객 등록": the customer record dialog, modal, for a customer (0 = a
    // new one) of a company.
    static COpener<void(QWidget* parent, int customerNo, int companyCode)> customerRecord;
    // "해피콜 일괄적용": the bulk happy-call dialog, modal.
    static COpener<void(QWidget* parent)> bulkHappyCall;
};
