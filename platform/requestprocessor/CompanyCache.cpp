#include "platform/requestprocessor/CompanyCache.h"

namespace platform::requestprocessor {

std::shared_ptr<CompanyFile> CompanyCache::open(const QString& path, QString& error) {
  QMutexLocker lock(&mutex_);
  if (held_ && held_->path() == path && held_->diskIdentity()) {
    const std::optional<FileIdentity> now = FileIdentity::ofPath(path);
    if (now && *now == *held_->diskIdentity()) return held_;
  }
  // The one held goes before another is read, so that two are never held at once (a session
  // still open on it keeps it until it ends).
  held_.reset();
  auto company = std::make_shared<CompanyFile>();
  if (!company->load(path, error)) return nullptr;
  held_ = company;
  return company;
}

CompanyCache& CompanyCache::forProcess() {
  static CompanyCache cache;
  return cache;
}

}  // namespace platform::requestprocessor
