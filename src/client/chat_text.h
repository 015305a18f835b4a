#pragma once
// The chat's text rules without a window: colour texts, the cutting of a chat line into the items
// the chat view shows, the requests the chat input sends and the pause between phrase clicks.
// Text is UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kivane::client {

// A colour as it travels: $00BBGGRR, a system colour ($80000000 + index) or "clNone".
using ColourValue = std::uint32_t;
inline constexpr ColourValue kRedColour = 0x0000FF;
inline constexpr ColourValue kBlackColour = 0x000000;
inline constexpr ColourValue kSystemLineColour = 0xFF0000;  // `systemcolour`, blue
inline constexpr ColourValue kNoColour = 0x1FFFFFFF;
inline constexpr ColourValue kSystemColourBase = 0x80000000;
inline constexpr int kSystemColourCount = 25;

// A colour name (any case), a decimal number or "$" and hexadecimal digits; nullopt otherwise.
std::optional<ColourValue> readColour(std::string_view text);
// The name when the value has one, else "$" and eight upper-case hexadecimal digits.
std::string colourText(ColourValue value);
// The index 0..24 of a system colour; nullopt for any other value.
std::optional<int> systemColourIndex(ColourValue value);

// The chat view's text style slots, one per sender number.
inline constexpr int kChatSlots = 15;
inline constexpr int kSmileyCount = 18;

struct ChatItem {
  enum class Kind { kText, kLink, kSmiley };
  Kind kind = Kind::kText;
  std::string text;    // the words as shown, each with its trailing space; empty for a smiley
  std::string target;  // a link's address to open
  int smiley = 0;      // a smiley's picture 0..17
  friend bool operator==(const ChatItem&, const ChatItem&) = default;
};

// One line of the chat view: the sender's slot and what it shows, the name part first.
struct ChatLine {
  int sender = 0;
  std::vector<ChatItem> items;
};

// Cuts a sender's line into its items; nullopt when the sender is not 0..14. Only the first
// limits::kMaxChatLineBytes of the body are shown, so that what one line costs the window to lay
// out does not grow with what a peer sends.
std::optional<ChatLine> cutChatLine(int sender, std::string_view body);

// The address a link word opens: an http or https address as written, a "www." word as http.
// Anything else opens nothing, since any peer can write a word that names a local file or program.
std::optional<std::string> linkTarget(std::string_view word);

// The text that CMD_chat and CMD_action relay: the line before the first "|", the colour after
// it; red when either the "|" or a readable colour is missing.
struct ReceivedChat {
  std::string line;
  ColourValue colour = kRedColour;
};
ReceivedChat splitReceivedChat(std::string_view text);

// The twenty chatter sounds: "wave1" .. "wave20" and their menu captions.
inline constexpr int kChatterSounds = 20;
std::string_view chatterSoundCaption(int tag);  // 1..20
// The tag of a chatter sound's name (any case), or 0 when it names none.
int chatterSoundTag(std::string_view name);

// The requests of the chat input; an empty string sends nothing.
// A typed line: chat, "/me" action, or nothing for other "/" lines and an empty line.
std::string typedLineRequest(int mynumber, std::string_view line, std::string_view colour);
// A phrase button's line: "says: " and the phrase, or the action of a "/me " phrase.
std::string phraseRequest(int mynumber, std::string_view phrase, std::string_view colour);
std::string chatterSoundRequest(int mynumber, int tag);

// The pause after a phrase, counted in dispatch ticks: a phrase goes out only when ready, and
// readiness returns on the tick that takes the count past 100.
class PhraseThrottle {
 public:
  // True when the phrase may go out; the throttle then waits again.
  bool take();
  // One tick of the dispatch timer.
  void tick();
  bool phraseready() const { return phraseready_; }
  int phraseticks() const { return phraseticks_; }

 private:
  bool phraseready_ = true;
  int phraseticks_ = 0;
};

}  // namespace kivane::client
