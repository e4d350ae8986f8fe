#pragma once
// The internet phone's control as the phone-line window uses it: five calls
// and four events. The event texts are fields "KEY=VALUE|".
#include <QObject>
#include <QString>

class ITelephonyControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ITelephonyControl() override = default;

    virtual bool IsLoggedIn() = 0;
    virtual void Logout() = 0;
    virtual bool Login(const QString& id, const QString& password, const QString& extra) = 0;
    virtual void PrepareLogin() = 0;
    virtual void SetLoginOption(qint16 option) = 0;

signals:
    void ringEvent(const QString& text);                      // 101
    void answerEvent(const QString& text);                    // 102
    void serverClosed();                                      // 104
    void serverMessage(const QString& a, const QString& b);  // 111
};
