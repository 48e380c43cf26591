/*
 * Serves product history tables over HTTP as enciphered database files, and can spoil, delay or
 * withhold the replies on request. Run turns the command line into Options, Server::Create loads
 * the input files and registers the routes, and then Bind must come before Listen, which blocks
 * until Stop. LimitedServer hands each accepted connection to a GrowingPool worker, which wraps
 * the socket in a LimitedStream and answers one request. Handlers share the Impl: its loaded data
 * stays fixed while serving, HistoryReply fills a reply cache under a mutex, and an atomic flag
 * lets Stop wake handlers that are waiting.
 */
#include "tools/data-server/data_server.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

#include "app/config/product_config.hpp"
#include "app/core/download_protocol.hpp"
#include "platform/fileio/fileio.hpp"
#include "platform/recorddb/database_file.hpp"
#include "tools/common/command_line.hpp"
#include "tools/make-data/make_data.hpp"

namespace data_server {

namespace fs = std::filesystem;

// The match is exact and case-sensitive. "none" gives Fault::kNone, while an unknown word gives
// nullopt, so a caller can tell "no fault" from a typing error.
std::optional<Fault> ParseFault(std::string_view word) {
  // A new word needs the array size raised too, and its own place in the usage text in Run, which
  // is written out separately.
  static constexpr std::array<std::pair<std::string_view, Fault>, 7> kWords = {{
      {"none", Fault::kNone},
      {"truncate", Fault::kTruncate},
      {"garble", Fault::kGarble},
      {"mis-size", Fault::kMisSize},
      {"short-history", Fault::kShortHistory},
      {"wrong-password", Fault::kWrongPassword},
      {"silent", Fault::kSilent},
  }};
  for (const auto& [w, fault] : kWords) {
    if (word == w) return fault;
  }
  return std::nullopt;
}

namespace {

// A history CSV as the program's database holds it, through the data tool.
std::optional<recorddb::RecordTable> ReadHistoryCsv(const fs::path& csv_file, std::string* error) {
  const std::optional<std::string> csv = fileio::ReadWholeFile(csv_file);
  if (!csv) {
    *error = "cannot read " + tools::PathText(csv_file);
    return std::nullopt;
  }
  recorddb::RecordTable table;
  const make_data::Result read = make_data::ReadHistoryCsv(*csv, 0, table);
  // The path goes in front of the message because Create reads up to two CSV files through this
  // function and the caller prints only this text.
  if (read.exit_code != 0) {
    *error = tools::PathText(csv_file) + ": " + read.message;
    return std::nullopt;
  }
  return table;
}

std::optional<std::string> ReadText(const fs::path& file, std::string* error) {
  const std::optional<std::string> bytes = fileio::ReadWholeFile(file);
  if (!bytes) {
    *error = "cannot read " + tools::PathText(file);
    return std::nullopt;
  }
  return tools::CommandLineText(*bytes);
}

// (<thread> brings the clocks: <chrono> itself does not build for GBK text.)
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// One connection's socket under its time limits: each read must come
// within the read time-out and the whole request within the request's
// time, each write within the write time-out. A peer that trickles bytes
// or sends nothing is cut off, never held on to.
class LimitedStream : public httplib::Stream {
 public:
  // The request's deadline is fixed here, when a worker takes the connection up, so time spent
  // queued in the pool does not count against it.
  LimitedStream(int sock, const ConnectionLimits& limits)
      : sock_(sock), limits_(limits), request_end_(Clock::now() + Milliseconds(limits.request_milliseconds)) {}

  bool is_readable() const override {
    // Bytes already buffered count as readable even after the deadline. Polling the socket alone
    // would miss them.
    return pending_ < filled_ || Wait(POLLIN, Milliseconds(limits_.read_milliseconds), request_end_);
  }
  bool is_writable() const override {
    // Writes have no overall deadline: time_point::max() leaves only the write time-out, counted
    // afresh for each call.
    return Wait(POLLOUT, Milliseconds(limits_.write_milliseconds), Clock::time_point::max());
  }

  ssize_t read(char* out, std::size_t size) override {
    // The socket is read only when the buffer is used up, so a caller that asks for one byte at a
    // time does not cost a system call per byte.
    if (pending_ == filled_) {
      if (!Wait(POLLIN, Milliseconds(limits_.read_milliseconds), request_end_)) return -1;
      ssize_t got = 0;
      do {
        got = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
      } while (got < 0 && errno == EINTR);
      // Zero means the peer closed its side, a negative value an error. The buffer marks are left
      // equal, so it still counts as empty.
      if (got <= 0) return got;
      pending_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    // May return fewer bytes than asked for: with 300 bytes buffered and 100 already taken, a read
    // of 1000 gives 200.
    const std::size_t n = std::min(size, filled_ - pending_);
    std::copy_n(buffer_.data() + pending_, n, out);
    pending_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* data, std::size_t size) override {
    if (!is_writable()) return -1;
    ssize_t sent = 0;
    do {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it SIGPIPE
      // would end the whole process. The count sent may be less than size, and the caller has to
      // send the rest.
      sent = ::send(sock_, data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(::getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(::getsockname, ip, port); }
  int socket() const override { return sock_; }

 private:
  // Whether the socket is ready for `events` within `timeout` and before `end`.
  bool Wait(short events, Milliseconds timeout, Clock::time_point end) const {
    // The earlier limit wins. With a 3000 ms read time-out and a request that has 2000 ms left,
    // the wait is 2000 ms.
    const Clock::time_point limit = std::min(end, Clock::now() + timeout);
    for (;;) {
      // Worked out again on each pass, so a signal that interrupts poll does not lengthen the
      // wait. Less than a whole millisecond rounds down to 0 and counts as timed out.
      const auto left = std::chrono::duration_cast<Milliseconds>(limit - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fd{sock_, events, 0};
      const int ready = ::poll(&fd, 1, static_cast<int>(left));
      // Poll also reports hang-ups and socket errors as ready; the recv or send that follows then
      // returns the actual outcome.
      if (ready > 0) return true;
      if (ready == 0 || errno != EINTR) return false;
    }
  }

  // Takes getpeername or getsockname, which share a signature. If the call fails or the family is
  // neither IPv4 nor IPv6, ip stays empty and port 0.
  template <typename Name>
  void Address(Name name, std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    ip.clear();
    port = 0;
    if (name(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
      const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
      ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof(text));
      port = ntohs(v4->sin_port);
    } else if (address.ss_family == AF_INET6) {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
      ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof(text));
      port = ntohs(v6->sin6_port);
    }
    ip = text;
  }

  int sock_;
  ConnectionLimits limits_;
  Clock::time_point request_end_;
  std::array<char, 4096> buffer_{};
  // The unread bytes are buffer_[pending_, filled_); equal marks mean there are none.
  std::size_t pending_ = 0, filled_ = 0;
};

// Workers for the connections, started as they are needed up to a bound:
// most of the time a handful serve, and a crowd of slow peers does not
// keep one request waiting while the bound is not reached.
class GrowingPool : public httplib::TaskQueue {
 public:
  explicit GrowingPool(int most) : most_(static_cast<std::size_t>(most)) {}
  ~GrowingPool() override = default;

  void enqueue(std::function<void()> job) override {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    // Compares with the whole queue, not just the new job, because a notified worker stays counted
    // as idle until it wakes. With one idle worker and two jobs arriving quickly, the first job (1
    // < 1 is false) notifies it and the second (1 < 2) starts another thread. At the bound, the
    // job waits in the queue for whichever worker is free next.
    if (idle_ < jobs_.size() && workers_.size() < most_) {
      workers_.emplace_back([this] { Work(); });
    } else {
      ready_.notify_one();
    }
  }

  void shutdown() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    // The joins happen without the lock, since workers need it to finish. No enqueue may follow,
    // as it could change workers_ during this loop.
    for (std::thread& worker : workers_) worker.join();
  }

 private:
  void Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ++idle_;
      // The predicate is tested before sleeping, so a new worker takes its queued job at once
      // without needing a notification.
      ready_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
      --idle_;
      // An empty queue here means the pool is stopping. Jobs still queued at shutdown are run
      // before the workers leave.
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      // The job runs unlocked; otherwise the workers would serve one connection at a time and
      // enqueue would block.
      lock.unlock();
      job();
      lock.lock();
    }
  }

  const std::size_t most_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

// cpp-httplib's server with every connection under its limits: one request
// per connection (the program opens one for each), so no connection waits
// idle for a next one, and a worker for every connection the server holds
// at once, so a slow peer holds only its own.
class LimitedServer : public httplib::Server {
 public:
  explicit LimitedServer(const ConnectionLimits& limits) : limits_(limits) {
    // The library calls this when listening starts and owns the pool it gets. The bound is
    // captured by value.
    new_task_queue = [workers = limits.connections] { return new GrowingPool(workers); };
  }

  // The library listens with a backlog of 5: a crowd of connections would
  // wait for SYN retries before the accept loop even saw them. Listening
  // again on the bound socket only sets the backlog anew.
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

 private:
  // Runs on a pool worker and owns the socket: this override replaces the library's own, so it
  // must do the closing as well.
  bool process_and_close_socket(int sock) override {
    bool served = false;
    {
      LimitedStream stream(sock, limits_);
      bool closed = false;
      // The `true` asks for the connection to be closed after this request, which is what limits
      // it to one.
      served = process_request(stream, true, closed, nullptr);
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
  }

  ConnectionLimits limits_;
};

bool IsProductName(std::string_view name) {
  for (std::string_view product : config::kProductNames) {
    if (name == product) return true;
  }
  return false;
}

}  // namespace

// The handlers capture `this`, so an Impl must stay at one address; Server holds it by unique_ptr.
struct Server::Impl {
  Options options;
  config::ExchangeSettings settings;
  recorddb::RecordTable history;
  // Without a value, the pick-five route answers 404.
  std::optional<recorddb::RecordTable> pick_five;
  std::string notice;
  // When set, it is sent as plain text in place of the sealed history, so of the faults only
  // kSilent still affects the history route.
  std::optional<std::string> history_text;
  LimitedServer http;
  explicit Impl(const Options& o) : options(o), http(o.limits) {}
  std::atomic<bool> stopping{false};
  std::function<void(const std::string&)> log;
  std::mutex mutex;
  std::map<std::pair<std::string, int>, std::string> sealed;  // by product name and history

  // The reply of a history file for `name`: under the transport password,
  // enciphered, with the fault asked for.
  std::string HistoryReply(const std::string& name, bool five) {
    // Held during the sealing too, so simultaneous first requests build a reply once, and the
    // string is copied out before anyone else can touch the map.
    std::lock_guard<std::mutex> lock(mutex);
    std::string& reply = sealed[{name, five ? 5 : 3}];
    if (!reply.empty()) return reply;
    recorddb::RecordTable table = five ? *pick_five : history;
    if (options.fault == Fault::kShortHistory) {
      // Drops rows from the end, at most as many as there are: 100 rows lose rows 80 to 99, and 12
      // rows lose all 12. The change is made to the local copy of the table.
      const std::size_t drop = std::min<std::size_t>(20, table.record_count());
      for (std::size_t r = table.record_count() - drop; r < table.record_count(); ++r) table.SetDeleted(r, true);
      table.Purge();
    }
    const std::string password = options.fault == Fault::kWrongPassword ? config::BuildDatabasePassword()
                                                                        : config::TransportPassword(name, settings);
    std::string file = recorddb::EncodeDatabase(table, recorddb::MakeCredentials(password));
    reply = shell::SealHistoryFile(file, settings);
    switch (options.fault) {
      case Fault::kTruncate:
        reply.resize(reply.size() - 5);
        break;
      case Fault::kGarble:
        // The length stays the same and only the content changes: a 3000-byte reply is altered at
        // offsets 1000, 1997 and 2994. XOR with a non-zero value changes every byte it touches.
        for (std::size_t i = reply.size() / 3; i < reply.size(); i += 997)
          reply[i] = static_cast<char>(reply[i] ^ 0x5A);
        break;
      case Fault::kMisSize:
        // An envelope whose length field claims 64 bytes more than it holds.
        {
          const std::string longer = std::string(file) + std::string(64, '\0');
          std::string sealed_longer = shell::SealHistoryFile(longer, settings);
          // At this point reply still holds the ordinary envelope, so the cut gives the ordinary
          // length and the fault shows only inside the envelope.
          reply = sealed_longer.substr(0, reply.size());
        }
        break;
      default:
        break;
    }
    return reply;
  }

  // Sleeps in steps of 20 ms so that a stop is noticed soon. Times round up to a whole step: 50 ms
  // sleeps three times, about 60 ms, and 0 does not sleep.
  void Wait(int milliseconds) {
    for (int waited = 0; waited < milliseconds && !stopping.load(); waited += 20) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  void Install() {
    http.Get(std::string(shell::kTestPath), [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(shell::kLiveReply), "text/plain");
    });
    http.Get(std::string(shell::kHistoryPath), [this](const httplib::Request& req, httplib::Response& res) {
      // Checks run from cheap to specific: a missing parameter or an unknown product gives 400,
      // and only a well-formed request has its code compared, giving 403 on a mismatch.
      for (const char* key : {"qh", "name", "ver", "code"}) {
        if (!req.has_param(key)) {
          res.status = 400;
          return;
        }
      }
      shell::HistoryRequest request{req.get_param_value("qh"), req.get_param_value("name"), req.get_param_value("ver")};
      if (!IsProductName(request.name)) {
        res.status = 400;
        return;
      }
      if (req.get_param_value("code") != shell::HistoryRequestCode(request, settings)) {
        res.status = 403;
        return;
      }
      if (options.fault == Fault::kSilent) {
        // Holds the connection without a byte until the server stops.
        Wait(24 * 3600 * 1000);
        res.status = 503;
        return;
      }
      Wait(options.delay_milliseconds);
      if (history_text) {
        res.set_content(*history_text, "text/plain");
        return;
      }
      res.set_content(HistoryReply(request.name, false), "application/octet-stream");
    });
    http.Get(std::string(shell::kNoticePath), [this](const httplib::Request& req, httplib::Response& res) {
      if (!req.has_param("name") || !IsProductName(req.get_param_value("name"))) {
        res.status = 400;
        return;
      }
      res.set_content(notice.empty() ? std::string() : shell::NoticeReply(notice), "text/plain");
    });
    // Needs only a known product name; the request code, the delay and the silent fault belong to
    // the history route.
    http.Get(std::string(shell::kPickFivePath), [this](const httplib::Request& req, httplib::Response& res) {
      if (!req.has_param("name") || !IsProductName(req.get_param_value("name"))) {
        res.status = 400;
        return;
      }
      if (!pick_five) {
        res.status = 404;
        return;
      }
      res.set_content(HistoryReply(req.get_param_value("name"), true), "application/octet-stream");
    });
    // Called on the worker threads, so several lines may be logged at the same time.
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      if (!log) return;
      log(req.remote_addr + " " + req.method + " " + req.target + " -> " + std::to_string(res.status) + " (" +
          std::to_string(res.body.size()) + " bytes)");
    });
  }
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() { Stop(); }

// Returns null with *error filled in if any named file cannot be loaded; error must not be null.
// The files are read once here, so later edits to them are not picked up.
std::unique_ptr<Server> Server::Create(const Options& options, std::string* error, const config::ExchangeSettings& s) {
  auto impl = std::make_unique<Impl>(options);
  impl->settings = s;
  std::optional<recorddb::RecordTable> history = ReadHistoryCsv(options.history_csv, error);
  if (!history) return nullptr;
  impl->history = std::move(*history);
  if (!options.pick_five_csv.empty()) {
    impl->pick_five = ReadHistoryCsv(options.pick_five_csv, error);
    if (!impl->pick_five) return nullptr;
  }
  std::optional<std::string> notice;
  // An empty path means the option was not given and skips the read; a path that was given but
  // cannot be read is a failure.
  if (!options.notice_file.empty() && !(notice = ReadText(options.notice_file, error))) return nullptr;
  impl->notice = notice.value_or("");
  if (!options.history_text_file.empty() && !(impl->history_text = ReadText(options.history_text_file, error))) {
    return nullptr;
  }
  impl->Install();
  return std::unique_ptr<Server>(new Server(std::move(impl)));
}

// Returns the port actually bound, which matters when port 0 lets the system choose one, or a
// negative value on failure.
int Server::Bind() {
  const Options& o = impl_->options;
  const int port = o.port == 0 ? impl_->http.bind_to_any_port(o.address)
                               : (impl_->http.bind_to_port(o.address, o.port) ? o.port : -1);
  if (port > 0) impl_->http.WidenBacklog();
  return port;
}

bool Server::Listen() { return impl_->http.listen_after_bind(); }

void Server::Stop() {
  // Set before the listener is stopped: Listen returns only after the workers are joined, and a
  // handler still in Wait would hold that up. The flag is never cleared, so later waits end at
  // once.
  impl_->stopping.store(true);
  impl_->http.stop();
}

// To be called before Listen, since the assignment takes no lock. The callback must be callable
// from several threads at once. Requests are counted in served_ only once a log is set.
void Server::SetLog(std::function<void(const std::string&)> log) {
  impl_->log = [this, log = std::move(log)](const std::string& line) {
    served_.fetch_add(1);
    log(line);
  };
}

// Exit codes: 0 for help or a normal end, 2 for a wrong command line, 1 when loading, binding or
// listening fails.
int Run(int argc, const char* const* argv) {
  static constexpr std::string_view kFlags[] = {"--help"};
  static constexpr std::string_view kValued[] = {"--address",   "--port",         "--history", "--notice",
                                                 "--pick-five", "--history-text", "--fault",   "--delay-ms"};
  constexpr const char* kUsage =
      "usage: data-server --history CSV [--address A] [--port P] [--notice FILE] [--pick-five CSV]\n"
      "                   [--history-text FILE] [--fault none|truncate|garble|mis-size|short-history|"
      "wrong-password|silent] [--delay-ms N]\n";
  tools::Arguments arguments;
  std::string error;
  if (!tools::SplitArguments(argc, argv, kFlags, kValued, arguments, error) || !arguments.positional.empty()) {
    // An empty error means the split itself succeeded and a stray positional argument was the
    // reason.
    std::fprintf(stderr, "data-server: %s\n%s", error.empty() ? "unexpected argument" : error.c_str(), kUsage);
    return 2;
  }
  Options options;
  for (const auto& [option, value] : arguments.options) {
    if (option == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const std::string v(value);
    if (option == "--address") options.address = v;
    if (option == "--history") options.history_csv = v;
    if (option == "--notice") options.notice_file = v;
    if (option == "--pick-five") options.pick_five_csv = v;
    if (option == "--history-text") options.history_text_file = v;
    if (option == "--port" || option == "--delay-ms") {
      const std::optional<int> n = tools::ParseWholeNumber(value);
      // Zero is accepted for both: port 0 asks for any free port, and a delay of 0 means none.
      // Only the port has an upper bound here.
      if (!n || *n < 0 || (option == "--port" && *n > 65535)) {
        std::fprintf(stderr, "data-server: %s wants a whole number%s, not %s\n", std::string(option).c_str(),
                     option == "--port" ? " up to 65535" : "", v.c_str());
        return 2;
      }
      (option == "--port" ? options.port : options.delay_milliseconds) = *n;
    }
    if (option == "--fault") {
      const std::optional<Fault> fault = ParseFault(value);
      if (!fault) {
        std::fprintf(stderr, "data-server: unknown fault %s\n%s", v.c_str(), kUsage);
        return 2;
      }
      options.fault = *fault;
    }
  }
  // Checked after the loop, so --help works without --history.
  if (options.history_csv.empty()) {
    std::fprintf(stderr, "data-server: --history is missing\n%s", kUsage);
    return 2;
  }
  std::unique_ptr<Server> server = Server::Create(options, &error);
  if (!server) {
    std::fprintf(stderr, "data-server: %s\n", error.c_str());
    return 1;
  }
  server->SetLog([](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  });
  const int port = server->Bind();
  if (port < 0) {
    std::fprintf(stderr, "data-server: cannot listen on %s:%d\n", options.address.c_str(), options.port);
    return 1;
  }
  // Gives the real port, so a caller that passed --port 0 can learn it. The flush matters because
  // output to a pipe is buffered and Listen then blocks. Connections made from now on wait in the
  // backlog until Listen accepts them.
  std::printf("listening on %s:%d\n", options.address.c_str(), port);
  std::fflush(stdout);
  return server->Listen() ? 0 : 1;
}

}  // namespace data_server
