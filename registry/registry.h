// The registry object: keys addressed by key paths such as "HKEY_CURRENT_USER\Software\Velmo".
//
// Texts are GBK; a value name that is empty addresses the key's default value. Failures come back
// as 0, -1, false, an empty text or an empty block, never as an exception or a Windows error code.
// Every operation is virtual and reaches the others through the virtual call, so the order of the
// declarations below is the order of the operation table and must not change.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "base/bytes.h"

class Registry {
 public:
  // Runs before the object's storage goes back to the run time's heap; there is nothing to undo.
  virtual void Destroy();
  // A new object from the run time's heap, released by the caller with Destroy and rt::Free.
  virtual Registry* Copy();

  // The key named by the key path, or 0. The caller closes it with RegCloseKey.
  virtual HKEY OpenKey(const std::string& keyPath, bool create = false);

  // Counts, or -1 when the key does not open; the arrays are emptied first in any case.
  virtual int EnumSubkeys(const std::string& keyPath, std::vector<std::string>& names);
  virtual int EnumValues(const std::string& keyPath, std::vector<std::string>& names,
                         std::vector<rt::Bytes>& data, std::vector<DWORD>& types);
  // A text such as "REG_SZ - 字符串值，值为：1", or empty for a missing value or an unknown type.
  virtual std::string DescribeValueType(const std::string& keyPath, const std::string& valueName);

  // Without a value name: whether the key exists.
  virtual bool Exists(const std::string& keyPath,
                      const std::optional<std::string>& valueName = std::nullopt);
  virtual bool FlushKey(const std::string& keyPath);
  // Creates the key and the missing keys on its path.
  virtual bool WriteValue(const std::string& keyPath, const std::string& valueName,
                          const rt::Bytes& data, DWORD type = REG_NONE);
  // The value's bytes; *type receives its registry type when the read succeeds.
  virtual rt::Bytes ReadValue(const std::string& keyPath, const std::string& valueName,
                              DWORD* type = nullptr);
  // Root numbers: 1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG, 3 HKEY_CURRENT_USER,
  // 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS; any other number is the run time's fatal error 9.
  virtual bool WriteRootValue(int root, const std::string& subkeyPath,
                              const std::string& valueName, const rt::Bytes& data,
                              DWORD type = REG_SZ);

  // Typed values. Readers convert whatever type is stored and give 0 or empty on failure.
  virtual bool WriteInteger(const std::string& keyPath, const std::string& valueName, int value);
  virtual int ReadInteger(const std::string& keyPath, const std::string& valueName);
  virtual bool WriteBinary(const std::string& keyPath, const std::string& valueName,
                           const rt::Bytes& data);
  virtual rt::Bytes ReadBinary(const std::string& keyPath, const std::string& valueName);
  virtual bool WriteText(const std::string& keyPath, const std::string& valueName,
                         const std::string& text);
  virtual std::string ReadText(const std::string& keyPath, const std::string& valueName);
  // The lines of the text (separated by CR LF) become the strings of a REG_MULTI_SZ value.
  virtual bool WriteMultiText(const std::string& keyPath, const std::string& valueName,
                              const std::string& text);
  // Every NUL of the data becomes CR LF, the terminating ones included.
  virtual std::string ReadMultiText(const std::string& keyPath, const std::string& valueName);
  virtual bool WriteExpandText(const std::string& keyPath, const std::string& valueName,
                               const std::string& text);
  // References such as %SystemRoot% stay unexpanded.
  virtual std::string ReadExpandText(const std::string& keyPath, const std::string& valueName);

  // The key with every key below it, deepest first.
  virtual bool DeleteKeyTree(const std::string& keyPath);
  virtual bool DeleteValue(const std::string& keyPath, const std::string& valueName);
};
