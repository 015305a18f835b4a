#pragma once
// The tally list window `Ttallylist`: the games played against the opponents the player follows,
// all-time and for this run, and the choice of whom to follow.

#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "records/tally.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace kivane {

class Ttallylist : public QWidget {
  Q_OBJECT

 public:
  // Asks a Yes/No question; true for Yes.
  using Ask = std::function<bool(const QString& question)>;

  static constexpr QSize kClientSize{460, 322};

  // Shows `tally` as a new run starts (`loadtally`). When `file` is not empty the tally is
  // written there when the window is destroyed at the end of the program; `ask` left empty asks
  // with a message box.
  explicit Ttallylist(records::TallyGrid grid, QString file = {}, Ask ask = {},
                      QWidget* parent = nullptr);
  ~Ttallylist() override;

  const records::Tally& tally() const { return tally_; }

  // `loadchecklist`: the other players of the current game, as the seat labels name them.
  void loadchecklist(const std::vector<std::string>& players);
  // `addgame`: one finished game of the players `loadchecklist` was given; `winner` is
  // "addtomine" when the local player's side won, else the first winner's name.
  void addgame(const std::vector<std::string>& players, std::string_view winner);

 private:
  void loadtally();
  void checklistClickCheck(QListWidgetItem* item);
  void listbox_tallyClickCheck(QListWidgetItem* item);
  void listbox_tallyClick();
  void button_resetClick();
  // The check marks of `checklist` follow the tally: checked exactly when the name is tallied.
  void showTalliedInChecklist();
  void showOwnTotals();
  void addTalliedItem(const QString& name);

  records::Tally tally_;
  QString file_;
  Ask ask_;
  bool updatingLists_ = false;  // our own changes of check marks are not clicks
  QListWidget* listboxTally_ = nullptr;
  QListWidget* checklist_ = nullptr;
  std::array<QLabel*, 5> mylabels_{};  // mylabel_1 .. mylabel_4
  std::array<QLabel*, 9> labels_{};    // label_1 .. label_8
  QLabel* labelHisname_ = nullptr;
  QLabel* labelHisnametop_ = nullptr;
  QPushButton* buttonReset_ = nullptr;
  QPushButton* buttonDone_ = nullptr;
};

}  // namespace kivane
