#pragma once
// A small HTTP client: one GET at a time, with connect and receive
// time-outs and a cancel that any thread may call. WinHTTP on Windows,
// cpp-httplib natively. Plain "http://" addresses only.
//
// Cancel: the stopping thread calls Cancel(), which closes the connection
// under a GET in progress, so the GET returns at once with kCancelled; every
// later GET of the same client fails the same way without a request sent.
// The thread that runs the GET is never ended from outside.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace http {

struct Timeouts {
  int connect_milliseconds = 5000;
  int receive_milliseconds = 15000;
};

enum class Failure {
  kNone,
  kBadAddress,   // not an "http://host[:port]/..." address: nothing was sent
  kUnreachable,  // no connection (refused, no route, connect time-out)
  kNoReply,      // connected, but no whole reply before the receive time-out
  kStatus,       // a reply with a status other than 200
  kCancelled,
};

struct Reply {
  Failure failure = Failure::kNone;
  int status = 0;    // the HTTP status when a reply came
  std::string body;  // the body of a 200 reply; empty otherwise
  bool ok() const { return failure == Failure::kNone; }
};

class Client {
 public:
  virtual ~Client() = default;
  virtual Reply Get(std::string_view url) = 0;
  // Any thread, any number of times.
  virtual void Cancel() = 0;
  virtual bool Cancelled() const = 0;
};

std::unique_ptr<Client> MakeClient(const Timeouts& timeouts = {});

// The parts of an "http://" address.
struct Url {
  std::string host;
  int port = 80;
  std::string target;  // path and query, "/" at least
};
std::optional<Url> ParseUrl(std::string_view url);
// The same for a client's GET: nothing, with the reply's failure set to
// kBadAddress, for what is no address.
std::optional<Url> ParseUrlFor(std::string_view url, Reply& reply);

// Percent-escapes every byte but the unreserved ones (letters, digits,
// "-._~"), so that GBK text reaches the server as the same bytes.
std::string EscapeQueryValue(std::string_view value);

}  // namespace http
