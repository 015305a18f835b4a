#pragma once
// How much one peer may ask of the others: every bound the host and the client keep against a
// peer that floods, stalls or sends more than any real player would. Named here only, so that a
// bound is changed in one place and both sides agree on it.

#include <cstddef>

namespace kivane::limits {

// ---- what a connection may send ----
// A peer that streams this much without a terminator is not speaking our protocol.
inline constexpr std::size_t kMaxUnterminated = 64 * 1024;
// Lines of one connection waiting at the host for dispatch; a connection past it is closed.
inline constexpr int kMaxQueuedLinesPerConnection = 100;
// Milliseconds a new connection has to log in before the host closes it.
inline constexpr int kLoginTimeoutMs = 30'000;

// ---- what a player may say ----
// Chat, action and chatter-sound lines one connection may send at once, and the pace it may keep
// after that; the rest is dropped, and the sender is told once.
inline constexpr int kChatBurst = 8;
inline constexpr int kChatLinesPerSecond = 2;
// Bytes of a chat or action text (before its colour), of its colour, and of a player's name;
// longer ones are cut at a character boundary.
inline constexpr std::size_t kMaxChatBytes = 1024;
inline constexpr std::size_t kMaxColourBytes = 32;
inline constexpr std::size_t kMaxNameBytes = 64;
// Bytes of a chatter sound's name ("wave" and a number).
inline constexpr std::size_t kMaxSoundBytes = 16;
// A relayed line as the chat view shows it: the name, " chats: " and the text.
inline constexpr std::size_t kMaxChatLineBytes = kMaxNameBytes + 16 + kMaxChatBytes;

// ---- what the host keeps for one connection ----
// Bytes waiting to be sent to a peer that does not read; past this its connection is closed.
inline constexpr std::size_t kMaxUnsentBytes = 1024 * 1024;

// ---- what a window keeps ----
// Messages from the host waiting for the window's dispatch, and their bytes; later ones are
// dropped. The bytes bound the queue's memory, since each message may be as long as
// kMaxUnterminated.
inline constexpr std::size_t kMaxClientQueuedLines = 10'000;
inline constexpr std::size_t kMaxClientQueuedBytes = 4 * 1024 * 1024;
// Lines the chat view keeps; older ones scroll away for good.
inline constexpr int kMaxChatViewLines = 1000;
// When a sender's colour changes, the sender's earlier lines take it over the next frames: in
// edits that each lay out at most this many characters of the view again (or one line), and this
// many edits a frame.
inline constexpr int kMaxRecolourChars = 8 * 1024;
inline constexpr int kRecolourEditsPerFrame = 1;
// Text formats the chat view's document may gather before it is built again with only those its
// lines use (the document forgets none otherwise, and each new colour brings some). Twice what
// the lines used at the last rebuild, when that is more.
inline constexpr int kMaxChatViewFormats = 4096;

}  // namespace kivane::limits
