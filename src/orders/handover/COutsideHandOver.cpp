/*
 * Checks through the driver that an outside program can take a new order, then has it run the step
 * plans that fill the form. A failed check returns its message before any step is run. Both
 * first-program entries share Insung, where the direct flag decides whether an already open window
 * will do.
 */
#include "orders/handover/COutsideHandOver.h"

#include "orders/handover/CHandOverPlanBuilder.h"
#include "orders/handover/IOutsideDispatchDriver.h"

QString COutsideHandOver::NotStartedText()
{
    return QStringLiteral("인성프로그램이 실행 되었는지 확인바랍니다.");
}

QString COutsideHandOver::NoOrderPageText()
{
    return QStringLiteral("인성프로그램이 실행되어 있지 않거나 오더 등록가능한 페이지가 아닙니다!");
}

QString COutsideHandOver::QuickBeNotRunningText()
{
    return QStringLiteral("퀵베프로그램이 실행되어 있지 않습니다.");
}

QString COutsideHandOver::QuickBeNoOrderPageText()
{
    return QStringLiteral("퀵베프로그램이 실행되어 있지 않거나 오더 등록가능한 페이지가 아닙니다!");
}

QString COutsideHandOver::ToInsung(const CObjOrder& order, int region)
{
    return Insung(order, region, false);
}

QString COutsideHandOver::ToInsungDirect(const CObjOrder& order)
{
    return Insung(order, 0, true);
}

QString COutsideHandOver::Insung(const CObjOrder& order, int region, bool direct)
{
    if (direct) {
        // The open new-order window is used as it is (its title without the blank).
        if (!m_driver.HasInsungWindow(QStringLiteral("오더접수(신규)")) && !m_driver.OpenInsungNewOrder())
            return NoOrderPageText();
    } else {
        // Either title is enough to show that the program is started; the fresh window itself
        // comes from the next check.
        if (!m_driver.HasInsungWindow(QStringLiteral("오더접수(신규) "))
            && !m_driver.HasInsungWindow(QStringLiteral("이용내역 List")))
            return NotStartedText();
        if (!m_driver.OpenInsungNewOrder())
            return NoOrderPageText();
    }
    m_driver.Run(CHandOverPlanBuilder::InsungPhoneSteps(order, region, !direct));
    // Must come between the two plans, since the look-up belongs to the phone steps. With direct
    // false and a window closed here, choosePayment becomes false; with direct true it stays true
    // either way.
    const bool customerClosed = m_driver.CloseInsungCustomerWindow();
    // After closing the customer window the first form leaves the payment as it is.
    m_driver.Run(CHandOverPlanBuilder::InsungFormSteps(order, direct || !customerClosed));
    return QString();
}

QString COutsideHandOver::ToQuickBe(const CObjOrder& order)
{
    if (!m_driver.HasQuickBeMain())
        return QuickBeNotRunningText();
    if (!m_driver.OpenQuickBeNewOrder())
        return QuickBeNoOrderPageText();
    m_driver.Run(CHandOverPlanBuilder::QuickBeFormSteps(order));
    return QString();
}
