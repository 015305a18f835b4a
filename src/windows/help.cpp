/*
 * Builds the help window: a column of page buttons on the left and, beside it, a stack of text
 * browsers filled once from HTML resources, with a caption above naming the shown page. Each
 * button carries its page number in a "Tag" property; a click finds the browser named memoN and
 * brings it forward. About runs the callback the window was given, Done hides the window, and page
 * 1 is chosen before construction ends.
 */
#include "windows/help.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBrowser>
#include <array>

#include "windows/table_look.h"

// The pages live in a static library; nothing else refers to their resource data, so the linker
// would drop it unless something names it.
static void registerHelpPages() {
  // The function-local static runs the initialisation once, however many help windows are built;
  // Q_INIT_RESOURCE cannot be used inside a namespace, so this function sits outside kivane.
  static const bool registered = [] {
    Q_INIT_RESOURCE(help);
    return true;
  }();
  Q_UNUSED(registered);
}

namespace kivane {

namespace {

// The captions of the page buttons, page 1 first.
constexpr std::array<const char*, Thelp::kPages> kCaptions{"Overview", "Connecting",    "Game Play",
                                                           "Scoring",  "Documentation", "License",
                                                           "Options",  "The Lobby"};

constexpr int kPanelWidth = 130;
constexpr int kButtonHeight = 30;

QString pageText(int page) {
  QFile file(QStringLiteral(":/help/memo%1.html").arg(page));
  // A page whose resource cannot be opened comes out empty and leaves its browser blank, rather
  // than stopping the window.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

Thelp::Thelp(std::function<void()> showAbout, QWidget* parent) : QWidget(parent, Qt::Window) {
  registerHelpPages();
  setObjectName(QStringLiteral("help"));
  setWindowTitle(QStringLiteral("Kivane - Help File"));
  setFixedSize(kClientSize);
  paintLikeTable(this);

  labelCaption_ = new QLabel(this);
  labelCaption_->setObjectName(QStringLiteral("label_caption"));
  labelCaption_->setGeometry(kPanelWidth + 16, 6, kClientSize.width() - kPanelWidth - 24, 26);
  QFont bold = labelCaption_->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 3);
  labelCaption_->setFont(bold);

  pages_ = new QStackedWidget(this);
  pages_->setGeometry(kPanelWidth + 16, 36, kClientSize.width() - kPanelWidth - 24,
                      kClientSize.height() - 44);
  // Pages and buttons are made in step, so button N's Tag and the browser memoN share the number
  // N.
  for (int page = 1; page <= kPages; ++page) {
    auto* memo = new QTextBrowser(pages_);
    memo->setObjectName(QStringLiteral("memo%1").arg(page));
    memo->setHtml(pageText(page));
    // Links would leave the game's own pages; the texts carry none.
    memo->setOpenLinks(false);
    pages_->addWidget(memo);

    auto* button = new QPushButton(QLatin1StringView(kCaptions[page - 1]), this);
    button->setObjectName(QStringLiteral("SelButton%1").arg(page));
    button->setProperty("Tag", page);
    // Buttons stack 34 apart (30 high plus a 4-pixel gap) from y 36, so page 8's button starts at
    // 274.
    button->setGeometry(8, 36 + (page - 1) * (kButtonHeight + 4), kPanelWidth, kButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, button] { SelButton1Click(button); });
  }

  auto* about = new QPushButton(QStringLiteral("About"), this);
  about->setObjectName(QStringLiteral("button_about"));
  about->setGeometry(8, kClientSize.height() - 2 * (kButtonHeight + 6), kPanelWidth, kButtonHeight);
  connect(about, &QPushButton::clicked, this, [showAbout = std::move(showAbout)] { showAbout(); });
  auto* done = new QPushButton(QStringLiteral("Done"), this);
  done->setObjectName(QStringLiteral("button_done"));
  done->setGeometry(8, kClientSize.height() - kButtonHeight - 6, kPanelWidth, kButtonHeight);
  // Done only hides the window, so the page shown stays for the next time it opens.
  connect(done, &QPushButton::clicked, this, &QWidget::hide);

  // Choosing page 1 here fills the caption, which starts empty.
  SelButton1Click(findChild<QPushButton*>(QStringLiteral("SelButton1")));
}

void Thelp::SelButton1Click(QAbstractButton* button) {
  const int page = button->property("Tag").toInt();
  // The browser is found by name under the stack, so a Tag with no matching memo leaves both page
  // and caption unchanged.
  auto* memo = pages_->findChild<QTextBrowser*>(QStringLiteral("memo%1").arg(page));
  if (!memo) return;
  pages_->setCurrentWidget(memo);
  labelCaption_->setText(button->text());
}

QTextBrowser* Thelp::currentPage() const {
  // The cast holds because every widget added to the stack is a QTextBrowser.
  return static_cast<QTextBrowser*>(pages_->currentWidget());
}

}  // namespace kivane
