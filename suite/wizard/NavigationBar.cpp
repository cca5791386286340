/*
 * Builds the five fixed-size push buttons of the classic bar and registers each with the base
 * under its bit, so every click goes through press. On each resize the buttons are placed along
 * the top edge: Help at the left, the other four packed from the right.
 */
#include "NavigationBar.h"

#include "platform/widgets/Twips.h"

#include "korcom01/Enums.h"

#include <QPushButton>
#include <QResizeEvent>

namespace panelory {

using namespace korcom01;
using platform::widgets::toPixels;

namespace {
const int kButtonWidth = toPixels(1100);
const int kHeight = toPixels(285);
}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : NavigationBase(parent) {
  auto make = [this](const char* name, const QString& caption, int bit) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Keeps a focused button from becoming the dialog's default button, so Enter does not click
    // it.
    button->setAutoDefault(false);
    button->resize(kButtonWidth, kHeight);
    addButton(bit, button);
    return button;
  };
  mHelp = make("cmdHelp", tr("&Help"), nbHELP);
  mCancel = make("cmdCancel", tr("&Cancel"), nbCANCEL);
  mBack = make("cmdBack", tr("< &Back"), nbBACK);
  mNext = make("cmdNext", tr("&Next >"), nbNEXT);
  mFinish = make("cmdFinish", tr("&Finish"), nbFINISH);
}

QPushButton* NavigationBar::button(int Bit) const { return static_cast<QPushButton*>(buttonAt(Bit)); }

int NavigationBar::barHeight(int) const { return kHeight; }

void NavigationBar::resizeEvent(QResizeEvent* event) {
  NavigationBase::resizeEvent(event);
  // Each button's left edge is its right neighbour's, less its own width and the gap between.
  mHelp->move(0, 0);
  // Finish is placed first because each later position is measured from the x of its right
  // neighbour, so this order must be kept.
  mFinish->move(width() - mFinish->width(), 0);
  mNext->move(mFinish->x() - (mNext->width() + toPixels(160)), 0);
  mBack->move(mNext->x() - (mBack->width() + toPixels(80)), 0);
  mCancel->move(mBack->x() - (mCancel->width() + toPixels(160)), 0);
}

}  // namespace panelory
