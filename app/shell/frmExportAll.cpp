/*
 * Builds a modal dialog that lets the user choose file names, a folder and a format for exporting
 * every list. On the left is a checkable, editable list of names filled by AddRow, each row
 * carrying its request type under TagRole. On the right are a folders-only tree over a
 * QFileSystemModel, an instructions label and the CSV/Tab options, with the Export/Cancel pair at
 * the bottom right. The chosen folder lives in m_path, and the tree's selection follows it. m_busy
 * screens the selection changes the code makes itself, and m_userInTree stops automatic
 * re-scrolling once the user works in the tree. Export checks the checked names before answering
 * 1; Cancel or Esc answer 2.
 */
#include "app/shell/frmExportAll.h"

#include "app/model/AppContext.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmDialog.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

namespace vorlane {

using platform::widgets::JoinedButton;
using platform::widgets::roundHalfEven;
using platform::widgets::toPixels;
using platform::widgets::toTwips;

namespace {

// Design client size; LayoutDialog converts the actual size back to twips before placing controls.
const QSize DesignClient = toPixels(8265, 3855);
// The folder tree stands where the drive list and the folder list stood, one above the other.
constexpr int FolderTreeHeight = 1680;
// Twips height of each format option; the two options stack between the label and the buttons.
constexpr int OptionHeight = 255;

// Rejects empty, ".", "..", and any name containing '/' or NUL: "a/b" fails, "data.csv" passes.
bool IsUsableFileName(const QString& Name) {
  return !Name.isEmpty() && Name != QStringLiteral(".") && Name != QStringLiteral("..") &&
         !Name.contains(u'/') && !Name.contains(QChar(u'\0'));
}

}  // namespace

frmExportAll::frmExportAll(AppContext& Context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_context(Context),
      m_lstView(new QTreeWidget(this)),
      m_folders(new QFileSystemModel(this)),
      m_dirView(new QTreeView(this)),
      m_reshow(new QTimer(this)),
      m_lblInfo(new QLabel(this)),
      m_optCsv(new QRadioButton(QStringLiteral("Export as Comma Separated Files (*.csv)"), this)),
      m_optTab(
          new QRadioButton(QStringLiteral("Export as Text Tab Delimited Files (*.txt)"), this)),
      m_cmdExport(new JoinedButton(QStringLiteral("Export"), this)),
      m_cmdCancel(new JoinedButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Export All Lists"));
  setWindowIcon(AppIcon());
  // Modal as a widget property; the caller decides how the dialog is run.
  setModal(true);

  m_lstView->setObjectName(QStringLiteral("lstView"));
  m_lstView->setHeaderLabels({QStringLiteral("File Names")});
  m_lstView->setRootIsDecorated(false);
  // Names are edited in place with the platform edit key, a click on an already selected row, or a
  // double click.
  m_lstView->setEditTriggers(QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked);
  // No stretch; LayoutDialog sets the single column's width to 98% of the list width instead.
  m_lstView->header()->setStretchLastSection(false);
  m_lstView->header()->setSectionsMovable(false);

  m_folders->setObjectName(QStringLiteral("folders"));
  // Restricted to folders and drives without dot entries, so the tree never lists files.
  m_folders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
  // Read-only, so folders cannot be renamed or moved through the tree.
  m_folders->setReadOnly(true);
  // Loading from the root lets setPath find an index for any absolute folder path.
  m_folders->setRootPath(QStringLiteral("/"));
  m_dirView->setObjectName(QStringLiteral("dirView"));
  m_dirView->setModel(m_folders);
  // Only the name column stays visible; size, type and date are hidden.
  for (int column = 1; column < m_folders->columnCount(); ++column) m_dirView->hideColumn(column);
  m_dirView->setHeaderHidden(true);
  m_dirView->setSelectionMode(QAbstractItemView::SingleSelection);
  // Fires on every current-row change, including those setPath makes itself, which m_busy screens
  // out.
  connect(m_dirView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &frmExportAll::dirView_Change);

  m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
  m_lblInfo->setText(QStringLiteral(
      "Select Location to save files and change the file names in the list box.  After you are "
      "satisfied with your choices, click the \"Export\" button to export the files."));
  m_lblInfo->setWordWrap(true);
  m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_lblInfo->setMargin(4);
  m_lblInfo->setAutoFillBackground(true);
  QPalette grey = m_lblInfo->palette();
  grey.setColor(QPalette::Window, QColor(224, 224, 224));
  grey.setColor(QPalette::WindowText, Qt::black);
  m_lblInfo->setPalette(grey);

  m_optCsv->setObjectName(QStringLiteral("optFilter0"));
  m_optTab->setObjectName(QStringLiteral("optFilter1"));
  // CSV is the default, so Filter() returns 1 until the user or setFilter changes it.
  m_optCsv->setChecked(true);

  // Hover colours are overridden after the pair styling, because StyleDialogButton sets its own
  // hover colours.
  StyleDialogButtonPair(m_cmdExport, m_cmdCancel, QSize(1335, 495));
  for (JoinedButton* button : {m_cmdExport, m_cmdCancel}) {
    button->setHoverForeColor(QColor(192, 0, 0));
    button->setHoverBackColor(QColor(192, 192, 192));
  }
  m_cmdExport->setObjectName(QStringLiteral("cmdExport"));
  m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  connect(m_cmdExport, &JoinedButton::clicked, this, &frmExportAll::cmdExport_Click);
  connect(m_cmdCancel, &JoinedButton::clicked, this, [this] {
    m_buttonPressed = 2;
    hide();
  });

  // Tab runs from the list through the tree and options to Cancel and then Export.
  setTabOrder(m_lstView, m_dirView);
  setTabOrder(m_dirView, m_optCsv);
  setTabOrder(m_optCsv, m_optTab);
  setTabOrder(m_optTab, m_cmdCancel);
  setTabOrder(m_cmdCancel, m_cmdExport);

  // The tree fills in and sorts itself as its folders are read, which moves the rows: the chosen
  // folder is brought back into view after each such change, until the user works in the tree.
  m_reshow->setSingleShot(true);
  // A zero-interval single-shot timer merges the many model signals of one event-loop turn into a
  // single ShowChosenFolder call; each start() only restarts it.
  m_reshow->setInterval(0);
  connect(m_reshow, &QTimer::timeout, this, &frmExportAll::ShowChosenFolder);
  const auto reshow = [this] {
    if (!m_userInTree) m_reshow->start();
  };
  connect(m_folders, &QAbstractItemModel::rowsInserted, this, reshow);
  connect(m_folders, &QAbstractItemModel::layoutChanged, this, reshow);
  connect(m_folders, &QFileSystemModel::directoryLoaded, this, reshow);
  // Scroll-bar actions count as working in the tree, so a drag stops the automatic re-scroll.
  connect(m_dirView->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
          [this] { m_userInTree = true; });
  // Filters are installed on both the view and its viewport, because mouse and wheel events arrive
  // at the viewport and keys at the view.
  m_dirView->installEventFilter(this);
  m_dirView->viewport()->installEventFilter(this);

  setFixedSize(DesignClient);
  LayoutDialog();
  // Runs last, after the tree and layout exist, so the dialog opens on the documents folder.
  setPath(DocumentsPath());
}

frmExportAll::~frmExportAll() = default;

// Each row starts checked and editable; the request type stored under TagRole lets the caller
// match a row back to its list.
QTreeWidgetItem* frmExportAll::AddRow(const QString& Text, int RequestType) {
  auto* row = new QTreeWidgetItem(m_lstView);
  row->setText(0, Text);
  row->setData(0, TagRole, RequestType);
  row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable |
                Qt::ItemIsUserCheckable);
  row->setCheckState(0, Qt::Checked);
  return row;
}

// Returns 1 for CSV and 2 for Tab; setFilter chooses Tab for any value other than 1, such as 0 or
// 3.
int frmExportAll::Filter() const { return m_optCsv->isChecked() ? 1 : 2; }

void frmExportAll::setFilter(int value) {
  if (value == 1)
    m_optCsv->setChecked(true);
  else
    m_optTab->setChecked(true);
}

QString frmExportAll::Path() const {
  // The result always ends in a separator: "/home/x" gives "/home/x/", while "/home/x/" and
  // "C:\Data\" stay as they are.
  return m_path.endsWith(u'/') || m_path.endsWith(u'\\') ? m_path : m_path + u'/';
}

void frmExportAll::setPath(const QString& value) {
  // Set so the currentChanged signal raised by setCurrentIndex does not re-enter dirView_Change.
  m_busy = true;
  m_path = FileDialogFolder(value);
  const QModelIndex folder = m_folders->index(QFileInfo(m_path).absoluteFilePath());
  // If the folder has no index in the model, m_path is still taken but the tree's selection stays
  // as it was.
  if (folder.isValid()) m_dirView->setCurrentIndex(folder);
  // Cleared so the automatic re-scroll resumes for the newly chosen folder.
  m_userInTree = false;
  ShowChosenFolder();
  m_busy = false;
}

void frmExportAll::ShowChosenFolder() {
  const QModelIndex folder = m_dirView->currentIndex();
  if (!folder.isValid()) return;
  // Expanding the parent makes the folder's row visible before it is centred.
  m_dirView->expand(folder.parent());
  m_dirView->scrollTo(folder, QAbstractItemView::PositionAtCenter);
}

void frmExportAll::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Scrolls again once shown, since the view's real size is known only then.
  ShowChosenFolder();
}

bool frmExportAll::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_dirView || watched == m_dirView->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::Wheel:
      // Any press, wheel turn or key in the tree counts as the user taking over; the event still
      // passes on unhandled.
      case QEvent::KeyPress: m_userInTree = true; break;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A folder that cannot be read is not taken: the tree goes back to the last good one.
void frmExportAll::dirView_Change() {
  if (m_busy) return;
  const QString folder = m_folders->filePath(m_dirView->currentIndex());
  // An unreadable choice calls setPath with the last good folder, which reselects it; m_busy
  // inside setPath stops this handler from looping.
  if (IsReadableFolder(folder))
    m_path = folder;
  else
    setPath(m_path);
}

void frmExportAll::cmdExport_Click() {
  // A name still being edited is taken first.
  m_cmdExport->setFocus();
  for (int row = 0; row < m_lstView->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = m_lstView->topLevelItem(row);
    // Unchecked rows are skipped whatever their name. The loop stops at the first bad checked row
    // and reports it counting from 1, so index 0 becomes "row 1".
    if (item->checkState(0) != Qt::Checked || IsUsableFileName(item->text(0))) continue;
    ShowMessage(m_context, QStringLiteral("Export All Lists"),
                QStringLiteral("The file name in row %1 cannot be used.\rA file name cannot be "
                               "empty, \".\" or \"..\", and cannot contain \"/\".")
                    .arg(row + 1));
    // Selects the offending row so the user can fix its name.
    m_lstView->setCurrentItem(m_lstView->topLevelItem(row));
    return;
  }
  m_buttonPressed = 1;
  hide();
}

// Esc arrives here; it answers 2 and hides instead of letting QDialog end the run with its own
// result.
void frmExportAll::reject() {
  m_buttonPressed = 2;
  hide();
}

void frmExportAll::closeEvent(QCloseEvent* event) {
  // The frame's close box: the answer stays as it was (5 unless a button was pressed before).
  event->accept();
  hide();
}

void frmExportAll::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutDialog();
}

void frmExportAll::LayoutDialog() {
  if (isMinimized()) return;
  const int width = toTwips(this->width());
  const int height = toTwips(this->height());
  // Example: the design width of 8265 twips halves to 4132.5, which rounds half-even to 4132.
  const int half = roundHalfEven(width * 0.5);
  const int buttonHeight = toTwips(m_cmdExport->height());
  // The label takes the right column's remaining height. At the design height of 3855 with a
  // 495-twip button, that is 3855 − (495 + 1680 + 510) = 1170, so the options end where the
  // buttons begin.
  const int labelHeight = height - (buttonHeight + FolderTreeHeight + OptionHeight * 2);

  m_lstView->setGeometry(toPixels(0, 0, half, height));
  m_lstView->setColumnWidth(0, int(m_lstView->width() * 0.98));
  m_dirView->setGeometry(toPixels(half, 0, width - half, FolderTreeHeight));
  m_lblInfo->setGeometry(toPixels(half, FolderTreeHeight, width - half, labelHeight));
  int index = 0;
  for (QRadioButton* option : {m_optCsv, m_optTab}) {
    option->setGeometry(toPixels(half, FolderTreeHeight + labelHeight + index * OptionHeight,
                                 width - half, OptionHeight));
    ++index;
  }
  // Export sits at the bottom-right corner, and Cancel directly to its left, so their joined ends
  // meet.
  m_cmdExport->move(this->width() - m_cmdExport->width(), this->height() - m_cmdExport->height());
  m_cmdCancel->move(m_cmdExport->x() - m_cmdCancel->width(), m_cmdExport->y());
}

}  // namespace vorlane
