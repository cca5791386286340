/*
 * Checks the in-memory company cache in three situations. While a file on disk is unchanged, or
 * was last written by the copy's own save, opening it returns the same shared copy. After another
 * program writes the file, opening it reads the file anew. A held copy is dropped when another
 * file is opened or the file can no longer be read. A weak pointer shows when the cache itself
 * lets a copy go. A shared pointer kept by the test stands for a session that holds on to its
 * copy.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/requestprocessor/CompanyCache.h"
#include "testsupport/FileBytes.h"
#include "testsupport/QtPrinters.h"
#include "tools/companygen/CompanyGenerator.h"

using namespace platform::requestprocessor;
using vorlane::test::writeFileBytes;

namespace {

// A small generated company. The tests tell reads apart by the first record's text, so the seeds
// 1, 2 and 3 must give different records.
QByteArray company(std::uint64_t seed) {
  tools::companygen::Options options;
  options.seed = seed;
  options.size = 150;
  return tools::companygen::generateCompany(options);
}

class CompanyCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first_ = dir_.filePath(QStringLiteral("first.xml"));
    second_ = dir_.filePath(QStringLiteral("second.xml"));
    writeFileBytes(first_, company(1));
    writeFileBytes(second_, company(2));
  }

  // Reports the cache's error text when the open fails. The pointer it returns may still be null,
  // so callers assert on it themselves.
  std::shared_ptr<CompanyFile> open(const QString& path) {
    QString error;
    auto file = cache_.open(path, error);
    EXPECT_TRUE(file) << qPrintable(error);
    return file;
  }

  QTemporaryDir dir_;
  QString first_, second_;
  CompanyCache cache_;
};

TEST_F(CompanyCacheTest, AnUnchangedFileIsReadOnceAndItsOwnSavesKeepIt) {
  const auto read = open(first_);
  ASSERT_TRUE(read);
  EXPECT_EQ(open(first_), read);
  // Its own save writes a new file in its place: the copy in memory is that file.
  QString error;
  ASSERT_TRUE(read->save(error)) << qPrintable(error);
  // After the save, the identity the copy records equals the file's current stat identity, which
  // is what lets the next open reuse the copy.
  EXPECT_EQ(read->diskIdentity(), FileIdentity::ofPath(first_));
  EXPECT_EQ(open(first_), read);
  // Another program's change is read.
  writeFileBytes(first_, company(3));
  const auto again = open(first_);
  ASSERT_TRUE(again);
  EXPECT_NE(again, read);
  CompanyFile fresh;
  ASSERT_TRUE(fresh.load(first_, error));
  ASSERT_EQ(again->records().size(), fresh.records().size());
  EXPECT_EQ(again->records().front().text, fresh.records().front().text);
  EXPECT_NE(read->records().front().text, fresh.records().front().text);
}

TEST_F(CompanyCacheTest, AnotherFileTakesThePlaceOfTheOneHeld) {
  // A weak pointer holds no share, so its expiry shows that the cache alone released the first
  // copy when the second file came in.
  std::weak_ptr<CompanyFile> held = open(first_);
  ASSERT_FALSE(held.expired());
  ASSERT_TRUE(open(second_));
  EXPECT_TRUE(held.expired());

  // A session still open on the first keeps its copy; the cache reads the first again.
  const auto session = open(first_);
  // The strong reference kept in session outlives the eviction, so the next open of the first file
  // must be a fresh read rather than the copy the session still holds.
  ASSERT_TRUE(open(second_));
  EXPECT_NE(open(first_), session);
}

TEST_F(CompanyCacheTest, AFileThatCannotBeReadLetsTheOneHeldGo) {
  std::weak_ptr<CompanyFile> held = open(first_);
  writeFileBytes(first_, "<NotACompany/>");
  QString error;
  // The failed read evicts the copy held for that path as well: the result is null, an error text
  // is given and the weak pointer expires.
  EXPECT_EQ(cache_.open(first_, error), nullptr);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(held.expired());
}

}  // namespace
