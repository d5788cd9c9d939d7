/*
 * Keeps the list of listeners and turns queued notices into listener calls. A backend queues
 * notices through the Post helpers; DeliverPosted then leads to DeliverAll, which passes them one
 * by one to Deliver, where the kind picks the callback. The list holds plain pointers and does not
 * own the listeners.
 */
#include "engine/services/ad_service.h"

#include <algorithm>

namespace engine {

const char* AdResultName(AdResult result) {
  switch (result) {
    case AdResult::Failed:
      return "Failed";
    case AdResult::Skipped:
      return "Skipped";
    case AdResult::Finished:
      return "Finished";
  }
  return "Failed";
}

void AdService::AddListener(AdListener* listener) {
  // Null and repeated listeners are ignored, so adding one twice still means one call per notice.
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
    listeners_.push_back(listener);
  }
}

void AdService::RemoveListener(AdListener* listener) { std::erase(listeners_, listener); }

void AdService::DeliverAll() {
  std::vector<Notice> due;
  // Taking the whole queue first lets a callback post again without growing the vector being
  // walked.
  due.swap(posted_);
  for (const Notice& notice : due) Deliver(notice);
}

void AdService::Deliver(const Notice& notice) {
  // A listener may remove itself (or another) while being told; walk a copy and skip the removed.
  const std::vector<AdListener*> snapshot = listeners_;
  for (AdListener* listener : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) continue;
    switch (notice.kind) {
      case Kind::Ready:
        listener->OnAdsReady(notice.text);
        break;
      case Kind::Error:
        listener->OnAdsDidError(notice.text);
        break;
      case Kind::Start:
        listener->OnAdsDidStart(notice.text);
        break;
      case Kind::Finish:
        listener->OnAdsDidFinish(notice.text, notice.result);
        break;
    }
  }
}

}  // namespace engine
