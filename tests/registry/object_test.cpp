/*
 * Checks Registry as an object: its size is that of one table pointer, each operation has a fixed
 * slot in its virtual table, Copy gives a second working object and destroying that copy leaves
 * the source usable. SlotOf reads the bytes of a member-function pointer to find the slot.
 * SpyRegistry overrides five operations to count their calls and rewrites key paths that begin
 * with "SPY\" to point at the test's key. The VirtualCallTest cases call through a Registry
 * reference and compare the counters, showing which operations reach OpenKey, WriteValue,
 * ReadValue, EnumSubkeys and DeleteKeyTree through the table.
 */
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

#include <gtest/gtest.h>

#include "base/heap.h"
#include "tests/registry/registry_fixture.h"

namespace {

// A class with virtual functions and no data members has exactly this size.
static_assert(sizeof(Registry) == sizeof(void*), "the object is its operation table alone");

// The table slot of a virtual member function: in the Itanium C++ ABI that MinGW uses, its
// pointer holds 1 plus the slot's byte offset in the table.
template <typename Member>
std::ptrdiff_t SlotOf(Member member) {
  // A member-function pointer here is a code address or table offset followed by a
  // this-adjustment; the static_assert checks the sizes match.
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(Member) == sizeof(Representation));
  Representation representation;
  std::memcpy(&representation, &member, sizeof representation);
  // Even values are plain function addresses.
  if ((representation.pointer & 1) == 0) return -1;  // not virtual
  // For slot 2 on a 64-bit build the byte offset is 16, the pointer holds 17, and (17 - 1) / 8
  // gives 2.
  return static_cast<std::ptrdiff_t>((representation.pointer - 1) / sizeof(void*));
}

TEST(RegistryObject, OperationsSitInTheirTableSlots) {
  // The list follows the expected table order, so entry i must sit in slot i: Destroy in slot 0,
  // DeleteValue in slot 22.
  const std::ptrdiff_t slots[] = {
      SlotOf(&Registry::Destroy),         SlotOf(&Registry::Copy),
      SlotOf(&Registry::OpenKey),         SlotOf(&Registry::EnumSubkeys),
      SlotOf(&Registry::EnumValues),      SlotOf(&Registry::DescribeValueType),
      SlotOf(&Registry::Exists),          SlotOf(&Registry::FlushKey),
      SlotOf(&Registry::WriteValue),      SlotOf(&Registry::ReadValue),
      SlotOf(&Registry::WriteRootValue),  SlotOf(&Registry::WriteInteger),
      SlotOf(&Registry::ReadInteger),     SlotOf(&Registry::WriteBinary),
      SlotOf(&Registry::ReadBinary),      SlotOf(&Registry::WriteText),
      SlotOf(&Registry::ReadText),        SlotOf(&Registry::WriteMultiText),
      SlotOf(&Registry::ReadMultiText),   SlotOf(&Registry::WriteExpandText),
      SlotOf(&Registry::ReadExpandText),  SlotOf(&Registry::DeleteKeyTree),
      SlotOf(&Registry::DeleteValue),
  };
  for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(std::size(slots)); ++i) EXPECT_EQ(slots[i], i);
}

TEST(RegistryObject, CopyIsANewObjectWithTheSameTableAndDestroyChangesNothing) {
  // Built in memory from rt::Allocate and released with Destroy followed by rt::Free, never with
  // delete.
  Registry* source = new (rt::Allocate(sizeof(Registry))) Registry();
  Registry* copy = source->Copy();
  ASSERT_NE(copy, source);
  // Byte equality means the copy holds the same table pointer as the source.
  EXPECT_EQ(std::memcmp(copy, source, sizeof(Registry)), 0);
  EXPECT_TRUE(copy->Exists("HKEY_CURRENT_USER\\Software"));

  copy->Destroy();
  rt::Free(copy);
  // The source must still work after its copy has been destroyed and freed.
  EXPECT_TRUE(source->Exists("HKEY_CURRENT_USER\\Software"));
  source->Destroy();
  rt::Free(source);
}

// Sends every key path that starts with "SPY\" to the test's key, and counts the operations that
// other operations reach. Only calls through the table can arrive here.
class SpyRegistry : public Registry {
 public:
  explicit SpyRegistry(std::string base) : base_(std::move(base)) {}

  HKEY OpenKey(const std::string& keyPath, bool create) override {
    ++opens;
    return Registry::OpenKey(Redirect(keyPath), create);
  }
  int EnumSubkeys(const std::string& keyPath, std::vector<std::string>& names) override {
    ++enumSubkeys;
    return Registry::EnumSubkeys(keyPath, names);
  }
  bool WriteValue(const std::string& keyPath, const std::string& valueName,
                  const rt::Bytes& data, DWORD type) override {
    ++writes;
    return Registry::WriteValue(keyPath, valueName, data, type);
  }
  rt::Bytes ReadValue(const std::string& keyPath, const std::string& valueName,
                      DWORD* type) override {
    ++reads;
    return Registry::ReadValue(keyPath, valueName, type);
  }
  bool DeleteKeyTree(const std::string& keyPath) override {
    ++deleteTrees;
    return Registry::DeleteKeyTree(keyPath);
  }

  int opens = 0, enumSubkeys = 0, writes = 0, reads = 0, deleteTrees = 0;

 private:
  std::string Redirect(const std::string& keyPath) const {
    // For "SPY\k" the result is base_ followed by "\k", since substr(3) keeps the backslash; other
    // paths pass unchanged.
    return keyPath.compare(0, 4, "SPY\\") == 0 ? base_ + keyPath.substr(3) : keyPath;
  }
  std::string base_;
};

class VirtualCallTest : public RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // Path() is the test's key as a full key path, so "SPY\" maps directly below it.
    spy_ = std::make_unique<SpyRegistry>(Path());
  }
  std::unique_ptr<SpyRegistry> spy_;
};

TEST_F(VirtualCallTest, TypedOperationsGoThroughWriteValueAndReadValue) {
  Registry& registry = *spy_;
  EXPECT_TRUE(registry.WriteInteger("SPY\\k", "i", 7));
  EXPECT_TRUE(registry.WriteBinary("SPY\\k", "b", {1}));
  EXPECT_TRUE(registry.WriteText("SPY\\k", "t", "x"));
  EXPECT_TRUE(registry.WriteMultiText("SPY\\k", "m", "x"));
  EXPECT_TRUE(registry.WriteExpandText("SPY\\k", "e", "x"));
  // Each of the five typed writers reaches WriteValue exactly once.
  EXPECT_EQ(spy_->writes, 5);

  EXPECT_EQ(registry.ReadInteger("SPY\\k", "i"), 7);
  EXPECT_EQ(registry.ReadBinary("SPY\\k", "b"), rt::Bytes{1});
  EXPECT_EQ(registry.ReadText("SPY\\k", "t"), "x");
  // The stored "x" plus two NULs comes back with each NUL turned into a line break.
  EXPECT_EQ(registry.ReadMultiText("SPY\\k", "m"), "x\r\n\r\n");
  EXPECT_EQ(registry.ReadExpandText("SPY\\k", "e"), "x");
  EXPECT_EQ(spy_->reads, 5);
  // Five writes and five reads, each opening its key once through the table.
  EXPECT_EQ(spy_->opens, 10);
}

TEST_F(VirtualCallTest, EveryKeyPathOperationOpensItsKeyThroughOpenKey) {
  // Set with a raw call so that only the operations below touch the spy's counters.
  ASSERT_TRUE(raw::SetValue(Subkey("k"), "v", REG_DWORD, {4, 0, 0, 0}));
  Registry& registry = *spy_;
  std::vector<std::string> names;
  std::vector<rt::Bytes> data;
  std::vector<DWORD> types;
  // "SPY\" alone maps to the test's key, whose only subkey is k.
  EXPECT_EQ(registry.EnumSubkeys("SPY\\", names), 1);
  EXPECT_EQ(registry.EnumValues("SPY\\k", names, data, types), 1);
  EXPECT_EQ(registry.DescribeValueType("SPY\\k", "v"), "REG_DWORD - DWORD，值为：4");
  EXPECT_TRUE(registry.Exists("SPY\\k", std::string("v")));
  EXPECT_TRUE(registry.FlushKey("SPY\\k"));
  EXPECT_TRUE(registry.WriteValue("SPY\\k", "w", {}));
  EXPECT_EQ(registry.ReadValue("SPY\\k", "v"), (rt::Bytes{4, 0, 0, 0}));
  EXPECT_TRUE(registry.DeleteValue("SPY\\k", "v"));
  // One OpenKey for each of the eight operations above.
  EXPECT_EQ(spy_->opens, 8);
  EXPECT_FALSE(raw::GetValue(Subkey("k"), "v").found);
}

TEST_F(VirtualCallTest, DeleteKeyTreeListsAndRecursesThroughTheTable) {
  ASSERT_TRUE(raw::CreateKey(Subkey("a\\b\\c")));
  ASSERT_TRUE(raw::CreateKey(Subkey("a\\d")));
  Registry& registry = *spy_;
  EXPECT_TRUE(registry.DeleteKeyTree("SPY\\a"));
  EXPECT_EQ(spy_->deleteTrees, 4);  // a, a\b, a\b\c, a\d
  // Each of the four keys is listed once, the leaves c and d included.
  EXPECT_EQ(spy_->enumSubkeys, 4);
  EXPECT_FALSE(raw::KeyExists(Subkey("a")));
}

}  // namespace
