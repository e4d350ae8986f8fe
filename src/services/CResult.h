#pragma once
// What a service answers: a value, or a code with the Korean text the
// operator reads.
//
//     const CResult<int> r = COfficeService(app).SaveAddress(...);
//     if (!r) {
//         if (!r.Message().isEmpty())
//             ShowMessageBox(r.Message(), ...);
//         return;
//     }
//     use(r.Value());
//
// A failed result's code is the procedure's refusal code, or kCallFailed
// when the call itself failed (the call's error policy has answered it:
// boxes shown, or logged) or kNoRow when it ran and returned no row. Its
// message is empty where there is nothing more to show. A result keeps its
// value after a failure too (a default one unless the service says).
#include <QString>
#include <climits>
#include <utility>
#include <variant>

class CResultCode {
public:
    enum : int {
        kCallFailed = INT_MIN,    // the call did not run, or failed on the server
        kNoRow = INT_MIN + 1,     // the call ran and returned no row
    };
};

template <class T = std::monostate>
class CResult : public CResultCode {
public:
    CResult() : m_bOk(true) {}
    CResult(T value) : m_value(std::move(value)), m_bOk(true) {}
    // A success that also has something to tell.
    CResult(T value, QString message) : m_value(std::move(value)), m_strMessage(std::move(message)), m_bOk(true) {}

    static CResult Fail(int code, QString message = QString(), T value = T())
    {
        CResult r(std::move(value));
        r.m_bOk = false;
        r.m_nCode = code;
        r.m_strMessage = std::move(message);
        return r;
    }

    bool Ok() const { return m_bOk; }
    explicit operator bool() const { return m_bOk; }
    // The code of a failure (0 after a success).
    int Code() const { return m_nCode; }
    bool CallFailed() const { return m_nCode == kCallFailed; }
    const QString& Message() const { return m_strMessage; }

    const T& Value() const { return m_value; }
    T& Value() { return m_value; }
    const T* operator->() const { return &m_value; }
    const T& operator*() const { return m_value; }

private:
    T m_value{};
    QString m_strMessage;
    int m_nCode = 0;
    bool m_bOk = false;
};
