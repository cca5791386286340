/*
 * Builds a toolbar bar from one key table that drives both the creation of the actions and the
 * mapping between keys and bits. A triggered action sends its object name to pressKey, which turns
 * it into a bit for press. Enabling goes through the actions rather than the base's button map, so
 * the two virtual hooks are overridden here.
 */
#include "NavigationBar2.h"

#include "korcom01/Enums.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>

namespace panelory {

using namespace korcom01;

namespace {

struct Key {
  const char* key;
  int bit;
  QStyle::StandardPixmap image;
};
// The table order is the order of the toolbar buttons.
constexpr Key kKeys[] = {
    {"Help", nbHELP, QStyle::SP_DialogHelpButton},
    {"Cancel", nbCANCEL, QStyle::SP_DialogCancelButton},
    {"Back", nbBACK, QStyle::SP_ArrowBack},
    {"Next", nbNEXT, QStyle::SP_ArrowForward},
    {"Finish", nbFINISH, QStyle::SP_DialogApplyButton},
};

int bitOf(const QString& key) {
  for (const Key& k : kKeys) {
    if (key == QLatin1String(k.key)) return k.bit;
  }
  // An unknown key gives 0, which press records as ButtonPressed without raising any event.
  return 0;
}

const char* keyOf(int bit) {
  for (const Key& k : kKeys) {
    if (k.bit == bit) return k.key;
  }
  // An unknown bit gives no key, so isButtonEnabled answers False and setButtonEnabled does
  // nothing.
  return nullptr;
}

}  // namespace

NavigationBar2::NavigationBar2(QWidget* parent) : NavigationBase(parent), mToolBar(new QToolBar(this)) {
  mToolBar->setObjectName(QStringLiteral("toolBar"));
  mToolBar->setIconSize(QSize(32, 32));
  mToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  mToolBar->setMovable(false);
  for (const Key& k : kKeys) {
    const QString key = QString::fromLatin1(k.key);
    QAction* action = mToolBar->addAction(style()->standardIcon(k.image), key);
    // The object name doubles as the key that action() and pressKey look up.
    action->setObjectName(key);
    action->setToolTip(key);
  }
  connect(mToolBar, &QToolBar::actionTriggered, this,
          [this](QAction* action) { pressKey(action->objectName()); });
}

QAction* NavigationBar2::action(const QString& Key) const {
  for (QAction* a : mToolBar->actions()) {
    if (a->objectName() == Key) return a;
  }
  return nullptr;
}

bool NavigationBar2::isButtonEnabled(int Bit) const {
  const char* key = keyOf(Bit);
  const QAction* a = key ? action(QString::fromLatin1(key)) : nullptr;
  return a && a->isEnabled();
}

void NavigationBar2::setButtonEnabled(int Bit, bool Enabled) {
  const char* key = keyOf(Bit);
  if (QAction* a = key ? action(QString::fromLatin1(key)) : nullptr) a->setEnabled(Enabled);
}

// Ignores the height the panel offers and answers the toolbar's preferred height.
int NavigationBar2::barHeight(int) const { return mToolBar->sizeHint().height(); }

void NavigationBar2::resizeEvent(QResizeEvent* event) {
  NavigationBase::resizeEvent(event);
  // The toolbar spans the full width at its own height; anything below it stays empty.
  mToolBar->setGeometry(0, 0, width(), barHeight(height()));
}

void NavigationBar2::pressKey(const QString& Key) { press(bitOf(Key)); }

}  // namespace panelory
