/*
 * Implements small shared helpers. They cover folder lookups for file dialogs, request-template
 * names and tag-path trimming from the request vocabulary, and key filtering for number fields.
 * They also format text and forward to the context's dialogs and help service. The helpers are
 * independent of one another; only XmlFileName changes the context, by creating the vocabulary
 * when it is missing.
 */
#include "app/shell/ShellUtilities.h"

#include "app/model/AppContext.h"
#include "app/model/Dialogs.h"
#include "app/model/View.h"
#include "app/shell/ShellContext.h"
#include "platform/help/HelpService.h"
#include "kordocs/EnumStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>

namespace vorlane {

namespace {

QString WithSeparator(const QString& Folder) {
  return Folder.endsWith(QLatin1Char('/')) ? Folder : Folder + QLatin1Char('/');
}

}  // namespace

QString DocumentsPath() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // An empty or non-existent documents location falls back to the home folder.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  return WithSeparator(folder);
}

bool IsReadableFolder(const QString& Path) {
  const QFileInfo folder(Path);
  // The folder needs read and execute (enter) rights, and QDir must also report it readable; an
  // empty path fails first.
  return !Path.isEmpty() && folder.isDir() && folder.isReadable() && folder.isExecutable() &&
         QDir(Path).isReadable();
}

QString FileDialogFolder(const QString& Stored) {
  return IsReadableFolder(Stored) ? WithSeparator(Stored) : DocumentsPath();
}

QString XmlFileName(AppContext& Context, int RequestType) {
  // The vocabulary is made once and kept in the context, so later calls reuse it.
  if (!Context.enumStrings()) Context.setEnumStrings(std::make_unique<kordocs::EnumStrings>());
  return Context.AppPath() +
         Context.enumStrings()->QueryName(static_cast<kordocs::RequestTypes>(RequestType)) +
         QStringLiteral(".xml");
}

bool IsDigitKey(int KeyAscii) { return KeyAscii == 8 || (KeyAscii >= 48 && KeyAscii <= 57); }

bool IsDigitKey(const QKeyEvent& Event) {
  if (Event.key() == Qt::Key_Backspace) return true;
  const QString text = Event.text();
  // Only a one-character text counts. A key with no text (arrows, modifiers) is rejected; "7" has
  // code 55 and passes.
  return text.size() == 1 && IsDigitKey(text.at(0).unicode());
}

QString StripRequestPrefix(const kordocs::EnumStrings& Vocabulary, int RequestType,
                           const QString& TagPath) {
  const QString prefix = QStringLiteral("//") +
                         Vocabulary.RequestName(static_cast<kordocs::RequestTypes>(RequestType)) +
                         QStringLiteral("Ret");
  // Only the prefix's length is used. A path exactly as long as the prefix also gives an empty
  // string, since nothing follows it.
  if (TagPath.size() <= prefix.size()) return QString();
  return TagPath.mid(prefix.size());
}

QString ExpandRequestPlaceholders(const AppContext& Context, const View* Layout,
                                  const QString& Text) {
  const kordocs::EnumStrings* vocabulary = Context.enumStrings();
  if (!Layout || !vocabulary) return QString();
  const auto type = static_cast<kordocs::RequestTypes>(Layout->RequestType());
  QString result = Text;
  result.replace(QStringLiteral("&requesttitle"), vocabulary->RequestTitle(type),
                 Qt::CaseInsensitive);
  result.replace(QStringLiteral("&requestname"), vocabulary->RequestName(type),
                 Qt::CaseInsensitive);
  return result;
}

QString Quote(const QString& Text) { return QLatin1Char('"') + Text + QLatin1Char('"'); }

QString IndentLine(const QString& Text, int Delta, int& Level) {
  Level += Delta;
  // Level moves before indenting. From 0, Delta 1 writes one tab, a following Delta 0 one tab
  // again, and then Delta -1 none.
  return QString(Level >= 1 ? Level : 0, QLatin1Char('\t')) + Text + QStringLiteral("\r\n");
}

void ShowMessage(AppContext& Context, const QString& Caption, const QString& Message) {
  if (Dialogs* dialogs = Context.dialogs()) dialogs->ShowMessage(Caption, Message);
}

int AskQuestion(AppContext& Context, const QString& Caption, const QString& Message,
                const QString& SecondCaption, const QString& FirstCaption) {
  Dialogs* dialogs = Context.dialogs();
  // Without dialogs the answer is 5, the no-button result, which callers never take as yes.
  return dialogs ? dialogs->ShowQuestion(Caption, Message, 2, FirstCaption, SecondCaption) : 5;
}

void CheckExcel(AppContext& Context) { Context.setExcelAvailable(true); }

void HelpInitialize(ShellContext& Context) { Context.help().Initialize(); }

void HelpUninitialize(ShellContext& Context) { Context.help().Uninitialize(); }

void ShowHelpContext(ShellContext& Context, QWidget*, int ContextID) {
  Context.help().ShowContext(ContextID);
}

void ShowHelpTopic(ShellContext& Context, QWidget*) { Context.help().ShowTopic(); }

void CloseAllHelp(ShellContext& Context, QWidget*) { Context.help().CloseAll(); }

}  // namespace vorlane
