// Puts a stand-in in place of one Windows function for every call that the test program makes
// through its import table (the registry library is linked into it), and restores it afterwards.
#pragma once

#include <windows.h>

class ImportSlot {
 public:
  explicit ImportSlot(const char* functionName);
  ~ImportSlot();
  ImportSlot(const ImportSlot&) = delete;
  ImportSlot& operator=(const ImportSlot&) = delete;

  bool found() const { return slot_ != nullptr; }
  void* original() const { return original_; }
  void Replace(void* function);

 private:
  void** slot_ = nullptr;
  void* original_ = nullptr;
};

template <typename Function>
class ImportHook {
 public:
  ImportHook(const char* functionName, Function* standIn) : slot_(functionName) {
    slot_.Replace(reinterpret_cast<void*>(standIn));
  }
  bool found() const { return slot_.found(); }
  Function* original() const { return reinterpret_cast<Function*>(slot_.original()); }

 private:
  ImportSlot slot_;
};
