// The tag table: its loading from "Basics" and from the tag list, the jobs that write the tag
// list into "Basics", and the storage of column layouts.

#include "app/database/Cursor.h"
#include "app/database/IOManager.h"
#include "app/database/TagList.h"
#include "app/database/frmInit.h"
#include "app/model/AppContext.h"
#include "app/model/Dialogs.h"
#include "app/model/QBXMLTag.h"
#include "app/model/Text.h"
#include "app/model/View.h"
#include "platform/files/Files.h"
#include "platform/jet/Database.h"
#include "platform/waits/SynchronousWait.h"

#include <QLoggingCategory>

namespace vorlane {

Q_LOGGING_CATEGORY(lcTagTable, "vorlane.database.tags")

using database::Cursor;
using database::Failure;
using database::Raise;
using database::Transaction;
using platform::jet::Error;

namespace {

// The tag table emptied for a refill (made when absent, never replaced).
QBXMLTags& emptyTagTable(AppContext& context) {
  QBXMLTags& tags = context.CreateTagTable();
  tags.Clear();
  return tags;
}

// The columns that every job writes from the tag list.
void writeListDefaults(Cursor& basics, const QBXMLTag& tag) {
  basics.Set(QStringLiteral("default_sequence"), tag.DefaultSequence());
  basics.SetText(QStringLiteral("default_heading"), tag.DefaultHeading());
  basics.Set(QStringLiteral("Level"), tag.Level());
  basics.Set(QStringLiteral("version_30"), tag.Version30());
  basics.Set(QStringLiteral("version_ca20"), tag.VersionCA20());
  basics.Set(QStringLiteral("version_ca30"), tag.VersionCA30());
}

// The columns that the first fill and the reset take from the tag list besides the defaults.
void writeListDescription(Cursor& basics, const QBXMLTag& tag) {
  basics.SetText(QStringLiteral("Reference"), tag.Reference());
  basics.Set(QStringLiteral("Searchable"), tag.Searchable());
  basics.SetText(QStringLiteral("search_group"), tag.SearchGroup());
  basics.Set(QStringLiteral("version_21"), tag.Version21());
  basics.Set(QStringLiteral("version_20"), tag.Version20());
  basics.Set(QStringLiteral("version_11"), tag.Version11());
  basics.Set(QStringLiteral("version_10"), tag.Version10());
  basics.SetText(QStringLiteral("data_type"), tag.DataType());
}

}  // namespace

void IOManager::showJobError(const QString& job, const Error& error) {
  m_lastError = error;
  // A job that left the database closed could not open it: the user is told so now.
  if (!m_database) m_unusableTold = true;
  const QString caption = QStringLiteral("Vorlane::") + job;
  const QString text =
      QStringLiteral("(%1)").arg(error.Number) + QChar(u'\r') + error.Description;
  if (Dialogs* dialogs = m_context.dialogs())
    dialogs->ShowMessage(caption, text);
  else
    qCWarning(lcTagTable).noquote() << caption << text;
}

void IOManager::readBasics(Cursor& basics) {
  QBXMLTags& tags = m_context.CreateTagTable();
  for (; !basics.Eof(); basics.MoveNext()) {
    const QBXMLTagPtr row = tags.Add(
        basics.Integer(QStringLiteral("Code")), basics.Text(QStringLiteral("Reference")),
        basics.Integer(QStringLiteral("default_sequence")),
        basics.Integer(QStringLiteral("Sequence")), basics.Text(QStringLiteral("Tag_Name")),
        basics.Text(QStringLiteral("default_heading")), basics.Integer(QStringLiteral("Level")),
        basics.Text(QStringLiteral("user_heading")), basics.Flag(QStringLiteral("Searchable")),
        basics.Text(QStringLiteral("search_group")), basics.Text(QStringLiteral("data_type")),
        basics.Integer(QStringLiteral("ID")));
    row->setVersion10(basics.Flag(QStringLiteral("version_10")));
    row->setVersion11(basics.Flag(QStringLiteral("version_11")));
    row->setVersion20(basics.Flag(QStringLiteral("version_20")));
    row->setVersion21(basics.Flag(QStringLiteral("version_21")));
    row->setVersion30(basics.Flag(QStringLiteral("version_30")));
    row->setVersionCA20(basics.Flag(QStringLiteral("version_ca20")));
    row->setVersionCA30(basics.Flag(QStringLiteral("version_ca30")));
  }
}

void IOManager::LoadData() {
  m_lastError = {};
  try {
    emptyTagTable(m_context);
    if (!OpenDatabase()) Raise(m_lastError);
    // A fresh cursor has no current index: rows come in stored order.
    if (m_basics->IsEmpty()) {
      RunFirstTimeInit(*this);
      return;
    }
    readBasics(*m_basics);
  } catch (const Failure& failure) {
    showJobError(QStringLiteral("LoadData"), failure.error);
  }
}

void IOManager::ReloadTags() {
  emptyTagTable(m_context);
  if (m_basics->IsEmpty()) return;
  const QString index = m_basics->Index();
  m_basics->SetIndex(QStringLiteral("PrimaryKey"));
  m_basics->First();
  readBasics(*m_basics);
  m_basics->SetIndex(index);
}

void IOManager::LoadTagFile() {
  if (!platform::files::fileExists(m_tagFilePath)) return;
  QBXMLTags& tags = emptyTagTable(m_context);
  QStringList lines;
  QString reason;
  if (!platform::files::readTextLines(m_tagFilePath, lines, &reason))
    Raise(platform::jet::errCannotOpen, reason, QStringLiteral("Vorlane"));
  // The heading line is skipped; the message loop runs after every line, the user's input
  // dropped. Once the program is ending the lines are read on without turning: a list cut short
  // would be written into "Basics" as the whole.
  platform::waits::SynchronousWait wait;
  for (qsizetype at = 0; at < lines.size(); ++at) {
    if (at >= 1 && !IsBlank(lines[at])) database::AddTagListRow(tags, lines[at]);
    wait.Turn();
  }
}

void IOManager::LoadTagResource() { database::AddControlTableRows(emptyTagTable(m_context)); }

// The source of the tag table jobs: the tag file when there is one, else the catalogue's own
// control table, so that a new installation always gets its tag table.
void IOManager::loadTagList() {
  if (platform::files::fileExists(m_tagFilePath))
    LoadTagFile();
  else
    LoadTagResource();
}

void IOManager::writeNewBasic(const QBXMLTag& tag) {
  m_basics->AddNew();
  m_basics->Set(QStringLiteral("Code"), tag.Code());
  m_basics->Set(QStringLiteral("Sequence"), tag.DefaultSequence());
  m_basics->SetText(QStringLiteral("Tag_Name"), tag.TagName());
  m_basics->SetText(QStringLiteral("user_heading"), tag.DefaultHeading());
  writeListDefaults(*m_basics, tag);
  writeListDescription(*m_basics, tag);
  m_basics->Update();
}

bool IOManager::InitDataA() {
  m_lastError = {};
  try {
    loadTagList();
    if (CheckDatabase(m_databaseName)) {
      if (!OpenDatabase()) Raise(m_lastError);
      Transaction transaction(m_database.get());
      for (const QBXMLTagPtr& tag : *m_context.tagTable()) writeNewBasic(*tag);
      transaction.Commit();
    } else if (m_lastError.isError()) {
      Raise(m_lastError);
    }
    ReloadTags();
    return true;
  } catch (const Failure& failure) {
    m_basics->CancelPending();
    showJobError(QStringLiteral("InitDataA"), failure.error);
    return false;
  }
}

bool IOManager::InitDataB() { return mergeTagList(QStringLiteral("InitDataB"), false); }

bool IOManager::InitDataC() { return mergeTagList(QStringLiteral("InitDataC"), true); }

// Writes the tag list over "Basics": new tags are added; a stored tag takes the list's defaults,
// and with `reset` also its order, heading and description, else the user's column choices stay.
bool IOManager::mergeTagList(const QString& job, bool reset) {
  m_lastError = {};
  try {
    loadTagList();
    Transaction transaction(m_database.get());
    for (const QBXMLTagPtr& tag : *m_context.tagTable()) {
      if (!seekBasic(tag->Code(), tag->TagName())) {
        writeNewBasic(*tag);
        continue;
      }
      m_basics->Edit();
      if (reset) {
        m_basics->Set(QStringLiteral("Sequence"), tag->Sequence());
        m_basics->SetText(QStringLiteral("user_heading"), tag->UserHeading());
      }
      writeListDefaults(*m_basics, *tag);
      if (reset) writeListDescription(*m_basics, *tag);
      m_basics->Update();
    }
    transaction.Commit();
    ReloadTags();
    return true;
  } catch (const Failure& failure) {
    m_basics->CancelPending();
    showJobError(job, failure.error);
    return false;
  }
}

bool IOManager::UpdateTags(const ViewTags& Tags) { return UpdateTags(QList<const ViewTags*>{&Tags}); }

bool IOManager::UpdateTags(const QList<const ViewTags*>& Lists) {
  m_lastError = {};
  try {
    Transaction transaction(m_database.get());
    for (const ViewTags* tags : Lists) {
      for (const ViewTag* entry : *tags) {
        if (!entry->Tag() || !seekBasic(entry->Tag()->Code(), entry->TagName())) continue;
        m_basics->Edit();
        m_basics->Set(QStringLiteral("Sequence"), entry->Sequence());
        m_basics->SetText(QStringLiteral("user_heading"), entry->Heading());
        m_basics->Update();
      }
    }
    transaction.Commit();
  } catch (const Failure& failure) {
    m_basics->CancelPending();
    return fail(failure.error);
  }
  LoadData();
  return !m_lastError.isError();
}

}  // namespace vorlane
