#include "host/host.h"

// Placeholder bodies until the round and turn flow lands.
namespace kivane {

void HostCore::startgame(int, std::string_view) {}
void HostCore::pass(int, std::string_view) {}
void HostCore::exchangecard(int, std::string_view) {}
void HostCore::startround() {}
void HostCore::findplayer() {}
void HostCore::givepiece() {}
bool HostCore::checkformoves() const { return false; }
bool HostCore::checkforwin() { return false; }
void HostCore::schedule(int, int) {}
void HostCore::timer1Timer() {}
void HostCore::computertimerTimer() { io_.stopTimer(HostTimer::Computer); }
void HostCore::placechip(int, std::string_view) {}
void HostCore::placewild(int, std::string_view) {}
void HostCore::removechip(int, std::string_view) {}

}  // namespace kivane
