/*
 * Turns the game program's arguments into a GameCommandLine and supplies the text that --help
 * prints. parseGameOptions sets up a QCommandLineParser with --port and the help and version
 * switches, and runs it over the arguments with a program name put in front. If parsing fails, it
 * stops with one error line. Otherwise it copies the switches, checks the port strictly through
 * decimalArgument, and keeps the positional parameters in their order. The first problem found
 * leaves the remaining fields at their defaults. gameUsage inserts the default port into the usage
 * text.
 */
#include "app/game_options.h"

#include <QCommandLineParser>
#include <limits>

namespace kivane {

ParsedGameCommandLine parseGameOptions(const QStringList& arguments) {
  QCommandLineParser parser;
  // "-name" is one option, not the letters n, a, m, e: a mistyped option then reads as itself.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // Only the value name "N" is given. The description stays empty because the help text comes from
  // gameUsage, not from the parser.
  const QCommandLineOption port(QStringLiteral("port"), QString(), QStringLiteral("N"));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOptions({port, help, version});

  ParsedGameCommandLine result;
  // The parser skips the program's name; the callers have already dropped it.
  if (!parser.parse(QStringList{QStringLiteral("kivane")} + arguments)) {
    // An unknown option is reported by its first name, in the same form kivane-host uses. Other
    // failures, such as --port with no value, fall back to the parser's own message.
    const QStringList unknown = parser.unknownOptionNames();
    result.error = unknown.isEmpty()
                       ? parser.errorText()
                       : QStringLiteral("unknown option '%1' (see --help)").arg(unknown.front());
    return result;
  }
  GameCommandLine& options = result.options;
  options.help = parser.isSet(help);
  options.version = parser.isSet(version);
  if (parser.isSet(port)) {
    // An option given twice takes its last value, as kivane-host does.
    const QString value = parser.values(port).constLast();
    // decimalArgument accepts bare digits only, so "+80", " 80" and "70000" are all refused here.
    const auto number = decimalArgument(value, std::numeric_limits<quint16>::max());
    // Zero passes decimalArgument, so it is refused separately. This leaves 1 to 65535.
    if (!number || *number == 0) {
      result.error = QStringLiteral("--port takes a number from 1 to 65535, not '%1'").arg(value);
      return result;
    }
    options.port = static_cast<quint16>(*number);
  }
  // Everything that is not an option, including words after "--", becomes a parameter. Nothing
  // here checks how many there are.
  for (const QString& parameter : parser.positionalArguments())
    options.parameters.push_back(parameter.toStdString());
  return result;
}

QString gameUsage() {
  static constexpr char kUsage[] =
      "Usage: kivane [--port N]\n"
      "       kivane [--port N] NAME ADDRESS[:PORT] true\n"
      "       kivane [--port N] NAME ADDRESS host\n"
      "Opens the Kivane game window. Without a name it hosts a solo game against the computer.\n"
      "\n"
      "  NAME ADDRESS true  join the game hosted at ADDRESS as NAME\n"
      "  NAME ADDRESS host  host a game as NAME (any third word but \"true\" hosts)\n"
      "  --port N           TCP port to host on, and to join at when ADDRESS has none\n"
      "                     (1-65535, default %1)\n"
      "  --help             print this help and exit\n"
      "  --version          print the version and exit\n";
  // The %1 in the text becomes kDefaultPort.
  return QString::fromLatin1(kUsage).arg(kDefaultPort);
}

}  // namespace kivane
