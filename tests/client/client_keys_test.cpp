// Keyboard play through the client's rules: which card a key picks, where the highlight goes,
// what Enter, P and E send, and the words a screen reader gets.
#include <cctype>
#include <optional>

#include "client_fixture.h"

namespace kivane::testing {
namespace {

using client::Key;

// Seat 1 on its turn (the position of SeatOneOnTurn). The hand stands as dealt, slot 7 leftmost,
// so keys 1..7 pick slots 7, 1, 2, 3, 4, 5, 6: card 12, card 38, the bomb, the wild card, card 25,
// the dead card 36 and the empty slot.
class Keys : public SeatOneOnTurn {
 protected:
  void press(std::initializer_list<Key> keys) {
    for (Key k : keys) core.key(k);
  }
  std::optional<Point> highlight() const {
    const client::SquareMarker& h = view().keyHighlight;
    if (!h.visible) return std::nullopt;
    return Point{h.x, h.y};
  }
};

constexpr Key kLeft = Key::Left, kRight = Key::Right, kUp = Key::Up, kDown = Key::Down;
constexpr Key kEnter = Key::Enter;
constexpr Key kCard12 = Key::Card1, kCard38 = Key::Card2, kBombKey = Key::Card3,
              kWildKey = Key::Card4, kCard25 = Key::Card5, kDeadKey = Key::Card6,
              kEmptyKey = Key::Card7;

struct KeyCase {
  const char* what;
  std::vector<std::string> before;  // host messages ahead of the keys
  std::vector<Key> keys;
  std::optional<Point> highlight;  // where it stands after the keys; nullopt: hidden
  int selected;                    // the selected slot after the keys
  Strings sent;
  Strings boxes;
};

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << c.what;
}

const char* const kNoCard = "You have not selected a card.";

const KeyCase kKeyCases[] = {
    // A card's highlight starts on its free square nearest the middle of the board.
    {"a card's nearer square", {}, {kCard38}, Point{6, 8}, 1, {}, {}},
    {"up to its other square", {}, {kCard38, kUp}, Point{1, 0}, 1, {}, {}},
    {"nothing further right: it stays", {}, {kCard38, kRight}, Point{6, 8}, 1, {}, {}},
    {"back down", {}, {kCard38, kUp, kDown}, Point{6, 8}, 1, {}, {}},
    {"Enter plays it there",
     {},
     {kCard38, kUp, kEnter},
     std::nullopt,
     0,
     {proto::placechip({1, 1, 0, 1})},
     {}},
    {"a card with one free square", {}, {kCard25, kLeft, kUp}, Point{6, 4}, 4, {}, {}},
    {"the key of another card picks that one", {}, {kCard38, kCard12}, Point{4, 7}, 7, {}, {}},
    {"the picked card's key again puts it down", {}, {kCard38, kCard38}, std::nullopt, 0, {}, {}},
    // A wild card may take any free square but a corner.
    {"a wild card starts in the middle", {}, {kWildKey}, Point{4, 4}, 3, {}, {}},
    {"a wild card steps to the next free square", {}, {kWildKey, kUp}, Point{4, 3}, 3, {}, {}},
    {"over a chip to the free square beyond", {}, {kWildKey, kUp, kLeft}, Point{2, 3}, 3, {}, {}},
    {"stops at the edge",
     {},
     {kWildKey, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft},
     Point{0, 4},
     3,
     {},
     {}},
    {"never onto a corner",
     {},
     {kWildKey, kUp, kUp, kUp, kUp, kUp, kLeft, kLeft, kLeft, kLeft, kLeft},
     Point{0, 1},
     3,
     {},
     {}},
    {"Enter plays a wild card",
     {},
     {kWildKey, kDown, kEnter},
     std::nullopt,
     0,
     {proto::placewild({1, 4, 5, 3})},
     {}},
    // A bomb goes to the other side's chips, those of a Zodezazi included, never to ours.
    {"a bomb starts on the nearest blue chip", {}, {kBombKey}, Point{3, 3}, 2, {}, {}},
    {"a bomb passes our own chip by", {}, {kBombKey, kRight, kRight}, Point{6, 5}, 2, {}, {}},
    {"Enter bombs",
     {},
     {kBombKey, kRight, kEnter},
     std::nullopt,
     0,
     {proto::removechip({1, 5, 1, 2})},
     {}},
    // A dead card has nowhere to go: E exchanges it, Enter does nothing.
    {"a dead card shows no highlight", {}, {kDeadKey, kEnter, kRight}, std::nullopt, 5, {}, {}},
    {"E exchanges it",
     {},
     {kDeadKey, Key::Exchange},
     std::nullopt,
     0,
     {proto::exchangecard({1, 5})},
     {}},
    {"an empty slot may be exchanged as a click would",
     {},
     {kEmptyKey, Key::Exchange},
     std::nullopt,
     0,
     {proto::exchangecard({1, 6})},
     {}},
    {"E without the exchange button does nothing",
     {},
     {kCard38, Key::Exchange},
     Point{6, 8},
     1,
     {},
     {}},
    {"P passes", {}, {kCard38, Key::Pass}, std::nullopt, 0, {proto::pass({1})}, {}},
    {"P once the pass button is gone does nothing",
     {},
     {kCard38, kEnter, Key::Pass},
     std::nullopt,
     0,
     {proto::placechip({1, 6, 8, 1})},
     {}},
    // Enter with nothing picked is a click on the board with nothing picked.
    {"Enter before a card is picked", {}, {kEnter}, std::nullopt, 0, {}, {kNoCard}},
    {"Enter after the card was put down",
     {},
     {kCard38, kCard38, kEnter},
     std::nullopt,
     0,
     {},
     {kNoCard}},
    {"a second Enter waits for the host",
     {},
     {kCard38, kEnter, kEnter, kCard12, kEnter},
     std::nullopt,
     0,
     {proto::placechip({1, 6, 8, 1})},
     {}},
    // Turns that are not ours to play take no keys but sorting.
    {"another's turn",
     {proto::nextplayer(2)},
     {kCard38, kRight, kEnter, Key::Pass},
     std::nullopt,
     0,
     {},
     {}},
    {"the computer plays our turn",
     {proto::justwatching({1, proto::kWatch})},
     {kCard38, kEnter, Key::Pass, kDeadKey, Key::Exchange},
     std::nullopt,
     0,
     {},
     {}},
};
class KeySequences : public Keys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeySequences, MoveTheHighlightAndSendWhatClicksWould) {
  const KeyCase& c = GetParam();
  for (const std::string& message : c.before) feed(message);
  io.forget();
  for (Key k : c.keys) core.key(k);
  const auto shown = highlight();
  ASSERT_EQ(shown.has_value(), c.highlight.has_value());
  if (shown) {
    EXPECT_EQ(shown->x, c.highlight->x);
    EXPECT_EQ(shown->y, c.highlight->y);
  }
  EXPECT_EQ(view().selectedslot, c.selected);
  EXPECT_EQ(io.sent, c.sent);
  EXPECT_EQ(io.boxes, c.boxes);
  EXPECT_EQ(io.sounds, Strings(c.boxes.size(), "invalid"));
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySequences, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c != 0; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

TEST_F(Keys, TheHighlightGoesWithTheSelectionAndTheTurn) {
  press({kWildKey, kRight});
  ASSERT_TRUE(highlight());
  // The host moves the turn on: nothing is picked any more.
  feed(proto::nextplayer(2));
  EXPECT_FALSE(highlight());

  // A host refusal hands the turn back with nothing picked; keys pick again.
  feed(proto::nextplayer(1));
  press({kCard38, kEnter});
  feed(proto::anerror({1, 1}));
  EXPECT_EQ(view().whoseturn, 1);
  EXPECT_FALSE(highlight());
  io.forget();
  press({kCard38, kUp, kEnter});
  EXPECT_EQ(io.sent, Strings{proto::placechip({1, 1, 0, 1})});

  // A card clicked with the mouse is played with the mouse: no highlight until a key asks.
  feed(proto::nextplayer(1));
  io.forget();
  core.cardRelease(3, false);
  EXPECT_FALSE(highlight());
  press({kLeft});  // the first arrow shows it where it stood last, on (1,0)'s nearest target
  ASSERT_TRUE(highlight());
  const Point shown = *highlight();
  press({kEnter});
  EXPECT_EQ(io.sent, Strings{proto::placewild({1, shown.x, shown.y, 3})});
}

TEST_F(Keys, NumberKeysPickByPlaceFromTheLeft) {
  // As dealt, slot 7 stands leftmost; once sorted, the cards stand by code, empty slot first.
  const int dealt[] = {7, 1, 2, 3, 4, 5, 6};
  for (int position = 1; position <= 7; ++position) {
    core.key(static_cast<Key>(static_cast<int>(Key::Card1) + position - 1));
    EXPECT_EQ(view().selectedslot, dealt[position - 1]) << position;
  }
  core.cardRelease(1, true);  // sorts: empty 6, then 12, 25, 36, 38, 49, 51
  const int sorted[] = {6, 7, 4, 5, 1, 2, 3};
  for (int position = 1; position <= 7; ++position) {
    core.key(static_cast<Key>(static_cast<int>(Key::Card1) + position - 1));
    EXPECT_EQ(view().selectedslot, sorted[position - 1]) << position;
    EXPECT_EQ(core.words().cardName[sorted[position - 1]], "Card " + std::to_string(position));
  }
}

TEST_F(Keys, WordsTellWhoseTurnWhatIsHeldAndWhatWasPlayed) {
  client::AccessibleWords words = core.words();
  EXPECT_EQ(words.boardName, "Board");
  EXPECT_EQ(words.boardDescription,
            "Your turn. Bob got a Zodezazi! Your cards: 1: King of Clubs, 2: 2 of Spades, "
            "3: Bomb card, 4: Wild card, 5: Ace of Hearts, 6: King of Hearts, 7: Empty.");
  EXPECT_EQ(words.seatName[1], "Seat 1: Ann");
  EXPECT_EQ(words.seatDescription[1], "orange chips, score 0, you, to move");
  EXPECT_EQ(words.seatDescription[2], "blue chips, score 1");
  EXPECT_EQ(words.seatDescription[3], "not playing");

  press({kCard38, kUp});
  words = core.words();
  EXPECT_EQ(words.boardName, "Board: 2 of Spades at column 2, row 1, free");
  EXPECT_EQ(words.cardName[1], "Card 2");
  EXPECT_EQ(words.cardDescription[1], "2 of Spades, picked");
  EXPECT_NE(words.boardDescription.find("2: 2 of Spades (picked)"), std::string::npos);

  press({kEnter});
  feed(proto::playchip({1, 1, 0, 1}));
  feed(proto::mycards(1, std::vector<proto::SlotCard>{{1, 13}}));
  feed(proto::nextplayer(2));
  feed(proto::removeachip({2, 6, 1, 3}));
  words = core.words();
  EXPECT_EQ(words.boardName, "Board");
  EXPECT_EQ(words.cardDescription[1], "Ace of Diamonds, just drawn");
  EXPECT_EQ(words.seatDescription[2], "blue chips, score 1, to move");
  EXPECT_EQ(words.boardDescription.substr(0, words.boardDescription.find(" Your cards")),
            "Bob's turn. Bob removed a chip from the King of Hearts at column 7, row 2.");

  // The board's name says the chip on the highlighted square.
  feed(proto::nextplayer(1));
  press({kBombKey});
  EXPECT_EQ(core.words().boardName,
            "Board: 5 of Clubs at column 4, row 4, blue chip of a Zodezazi");
}

}  // namespace
}  // namespace kivane::testing
