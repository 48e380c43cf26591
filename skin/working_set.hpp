#pragma once
// Working-set trim on deactivation: kept as an interface that does nothing
// (the program writes and starts no helper program).

namespace skin::core {

void TrimWorkingSet();

}  // namespace skin::core
