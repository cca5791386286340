/*
 * Shows one record as a page of its own. The constructor picks a report number whose .xml and .xsl
 * files are both absent. setXMLNode copies the record into a document the window owns, claims the
 * number by creating the stylesheet file exclusively, writes the stylesheet and then the XML, and
 * has RecordPage load them and make the HTML. The note link on the page flips between a picture
 * and a text, and each flip re-renders the page. Both files are deleted when a close is accepted
 * or the window is destroyed, but only if this window claimed them.
 */
#include "app/results/frmReport.h"

#include "app/model/AppContext.h"
#include "app/results/PagePictures.h"
#include "app/results/RecordPage.h"
#include "app/results/ReportStylesheet.h"
#include "app/shell/Pictures.h"
#include "kordocs/EnumStrings.h"
#include "platform/files/Files.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vorlane {

namespace {

// The browser of the data view: its only pictures are the page's own, built in; it loads no file
// and no address of any kind.
class PageBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

  // Only image requests are answered, and only from PagePicture by the URL's path. Every other
  // request gets an empty variant, so the browser fetches nothing from disk or network.
  QVariant loadResource(int type, const QUrl& name) override {
    if (type != QTextDocument::ImageResource) return {};
    const QImage picture = PagePicture(name.path());
    return picture.isNull() ? QVariant() : QVariant(picture);
  }
};

// Writes text as UTF-8 over any old content. It fails when the open fails, the write is short or
// the flush fails; the message then has the form "path: reason".
bool WriteFile(const QString& path, const QString& text, QString* error) {
  QFile file(path);
  const QByteArray bytes = text.toUtf8();
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
      !file.flush()) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

// With no vocabulary in the context, a default-constructed EnumStrings names the request.
QString RequestName(const AppContext& context, int type) {
  const auto code = static_cast<kordocs::RequestTypes>(type);
  if (const kordocs::EnumStrings* vocabulary = context.enumStrings()) return vocabulary->RequestName(code);
  return kordocs::EnumStrings().RequestName(code);
}

}  // namespace

frmReport::frmReport(AppContext& Context, QWidget* parent)
    : QWidget(parent), mContext(Context), mWebView(new PageBrowser(this)),
      mPage(std::make_unique<RecordPage>()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(AppIcon());
  mWebView->setObjectName(QStringLiteral("webView"));
  mWebView->setOpenLinks(false);
  mWebView->setOpenExternalLinks(false);
  connect(mWebView, &QTextBrowser::anchorClicked, this, &frmReport::webView_anchorClicked);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(mWebView);
  resize(platform::widgets::toPixels(4680, 3195));

  // A number whose files exist belongs to another running program (or a crashed run): skip it.
  do {
    // The constructor only checks that neither file exists; nothing is created until ClaimFiles.
    SetNumber(mContext.NextReportNumber());
  } while (platform::files::fileExists(mXmlPath) || platform::files::fileExists(mXslPath));
}

frmReport::~frmReport() { DeleteFiles(); }

void frmReport::SetNumber(int Number) {
  mFileNumber = Number;
  // The number is zero-padded to ten digits: 42 gives the stem TempXmlPath() + "0000000042", and
  // so ...0000000042.xml and ...0000000042.xsl.
  const QString stem = mContext.TempXmlPath() + QStringLiteral("%1").arg(Number, 10, 10, QLatin1Char('0'));
  mXmlPath = stem + QStringLiteral(".xml");
  mXslPath = stem + QStringLiteral(".xsl");
}

// The stylesheet, made first and only when absent, claims the number; a number another program
// claimed since this window was made is skipped.
bool frmReport::ClaimFiles(QString* error) {
  if (mFilesClaimed) return true;
  // At most 1000 numbers are tried. The open uses NewOnly, so it fails when the file already
  // exists, and of two programs racing for one number only one gets it.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    if (!platform::files::fileExists(mXmlPath) && !platform::files::fileExists(mXslPath)) {
      QFile claim(mXslPath);
      if (claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        mFilesClaimed = true;
        return true;
      }
      // The open failed while the file is still absent, so the cause is not a race. The method
      // reports that error instead of trying further numbers.
      if (!platform::files::fileExists(mXslPath)) {
        if (error) *error = QStringLiteral("%1: %2").arg(mXslPath, claim.errorString());
        return false;
      }
    }
    SetNumber(mContext.NextReportNumber());
  }
  if (error) *error = QStringLiteral("No free file name in %1.").arg(mContext.TempXmlPath());
  return false;
}

void frmReport::setXMLNode(const platform::xml::Node& Record) {
  // The record is appended to a fresh document. mDoc and mNode are replaced only after the append
  // succeeds, so a failed copy leaves the previous record in place.
  if (Record.isNull()) return;
  platform::xml::Document copy = platform::xml::Document::create();
  const platform::xml::Node node = copy.node().appendChild(Record);
  if (node.isNull()) return;
  mDoc = std::move(copy);
  mNode = node;
  setWindowTitle(RequestName(mContext, mRequestType) + QLatin1Char(' ') + FirstPresentValue());

  QString error;
  // The steps run in order (claim, stylesheet, XML) and stop at the first failure. mPage is then
  // replaced by a fresh RecordPage, so that no earlier page stays loaded.
  if (!ClaimFiles(&error) || !WriteStylesheet(&error) || !WriteRecordXml(&error)) {
    mPage = std::make_unique<RecordPage>();
    mWebView->setPlainText(QStringLiteral("The record cannot be shown.\n") + error);
    return;
  }
  // Each new record starts with the note folded and the animated picture.
  mNoteShown = false;
  mNoteClicks = 0;
  if (!mPage->Load(mXmlPath, &error)) {
    mWebView->setPlainText(QStringLiteral("The record cannot be shown.\n") + error);
    return;
  }
  ShowPage();
}

bool frmReport::WriteStylesheet(QString* error) {
  return WriteFile(mXslPath,
                   StylesheetText(mNode, mRequestType, RequestName(mContext, mRequestType), mOld,
                                  mContext.tagTable()),
                   error);
}

// Line 1 the declaration, line 2 the stylesheet by its bare name (it lies beside this file),
// then the record.
bool frmReport::WriteRecordXml(QString* error) {
  // Takes the text after the last '/': ".../0000000042.xsl" gives "0000000042.xsl".
  const QString stylesheet = mXslPath.section(QLatin1Char('/'), -1);
  const QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<?xml-stylesheet href=\"") +
                       EscapeXml(stylesheet) + QStringLiteral("\" type=\"text/xsl\"?>\r\n") +
                       mNode.xml();
  return WriteFile(mXmlPath, text, error);
}

QString frmReport::FirstPresentValue() const {
  for (const char* path : {"FullName", "Name", "CustomerRef/FullName", "CustomerRef/Name",
                           "VendorRef/FullName", "RefNumber"}) {
    // The first path that exists decides the caption, even if its text is empty.
    const platform::xml::Node found = mNode.childByPath(QString::fromLatin1(path));
    if (!found.isNull()) return found.text();
  }
  return {};
}

void frmReport::ShowPage() {
  if (mPage->isNull()) return;
  // The animated picture is shown until the first click; after that the still one is used. The
  // note text is empty while the note is folded.
  const QString picture = mNoteClicks == 0 ? QStringLiteral("../clip_anime.gif") : QStringLiteral("../clip06.GIF");
  const QString text = mNoteShown ? NoteText(RequestName(mContext, mRequestType)) : QString();
  QScrollBar* bar = mWebView->verticalScrollBar();
  // setHtml resets the view, so the scroll position is saved before and restored after.
  const int position = bar->value();
  mWebView->setHtml(mPage->Html(picture, text));
  bar->setValue(position);
}

void frmReport::webView_anchorClicked(const QUrl& link) {
  if (link.toString() != RecordPage::NoteLink()) return;  // the page goes nowhere else
  if (mNoteShown) {
    mNoteShown = false;
  } else {
    mNoteShown = true;
    ++mNoteClicks;
  }
  ShowPage();
}

// Only claimed files are deleted, so a number skipped because another program holds it is never
// touched. Clearing the flag makes the destructor's call after a close a no-op.
void frmReport::DeleteFiles() {
  if (!mFilesClaimed) return;
  for (const QString& path : {mXmlPath, mXslPath})
    if (platform::files::fileExists(path)) platform::files::deleteFile(path, true);
  mFilesClaimed = false;
}

void frmReport::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) DeleteFiles();
}

void frmReport::keyPressEvent(QKeyEvent* event) {
  // Only a plain Esc closes the window; Esc with modifiers goes on to QWidget.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Shown as a child window, its frame closes (and closes the view); alone, the view.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace vorlane
