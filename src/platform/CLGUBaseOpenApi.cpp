/*
 * Forwards calls to a replaceable telephony control and passes its signals on as its own, so
 * listeners stay connected when the control is exchanged.
 */
#include "platform/CLGUBaseOpenApi.h"

#include "platform/CTelephonyLink.h"

CLGUBaseOpenApi::CLGUBaseOpenApi(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("2232"));
    hide();
}

bool CLGUBaseOpenApi::Create()
{
    // An existing control is kept, so calling Create again does not replace it.
    if (!m_pControl)
        SetControl(new CTelephonyLink);
    return m_pControl != nullptr;
}

void CLGUBaseOpenApi::SetControl(ITelephonyControl* control)
{
    // Deleting the old control also ends its signal connections. Null is allowed and leaves the
    // window without a control.
    delete m_pControl.data();
    m_pControl = control;
    if (!control)
        return;
    // The window becomes the parent and so deletes the control with itself.
    control->setParent(this);
    connect(control, &ITelephonyControl::ringEvent, this, &CLGUBaseOpenApi::ringEvent);
    connect(control, &ITelephonyControl::answerEvent, this, &CLGUBaseOpenApi::answerEvent);
    connect(control, &ITelephonyControl::serverClosed, this, &CLGUBaseOpenApi::serverClosed);
    connect(control, &ITelephonyControl::serverMessage, this, &CLGUBaseOpenApi::serverMessage);
}

bool CLGUBaseOpenApi::IsLoggedIn() { return m_pControl && m_pControl->IsLoggedIn(); }

void CLGUBaseOpenApi::Logout()
{
    if (m_pControl)
        m_pControl->Logout();
}

bool CLGUBaseOpenApi::Login(const QString& id, const QString& password, const QString& extra)
{
    // Without a control this is false, the same answer as a failed login.
    return m_pControl && m_pControl->Login(id, password, extra);
}

void CLGUBaseOpenApi::PrepareLogin()
{
    if (m_pControl)
        m_pControl->PrepareLogin();
}

void CLGUBaseOpenApi::SetLoginOption(qint16 option)
{
    if (m_pControl)
        m_pControl->SetLoginOption(option);
}
