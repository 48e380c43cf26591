#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/select-run/select_run.hpp"

int main(int argc, char** argv) {
#ifdef _WIN32
  // UTF-8 text with "\n" line ends on every system.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const select_run::Result result = select_run::Run(argc, argv);
  if (!result.output.empty()) std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  if (!result.message.empty()) std::fprintf(stderr, "select-run: %s\n", result.message.c_str());
  return result.exit_code;
}
