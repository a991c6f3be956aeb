// Properties by number, mapped to a control's typed accessors: each control lists its numbers
// (from kit/kinds.h) with the member functions that read and write them, and the lookups below
// answer the numbered interface from that list.
#pragma once

#include <cstddef>
#include <string>

#include "base/bytes.h"
#include "kit/control.h"
#include "kit/kinds.h"

namespace kit {

// One property: its number and the accessors of its one type; a missing setter makes it read-only.
template <typename Owner>
struct PropertyEntry {
  int number;
  int (Owner::*getInt)() const;
  void (Owner::*setInt)(int);
  std::string (Owner::*getText)() const;
  void (Owner::*setText)(const std::string&);
  rt::Bytes (Owner::*getBytes)() const;
  void (Owner::*setBytes)(const rt::Bytes&);

  // The accessors of a value type, for the lookups.
  auto Getter(int*) const { return getInt; }
  auto Setter(int*) const { return setInt; }
  auto Getter(std::string*) const { return getText; }
  auto Setter(std::string*) const { return setText; }
  auto Getter(rt::Bytes*) const { return getBytes; }
  auto Setter(rt::Bytes*) const { return setBytes; }
};

template <typename Owner>
constexpr PropertyEntry<Owner> IntProperty(int number, int (Owner::*get)() const,
                                           void (Owner::*set)(int) = nullptr) {
  return {number, get, set, nullptr, nullptr, nullptr, nullptr};
}
template <typename Owner>
constexpr PropertyEntry<Owner> TextProperty(int number, std::string (Owner::*get)() const,
                                            void (Owner::*set)(const std::string&) = nullptr) {
  return {number, nullptr, nullptr, get, set, nullptr, nullptr};
}
template <typename Owner>
constexpr PropertyEntry<Owner> BytesProperty(int number, rt::Bytes (Owner::*get)() const,
                                             void (Owner::*set)(const rt::Bytes&) = nullptr) {
  return {number, nullptr, nullptr, nullptr, nullptr, get, set};
}

// A control's list of properties.
template <typename Owner>
struct PropertyList {
  const PropertyEntry<Owner>* entries;
  std::size_t count;

  // False when the owner has no property of the number and type.
  template <typename Value>
  bool Read(const Owner& owner, int number, Value& value) const {
    for (std::size_t i = 0; i < count; ++i) {
      auto get = entries[i].Getter(&value);
      if (entries[i].number == number && get) {
        value = (owner.*get)();
        return true;
      }
    }
    return false;
  }
  template <typename Value>
  bool Write(Owner& owner, int number, const Value& value) const {
    for (std::size_t i = 0; i < count; ++i) {
      auto set = entries[i].Setter(static_cast<Value*>(nullptr));
      if (entries[i].number == number && set) {
        (owner.*set)(value);
        return true;
      }
    }
    return false;
  }
};

template <typename Owner, std::size_t N>
constexpr PropertyList<Owner> ListOf(const PropertyEntry<Owner> (&entries)[N]) {
  return {entries, N};
}

// A control of kind Base whose numbered interface is answered from Self::Properties().
template <typename Self, typename Base>
class WithProperties : public Base {
 public:
  bool GetInt(int number, int& value) const override { return Read(number, value); }
  bool SetInt(int number, int value) override { return Write(number, value); }
  bool GetText(int number, std::string& value) const override { return Read(number, value); }
  bool SetText(int number, const std::string& value) override { return Write(number, value); }
  bool GetBytes(int number, rt::Bytes& value) const override { return Read(number, value); }
  bool SetBytes(int number, const rt::Bytes& value) override { return Write(number, value); }

 private:
  template <typename Value>
  bool Read(int number, Value& value) const {
    return Self::Properties().Read(static_cast<const Self&>(*this), number, value);
  }
  template <typename Value>
  bool Write(int number, const Value& value) {
    return Self::Properties().Write(static_cast<Self&>(*this), number, value);
  }
};

}  // namespace kit
