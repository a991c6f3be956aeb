/*
 * Swaps one entry of the running executable's import address table. FindImport walks the PE
 * headers to the import directory and, for each imported DLL, steps through the name table and the
 * address slots together until a function with the given name appears. ImportSlot saves the slot's
 * pointer when built, stores a new one in Replace and restores the saved one in its destructor.
 * Write lifts the page protection around each store and then puts it back.
 */
#include "tests/registry/import_hook.h"

#include <cstring>

namespace {

template <typename T>
T* At(HMODULE module, ULONG_PTR offset) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

void** FindImport(const char* functionName) {
  const HMODULE module = GetModuleHandleA(nullptr);
  // e_lfanew in the DOS header is the offset of the NT headers from the module base.
  const auto* nt = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // The descriptor array ends with an entry whose Name is zero.
  for (auto* dll = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress); dll->Name; ++dll) {
    auto* names = At<IMAGE_THUNK_DATA>(module, dll->OriginalFirstThunk);
    auto* slots = At<IMAGE_THUNK_DATA>(module, dll->FirstThunk);
    // A zero entry ends the DLL's list; names and slots advance in step, so the slot at a match
    // belongs to that name.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // Imports by ordinal carry no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = At<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), functionName) == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  // Null when no DLL is imported from by this name; every ImportSlot member then does nothing.
  return nullptr;
}

void Write(void** slot, void* function) {
  DWORD protection = 0;
  // The old protection is saved here so the second call can restore it.
  VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
  *slot = function;
  VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

ImportSlot::ImportSlot(const char* functionName) : slot_(FindImport(functionName)) {
  if (slot_) original_ = *slot_;
}

ImportSlot::~ImportSlot() {
  if (slot_) Write(slot_, original_);
}

void ImportSlot::Replace(void* function) {
  if (slot_) Write(slot_, function);
}
