// SPDX-License-Identifier: GPL-2.0-or-later
// From a phone's tap to the frame that shows it, in party mode in the window host (under
// an X server, e.g. Xvfb), on loopback. A phone (a WebSocket client on its own thread)
// has joined seat 1; the program's board screen waits as every screen does, asking the
// keyboard; the phone sends its Roll, the party hands the game its key, the program
// paints and makes its next platform call, and the host presents. Timed: from the frame
// leaving the phone to the end of that present. Budget: 50 ms.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/game_events.h"
#include "platform/host.h"
#include "platform/host/game_news.h"
#include "platform/host/party_room.h"
#include "platform/host/window.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;

int port = 0;

int FreePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  close(s);
  return ntohs(a.sin_port);
}

bool StartWindow() {
  static bool started = false, ok = false;
  if (started) return ok;
  started = true;
  if (!std::getenv("DISPLAY")) return false;
  port = FreePort();
  setenv("OVATIUM_VIDEO", "window", 1);
  setenv("OVATIUM_AUDIO", "none", 1);
  setenv("OVATIUM_SCALE", "1", 1);
  setenv("OVATIUM_PARTY", std::to_string(port).c_str(), 1);
  setenv("OVATIUM_PARTY_ADDRESS", "127.0.0.1", 1);
  HostStart();
  ok = true;
  return ok;
}

void Mouse(uint16_t function) {
  uint16_t ax = function, bx = 0, cx = 0, dx = 0;
  MouseInterrupt(ax, bx, cx, dx);
}

// The phone: joins seat 1, then sends a roll for each wait the program names.
struct Phone {
  std::atomic<uint32_t> wait{0};   // the wait to roll on, 0: none yet
  std::atomic<uint64_t> sentAt{0};
  std::atomic<bool> joined{false}, done{false};
  std::thread thread;

  void Run() {
    net::io_context io;
    tcp::resolver resolver(io);
    websocket::stream<tcp::socket> ws(io);
    net::connect(ws.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)));
    ws.next_layer().set_option(tcp::no_delay(true));
    ws.handshake("127.0.0.1:" + std::to_string(port), "/party");
    ws.write(net::buffer("join " + PartyRoomCode() + " 1 Ann"));
    beast::flat_buffer buffer;
    while (!joined) {
      ws.read(buffer);
      if (beast::buffers_to_string(buffer.data()).find("\"joined\"") != std::string::npos) joined = true;
      buffer.consume(buffer.size());
    }
    // The states the server sends are read by a second thread: the phone never blocks on them.
    std::thread reader([&] {
      beast::error_code ec;
      while (!ec) {
        ws.read(buffer, ec);
        buffer.consume(buffer.size());
      }
    });
    while (!done) {
      uint32_t w = wait.exchange(0);
      if (!w) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(40));   // the host is asleep by then
      sentAt = WindowMilliseconds();
      ws.write(net::buffer("do " + std::to_string(w) + " roll"));
    }
    beast::error_code ignored;
    ws.next_layer().close(ignored);
    reader.join();
  }
};

void TapToScreen(benchmark::State& state) {
  if (!StartWindow()) {
    state.SkipWithError("needs an X display (run it under xvfb-run)");
    return;
  }
  Mouse(0);
  Mouse(1);
  GameBoardGameNews(true);
  GameBoard board;
  board.playerCount = 1;
  board.currentPlayer = 1;
  board.names[0] = "Ann";
  GameBoardNews(board);
  Phone phone;
  phone.thread = std::thread([&phone] { phone.Run(); });
  while (!phone.joined) {
    KeyPressed();   // the party's inbox is read as the host pumps
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  uint8_t colour = 1;
  double worst = 0;
  for (auto _ : state) {
    GameWaitBegins(GameWait::Board, 1);
    phone.wait = GameNewsNow().serial;
    for (;;) {   // the board screen's wait for a key
      if (KeyPressed() && ReadKey() == 'r') break;
    }
    GameWaitEnds();
    colour = colour == 1 ? 2 : 1;
    for (int y = 90; y < 110; ++y)
      for (int x = 190; x < 210; ++x) ScreenPixels()[y * ScreenWidth + x] = colour;
    ScreenChanged();
    Mouse(2);
    Mouse(1);
    const uint64_t shown = WindowLastPresentMilliseconds(), sent = phone.sentAt;
    const double latency = shown >= sent ? double(shown - sent) : 0.0;
    state.SetIterationTime(latency / 1000.0);
    worst = std::max(worst, latency);
    if (shown < sent) state.SkipWithError("the tap's frame was not presented");
  }
  phone.done = true;
  phone.thread.join();
  GameBoardGameNews(false);
  state.counters["worst_ms"] = worst;
}

BENCHMARK(TapToScreen)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

}   // namespace

BENCHMARK_MAIN();
