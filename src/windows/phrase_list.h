#pragma once
// The phrase editor `Tphrases`: the texts of the main window's nine phrase buttons, edited and
// handed back with "Done".

#include <QBrush>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "records/settings.h"

class QLineEdit;
class QPushButton;

namespace kivane {

class Tphrases : public QWidget {
  Q_OBJECT

 public:
  using Phrases = std::array<QString, records::kPhraseButtons>;
  // Takes the edited phrases when "Done" is pressed: onto the buttons and into the settings file.
  using Done = std::function<void(const Phrases& phrases)>;

  static constexpr QSize kClientSize{420, 336};

  // `background`: the main window's, so that the editor looks part of the table.
  explicit Tphrases(Done done, const QBrush& background, QWidget* parent = nullptr);

  // The fields `phrase1` .. `phrase9`, field n for button n.
  void setPhrases(const Phrases& phrases);
  Phrases phrases() const;

 private:
  void button_doneClick();

  Done done_;
  std::array<QLineEdit*, records::kPhraseButtons> fields_{};
  QPushButton* buttonDone_ = nullptr;
};

}  // namespace kivane
