/*
 * Builds the preferences wizard's task page: two radio buttons made from a caption/tip table, each
 * tagged with its list position as "Index", laid out two per row beneath the info area. Showing
 * clears every button, and resizeEvent sizes the info area to leave room for the button rows.
 */
#include "app/layout/ViewOptions.h"

#include "platform/widgets/Twips.h"

#include <QLabel>
#include <QRadioButton>

namespace vorlane {

namespace {
constexpr int OptionHeight = 285;  // twips, as designed
}  // namespace

ViewOptions::ViewOptions(AppContext& Context, QWidget* parent)
    : ColumnPanel(Context, QStringLiteral("ViewOptions"), 10054, parent) {
  const struct {
    const char* caption;
    const char* tip;
  } options[] = {
      {"Add/Remove Columns", "Select this option to add and/or remove columns in search results."},
      {"Modify Columns",
       "Use this option to change column headings, and re-order columns in search results."},
  };
  for (const auto& option : options) {
    auto* button = AddControl<QRadioButton>(QStringLiteral("optType"));
    // "Index" is read before the button is appended, so it is the button's position in mOptType: 0
    // for the first, 1 for the second.
    button->setProperty("Index", static_cast<int>(mOptType.size()));
    button->setText(QString::fromLatin1(option.caption));
    button->setToolTip(QString::fromLatin1(option.tip));
    button->resize(button->sizeHint().width(), platform::widgets::toPixels(OptionHeight));
    mOptType << button;
  }
  setFocusProxy(mOptType.first());
}

void ViewOptions::Showing() {
  for (QRadioButton* button : mOptType) {
    // An auto-exclusive radio button ignores setChecked(false) while it is the checked one of its
    // group, so exclusivity is lifted for the call and restored after it.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
  }
}

void ViewOptions::resizeEvent(QResizeEvent* event) {
  ColumnPanel::resizeEvent(event);
  using platform::widgets::roundHalfEven;
  const int W = ScaleWidth();
  const int H = ScaleHeight();
  const int n = static_cast<int>(mOptType.size());
  const int half = roundHalfEven(W * 0.5);
  // With n = 2 and a button height of 20, roundHalfEven(1.0) = 1 row, so 20 pixels stay free below
  // the info area; n = 3 would give 2 rows.
  const int rows = roundHalfEven(roundHalfEven(n / 2.0) * static_cast<double>(HeightOf(mOptType.first())));
  Place(infoArea(), 0, 0, W, H - rows);
  for (int i = 0; i < n; ++i) {
    QRadioButton* button = mOptType.at(i);
    // i / 2 gives the row, so buttons 0 and 1 both sit directly under the info area; even indexes
    // take the left half, odd ones the rest of the width.
    const int top = (i / 2) * HeightOf(button) + HeightOf(infoArea());
    if (i % 2 == 0) {
      Place(button, 0, top, half, HeightOf(button));
    } else {
      Place(button, half, top, W - half, HeightOf(button));
    }
  }
}

}  // namespace vorlane
