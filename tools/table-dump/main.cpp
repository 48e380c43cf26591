#include "tools/common/command_line.hpp"
#include "tools/table-dump/table_dump.hpp"

int main(int argc, char** argv) { return tools::FinishTool("table-dump", table_dump::Run(argc, argv)); }
