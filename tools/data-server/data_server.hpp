#pragma once
// A small data server: answers the program's download requests from a
// published history CSV, as the program's peer does.
//
//   /test.asp      the live reply
//   /newdata.asp   qh, name, ver, code: the history file, enciphered
//   /tmpinfo.asp   name: the notice followed by the marker
//   /downpl5.asp   name: the "排列5" history file, when one is given
//
// A request with a missing value, a `code` that does not fit its values or
// a name that is no product gets 400 or 403; an unknown path 404. Every
// request is logged. Faults can be asked for, to test the program against
// a server that goes wrong.

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "app/config/product_config.hpp"
#include "platform/recorddb/record_table.hpp"

namespace data_server {

enum class Fault {
  kNone,
  kTruncate,       // the history reply cut short (its length no multiple of 8)
  kGarble,         // bytes of the history reply changed
  kMisSize,        // the length field of the envelope does not fit
  kShortHistory,   // the history less its last 20 draws
  kWrongPassword,  // the file under another password than the transport one
  kSilent,         // history requests get no answer at all
};

std::optional<Fault> ParseFault(std::string_view word);

// What one connection may take of the server. A connection carries one
// request; its reads, the whole request and its writes have their time, and
// the server serves this many connections at once (further ones wait for a
// free worker, which none holds for longer than these times allow).
struct ConnectionLimits {
  int read_milliseconds = 2000;     // between two reads of the request
  int request_milliseconds = 5000;  // from the connection to the whole request
  int write_milliseconds = 5000;    // for each write of the reply
  int connections = 256;
};

struct Options {
  std::string address = "127.0.0.1";
  int port = 0;  // 0: any free port
  std::filesystem::path history_csv;
  std::filesystem::path pick_five_csv;  // empty: none served
  std::filesystem::path notice_file;    // empty: no notice
  // History requests are answered with this text instead (a server tip).
  std::filesystem::path history_text_file;
  Fault fault = Fault::kNone;
  int delay_milliseconds = 0;  // before each history reply
  ConnectionLimits limits;
};

class Server {
 public:
  // Reads the files; nothing with `error` (UTF-8) when one cannot be read.
  static std::unique_ptr<Server> Create(const Options& options, std::string* error,
                                        const config::ExchangeSettings& s = config::DefaultExchangeSettings());
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds; the port it listens on, or -1.
  int Bind();
  // Serves until Stop (blocks).
  bool Listen();
  void Stop();
  void SetLog(std::function<void(const std::string&)> log);
  int RequestsServed() const { return served_.load(); }

 private:
  struct Impl;
  explicit Server(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::atomic<int> served_{0};
};

// The command line: data-server --history CSV [--address A] [--port P]
// [--notice FILE] [--pick-five CSV] [--history-text FILE] [--fault F]
// [--delay-ms N]. Prints "listening on A:P" once ready.
int Run(int argc, const char* const* argv);

}  // namespace data_server
