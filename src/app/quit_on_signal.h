#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

namespace kivane {

// Makes SIGINT and SIGTERM end the event loop of `app` as quit() would, so that the program
// leaves through its normal path. Returns false, with the reason in `error`, when the signals
// cannot be routed.
bool quitOnTerminationSignals(QCoreApplication& app, QString* error);

// The same, running `action` on the event loop of `context` instead (once per burst of signals).
bool onTerminationSignals(QObject* context, std::function<void()> action, QString* error);

}  // namespace kivane
