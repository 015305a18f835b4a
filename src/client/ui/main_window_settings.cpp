// The main window's side of the settings file: what it reads into the window and what it writes.
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/chat_side.h"
#include "client/ui/main_window.h"
#include "protocol/text.h"
#include "windows/game_start.h"

namespace kivane {

namespace {

// The areas of the screens that windows may use, the primary screen's first.
std::vector<records::ScreenArea> screenAreas() {
  QList<QScreen*> screens = QGuiApplication::screens();
  std::stable_partition(screens.begin(), screens.end(),
                        [](QScreen* s) { return s == QGuiApplication::primaryScreen(); });
  std::vector<records::ScreenArea> areas;
  for (const QScreen* screen : screens) {
    const QRect area = screen->availableGeometry();
    areas.push_back({area.left(), area.top(), area.width(), area.height()});
  }
  return areas;
}

}  // namespace

using records::Placement;
using records::Settings;

records::Placement Tchat::placement() const {
  const QRect frame = frameGeometry();
  return {frame.top(), frame.left(), frame.width(), frame.height()};
}

void Tchat::place(const Placement& placement) {
  // The stored size is the frame's; the window's own size is what lies inside it.
  const QSize frame = frameGeometry().size() - size();
  resize(placement.width - frame.width(), placement.height - frame.height());
  move(placement.left, placement.top);
}

void Tchat::ResetScreenLocation1Click() {
  place(records::kResetPlacement);
}

std::string Tchat::settingsTrouble(std::string_view what, const QString& reason) const {
  // No ":" of its own: the chat takes the text up to the first one as the name of the sender.
  return joined({"Your settings ", what, " ",
                 QDir::toNativeSeparators(settingsFile_->path()).toStdString(), " (",
                 reason.toStdString(), ")."});
}

void Tchat::loadinifile() {
  if (!settingsFile_) return;
  QString error;
  const auto file = settingsFile_->load(&error);
  if (!file) {
    systemLine(settingsTrouble("could not be read from", error));
  }
  applySettings(records::readSettings(file ? *file : records::ProfileText()));
  settingsWriter_->loaded();
}

void Tchat::applySettings(const Settings& s) {
  const QSize frame = frameGeometry().size() - size();
  const int menu = menuBar()->sizeHint().height();
  remembered_ = records::fitPlacement(s.placement, screenAreas(), kMinClientWidth + frame.width(),
                                      kMinClientHeight + menu + frame.height());
  place(remembered_);

  chat_->setTextSize(s.textsize);
  setChatColour(client::readColour(s.textcolor).value_or(client::kBlackColour));
  gamestart_->changebox(s.boardtype);
  if (s.playtoscore) gamestart_->setPlayto(*s.playtoscore);
  setBotSpeed(s.botspeed);
  setBotLevel(parseLevel(s.botlevel).value_or(BotLevel::Classic));
  chat_->setTurnSound(s.turnsoundNew);
  core_->setTurnSoundNew(s.turnsoundNew);
  for (int n = 1; n <= records::kPhraseButtons; ++n) {
    const std::string& phrase = s.phrases[static_cast<std::size_t>(n - 1)];
    if (!phrase.empty()) chat_->setPhrase(n, QString::fromStdString(phrase));
  }
  chat_->setPlaySounds(s.playsounds);
  core_->setAutoSort(s.autosort);
  chat_->setPlayerPhraseSounds(s.playerphrasesounds);
  // A set whose file is gone keeps its name, to be written back at the next save.
  tilesetname_ = QString::fromStdString(s.tiles);
  if (!client::isClassicTiles(s.tiles)) loadgrouptiles(tilesetname_);
}

Settings Tchat::currentSettings() const {
  Settings s;
  s.textsize = chat_->textSize();
  s.placement = placement();
  s.textcolor = client::colourText(chatColour());
  s.boardtype = gamestart_->boardType();
  s.playtoscore = gamestart_->playto();
  s.botspeed = botSpeedMs_;
  s.botlevel = levelText(botLevel_);
  s.turnsoundNew = core_->view().turnSoundNew;
  s.playsounds = chat_->playsSounds();
  s.autosort = core_->view().autoSort;
  s.playerphrasesounds = chat_->playerPhraseSounds();
  s.tiles = tilesetname_.toStdString();
  return s;
}

void Tchat::saveinifile(bool closing) {
  if (!settingsFile_) return;
  Settings now = currentSettings();
  // At closing the placement is the one the closing rule stored.
  if (closing) now.placement = remembered_;
  saveSettingsFile([&](records::ProfileText& file) { settingsWriter_->write(file, now, closing); });
}

void Tchat::saveSettingsFile(const std::function<void(records::ProfileText&)>& edit) {
  QString error;
  if (settingsFile_->save(edit, &error)) {
    saveFailureShown_ = false;
    return;
  }
  if (std::exchange(saveFailureShown_, true)) return;
  systemLine(settingsTrouble("could not be saved to", error));
}

void Tchat::phrasesDone(const std::array<QString, records::kPhraseButtons>& phrases) {
  std::array<std::string, records::kPhraseButtons> texts;
  for (int n = 1; n <= records::kPhraseButtons; ++n) {
    const QString& phrase = phrases[static_cast<std::size_t>(n - 1)];
    chat_->setPhrase(n, phrase);
    texts[static_cast<std::size_t>(n - 1)] = phrase.toStdString();
  }
  // Only the editor writes these keys, whether or not the rest of the file was read yet.
  if (settingsFile_)
    saveSettingsFile([&texts](records::ProfileText& file) { records::writePhrases(file, texts); });
}

}  // namespace kivane
