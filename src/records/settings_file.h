#pragma once
// Where the settings file lies, reading it, and writing it so that it is never left half written.

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "records/profile.h"

namespace kivane::records {

// The settings file in the user's configuration folder: `$XDG_CONFIG_HOME/Kivane/vovorudir.ini`,
// `~/.config/Kivane/vovorudir.ini` when that variable is not set. A program installed for
// everyone cannot write beside itself.
QString settingsFilePath();

// The settings file at a path. Each save reads the file afresh and changes only what it writes,
// so that keys written by another part of the program, or by hand, stay.
class SettingsFile {
 public:
  explicit SettingsFile(QString path) : path_(std::move(path)) {}

  const QString& path() const { return path_; }

  // The file's text; an empty text when there is no file. nullopt when a file is there but cannot
  // be read, with the reason in `error`.
  std::optional<ProfileText> load(QString* error = nullptr) const;

  // Reads the file, lets `edit` change it and, when that changed anything, writes a new file
  // beside it and renames it over the old one. False with the reason in `error` when the file
  // could not be read or written; the old file is then as it was.
  bool save(const std::function<void(ProfileText&)>& edit, QString* error = nullptr) const;

 private:
  QString path_;
};

}  // namespace kivane::records
