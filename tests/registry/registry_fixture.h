// Each test works below a key of its own, HKEY_CURRENT_USER\Software\<unique name>. The key is
// removed with plain advapi32 calls, so that a faulty DeleteKeyTree cannot leave keys behind.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "registry/registry.h"
#include "base/bytes.h"

class RegistryTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test's key below HKEY_CURRENT_USER, or a key below it when a tail is given.
  std::string Subkey(const std::string& tail = "") const;
  // The same as a key path: "HKEY_CURRENT_USER\Software\<unique name>[\tail]".
  std::string Path(const std::string& tail = "") const;

  Registry registry_;

 private:
  std::string name_;
};

// Direct access below HKEY_CURRENT_USER, to set up and check what Registry does.
namespace raw {

struct Value {
  bool found = false;
  DWORD type = REG_NONE;
  rt::Bytes data;
};

bool CreateKey(const std::string& subkey);
bool KeyExists(const std::string& subkey);
bool SetValue(const std::string& subkey, const std::string& name, DWORD type,
              const rt::Bytes& data);
Value GetValue(const std::string& subkey, const std::string& name);
void DeleteTree(const std::string& subkey);

}  // namespace raw

// The bytes of a text, without a terminating NUL.
rt::Bytes BytesOf(const std::string& text);
