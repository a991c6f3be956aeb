// Owners of what Windows hands out: a handle closed by its own function, and a COM interface
// released with its last owner here. Neither is copied; a handle owner can be moved.
#pragma once

#include <windows.h>

namespace rt {

// How each kind of handle says "none" and is closed. CreateFile says it with
// INVALID_HANDLE_VALUE, the functions for threads, mappings and events with null.
struct FileHandleTraits {
  static HANDLE None() { return INVALID_HANDLE_VALUE; }
  static bool Close(HANDLE handle) { return CloseHandle(handle) != FALSE; }
};
struct HandleTraits {
  static HANDLE None() { return nullptr; }
  static bool Close(HANDLE handle) { return CloseHandle(handle) != FALSE; }
};
struct KeyTraits {
  static HKEY None() { return nullptr; }
  static bool Close(HKEY key) { return RegCloseKey(key) == ERROR_SUCCESS; }
};
struct ModuleTraits {
  static HMODULE None() { return nullptr; }
  static bool Close(HMODULE module) { return FreeLibrary(module) != FALSE; }
};
// Memory of VirtualAlloc's, released whole.
struct VirtualMemoryTraits {
  static unsigned char* None() { return nullptr; }
  static bool Close(void* memory) { return VirtualFree(memory, 0, MEM_RELEASE) != FALSE; }
};

template <typename Handle, typename Traits>
class Owned {
 public:
  Owned() = default;
  explicit Owned(Handle handle) : handle_(handle) {}
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& other) noexcept : handle_(other.Release()) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.Release();
    }
    return *this;
  }
  ~Owned() { Close(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != Traits::None(); }
  // For functions that hand out a new handle through a pointer; what was owned is closed first.
  Handle* out() {
    Close();
    return &handle_;
  }
  // Closes now; false when there was nothing to close or closing failed.
  bool Close() {
    if (handle_ == Traits::None()) return false;
    return Traits::Close(Release());
  }

 private:
  Handle Release() {
    Handle handle = handle_;
    handle_ = Traits::None();
    return handle;
  }

  Handle handle_ = Traits::None();
};

using OwnedFile = Owned<HANDLE, FileHandleTraits>;
using OwnedHandle = Owned<HANDLE, HandleTraits>;
using OwnedKey = Owned<HKEY, KeyTraits>;
using OwnedModule = Owned<HMODULE, ModuleTraits>;
using OwnedVirtualMemory = Owned<unsigned char*, VirtualMemoryTraits>;

// One reference to a COM interface.
template <typename Interface>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  // For the functions that hand out an interface; what was held is released first.
  Interface** out() {
    if (p_) p_->Release();
    p_ = nullptr;
    return &p_;
  }
  Interface* get() const { return p_; }
  Interface* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  Interface* p_ = nullptr;
};

}  // namespace rt
