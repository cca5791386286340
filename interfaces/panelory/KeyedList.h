#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace panelory {

// The ordered, keyed store behind the library's two collections: items owned in the order added,
// each under a key compared without regard to letter case, 1-based positions, and a running
// number for new items that Clear restarts and Remove never lowers.
template <typename T>
class KeyedList {
  struct Entry {
    QString key;  // upper-cased
    std::unique_ptr<T> item;
  };

 public:
  class const_iterator {
   public:
    using Base = typename std::vector<Entry>::const_iterator;
    explicit const_iterator(Base at) : mAt(at) {}
    T* operator*() const { return mAt->item.get(); }
    const_iterator& operator++() {
      ++mAt;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return mAt == other.mAt; }

   private:
    Base mAt;
  };

  int Count() const { return static_cast<int>(mEntries.size()); }

  // Nothing for a position outside 1..Count or a key without an item.
  T* Item(int position) const {
    if (position < 1 || position > Count()) return nullptr;
    return mEntries[static_cast<size_t>(position - 1)].item.get();
  }
  T* Item(const QString& key) const {
    const int at = find(key);
    return at < 0 ? nullptr : mEntries[static_cast<size_t>(at)].item.get();
  }

  // A miss is ignored. The item is taken out before it is destroyed, so its destructor never
  // sees itself in the collection.
  void Remove(int position) {
    if (position < 1 || position > Count()) return;
    const auto at = mEntries.begin() + (position - 1);
    std::unique_ptr<T> gone = std::move(at->item);
    mEntries.erase(at);
  }
  void Remove(const QString& key) {
    const int at = find(key);
    if (at >= 0) Remove(at + 1);
  }

  void Clear() {
    std::vector<Entry> gone;
    gone.swap(mEntries);
    mCounter = 0;
  }

  int NextIndex() { return ++mCounter; }

  T* Append(std::unique_ptr<T> item, const QString& key) {
    mEntries.push_back(Entry{key.toUpper(), std::move(item)});
    return mEntries.back().item.get();
  }

  const_iterator begin() const { return const_iterator(mEntries.cbegin()); }
  const_iterator end() const { return const_iterator(mEntries.cend()); }

 private:
  int find(const QString& key) const {
    const QString upper = key.toUpper();
    for (size_t at = 0; at < mEntries.size(); ++at) {
      if (mEntries[at].key == upper) return static_cast<int>(at);
    }
    return -1;
  }

  std::vector<Entry> mEntries;
  int mCounter = 0;
};

}  // namespace panelory
