#pragma once
// The client's mirror of the game held against the host's state: what a client shows must be
// what the host holds once the client has handled everything the host sent it.

#include <string>

#include "client/client_view.h"
#include "host/host.h"

namespace kivane::soak {

// The first square (card, and chip as the client draws it) or hand slot where the client's view
// differs from the host, in words; empty when they agree. `number` is the client's player
// number: a seat compares its hand too. A chip shows as picture 53 + colour, or 56 + colour
// while it lies in a line of five of its colour.
std::string mirrorDifference(const client::ClientView& view, int number, const HostState& host);

// The game as the client at `seat` sees it, in the host's terms, so that the computer player's
// rules can choose the client's move from what the client knows and nothing more. The deck is
// unknown to a client and reads as dealt out.
HostState stateSeenBy(const client::ClientView& view, int seat);

}  // namespace kivane::soak
