// The built-in clips, read back from the program's resources, and the sound player, driven with no
// audio device: nothing here may wait for sound to come out.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSoundEffect>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "client/ui/sounds.h"

namespace kivane::client {
namespace {

const QStringList kGameSounds{"turn",   "turnnew", "place",  "wild",   "bomb",
                              "kivane", "invalid", "winner", "entered"};

QStringList chatterSounds() {
  QStringList list;
  for (int i = 1; i <= 20; ++i) list.append(QStringLiteral("wave%1").arg(i));
  return list;
}

struct Wave {
  quint16 format = 0;
  quint16 channels = 0;
  quint32 rate = 0;
  quint32 byteRate = 0;
  quint16 blockAlign = 0;
  quint16 bits = 0;
  QByteArray data;
};

quint16 u16(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Walks the RIFF chunks; nothing when the file is not a RIFF WAVE whose sizes agree.
std::optional<Wave> parseWave(const QByteArray& bytes) {
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return {};
  if (u32(bytes, 4) != static_cast<quint32>(bytes.size() - 8)) return {};
  Wave wave;
  bool haveFormat = false;
  bool haveData = false;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArray id = bytes.mid(at, 4);
    const qsizetype size = u32(bytes, at + 4);
    const qsizetype body = at + 8;
    if (size > bytes.size() - body) return {};
    if (id == "fmt ") {
      if (size < 16) return {};
      wave.format = u16(bytes, body);
      wave.channels = u16(bytes, body + 2);
      wave.rate = u32(bytes, body + 4);
      wave.byteRate = u32(bytes, body + 8);
      wave.blockAlign = u16(bytes, body + 12);
      wave.bits = u16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      wave.data = bytes.mid(body, size);
      haveData = true;
    }
    at = body + size + (size % 2);  // chunks are padded to an even length
  }
  if (at != bytes.size() || !haveFormat || !haveData) return {};
  return wave;
}

TEST(SoundClips, EveryGameAndChatterSoundIsListedAndHasAClip) {
  EXPECT_EQ(SoundPlayer::names(), kGameSounds + chatterSounds());
  for (const QString& name : SoundPlayer::names())
    EXPECT_TRUE(SoundPlayer::hasClip(name)) << name.toStdString();
}

TEST(SoundClips, NamesMatchInAnyCaseAndNothingElseHasAClip) {
  for (const char* name : {"TURN", "Kivane", "Wave15", "WAVE20"})
    EXPECT_TRUE(SoundPlayer::hasClip(name)) << name;
  // A name comes from any peer: only the listed ones may reach the resources.
  for (const char* name : {"", "wave0", "wave21", "turn.wav", "turn ", "../sounds/turn", "wave"})
    EXPECT_FALSE(SoundPlayer::hasClip(name)) << name;
}

// Every clip is one reader's format: mono 16-bit PCM, short, audible and not clipped.
TEST(SoundClips, EachClipIsAShortMonoPcmWave) {
  SoundPlayer player;  // makes sure the resources are registered
  for (const QString& name : SoundPlayer::names()) {
    SCOPED_TRACE(name.toStdString());
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<Wave> wave = parseWave(file.readAll());
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format, 1);  // PCM
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->bits, 16);
    EXPECT_EQ(wave->rate, 22050u);
    EXPECT_EQ(wave->blockAlign, 2);
    EXPECT_EQ(wave->byteRate, wave->rate * 2);
    ASSERT_EQ(wave->data.size() % 2, 0);

    const double seconds = double(wave->data.size()) / wave->byteRate;
    const bool chatter = name.startsWith(QStringLiteral("wave"));
    EXPECT_GE(seconds, 0.08);
    EXPECT_LE(seconds, chatter ? 2.0 : 1.0);

    int peak = 0;
    for (qsizetype at = 0; at < wave->data.size(); at += 2)
      peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wave->data.constData() + at))));
    EXPECT_GT(peak, 32768 / 4) << "all but silent";
    EXPECT_LT(peak, 32767) << "clipped";
  }
}

// No test may hear anything: there is no audio device, and every call must return at once.
class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { clock_.start(); }
  void TearDown() override {
    EXPECT_LT(clock_.elapsed(), 2000) << "the player waited";
    // The multimedia library loads clips on a thread of its own, which lingers a moment after
    // the last load; ending the process then leaves its loader behind, and the leak checker
    // reports it. Let every load end, and the thread with it.
    QElapsedTimer settle;
    settle.start();
    while (loading() && settle.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(loading());
    const qint64 loaded = settle.elapsed();
    while (settle.elapsed() < loaded + 100)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  bool loading() const {
    for (const QString& name : SoundPlayer::names()) {
      const QSoundEffect* effect = player_.effect(name);
      if (effect != nullptr && effect->status() == QSoundEffect::Loading) return true;
    }
    return false;
  }

  SoundPlayer player_;
  QElapsedTimer clock_;
};

TEST_F(SoundPlayerTest, StartingASoundStopsTheOnePlaying) {
  player_.play(QStringLiteral("place"));
  EXPECT_EQ(player_.currentName(), QStringLiteral("place"));
  player_.play(QStringLiteral("Bomb"));
  EXPECT_EQ(player_.currentName(), QStringLiteral("bomb"));
  ASSERT_NE(player_.effect(QStringLiteral("place")), nullptr);
  EXPECT_FALSE(player_.effect(QStringLiteral("place"))->isPlaying());
  EXPECT_TRUE(player_.effect(QStringLiteral("bomb"))->isPlaying());
  EXPECT_EQ(player_.effect(QStringLiteral("bomb"))->source(), QUrl("qrc:/sounds/bomb.wav"));

  player_.stop();
  EXPECT_TRUE(player_.currentName().isEmpty());
}

TEST_F(SoundPlayerTest, AnUnknownNameDoesNothing) {
  player_.play(QStringLiteral("turn"));
  player_.play(QStringLiteral("wave21"));
  player_.play(QString());
  EXPECT_EQ(player_.currentName(), QStringLiteral("turn"));
  EXPECT_EQ(player_.effect(QStringLiteral("wave21")), nullptr);
}

TEST_F(SoundPlayerTest, WithSoundsOffOnlyPlayAlwaysIsHeard) {
  player_.play(QStringLiteral("winner"));
  player_.setEnabled(false);
  EXPECT_FALSE(player_.isEnabled());
  EXPECT_TRUE(player_.currentName().isEmpty()) << "turning sounds off silences the clip playing";

  player_.play(QStringLiteral("kivane"));
  EXPECT_TRUE(player_.currentName().isEmpty());
  EXPECT_EQ(player_.effect(QStringLiteral("kivane")), nullptr);

  // A chatter sound is heard whatever "Play Sounds" says.
  player_.playAlways(QStringLiteral("wave17"));
  EXPECT_EQ(player_.currentName(), QStringLiteral("wave17"));

  player_.setEnabled(true);
  player_.play(QStringLiteral("kivane"));
  EXPECT_EQ(player_.currentName(), QStringLiteral("kivane"));
}

TEST_F(SoundPlayerTest, EverySoundCanBePlayedInQuickSuccession) {
  for (const QString& name : SoundPlayer::names()) {
    player_.play(name);
    EXPECT_EQ(player_.currentName(), name);
  }
  // Once the clips have loaded and found no device, playing still returns at once.
  QElapsedTimer settle;
  settle.start();
  while (loading() && settle.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  clock_.restart();  // the wait above was the test's own
  player_.play(QStringLiteral("turn"));
  EXPECT_EQ(player_.currentName(), QStringLiteral("turn"));
}

}  // namespace
}  // namespace kivane::client
