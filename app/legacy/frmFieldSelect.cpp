/*
 * A fixed-size modal dialog that lists the tag-table rows of one request type, each with a check
 * box, and returns the checked rows as search columns. setRequestType fills the list and must come
 * before Selected, which looks each checked row up again by the request type followed by the full
 * tag name stored under TagRole. The Reset, Cancel and OK strip at the bottom, and Escape, all go
 * through obButton_Click, which records OK or Cancel and hides the dialog; Reset changes nothing.
 */
#include "app/legacy/frmFieldSelect.h"

#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/shell/Pictures.h"
#include "app/shell/ShellContext.h"
#include "app/shell/ShellUtilities.h"
#include "app/shell/frmDialog.h"
#include "korcom01/ToolBox.h"
#include "platform/widgets/DesignFont.h"
#include "platform/widgets/JoinedButton.h"
#include "platform/widgets/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QTreeWidget>

namespace vorlane {

using platform::widgets::JoinedButton;
using platform::widgets::sansSerifFont;
using platform::widgets::toPixels;

namespace {

constexpr int kClientWidth = 4200;  // twips
constexpr int kClientHeight = 2670;
// The list fills the top 2340 of the 2670-twip client area; the buttons, 315 tall, start at 2355,
// leaving a 15-twip gap.
constexpr int kListHeight = 2340;
constexpr int kButtonHeight = 315;
const QColor kLightGreen(192, 255, 192);

}  // namespace

frmFieldSelect::frmFieldSelect(ShellContext& Context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      mContext(Context),
      mList(new QTreeWidget(this)) {
  setWindowTitle(QStringLiteral("Data Column Select"));
  setWindowIcon(AppIcon());
  setModal(true);
  setFont(sansSerifFont());

  mList->setObjectName(QStringLiteral("lstView"));
  mList->setColumnCount(3);
  mList->setHeaderLabels(
      {QStringLiteral("Heading"), QStringLiteral("Actual Name"), QStringLiteral("DataType")});
  mList->setRootIsDecorated(false);
  mList->setItemsExpandable(false);
  mList->setUniformRowHeights(true);
  mList->setAllColumnsShowFocus(true);
  mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  mList->header()->setStretchLastSection(false);
  mList->header()->setSectionsMovable(false);
  mList->setGeometry(toPixels(0, 0, kClientWidth, kListHeight));
  // Each column is 1400 twips, and the three together are exactly the list's width; with the last
  // section not stretched, those widths hold.
  for (int column = 0; column < 3; ++column) mList->setColumnWidth(column, toPixels(kClientWidth / 3));

  // Left to right: Reset, Cancel, OK, joined into one strip.
  const struct {
    int index;
    const char* caption;
    int shape;
  } buttons[] = {{ResetButton, "Reset", JoinedButton::bsLEFTEND},
                 {CancelButton, "&Cancel", JoinedButton::bsMIDDLE},
                 {OkButton, "&OK", JoinedButton::bsRIGHTEND}};
  int left = 0;
  for (const auto& spec : buttons) {
    auto* button = new JoinedButton(QString::fromLatin1(spec.caption), this);
    button->setObjectName(QStringLiteral("obButton%1").arg(spec.index));
    StyleDialogButton(button);
    button->setGradientMode(JoinedButton::gmNONE);
    button->setBackColor(kLightGreen);
    button->setShape(spec.shape);
    button->setGeometry(
        toPixels(left, kClientHeight - kButtonHeight, kClientWidth / 3, kButtonHeight));
    // The buttons start at 0, 1400 and 2800 twips, so the three fill the 4200-twip width exactly.
    left += kClientWidth / 3;
    // Copied to an int because spec refers into an array that lives only during the constructor;
    // the lambda must not refer to it.
    const int index = spec.index;
    connect(button, &JoinedButton::clicked, this, [this, index] { obButton_Click(index); });
    // Stored by the button's index constant, not its position in the strip; obButton looks buttons
    // up the same way.
    mButtons[static_cast<size_t>(spec.index)] = button;
  }
  setTabOrder(mList, mButtons[ResetButton]);
  setTabOrder(mButtons[ResetButton], mButtons[CancelButton]);
  setTabOrder(mButtons[CancelButton], mButtons[OkButton]);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, [this] { ShowHelpTopic(mContext, this); });

  // Together with the fixed-size window hint, this keeps the dialog at its design size.
  setFixedSize(toPixels(kClientWidth, kClientHeight));
  mList->setFocus();
}

JoinedButton* frmFieldSelect::obButton(int Index) const {
  return Index >= 0 && Index < 3 ? mButtons[static_cast<size_t>(Index)] : nullptr;
}

void frmFieldSelect::setRequestType(int value) {
  mRequestType = value;
  // Each call rebuilds the list from the tag table, so any ticks made before are lost.
  mList->clear();
  const QBXMLTags* tags = mContext.app().tagTable();
  if (!tags) return;
  const korcom01::ToolBox tools;
  QList<QTreeWidgetItem*> rows;
  for (const QBXMLTagPtr& tag : *tags) {
    if (tag->Code() != value) continue;
    auto* row = new QTreeWidgetItem(
        QStringList{tag->UserHeading(), tools.StripPath(tag->TagName()), tag->DataType()});
    row->setData(0, TagRole, tag->TagName());
    for (int column = 0; column < 3; ++column) row->setToolTip(column, row->text(column));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    // Giving the row a check state is what makes its check box appear; every row starts unticked.
    row->setCheckState(0, Qt::Unchecked);
    rows << row;
  }
  mList->addTopLevelItems(rows);
  // The keyboard starts on the first row; nothing is shown selected.
  if (!rows.isEmpty())
    mList->selectionModel()->setCurrentIndex(mList->indexFromItem(rows.first()),
                                             QItemSelectionModel::NoUpdate);
}

bool frmFieldSelect::ContainsSelected() const {
  for (int row = 0; row < mList->topLevelItemCount(); ++row)
    if (mList->topLevelItem(row)->checkState(0) == Qt::Checked) return true;
  return false;
}

std::shared_ptr<SearchColumns> frmFieldSelect::Selected() const {
  auto columns = std::make_shared<SearchColumns>();
  const QBXMLTags* tags = mContext.app().tagTable();
  // Without a tag table the result is an empty list, not nullptr.
  if (!tags) return columns;
  for (int row = 0; row < mList->topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = mList->topLevelItem(row);
    if (item->checkState(0) != Qt::Checked) continue;
    // The key is the request type's decimal number followed by the full tag name: type 7 and tag
    // name N give "7N". A row whose key is not in the table is skipped.
    const QString key = QString::number(mRequestType) + item->data(0, TagRole).toString();
    if (const QBXMLTagPtr tag = tags->Item(key)) columns->Add(tag);
  }
  return columns;
}

void frmFieldSelect::obButton_Click(int Index) {
  switch (Index) {
    case OkButton: mButtonPressed = 1; break;
    case CancelButton: mButtonPressed = 2; break;
    // Reset returns before hide(), so the dialog stays open and mButtonPressed keeps its earlier
    // value.
    default: return;  // Reset does nothing
  }
  hide();
}

void frmFieldSelect::keyPressEvent(QKeyEvent* event) {
  // Plain Escape counts as Cancel and sets mButtonPressed to 2; Escape with modifiers, and every
  // other key, goes to QDialog's own handling.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    obButton_Click(CancelButton);
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace vorlane
