#include "skin/form_answers.hpp"

namespace skin::core {

std::optional<LRESULT> AnswerChildMessage(const win32::WindowMessage&) { return std::nullopt; }

}  // namespace skin::core
