#pragma once
// The internet phone's control as a hidden child window: the five calls of
// the control and its four events. Create puts the local telephony service's
// link behind it; SetControl puts any other control there.
#include "platform/ITelephonyControl.h"

#include <QPointer>
#include <QWidget>

class CLGUBaseOpenApi : public QWidget {
    Q_OBJECT
public:
    explicit CLGUBaseOpenApi(QWidget* parent = nullptr);

    // Makes the control (hidden, id 2232 as its name) when it has none.
    bool Create();
    // Takes the control in place of the current one (owned from now on).
    void SetControl(ITelephonyControl* control);
    ITelephonyControl* Control() const { return m_pControl; }

    // Without a control the calls do nothing and report no login.
    bool IsLoggedIn();
    void Logout();
    bool Login(const QString& id, const QString& password, const QString& extra);
    void PrepareLogin();
    void SetLoginOption(qint16 option);

signals:
    void ringEvent(const QString& text);
    void answerEvent(const QString& text);
    void serverClosed();
    void serverMessage(const QString& a, const QString& b);

private:
    QPointer<ITelephonyControl> m_pControl;
};
