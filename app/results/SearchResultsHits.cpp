// frmSearchResults: opening a listed record, and setting the print flags of a list.

#include "app/results/frmSearchResults.h"

#include "app/model/ResponseFilter.h"
#include "app/results/PrintFlagsNotice.h"
#include "app/results/frmReport.h"
#include "app/shell/LinkClient.h"
#include "app/shell/MsgInterface.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmMsg.h"
#include "kordocs/EnumStrings.h"
#include "platform/waits/SynchronousWait.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeView>

#include <vector>

namespace vorlane {

using platform::xml::Document;
using platform::xml::Node;

namespace {

// The please-wait notice of a print batch, up while the batch runs: the windows go on painting,
// but what the user does to them and to the notice meanwhile is dropped (a pop-up that opens
// meanwhile takes its input).
struct PleaseWait {
  frmMsg notice;
  platform::waits::SynchronousWait waiting;
};

// The path of a node of a response from its record element down, the form of the tag paths that
// key the list columns: "//InvoiceRet/IsToBePrinted".
QString NodeXPath(const QString& ReturnName, const Node& Element) {
  const Node parent = Element.parent();
  if (Element.name() == ReturnName || parent.isNull() || parent.type() != platform::xml::ElementNode)
    return QStringLiteral("//") + Element.name();
  return NodeXPath(ReturnName, parent) + QLatin1Char('/') + Element.name();
}

// "TxnID<Tab>EditSequence" of the record of a row key; both empty when there is no such record.
QString TxnEditSequenceByKey(const QString& Key, const std::vector<Node>& Records) {
  const int position = KeyPosition(Key);
  if (position < 0 || position >= static_cast<int>(Records.size())) return QStringLiteral("\t");
  const Node& record = Records[static_cast<size_t>(position)];
  return record.childByPath(u"TxnID").text() + QLatin1Char('\t') +
         record.childByPath(u"EditSequence").text();
}

// What a person knows a transaction by.
QString RecordName(const Node& Record) {
  const QString number = Record.childByPath(u"RefNumber").text();
  return number.isEmpty() ? Record.childByPath(u"TxnID").text() : number;
}

}  // namespace

// --- opening hits -------------------------------------------------------------------------------

bool frmSearchResults::eventFilter(QObject* watched, QEvent* event) {
  const QVariant list = watched->property("listIndex");
  if (!list.isValid() || mClosing) return QWidget::eventFilter(watched, event);
  const int index = list.toInt();
  QTreeView* view = lstView(index);
  if (watched == view->viewport()) {
    if (event->type() == QEvent::MouseButtonPress) mClick.StoreMouseState(*static_cast<QMouseEvent*>(event));
    if (event->type() == QEvent::MouseButtonRelease) lstView_MouseUp(index, *static_cast<QMouseEvent*>(event));
  } else if (watched == view && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
      OpenRow(index, view->currentIndex(), Qt::LeftButton);
      return true;
    }
    if ((key->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
      OpenRow(index, view->currentIndex(), Qt::RightButton);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmSearchResults::lstView_MouseUp(int Index, const QMouseEvent& Event) {
  if (Event.button() == Qt::LeftButton && !mSearchObject.IncludeItems().AllDone()) return;
  if (!mClick.IsClick(Event)) return;
  OpenRow(Index, lstView(Index)->indexAt(Event.position().toPoint()), Event.button());
}

void frmSearchResults::OpenRow(int Index, const QModelIndex& Row, Qt::MouseButton Button) {
  // Left clicks wait until every request is done.
  if (Button == Qt::LeftButton && !mSearchObject.IncludeItems().AllDone()) return;
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  IncItem* item = ItemOfList(Index);
  const ResultsListModel* model = ListModel(Index);
  if (!vocabulary || !item || !Row.isValid() || Row.row() >= model->RowCount()) return;
  const bool supported = vocabulary->SupportsTransactionDisplay(mVersion) == kordocs::True;
  const QString key = model->RowAt(Row.row()).Key;
  if (Button == Qt::LeftButton) {
    const QString id = RecordIDByKey(*item, key);
    if (id.trimmed().isEmpty()) return;
    if (!supported) {
      ShowDataView(*item, key, false);
    } else if (mInt) {
      mInt->InteractiveShow(id, kordocs::RequestTypes(item->RequestType()), mFileName, mVersion);
    }
  } else if (Button == Qt::RightButton) {
    ShowDataView(*item, key, supported);
  }
}

frmReport* frmSearchResults::ShowDataView(IncItem& Item, const QString& Key, bool Supported) {
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  const auto type = kordocs::RequestTypes(Item.RequestType());
  const bool showable = vocabulary && vocabulary->InteractiveType(type, QStringLiteral("3.0")) != kordocs::itNONE;
  auto* view = new frmReport(mContext.app());
  view->setOld(!Supported && showable);
  view->setRequestType(type);
  const Document record = RecordNodeByKey(Item, Key);
  view->setXMLNode(record.documentElement());
  ShowChild(view);
  if (MsgInterface* hub = mContext.msgInterface()) hub->Arrange();
  return view;
}

// A window beside this one in the multiple-document area; on its own without an area.
void frmSearchResults::ShowChild(QWidget* Window) {
  QMdiArea* area = mSubWindow ? mSubWindow->mdiArea() : nullptr;
  if (!area) {
    Window->show();
    return;
  }
  QMdiSubWindow* sub = area->addSubWindow(Window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(Window->windowIcon());
  sub->show();
}

// --- print flags --------------------------------------------------------------------------------

void frmSearchResults::SetToPrint(bool Enable, const QString& Caption, const QString& Message) {
  // The notice is painted before the call, and closes however the call ends.
  auto notice = std::make_unique<PleaseWait>();
  notice->notice.setWindowTitle(Caption);
  notice->notice.setMessage(Message);
  notice->notice.show();
  // The window and its notice stay while this runs, even when something closes them meanwhile
  // (the waits hold their deletion). A program that is ending sends no batch, and waits for none
  // it has sent (the link server finishes one it has begun on its own); no notice is shown.
  const bool going = notice->waiting.Turn();
  if (mClosing || !going) return;

  IncItem* item = SelectedItem();
  const kordocs::EnumStrings* vocabulary = mContext.app().enumStrings();
  if (!item || !vocabulary || !mInt) return;
  const int itemIndex = item->Index();
  const int listIndex = itemIndex - 1;
  const auto type = kordocs::RequestTypes(item->RequestType());
  QStringList problems;

  const QString stored = item->Response();
  QString error;
  Document doc = Document::parse(stored, &error);
  std::vector<Node> records;
  if (!doc.isNull()) {
    std::vector<platform::xml::NamedElement> found;
    doc.node().elementsNamed(platform::xml::ElementNames(ResponseRecordNames(type, *vocabulary)), found);
    for (const platform::xml::NamedElement& record : found) records.push_back(record.element);
  } else if (!stored.isEmpty()) {
    notice.reset();
    ShowMessage(mContext.app(), Caption, QStringLiteral("The list's records cannot be read: %1").arg(error));
    return;
  }

  const ResultsListModel* model = ListModel(listIndex);
  QStringList entries;
  PrintFlagTally tally;
  for (int row = 0; row < model->RowCount(); ++row) {
    const QString& key = model->RowAt(row).Key;
    entries << TxnEditSequenceByKey(key, records) + QLatin1Char('\t') + key;
    tally.Sent(key);
  }
  const QString updates = mInt->SetToPrint(type, entries.join(QLatin1Char(',')), mFileName, Enable, 100,
                                           mContext.app().FastSetToPrint());
  if (mClosing || platform::waits::Ending()) return;

  // The item is looked up again: events during the call may have changed the search.
  item = ItemWithIndex(itemIndex);
  if (!item || item->Response() != stored) {
    problems << PrintFlagsCallFailure(mInt.get());
    if (!updates.isEmpty())
      problems << QStringLiteral("The list changed while the print flags were set; search again to "
                                 "see them.");
  } else if (!doc.isNull()) {
    const QString returnName = vocabulary->ReturnName(type);
    ResultsListModel* list = ListModel(listIndex);
    QStringList unread;
    for (const QString& entry : updates.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      const QStringList fields = entry.split(QLatin1Char('\t'));
      const int position = fields.size() == 3 ? KeyPosition(fields[0]) : -1;
      if (position < 0 || position >= static_cast<int>(records.size())) {
        unread << QStringLiteral("The link server's answer \"%1\" cannot be read.").arg(entry);
        continue;
      }
      tally.Confirmed(fields[0]);
      // UpdatePrintFlag: the record in the loaded response, then the list's column.
      const Node& record = records[static_cast<size_t>(position)];
      Node flag = record.childByPath(u"IsToBePrinted");
      if (flag.isNull()) {
        unread << QStringLiteral("%1 has no print flag.").arg(RecordName(record));
        continue;
      }
      flag.setText(fields[1]);
      Node sequence = record.childByPath(u"EditSequence");
      if (!sequence.isNull()) sequence.setText(fields[2]);
      const int column = list->ColumnOfKey(NodeXPath(returnName, flag));
      const int row = list->RowOfKey(fields[0]);
      if (column >= 0 && row >= 0) list->SetCell(row, column, fields[1]);
    }
    item->setResponse(doc.xml());
    // The count first: what the accounting program refused is in the link server's error log.
    problems << tally.Notice(mInt.get()) << unread;
  } else {
    problems << PrintFlagsCallFailure(mInt.get());
  }

  notice.reset();
  problems.removeAll(QString());
  if (!problems.isEmpty()) ShowMessage(mContext.app(), Caption, problems.join(QLatin1Char('\n')));
}

}  // namespace vorlane
