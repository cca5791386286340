#pragma once

#include "platform/jet/Error.h"
#include "platform/text/CaseFold.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tabulon {

using platform::jet::Error;

// Errors a collection reports.
enum CollectionError {
  colInvalidCall = 5,      // no item under that key
  colSubscriptRange = 9,   // no item at that position
  colDuplicateKey = 457,   // the key is taken
};

// What the seven collections share: items owned in the order added, stored under a text key
// compared without regard to letter case (platform/text's foldCase, as the engine compares
// names), 1-based positions, and a running add number. Each collection adds its own Add.
template <typename T>
class Collection {
 public:
  class const_iterator {
   public:
    using Base = typename std::vector<std::unique_ptr<T>>::const_iterator;
    explicit const_iterator(Base it) : m_it(it) {}
    T* operator*() const { return m_it->get(); }
    const_iterator& operator++() {
      ++m_it;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }
    bool operator==(const const_iterator& other) const { return m_it == other.m_it; }

   private:
    Base m_it;
  };

  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  int Count() const { return int(m_items.size()); }
  // Nothing when the position or key is not there.
  T* Item(int position) const {
    return position >= 1 && position <= Count() ? m_items[size_t(position - 1)].get() : nullptr;
  }
  T* Item(const QString& key) const {
    const qsizetype at = m_keys.indexOf(platform::text::foldCase(key));
    return at < 0 ? nullptr : m_items[size_t(at)].get();
  }
  bool Remove(int position) {
    m_lastError = {};
    if (position < 1 || position > Count()) {
      if (!m_missingIsError) return true;
      m_lastError = {colSubscriptRange, QStringLiteral("Subscript out of range"), QStringLiteral("Tabulon")};
      return false;
    }
    m_items.erase(m_items.begin() + (position - 1));
    m_keys.removeAt(position - 1);
    return true;
  }
  bool Remove(const QString& key) {
    m_lastError = {};
    const qsizetype at = m_keys.indexOf(platform::text::foldCase(key));
    if (at < 0) {
      if (!m_missingIsError) return true;
      m_lastError = {colInvalidCall, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("Tabulon")};
      return false;
    }
    return Remove(int(at) + 1);
  }
  void Clear() {
    m_items.clear();
    m_keys.clear();
    if (m_clearRestartsNumbering) m_running = 0;
  }
  const Error& LastError() const { return m_lastError; }

  const_iterator begin() const { return const_iterator(m_items.begin()); }
  const_iterator end() const { return const_iterator(m_items.end()); }

 protected:
  Collection(bool clearRestartsNumbering, bool missingIsError)
      : m_clearRestartsNumbering(clearRestartsNumbering), m_missingIsError(missingIsError) {}
  ~Collection() = default;

  int nextNumber() { return ++m_running; }
  // Stores the item under the key; a key already present fails with colDuplicateKey.
  T* store(std::unique_ptr<T> item, const QString& key) {
    m_lastError = {};
    if (m_keys.contains(platform::text::foldCase(key))) {
      m_lastError = {colDuplicateKey,
                     QStringLiteral("This key is already associated with an element of this collection"),
                     QStringLiteral("Tabulon")};
      return nullptr;
    }
    m_keys << platform::text::foldCase(key);
    m_items.push_back(std::move(item));
    return m_items.back().get();
  }

 private:
  std::vector<std::unique_ptr<T>> m_items;
  QStringList m_keys;  // case-folded, one per item
  int m_running = 0;
  bool m_clearRestartsNumbering;
  bool m_missingIsError;
  Error m_lastError;
};

}  // namespace tabulon
