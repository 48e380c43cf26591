/*
 * Hands the command line to the data server's Run and exits with its result.
 */
#include "tools/data-server/data_server.hpp"

int main(int argc, char** argv) { return data_server::Run(argc, argv); }
