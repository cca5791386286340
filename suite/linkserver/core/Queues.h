#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <limits>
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

  void setFileName(const QString& value) { fileName_ = value; }
  void setDone(bool value) { done_ = value; }
  void setRequestType(int value) { requestType_ = value; }
  void setIndex(int value) { index_ = value; }
  void setOwner(int value) { owner_ = value; }
  void setMessage(const QString& value) { message_ = value; }
  void setHandle(int value) { handle_ = value; }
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

  void setVersion(const QString& value) { version_ = value; }
  void setOwnerID(int value) { ownerId_ = value; }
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

  void setEnable(const QString& value) { enable_ = value; }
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
};

// The shape the four collections share: records in insertion order under a text key, and a
// running counter that numbers them. Item and Remove take a 1-based position or a key; a miss
// gives a null record or false.
template <typename T>
class Queue {
 public:
  using Record = std::shared_ptr<T>;

  Queue() = default;
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;

  // Removes every record and restarts the numbering.
  void Clear() {
    entries_.clear();
    counter_ = 0;
  }
  Record Item(int position) const {
    return position >= 1 && position <= Count() ? entries_[position - 1].record : Record();
  }
  Record Item(const QString& key) const {
    const int at = find(key);
    return at >= 0 ? entries_[at].record : Record();
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Remove(int position) {
    if (position < 1 || position > Count()) return false;
    entries_.erase(entries_.begin() + (position - 1));
    return true;
  }
  bool Remove(const QString& key) {
    const int at = find(key);
    if (at < 0) return false;
    entries_.erase(entries_.begin() + at);
    return true;
  }
  // Removes every record `drop` holds for; the others keep their order.
  void RemoveWhere(const std::function<bool(const T&)>& drop) {
    std::erase_if(entries_, [&](const Entry& entry) { return drop(*entry.record); });
  }
  // Runs after every record added, so that whoever takes the records can be woken at once.
  void setOnAdded(std::function<void()> onAdded) { onAdded_ = std::move(onAdded); }
  // The records as they are now, in insertion order; later changes of the collection do not
  // disturb a walk over them.
  std::vector<Record> NewEnum() const {
    std::vector<Record> records;
    records.reserve(entries_.size());
    for (const Entry& entry : entries_) records.push_back(entry.record);
    return records;
  }

 protected:
  // The next running number; false once it would pass the largest Long.
  bool nextIndex(int& index) {
    if (counter_ == std::numeric_limits<int>::max()) return false;
    index = ++counter_;
    return true;
  }
  void append(const QString& key, Record record) {
    entries_.push_back(Entry{key, std::move(record)});
    if (onAdded_) onAdded_();
  }

 private:
  struct Entry {
    QString key;
    Record record;
  };
  int find(const QString& key) const {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
  }

  std::vector<Entry> entries_;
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
};

class ToShows : public Queue<ToShow> {
 public:
  // The entry already queued for the same ID (any letter case) is returned unchanged. Null when
  // the counter would overflow.
  Record Add(const QString& id, int requestType, const QString& fileName, int ownerId,
             const QString& version);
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
