/*
 * Passes the command line to WriteGoldenOutputs and ends with the status FinishTool returns.
 */
#include "tools/common/command_line.hpp"
#include "tools/table-dump/golden.hpp"

int main(int argc, char** argv) {
  return tools::FinishTool("table-dump-golden", table_dump::WriteGoldenOutputs(argc, argv));
}
