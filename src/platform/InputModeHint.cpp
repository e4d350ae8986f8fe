/*
 * Hands each request for Hangul entry to a single observer shared by the whole program, and drops
 * it when none is set.
 */
#include "platform/InputModeHint.h"

namespace {

std::function<void(QWidget*)>& Observer()
{
    static std::function<void(QWidget*)> observer;
    return observer;
}

} // namespace

namespace InputModeHint {

void PreferHangul(QWidget* field)
{
    if (Observer())
        Observer()(field);
}

void SetObserver(std::function<void(QWidget* field)> observer)
{
    Observer() = std::move(observer);
}

} // namespace InputModeHint
