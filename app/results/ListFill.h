#pragma once

// Filling one results list from one stored response, a slice at a time (see SliceRunner), and
// finding a listed record again by its row key without reading the whole response.

#include "app/results/ResultsListModel.h"
#include "app/results/SliceRunner.h"
#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorlane {

// A listed row's key: "k" and its record's 0-based position among the records of its response.
QString RowKey(int Position);
// The position a key names; -1 for a text that is not a key.
int KeyPosition(const QString& Key);
// The record's TxnID, else its ListID, else "".
QString RecordID(const platform::xml::Node& Record);

// Where the listed records of one response lie in its text, so that a row leads back to its
// record by parsing that record alone. It keeps a shallow copy of the text it was made from.
class RecordIndex {
 public:
  // Forgets every record and takes the text the next positions refer to.
  void Reset(const QString& Text = QString());
  // Positions are added in rising order.
  void Add(int Position, platform::xml::TextSpan Span);
  // Whether the index was made from this very text (the same stored text, not an equal copy):
  // a text that was replaced or changed since must be read again.
  bool IsOf(const QString& Text) const;
  // The record at Position, parsed alone (its document element); null when that position was
  // not indexed.
  platform::xml::Document Record(int Position) const;

 private:
  QString mText;
  std::vector<std::pair<int, platform::xml::TextSpan>> mSpans;
};

// The record at Position (0-based, over every record name, in document order) of a response,
// read from the start and copied into a document of its own; null when there is no such record
// or the response cannot be read. For a response that no RecordIndex covers.
platform::xml::Document ReadRecordAt(const QString& Response, const QStringList& RecordNames,
                                     int Position);

// The number of start tags of the record names in a text, from a plain scan (nesting, comments
// and CDATA sections not told apart): the count a fill shows while it reads. Scans From to To
// (character positions; To is clipped to the text).
int CountRecordTags(const QString& Text, const QStringList& RecordNames, qsizetype From,
                    qsizetype To);

// One response read into one list. The first slice empties the list and the index; records are
// then read and tested in order, and the rows of each slice appended to the list at its end.
// A record that MakeRow accepts is a hit; it is listed (keyed "k" and its position, from 0)
// only when the list has columns.
class ListFill : public SliceJob {
 public:
  // Tests a record; when it is to be listed, fills Row's Cells and ToolTip and returns true.
  using MakeRow = std::function<bool(const platform::xml::Node& Record, ResultsListModel::Row& Row)>;

  enum Outcome { Running, Completed, Failed };

  // The list and the index (which may be null) must outlive the job.
  ListFill(const QString& Response, const QStringList& RecordNames, MakeRow Make,
           ResultsListModel& List, RecordIndex* Index);
  ~ListFill() override;

  // Progress: at the end of every slice that leaves the fill reading (Read records read, Count
  // the records the response holds as far as the scan tells, Hits the hits so far).
  // Finished: once, when the fill has ended, Completed or Failed (not when the job is dropped).
  std::function<void(int Read, int Count, int Hits)> Progress;
  std::function<void(const ListFill& Fill)> Finished;

  bool RunSlice(const QDeadlineTimer& Until) override;

  Outcome State() const { return mOutcome; }
  int Read() const { return mRead; }
  int Hits() const { return mHits; }
  // Why the response could not be read (Failed only).
  QString Error() const { return mError; }

  // What the list's request tells meanwhile: "Read/Count  Found Hits" while the fill reads; once
  // it has ended, "Response could not be read: " and the Error when it failed, "No matches
  // found." when it read no record, else "Read/Read  Found Hits Done.". Max is the most records
  // the request asked for (0: no maximum): when the response holds that many (every record
  // counts, hit or not), the end says so: "9000/9000  Found 12 Done. The list stops at 9000
  // records; there may be more (narrow the dates).".
  static QString ProgressMessage(int Read, int Count, int Hits);
  QString EndMessage(int Max) const;
  // The response of an ended fill holds as many records as the request asked for at most.
  bool StopsAtMax(int Max) const;

  // Characters read or scanned per step: small enough for a step to stay well inside a slice.
  static constexpr qsizetype StepCharacters = 16 * 1024;
  static constexpr qsizetype ScanCharacters = 1024 * 1024;

 private:
  void Flush();
  void End(Outcome Result);

  QString mResponse;
  QStringList mRecordNames;
  MakeRow mMake;
  ResultsListModel& mList;
  RecordIndex* mIndex;
  std::unique_ptr<platform::xml::RecordReader> mReader;
  std::vector<ResultsListModel::Row> mBatch;
  qsizetype mScanned = 0;  // characters counted by the scan
  bool mStarted = false;
  int mCount = 0;
  int mRead = 0;
  int mHits = 0;
  Outcome mOutcome = Running;
  QString mError;
};

}  // namespace vorlane
