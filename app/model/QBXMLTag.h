#pragma once

#include "app/model/Collection.h"

#include <QList>
#include <QString>

#include <memory>

namespace kordocs {
class EnumStrings;
}

namespace vorlane {

class AppContext;

// One row of the tag table: one element of the records of one request type, with its column
// position and heading, search group, qbXML versions and data type. Rows are shared: search and
// display columns, field rules and layout entries all point at the row itself.
class QBXMLTag {
 public:
  int ID() const { return mID; }
  int DataTypeCode() const { return mDataTypeCode; }
  // The row's key in the tag table: Code in decimal followed directly by TagName.
  QString Key() const;
  QString DataType() const { return mDataType; }
  // True for the edit-sequence element, which no list shows.
  bool Ignore() const;
  // The row as sixteen tab-separated fields (the control file's columns without the Canadian
  // flags), with the stored user heading and flags as True/False.
  QString OutputLine() const;
  int Code() const { return mCode; }
  int Index() const { return mIndex; }
  QString Reference() const { return mReference; }
  int DefaultSequence() const { return mDefaultSequence; }
  int Sequence() const { return mSequence; }
  QString TagName() const { return mTagName; }
  QString DefaultHeading() const { return mDefaultHeading; }
  int Level() const { return mLevel; }
  // The heading the column shows: the stored user heading, or DefaultHeading when that is blank.
  QString UserHeading() const;
  // The user heading as stored, blank when none was stored (no fall-back).
  QString StoredUserHeading() const { return mUserHeading; }
  bool Searchable() const { return mSearchable; }
  QString SearchGroup() const { return mSearchGroup; }
  bool Version30() const { return mVersion30; }
  bool Version21() const { return mVersion21; }
  bool Version20() const { return mVersion20; }
  bool Version11() const { return mVersion11; }
  bool Version10() const { return mVersion10; }
  bool VersionCA20() const { return mVersionCA20; }
  bool VersionCA30() const { return mVersionCA30; }

  // Internal setters: used by QBXMLTags.Add, the tag table loaders and the column layout model.
  void setID(int value) { mID = value; }
  // Also derives DataTypeCode from the vocabulary; without one the code is 0 (qbxNONE).
  void setDataType(const QString& value, const kordocs::EnumStrings* vocabulary);
  void setCode(int value) { mCode = value; }
  void setIndex(int value) { mIndex = value; }
  void setReference(const QString& value) { mReference = value; }
  void setDefaultSequence(int value) { mDefaultSequence = value; }
  void setSequence(int value) { mSequence = value; }
  // A path whose last element below the record element has the word "Name" in its CamelCase
  // spelling ("FullName", "DataExtName", "NameOnCheck") makes the row a searchable name, else one
  // with the word "Desc" or "Memo" ("Desc", "ItemDesc", "Memo") a searchable text; the words are
  // matched whole and in any letter case. Others ("TimeModified", anything below
  // "CreditMemoLineRet") change neither.
  void setTagName(const QString& value);
  void setDefaultHeading(const QString& value) { mDefaultHeading = value; }
  void setLevel(int value) { mLevel = value; }
  void setUserHeading(const QString& value) { mUserHeading = value; }
  void setSearchable(bool value) { mSearchable = value; }
  void setSearchGroup(const QString& value) { mSearchGroup = value; }
  void setVersion30(bool value) { mVersion30 = value; }
  void setVersion21(bool value) { mVersion21 = value; }
  void setVersion20(bool value) { mVersion20 = value; }
  void setVersion11(bool value) { mVersion11 = value; }
  void setVersion10(bool value) { mVersion10 = value; }
  void setVersionCA20(bool value) { mVersionCA20 = value; }
  void setVersionCA30(bool value) { mVersionCA30 = value; }

 private:
  int mID = 0;
  int mDataTypeCode = 0;
  QString mDataType;
  int mCode = 0;
  int mIndex = 0;
  QString mReference;
  int mDefaultSequence = 0;
  int mSequence = 0;
  QString mTagName;
  QString mDefaultHeading;
  int mLevel = 0;
  QString mUserHeading;
  bool mSearchable = false;
  QString mSearchGroup;
  bool mVersion30 = false;
  bool mVersion21 = false;
  bool mVersion20 = false;
  bool mVersion11 = false;
  bool mVersion10 = false;
  bool mVersionCA20 = false;
  bool mVersionCA30 = false;
};

using QBXMLTagPtr = std::shared_ptr<QBXMLTag>;

// The tag table, keyed by the rows' Key (case-blind). The program keeps one, in its context.
class QBXMLTags : public Collection<QBXMLTag, QBXMLTagPtr> {
 public:
  // The context supplies the request vocabulary for the rows' data type codes; without one
  // every row gets code 0.
  explicit QBXMLTags(const AppContext* context = nullptr) : mContext(context) {}

  // True as soon as a row of that request type has Sequence 1 or more.
  bool RequestIsSequenced(int Code) const;
  // The rows of that request type shown as columns (Sequence 1 or more), by Sequence and, for
  // equal Sequence, in table order; empty when there are none.
  QList<QBXMLTagPtr> RequestHeaders(int Code) const;

  // Get-or-add by Code and TagName; a present row is returned unchanged. The version flags are
  // no arguments: the loader sets them on the returned row.
  QBXMLTagPtr Add(int Code, const QString& Reference, int DefaultSequence, int Sequence,
                  const QString& TagName, const QString& DefaultHeading, int Level,
                  const QString& UserHeading, bool Searchable, const QString& SearchGroup,
                  const QString& DataType, int ID);

 private:
  const AppContext* mContext;
};

}  // namespace vorlane
