#pragma once

// Waits in widget tests: the event loop turns until the condition holds or the time is up, and a
// timeout fails the GoogleTest test and ends it. (QTest's QTRY_* macros record a timeout only in
// QTest's own result, which a GoogleTest run never reads: the test would pass.)

#include <QTest>

#include <gtest/gtest.h>

namespace vorlane::test {
constexpr int kEventuallyMs = 5000;
}

#define ASSERT_EVENTUALLY_WITHIN(condition, ms)                                                   \
  ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<bool>(condition); }, (ms)))                \
      << "still false after " << (ms) << " ms: " #condition

#define ASSERT_EVENTUALLY(condition) ASSERT_EVENTUALLY_WITHIN(condition, ::vorlane::test::kEventuallyMs)

#define ASSERT_EVENTUALLY_EQ_WITHIN(actual, expected, ms)                                         \
  do {                                                                                            \
    (void)QTest::qWaitFor([&] { return (actual) == (expected); }, (ms));                          \
    ASSERT_EQ(actual, expected) << "after " << (ms) << " ms";                                     \
  } while (false)

#define ASSERT_EVENTUALLY_EQ(actual, expected)                                                    \
  ASSERT_EVENTUALLY_EQ_WITHIN(actual, expected, ::vorlane::test::kEventuallyMs)
