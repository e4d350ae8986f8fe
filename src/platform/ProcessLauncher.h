#pragma once
// Starting another program with an argument list, detached from this one.
// Tests install a sink that records the request instead of running it.
#include <QString>
#include <QStringList>
#include <functional>

struct ProcessLaunchRequest {
    QString program;
    QStringList arguments;
    QString workingDirectory;
};

using ProcessLaunchSink = std::function<bool(const ProcessLaunchRequest&)>;

// True when the program was started.
bool StartProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory);

// Replaces the sink; returns the previous one. An empty sink restores the default.
ProcessLaunchSink SetProcessLaunchSink(ProcessLaunchSink sink);
