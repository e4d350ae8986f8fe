/*
 * Sends each program start through one replaceable function, which is Qt's detached start until
 * another is set.
 */
#include "platform/ProcessLauncher.h"

#include <QProcess>

namespace {

bool StartDetached(const ProcessLaunchRequest& req)
{
    return QProcess::startDetached(req.program, req.arguments, req.workingDirectory);
}

ProcessLaunchSink& Sink()
{
    static ProcessLaunchSink sink = StartDetached;
    return sink;
}

} // namespace

bool StartProcess(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    return Sink()(ProcessLaunchRequest{program, arguments, workingDirectory});
}

ProcessLaunchSink SetProcessLaunchSink(ProcessLaunchSink sink)
{
    ProcessLaunchSink previous = Sink();
    // An empty sink is replaced here, so StartProcess can call the stored function without testing
    // it.
    Sink() = sink ? std::move(sink) : ProcessLaunchSink(StartDetached);
    return previous;
}
