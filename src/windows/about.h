#pragma once
// The about window `Tabout`: the version, the credits and the game's web address.

#include <QString>
#include <QWidget>
#include <functional>

namespace kivane {

// `TURL`: an address and the scheme put before it, opened with the desktop's handler.
class TURL {
 public:
  // The schemes in their order; None puts nothing before the address.
  enum class URLType { File, Ftp, Gopher, Http, Https, Mailto, News, Telnet, Wais, None };
  // Hands the full address to whatever opens it (the browser or the mail program).
  using Opener = std::function<void(const QString& url)>;

  TURL(QString url = {}, URLType type = URLType::Http) : url_(std::move(url)), type_(type) {}

  static QString scheme(URLType type);
  // The scheme followed by the address.
  QString fullUrl() const { return scheme(type_) + url_; }
  // True when it was handed on; an empty address opens nothing.
  bool open(const Opener& opener) const;

 private:
  QString url_;
  URLType type_;
};

// The game's own web page, which the about window's link and the main window's logo open.
inline const TURL kHomePage{QStringLiteral("kivane.example/"), TURL::URLType::Https};

class Tabout : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kClientSize{360, 250};

  // `openUrl` opens a web address; the main window's opener reports a failure itself.
  explicit Tabout(TURL::Opener openUrl, QWidget* parent = nullptr);

  // The link and the logo: opens `URL1`.
  void label_urlClick();

 private:
  TURL::Opener openUrl_;
  TURL URL1_ = kHomePage;
};

}  // namespace kivane
