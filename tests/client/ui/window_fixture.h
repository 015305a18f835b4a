#pragma once
// What the window tests share: a known board and hand, where the hand's cards stand, and feeding
// host messages to a window without a host.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <string>
#include <vector>

#include "client/ui/chat_view.h"
#include "client/ui/main_window.h"
#include "host/board.h"
#include "protocol/catalogue.h"

namespace kivane::window_testing {

inline constexpr int kWaitMs = 10000;

inline Board fixedBoard() {
  Rng unused(0);
  return createboard(kFixedBoard, unused);
}

// Slots 1..7 in wire order, codes out of order so that a sort shows. On the fixed board 30 lies
// on (3,4) and (8,5), 5 on (1,1) and (3,3), 12 on (0,7) and (4,7), 2 on (4,1) and (6,3), 44 on
// (7,0) and (1,7); 49 is a bomb, 51 a wild card.
inline const std::vector<proto::SlotCard> kHand{{1, 30}, {2, 5}, {3, 49}, {4, 12},
                                                {5, 51}, {6, 2}, {7, 44}};
// Where slots 1..7 stand before any sort, and once kHand is sorted by code (2, 5, 12, 30, 44,
// 49, 51 are slots 6, 2, 4, 1, 7, 3, 5).
inline constexpr int kDealtLeft[8] = {0, 88, 136, 184, 232, 280, 328, 40};
inline constexpr int kSortedLeft[8] = {0, 184, 88, 280, 136, 328, 40, 232};

// Hands host messages to the window's client and lets the window dispatch all of them, one per
// tick of its timer as it does by itself, and repaint.
inline void feed(Tchat& window, const std::string& bytes) {
  window.core().received(bytes);
  while (window.core().queuedLines() > 0) window.Timer1Timer();
  QCoreApplication::processEvents();
}

// Connects `socket` to the host of `window` and logs it in as `name`, once the host has offered
// it slot `slot`.
inline void joinHost(Tchat& window, QTcpSocket& socket, int slot, const std::string& name) {
  socket.connectToHost(QHostAddress::LocalHost, window.hostPort());
  QByteArray got;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        got += socket.readAll();
        return got.contains('\xFF');
      },
      kWaitMs));
  ASSERT_TRUE(got.startsWith(QByteArray::fromStdString(proto::sendlogininfo(slot))))
      << got.toStdString();
  socket.write(QByteArray::fromStdString(proto::logininfo({slot, kVersion, name})));
}

// Clicks link `number` of the chat view (in document order) with the mouse.
inline void clickLink(client::ChatView* view, int number) {
  int seen = 0;
  for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (!it.fragment().charFormat().isAnchor() || seen++ != number) continue;
      QTextCursor at(view->document());
      at.setPosition(it.fragment().position() + 1);
      view->setTextCursor(at);
      view->ensureCursorVisible();
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(at).center());
      QCoreApplication::processEvents();
      return;
    }
  }
  ADD_FAILURE() << "no link " << number;
}

}  // namespace kivane::window_testing
