#pragma once

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <vector>

namespace kordocs {
class EnumStrings;
}

// The queue records the link server passes between its client handles and its request processor,
// and the ordered, text-keyed collections that hold them. Keys compare without regard to letter
// case. Records are shared: one taken out with Item stays valid for the caller after it has been
// removed from its collection.
namespace korqbcom {

// Dates cross the server as automation dates: days since 1899-12-30, the time as the fraction.
double toAutomationDate(const QDate& date);
// The calendar date of an automation date; 1899-12-30 for 0 and for a value that is no number.
QDate fromAutomationDate(double value);

// A queued search request, a response, or the request half of a logged error.
class Tran {
 public:
  int Index() const { return index_; }
  QString Text() const { return text_; }
  QString Name() const { return name_; }
  int Owner() const { return owner_; }
  double FromDate() const { return fromDate_; }
  double ToDate() const { return toDate_; }
  int DateFilter() const { return dateFilter_; }
  QString SourcePath() const { return sourcePath_; }
  int Max() const { return max_; }
  int RequestType() const { return requestType_; }
  bool Done() const { return done_; }
  QString Key() const { return key_; }
  QString Version() const { return version_; }
  // The server's number of the client handle that queued the request (0: none); its response
  // and messages go to that handle alone, whatever owner numbers the clients chose.
  int Handle() const { return handle_; }
  // The dates as "YYYY-MM-DD".
  QString FormatFrom() const;
  QString FormatTo() const;

  void setIndex(int value) { index_ = value; }
  void setText(const QString& value) { text_ = value; }
  void setName(const QString& value) { name_ = value; }
  void setOwner(int value) { owner_ = value; }
  void setFromDate(double value) { fromDate_ = value; }
  void setToDate(double value) { toDate_ = value; }
  void setDateFilter(int value) { dateFilter_ = value; }
  void setSourcePath(const QString& value) { sourcePath_ = value; }
  void setMax(int value) { max_ = value; }
  void setRequestType(int value) { requestType_ = value; }
  void setDone(bool value) { done_ = value; }
  void setVersion(const QString& value) { version_ = value; }
  void setHandle(int value) { handle_ = value; }
  // Key := "k" & Index & "_" & Owner.
  void MakeKey();
  // Empties the request's texts and numbers (the handle too); Index, the dates and Version stay.
  void Clear();

  // The request half (columns 6 to 12) of an error log heading and entry line.
  static QString LogHeader();
  QString LogData(const kordocs::EnumStrings& vocabulary) const;

 private:
  int index_ = -1;
  QString text_;
  QString name_;
  int owner_ = -1;
  double fromDate_ = 0;
  double toDate_ = 0;
  int dateFilter_ = 0;
  QString sourcePath_;
  int max_ = 0;
  int requestType_ = 0;
  bool done_ = false;
  QString key_;
  QString version_;
  int handle_ = 0;
};

// A status or error message for one owner.
class Msg {
 public:
  QString FileName() const { return fileName_; }
  bool Done() const { return done_; }
  QString Key() const { return key_; }
  int RequestType() const { return requestType_; }
  int Index() const { return index_; }
  int Owner() const { return owner_; }
  QString Message() const { return message_; }
  // The client handle it is for (0: none, then the owner number routes it).
  int Handle() const { return handle_; }
  // A logged error's pop-up: Owner() holds the error number; it goes to its handle, or to
  // whichever handle finds it first when it has none.
  bool IsPopUp() const { return popUp_; }

  void setFileName(const QString& value) { fileName_ = value; }
  void setDone(bool value) { done_ = value; }
  void setRequestType(int value) { requestType_ = value; }
  void setIndex(int value) { index_ = value; }
  void setOwner(int value) { owner_ = value; }
  void setMessage(const QString& value) { message_ = value; }
  void setHandle(int value) { handle_ = value; }
  void setPopUp(bool value) { popUp_ = value; }
  void MakeKey();

 private:
  int requestType_ = 0;
  int index_ = 0;
  int owner_ = 0;
  QString message_;
  QString key_;
  bool done_ = false;
  QString fileName_;
  int handle_ = 0;
  bool popUp_ = false;
};

// A request to show one transaction or list entry in the accounting program.
class ToShow {
 public:
  QString Version() const { return version_; }
  QString Key() const { return QLatin1String("k") + id_; }
  int OwnerID() const { return ownerId_; }
  bool Done() const { return done_; }
  int Index() const { return index_; }
  QString ID() const { return id_; }
  int RequestType() const { return requestType_; }
  QString FileName() const { return fileName_; }
  // The server's number of the client handle that asked (0: none).
  int Handle() const { return handle_; }

  void setVersion(const QString& value) { version_ = value; }
  void setOwnerID(int value) { ownerId_ = value; }
  void setHandle(int value) { handle_ = value; }
  void setDone(bool value) { done_ = value; }
  void setIndex(int value) { index_ = value; }
  void setID(const QString& value) { id_ = value; }
  void setRequestType(int value) { requestType_ = value; }
  void setFileName(const QString& value) { fileName_ = value; }

 private:
  int index_ = 0;
  QString id_;
  int requestType_ = 0;
  QString fileName_;
  bool done_ = false;
  int ownerId_ = 0;
  QString version_;
  int handle_ = 0;
};

// One transaction of a print-flag batch.
class ToBePrinted {
 public:
  QString Enable() const { return enable_; }
  int RequestType() const { return requestType_; }
  int Index() const { return index_; }
  QString Key() const { return key_; }
  QString TransactionID() const { return transactionId_; }
  QString EditSequence() const { return editSequence_; }
  // The record's reference number, once the accounting program has named it (empty until then).
  QString RefNumber() const { return refNumber_; }

  void setEnable(const QString& value) { enable_ = value; }
  void setRefNumber(const QString& value) { refNumber_ = value; }
  void setRequestType(int value) { requestType_ = value; }
  void setIndex(int value) { index_ = value; }
  void setKey(const QString& value) { key_ = value; }
  void setTransactionID(const QString& value) { transactionId_ = value; }
  void setEditSequence(const QString& value) { editSequence_ = value; }

 private:
  int index_ = -1;
  QString key_;
  QString transactionId_;
  QString editSequence_;
  int requestType_ = 0;
  QString enable_;
  QString refNumber_;
};

// The shape the four collections share: records in insertion order under a text key, and a
// running counter that numbers them. Item and Remove take a 1-based position or a key; a miss
// gives a null record or false. A key is looked up in constant time, a position by walking from
// the front. Each operation is atomic: the request processor's thread and the thread that serves
// the clients share the queues.
template <typename T>
class Queue {
 public:
  using Record = std::shared_ptr<T>;

  Queue() = default;
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;

  // Removes every record and restarts the numbering.
  void Clear() {
    const QMutexLocker lock(&mutex_);
    byKey_.clear();
    entries_.clear();
    counter_ = 0;
  }
  Record Item(int position) const {
    const QMutexLocker lock(&mutex_);
    const auto at = seek(position);
    return at != entries_.end() ? at->record : Record();
  }
  Record Item(const QString& key) const {
    const QMutexLocker lock(&mutex_);
    const auto at = byKey_.constFind(fold(key));
    return at != byKey_.cend() ? at.value()->record : Record();
  }
  int Count() const {
    const QMutexLocker lock(&mutex_);
    return static_cast<int>(entries_.size());
  }
  bool Remove(int position) {
    const QMutexLocker lock(&mutex_);
    const auto at = seek(position);
    if (at == entries_.end()) return false;
    erase(at);
    return true;
  }
  bool Remove(const QString& key) {
    const QMutexLocker lock(&mutex_);
    const auto at = byKey_.constFind(fold(key));
    if (at == byKey_.cend()) return false;
    erase(at.value());
    return true;
  }
  // Removes every record `drop` holds for; the others keep their order. `drop` must not use the
  // queue.
  void RemoveWhere(const std::function<bool(const T&)>& drop) {
    const QMutexLocker lock(&mutex_);
    for (auto at = entries_.begin(); at != entries_.end();) {
      const auto next = std::next(at);
      if (drop(*at->record)) erase(at);
      at = next;
    }
  }
  // Runs after every record added, outside the queue's lock, so that whoever takes the records
  // can be woken at once. Set before the queue is shared.
  void setOnAdded(std::function<void()> onAdded) { onAdded_ = std::move(onAdded); }
  // The records as they are now, in insertion order; later changes of the collection do not
  // disturb a walk over them.
  std::vector<Record> NewEnum() const {
    const QMutexLocker lock(&mutex_);
    std::vector<Record> records;
    records.reserve(entries_.size());
    for (const Entry& entry : entries_) records.push_back(entry.record);
    return records;
  }

 protected:
  // The next running number; false once it would pass the largest Long.
  bool nextIndex(int& index) {
    const QMutexLocker lock(&mutex_);
    if (counter_ == std::numeric_limits<int>::max()) return false;
    index = ++counter_;
    return true;
  }
  // Queues `record` under `key` and returns it; when a record is held under the key already,
  // that one is returned and `record` is not queued.
  Record append(const QString& key, Record record) {
    {
      const QMutexLocker lock(&mutex_);
      const QString folded = fold(key);
      if (const auto held = byKey_.constFind(folded); held != byKey_.cend())
        return held.value()->record;
      entries_.push_back(Entry{folded, record});
      byKey_.insert(folded, std::prev(entries_.end()));
    }
    if (onAdded_) onAdded_();
    return record;
  }

 private:
  struct Entry {
    QString key;  // folded
    Record record;
  };
  using Entries = std::list<Entry>;

  static QString fold(const QString& key) { return key.toCaseFolded(); }
  typename Entries::const_iterator seek(int position) const {
    if (position < 1 || position > static_cast<int>(entries_.size())) return entries_.end();
    return std::next(entries_.begin(), position - 1);
  }
  void erase(typename Entries::const_iterator at) {
    byKey_.remove(at->key);
    entries_.erase(at);
  }

  mutable QMutex mutex_;
  Entries entries_;
  QHash<QString, typename Entries::const_iterator> byKey_;
  int counter_ = 0;
  std::function<void()> onAdded_;
};

// Requests waiting for the request processor, or responses and logged errors waiting for delivery.
class Trans : public Queue<Tran> {
 public:
  // Null when the counter would overflow.
  Record Add(const QString& text, int owner, double fromDate, double toDate, int dateFilter,
             int max, const QString& name, const QString& sourcePath, int requestType,
             const QString& version = QString(), int handle = 0);
};

class Msgs : public Queue<Msg> {
 public:
  // Null when the counter would overflow.
  Record Add(int owner, int requestType, const QString& message, bool done = false,
             const QString& fileName = QString(), int handle = 0);
  // A logged error's pop-up for `handle` (0: for whichever handle finds it first).
  Record AddPopUp(int errorNumber, const QString& message, int handle);

 private:
  Record add(int owner, int requestType, const QString& message, bool done,
             const QString& fileName, int handle, bool popUp);
};

class ToShows : public Queue<ToShow> {
 public:
  // The entry already queued for the same ID (any letter case) is returned unchanged. Null when
  // the counter would overflow.
  Record Add(const QString& id, int requestType, const QString& fileName, int ownerId,
             const QString& version, int handle = 0);
};

class ToBePrinteds : public Queue<ToBePrinted> {
 public:
  // Keyed by the transaction ID; the entry already stored under it is returned unchanged. Null
  // when the counter would overflow.
  Record Add(int requestType, const QString& key, const QString& transactionId,
             const QString& editSequence, const QString& enable);
};

// The error number and text a queue's Add reports when its counter would overflow.
inline constexpr int QueueOverflowError = 6;
inline constexpr QLatin1String QueueOverflowText{"Overflow"};

}  // namespace korqbcom
