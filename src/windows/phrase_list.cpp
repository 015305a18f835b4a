/*
 * Builds a fixed-size window of nine labelled line edits, one per phrase button, over a backdrop
 * in the brush the caller passes. setPhrases fills the fields and phrases reads them back. "Done"
 * hands that reading to the Done callback and hides the window without destroying it, so the
 * fields keep their texts for the next opening.
 */
#include "windows/phrase_list.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "look/labels.h"
#include "look/table_colours.h"

namespace kivane {

namespace {

// What the fields hold before the first opening, which puts the buttons' phrases in their place.
constexpr std::array<const char*, records::kPhraseButtons> kFieldTexts{
    "Way To Go!", "Excellent!",        "Brilliant!",          "Good one!",  "Good Find!",
    "Nice Try!",  "Way To Go Teamie!", "Good Game Everyone!", "Good Luck!",
};

constexpr int kRowTop = 12;
constexpr int kRowStep = 28;
constexpr int kLabelLeft = 14;
constexpr int kFieldLeft = 132;
constexpr int kFieldWidth = 274;
constexpr int kRowHeight = 22;

}  // namespace

Tphrases::Tphrases(Done done, const QBrush& background, QWidget* parent)
    : QWidget(parent, Qt::Window), done_(std::move(done)) {
  setObjectName(QStringLiteral("phrases"));
  setWindowTitle(QStringLiteral("Kivane - Phrase Buttons "));
  setFixedSize(kClientSize);

  // Beneath everything else, so that the window has the table's background wherever it shows.
  auto* backdrop = new QWidget(this);
  backdrop->setObjectName(QStringLiteral("LbBackground1"));
  // Set after setFixedSize, so rect() is the whole 420 by 336 client area; created before the
  // rows, it stacks beneath them.
  backdrop->setGeometry(rect());
  backdrop->setAutoFillBackground(true);
  QPalette palette = backdrop->palette();
  palette.setBrush(QPalette::Window, background);
  backdrop->setPalette(palette);

  for (int n = 1; n <= records::kPhraseButtons; ++n) {
    // Row n starts kRowStep below the one before: row 1 at y 12, row 9 at 12 + 8 × 28 = 236.
    const int y = kRowTop + (n - 1) * kRowStep;
    look::textLabel(this, QString(), {kLabelLeft, y, kFieldLeft - kLabelLeft - 4, kRowHeight},
                    look::kCream, true)
        ->setText(QStringLiteral("Phrase Button %1:").arg(n));
    auto* field =
        new QLineEdit(QLatin1StringView(kFieldTexts[static_cast<std::size_t>(n - 1)]), this);
    field->setObjectName(QStringLiteral("phrase%1").arg(n));
    field->setGeometry(kFieldLeft, y, kFieldWidth, kRowHeight);
    // QLineEdit cuts any longer text, typed or set, to this many characters.
    field->setMaxLength(static_cast<int>(records::kMaxPhraseCharacters));
    fields_[static_cast<std::size_t>(n - 1)] = field;
  }

  // Just under the ninth row: 12 + 9 × 28 = 264; the note sits at 266 and Done at 294, its bottom
  // at 324 inside the 336-high window.
  const int below = kRowTop + records::kPhraseButtons * kRowStep;
  look::textLabel(this, QString(),
                  {kLabelLeft, below + 2, kClientSize.width() - 2 * kLabelLeft, 20}, look::kCream,
                  false)
      ->setText(QStringLiteral("Buttons can only be used once every 2 seconds"));

  buttonDone_ = new QPushButton(QStringLiteral("Done"), this);
  buttonDone_->setObjectName(QStringLiteral("button_done"));
  buttonDone_->setGeometry((kClientSize.width() - 100) / 2, below + 30, 100, 30);
  connect(buttonDone_, &QPushButton::clicked, this, &Tphrases::button_doneClick);
}

void Tphrases::setPhrases(const Phrases& phrases) {
  // Field i takes phrases[i], so array order is button order.
  for (std::size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(phrases[i]);
}

Tphrases::Phrases Tphrases::phrases() const {
  Phrases texts;
  for (std::size_t i = 0; i < fields_.size(); ++i) texts[i] = fields_[i]->text();
  return texts;
}

void Tphrases::button_doneClick() {
  // done_ may be empty; the window only hides, keeping the edited texts in its fields.
  if (done_) done_(phrases());
  hide();
}

}  // namespace kivane
