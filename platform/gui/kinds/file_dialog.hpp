#pragma once
// The file dialog: no window; the common open and save dialogs.

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/gui/control.hpp"

namespace gui {

class FileDialog : public Control {
 public:
  explicit FileDialog(detail::ControlKey key);
  static bool IsOfKind(Kind kind) { return kind == Kind::FileDialog; }
  // The filter is "label|pattern|label|pattern..." ("*.txt|*.txt"); the
  // default extension is added to a typed name without one (".txt").
  void SetDialogKind(DialogKind kind);
  void SetInitialFolder(const std::filesystem::path& folder);
  void SetFilter(std::string_view filter);
  void SetDefaultExtension(std::string_view extension);
  void SetFileName(const std::filesystem::path& file);
  std::filesystem::path FileName() const;
  // Shows the dialog modally over the form; true when the user chose a
  // file, which FileName then holds (and the next showing starts from).
  bool ShowDialog();
};

}  // namespace gui
