#pragma once
// What is program-wide, handed to the windows that need it: the run
// directory with the settings file and the pictures, the product as this
// build configures it, and the way to end the process. The table driver
// and the databases are handed over on their own (MainWindow).

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/product_config.hpp"
#include "app/step_clock.hpp"

namespace app {

struct Program {
  std::filesystem::path run_directory;
  config::ProductConfig product;  // the game code is the one the working files were made for
  std::string full_name;          // config::ProductFullName of the product
  std::string last_issue_number;  // of the working history, once it is prepared
  std::vector<std::string> data_servers;  // DataServerList: the data servers' base addresses, in order
  // Ends the process at once with the exit code, no shut-down step run.
  std::function<void(int)> end_process;
  int end_code = -1;  // the code end_process was called with, -1 before
  // The steps from the start button to the first table on screen.
  StepClock start_steps;

  bool Tavrin() const { return product.edition == stats::Edition::kTavrin; }
  void EndProcess(int code) {
    end_code = code;
    end_process(code);
  }
  bool EndRequested() const { return end_code >= 0; }
  // "user.ini" of the run directory.
  std::filesystem::path SettingsFile() const;
  // The bytes of a picture in the run directory's "res" folder; empty when
  // it cannot be read.
  std::string ResourcePicture(std::string_view name) const;
};

}  // namespace app
