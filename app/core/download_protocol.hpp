#pragma once
// What the program and a data server say to each other: the request
// texts, the reply envelope of a history file, the notice reply, and the
// texts the download shows. Portable; the data server (tools/data-server)
// builds its replies with the same routines.
//
// A history file travels as a record database under the transport
// password, its length in front (32-bit little-endian) and zero bytes up
// to a multiple of 8, the whole enciphered with DES-ECB under the history
// key. Query values are percent-escaped, so GBK text arrives as the same
// bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/config/product_config.hpp"

namespace shell {

inline constexpr std::string_view kLiveReply = "OKTavrin";  // the test reply, and the notice's end marker
inline constexpr std::string_view kTestPath = "/test.asp";
inline constexpr std::string_view kHistoryPath = "/newdata.asp";
inline constexpr std::string_view kNoticePath = "/tmpinfo.asp";
inline constexpr std::string_view kPickFivePath = "/downpl5.asp";
// A history reply of fewer bytes is a text from the server instead of a file.
inline constexpr std::size_t kMinHistoryReplyBytes = 30000;
// The configuration that also fetches the "排列5" history.
inline constexpr std::string_view kPickFiveProduct = "排列3Tavrin";

// The values of a history request, in request order.
struct HistoryRequest {
  std::string issue;    // qh: the working history's last issue
  std::string name;     // name: the product's full name
  std::string version;  // ver
};

// "/newdata.asp?qh=..&name=..&ver=..&code=..", the values escaped; `code`
// covers the values as they are (unescaped), in this order.
std::string HistoryRequestTarget(const HistoryRequest& request,
                                 const config::ExchangeSettings& s = config::DefaultExchangeSettings());
// `code` for the values of a history request.
std::string HistoryRequestCode(const HistoryRequest& request,
                               const config::ExchangeSettings& s = config::DefaultExchangeSettings());
// "/tmpinfo.asp?name=.." or "/downpl5.asp?name=..", the name escaped.
std::string NamedRequestTarget(std::string_view path, std::string_view product_full_name);

// The envelope of a database file's bytes, enciphered; and back. The
// decipher gives nothing for a reply whose length is not a multiple of 8,
// whose length field n is not 0 < n <= length - 4 with length < n + 12, or
// whose padding is not zero bytes.
std::string SealHistoryFile(std::string_view file_bytes,
                            const config::ExchangeSettings& s = config::DefaultExchangeSettings());
std::optional<std::string> OpenHistoryReply(std::string_view reply,
                                            const config::ExchangeSettings& s = config::DefaultExchangeSettings());

// The notice reply: the notice followed by the marker. A reply that holds
// the marker anywhere gives the reply less its last 8 bytes; any other
// reply gives nothing.
std::string NoticeReply(std::string_view notice);
std::optional<std::string> NoticeOfReply(std::string_view reply);

// The upgrade offer's text for the notice box: cut from the front into
// pieces of 40 bytes; the first piece and every further full piece end in
// "   \r\n", a shorter last piece that is not the first stands alone.
std::string WrapUpgradeNotice(std::string_view text);

// Texts of the download (GBK).
inline constexpr std::string_view kTipPrefix = "友情提示";
inline constexpr std::string_view kDownloadedText = "友情提示：下载完毕！";
inline constexpr std::string_view kDownloadFailedText = "友情提示：下载失败，请稍候重新下载！";
inline constexpr std::string_view kServerFaultText =
    "友情提示：数据服务器故障，请您稍后再次尝试或通过底部状态栏检查有无新版本，谢谢！";
inline constexpr std::string_view kNoNoticeText = "友情提示：没有新的消息";
inline constexpr std::string_view kPickFiveDownloadedText = "友情提示：排列5下载完毕！";
inline constexpr std::string_view kPickFiveFaultText =
    "友情提示：数据存在问题，请您稍后再次尝试或查看有无新版本，谢谢！";
inline constexpr std::string_view kConnectingLabel = "开始连接服务器";
inline constexpr std::string_view kDoneLabel = "下载完毕！";
inline constexpr std::string_view kBusyLabel = "数据服务器存在繁忙，请稍后再试。";
inline constexpr std::string_view kUpgradeWord = "立刻升级";
inline constexpr std::string_view kDownloadCaption = "下载";
inline constexpr std::string_view kAbortCaption = "中止";

// What the label shows for an outcome text that is not a success: the
// text less its first 10 bytes ("友情提示：") when it holds "友情提示",
// else the busy text. `upgrade` is set when the rest asks for an upgrade
// (the rest is then offered in the notice box instead).
std::string FailureLabel(std::string_view outcome, bool* upgrade);

}  // namespace shell
