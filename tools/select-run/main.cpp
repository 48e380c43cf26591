/*
 * Passes select_run's result to FinishTool, whose return value is the exit status.
 */
#include "tools/common/command_line.hpp"
#include "tools/select-run/select_run.hpp"

int main(int argc, char** argv) { return tools::FinishTool("select-run", select_run::Run(argc, argv)); }
