/*
 * Opens the local database with four named table cursors and eleven saved-search cursors, each
 * search cursor kept on its own index. It answers lookups and edits on search groups and
 * company-file paths. The seek helpers work through Cursor, which throws Failure; each public
 * member clears m_lastError, catches at its own edge and records the error through fail, so
 * callers see false plus LastError(). Adding and updating a search group instead cancel the
 * pending change and answer false with no error. CheckDatabase hands the schema from
 * DeclareLocalSchema to the schema library for checking.
 */
#include "app/database/IOManager.h"

#include "app/database/Cursor.h"
#include "app/database/LocalSchema.h"
#include "platform/files/Files.h"
#include "platform/jet/Database.h"
#include "platform/jet/Engine.h"
#include "tabulon/Manager.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vorlane {

using database::Cursor;
using database::Failure;
using platform::jet::Error;

namespace {

// One row of SearchCursors. Entry i belongs to SearchTable value i, so the array keeps the enum's
// order, stSearch first and stIncludeData last.
struct SearchCursor {
  const char* table;
  const char* index;
};

// The saved-search cursors with the index each keeps current.
constexpr std::array<SearchCursor, 11> SearchCursors{{
    {"Search", "name"},
    {"Search Include", "SearchIncludeKey"},
    {"Examinor", "SearchKey"},
    {"Criterion", "ExaminorKey"},
    {"Criterion TextList", "CriterionKey"},
    {"Criterion NumberList", "CriterionKey"},
    {"FieldExaminor", "SearchIncludeKey"},
    {"FieldCriterion", "FieldExaminorKey"},
    {"FieldCriterion TextList", "FieldCriterionKey"},
    {"FieldCriterion NumberList", "FieldCriterionKey"},
    {"Include Data", "SequenceKey"},
}};

}  // namespace

// completeBaseName drops only the last extension: a program file "vorlane.app.exe" gives the stem
// "vorlane.app".
QString DatabaseFileStem() {
  return platform::files::applicationFolder() +
         QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Every cursor starts as a closed Cursor rather than null, so CloseDatabase, IsOpen and the
// destructor work before any open.
IOManager::IOManager(AppContext& context, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_basics(std::make_unique<Cursor>()),
      m_searchGroups(std::make_unique<Cursor>()),
      m_searchGroupBasics(std::make_unique<Cursor>()),
      m_quickBooksFiles(std::make_unique<Cursor>()),
      m_tagFilePath(platform::files::applicationFolder() +
                    QStringLiteral("Temp Control File.kor")) {
  for (auto& cursor : m_searchCursors) cursor = std::make_unique<Cursor>();
}

IOManager::~IOManager() { CloseDatabase(); }

// Records the error and answers false, so a bool member can end with return fail(error).
bool IOManager::fail(const Error& error) {
  m_lastError = error;
  return false;
}

bool IOManager::CheckDatabase(const QString& DatabaseName) {
  m_lastError = {};
  // A blank or all-space argument keeps the stored path.
  if (!DatabaseName.trimmed().isEmpty()) m_databaseName = DatabaseName;
  tabulon::Manager manager;
  tabulon::Database* declared = manager.AddDatabase(m_databaseName);
  if (!declared) return fail(manager.LastError());
  Error error;
  if (!database::DeclareLocalSchema(*declared, error)) return fail(error);
  const bool valid = declared->Validated(true, true);
  // Taken before the error test, so NeedsUpdate reflects the library's answer even when the call
  // fails.
  m_needsUpdate = declared->Updated();
  if (declared->LastError().isError()) return fail(declared->LastError());
  return valid;
}

bool IOManager::FirstTime() const { return !platform::files::fileExists(m_databaseName); }

bool IOManager::DeleteFile(const QString& FileName) {
  // A missing file counts as deleted.
  if (!platform::files::fileExists(FileName)) return true;
  return platform::files::deleteFile(FileName, true);
}

bool IOManager::OpenDatabase() {
  m_lastError = {};
  // Closing first lets the call reopen after an earlier open without leaving old cursors behind.
  CloseDatabase();
  platform::jet::Engine engine;
  m_database = engine.OpenDatabase(m_databaseName);
  if (!m_database) return fail(engine.LastError());
  auto open = [this](Cursor& cursor, const char* table) {
    std::unique_ptr<platform::jet::Recordset> recordset =
        m_database->OpenRecordset(QLatin1String(table));
    if (!recordset) return fail(m_database->LastError());
    cursor = Cursor(std::move(recordset));
    return true;
  };
  // The && chain stops at the first table that fails to open, and the tables after it are not
  // tried.
  bool ok = open(*m_basics, "Basics") && open(*m_searchGroups, "Search Groups") &&
            open(*m_searchGroupBasics, "Search Group Basics") &&
            open(*m_quickBooksFiles, "QuickBooks Files");
  // Each search cursor gets its index as soon as it opens. A failed SetIndex is caught here,
  // because this member answers with a value, not a throw.
  for (size_t entry = 0; ok && entry < SearchCursors.size(); ++entry) {
    ok = open(*m_searchCursors[entry], SearchCursors[entry].table);
    if (!ok) break;
    try {
      m_searchCursors[entry]->SetIndex(QLatin1String(SearchCursors[entry].index));
    } catch (const Failure& failure) {
      ok = fail(failure.error);
    }
  }
  // The error is kept aside, everything opened so far is closed, and the error is recorded again,
  // so a failed open leaves no cursor open.
  if (!ok) {
    const Error error = m_lastError;
    CloseDatabase();
    return fail(error);
  }
  // The database has been opened again, so the note that the user was told it could not be opened
  // is cleared.
  m_unusableTold = false;
  return true;
}

void IOManager::CloseDatabase() {
  // Cursors close before the database. Closing a cursor that is already closed does nothing.
  for (auto& cursor : m_searchCursors) cursor->Close();
  m_quickBooksFiles->Close();
  m_searchGroups->Close();
  m_searchGroupBasics->Close();
  m_basics->Close();
  if (m_database) m_database->Close();
  m_database.reset();
}

// Lookups by seek: an empty table answers false and keeps its index; otherwise the index is set
// and stays set whatever the answer.

bool IOManager::seekBasic(int Code, const QString& TagName) {
  // IsEmpty moves to the first row. An empty table answers false without changing its index.
  if (m_basics->IsEmpty()) return false;
  m_basics->SetIndex(QStringLiteral("CodeTagKey"));
  return m_basics->Seek(QStringLiteral("="), {Code, TagName});
}

bool IOManager::seekSearchGroup(const QString& Name) {
  if (m_searchGroups->IsEmpty()) return false;
  m_searchGroups->SetIndex(QStringLiteral("name"));
  return m_searchGroups->Seek(QStringLiteral("="), {Name});
}

// Three seeks in turn: the Basics row by code and tag, the group by name, then the membership by
// the pair of their ids, given in the key's field order (group, then basics). Any miss answers
// false, and earlier cursors stay on the rows they found.
bool IOManager::seekMembership(const QString& SearchGroup, int Code, const QString& TagName) {
  if (!seekBasic(Code, TagName)) return false;
  const int basicsId = m_basics->Integer(QStringLiteral("ID"));
  if (!seekSearchGroup(SearchGroup)) return false;
  const int groupId = m_searchGroups->Integer(QStringLiteral("ID"));
  if (m_searchGroupBasics->IsEmpty()) return false;
  m_searchGroupBasics->SetIndex(QStringLiteral("PrimaryKey"));
  return m_searchGroupBasics->Seek(QStringLiteral("="), {groupId, basicsId});
}

bool IOManager::FoundBasic(int Code, const QString& TagName) {
  m_lastError = {};
  try {
    return seekBasic(Code, TagName);
  } catch (const Failure& failure) {
    return fail(failure.error);
  }
}

bool IOManager::FoundSearchGroup(const QString& Name) {
  m_lastError = {};
  try {
    return seekSearchGroup(Name);
  } catch (const Failure& failure) {
    return fail(failure.error);
  }
}

bool IOManager::FoundSearchGroupBasic(const QString& SearchGroup, int Code,
                                      const QString& TagName) {
  m_lastError = {};
  try {
    return seekMembership(SearchGroup, Code, TagName);
  } catch (const Failure& failure) {
    return fail(failure.error);
  }
}

bool IOManager::DeleteSearchGroupBasic(const QString& SearchGroup, int Code,
                                       const QString& TagName) {
  m_lastError = {};
  try {
    if (!seekMembership(SearchGroup, Code, TagName)) return false;
    // Deletes the membership row that the seek left current.
    m_searchGroupBasics->Delete();
    return true;
  } catch (const Failure& failure) {
    return fail(failure.error);
  }
}

bool IOManager::DeleteSearchGroup(const QString& Name) {
  m_lastError = {};
  try {
    if (!seekSearchGroup(Name)) return false;
    m_searchGroups->Delete();
    return true;
  } catch (const Failure& failure) {
    return fail(failure.error);
  }
}

bool IOManager::AddSearchGroup(const QString& Name, const QString& Description) {
  m_lastError = {};
  try {
    // A name already stored is refused before anything is added.
    if (seekSearchGroup(Name)) return false;
    m_searchGroups->AddNew();
    m_searchGroups->SetText(QStringLiteral("Name"), Name);
    m_searchGroups->SetText(QStringLiteral("Description"), Description);
    m_searchGroups->Update();
    return true;
  } catch (const Failure&) {
    // Refused quietly: an empty or taken name ends here.
    m_searchGroups->CancelPending();
    return false;
  }
}

bool IOManager::UpdateSearchGroup(int ID, const QString& Name, const QString& Description) {
  m_lastError = {};
  try {
    if (m_searchGroups->IsEmpty()) return false;
    m_searchGroups->SetIndex(QStringLiteral("PrimaryKey"));
    // Seeks the row by its id; an id that is not stored answers false.
    if (!m_searchGroups->Seek(QStringLiteral("="), {ID})) return false;
    m_searchGroups->Edit();
    m_searchGroups->SetText(QStringLiteral("Name"), Name);
    m_searchGroups->SetText(QStringLiteral("Description"), Description);
    m_searchGroups->Update();
    return true;
  } catch (const Failure&) {
    m_searchGroups->CancelPending();
    return false;
  }
}

QString IOManager::QuickBooksFiles() {
  m_lastError = {};
  QString files;
  try {
    // A closed cursor answers an empty text with no error.
    if (!m_quickBooksFiles->IsOpen() || m_quickBooksFiles->IsEmpty()) return files;
    for (; !m_quickBooksFiles->Eof(); m_quickBooksFiles->MoveNext()) {
      // The TAB goes in only once non-blank text has gathered. Paths "A" and "B" give "A\tB",
      // while a blank first path followed by "B" gives "B".
      if (!files.trimmed().isEmpty()) files += u'\t';
      files += m_quickBooksFiles->Text(QStringLiteral("Path"));
    }
  } catch (const Failure& failure) {
    fail(failure.error);
    return QString();
  }
  return files;
}

bool IOManager::UpdateQuickBooksFiles(const QString& Path) {
  m_lastError = {};
  // A closed cursor answers false without setting an error.
  if (!m_quickBooksFiles->IsOpen()) return false;
  try {
    bool stored = false;
    // The seek runs only on a non-empty table; an empty table goes straight to AddNew.
    if (!m_quickBooksFiles->IsEmpty()) {
      m_quickBooksFiles->SetIndex(QStringLiteral("path"));
      // The schema declares the path column to compare letter for letter, so paths that differ
      // only in case count as different paths.
      stored = m_quickBooksFiles->Seek(QStringLiteral("="), {Path});
    }
    if (!stored) {
      m_quickBooksFiles->AddNew();
      m_quickBooksFiles->SetText(QStringLiteral("Path"), Path);
      m_quickBooksFiles->Update();
    }
    return true;
  } catch (const Failure& failure) {
    // Any half-made row is dropped before the error is recorded.
    m_quickBooksFiles->CancelPending();
    return fail(failure.error);
  }
}

}  // namespace vorlane
