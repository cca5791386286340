#pragma once

#include <QHash>
#include <QString>

#include "platform/text/CaseFold.h"

#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vorlane {

// Whether a collection stores a text key per item.
enum class Keying { Keyed, Unkeyed };

// The shape every model collection shares: items in insertion order, an optional case-blind
// text key per item and a running insertion counter.
//
// Keys are compared letter case aside by platform/text's foldCase, the database's own notion of
// the same name: "Maße" and "Masse" are two keys, "ÄRGER" and "ärger" one.
//
// - Item(position) is 1-based; Item(text) looks the case-folded text up among the keys. A miss
//   (unknown key, position outside 1..Count, any text on an unkeyed collection) gives nothing.
//   Text is always a key, never a position, even when it looks like a number.
// - Remove takes the same arguments and ignores a miss.
// - Clear empties the collection and restarts the counter; removing single items never
//   renumbers the others, so Index values can have gaps.
// - Range-for visits the items in insertion order.
//
// Items are held by `Holder`: std::unique_ptr for items the collection owns (Item hands out a
// plain pointer, valid while the item stays in the collection) or std::shared_ptr for items that
// other objects share (Item hands out the shared pointer).
//
// Each derived class adds its own Add with its key rule: look the key up, return the present
// item, or make a new one, number it with NextIndex() and Append it.
template <typename T, typename Holder = std::unique_ptr<T>>
class Collection {
  static constexpr bool kShared = std::is_same_v<Holder, std::shared_ptr<T>>;
  static_assert(kShared || std::is_same_v<Holder, std::unique_ptr<T>>,
                "items are held by std::unique_ptr or std::shared_ptr");

  struct Entry {
    QString key;
    Holder item;
  };
  using Store = std::vector<Entry>;

 public:
  using Ref = std::conditional_t<kShared, std::shared_ptr<T>, T*>;

  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  Ref Item(int position) const {
    if (position < 1 || position > Count()) return Ref();
    return refOf(mStore[static_cast<size_t>(position - 1)]);
  }

  Ref Item(const QString& key) const { return mKeyed ? mKeys.value(keyOf(key)) : Ref(); }

  int Count() const { return static_cast<int>(mStore.size()); }

  void Remove(int position) {
    if (position >= 1 && position <= Count()) eraseAt(position - 1);
  }

  void Remove(const QString& key) {
    const qsizetype at = find(key);
    if (at >= 0) eraseAt(at);
  }

  void Clear() {
    mStore.clear();
    mKeys.clear();
    mCounter = 0;
  }

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Ref;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Ref;

    const_iterator() = default;
    explicit const_iterator(typename Store::const_iterator at) : mAt(at) {}
    Ref operator*() const { return refOf(*mAt); }
    const_iterator& operator++() {
      ++mAt;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++mAt;
      return before;
    }
    bool operator==(const const_iterator& other) const { return mAt == other.mAt; }

   private:
    typename Store::const_iterator mAt;
  };

  const_iterator begin() const { return const_iterator(mStore.cbegin()); }
  const_iterator end() const { return const_iterator(mStore.cend()); }

 protected:
  explicit Collection(Keying keying = Keying::Keyed) : mKeyed(keying == Keying::Keyed) {}
  ~Collection() = default;

  // The counter value for the next new item; the number stays used even if the item is then
  // not stored.
  int NextIndex() { return ++mCounter; }
  // Gives the last number back, so the next new item gets it again.
  void LowerCounter() {
    if (mCounter > 0) --mCounter;
  }

  // The form a key is stored and looked up in.
  static QString keyOf(const QString& key) { return platform::text::foldCase(key); }

  // Stores a new item at the end under `key` (case-folded here; ignored by an unkeyed
  // collection). The caller has checked that the key is free.
  Ref Append(Holder item, const QString& key = QString()) {
    Entry entry{mKeyed ? keyOf(key) : QString(), std::move(item)};
    if (mKeyed) mKeys.insert(entry.key, refOf(entry));
    mStore.push_back(std::move(entry));
    return refOf(mStore.back());
  }

  // The same, but stored directly after the item keyed `afterKey` (case-blind); at the end when
  // no item has that key.
  Ref InsertAfter(const QString& afterKey, Holder item, const QString& key = QString()) {
    const qsizetype after = find(afterKey);
    if (after < 0) return Append(std::move(item), key);
    Entry entry{mKeyed ? keyOf(key) : QString(), std::move(item)};
    if (mKeyed) mKeys.insert(entry.key, refOf(entry));
    const auto at = mStore.insert(mStore.begin() + after + 1, std::move(entry));
    return refOf(*at);
  }

 private:
  static Ref refOf(const Entry& entry) {
    if constexpr (kShared) {
      return entry.item;
    } else {
      return entry.item.get();
    }
  }

  qsizetype find(const QString& key) const {
    const Ref item = Item(key);
    if (!item) return -1;
    for (size_t at = 0; at < mStore.size(); ++at) {
      if (refOf(mStore[at]) == item) return static_cast<qsizetype>(at);
    }
    return -1;
  }

  void eraseAt(qsizetype at) {
    const auto entry = mStore.begin() + at;
    if (mKeyed) mKeys.remove(entry->key);
    mStore.erase(entry);
  }

  const bool mKeyed;
  Store mStore;
  QHash<QString, Ref> mKeys;
  int mCounter = 0;
};

// The two ends of a copy with direction: Direction 0 copies `self` into `target`, 1 copies
// `target` into `self`. Both null for any other direction, and when both are the same object
// (a copy onto itself would only lose what a collection holds).
template <typename T>
std::pair<T*, T*> CopyEnds(T& self, T& target, int direction) {
  if (&self == &target) return {nullptr, nullptr};
  if (direction == 0) return {&self, &target};
  if (direction == 1) return {&target, &self};
  return {nullptr, nullptr};
}

// Copy with direction for a collection: clears the destination, then hands it each source item
// in order, `addCopy(destination, item)` adding the item's copy, so copies are numbered from 1.
template <typename C, typename AddCopy>
void CopyCollection(C& self, C& target, int direction, AddCopy addCopy) {
  const auto [source, destination] = CopyEnds(self, target, direction);
  if (!source) return;
  destination->Clear();
  for (const auto& item : *source) addCopy(*destination, item);
}

}  // namespace vorlane
