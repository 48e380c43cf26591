/*
 * Runs the make-data command line, prints a failure's message to stderr and exits with the
 * result's code.
 */
#include <cstdio>

#include "tools/make-data/make_data.hpp"

int main(int argc, char** argv) {
  make_data::Result result = make_data::Run(argc, argv);
  if (result.exit_code != 0) std::fprintf(stderr, "make-data: %s\n", result.message.c_str());
  return result.exit_code;
}
