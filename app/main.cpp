// Program entry: the shell over the program's own folder, in the product
// configuration the build chose.
#include <windows.h>

#include <algorithm>
#include <utility>

#include "app/config/product_config.hpp"
#include "app/shell.hpp"

static_assert(std::ranges::find(config::kProductNames, PRODUCT_NAME) != config::kProductNames.end(),
              "PRODUCT_NAME is one of the product's configurations");

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  app::ShellOptions options;
  options.product = config::ProductConfigNamed(PRODUCT_NAME).value();
  return app::ProgramEntry(std::move(options));
}
