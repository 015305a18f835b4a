#pragma once
// The help window `Thelp`: eight pages of help text, one shown at a time, picked with the buttons
// of its side panel.

#include <QWidget>
#include <functional>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class QTextBrowser;

namespace kivane {

class Thelp : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPages = 8;
  static constexpr QSize kClientSize{620, 440};

  // `showAbout` opens the about window ("About").
  explicit Thelp(std::function<void()> showAbout, QWidget* parent = nullptr);

  // Brings page `memo` followed by the `Tag` of `button` to the front and names it in
  // `label_caption`; shared by the eight page buttons.
  void SelButton1Click(QAbstractButton* button);

  // The page in front, `memo1` .. `memo8`.
  QTextBrowser* currentPage() const;

 private:
  QStackedWidget* pages_ = nullptr;
  QLabel* labelCaption_ = nullptr;
};

}  // namespace kivane
