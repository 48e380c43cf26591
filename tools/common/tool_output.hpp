#pragma once
// How every command-line tool of the project ends: its output (UTF-8 text
// with "\n" line ends, written in binary mode so that Windows adds no
// "\r") on stdout, the reason of a failure on stderr after the tool's
// name, and its exit status.

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tools {

// `result` has exit_code, output and message, as each tool's Run returns.
template <typename Result>
int FinishTool(const char* name, const Result& result) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (!result.output.empty()) std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  if (!result.message.empty()) std::fprintf(stderr, "%s: %s\n", name, result.message.c_str());
  return result.exit_code;
}

}  // namespace tools
