#pragma once
// A row of the customer statistics pages: the company its customer belongs
// to (an order window for the customer opens for that company).
class ICustomerStatRow {
public:
    virtual ~ICustomerStatRow() = default;
    virtual int StatCompanyId() const = 0;
};
