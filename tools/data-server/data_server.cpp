#include "tools/data-server/data_server.hpp"

#include <httplib.h>

#include <array>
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

std::optional<Fault> ParseFault(std::string_view word) {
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

bool IsProductName(std::string_view name) {
  for (std::string_view product : config::kProductNames) {
    if (name == product) return true;
  }
  return false;
}

}  // namespace

struct Server::Impl {
  Options options;
  config::ExchangeSettings settings;
  recorddb::RecordTable history;
  std::optional<recorddb::RecordTable> pick_five;
  std::string notice;
  std::optional<std::string> history_text;
  httplib::Server http;
  std::atomic<bool> stopping{false};
  std::function<void(const std::string&)> log;
  std::mutex mutex;
  std::map<std::pair<std::string, int>, std::string> sealed;  // by product name and history

  // The reply of a history file for `name`: under the transport password,
  // enciphered, with the fault asked for.
  std::string HistoryReply(const std::string& name, bool five) {
    std::lock_guard<std::mutex> lock(mutex);
    std::string& reply = sealed[{name, five ? 5 : 3}];
    if (!reply.empty()) return reply;
    recorddb::RecordTable table = five ? *pick_five : history;
    if (options.fault == Fault::kShortHistory) {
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
        for (std::size_t i = reply.size() / 3; i < reply.size(); i += 997)
          reply[i] = static_cast<char>(reply[i] ^ 0x5A);
        break;
      case Fault::kMisSize:
        // An envelope whose length field claims 64 bytes more than it holds.
        {
          const std::string longer = std::string(file) + std::string(64, '\0');
          std::string sealed_longer = shell::SealHistoryFile(longer, settings);
          reply = sealed_longer.substr(0, reply.size());
        }
        break;
      default:
        break;
    }
    return reply;
  }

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
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      if (!log) return;
      log(req.remote_addr + " GET " + req.target + " -> " + std::to_string(res.status) + " (" +
          std::to_string(res.body.size()) + " bytes)");
    });
  }
};

Server::Server(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Server::~Server() { Stop(); }

std::unique_ptr<Server> Server::Create(const Options& options, std::string* error, const config::ExchangeSettings& s) {
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  impl->settings = s;
  std::optional<recorddb::RecordTable> history = ReadHistoryCsv(options.history_csv, error);
  if (!history) return nullptr;
  impl->history = std::move(*history);
  if (!options.pick_five_csv.empty()) {
    impl->pick_five = ReadHistoryCsv(options.pick_five_csv, error);
    if (!impl->pick_five) return nullptr;
  }
  std::optional<std::string> notice;
  if (!options.notice_file.empty() && !(notice = ReadText(options.notice_file, error))) return nullptr;
  impl->notice = notice.value_or("");
  if (!options.history_text_file.empty() && !(impl->history_text = ReadText(options.history_text_file, error))) {
    return nullptr;
  }
  impl->Install();
  return std::unique_ptr<Server>(new Server(std::move(impl)));
}

int Server::Bind() {
  if (impl_->options.port == 0) return impl_->http.bind_to_any_port(impl_->options.address);
  return impl_->http.bind_to_port(impl_->options.address, impl_->options.port) ? impl_->options.port : -1;
}

bool Server::Listen() { return impl_->http.listen_after_bind(); }

void Server::Stop() {
  impl_->stopping.store(true);
  impl_->http.stop();
}

void Server::SetLog(std::function<void(const std::string&)> log) {
  impl_->log = [this, log = std::move(log)](const std::string& line) {
    served_.fetch_add(1);
    log(line);
  };
}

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
  std::printf("listening on %s:%d\n", options.address.c_str(), port);
  std::fflush(stdout);
  return server->Listen() ? 0 : 1;
}

}  // namespace data_server
