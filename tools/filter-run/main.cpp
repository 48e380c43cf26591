#include "tools/common/command_line.hpp"
#include "tools/filter-run/filter_run_tool.hpp"

int main(int argc, char** argv) { return tools::FinishTool("filter-run", filter_run_tool::Run(argc, argv)); }
