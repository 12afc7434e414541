/*
 * A hash table from names to numbers with linear probing over a power-of-two count of slots, kept
 * at most three quarters full so probing always meets a free slot.
 */
#include "engine/name_table.h"

#include <functional>

namespace orvane::engine {

NameTable::NameTable(std::size_t expected) {
  // For 100 expected names this gives 256 slots, since 128 * 3 is less than 400.
  std::size_t slots = 16;
  while (slots * 3 < expected * 4) slots *= 2;
  slots_.resize(slots);
}

std::uint32_t NameTable::HashOf(std::string_view name) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
}

std::size_t NameTable::slotOf(std::string_view name, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    // Probing stops at the name's slot or at the first free one, which is where insert puts a new
    // name.
    if (slot.number == kFree || (slot.hash == hash && slot.name == name)) return i;
  }
}

const std::uint32_t* NameTable::find(std::string_view name) const {
  if (slots_.empty()) return nullptr;  // a table moved from
  const Slot& slot = slots_[slotOf(name, HashOf(name))];
  return slot.number != kFree ? &slot.number : nullptr;
}

std::pair<std::uint32_t*, bool> NameTable::insert(std::string_view name, std::uint32_t number) {
  if (slots_.empty()) slots_.resize(16);  // a table moved from
  const std::uint32_t hash = HashOf(name);
  std::size_t at = slotOf(name, hash);
  if (slots_[at].number != kFree) return {&slots_[at].number, false};
  // When the new entry would pass three quarters full, the table doubles first, and the slot is
  // found again because positions change.
  if ((size_ + 1) * 4 > slots_.size() * 3) {
    grow();
    at = slotOf(name, hash);
  }
  slots_[at] = {name, hash, number};
  ++size_;
  return {&slots_[at].number, true};
}

void NameTable::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    // Entries are placed again by their stored hash, without hashing the names anew.
    if (slot.number != kFree) slots_[slotOf(slot.name, slot.hash)] = slot;
  }
}

}  // namespace orvane::engine
