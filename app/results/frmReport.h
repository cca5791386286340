#pragma once

// The record data view: one record of a response as a page of its own, in a child window of the
// main window. The window writes the record as a numbered XML file and a stylesheet made for it
// into the temporary XML folder, has them transformed (RecordPage) and shows the HTML. Closing
// the window deletes both files.
//
// How a results window opens one:
//   auto* view = new frmReport(context.app());   // takes the next number; writes nothing yet
//   view->setOld(...);                            // the note that a newer program shows it
//   view->setRequestType(type);
//   view->setXMLNode(record);                     // copies the record, captions, writes, shows
//   show it as a child window, then context.msgInterface()->Arrange();
// The window deletes itself when closed.

#include "platform/xml/XmlDocument.h"

#include <QString>
#include <QWidget>

#include <memory>

class QTextBrowser;
class QUrl;

namespace vorlane {

class AppContext;
class RecordPage;

class frmReport : public QWidget {
  Q_OBJECT

 public:
  // Takes the next number of AppContext::NextReportNumber() whose two files do not exist yet.
  explicit frmReport(AppContext& Context, QWidget* parent = nullptr);
  ~frmReport() override;

  bool Old() const { return mOld; }
  void setOld(bool value) { mOld = value; }
  void setRequestType(int value) { mRequestType = value; }
  // A deep copy of Record becomes the window's record: the caption is the request name, a blank
  // and the first of FullName, Name, CustomerRef/FullName, CustomerRef/Name, VendorRef/FullName,
  // RefNumber that the record has; the stylesheet, then the XML file are written and the page is
  // shown. A null node does nothing at all. When a file cannot be written or the page cannot be
  // made, the view says why.
  void setXMLNode(const platform::xml::Node& Record);

  int FileNumber() const { return mFileNumber; }
  QString XmlPath() const { return mXmlPath; }
  QString XslPath() const { return mXslPath; }
  QTextBrowser* webView() const { return mWebView; }
  // The record the window shows; null before setXMLNode.
  platform::xml::Node Record() const { return mNode; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SetNumber(int Number);
  bool ClaimFiles(QString* error);
  bool WriteStylesheet(QString* error);
  bool WriteRecordXml(QString* error);
  QString FirstPresentValue() const;
  void ShowPage();
  void webView_anchorClicked(const QUrl& link);
  void DeleteFiles();

  AppContext& mContext;
  QTextBrowser* mWebView;
  std::unique_ptr<RecordPage> mPage;
  int mRequestType = 0;
  bool mOld = false;
  int mFileNumber = 0;
  QString mXmlPath;
  QString mXslPath;
  bool mFilesClaimed = false;
  platform::xml::Document mDoc;  // owns the copy of the record
  platform::xml::Node mNode;
  // The note area: the picture until clicked, then the text; each click turns it over, and from
  // the second picture on the still one is shown.
  bool mNoteShown = false;
  int mNoteClicks = 0;
};

}  // namespace vorlane
