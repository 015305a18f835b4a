#pragma once

#include <string_view>

namespace kivane::client {

// Everything the client's rules ask of the window, the sockets and the other windows. The main
// window implements it; tests record the calls instead of showing boxes or playing sounds.
// Text is UTF-8.
class ClientIo {
 public:
  virtual ~ClientIo() = default;

  // The game connection.
  virtual void send(std::string_view bytes) = 0;
  // Hosting: the host inside this process starts listening; then the own client connects.
  virtual void startHosting() = 0;
  virtual void connectTo(std::string_view address) = 0;
  // The connection to the lobby launcher on the same machine, held open without a word.
  virtual void openLobbyLink() {}
  virtual void closeWindow() = 0;

  // A line of the program's own in the chat view (sender 0, in the system colour).
  virtual void systemLine(std::string_view text) = 0;
  // A line of CMD_chat or CMD_action from the host, for the chat view: the sender's number and
  // the relayed text, its colour still on it.
  virtual void chatReceived(int /*sender*/, std::string_view /*text*/) {}
  // CMD_playasound from the host: the sender's number and the sound's name.
  virtual void soundRequested(int /*sender*/, std::string_view /*sound*/) {}
  virtual void playSound(std::string_view name) = 0;
  virtual void messageBox(std::string_view text) = 0;
  // A Yes/No question before something is thrown away; true for Yes. Whoever cannot ask keeps
  // what would be lost.
  virtual bool ask(std::string_view /*question*/) { return false; }
  // A join failed (`text` says where and why): offer to try again or to play solo, and answer
  // with ClientCore::retryJoin or ClientCore::playSolo, or close the window.
  virtual void joinFailed(std::string_view /*text*/) {}

  // Other windows and records.
  virtual void loadSettings() {}
  // An option kept in the view changed ("Auto Sort"); the settings file is written at once.
  virtual void saveSettings() {}
  virtual void spyListAdd(std::string_view /*entry*/) {}
  // Removes the entry; false when it was not there.
  virtual bool spyListRemove(std::string_view /*entry*/) { return false; }
  virtual void showGameStart() {}
  virtual void showDownloadWindow() {}
  // A finished game for the tally: "addtomine" for a win of the own side, else the winner's name.
  virtual void addGame(std::string_view /*name*/) {}

  // The view changed and wants drawing again.
  virtual void viewChanged() {}
};

}  // namespace kivane::client
