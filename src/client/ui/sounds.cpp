#include "client/ui/sounds.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

// The clips live in a static library; nothing else refers to their resource data, so the linker
// would drop it unless something names it.
static void registerSoundResources() {
  static const bool registered = [] {
    Q_INIT_RESOURCE(sounds);
    return true;
  }();
  Q_UNUSED(registered);
}

namespace kivane::client {

namespace {

QString clipPath(const QString& key) {
  return QStringLiteral(":/sounds/%1.wav").arg(key);
}

}  // namespace

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {
  registerSoundResources();
}

SoundPlayer::~SoundPlayer() = default;

QStringList SoundPlayer::names() {
  QStringList list{QStringLiteral("turn"),    QStringLiteral("turnnew"), QStringLiteral("place"),
                   QStringLiteral("wild"),    QStringLiteral("bomb"),    QStringLiteral("kivane"),
                   QStringLiteral("invalid"), QStringLiteral("winner"),  QStringLiteral("entered")};
  for (int i = 1; i <= 20; ++i) list.append(QStringLiteral("wave%1").arg(i));
  return list;
}

bool SoundPlayer::hasClip(const QString& name) {
  registerSoundResources();
  const QString key = name.toLower();
  // Only the listed names: a name arrives from any peer, and must not reach other resources.
  return names().contains(key) && QFile::exists(clipPath(key));
}

void SoundPlayer::play(const QString& name) {
  if (enabled_) playAlways(name);
}

void SoundPlayer::playAlways(const QString& name) {
  const QString key = name.toLower();
  if (!hasClip(key)) return;
  QSoundEffect* next = effectFor(key);
  if (current_ != nullptr && current_ != next) current_->stop();
  current_ = next;
  currentName_ = key;
  // play() returns at once: loading and output happen in the background, and a missing audio
  // device only turns the effect's status to an error.
  next->play();
}

void SoundPlayer::stop() {
  if (current_ != nullptr) current_->stop();
  current_ = nullptr;
  currentName_.clear();
}

void SoundPlayer::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_) stop();
}

const QSoundEffect* SoundPlayer::effect(const QString& name) const {
  return effects_.value(name.toLower(), nullptr);
}

QSoundEffect* SoundPlayer::effectFor(const QString& key) {
  // Loaded on first use: most games never play most chatter sounds.
  QSoundEffect*& effect = effects_[key];
  if (effect == nullptr) {
    effect = new QSoundEffect(this);
    effect->setSource(QUrl(QStringLiteral("qrc") + clipPath(key)));
  }
  return effect;
}

}  // namespace kivane::client
