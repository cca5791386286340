/*
 * Fills one results list from a stored response in time slices. RunSlice first counts record start
 * tags in ScanCharacters chunks to get a progress total, then drives a RecordReader StepCharacters
 * at a time. Accepted records become rows keyed by position, appended to the model once per slice.
 * RecordIndex keeps each listed record's span in the text so Record can parse that record alone,
 * and ReadRecordAt serves responses with no index by reading from the start.
 */
#include "app/results/ListFill.h"

#include <algorithm>

namespace vorlane {

using platform::xml::Document;
using platform::xml::Node;
using platform::xml::RecordReader;
using platform::xml::TextSpan;

// --- row keys -----------------------------------------------------------------------------------

QString RowKey(int Position) { return QLatin1Char('k') + QString::number(Position); }

// The inverse of RowKey: "k12" gives 12, while "k", "x3" and "k-1" give -1.
int KeyPosition(const QString& Key) {
  if (!Key.startsWith(QLatin1Char('k'))) return -1;
  bool ok = false;
  const int position = Key.mid(1).toInt(&ok);
  return ok && position >= 0 ? position : -1;
}

// TxnID is preferred, so a record with both IDs yields its TxnID.
QString RecordID(const Node& Record) {
  Node id = Record.childByPath(u"TxnID");
  if (id.isNull()) id = Record.childByPath(u"ListID");
  return id.text();
}

// --- RecordIndex --------------------------------------------------------------------------------

void RecordIndex::Reset(const QString& Text) {
  // Keeping the QString shares the caller's buffer through implicit sharing, which is what lets
  // IsOf compare data pointers.
  mText = Text;
  mSpans.clear();
}

void RecordIndex::Add(int Position, TextSpan Span) {
  // Null spans are skipped, so Record returns null for those positions.
  if (!Span.isNull()) mSpans.emplace_back(Position, Span);
}

bool RecordIndex::IsOf(const QString& Text) const {
  // A reset to a null text matches nothing. Only a string that shares the stored buffer and has
  // the same length counts, not an equal copy.
  return !mText.isNull() && Text.constData() == mText.constData() && Text.size() == mText.size();
}

Document RecordIndex::Record(int Position) const {
  // A binary search, which depends on positions having been added in rising order, as RunSlice
  // does.
  const auto at = std::lower_bound(
      mSpans.begin(), mSpans.end(), Position,
      [](const std::pair<int, TextSpan>& entry, int position) { return entry.first < position; });
  if (at == mSpans.end() || at->first != Position) return {};
  return Document::parse(QStringView(mText).mid(at->second.start, at->second.length).toString());
}

Document ReadRecordAt(const QString& Response, const QStringList& RecordNames, int Position) {
  if (Position < 0) return {};
  QString text;
  int position = 0;
  // Records are counted across every record name in document order. The callback returns true to
  // go on and false to stop once the wanted record has been copied.
  Document::forEachRecord(Response, RecordNames, [&](const Node& record) {
    if (position++ < Position) return true;
    text = record.xml();
    return false;
  });
  // Empty text means the position was never reached, so the result is a null document.
  return text.isEmpty() ? Document() : Document::parse(text);
}

int CountRecordTags(const QString& Text, const QStringList& RecordNames, qsizetype From,
                    qsizetype To) {
  const QStringView text(Text);
  To = std::min(To, text.size());
  int count = 0;
  // A '<' before To counts even when the name runs past To. Because the fill's chunks meet end to
  // start, each tag is counted exactly once.
  for (qsizetype at = text.indexOf(u'<', From); at >= 0 && at < To;
       at = text.indexOf(u'<', at + 1)) {
    const QStringView rest = text.mid(at + 1);
    for (const QString& name : RecordNames) {
      if (!rest.startsWith(name)) continue;
      // The name must be followed by '>', '/' or whitespace, so "<BillRetX" is not counted for
      // BillRet, and neither is a name cut off at the end of the text.
      const QChar after = rest.size() > name.size() ? rest.at(name.size()) : QChar();
      if (after == u'>' || after == u'/' || after.isSpace()) {
        ++count;
        break;
      }
    }
  }
  return count;
}

// --- ListFill -----------------------------------------------------------------------------------

ListFill::ListFill(const QString& Response, const QStringList& RecordNames, MakeRow Make,
                   ResultsListModel& List, RecordIndex* Index)
    : mResponse(Response),
      mRecordNames(RecordNames),
      mMake(std::move(Make)),
      mList(List),
      mIndex(Index) {}

ListFill::~ListFill() = default;

bool ListFill::RunSlice(const QDeadlineTimer& Until) {
  // An ended fill does no more work and reports itself finished.
  if (mOutcome != Running) return true;
  if (!mStarted) {
    mStarted = true;
    mList.Clear();
    // The index is pointed at mResponse, the text its spans will refer to.
    if (mIndex) mIndex->Reset(mResponse);
    mReader = std::make_unique<RecordReader>(mResponse, mRecordNames);
  }

  // First the count, then the records.
  while (mScanned < mResponse.size() && !Until.hasExpired()) {
    mCount += CountRecordTags(mResponse, mRecordNames, mScanned, mScanned + ScanCharacters);
    mScanned += ScanCharacters;
  }

  // A list without columns still counts its hits, but keeps no rows and no spans.
  const bool listing = mList.ColumnCount() > 0;
  const auto visit = [&](const Node& record, TextSpan span) {
    // Every record read takes a position, whether accepted or not, so keys may skip numbers.
    const int position = mRead++;
    ResultsListModel::Row row;
    // With no MakeRow, no record is a hit.
    if (!mMake || !mMake(record, row)) return;
    ++mHits;
    if (!listing) return;
    row.Key = RowKey(position);
    mBatch.push_back(std::move(row));
    if (mIndex) mIndex->Add(position, span);
  };
  RecordReader::Status status = mReader->status();
  // While the scan is unfinished, status stays Reading, so the slice ends by flushing rows and
  // reporting progress.
  while (mScanned >= mResponse.size() && status == RecordReader::Reading && !Until.hasExpired())
    status = mReader->read(StepCharacters, visit);

  switch (status) {
    case RecordReader::Reading:
      Flush();
      // The total shown never falls below the records already read.
      if (Progress) Progress(mRead, std::max(mCount, mRead), mHits);
      return false;
    case RecordReader::Finished:
      Flush();
      End(Completed);
      return true;
    case RecordReader::Failed:
      // What was listed before the fault goes: the response as a whole could not be read.
      mBatch.clear();
      mList.Clear();
      // A reset with a null text makes IsOf false for every text, so rows are looked up again from
      // the response.
      if (mIndex) mIndex->Reset();
      mError = mReader->error();
      End(Failed);
      return true;
  }
  return true;
}

QString ListFill::ProgressMessage(int Read, int Count, int Hits) {
  return QStringLiteral("%1/%2  Found %3").arg(Read).arg(Count).arg(Hits);
}

// Max 9000 with exactly 9000 records read gives true; a Max of 0 never does, and neither does a
// failed fill.
bool ListFill::StopsAtMax(int Max) const {
  // The request asked for no more: the accounting program may hold more.
  return mOutcome != Failed && Max > 0 && mRead == Max;
}

QString ListFill::EndMessage(int Max) const {
  if (mOutcome == Failed) return QStringLiteral("Response could not be read: ") + mError;
  // Zero records at all; a response with records but no hits ends with "Found 0 Done." instead.
  if (mRead == 0) return QStringLiteral("No matches found.");
  QString message = QStringLiteral("%1/%1  Found %2 Done.").arg(mRead).arg(mHits);
  if (StopsAtMax(Max))
    message += QStringLiteral(" The list stops at %1 records; there may be more (narrow the dates).")
                   .arg(Max);
  return message;
}

void ListFill::Flush() {
  // A moved-from vector has no guaranteed contents, and clear leaves it empty for the next batch.
  if (!mBatch.empty()) mList.AppendRows(std::move(mBatch));
  mBatch.clear();
}

void ListFill::End(Outcome Result) {
  mOutcome = Result;
  // The reader is released when the fill ends. Finished runs after mOutcome is set, so the
  // callback sees the final State, and it runs once because an ended fill returns at the top of
  // RunSlice.
  mReader.reset();
  if (Finished) Finished(*this);
}

}  // namespace vorlane
