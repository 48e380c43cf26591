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
  if (detail::InForm(*s_)) s_->dialog_kind = kind;
}
void FileDialog::SetInitialFolder(const std::filesystem::path& folder) {
  if (!detail::InForm(*s_)) return;
  s_->initial_folder = folder;
  s_->initial_folder_set = true;
}
void FileDialog::SetFilter(std::string_view filter) {
  if (detail::InForm(*s_)) s_->filter = filter;
}
void FileDialog::SetDefaultExtension(std::string_view extension) {
  if (detail::InForm(*s_)) s_->default_extension = extension;
}
void FileDialog::SetFileName(const std::filesystem::path& file) {
  if (detail::InForm(*s_)) s_->file_name = file;
}
std::filesystem::path FileDialog::FileName() const {
  return detail::InForm(*s_) ? s_->file_name : std::filesystem::path();
}

bool FileDialog::ShowDialog() {
  if (!detail::InForm(*s_) || !s_->component_alive || !s_->form->hwnd) return false;
  // "label|pattern|label|pattern" becomes the dialog's pairs of
  // zero-terminated texts, ended by an empty one.
  std::wstring filter;
  if (!s_->filter.empty()) {
    std::vector<std::wstring> parts;
    std::string_view rest = s_->filter;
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
  std::wstring extension = Wide(s_->default_extension);
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

  // A folder set since the last showing is where the dialog opens, with the
  // last name; otherwise it opens where the last chosen file lies.
  std::wstring start = s_->initial_folder_set ? s_->file_name.filename().wstring() : s_->file_name.wstring();
  std::wstring folder = s_->initial_folder.wstring();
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
  if (s_->dialog_kind == DialogKind::Open) ofn.Flags |= OFN_FILEMUSTEXIST;
  s_->initial_folder_set = false;
  BOOL chosen = s_->dialog_kind == DialogKind::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!chosen) return false;
  s_->file_name = std::filesystem::path(buffer.c_str());
  return true;
}

}  // namespace gui
