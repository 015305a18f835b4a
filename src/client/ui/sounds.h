#pragma once
// The game's sounds: short clips built into the program, played by name. Playing never waits: the
// clip starts in the background, and without an audio device nothing is heard and nothing blocks.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QSoundEffect;

namespace kivane::client {

class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  explicit SoundPlayer(QObject* parent = nullptr);
  ~SoundPlayer() override;

  // The game sounds and the twenty chatter sounds "wave1".."wave20", in lower case.
  static QStringList names();
  // Whether the name (in any case) has a clip among the program's resources.
  static bool hasClip(const QString& name);

  // Starts the named clip, stopping the one still playing. Nothing happens while sounds are off
  // or for a name without a clip; names match without regard to case.
  void play(const QString& name);
  // The same whether sounds are on or off: a user's chatter sound is heard as long as the
  // listener wants chatter sounds, which the caller decides.
  void playAlways(const QString& name);
  void stop();

  // "Play Sounds": turning sounds off also silences the clip still playing.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // The sound last started, in lower case, until it is stopped or another one starts; empty when
  // none. It may have run to its end already.
  QString currentName() const { return currentName_; }
  // The player of a clip once it has been played, otherwise null; for tests.
  const QSoundEffect* effect(const QString& name) const;

 private:
  QSoundEffect* effectFor(const QString& key);

  QHash<QString, QSoundEffect*> effects_;
  QSoundEffect* current_ = nullptr;
  QString currentName_;
  bool enabled_ = true;
};

}  // namespace kivane::client
