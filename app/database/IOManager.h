#pragma once

#include "platform/jet/Error.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <memory>

namespace platform::jet {
class Database;
}

namespace vorlane {

class AppContext;
class QBXMLTag;
class SearchObject2;
class SearchObject2s;
class ViewTags;
class IncItems;
class FieldExaminors;
class FieldCriteria;
class DisplayColumns;
class Examinors;
class Criteria;
class CompareList;

namespace database {
class Cursor;
}

// The application folder joined with the program's file name without its extension: the stem
// of the database files (".vl3" now; ".vl1" and ".vl2" of earlier versions).
QString DatabaseFileStem();

// The program's database manager: declares, checks and opens the local database, fills the
// program-wide tag table from it, and stores search groups, company files and saved searches.
// Every member runs on the user-interface thread. Members whose failures reach their caller
// answer false (or nothing) and leave the error in LastError(); each member clears it first.
class IOManager : public QObject {
  Q_OBJECT

 public:
  explicit IOManager(AppContext& context, QObject* parent = nullptr);
  ~IOManager() override;

  // Saved searches. SaveSearchObject writes the whole definition in one transaction, asking
  // before it replaces another search of the same name (letter case ignored); a failed write
  // raises ErrorOccurred and leaves the database as it was. SaveDeclined tells whether the last
  // SaveSearchObject stored nothing because the user declined that replacement (Cancel or Esc);
  // SavedID is the id of the set the last SaveSearchObject stored, 0 when it stored nothing.
  bool SaveSearchObject(const SearchObject2* Search);
  bool SaveDeclined() const { return m_saveDeclined; }
  int SavedID() const { return m_savedId; }
  // Deletes the saved search with that id and, through the relations, every row below it.
  bool DeleteSearchObject(int ID);
  // Every saved search in name order; nothing when the read failed. None (an empty list, no
  // failure) while the database cannot be opened and a tag table job has told the user so: one
  // fault, one notice.
  std::unique_ptr<SearchObject2s> SearchObjects();

  bool NeedsUpdate() const { return m_needsUpdate; }
  QString DatabaseName() const { return m_databaseName; }
  void setDatabaseName(const QString& value) { m_databaseName = value; }
  // Declares the local database and has the schema library create or upgrade the file; a blank
  // argument keeps the stored path. NeedsUpdate tells afterwards whether it was upgraded.
  bool CheckDatabase(const QString& DatabaseName);
  // True when no file exists at the database path.
  bool FirstTime() const;
  // Deletes the file, read-only or not, when there is one; false only when that failed.
  bool DeleteFile(const QString& FileName);

  // The tag table jobs: first fill, update and reset of "Basics" from the tag list, each in one
  // transaction, then the reload of the tag table. A failure is shown to the user and leaves
  // "Basics" as it was.
  bool InitDataA();
  bool InitDataB();
  bool InitDataC();

  bool FoundBasic(int Code, const QString& TagName);
  bool FoundSearchGroup(const QString& Name);
  bool FoundSearchGroupBasic(const QString& SearchGroup, int Code, const QString& TagName);
  bool DeleteSearchGroup(const QString& Name);
  bool AddSearchGroup(const QString& Name, const QString& Description);
  bool UpdateSearchGroup(int ID, const QString& Name, const QString& Description);
  bool DeleteSearchGroupBasic(const QString& SearchGroup, int Code, const QString& TagName);

  // Opens the database and fills the tag table from "Basics"; an empty "Basics" runs the first
  // fill behind the progress window instead. Failures are shown to the user.
  void LoadData();
  // Stores each entry's Sequence and Heading in its "Basics" row, then reloads (LoadData).
  // All lists are written in one transaction: a failed write leaves "Basics" and the tag table
  // as they were and answers false with the error in LastError(). Entries without a stored row
  // are skipped.
  bool UpdateTags(const ViewTags& Tags);
  bool UpdateTags(const QList<const ViewTags*>& Lists);

  // The stored company-file paths joined by TAB.
  QString QuickBooksFiles();
  // Stores the path unless it is stored already.
  bool UpdateQuickBooksFiles(const QString& Path);

  // Closes what is open, then opens the database with its fifteen table cursors.
  bool OpenDatabase();
  void CloseDatabase();

  QString TagFilePath() const { return m_tagFilePath; }
  AppContext& context() const { return m_context; }
  const platform::jet::Error& LastError() const { return m_lastError; }

 signals:
  // A failed write of a saved search: the error and "IOManager::" with the procedure's name.
  void ErrorOccurred(int Number, const QString& Description, const QString& Source,
                     const QString& Procedure);

 private:
  enum SearchTable {
    stSearch,
    stSearchInclude,
    stExaminor,
    stCriterion,
    stCriterionTextList,
    stCriterionNumberList,
    stFieldExaminor,
    stFieldCriterion,
    stFieldCriterionTextList,
    stFieldCriterionNumberList,
    stIncludeData,
    SearchTableCount
  };

  bool fail(const platform::jet::Error& error);
  void showJobError(const QString& job, const platform::jet::Error& error);

  // Tag table loading.
  void readBasics(database::Cursor& basics);
  void ReloadTags();
  void LoadTagFile();
  void LoadTagResource();
  void loadTagList();
  void writeNewBasic(const QBXMLTag& tag);
  bool mergeTagList(const QString& job, bool reset);

  // Lookups that position a cursor; failures are thrown.
  bool seekBasic(int Code, const QString& TagName);
  bool seekSearchGroup(const QString& Name);
  bool seekMembership(const QString& SearchGroup, int Code, const QString& TagName);

  // Saved searches.
  bool FindSearchById(int ID);
  bool FindSearchByName(const QString& Name);
  bool saveFailed(const platform::jet::Error& error, database::Cursor& cursor,
                  const char* procedure);
  bool SaveSearchIncludes(int ParentID, const IncItems& Items);
  bool SaveFieldExaminors(int ParentID, const FieldExaminors& Groups);
  bool SaveFieldCriteria(int ParentID, const FieldCriteria& Rules);
  bool SaveFieldCriterionTextList(int ParentID, const CompareList& List);
  bool SaveFieldCriterionNumberList(int ParentID, const CompareList& List);
  bool SaveDisplayColumns(int ParentID, const DisplayColumns& Columns);
  bool SaveExaminors(int ParentID, const Examinors& Groups);
  bool SaveCriterion(int ParentID, const Criteria& Rules);
  bool SaveCriterionTextList(int ParentID, const CompareList& List);
  bool SaveCriterionNumberList(int ParentID, const CompareList& List);
  bool saveList(SearchTable table, const char* valueColumn, const char* parentColumn,
                int ParentID, const CompareList& List, const char* procedure);
  void ReadSearchIncludes(int ParentID, IncItems& Target);
  void ReadFieldExaminors(int ParentID, FieldExaminors& Target);
  void ReadFieldCriteria(int ParentID, FieldCriteria& Target);
  void ReadDisplayColumns(int ParentID, DisplayColumns& Target);
  void ReadExaminors(int ParentID, Examinors& Target);
  void ReadCriteria(int ParentID, Criteria& Target);
  void readList(SearchTable table, const char* parentColumn, const char* valueColumn,
                int ParentID, CompareList& Target);
  std::shared_ptr<QBXMLTag> TagByBasicsId(int BasicsID);

  database::Cursor& search(SearchTable table) { return *m_searchCursors[table]; }

  AppContext& m_context;
  QString m_databaseName;
  std::unique_ptr<platform::jet::Database> m_database;
  std::unique_ptr<database::Cursor> m_basics;
  std::unique_ptr<database::Cursor> m_searchGroups;
  std::unique_ptr<database::Cursor> m_searchGroupBasics;
  std::unique_ptr<database::Cursor> m_quickBooksFiles;
  bool m_needsUpdate = false;
  // A tag table job has told the user that the database could not be opened; it has not been
  // opened since.
  bool m_unusableTold = false;
  QString m_tagFilePath;
  std::array<std::unique_ptr<database::Cursor>, SearchTableCount> m_searchCursors;
  // The tag rows found by id during one read of the saved searches.
  QHash<int, std::shared_ptr<QBXMLTag>> m_tagsById;
  platform::jet::Error m_lastError;
  bool m_saveDeclined = false;
  int m_savedId = 0;
};

}  // namespace vorlane
