#pragma once

// A user's click on a list's column heading.

#include <QHeaderView>
#include <QPoint>
#include <QTest>

namespace vorlane::test {

inline void clickHeading(QHeaderView* header, int section) {
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

}  // namespace vorlane::test
