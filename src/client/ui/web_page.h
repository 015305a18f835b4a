#pragma once
// Opening a web address with the desktop's handler, and knowing when that failed: the desktop
// services only report whether a helper could be started, and the usual helper starts even where
// no browser is installed, then fails on its own.

#include <QString>
#include <functional>

class QObject;

namespace kivane::client {

// Opens `url` in the desktop's browser. `failed` runs later, in the event loop, when it could not
// be opened: no opener at all, an opener that could not start, or one that gave up with an error
// soon after it started. `failed` is dropped once `context` is gone.
void openWebPage(const QString& url, QObject* context, std::function<void()> failed);

}  // namespace kivane::client
