/*
 * Reads whole files, and replaces them by filling a temporary file beside the target and moving it
 * into place. A write finds the real target behind any link, writes, flushes, syncs if asked,
 * closes and only then moves, so partial content does not appear under the target's name. Until
 * the move has succeeded, a failure after the temporary file is opened removes it again.
 * TemporaryBeside and IsTemporaryFileOf share one name pattern and must change together.
 */
#include "platform/fileio/fileio.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "platform/fileio/disk_steps.hpp"
#include "platform/fileio/replace.hpp"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define FILEIO_FILENO _fileno
#define FILEIO_SYNC _commit
#define FILEIO_GETPID _getpid
#else
#include <unistd.h>
#define FILEIO_FILENO fileno
#define FILEIO_SYNC fsync
#define FILEIO_GETPID getpid
#endif

namespace fileio {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
  // Drops the result of fclose, so a write that must know it releases the handle and closes it
  // itself.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File Open(const fs::path& file, const char* mode) {
#ifdef _WIN32
  std::wstring wmode(mode, mode + std::char_traits<char>::length(mode));
  return File(_wfopen(file.c_str(), wmode.c_str()));
#else
  return File(std::fopen(file.c_str(), mode));
#endif
}

constexpr std::string_view kTemporaryMark = ".tmp";

// "<file>.tmp<pid>-<n>": unique among the processes writing at the same
// time, and recognisable by IsTemporaryFileOf once its writer is gone.
fs::path TemporaryBeside(const fs::path& file) {
  // Shared by all threads of the process, so two of them writing one file get different numbers,
  // such as .tmp1234-0 and .tmp1234-1.
  static std::atomic<unsigned> counter{0};
  fs::path tmp = file;
  tmp += std::string(kTemporaryMark) + std::to_string(FILEIO_GETPID()) + "-" + std::to_string(counter++);
  return tmp;
}

// Falls back to EIO because a code of 0 would read as success. Call it right after the failing
// call, before another can change errno.
std::error_code LastError() { return std::error_code(errno ? errno : EIO, std::generic_category()); }

thread_local DiskStepHook disk_step_hook;

// Puts the content of an open file on the disk.
std::error_code SyncFile(std::FILE* f, const fs::path& file) {
  if (std::error_code injected = detail::BeforeDiskStep(DiskStep::kSyncFile, file)) return injected;
  errno = 0;
  return FILEIO_SYNC(FILEIO_FILENO(f)) == 0 ? std::error_code() : LastError();
}

}  // namespace

// The initialiser saves the old hook before the body replaces it. Scopes must end in reverse
// order, on the thread that made them.
ScopedDiskStepHook::ScopedDiskStepHook(DiskStepHook hook) : previous_(std::move(disk_step_hook)) {
  disk_step_hook = std::move(hook);
}

ScopedDiskStepHook::~ScopedDiskStepHook() { disk_step_hook = std::move(previous_); }

std::error_code detail::BeforeDiskStep(DiskStep step, const fs::path& path) {
  return disk_step_hook ? disk_step_hook(step, path) : std::error_code();
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  File f = Open(file, "rb");
  if (!f) return std::nullopt;
  // Read straight into a string of the file's size, then on to the end,
  // should the file have grown meanwhile.
  std::error_code ignored;
  const std::uintmax_t size = fs::file_size(file, ignored);
  // Starts empty when the size is unknown or above 1 GiB; the loop below then reads everything.
  std::string bytes(size == static_cast<std::uintmax_t>(-1) || size > (1u << 30) ? 0 : size, '\0');
  // Cuts the string to the bytes really read, should the file have shrunk.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f.get()));
  char buffer[1 << 16];
  std::size_t n;
  while (!std::ferror(f.get()) && (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  // After a read error the part already read is discarded, not passed off as the file.
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::error_code& error, Flush flush) {
  error.clear();
  // A link stays a link: its target is what changes.
  const std::optional<fs::path> target = detail::ReplacedFile(file, error);
  if (!target) return false;
  const fs::path tmp = TemporaryBeside(*target);
  // Needs the file closed first, as Windows does not remove one that is open this way. The outcome
  // of the removal is ignored so that error keeps the first cause.
  const auto give_up = [&](std::error_code why) {
    error = why;
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  };
  File f = Open(tmp, "wb");
  if (!f) {
    error = LastError();
    return false;
  }
  errno = 0;
  // The flush hands the stdio buffer to the system; the sync below covers only what has left that
  // buffer.
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size() || std::fflush(f.get()) != 0) {
    // Taken before the close, which may change errno.
    const std::error_code why = LastError();
    f.reset();
    return give_up(why);
  }
  if (flush == Flush::kToDisk) {
    if (const std::error_code why = SyncFile(f.get(), tmp)) {
      f.reset();
      return give_up(why);
    }
  }
  // A file system may report a failed write only when the file is closed.
  if (std::fclose(f.release()) != 0) return give_up(LastError());
  std::error_code moved;
  if (!detail::MoveOver(tmp, *target, flush == Flush::kToDisk, moved)) return give_up(moved);
  error = moved;  // set only when the folder sync after the move failed
  return true;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  std::error_code error;
  return WriteFileAtomically(file, bytes, error);
}

bool IsTemporaryFileOf(const fs::path& name, const fs::path& file_name) {
  const auto& candidate = name.native();
  const auto& base = file_name.native();
  // The length check leaves at least one character after the mark, so the loop below can index
  // without a bounds check.
  if (base.empty() || candidate.size() <= base.size() + kTemporaryMark.size() ||
      candidate.compare(0, base.size(), base) != 0) {
    return false;
  }
  std::size_t at = base.size();
  for (char c : kTemporaryMark) {
    if (candidate[at++] != static_cast<fs::path::value_type>(c)) return false;
  }
  // <pid>-<n>: two runs of digits around one dash.
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < candidate.size() && candidate[at] >= '0' && candidate[at] <= '9') ++at;
    return at > start;
  };
  // Runs left to right, each part moving `at` on: in "3d.dat.tmp12-7" it passes 12, the dash and
  // 7, then requires the end.
  return digits() && at < candidate.size() && candidate[at++] == '-' && digits() && at == candidate.size();
}

bool CopyFileReplacing(const fs::path& source, const fs::path& target, Flush flush) {
  std::optional<std::string> bytes = ReadWholeFile(source);
  std::error_code error;
  // An unreadable source stops here, before the target is touched.
  return bytes && WriteFileAtomically(target, *bytes, error, flush);
}

}  // namespace fileio
