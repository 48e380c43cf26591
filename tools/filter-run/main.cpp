#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/filter-run/filter_run_tool.hpp"

int main(int argc, char** argv) {
#ifdef _WIN32
  // UTF-8 text with "\n" line ends on every system.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const filter_run_tool::Result result = filter_run_tool::Run(argc, argv);
  if (!result.output.empty()) std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  if (!result.message.empty()) std::fprintf(stderr, "filter-run: %s\n", result.message.c_str());
  return result.exit_code;
}
