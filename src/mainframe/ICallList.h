#pragma once
// The received-call list window as the main frame uses it; the window lives
// with the messaging windows and is set on the frame when it exists.
class QString;

class ICallList {
public:
    virtual ~ICallList() = default;
    // One call row: time, a text, the caller's number, the called line, the agent.
    virtual void AddCallRow(const QString& time, const QString& text, const QString& caller, const QString& line,
                            const QString& agent) = 0;
    // Reloads the list from the server.
    virtual void LoadCallList() = 0;
};
