// What the graphics layer needs of Windows itself: loading GDI+, streams on
// global memory, and the fonts of device contexts.
#include <objidl.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "graphics/gdiplus.hpp"
#include "graphics/gfx.hpp"

namespace graphics {

// ---- GDI+ start-up --------------------------------------------------------------

namespace {

// Started and stopped from any thread (pictures are decoded wherever they
// are asked for), one at a time.
struct Runtime {
  std::mutex mutex;
  flat::FlatApi api;
  std::vector<std::string> missing;
  bool loaded = false;
  std::uintptr_t token = 0;
};

Runtime& TheRuntime() {
  static Runtime* runtime = new Runtime;  // never destroyed: GDI+ stops at exit
  return *runtime;
}

void* LookUp(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void StopAtExit() { StopGdiplus(); }

}  // namespace

std::uintptr_t StartGdiplus(std::optional<int> version) {
  Runtime& runtime = TheRuntime();
  const std::lock_guard<std::mutex> lock(runtime.mutex);
  if (!runtime.loaded) {
    // Stays loaded for the life of the process.
    HMODULE module = LoadLibraryW(L"gdiplus.dll");
    if (!module) return 0;
    runtime.missing = flat::ResolveFlatApi(runtime.api, LookUp, module);
    runtime.loaded = true;
  }
  if (!runtime.api.GdiplusStartup || !runtime.api.GdiplusShutdown) return 0;
  const flat::GdiplusStartupInput input{static_cast<flat::UINT>(version.value_or(1)), nullptr, 0, 0};
  std::uintptr_t token = 0;
  if (runtime.api.GdiplusStartup(&token, &input, nullptr) != kOk) return 0;
  if (runtime.token == 0) {
    static bool registered = false;
    if (!registered) registered = std::atexit(StopAtExit) == 0;
    runtime.token = token;
  }
  flat::SetActiveFlatApi(&runtime.api);
  return token;
}

void StopGdiplus(std::optional<std::uintptr_t> token) {
  Runtime& runtime = TheRuntime();
  const std::lock_guard<std::mutex> lock(runtime.mutex);
  std::uintptr_t ending = token.value_or(runtime.token);
  if (!token) runtime.token = 0;
  if (ending == 0 || !runtime.api.GdiplusShutdown) return;
  if (ending == runtime.token) runtime.token = 0;
  // No wrapper calls into GDI+ once the program's own start is over.
  if (runtime.token == 0) flat::SetActiveFlatApi(nullptr);
  runtime.api.GdiplusShutdown(ending);
}

std::vector<std::string> MissingFlatFunctions() {
  Runtime& runtime = TheRuntime();
  const std::lock_guard<std::mutex> lock(runtime.mutex);
  return runtime.missing;
}

// ---- memory streams -------------------------------------------------------------

IStream* GfxMemoryStream::Open(std::string_view bytes, std::optional<std::size_t> size) {
  Release();
  const std::size_t n = std::min(size.value_or(bytes.size()), bytes.size());
  // The stream frees the memory with its last reference, which may be one
  // that GDI+ holds after this object has let go.
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) return nullptr;
  ULARGE_INTEGER length{};
  length.QuadPart = n;
  ULONG written = 0;
  if (FAILED(stream->SetSize(length)) ||
      (n > 0 && (FAILED(stream->Write(bytes.data(), static_cast<ULONG>(n), &written)) || written != n))) {
    stream->Release();
    return nullptr;
  }
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  HGLOBAL global = nullptr;
  GetHGlobalFromStream(stream, &global);
  stream_ = stream;
  global_ = global;
  return stream_;
}

void GfxMemoryStream::Release() {
  if (stream_) stream_->Release();
  stream_ = nullptr;
  global_ = nullptr;
}

std::size_t GfxMemoryStream::GetSize() const {
  STATSTG stat{};
  if (!stream_ || FAILED(stream_->Stat(&stat, STATFLAG_NONAME))) return 0;
  return static_cast<std::size_t>(stat.cbSize.QuadPart);  // what was written, not the block's slack
}

bool GfxMemoryStream::Attach(IStream* stream) {
  HGLOBAL global = nullptr;
  if (!stream || FAILED(GetHGlobalFromStream(stream, &global)) || !global) return false;
  Release();
  stream_ = stream;
  global_ = global;
  return true;
}

Bytes GfxMemoryStream::GetBytes() const {
  const std::size_t size = GetSize();
  if (size == 0 || !global_) return {};
  const void* memory = GlobalLock(static_cast<HGLOBAL>(global_));
  if (!memory) return {};
  Bytes bytes(static_cast<const char*>(memory), size);
  GlobalUnlock(static_cast<HGLOBAL>(global_));
  return bytes;
}

// ---- fonts of device contexts ----------------------------------------------------

bool GfxFont::CreateDefault() {
  LOGFONTA logfont{};
  if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(logfont), &logfont) == 0) return false;
  HDC screen = GetDC(nullptr);
  const bool ok = CreateFromLogfontA(screen, &logfont);
  ReleaseDC(nullptr, screen);
  return ok;
}

bool GfxFont::CreateFromHdc(flat::HDC hdc, void* hfont) {
  LOGFONTA logfont{};
  const bool read = hfont && GetObjectA(static_cast<HFONT>(hfont), sizeof(logfont), &logfont) != 0;
  return CreateFromLogfontA(hdc, read ? &logfont : nullptr);
}

}  // namespace graphics
