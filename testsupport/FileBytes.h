#pragma once

// Files read and written byte for byte by tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace vorlane::test {

// The file's bytes; Missing when it cannot be read (when there is no such file, among others).
inline QByteArray fileBytes(const QString& path, const QByteArray& missing = QByteArray()) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : missing;
}

// Writes the bytes over the file, made when missing; a test failure when it cannot be opened.
inline void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace vorlane::test
