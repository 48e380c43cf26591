// The client on Windows, on WinHTTP in its synchronous mode. A cancel from
// another thread closes the request's and the connection's handles, which
// makes the call blocked on them return with an error at once.

#include <windows.h>
#include <winhttp.h>

#include <mutex>

#include "platform/http/http_client.hpp"

namespace http {

namespace {

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

class WinHttpClient : public Client {
 public:
  explicit WinHttpClient(const Timeouts& timeouts) : timeouts_(timeouts) {}
  ~WinHttpClient() override { CloseHandles(); }

  Reply Get(std::string_view url) override {
    Reply reply;
    const std::optional<Url> parts = ParseUrl(url);
    if (!parts) {
      reply.failure = Failure::kBadAddress;
      return reply;
    }
    HINTERNET request = Open(*parts);
    if (!request) {
      reply.failure = Cancelled() ? Failure::kCancelled : Failure::kUnreachable;
      return reply;
    }
    const bool sent = WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0);
    const DWORD send_error = sent ? 0 : GetLastError();
    if (sent && WinHttpReceiveResponse(request, nullptr)) {
      DWORD status = 0;
      DWORD size = sizeof(status);
      WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                          &status, &size, WINHTTP_NO_HEADER_INDEX);
      reply.status = static_cast<int>(status);
      bool whole = true;
      for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) {
          whole = false;
          break;
        }
        if (available == 0) break;
        const std::size_t at = reply.body.size();
        reply.body.resize(at + available);
        DWORD read = 0;
        if (!WinHttpReadData(request, reply.body.data() + at, available, &read)) {
          whole = false;
          break;
        }
        reply.body.resize(at + read);
        if (Cancelled()) break;
      }
      if (!whole) reply.failure = Failure::kNoReply;
    } else {
      const DWORD error = sent ? GetLastError() : send_error;
      reply.failure = error == ERROR_WINHTTP_CANNOT_CONNECT || error == ERROR_WINHTTP_NAME_NOT_RESOLVED ||
                              (!sent && error == ERROR_WINHTTP_TIMEOUT)
                          ? Failure::kUnreachable
                          : Failure::kNoReply;
    }
    CloseHandles();
    if (Cancelled()) {
      reply.failure = Failure::kCancelled;
    } else if (reply.ok() && reply.status != 200) {
      reply.failure = Failure::kStatus;
    }
    if (!reply.ok()) reply.body.clear();
    return reply;
  }

  void Cancel() override {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    CloseLocked();
  }

  bool Cancelled() const override {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
  }

 private:
  HINTERNET Open(const Url& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return nullptr;
    session_ =
        WinHttpOpen(L"data-download", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
    if (!session_) return nullptr;
    WinHttpSetTimeouts(session_, timeouts_.connect_milliseconds, timeouts_.connect_milliseconds,
                       timeouts_.receive_milliseconds, timeouts_.receive_milliseconds);
    connection_ = WinHttpConnect(session_, Widen(url.host).c_str(), static_cast<INTERNET_PORT>(url.port), 0);
    if (connection_) {
      request_ = WinHttpOpenRequest(connection_, L"GET", Widen(url.target).c_str(), nullptr, WINHTTP_NO_REFERER,
                                    WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
    }
    if (!request_) CloseLocked();
    return request_;
  }

  void CloseHandles() {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseLocked();
  }

  void CloseLocked() {
    for (HINTERNET* h : {&request_, &connection_, &session_}) {
      if (*h) WinHttpCloseHandle(*h);
      *h = nullptr;
    }
  }

  Timeouts timeouts_;
  mutable std::mutex mutex_;
  bool cancelled_ = false;
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
  HINTERNET request_ = nullptr;
};

}  // namespace

std::unique_ptr<Client> MakeClient(const Timeouts& timeouts) { return std::make_unique<WinHttpClient>(timeouts); }

}  // namespace http
