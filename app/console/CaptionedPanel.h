#pragma once

#include "platform/widgets/CaptionBar.h"

#include <QWidget>

namespace vorlane {

// What the console's captioned panels (RequestControl, DateControl, SavedSearches) share: a
// caption bar across their top edge and its six properties. The panel's own layout puts the bar
// at the top left with the panel's full width; its height is the bar's (one line of the caption
// font plus 60 twips).
//
// A new panel shows its own type name centred in light text on a dim grey bar with a border, in
// the panel's font. Setting CaptionFont makes the bar taller or lower at once; the content under
// it moves at the panel's next resize.
class CaptionedPanel : public QWidget {
  Q_OBJECT

 public:
  QString Caption() const { return m_caption->Caption(); }
  void setCaption(const QString& value) { m_caption->setCaption(value); }
  QColor CaptionBackColor() const { return m_caption->CaptionBackColor(); }
  void setCaptionBackColor(const QColor& value) { m_caption->setCaptionBackColor(value); }
  QColor CaptionForeColor() const { return m_caption->CaptionForeColor(); }
  void setCaptionForeColor(const QColor& value) { m_caption->setCaptionForeColor(value); }
  QFont CaptionFont() const { return m_caption->CaptionFont(); }
  void setCaptionFont(const QFont& value) { m_caption->setCaptionFont(value); }
  // 0 left, 1 right, 2 centre; another value is refused (false) and changes nothing.
  int CaptionAlignment() const { return m_caption->CaptionAlignment(); }
  bool setCaptionAlignment(int value) { return m_caption->setCaptionAlignment(value); }
  // 0 none, 1 a single line; another value is refused (false) and changes nothing.
  int CaptionBorderStyle() const { return m_caption->CaptionBorderStyle(); }
  bool setCaptionBorderStyle(int value) { return m_caption->setCaptionBorderStyle(value); }

  // The bar itself, for the panel's layout and for tests.
  platform::widgets::CaptionBar* captionBar() const { return m_caption; }

 protected:
  // TypeName is the default caption; BarName the bar's object name ("lblHdr", "lblHeader").
  CaptionedPanel(const QString& TypeName, const QString& BarName, QWidget* parent);

  // The layout of a panel with one content widget: the bar at the top with the full width, the
  // content below it with the rest. A panel lower than its bar leaves the content as it was.
  void placeCaptionAndContent(QWidget* Content);

 private:
  platform::widgets::CaptionBar* m_caption;
};

}  // namespace vorlane
