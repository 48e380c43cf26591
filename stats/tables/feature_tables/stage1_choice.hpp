#pragma once
// The stage-1 condition choice of the main window as the class two-digit
// code table reads it: the criterion (组合框1), its value (组合框2) and
// whether "排 除" (选择框10) is ticked. The UI thread takes it from the
// controls before it starts a build, as it sets the digit classes; a build
// never reads a window. Until the filter's console is there the choice is
// its initial state: no criterion.

#include <string>
#include <string_view>

namespace stats {

struct Stage1Choice {
  std::string criterion;  // GBK, "" for none
  std::string value;      // GBK
  bool exclude = false;
};

// The choice in force for the next builds (process-wide, like the digit
// classes: set on the UI thread while no build runs).
const Stage1Choice& CurrentStage1Choice();
void SetStage1Choice(Stage1Choice choice);

// Whether the choice gives one class label to exactly two of the three
// digits, the rule by which the filter enables the menu item "Tav 二 码":
// a value "2:1" or "1:2", or a class shape criterion ("奇偶形态" ...
// "顺利形态") with a shape of its class other than the two uniform ones.
bool Stage1ChoiceNamesAClass(const Stage1Choice& choice);

}  // namespace stats
