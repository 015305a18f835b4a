/*
 * Builds the fixed-size about window and opens the game's web page from it. TURL pairs an address
 * with a scheme looked up by the enum's position, and Tabout hands the full text to the opener it
 * was given. The logo and the underlined link are both ClickLabels that call label_urlClick, so
 * either click does the same. Every child is placed by absolute geometry inside kClientSize, and
 * the Done button closes the window.
 */
#include "windows/about.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <array>

#include "protocol/version.h"
#include "windows/table_look.h"

namespace kivane {

namespace {

// Indexed by URLType's value, so the order and the count of ten must match the enum; None comes
// last and gives the empty prefix.
constexpr std::array<const char*, 10> kSchemes{
    "file://", "ftp://", "gopher://", "http://", "https://",
    "mailto:", "news:",  "telnet:",   "wais:",   ""};

// A label that answers a click, as the link and the logo do.
class ClickLabel : public QLabel {
 public:
  // `clicked` runs on each accepted click; the label keeps it for as long as it lives.
  ClickLabel(const QString& text, QWidget* parent, std::function<void()> clicked)
      : QLabel(text, parent), clicked_(std::move(clicked)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Fires on release, and only while the pointer is still inside the label, so pressing and then
    // dragging off cancels; other buttons do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
      clicked_();
  }

 private:
  std::function<void()> clicked_;
};

// Spans the window's width less 8 pixels on each side: 360 - 16 = 344 wide, starting at x 8.
QLabel* centred(QWidget* parent, QLabel* label, int top, int height, const char* name = nullptr) {
  if (name) label->setObjectName(QLatin1StringView(name));
  label->setGeometry(8, top, Tabout::kClientSize.width() - 16, height);
  label->setAlignment(Qt::AlignCenter);
  // Parented here, so a label made without a parent, like the credits label, still ends up in the
  // window.
  label->setParent(parent);
  return label;
}

}  // namespace

QString TURL::scheme(URLType type) {
  return QLatin1StringView(kSchemes[static_cast<std::size_t>(type)]);
}

bool TURL::open(const Opener& opener) const {
  if (url_.isEmpty()) return false;
  opener(fullUrl());
  return true;
}

Tabout::Tabout(TURL::Opener openUrl, QWidget* parent)
    : QWidget(parent, Qt::Window), openUrl_(std::move(openUrl)) {
  setObjectName(QStringLiteral("about"));
  setWindowTitle(QStringLiteral("Kivane - About"));
  setFixedSize(kClientSize);
  paintLikeTable(this);

  auto* logo =
      centred(this, new ClickLabel(QStringLiteral("Kivane"), this, [this] { label_urlClick(); }),
              10, 48, "image_aboutlogo");
  QFont big = logo->font();
  big.setBold(true);
  big.setPointSize(26);
  logo->setFont(big);

  // "Version", the version the client logs in with, and ".1".
  auto* versionLine = new QWidget(this);
  versionLine->setGeometry(0, 64, kClientSize.width(), 24);
  auto* word = new QLabel(QStringLiteral("Version "), versionLine);
  auto* version = new QLabel(QLatin1StringView(kVersion.data(), kVersion.size()), versionLine);
  version->setObjectName(QStringLiteral("version"));
  auto* build = new QLabel(QStringLiteral(".1"), versionLine);
  const int wordWidth = word->sizeHint().width();
  const int versionWidth = version->sizeHint().width();
  // The three labels are centred as one group. With widths 50, 30 and 12, left = (360 - 92) / 2 =
  // 134, the version starts at 184 and the build at 214.
  const int left = (kClientSize.width() - wordWidth - versionWidth - build->sizeHint().width()) / 2;
  word->setGeometry(left, 0, wordWidth, 24);
  version->setGeometry(left + wordWidth, 0, versionWidth, 24);
  build->setGeometry(left + wordWidth + versionWidth, 0, build->sizeHint().width(), 24);

  centred(this,
          new QLabel(QStringLiteral("Written by the Kivane developers.\n"
                                    "Pictures and sounds made by the game itself.")),
          100, 44, "label_credits");

  auto* link = centred(this, new ClickLabel(URL1_.fullUrl(), this, [this] { label_urlClick(); }),
                       152, 22, "label_url");
  QFont underlined = link->font();
  underlined.setUnderline(true);
  link->setFont(underlined);

  auto* done = new QPushButton(QStringLiteral("Done"), this);
  done->setObjectName(QStringLiteral("button_done"));
  // Centred across the window: x = (360 - 80) / 2 = 140, and y = 250 - 40 = 210.
  done->setGeometry((kClientSize.width() - 80) / 2, kClientSize.height() - 40, 80, 28);
  connect(done, &QPushButton::clicked, this, &QWidget::close);
}

void Tabout::label_urlClick() {
  // The result is dropped; with an empty address this does nothing.
  URL1_.open(openUrl_);
}

}  // namespace kivane
