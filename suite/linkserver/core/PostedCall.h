#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <utility>

namespace korqbcom {

// Runs a call of its owner once control is back in the event loop, never inside the call that
// asked for it; asking again before then changes nothing. Kept as a member of its owner: nothing
// runs once the owner is gone.
class PostedCall {
 public:
  PostedCall(QObject* owner, std::function<void()> call)
      : owner_(owner), call_(std::move(call)) {}
  PostedCall(const PostedCall&) = delete;
  PostedCall& operator=(const PostedCall&) = delete;

  void post() {
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(
        owner_,
        [this] {
          posted_ = false;
          call_();
        },
        Qt::QueuedConnection);
  }

 private:
  QObject* owner_;
  std::function<void()> call_;
  bool posted_ = false;
};

}  // namespace korqbcom
