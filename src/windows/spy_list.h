#pragma once
// The spy list window `Tspylist`: the spectators of the game, and for the hosting player the means
// to remove one of them.

#include <QStringList>
#include <QWidget>
#include <functional>

class QAction;
class QListWidget;
class QMenu;

namespace kivane {

class Tspylist : public QWidget {
  Q_OBJECT

 public:
  // Asks the host to remove the connection with this slot number (`kicking`).
  using Kick = std::function<void(int slot)>;

  static constexpr QSize kClientSize{236, 260};

  explicit Tspylist(Kick kick, QWidget* parent = nullptr);

  // The spectators, one "number: name" line each, as the main window keeps them.
  void setSpys(const QStringList& lines);
  // "Remove From Game" is offered in the hosting process only.
  void setKickEnabled(bool enabled);

  // `listbox_spys.Tag`: the line last under the pointer, -1 when it was over no line.
  int tag() const { return tag_; }

  // `listbox_spysMouseMove`: the pointer now stands at `pos` of the list's viewport.
  void listbox_spysMouseMove(QPoint pos);
  // "Remove From Game": removes the spectator of the line last under the pointer.
  void popup_kickhimClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Kick kick_;
  QListWidget* listboxSpys_ = nullptr;
  QMenu* popupKick_ = nullptr;
  QAction* popupKickhim_ = nullptr;
  int tag_ = -1;
  // The text of that line when the pointer was over it: the list may change under a pointer that
  // has not moved, and then the index names somebody else or nobody.
  QString pointed_;
};

}  // namespace kivane
