// Saved searches: one "Search" row and its rows in ten child tables, written, read back, found
// and deleted.

#include "app/database/Cursor.h"
#include "app/database/IOManager.h"
#include "app/model/AppContext.h"
#include "app/model/Dialogs.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "kordocs/EnumStrings.h"
#include "platform/jet/Database.h"

#include <QLoggingCategory>
#include <QScopeGuard>

namespace vorlane {

// Category for the warnings given when a stored rule or column names a tag row that no longer
// resolves.
Q_LOGGING_CATEGORY(lcSavedSearches, "vorlane.database.searches")

using database::Cursor;
using database::Failure;
using database::Raise;
using database::Transaction;
using platform::jet::Error;

namespace {

const QString Id = QStringLiteral("id");
const QString Sequence = QStringLiteral("sequence");

// Adds the row being built, makes it current and answers its generated id.
int storeAndReadId(Cursor& cursor) {
  // Update alone need not leave the new row current, so the cursor moves to the last modified row
  // before the generated id is read.
  cursor.Update();
  cursor.GoToLastModified();
  return cursor.Integer(Id);
}

// The value columns of a rule, each only when it holds data.
void writeValues(Cursor& cursor, const RuleValues& rule) {
  // A column with no data is not set and keeps the new row's default, which readValues then leaves
  // unread.
  if (rule.TextCompare().ContainsData())
    cursor.Set(QStringLiteral("text_compare"), rule.TextCompare().Value());
  if (rule.NumberCompare().ContainsData())
    cursor.Set(QStringLiteral("number_compare"), rule.NumberCompare().Value());
  const CompareRange& range = rule.NumberRange();
  // A range bound is written only when both the range and that bound hold data.
  if (range.ContainsData() && range.A().ContainsData())
    cursor.Set(QStringLiteral("from_number"), range.A().Value());
  if (range.ContainsData() && range.B().ContainsData())
    cursor.Set(QStringLiteral("to_number"), range.B().Value());
}

bool isEmptyColumn(const QVariant& value) {
  // A null column and an empty string both count as "no value", so neither overwrites the rule's
  // own default.
  return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// The value columns of a stored rule, each set only when the column holds a value.
template <typename Rule>
void readValues(const Cursor& cursor, Rule& rule) {
  // and_or is read here for both rule kinds, but each saver writes it itself with SetText.
  const QVariant andOr = cursor.Value(QStringLiteral("and_or"));
  if (!isEmptyColumn(andOr)) rule.setAndOr(andOr.toString());
  // Each column name is paired with the rule's own CompareData member, so setValue writes straight
  // into the rule. The template serves both FieldCriterion and Criterion.
  const std::pair<const char*, CompareData*> columns[] = {
      {"text_compare", &rule.TextCompare()},
      {"number_compare", &rule.NumberCompare()},
      {"from_number", &rule.NumberRange().A()},
      {"to_number", &rule.NumberRange().B()},
  };
  for (const auto& [column, value] : columns) {
    const QVariant stored = cursor.Value(QLatin1String(column));
    if (!isEmptyColumn(stored)) value->setValue(stored);
  }
}

// Visits the rows of one parent: the cursor's current index leads with the parent column, then
// "sequence", so the rows come in the order they were saved.
template <typename Visit>
void visitChildren(Cursor& cursor, const QString& parentColumn, int parentId, Visit visit) {
  // ">=" on the leading parent column lands on the first row of this parent, or of the next larger
  // one. With stored parents 3, 3, 5 and parentId 4, the seek lands on 5 and the first check
  // returns. A failed seek means no row at or past the parent.
  if (!cursor.Seek(QStringLiteral(">="), {parentId})) return;
  for (; !cursor.Eof(); cursor.MoveNext()) {
    // The first row of another parent ends the run, because all rows of one parent are adjacent in
    // this index.
    if (cursor.Integer(parentColumn) != parentId) return;
    // A return inside the visit lambda only skips the current row; the loop goes on.
    visit();
  }
}

}  // namespace

// Finding and deleting.

bool IOManager::FindSearchById(int ID) {
  Cursor& cursor = search(stSearch);
  if (cursor.IsEmpty()) return false;
  // The caller's index is remembered so that switching to PrimaryKey for the seek does not change
  // the index others rely on.
  const QString index = cursor.Index();
  cursor.SetIndex(QStringLiteral("PrimaryKey"));
  const bool found = cursor.Seek(QStringLiteral("="), {ID});
  // The found row is taken as a bookmark under PrimaryKey and restored after the index switch, so
  // it stays current for Delete or a read.
  const qint64 row = found ? cursor.Bookmark() : 0;
  cursor.SetIndex(index);
  if (found) cursor.SetBookmark(row);
  return found;
}

bool IOManager::FindSearchByName(const QString& Name) {
  Cursor& cursor = search(stSearch);
  if (cursor.IsEmpty()) return false;
  // The index is left at "name" and the matching row stays current. SaveSearchObject reads that
  // row's id straight after.
  cursor.SetIndex(QStringLiteral("name"));
  return cursor.Seek(QStringLiteral("="), {Name});
}

bool IOManager::DeleteSearchObject(int ID) {
  // The error is cleared first so that m_lastError shows only this call's failure.
  m_lastError = {};
  try {
    if (!FindSearchById(ID)) return false;
    // FindSearchById left the row current. The schema's cascading relations remove its rows in the
    // child tables.
    search(stSearch).Delete();
    return true;
  } catch (const Failure& failure) {
    return fail(failure.error);
  }
}

// Saving.

bool IOManager::saveFailed(const Error& error, Cursor& cursor, const char* procedure) {
  // Cancels any AddNew or Edit still pending on the cursor, so no half-built row is left for the
  // next caller. It returns false so that savers can end with "return saveFailed(...)".
  cursor.CancelPending();
  m_lastError = error;
  emit ErrorOccurred(error.Number, error.Description, error.Source,
                     QStringLiteral("IOManager::") + QLatin1String(procedure));
  return false;
}

bool IOManager::SaveSearchObject(const SearchObject2* Search) {
  // Both outcomes are reset before any early return, so a caller can tell a declined save
  // (m_saveDeclined) from a failure and read the new row's id from m_savedId.
  m_saveDeclined = false;
  m_savedId = 0;
  if (!Search) return false;
  m_lastError = {};
  Cursor& searches = search(stSearch);
  int answer = 1;
  int replaced = 0;
  try {
    // The name check runs outside the transaction because it may wait on a dialog.
    if (FindSearchByName(Search->Name())) {
      const int stored = searches.Integer(Id);
      // Finding its own row under its name is a plain re-save and needs no question.
      if (stored != Search->ID()) {
        Dialogs* dialogs = m_context.dialogs();
        // An answer of 1 replaces the other search. Any other answer declines, and so does having
        // no dialogs at all, which yields 2.
        answer = dialogs ? dialogs->ShowQuestion(
                               QStringLiteral("Save Search As ..."),
                               QStringLiteral("A search definition already exists with that "
                                              "name.  Click ") +
                                   QStringLiteral(
                                       "OK to replace it, or CANCEL to enter a different name."),
                               2)
                         : 2;
        if (answer == 1) replaced = stored;
      }
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, searches, "SaveSearchObject");
  }
  // A decline is not an error: m_lastError stays clear and no signal is emitted.
  if (answer != 1) {
    m_saveDeclined = true;
    return false;
  }

  try {
    // Everything below is one transaction: a failure leaves the database as it was, the
    // replaced searches included.
    Transaction transaction(m_database.get());
    // Example: saving ID 7 named "A" while ID 4 is also named "A", with OK answered, sets replaced
    // to 4. Rows 4 and 7 are deleted with their children, and a new row, say 12, is added. The
    // search gets a new id on every save.
    if (replaced != 0 && FindSearchById(replaced)) searches.Delete();
    if (FindSearchById(Search->ID())) searches.Delete();
    searches.AddNew();
    searches.SetText(QStringLiteral("name"), Search->Name());
    searches.SetText(QStringLiteral("description"), Search->Description());
    searches.Set(QStringLiteral("date_filter"), Search->DateFilter());
    searches.Set(QStringLiteral("from_date"), Search->FromDate());
    searches.Set(QStringLiteral("to_date"), Search->ToDate());
    const int id = storeAndReadId(searches);
    // Each child saver catches its own Failure, reports it through saveFailed and returns false.
    // The early return below then skips Commit, so the transaction leaves nothing written, and
    // only the innermost failure is reported.
    const bool ok = SaveSearchIncludes(id, Search->IncludeItems()) &&
                    SaveExaminors(id, Search->Examinors());
    if (!ok) return false;
    transaction.Commit();
    // m_savedId is set only after Commit, so it is never an id that was rolled back.
    m_savedId = id;
    return true;
  } catch (const Failure& failure) {
    return saveFailed(failure.error, searches, "SaveSearchObject");
  }
}

bool IOManager::SaveSearchIncludes(int ParentID, const IncItems& Items) {
  Cursor& cursor = search(stSearchInclude);
  bool result = false;
  try {
    // Each include row's generated id becomes the parent of its field groups and display columns.
    for (const IncItem* item : Items) {
      cursor.AddNew();
      cursor.Set(QStringLiteral("search_id"), ParentID);
      cursor.Set(QStringLiteral("request_type"), item->RequestType());
      const int id = storeAndReadId(cursor);
      // The result of the last include is what the function returns.
      result = SaveFieldExaminors(id, item->FieldExaminors()) &&
               SaveDisplayColumns(id, item->DisplayColumns());
      if (!result) return false;
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, "SaveSearchIncludes");
  }
  return result;
}

bool IOManager::SaveFieldExaminors(int ParentID, const FieldExaminors& Groups) {
  Cursor& cursor = search(stFieldExaminor);
  try {
    for (const FieldExaminor* group : Groups) {
      // Groups without data are skipped. Sequence stores the group's own Index, not the loop
      // position, so saved sequences may have gaps, but their order is kept for visitChildren.
      if (!group->ContainsData()) continue;
      cursor.AddNew();
      cursor.Set(QStringLiteral("search_include_id"), ParentID);
      cursor.Set(Sequence, group->Index());
      // The group row's id, read back by storeAndReadId, is the parent of its rules.
      if (!SaveFieldCriteria(storeAndReadId(cursor), group->FieldCriteria())) return false;
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, "SaveFieldExaminors");
  }
  return true;
}

bool IOManager::SaveFieldCriteria(int ParentID, const FieldCriteria& Rules) {
  Cursor& cursor = search(stFieldCriterion);
  try {
    for (const FieldCriterion* rule : Rules) {
      if (!rule->ContainsData()) continue;
      cursor.AddNew();
      cursor.Set(QStringLiteral("field_examinor_id"), ParentID);
      cursor.Set(Sequence, rule->Index());
      cursor.Set(QStringLiteral("operand"), rule->Operand());
      cursor.SetText(QStringLiteral("and_or"), rule->AndOr());
      // basics_id stores the id of the field's row in "Basics". TagByBasicsId maps it back to a
      // tag when reading.
      cursor.Set(QStringLiteral("basics_id"), rule->Field()->ID());
      writeValues(cursor, *rule);
      const int id = storeAndReadId(cursor);
      // The text list is saved before the number list. A false from either stops the loop and
      // reaches SaveSearchObject as a failed save.
      if (!SaveFieldCriterionTextList(id, rule->TextList()) ||
          !SaveFieldCriterionNumberList(id, rule->NumberList()))
        return false;
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, "SaveFieldCriteria");
  }
  return true;
}

bool IOManager::saveList(SearchTable table, const char* valueColumn, const char* parentColumn,
                         int ParentID, const CompareList& List, const char* procedure) {
  // The list value columns, the parent column and the procedure name for error reports are passed
  // by the four thin wrappers below.
  Cursor& cursor = search(table);
  try {
    for (const CompareData* member : List) {
      if (!member->ContainsData()) continue;
      cursor.AddNew();
      cursor.Set(QLatin1String(parentColumn), ParentID);
      cursor.Set(Sequence, member->Index());
      cursor.Set(QLatin1String(valueColumn), member->Value());
      // List rows have no children, so a plain Update is enough and no id is read back.
      cursor.Update();
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, procedure);
  }
  return true;
}

bool IOManager::SaveFieldCriterionTextList(int ParentID, const CompareList& List) {
  return saveList(stFieldCriterionTextList, "text_compare", "field_criterion_id", ParentID, List,
                  "SaveFieldCriterionTextList");
}

bool IOManager::SaveFieldCriterionNumberList(int ParentID, const CompareList& List) {
  return saveList(stFieldCriterionNumberList, "number_compare", "field_criterion_id", ParentID,
                  List, "SaveFieldCriterionNumberList");
}

bool IOManager::SaveDisplayColumns(int ParentID, const DisplayColumns& Columns) {
  Cursor& cursor = search(stIncludeData);
  try {
    for (const DisplayColumn* column : Columns) {
      // A column without a tag raises error 91 here. It is caught below, so one such column fails
      // the whole save.
      if (!column->Tag())
        Raise(91, QStringLiteral("Object variable or With block variable not set"),
              QStringLiteral("Vorlane"));
      cursor.AddNew();
      cursor.Set(QStringLiteral("search_include_id"), ParentID);
      cursor.Set(Sequence, column->Index());
      // Like field rules, a display column keeps its tag by the id of its "Basics" row.
      cursor.Set(QStringLiteral("basics_id"), column->Tag()->ID());
      cursor.SetText(QStringLiteral("column_heading"), column->Heading());
      cursor.Update();
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, "SaveDisplayColumns");
  }
  return true;
}

bool IOManager::SaveExaminors(int ParentID, const Examinors& Groups) {
  Cursor& cursor = search(stExaminor);
  try {
    for (const Examinor* group : Groups) {
      // Groups without data are skipped as in SaveFieldExaminors, and each stored group's id
      // becomes the parent of its rules.
      if (!group->ContainsData()) continue;
      cursor.AddNew();
      cursor.Set(QStringLiteral("search_id"), ParentID);
      cursor.Set(Sequence, group->Index());
      if (!SaveCriterion(storeAndReadId(cursor), group->Criteria())) return false;
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, "SaveExaminors");
  }
  return true;
}

bool IOManager::SaveCriterion(int ParentID, const Criteria& Rules) {
  Cursor& cursor = search(stCriterion);
  try {
    for (const Criterion* rule : Rules) {
      if (!rule->ContainsData()) continue;
      cursor.AddNew();
      cursor.Set(QStringLiteral("examinor_id"), ParentID);
      cursor.Set(Sequence, rule->Index());
      cursor.SetText(QStringLiteral("and_or"), rule->AndOr());
      cursor.Set(QStringLiteral("data_type"), rule->DataType());
      cursor.Set(QStringLiteral("operand"), rule->Operand());
      writeValues(cursor, *rule);
      // The generated id of the criterion row links its text and number lists.
      const int id = storeAndReadId(cursor);
      if (!SaveCriterionTextList(id, rule->TextList()) ||
          !SaveCriterionNumberList(id, rule->NumberList()))
        return false;
    }
  } catch (const Failure& failure) {
    return saveFailed(failure.error, cursor, "SaveCriterion");
  }
  return true;
}

bool IOManager::SaveCriterionTextList(int ParentID, const CompareList& List) {
  return saveList(stCriterionTextList, "text_compare", "criterion_id", ParentID, List,
                  "SaveCriterionTextList");
}

bool IOManager::SaveCriterionNumberList(int ParentID, const CompareList& List) {
  return saveList(stCriterionNumberList, "number_compare", "criterion_id", ParentID, List,
                  "SaveCriterionNumberList");
}

// Reading.

std::unique_ptr<SearchObject2s> IOManager::SearchObjects() {
  m_lastError = {};
  auto searches = std::make_unique<SearchObject2s>();
  // Told already that the database cannot be used: none to read, and no second failure of the
  // same fault.
  if (!m_database && m_unusableTold) return searches;
  // The tag lookup cache lives for one read only. It is cleared before the read and, by the scope
  // guard, on every way out, exceptions included, so later changes to "Basics" are never masked.
  m_tagsById.clear();
  const auto forget = qScopeGuard([this] { m_tagsById.clear(); });
  try {
    Cursor& cursor = search(stSearch);
    // The "name" index lists the searches in name order.
    cursor.SetIndex(QStringLiteral("name"));
    if (cursor.IsEmpty()) return searches;
    for (; !cursor.Eof(); cursor.MoveNext()) {
      SearchObject2* definition = searches->Add(cursor.Text(QStringLiteral("name")));
      const int id = cursor.Integer(Id);
      definition->setID(id);
      definition->setDateFilter(cursor.Integer(QStringLiteral("date_filter")));
      definition->setFromDate(cursor.Number(QStringLiteral("from_date")));
      definition->setToDate(cursor.Number(QStringLiteral("to_date")));
      definition->setDescription(cursor.Text(QStringLiteral("description")));
      // A Failure raised anywhere in the nested reads, such as the missing vocabulary below, ends
      // the whole read here with nullptr.
      ReadSearchIncludes(id, definition->IncludeItems());
      ReadExaminors(id, definition->Examinors());
    }
  } catch (const Failure& failure) {
    fail(failure.error);
    return nullptr;
  }
  return searches;
}

void IOManager::ReadSearchIncludes(int ParentID, IncItems& Target) {
  const kordocs::EnumStrings* vocabulary = m_context.enumStrings();
  // Without the vocabulary no include can be named, so the read raises error 91 and SearchObjects
  // reports it.
  if (!vocabulary)
    Raise(91, QStringLiteral("Object variable or With block variable not set"),
          QStringLiteral("Vorlane"));
  Cursor& cursor = search(stSearchInclude);
  visitChildren(cursor, QStringLiteral("search_id"), ParentID, [&] {
    const int requestType = cursor.Integer(QStringLiteral("request_type"));
    // The include is named by the vocabulary's query name for its request type and keeps the
    // numeric type as well.
    IncItem* item =
        Target.Add(vocabulary->QueryName(kordocs::RequestTypes(requestType)), requestType);
    const int id = cursor.Integer(Id);
    // Each nested read works on another table's cursor, keyed by this row's generated id.
    ReadFieldExaminors(id, item->FieldExaminors());
    ReadDisplayColumns(id, item->DisplayColumns());
  });
}

void IOManager::ReadFieldExaminors(int ParentID, FieldExaminors& Target) {
  Cursor& cursor = search(stFieldExaminor);
  visitChildren(cursor, QStringLiteral("search_include_id"), ParentID, [&] {
    FieldExaminor* group = Target.Add();
    ReadFieldCriteria(cursor.Integer(Id), group->FieldCriteria());
  });
}

void IOManager::ReadFieldCriteria(int ParentID, FieldCriteria& Target) {
  Cursor& cursor = search(stFieldCriterion);
  visitChildren(cursor, QStringLiteral("field_examinor_id"), ParentID, [&] {
    const int basicsId = cursor.Integer(QStringLiteral("basics_id"));
    const QBXMLTagPtr tag = TagByBasicsId(basicsId);
    // A rule whose tag cannot be resolved is left out with a warning. The rest of the search still
    // loads.
    if (!tag) {
      qCWarning(lcSavedSearches) << "Skipped a field rule of a saved search: no tag row with id"
                                 << basicsId;
      return;
    }
    FieldCriterion* rule = Target.Add(tag, cursor.Integer(QStringLiteral("operand")));
    readValues(cursor, *rule);
    const int id = cursor.Integer(Id);
    readList(stFieldCriterionTextList, "field_criterion_id", "text_compare", id,
             rule->TextList());
    readList(stFieldCriterionNumberList, "field_criterion_id", "number_compare", id,
             rule->NumberList());
  });
}

void IOManager::ReadDisplayColumns(int ParentID, DisplayColumns& Target) {
  Cursor& cursor = search(stIncludeData);
  visitChildren(cursor, QStringLiteral("search_include_id"), ParentID, [&] {
    const int basicsId = cursor.Integer(QStringLiteral("basics_id"));
    const QBXMLTagPtr tag = TagByBasicsId(basicsId);
    // Display columns follow the same rule as field rules: an unresolved tag drops only that
    // column.
    if (!tag) {
      qCWarning(lcSavedSearches)
          << "Skipped a display column of a saved search: no tag row with id" << basicsId;
      return;
    }
    Target.Add(tag, cursor.Text(QStringLiteral("column_heading")));
  });
}

void IOManager::ReadExaminors(int ParentID, Examinors& Target) {
  Cursor& cursor = search(stExaminor);
  visitChildren(cursor, QStringLiteral("search_id"), ParentID, [&] {
    Examinor* group = Target.Add();
    ReadCriteria(cursor.Integer(Id), group->Criteria());
  });
}

void IOManager::ReadCriteria(int ParentID, Criteria& Target) {
  Cursor& cursor = search(stCriterion);
  // The operand and data type are taken before readValues fills the compare values.
  visitChildren(cursor, QStringLiteral("examinor_id"), ParentID, [&] {
    Criterion* rule = Target.Add(cursor.Integer(QStringLiteral("operand")),
                                 cursor.Integer(QStringLiteral("data_type")));
    readValues(cursor, *rule);
    const int id = cursor.Integer(Id);
    readList(stCriterionTextList, "criterion_id", "text_compare", id, rule->TextList());
    readList(stCriterionNumberList, "criterion_id", "number_compare", id, rule->NumberList());
  });
}

void IOManager::readList(SearchTable table, const char* parentColumn, const char* valueColumn,
                         int ParentID, CompareList& Target) {
  Cursor& cursor = search(table);
  visitChildren(cursor, QLatin1String(parentColumn), ParentID, [&] {
    const QVariant value = cursor.Value(QLatin1String(valueColumn));
    // Empty list values are skipped, so a list may come back shorter than its stored rows.
    if (!isEmptyColumn(value)) Target.Add(value);
  });
}

QBXMLTagPtr IOManager::TagByBasicsId(int BasicsID) {
  // Misses are cached as null results too, so an absent id is looked up in "Basics" once per read.
  const auto known = m_tagsById.constFind(BasicsID);
  if (known != m_tagsById.cend()) return *known;
  QBXMLTagPtr result;
  // An empty "Basics" returns a null tag without caching it.
  if (m_basics->IsEmpty()) return result;
  // m_basics is also used by the tag table jobs, so its index is restored after the PrimaryKey
  // seek.
  const QString index = m_basics->Index();
  m_basics->SetIndex(QStringLiteral("PrimaryKey"));
  if (m_basics->Seek(QStringLiteral("="), {BasicsID})) {
    // The key joins the code number and the tag name with no separator, for example code 12 and
    // tag "Name" give "12Name". The tag table's Item looks the tag up by that key.
    const QString key = QString::number(m_basics->Integer(QStringLiteral("code"))) +
                        m_basics->Text(QStringLiteral("tag_name"));
    if (const QBXMLTags* tags = m_context.tagTable()) result = tags->Item(key);
  }
  m_basics->SetIndex(index);
  m_tagsById.insert(BasicsID, result);
  return result;
}

}  // namespace vorlane
