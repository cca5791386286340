/*
 * Shows a label beside a drop-down of request titles for types 1 to 35, read from the context's
 * enum vocabulary. IsValid requires a choice, then sets the view's request type from the drop-down
 * position and refills its tags from the tag-table rows of that type.
 */
#include "app/layout/ViewSelect.h"

#include "app/model/AppContext.h"
#include "app/model/QBXMLTag.h"
#include "app/model/View.h"
#include "app/shell/ShellUtilities.h"
#include "platform/widgets/Twips.h"

#include "kordocs/EnumStrings.h"

#include <QComboBox>
#include <QLabel>

namespace vorlane {

namespace {
constexpr int RequestTypeCount = 35;
constexpr int HeaderWidth = 1920;  // twips
}  // namespace

ViewSelect::ViewSelect(AppContext& Context, QWidget* parent)
    : ColumnPanel(Context, QStringLiteral("ViewSelect"), 10052, parent) {
  mLblHdr = AddControl<QLabel>(QStringLiteral("lblHdr"));
  mLblHdr->setText(QStringLiteral("List/Transaction View"));
  mLblHdr->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  mCboType = AddControl<QComboBox>(QStringLiteral("cboType"));
  mCboType->setEditable(false);
  mLblHdr->setBuddy(mCboType);

  if (const kordocs::EnumStrings* vocabulary = Context.enumStrings()) {
    // Types start at 1, so drop-down index i holds type i + 1, which IsValid relies on.
    for (int type = 1; type <= RequestTypeCount; ++type)
      mCboType->addItem(vocabulary->RequestTitle(static_cast<kordocs::RequestTypes>(type)));
  }
  // Index -1 leaves nothing chosen, so IsValid refuses until the user picks an item.
  mCboType->setCurrentIndex(-1);

  mCboType->resize(mCboType->sizeHint());
  mLblHdr->resize(platform::widgets::toPixels(HeaderWidth), mCboType->height());
  setFocusProxy(mCboType);
}

bool ViewSelect::IsValid() {
  // Trimming makes a chosen item with a blank title count as no choice.
  if (mCboType->currentText().trimmed().isEmpty()) {
    ShowMessage(context(), QStringLiteral("Vorlane Wizard"),
                QStringLiteral("You must select a list/transaction view, before you can continue."));
    return false;
  }
  View* layout = view();
  if (!layout) return true;
  layout->setRequestType(mCboType->currentIndex() + 1);
  ViewTags& tags = layout->Tags();
  // Clearing first means that coming back and choosing another type drops the earlier type's tags
  // instead of mixing both.
  tags.Clear();
  if (const QBXMLTags* table = context().tagTable()) {
    for (const QBXMLTagPtr& row : *table) {
      if (row->Code() == layout->RequestType()) tags.Add(row);
    }
  }
  return true;
}

void ViewSelect::resizeEvent(QResizeEvent* event) {
  ColumnPanel::resizeEvent(event);
  const int W = ScaleWidth();
  const int H = ScaleHeight();
  const int rowHeight = HeightOf(mCboType);
  // The info area ends one row above the bottom; the label and drop-down fill that last row.
  Place(infoArea(), 0, 0, W, H - rowHeight);
  Place(mLblHdr, 0, TopOf(infoArea()) + HeightOf(infoArea()), WidthOf(mLblHdr), rowHeight);
  Place(mCboType, WidthOf(mLblHdr), TopOf(mLblHdr), W - WidthOf(mLblHdr), HeightOf(mCboType));
}

}  // namespace vorlane
