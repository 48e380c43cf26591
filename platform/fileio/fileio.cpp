#include "platform/fileio/fileio.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>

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

fs::path TemporaryBeside(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(FILEIO_GETPID()) + "-" + std::to_string(counter++);
  return tmp;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  File f = Open(file, "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0) bytes.append(buffer, n);
  if (std::ferror(f.get())) return std::nullopt;
  return bytes;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::error_code& error, Flush flush) {
  error.clear();
  const fs::path tmp = TemporaryBeside(file);
  {
    File f = Open(tmp, "wb");
    if (!f) {
      error = std::error_code(errno ? errno : EIO, std::generic_category());
      return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() && std::fflush(f.get()) == 0 &&
              (flush == Flush::kBySystem || FILEIO_SYNC(FILEIO_FILENO(f.get())) == 0);
    if (!ok) {
      error = std::error_code(errno ? errno : EIO, std::generic_category());
      f.reset();
      std::error_code ignored;
      fs::remove(tmp, ignored);
      return false;
    }
  }
  fs::rename(tmp, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return false;
  }
  return true;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  std::error_code error;
  return WriteFileAtomically(file, bytes, error);
}

bool CopyFileReplacing(const fs::path& source, const fs::path& target, Flush flush) {
  std::optional<std::string> bytes = ReadWholeFile(source);
  std::error_code error;
  return bytes && WriteFileAtomically(target, *bytes, error, flush);
}

}  // namespace fileio
