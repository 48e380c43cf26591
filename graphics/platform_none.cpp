// Builds without Windows (the native tests) have no COM streams and no
// device contexts: the operations that need them find nothing.
#include "graphics/gfx.hpp"

namespace graphics {

IStream* GfxMemoryStream::Open(std::string_view, std::optional<std::size_t>) {
  Release();
  return nullptr;
}
void GfxMemoryStream::Release() {
  stream_ = nullptr;
  global_ = nullptr;
}
std::size_t GfxMemoryStream::GetSize() const { return 0; }
bool GfxMemoryStream::Attach(IStream*) { return false; }
Bytes GfxMemoryStream::GetBytes() const { return {}; }

bool GfxFont::CreateDefault() { return false; }
bool GfxFont::CreateFromHdc(flat::HDC hdc, void*) { return CreateFromLogfontA(hdc, nullptr); }

}  // namespace graphics
