// The client on Windows, on WinHTTP in its asynchronous mode: every call
// returns at once and its completion arrives in the status callback, which
// wakes the waiting GET. A cancel from another thread signals the GET's
// wait and closes the request's, the connection's and the session's
// handles, so the GET returns at once however long the server takes.
// (In the synchronous mode a closed handle does not end a receive that is
// blocked on every system: the GET would wait for the receive time-out.)

#include <windows.h>
// After windows.h, whose types it uses.
#include <winhttp.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

#include "platform/http/http_client.hpp"

namespace http {

namespace {

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// What one request's completions report. Held by the GET and by the
// request handle: WinHTTP's callback threads write it until the handle's
// last callback (HANDLE_CLOSING), which may come on any thread at any time
// once a cancel has closed the handle; the last of the two frees it.
struct Transfer {
  std::atomic<int> holders{2};
  void Release() {
    if (holders.fetch_sub(1) == 1) delete this;
  }
  HANDLE completed = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  DWORD status = 0;  // the callback's WINHTTP_CALLBACK_STATUS_*
  DWORD error = 0;
  DWORD count = 0;  // bytes available or read
  std::array<char, 64 * 1024> buffer{};
  ~Transfer() { CloseHandle(completed); }
};

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD length) {
  auto* transfer = reinterpret_cast<Transfer*>(context);
  if (!transfer) return;
  switch (status) {
    case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
      transfer->Release();
      return;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
      transfer->count = *static_cast<DWORD*>(info);
      break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
      transfer->count = length;
      break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
      transfer->error = static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError;
      break;
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
      break;
    default:
      return;  // no completion
  }
  transfer->status = status;
  SetEvent(transfer->completed);
}

class WinHttpClient : public Client {
 public:
  explicit WinHttpClient(const Timeouts& timeouts)
      : timeouts_(timeouts), cancel_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~WinHttpClient() override {
    CloseHandles();
    CloseHandle(cancel_);
  }

  Reply Get(std::string_view url) override {
    Reply reply;
    const std::optional<Url> parts = ParseUrlFor(url, reply);
    if (!parts) return reply;
    Transfer* transfer = Open(*parts);
    if (!transfer) {
      reply.failure = Cancelled() ? Failure::kCancelled : Failure::kUnreachable;
      return reply;
    }
    reply.failure = Exchange(*transfer, reply);
    CloseHandles();
    transfer->Release();
    if (Cancelled()) reply.failure = Failure::kCancelled;
    if (!reply.ok()) reply.body.clear();
    return reply;
  }

  void Cancel() override {
    SetEvent(cancel_);
    CloseHandles();
  }

  bool Cancelled() const override { return WaitForSingleObject(cancel_, 0) == WAIT_OBJECT_0; }

 private:
  // The session, connection and request of one GET; the request carries
  // a new transfer as its context. Nothing when cancelled or failed.
  Transfer* Open(const Url& url) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Cancelled()) return nullptr;
    session_ = WinHttpOpen(L"data-download", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                           WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC);
    if (!session_) return nullptr;
    WinHttpSetTimeouts(session_, timeouts_.connect_milliseconds, timeouts_.connect_milliseconds,
                       timeouts_.receive_milliseconds, timeouts_.receive_milliseconds);
    WinHttpSetStatusCallback(session_, OnStatus, WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                             0);
    connection_ = WinHttpConnect(session_, Widen(url.host).c_str(), static_cast<INTERNET_PORT>(url.port), 0);
    if (connection_) {
      request_ = WinHttpOpenRequest(connection_, L"GET", Widen(url.target).c_str(), nullptr, WINHTTP_NO_REFERER,
                                    WINHTTP_DEFAULT_ACCEPT_TYPES, 0);
    }
    if (!request_) {
      CloseLocked();
      return nullptr;
    }
    auto* transfer = new Transfer;
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(transfer);
    if (!WinHttpSetOption(request_, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context))) {
      delete transfer;
      CloseLocked();
      return nullptr;
    }
    return transfer;
  }

  // Waits for the completion of the call just made on the request, at most
  // `milliseconds`; false when it failed, took longer or the GET was
  // cancelled meanwhile. The wait keeps its own time-out: not every
  // WinHTTP applies its time-outs to asynchronous calls.
  bool Completed(Transfer& transfer, BOOL called, DWORD expected, int milliseconds) {
    if (!called) return false;
    const HANDLE waits[] = {transfer.completed, cancel_};
    if (WaitForMultipleObjects(2, waits, FALSE, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0) return false;
    return transfer.status == expected;
  }

  HINTERNET Request() {
    std::lock_guard<std::mutex> lock(mutex_);
    return request_;
  }

  Failure Exchange(Transfer& t, Reply& reply) {
    HINTERNET request = Request();
    const BOOL sent =
        request && WinHttpSendRequest(request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0);
    // Some WinHTTPs report the request sent only once the reply begins.
    if (!Completed(t, sent, WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE,
                   timeouts_.connect_milliseconds + timeouts_.receive_milliseconds)) {
      return t.error == ERROR_WINHTTP_CANNOT_CONNECT || t.error == ERROR_WINHTTP_NAME_NOT_RESOLVED ||
                     t.error == ERROR_WINHTTP_TIMEOUT
                 ? Failure::kUnreachable
                 : Failure::kNoReply;
    }
    const int receive = timeouts_.receive_milliseconds;
    if (!Completed(t, WinHttpReceiveResponse(request, nullptr), WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE, receive)) {
      return Failure::kNoReply;
    }
    DWORD status = 0;
    DWORD size = sizeof(status);
    WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                        &status, &size, WINHTTP_NO_HEADER_INDEX);
    reply.status = static_cast<int>(status);
    for (;;) {
      if (!Completed(t, WinHttpQueryDataAvailable(request, nullptr), WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE, receive)) {
        return Failure::kNoReply;
      }
      if (t.count == 0) break;
      const DWORD want = std::min<DWORD>(t.count, static_cast<DWORD>(t.buffer.size()));
      if (!Completed(t, WinHttpReadData(request, t.buffer.data(), want, nullptr), WINHTTP_CALLBACK_STATUS_READ_COMPLETE,
                     receive)) {
        return Failure::kNoReply;
      }
      reply.body.append(t.buffer.data(), t.count);
    }
    return status == 200 ? Failure::kNone : Failure::kStatus;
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
  HANDLE cancel_;
  std::mutex mutex_;
  HINTERNET session_ = nullptr;
  HINTERNET connection_ = nullptr;
  HINTERNET request_ = nullptr;
};

}  // namespace

std::unique_ptr<Client> MakeClient(const Timeouts& timeouts) { return std::make_unique<WinHttpClient>(timeouts); }

}  // namespace http
