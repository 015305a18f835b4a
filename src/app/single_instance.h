#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace kivane {

// Keeps the program to one running copy per user: the first copy listens on a local socket; a
// later start reaches it there, asks it to come forward, and ends.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `name` is the socket's name, placed in the user's runtime folder unless it is a path.
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);

  // True when no other copy answers (this one now answers later starts); false after asking the
  // running copy to come forward.
  bool claim();
  QString socketPath() const { return path_; }

 Q_SIGNALS:
  // A later start asked this copy to show its window.
  void raiseRequested();

 private:
  QString path_;
  QLocalServer server_;
};

}  // namespace kivane
