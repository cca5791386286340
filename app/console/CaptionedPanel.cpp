/*
 * Builds the caption bar as the panel's child, then lays it out across the top with one content
 * widget filling the rest below it.
 */
#include "app/console/CaptionedPanel.h"

namespace vorlane {

CaptionedPanel::CaptionedPanel(const QString& TypeName, const QString& BarName, QWidget* parent)
    : QWidget(parent), m_caption(new platform::widgets::CaptionBar(TypeName, this)) {
  m_caption->setObjectName(BarName);
}

void CaptionedPanel::placeCaptionAndContent(QWidget* Content) {
  const int captionHeight = m_caption->height();
  m_caption->setGeometry(0, 0, width(), captionHeight);
  // Below the bar's height the content would get a negative height, so it keeps its old geometry
  // instead.
  if (height() >= captionHeight) Content->setGeometry(0, captionHeight, width(), height() - captionHeight);
}

}  // namespace vorlane
