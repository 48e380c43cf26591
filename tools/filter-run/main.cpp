/*
 * Hands the command line to filter_run_tool and exits with what PrintToolResult returns for the
 * result.
 */
#include "tools/common/command_line.hpp"
#include "tools/filter-run/filter_run_tool.hpp"

int main(int argc, char** argv) {
  const filter_run_tool::Result result = filter_run_tool::Run(argc, argv);
  return tools::PrintToolResult("filter-run", result.exit_code, result.output, result.message);
}
