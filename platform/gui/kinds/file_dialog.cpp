// The file dialog: the common open and save dialogs over the form.
#include "platform/gui/kinds/file_dialog.hpp"

#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gui/internal.hpp"
#include "platform/win32/wide.hpp"

namespace gui {

using win32::Wide;

namespace detail {
namespace {

class FileDialogKind final : public ComponentKind {
 public:
  void TakeFrom(ControlState&, const KindBehaviour& original) override {
    const auto& o = static_cast<const FileDialogKind&>(original);
    kind = o.kind;
    initial_folder = o.initial_folder;
    filter = o.filter;
    default_extension = o.default_extension;
    file_name = o.file_name;
  }

  DialogKind kind = DialogKind::Open;
  std::filesystem::path initial_folder;
  std::string filter;
  std::string default_extension;
  std::filesystem::path file_name;
  bool initial_folder_set = false;  // since the last showing
};

}  // namespace
}  // namespace detail

using detail::FileDialogKind;
using detail::KindIn;

FileDialog::FileDialog(detail::ControlKey key) : Control(key) { s_->behaviour = std::make_unique<FileDialogKind>(); }

void FileDialog::SetDialogKind(DialogKind kind) {
  if (auto* own = KindIn<FileDialogKind>(*s_)) own->kind = kind;
}
void FileDialog::SetInitialFolder(const std::filesystem::path& folder) {
  auto* own = KindIn<FileDialogKind>(*s_);
  if (!own) return;
  own->initial_folder = folder;
  own->initial_folder_set = true;
}
void FileDialog::SetFilter(std::string_view filter) {
  if (auto* own = KindIn<FileDialogKind>(*s_)) own->filter = filter;
}
void FileDialog::SetDefaultExtension(std::string_view extension) {
  if (auto* own = KindIn<FileDialogKind>(*s_)) own->default_extension = extension;
}
void FileDialog::SetFileName(const std::filesystem::path& file) {
  if (auto* own = KindIn<FileDialogKind>(*s_)) own->file_name = file;
}
std::filesystem::path FileDialog::FileName() const {
  const auto* own = KindIn<FileDialogKind>(*s_);
  return own ? own->file_name : std::filesystem::path();
}

bool FileDialog::ShowDialog() {
  auto* own = KindIn<FileDialogKind>(*s_);
  if (!own || !own->Alive() || !s_->form->hwnd) return false;
  // "label|pattern|label|pattern" becomes the dialog's pairs of
  // zero-terminated texts, ended by an empty one.
  std::wstring filter;
  if (!own->filter.empty()) {
    std::vector<std::wstring> parts;
    std::string_view rest = own->filter;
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
  std::wstring extension = Wide(own->default_extension);
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

  // A folder set since the last showing is where the dialog opens, with the
  // last name; otherwise it opens where the last chosen file lies.
  std::wstring start = own->initial_folder_set ? own->file_name.filename().wstring() : own->file_name.wstring();
  std::wstring folder = own->initial_folder.wstring();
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
  if (own->kind == DialogKind::Open) ofn.Flags |= OFN_FILEMUSTEXIST;
  own->initial_folder_set = false;
  BOOL chosen = own->kind == DialogKind::Open ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!chosen) return false;
  own->file_name = std::filesystem::path(buffer.c_str());
  return true;
}

}  // namespace gui
