/*
 * Defines the tag table rows and the values derived from them: the key, the output line, the shown
 * heading, the data type code and, from the tag path, the search flags. QBXMLTags.Add sets the
 * fields in a fixed order, so the path rule can override the loader's Searchable and SearchGroup.
 * The table also answers which rows of a request type are shown as columns, and in what order.
 */
#include "app/model/QBXMLTag.h"

#include "app/model/AppContext.h"
#include "app/model/Text.h"
#include "kordocs/EnumStrings.h"

#include <QStringList>

#include <algorithm>

namespace vorlane {

namespace {

QString flagWord(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// The last element name of a tag path below the record element: "//BillRet/VendorRef/FullName"
// gives "FullName"; a path that names only the record element gives nothing.
QStringView lastElement(const QString& tagName) {
  // Leading slashes are skipped first, so "//InvoiceRet" has no further slash and gives nothing.
  qsizetype start = 0;
  while (start < tagName.size() && tagName[start] == u'/') ++start;
  if (tagName.indexOf(u'/', start) < 0) return {};
  return QStringView(tagName).mid(tagName.lastIndexOf(u'/') + 1);
}

// Whether the CamelCase spelling of an element name holds one of the words, in any letter case:
// "DataExtName" holds Data, Ext and Name; "APAccountRef" holds AP, Account and Ref; "TimeModified"
// holds no Memo.
bool holdsWord(QStringView name, std::initializer_list<QLatin1String> words) {
  qsizetype start = 0;
  // at runs one past the end, so the last word is closed by the at == size case.
  for (qsizetype at = 0; at <= name.size(); ++at) {
    bool ends = at == name.size() || !name[at].isLetterOrNumber();
    // A capital starts a new word after a lower-case letter or a digit, or as the last capital of
    // an acronym. In "APAccountRef", at the A of Account the letter before is P and the next is c,
    // so "AP" ends there.
    if (!ends && at > start && name[at].isUpper()) {
      const QChar before = name[at - 1];
      const bool acronymEnds = before.isUpper() && at + 1 < name.size() && name[at + 1].isLower();
      ends = before.isLower() || before.isDigit() || acronymEnds;
    }
    if (!ends) continue;
    const QStringView word = name.mid(start, at - start);
    for (const QLatin1String& wanted : words)
      if (word.compare(wanted, Qt::CaseInsensitive) == 0) return true;
    // A non-alphanumeric separator is skipped; at a capital, the next word starts at the capital
    // itself.
    start = at < name.size() && !name[at].isLetterOrNumber() ? at + 1 : at;
  }
  return false;
}

}  // namespace

QString QBXMLTag::Key() const { return QString::number(mCode) + mTagName; }

bool QBXMLTag::Ignore() const {
  // Matched anywhere in the path and in any letter case, not only in its last element.
  return mTagName.contains(QLatin1String("editsequence"), Qt::CaseInsensitive);
}

QString QBXMLTag::OutputLine() const {
  // The field order is fixed: the data type comes fifteenth and Version30 last, after the other
  // version flags, so a reader of these lines must keep that order.
  return QStringList{QString::number(mCode),
                     mReference,
                     QString::number(mDefaultSequence),
                     QString::number(mSequence),
                     mTagName,
                     mDefaultHeading,
                     QString::number(mLevel),
                     mUserHeading,
                     flagWord(mSearchable),
                     mSearchGroup,
                     flagWord(mVersion21),
                     flagWord(mVersion20),
                     flagWord(mVersion11),
                     flagWord(mVersion10),
                     mDataType,
                     flagWord(mVersion30)}
      .join(u'\t');
}

QString QBXMLTag::UserHeading() const {
  return IsBlank(mUserHeading) ? mDefaultHeading : mUserHeading;
}

void QBXMLTag::setDataType(const QString& value, const kordocs::EnumStrings* vocabulary) {
  mDataType = value;
  mDataTypeCode = vocabulary ? static_cast<int>(vocabulary->DataTypeCode(value)) : 0;
}

void QBXMLTag::setTagName(const QString& value) {
  mTagName = value;
  const QStringView element = lastElement(value);
  // Name is tested first, so an element holding both Name and Memo lands in Names; neither branch
  // ever clears Searchable.
  if (holdsWord(element, {QLatin1String("name")})) {
    mSearchable = true;
    mSearchGroup = QStringLiteral("Names");
  } else if (holdsWord(element, {QLatin1String("desc"), QLatin1String("memo")})) {
    mSearchable = true;
    mSearchGroup = QStringLiteral("Text");
  }
}

bool QBXMLTags::RequestIsSequenced(int Code) const {
  return std::any_of(begin(), end(), [Code](const QBXMLTagPtr& row) {
    // A Sequence of 0 or less marks a row that is not a column.
    return row->Code() == Code && row->Sequence() >= 1;
  });
}

QList<QBXMLTagPtr> QBXMLTags::RequestHeaders(int Code) const {
  QList<QBXMLTagPtr> rows;
  for (const QBXMLTagPtr& row : *this) {
    if (row->Code() == Code && row->Sequence() >= 1) rows.append(row);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const QBXMLTagPtr& a, const QBXMLTagPtr& b) {
    return a->Sequence() < b->Sequence();
  });
  return rows;
}

QBXMLTagPtr QBXMLTags::Add(int Code, const QString& Reference, int DefaultSequence, int Sequence,
                           const QString& TagName, const QString& DefaultHeading, int Level,
                           const QString& UserHeading, bool Searchable, const QString& SearchGroup,
                           const QString& DataType, int ID) {
  // Built the same way as QBXMLTag::Key; the two must stay in step, or Item would miss rows added
  // here.
  const QString key = QString::number(Code) + TagName;
  // The other arguments are ignored for a present row, so a second load of the same Code and
  // TagName changes nothing.
  if (QBXMLTagPtr present = Item(key)) return present;
  auto row = std::make_shared<QBXMLTag>();
  // TagName comes after Searchable and SearchGroup so that its name/text rule wins.
  row->setSearchable(Searchable);
  row->setSearchGroup(SearchGroup);
  row->setCode(Code);
  row->setReference(Reference);
  row->setDefaultSequence(DefaultSequence);
  row->setSequence(Sequence);
  row->setTagName(TagName);
  row->setDefaultHeading(DefaultHeading);
  row->setLevel(Level);
  row->setUserHeading(UserHeading);
  row->setIndex(NextIndex());
  // Without a context the row gets data type code 0, whatever its DataType text is.
  row->setDataType(DataType, mContext ? mContext->enumStrings() : nullptr);
  row->setID(ID);
  return Append(std::move(row), key);
}

}  // namespace vorlane
