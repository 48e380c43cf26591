// The client natively, on cpp-httplib.

#include <httplib.h>

#include <atomic>
#include <mutex>

#include "platform/http/http_client.hpp"

namespace http {

namespace {

// Each GET uses its own httplib client on the stack, and current_ lends it to Cancel for the
// length of the request. The mutex guards both current_ and cancelled_, and nothing resets
// cancelled_.
class HttplibClient : public Client {
 public:
  explicit HttplibClient(const Timeouts& timeouts) : timeouts_(timeouts) {}

  Reply Get(std::string_view url) override {
    Reply reply;
    const std::optional<Url> parts = ParseUrlFor(url, reply);
    if (!parts) return reply;
    httplib::Client client(parts->host, parts->port);
    // httplib takes seconds and microseconds: 1500 ms becomes 1 and 500000.
    client.set_connection_timeout(timeouts_.connect_milliseconds / 1000, timeouts_.connect_milliseconds % 1000 * 1000);
    client.set_read_timeout(timeouts_.receive_milliseconds / 1000, timeouts_.receive_milliseconds % 1000 * 1000);
    client.set_keep_alive(false);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Tested under the same lock that publishes current_, so a cancel is either seen here or
      // finds a client to stop.
      if (cancelled_) {
        reply.failure = Failure::kCancelled;
        return reply;
      }
      current_ = &client;
    }
    // The progress callback ends a body in transfer at the next piece.
    httplib::Result result = client.Get(parts->target, [this](std::uint64_t, std::uint64_t) { return !Cancelled(); });
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Must happen before the local client is destroyed, or a later Cancel would call stop on a
      // dead object.
      current_ = nullptr;
    }
    // Asked before the result, because a stopped request also looks like a failed one. A reply
    // that completed just as the cancel came is dropped too.
    if (Cancelled()) {
      reply.failure = Failure::kCancelled;
    } else if (!result) {
      const httplib::Error error = result.error();
      reply.failure = error == httplib::Error::Connection || error == httplib::Error::ConnectionTimeout
                          ? Failure::kUnreachable
                          : Failure::kNoReply;
    } else {
      reply.status = result->status;
      if (result->status == 200) {
        reply.body = std::move(result->body);
      } else {
        reply.failure = Failure::kStatus;
      }
    }
    return reply;
  }

  void Cancel() override {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    // Shuts the socket under a request in flight: its read returns at once.
    if (current_) current_->stop();
  }

  bool Cancelled() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
  }

 private:
  Timeouts timeouts_;
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  httplib::Client* current_ = nullptr;
};

}  // namespace

std::unique_ptr<Client> MakeClient(const Timeouts& timeouts) { return std::make_unique<HttplibClient>(timeouts); }

}  // namespace http
