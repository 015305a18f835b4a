#include "records/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <string>

#include "records/replace_file.h"
#include "records/settings.h"

namespace kivane::records {

namespace {

// A settings file is a few hundred bytes; a file far bigger is not one, and reading it whole
// would only cost memory.
constexpr qint64 kMaxFileSize = 1 << 20;

void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

QString settingsFilePath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return QDir(config).filePath(QStringLiteral("Kivane/") + QLatin1StringView(kSettingsFileName));
}

std::optional<ProfileText> SettingsFile::load(QString* error) const {
  QFile file(path_);
  if (!file.exists()) return ProfileText();
  if (!file.open(QIODevice::ReadOnly)) {
    setError(error, file.errorString());
    return std::nullopt;
  }
  if (file.size() > kMaxFileSize) {
    setError(error, QStringLiteral("the file is too large to be a settings file"));
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    setError(error, file.errorString());
    return std::nullopt;
  }
  return ProfileText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool SettingsFile::save(const std::function<void(ProfileText&)>& edit, QString* error) const {
  // A file that cannot be read is not written over: it may hold what the user wants to keep.
  auto text = load(error);
  if (!text) return false;
  const std::string before = text->text();
  edit(*text);
  const std::string after = text->text();
  if (after == before) return true;

  const QString folder = QFileInfo(path_).absolutePath();
  if (!QDir().mkpath(folder)) {
    setError(error,
             QStringLiteral("cannot make the folder %1").arg(QDir::toNativeSeparators(folder)));
    return false;
  }
  return replaceFile(path_, after.data(), static_cast<qint64>(after.size()), error);
}

}  // namespace kivane::records
