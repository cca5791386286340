#include "app/shell/ChildWindows.h"

#include "app/shell/Pictures.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <algorithm>

namespace vorlane {

namespace {

// Count lengths that fill Total, the first ones a pixel longer when it does not divide evenly.
QList<int> shares(int Total, int Count) {
  QList<int> result;
  const int base = Total / Count;
  const int extra = Total % Count;
  for (int i = 0; i < Count; ++i) result.append(base + (i < extra ? 1 : 0));
  return result;
}

}  // namespace

QList<QRect> TileHorizontally(const QRect& Area, int Count) {
  QList<QRect> result;
  if (Count < 1) return result;
  int top = Area.top();
  for (const int height : shares(Area.height(), Count)) {
    result.append(QRect(Area.left(), top, Area.width(), height));
    top += height;
  }
  return result;
}

QList<QRect> TileVertically(const QRect& Area, int Count) {
  QList<QRect> result;
  if (Count < 1) return result;
  int left = Area.left();
  for (const int width : shares(Area.width(), Count)) {
    result.append(QRect(left, Area.top(), width, Area.height()));
    left += width;
  }
  return result;
}

QList<QRect> Cascade(const QRect& Area, int Count, int Step) {
  QList<QRect> result;
  if (Count < 1) return result;
  Step = std::max(1, Step);
  const int width = std::max(Area.width() - (Count - 1) * Step, Area.width() / 2);
  const int height = std::max(Area.height() - (Count - 1) * Step, Area.height() / 2);
  // How many offsets fit before a window would leave the area.
  const int room = std::min(Area.width() - width, Area.height() - height) / Step + 1;
  const int places = std::max(1, room);
  for (int i = 0; i < Count; ++i) {
    const int offset = (i % places) * Step;
    result.append(QRect(Area.left() + offset, Area.top() + offset, width, height));
  }
  return result;
}

void ArrangeSubWindows(QMdiArea& Area, int Mode) {
  if (Mode != amCASCADE && Mode != amTILEHORIZONTAL && Mode != amTILEVERTICAL) return;
  const auto order =
      Mode == amCASCADE ? QMdiArea::StackingOrder : QMdiArea::CreationOrder;
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : Area.subWindowList(order)) {
    if (window->isHidden() || window->isMinimized()) continue;
    windows.append(window);
  }
  if (windows.isEmpty()) return;
  for (QMdiSubWindow* window : windows) {
    if (window->isMaximized()) window->showNormal();
  }
  const QRect area = Area.viewport()->rect();
  QList<QRect> places;
  if (Mode == amTILEHORIZONTAL) {
    places = TileHorizontally(area, int(windows.size()));
  } else if (Mode == amTILEVERTICAL) {
    places = TileVertically(area, int(windows.size()));
  } else {
    const QStyle* style = windows.first()->style();
    const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) +
                     style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.first());
    places = Cascade(area, int(windows.size()), step);
  }
  for (int i = 0; i < windows.size(); ++i) windows[i]->setGeometry(places[i]);
}

QMdiArea* MdiAreaOf(const QWidget* Widget) {
  for (const QWidget* w = Widget; w; w = w->parentWidget()) {
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(w)) return frame->mdiArea();
    if (const auto* main = qobject_cast<const QMainWindow*>(w))
      return qobject_cast<QMdiArea*>(main->centralWidget());
  }
  return nullptr;
}

QMdiSubWindow* ShowChildWindow(QMdiArea* Area, QWidget* Window) {
  if (!Window) return nullptr;
  Window->setAttribute(Qt::WA_DeleteOnClose);
  if (!Window->testAttribute(Qt::WA_SetWindowIcon)) Window->setWindowIcon(AppIcon());
  if (!Area) {
    Window->show();
    return nullptr;
  }
  // The frame would take its size from the window's size hint, which a window without a layout
  // lacks (it would open as a bare title bar): it is made to fit the size the window was given,
  // within the area.
  const QSize given = Window->testAttribute(Qt::WA_Resized) ? Window->size() : QSize();
  QMdiSubWindow* frame = Area->addSubWindow(Window);
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWindowIcon(Window->windowIcon());
  const QRect area = Area->viewport()->rect();
  if (given.isValid()) frame->resize(given.grownBy(frame->contentsMargins()).boundedTo(area.size()));
  frame->show();
  if (given.isValid() && !area.contains(frame->geometry())) {
    // Placed beside the others, it would stick out: moved back in as far as needed.
    frame->move(std::clamp(frame->x(), area.left(), area.right() + 1 - frame->width()),
                std::clamp(frame->y(), area.top(), area.bottom() + 1 - frame->height()));
  }
  Area->setActiveSubWindow(frame);
  return frame;
}

}  // namespace vorlane
