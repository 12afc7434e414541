#pragma once
// A number for each of many names kept elsewhere, found by the exact name. Open addressing with
// each name's hash stored beside it, so that a lookup in a table of tens of thousands of names
// usually reads one slot and compares one name, where a node-based map follows two pointers.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane::engine {

class NameTable {
 public:
  // Room for `expected` names before the table grows.
  explicit NameTable(std::size_t expected = 0);

  // The number stored for `name`, or nullptr.
  const std::uint32_t* find(std::string_view name) const;
  std::uint32_t* find(std::string_view name) {
    return const_cast<std::uint32_t*>(static_cast<const NameTable&>(*this).find(name));
  }

  // Stores `number` (below UINT32_MAX) for `name` unless the name is there already; the place of
  // the stored number and whether it was added. The name's characters must outlive the table, unmoved; the place
  // is valid until the next insertion.
  std::pair<std::uint32_t*, bool> insert(std::string_view name, std::uint32_t number);

  std::size_t size() const { return size_; }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;  // the number of an unused slot
  struct Slot {
    std::string_view name;
    std::uint32_t hash = 0;
    std::uint32_t number = kFree;
  };
  static std::uint32_t HashOf(std::string_view name);
  std::size_t slotOf(std::string_view name, std::uint32_t hash) const;  // where it is or would go
  void grow();

  std::vector<Slot> slots_;  // a power of two in size, at most three quarters used
  std::size_t size_ = 0;
};

}  // namespace orvane::engine
