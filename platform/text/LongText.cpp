#include "platform/text/LongText.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform::text {

namespace {

constexpr std::uintptr_t kLargePage = 2u << 20;

// Only the whole large pages inside the block: the rest of the pages it shares are not its own.
void AskForLargePages(void* data, qsizetype bytes) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(bytes)) & ~(kLargePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

void ReserveLongText(QString& text, qsizetype characters) {
  text.reserve(characters);
  AskForLargePages(text.data(), text.capacity() * qsizetype(sizeof(QChar)));
}

void ReserveLongBytes(QByteArray& bytes, qsizetype size) {
  bytes.reserve(size);
  AskForLargePages(bytes.data(), bytes.capacity());
}

}  // namespace platform::text
