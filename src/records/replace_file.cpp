#include "records/replace_file.h"

#include <QSaveFile>

namespace kivane::records {

bool replaceFile(const QString& path, const char* data, qint64 size, QString* error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(data, size) == size && file.commit())
    return true;
  // Read before cancelling, which puts a reason of its own in place of the real one.
  if (error) *error = file.errorString();
  file.cancelWriting();
  return false;
}

}  // namespace kivane::records
