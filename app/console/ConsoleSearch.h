#pragma once

// How the search console turns what its panels show into a search definition and back, apart
// from its windows, so that each step can be tested on the panels alone.

namespace vorlane {

class AppContext;
class ConsoleSettings;
class DateControl;
class Examinors;
class QBXMLTags;
class RequestControl;
class RequestSearchRules;
class SearchObject2;

// The check before every search and save: at least one ticked row. Otherwise shows the shell's
// "Invalid Search" notice and answers false; nothing else happens.
bool ValidateSearch(AppContext& Context, const RequestControl& List);
// The shell's notice for a search with no request type ticked, captioned "Invalid Search"; the
// quick search shows it too.
void ShowInvalidSearch(AppContext& Context);

// Fills Search for a search or a save, in this order:
//  1. its included requests are emptied;
//  2. GlobalRules are copied (deep) into its global rules;
//  3. its date filter, from date and to date are taken from Dates (which puts them in order);
//  4. "fromdate" and "todate" are written from its dates;
//  5. for each row in order: "include_<type>" is written ("True" for a ticked row, else
//     "False"); a ticked row of type n adds the included request (the row's key, n) with the
//     display columns of the row's rule, and either the rule's field rules, when they hold data,
//     or as search columns every row of Tags of type n, in table order, whose data type the
//     global rules refer to (none without Tags or global rules).
// Name, description, ID and Max are left alone.
void BuildSearchObject(SearchObject2& Search, Examinors& GlobalRules, DateControl& Dates,
                       RequestControl& List, const QBXMLTags* Tags, ConsoleSettings& Settings);

// Shows a saved set's included requests in the list (the rows and rules of using a set): every
// row is unticked and every rule reset; then for each included request, in order, the row with
// its name is ticked and its rule takes the request's display columns (when it has none, the
// request takes the rule's default columns instead) and field rules (when they hold data). An
// included request whose name matches no row is skipped.
void ShowSearchRows(SearchObject2& Search, RequestControl& List);

// After the tag table was reloaded (a preferences Finish): each rule's default columns are built
// again from the table. A rule still showing its old defaults (same rows, same headings, same
// order) shows the new ones; a rule whose columns the user changed keeps them, each column moved
// onto the reloaded row of the same tag (heading kept) where there is one.
void RefreshDefaultColumns(RequestSearchRules& Rules, const QBXMLTags* Tags);

}  // namespace vorlane
