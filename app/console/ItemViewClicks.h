#pragma once

#include "platform/widgets/ClickTest.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractItemView;
class QMouseEvent;
class QWidget;

namespace vorlane {

// The mouse and menu-key handling the console's lists share. It watches a view: every press on
// the view's viewport is stored for the click test, every release is handed to OnRelease with
// whether it completes a click (platform/widgets/ClickTest.h), and the context-menu key on the
// view calls OnMenuKey. The context-menu event that the mouse raises on its own is dropped: the
// lists open their menus on the release. The view still sees every mouse event.
class ItemViewClicks : public QObject {
 public:
  using ReleaseHandler = std::function<void(const QMouseEvent& Release, bool IsClick)>;

  ItemViewClicks(QAbstractItemView* View, ReleaseHandler OnRelease, std::function<void()> OnMenuKey);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Both taken at construction: the filter sees events while the view is being destroyed, when it
  // must no longer be used.
  QObject* m_view;
  QPointer<QWidget> m_viewport;
  ReleaseHandler m_onRelease;
  std::function<void()> m_onMenuKey;
  platform::widgets::ClickTest m_click;
};

}  // namespace vorlane
