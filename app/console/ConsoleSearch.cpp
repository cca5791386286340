/*
 * Carries search definitions between the console's panels and a SearchObject2. BuildSearchObject
 * reads the date panel, the request list and its rules into the search, and records the ticks and
 * dates in the settings. ShowSearchRows goes the other way for a saved set. RefreshDefaultColumns
 * rebuilds each rule's defaults after the tag table reloads. A rule is looked up by the row key
 * when building and by the included request's name when showing.
 */
#include "app/console/ConsoleSearch.h"

#include "app/console/ConsoleSettings.h"
#include "app/console/DateControl.h"
#include "app/console/RequestControl.h"
#include "app/model/AppContext.h"
#include "app/model/AutomationDate.h"
#include "app/model/Examinors.h"
#include "app/model/QBXMLTag.h"
#include "app/model/SearchObject2.h"
#include "app/shell/ShellUtilities.h"

namespace vorlane {

namespace {

// The date becomes the start of its day in local time before conversion, so the time part is
// always midnight.
double automationDate(const QDate& date) { return ToAutomationDate(date.startOfDay()); }

bool sameColumns(const DisplayColumns& a, const DisplayColumns& b) {
  if (a.Count() != b.Count()) return false;
  // Items are numbered from 1. Tags are compared as handles and headings as text, so the same tag
  // at another position counts as different.
  for (int i = 1; i <= a.Count(); ++i) {
    const DisplayColumn* x = a.Item(i);
    const DisplayColumn* y = b.Item(i);
    if (x->Tag() != y->Tag() || x->Heading() != y->Heading()) return false;
  }
  return true;
}

}  // namespace

bool ValidateSearch(AppContext& Context, const RequestControl& List) {
  if (List.SelectCount() > 0) return true;
  ShowInvalidSearch(Context);
  return false;
}

void ShowInvalidSearch(AppContext& Context) {
  ShowMessage(Context, QStringLiteral("Invalid Search"),
              QStringLiteral("You must select at least one transaction type, or list, to "
                             "perform a search."));
}

void BuildSearchObject(SearchObject2& Search, Examinors& GlobalRules, DateControl& Dates,
                       RequestControl& List, const QBXMLTags* Tags, ConsoleSettings& Settings) {
  Search.IncludeItems().Clear();
  GlobalRules.Copy(Search.Examinors(), 0);
  Search.setDateFilter(Dates.DateFilterType());
  // FromDate() orders the pickers first, so From is never later than To here.
  Search.setFromDate(automationDate(Dates.FromDate()));
  Search.setToDate(automationDate(Dates.ToDate()));
  // The settings take the dates back from the search after the round trip, so they store exactly
  // what the search holds.
  Settings.setFromDate(FromAutomationDate(Search.FromDate()).date());
  Settings.setToDate(FromAutomationDate(Search.ToDate()).date());

  for (int row = 0; row < List.RowCount(); ++row) {
    const int type = List.RowRequestType(row);
    const bool ticked = List.RowTicked(row);
    // Every row's tick is written, unticked ones too, before those rows are skipped.
    Settings.setInclude(type, ticked);
    if (!ticked) continue;
    IncItem* item = Search.IncludeItems().Add(List.RowKey(row), type);
    RequestSearchRule* rule = List.RequestSearchRules().Item(List.RowKey(row));
    // A null item or a key without a rule leaves that request with no columns or field rules.
    if (!item || !rule) continue;
    rule->DisplayColumns().Copy(item->DisplayColumns(), 0);
    // Field rules that hold data replace the automatic search columns; the continue skips
    // AddSearchColumns for that row.
    if (rule->FieldExaminors().ContainsData()) {
      rule->FieldExaminors().Copy(item->FieldExaminors(), 0);
      continue;
    }
    if (Tags) AddSearchColumns(*item, Search.Examinors(), *Tags);
  }
}

void ShowSearchRows(SearchObject2& Search, RequestControl& List) {
  // Ticks and rules are cleared first, so nothing from a previously shown set lingers in a row
  // this set leaves out.
  for (int row = 0; row < List.RowCount(); ++row) List.setRowTicked(row, false);
  for (RequestSearchRule* rule : List.RequestSearchRules()) rule->Reset();

  for (IncItem* item : Search.IncludeItems()) {
    if (!List.setTicked(item->Name(), true)) continue;
    RequestSearchRule* rule = List.RequestSearchRules().Item(item->Name());
    if (!rule) continue;
    // After the reset, the rule's display columns are its defaults, so an item without columns
    // gets those.
    if (item->DisplayColumns().Count() > 0)
      item->DisplayColumns().Copy(rule->DisplayColumns(), 0);
    else
      for (const DisplayColumn* column : rule->DefaultColumns())
        item->DisplayColumns().Add(column->Tag(), column->Heading());
    if (item->FieldExaminors().ContainsData())
      item->FieldExaminors().Copy(rule->FieldExaminors(), 0);
  }
}

void RefreshDefaultColumns(RequestSearchRules& Rules, const QBXMLTags* Tags) {
  for (RequestSearchRule* rule : Rules) {
    // This is checked before setRequestType below rebuilds the defaults; checked afterwards, it
    // would compare against the new defaults.
    const bool showsDefaults = sameColumns(rule->DisplayColumns(), rule->DefaultColumns());
    DisplayColumns kept;
    kept.setRequestType(rule->RequestType());
    for (const DisplayColumn* column : rule->DisplayColumns()) {
      // With no table, or a column with no tag, the column keeps the tag it had.
      QBXMLTagPtr row = Tags && column->Tag() ? Tags->Item(column->Tag()->Key()) : QBXMLTagPtr();
      kept.Add(row ? row : column->Tag(), column->Heading());
    }
    rule->setRequestType(rule->RequestType());  // new defaults, shown
    // Only a rule the user customised gets its own columns back over the freshly shown defaults.
    if (!showsDefaults) kept.Copy(rule->DisplayColumns(), 0);
  }
}

}  // namespace vorlane
