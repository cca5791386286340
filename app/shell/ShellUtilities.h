#pragma once

// Small procedures that windows all over the program share.

#include <QString>

class QKeyEvent;
class QWidget;

namespace kordocs {
class EnumStrings;
}

namespace vorlane {

class AppContext;
class ShellContext;
class View;

// The request template file of a request type: the application folder, the type's query name
// and ".xml" ("…/InvoiceQueryRq.xml"). Makes the request vocabulary first when the context has
// none. An unknown type gives the application folder and ".xml".
QString XmlFileName(AppContext& Context, int RequestType);

// The user's documents folder, or the home folder when there is none; ends with "/".
QString DocumentsPath();
// A folder that is there and can be read and entered.
bool IsReadableFolder(const QString& Path);
// Where a file dialog starts, the one rule of every file dialog: Stored (the folder kept from the
// dialog's last use) while it is a readable folder, else DocumentsPath(); ends with "/".
QString FileDialogFolder(const QString& Stored);

// True for the character codes a number field accepts: 8 (backspace) and "0" to "9" (48 to 57).
bool IsDigitKey(int KeyAscii);
// The same for a key press: Backspace, or a key whose text is one digit.
bool IsDigitKey(const QKeyEvent& Event);

// The tag path less as many leading characters as "//" + the type's request name + "Ret" has:
// "//InvoiceRet/CustomerRef/FullName" -> "/CustomerRef/FullName". The dropped characters are not
// compared. A path shorter than that prefix gives "".
QString StripRequestPrefix(const kordocs::EnumStrings& Vocabulary, int RequestType,
                           const QString& TagPath);

// Text with every "&requesttitle" replaced by the layout's request title, then every
// "&requestname" by its request name, letter case ignored. "" without a layout or vocabulary.
QString ExpandRequestPlaceholders(const AppContext& Context, const View* Layout,
                                  const QString& Text);

// The text between two double quotes; quotes inside are not doubled.
QString Quote(const QString& Text);

// Moves Level (held by the caller, 0 to start with) by Delta, then returns Level tabs (none
// below 1), the text and CR LF. So a line opening a block passes 1 and is indented one further.
QString IndentLine(const QString& Text, int Delta, int& Level);

// The shared notice and question through the context's dialogs (nothing is shown without them).
void ShowMessage(AppContext& Context, const QString& Caption, const QString& Message);
// A question with two buttons, FirstCaption (OK) on the right and SecondCaption (Cancel) beside
// it. 1 for the first button, 2 for the second, 5 when left without a button (also when the
// context has no dialogs). Callers take 1 as yes.
int AskQuestion(AppContext& Context, const QString& Caption, const QString& Message,
                const QString& SecondCaption, const QString& FirstCaption);

// Workbooks are written by the program itself, so they are always available.
void CheckExcel(AppContext& Context);

// Help. Window is the caller's window (help opens in a window of its own); none of these waits.
void HelpInitialize(ShellContext& Context);
// Closes the help window; help can be shown again afterwards.
void HelpUninitialize(ShellContext& Context);
// The page of a context number; a number without a page does nothing.
void ShowHelpContext(ShellContext& Context, QWidget* Window, int ContextID);
// The contents page.
void ShowHelpTopic(ShellContext& Context, QWidget* Window);
// Hides every help window.
void CloseAllHelp(ShellContext& Context, QWidget* Window);

}  // namespace vorlane
