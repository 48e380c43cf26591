// The file dialog: the common open and save dialogs over the form.
#include "platform/gui/kinds/file_dialog.hpp"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Wide;

void FileDialog::SetDialogKind(DialogKind kind) {
  if (detail::InForm(*s_)) kind_ = kind;
}
void FileDialog::SetInitialFolder(const std::filesystem::path& folder) {
  if (!detail::InForm(*s_)) return;
  initial_folder_ = folder;
  initial_folder_set_ = true;
}
void FileDialog::SetFilter(std::string_view filter) {
  if (detail::InForm(*s_)) filter_ = filter;
}
void FileDialog::SetDefaultExtension(std::string_view extension) {
  if (detail::InForm(*s_)) default_extension_ = extension;
}
void FileDialog::SetFileName(const std::filesystem::path& file) {
  if (detail::InForm(*s_)) file_name_ = file;
}
std::filesystem::path FileDialog::FileName() const {
  return detail::InForm(*s_) ? file_name_ : std::filesystem::path();
}

void FileDialog::TakeStateOf(const Control& original) {
  const auto& o = static_cast<const FileDialog&>(original);
  kind_ = o.kind_;
  initial_folder_ = o.initial_folder_;
  filter_ = o.filter_;
  default_extension_ = o.default_extension_;
  file_name_ = o.file_name_;
}

bool FileDialog::ShowDialog() {
  if (!detail::InForm(*s_) || !s_->component_alive || !s_->form->hwnd) return false;
  // "label|pattern|label|pattern" becomes the dialog's pairs of
  // zero-terminated texts, ended by an empty one.
  std::wstring filter;
  if (!filter_.empty()) {
    std::vector<std::wstring> parts;
    std::string_view rest = filter_;
    for (;;) {
      std::size_t bar = rest.find('|');
      parts.push_back(Wide(rest.substr(0, bar)));
      if (bar == std::string_view::npos) break;
      rest.remove_prefix(bar + 1);
    }
    if (parts.size() % 2 == 1) parts.push_back(parts.back());
    for (const std::wstring& part : parts) {
      filter += part;
      filter.push_back(L'\0');
    }
    filter.push_back(L'\0');
  }
  std::wstring extension = Wide(default_extension_);
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

  // A folder set since the last showing is where the dialog opens, with the
  // last name; otherwise it opens where the last chosen file lies.
  std::wstring start = initial_folder_set_ ? file_name_.filename().wstring() : file_name_.wstring();
  std::wstring folder = initial_folder_.wstring();
  std::wstring buffer(32768, L'\0');
  std::copy_n(start.begin(), std::min<std::size_t>(start.size(), buffer.size() - 1), buffer.begin());

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = s_->form->hwnd;
  ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // The program addresses its files from the run directory: the dialog
  // must not change the current folder behind its back. Saving appends to
  // an existing file, so no "replace it?" question.
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  if (kind_ == DialogKind::Open) ofn.Flags |= OFN_FILEMUSTEXIST;
  initial_folder_set_ = false;
  BOOL chosen = kind_ == DialogKind::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!chosen) return false;
  file_name_ = std::filesystem::path(buffer.c_str());
  return true;
}

}  // namespace gui
