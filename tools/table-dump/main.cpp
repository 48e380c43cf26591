#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/table-dump/table_dump.hpp"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The table is UTF-8 text with "\n" line ends on every system.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const table_dump::Result result = table_dump::Run(argc, argv);
  if (!result.output.empty()) std::fwrite(result.output.data(), 1, result.output.size(), stdout);
  if (!result.message.empty()) std::fprintf(stderr, "table-dump: %s\n", result.message.c_str());
  return result.exit_code;
}
