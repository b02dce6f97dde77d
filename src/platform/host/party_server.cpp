// SPDX-License-Identifier: GPL-2.0-or-later
// The party's server on Boost.Beast: one I/O context on one thread, every connection
// asynchronous on it. Nothing the phones send is trusted: heads and frames have hard
// limits, each connection has a budget of frames, and the game's thread only ever sees
// whole text frames through the inbox.
#include "platform/host/party_server.h"

#include <utility>   // Asio 1.74 uses std::exchange without it

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t MaxHead = 4096;
constexpr size_t MaxInbox = 256;
constexpr auto HeadTime = std::chrono::seconds(10);
// A phone taps now and then; a burst of 100 frames and 20 a second after that is far more
// than a person makes (or a test's phones playing as fast as the game answers), and a
// connection that wants more is closed.
constexpr double FramesPerSecond = 20, FrameBurst = 100;
constexpr size_t MaxPersonal = 16;   // replies waiting for a slow phone before it is closed

// Lets the game listen again at once on a port whose last connections are still closing.
// Windows allows that by itself, and its SO_REUSEADDR would let the game bind a port that
// another program listens on, the two then sharing its connections: there nothing is set.
void ReusePort([[maybe_unused]] tcp::acceptor& acceptor, [[maybe_unused]] beast::error_code& ec) {
#ifndef _WIN32
  acceptor.set_option(net::socket_base::reuse_address(true), ec);
#endif
}

class WebSocketSession;

// Everything lives on the heap and is never torn down by the program's exit: the server's
// thread may still be inside it when a run ends without its exit steps.
struct Server {
  net::io_context io{1};
  std::optional<tcp::acceptor> acceptor;
  std::thread thread;
  std::string host;   // the Host a request must name
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<PartyEvent> inbox;
  void (*wake)() = nullptr;
  std::atomic<int> connections{0};
  uint32_t lastId = 0;
  bool running = false;
  std::map<uint32_t, std::weak_ptr<WebSocketSession>> sessions;   // the server thread's alone
  std::string state;   // the last state told: a phone that comes in hears it at once
};
Server* server = nullptr;

// Into the inbox; false when it is full (the sender is flooding).
bool Deliver(PartyEvent event, bool mustArrive) {
  {
    std::lock_guard<std::mutex> lock(server->mutex);
    if (!mustArrive && server->inbox.size() >= MaxInbox) return false;
    server->inbox.push_back(std::move(event));
  }
  server->ready.notify_all();
  if (server->wake) server->wake();
  return true;
}

// One connection's place among the sixteen, given back when it ends.
struct Slot {
  Slot() = default;
  Slot(const Slot&) = delete;
  ~Slot() {
    if (held) --server->connections;
  }
  bool held = false;
};

class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
 public:
  WebSocketSession(beast::tcp_stream&& stream, std::unique_ptr<Slot> slot)
      : ws_(std::move(stream)), slot_(std::move(slot)), id_(++server->lastId) {}

  void Run(http::request<http::string_body> request) {
    websocket::stream_base::timeout timeout;
    timeout.handshake_timeout = std::chrono::seconds(10);
    // A phone that answers no ping for 20 s is gone (a locked screen, a lost network).
    timeout.idle_timeout = std::chrono::seconds(20);
    timeout.keep_alive_pings = true;
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(timeout);
    ws_.read_message_max(PartyMaxFrame);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "Ovatium"); }));
    auto self = shared_from_this();
    ws_.async_accept(request, [self](beast::error_code ec) {
      if (ec) return self->Finish();
      server->sessions[self->id_] = self;
      self->open_ = true;
      if (!server->state.empty()) self->Say(server->state, true);
      self->Read();
    });
  }

  void Say(const std::string& text, bool isState) {
    if (closing_) return;
    if (isState) {
      state_ = text;
      haveState_ = true;
    } else {
      if (personal_.size() >= MaxPersonal) return Close(websocket::close_code::policy_error);
      personal_.push_back(text);
    }
    if (!writing_) Write();
  }

  void Close(websocket::close_code code) {
    if (closing_ || !open_) return;
    closing_ = true;
    auto self = shared_from_this();
    // The close waits for any write under way; a phone that never answers is cut by the
    // idle timeout.
    if (writing_) {
      closeAfterWrite_ = code;
      return;
    }
    ws_.async_close(code, [self](beast::error_code) { self->Finish(); });
  }

 private:
  void Read() {
    auto self = shared_from_this();
    ws_.async_read(buffer_, [self](beast::error_code ec, size_t) {
      if (ec) return self->Finish();
      if (!self->ws_.got_text()) return self->Close(websocket::close_code::bad_payload);
      if (!self->Spend()) return self->Close(websocket::close_code::policy_error);
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      if (!Deliver({self->id_, false, std::move(text)}, false))
        return self->Close(websocket::close_code::policy_error);
      self->Read();
    });
  }

  // One frame from the connection's budget.
  bool Spend() {
    const auto now = Clock::now();
    budget_ = std::min(FrameBurst,
                       budget_ + std::chrono::duration<double>(now - refilled_).count() * FramesPerSecond);
    refilled_ = now;
    if (budget_ < 1) return false;
    budget_ -= 1;
    return true;
  }

  void Write() {
    if (!personal_.empty()) {
      writingText_ = std::move(personal_.front());
      personal_.pop_front();
    } else if (haveState_) {
      writingText_ = std::move(state_);
      haveState_ = false;
    } else {
      return;
    }
    writing_ = true;
    ws_.text(true);
    auto self = shared_from_this();
    ws_.async_write(net::buffer(writingText_), [self](beast::error_code ec, size_t) {
      self->writing_ = false;
      if (ec) return self->Finish();
      if (self->closeAfterWrite_) {
        auto code = *self->closeAfterWrite_;
        self->closeAfterWrite_.reset();
        self->ws_.async_close(code, [self](beast::error_code) { self->Finish(); });
        return;
      }
      if (!self->closing_) self->Write();
    });
  }

  void Finish() {
    if (finished_) return;
    finished_ = true;
    closing_ = true;
    server->sessions.erase(id_);
    if (open_) Deliver({id_, true, {}}, true);
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

  websocket::stream<beast::tcp_stream> ws_;
  std::unique_ptr<Slot> slot_;
  uint32_t id_;
  beast::flat_buffer buffer_;
  std::deque<std::string> personal_;
  std::string state_, writingText_;
  bool haveState_ = false, writing_ = false, closing_ = false, finished_ = false, open_ = false;
  std::optional<websocket::close_code> closeAfterWrite_;
  double budget_ = FrameBurst;
  Clock::time_point refilled_ = Clock::now();
};

const PartyPageFile* FileFor(std::string_view target) {
  const size_t query = target.find('?');
  std::string_view path = target.substr(0, query);
  if (path == "/") path = "/index.html";
  for (size_t i = 0; i < PartyPageFileCount; ++i)
    if (path == PartyPageFiles[i].path) return &PartyPageFiles[i];
  return nullptr;
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
 public:
  HttpSession(tcp::socket&& socket, std::unique_ptr<Slot> slot)
      : stream_(std::move(socket)), slot_(std::move(slot)) {}

  void Read() {
    parser_.emplace();
    parser_->header_limit(MaxHead);
    parser_->body_limit(0);
    stream_.expires_after(HeadTime);
    auto self = shared_from_this();
    http::async_read(stream_, buffer_, *parser_, [self](beast::error_code ec, size_t) {
      if (ec == http::error::header_limit || ec == http::error::body_limit ||
          ec == http::error::buffer_overflow)
        return self->Refuse(http::status::request_header_fields_too_large);
      if (ec) return self->Shut();
      self->Handle(self->parser_->release());
    });
  }

 private:
  // A request for another host is refused: a page elsewhere cannot point its visitors'
  // browsers at the party by a name of its own (DNS rebinding).
  bool ForUs(const http::request<http::string_body>& request) const {
    return request[http::field::host] == server->host;
  }

  void Handle(http::request<http::string_body> request) {
    const std::string_view target(request.target().data(), request.target().size());
    if (!ForUs(request)) return Refuse(http::status::misdirected_request);
    if (websocket::is_upgrade(request)) {
      // Only the party page's own origin (or no browser at all) may open the socket.
      const auto originField = request[http::field::origin];
      const std::string_view origin(originField.data(), originField.size());
      if (target != "/party" || (!origin.empty() && origin != "http://" + server->host))
        return Refuse(http::status::forbidden);
      std::make_shared<WebSocketSession>(std::move(stream_), std::move(slot_))->Run(std::move(request));
      return;
    }
    if (request.method() != http::verb::get) return Refuse(http::status::method_not_allowed);
    const PartyPageFile* file = FileFor(target);
    if (!file) return Refuse(http::status::not_found);
    auto response = std::make_shared<http::response<http::string_body>>(http::status::ok, request.version());
    Headers(*response, file->type);
    response->body().assign(reinterpret_cast<const char*>(file->data), file->size);
    response->prepare_payload();
    response->keep_alive(request.keep_alive());
    Send(response);
  }

  static void Headers(http::response<http::string_body>& response, const char* type) {
    response.set(http::field::server, "Ovatium");
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("X-Frame-Options", "DENY");
    response.set("Referrer-Policy", "no-referrer");
    response.set("Content-Security-Policy",
                 "default-src 'self'; connect-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
  }

  void Refuse(http::status status) {
    auto response = std::make_shared<http::response<http::string_body>>(status, 11);
    Headers(*response, "text/plain; charset=utf-8");
    response->body() = std::string(http::obsolete_reason(status)) + "\n";
    response->prepare_payload();
    response->keep_alive(false);
    Send(response);
  }

  void Send(std::shared_ptr<http::response<http::string_body>> response) {
    stream_.expires_after(HeadTime);
    auto self = shared_from_this();
    http::async_write(stream_, *response, [self, response](beast::error_code ec, size_t) {
      if (ec || !response->keep_alive()) return self->Shut();
      self->Read();
    });
  }

  void Shut() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.close();
  }

  beast::tcp_stream stream_;
  std::unique_ptr<Slot> slot_;
  beast::flat_buffer buffer_{MaxHead + 512};
  std::optional<http::request_parser<http::string_body>> parser_;
};

void Accept() {
  server->acceptor->async_accept([](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (!ec) {
      if (server->connections >= PartyMaxConnections) {
        beast::error_code ignored;
        socket.close(ignored);   // the seventeenth waits for nothing: it is turned away at once
      } else {
        ++server->connections;
        auto slot = std::make_unique<Slot>();
        slot->held = true;
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);   // a tap is one small frame: no waiting for more
        std::make_shared<HttpSession>(std::move(socket), std::move(slot))->Read();
      }
    }
    Accept();
  });
}

}   // namespace

bool PartyServerStart(const std::string& address, uint16_t port, const std::string& host,
                      std::string& reason) {
  if (server && server->running) return true;
  if (!server) server = new Server;
  server->host = host;
  beast::error_code ec;
  net::ip::address ip =
      address.empty() ? net::ip::address(net::ip::address_v4::any()) : net::ip::make_address(address, ec);
  if (ec) ip = net::ip::address_v4::any();   // a name, not an address: every interface
  const tcp::endpoint endpoint(ip, port);
  server->acceptor.emplace(server->io);
  server->acceptor->open(endpoint.protocol(), ec);
  if (!ec) ReusePort(*server->acceptor, ec);
  if (!ec) server->acceptor->bind(endpoint, ec);
  if (ec == boost::system::errc::address_not_available) {
    // An address the phones reach this machine by that is not its own (a router's): every
    // interface, then.
    server->acceptor.emplace(server->io);
    const tcp::endpoint any(net::ip::address_v4::any(), port);
    ec = {};
    server->acceptor->open(any.protocol(), ec);
    if (!ec) ReusePort(*server->acceptor, ec);
    if (!ec) server->acceptor->bind(any, ec);
  }
  if (!ec) server->acceptor->listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    reason = "party mode cannot listen on port " + std::to_string(port) + ": " + ec.message();
    server->acceptor.reset();
    return false;
  }
  server->io.restart();
  Accept();
  server->running = true;
  server->thread = std::thread([] { server->io.run(); });
  return true;
}

void PartyServerStop() {
  if (!server || !server->running) return;
  server->running = false;
  net::post(server->io, [] {
    beast::error_code ignored;
    server->acceptor->close(ignored);
    for (auto& [id, weak] : server->sessions)
      if (auto session = weak.lock()) session->Close(websocket::close_code::going_away);
  });
  // The goodbyes get a moment to go out; then the thread stops wherever it is.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  server->io.stop();
  server->thread.join();
  server->sessions.clear();
  server->acceptor.reset();
}

void PartyServerOnEvent(void (*wake)()) {
  if (!server) server = new Server;
  server->wake = wake;
}

bool PartyServerTake(PartyEvent& event) {
  if (!server) return false;
  std::lock_guard<std::mutex> lock(server->mutex);
  if (server->inbox.empty()) return false;
  event = std::move(server->inbox.front());
  server->inbox.pop_front();
  return true;
}

bool PartyServerWait(unsigned milliseconds) {
  if (!server) return false;
  std::unique_lock<std::mutex> lock(server->mutex);
  return server->ready.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                [] { return !server->inbox.empty(); });
}

void PartyServerSend(uint32_t connection, const std::string& text) {
  if (!server || !server->running) return;
  net::post(server->io, [connection, text] {
    auto found = server->sessions.find(connection);
    if (found == server->sessions.end()) return;
    if (auto session = found->second.lock()) session->Say(text, false);
  });
}

void PartyServerBroadcast(const std::string& text) {
  if (!server || !server->running) return;
  net::post(server->io, [text] {
    server->state = text;
    for (auto& [id, weak] : server->sessions)
      if (auto session = weak.lock()) session->Say(text, true);
  });
}

void PartyServerClose(uint32_t connection) {
  if (!server || !server->running) return;
  net::post(server->io, [connection] {
    auto found = server->sessions.find(connection);
    if (found == server->sessions.end()) return;
    if (auto session = found->second.lock()) session->Close(websocket::close_code::policy_error);
  });
}

int PartyServerConnections() { return server ? server->connections.load() : 0; }
