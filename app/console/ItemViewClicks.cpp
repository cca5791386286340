/*
 * Watches one item view and its viewport: presses feed the click test, releases go to the release
 * handler with its verdict, and context-menu events are swallowed, calling the menu-key handler
 * only when the mouse did not raise them.
 */
#include "app/console/ItemViewClicks.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QMouseEvent>

namespace vorlane {

ItemViewClicks::ItemViewClicks(QAbstractItemView* View, ReleaseHandler OnRelease,
                               std::function<void()> OnMenuKey)
    : QObject(View),
      m_view(View),
      m_viewport(View->viewport()),
      m_onRelease(std::move(OnRelease)),
      m_onMenuKey(std::move(OnMenuKey)) {
  // Mouse events arrive at the viewport, while a keyboard context-menu event may arrive at the
  // view itself, hence two filters.
  m_viewport->installEventFilter(this);
  View->installEventFilter(this);
}

bool ItemViewClicks::eventFilter(QObject* watched, QEvent* event) {
  const bool onViewport = watched == m_viewport;
  if (onViewport && event->type() == QEvent::MouseButtonPress) {
    m_click.StoreMouseState(static_cast<const QMouseEvent&>(*event));
  } else if (onViewport && event->type() == QEvent::MouseButtonRelease) {
    const auto& release = static_cast<const QMouseEvent&>(*event);
    m_onRelease(release, m_click.IsClick(release));
  } else if ((onViewport || watched == m_view) && event->type() == QEvent::ContextMenu) {
    // Every context-menu event is consumed so the view opens no menu of its own.
    if (static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse) m_onMenuKey();
    return true;
  }
  return false;
}

}  // namespace vorlane
