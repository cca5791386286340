/*
 * Whole-file helpers: ReadBytes returns an empty array when the file cannot be opened, and
 * WriteBytes truncates the file and fails the running test when opening it or writing every byte
 * fails.
 */
#pragma once

// Whole-file reads and writes for the results tests.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace vorlane::resultstest {

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A fatal gtest assertion here only returns from WriteBytes; the calling test keeps running,
  // with the failure recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

}  // namespace vorlane::resultstest
