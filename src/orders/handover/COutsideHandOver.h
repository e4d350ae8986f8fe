#pragma once
// Copies an order into the new-order window of an outside dispatch program
// through a driver. Each operation returns the message for the operator, or
// an empty text when the order was handed to the program (nothing is read
// back: the operator checks and saves it there).
#include <QString>

class CObjOrder;
class IOutsideDispatchDriver;

class COutsideHandOver {
public:
    explicit COutsideHandOver(IOutsideDispatchDriver& driver) : m_driver(driver) {}

    // The first program, always through a fresh new-order window; the
    // customer's phone loses the region's area code.
    QString ToInsung(const CObjOrder& order, int region);
    // The first program, using its new-order window when it is already open.
    QString ToInsungDirect(const CObjOrder& order);
    // The second program.
    QString ToQuickBe(const CObjOrder& order);

    static QString NotStartedText();
    static QString NoOrderPageText();
    static QString QuickBeNotRunningText();
    static QString QuickBeNoOrderPageText();

private:
    QString Insung(const CObjOrder& order, int region, bool direct);
    IOutsideDispatchDriver& m_driver;
};
