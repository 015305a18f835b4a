#pragma once
// Replacing a record file whole: the bytes go to a new file beside it, which is renamed over it
// only once all of them are written, so a crash or a full disk never leaves half a file.

#include <QString>

namespace kivane::records {

// Writes `size` bytes at `data` as the whole file at `path`. On failure the old file stays as it
// was, and `error` (when given) says why.
bool replaceFile(const QString& path, const char* data, qint64 size, QString* error = nullptr);

}  // namespace kivane::records
