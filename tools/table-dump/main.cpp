/*
 * Runs the table dump on the command line and ends with the status PrintToolResult returns for it.
 */
#include "tools/common/command_line.hpp"
#include "tools/table-dump/table_dump.hpp"

int main(int argc, char** argv) {
  const table_dump::Result result = table_dump::Run(argc, argv);
  return tools::PrintToolResult("table-dump", result.exit_code, result.output, result.message);
}
