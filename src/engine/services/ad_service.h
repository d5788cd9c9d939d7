// The rewarded-video advertising service: initialise with a game identifier, ask whether an ad can be
// shown, show a placement by name. Its notifications (ready, error, start, finish) reach the listeners
// only from Update(), which the frame loop calls, so they always arrive on the main thread between frames.
// Backends: ScriptedAdService (tests, simulator) and DesktopAdService (the game program).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

const char* AdResultName(AdResult result);

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual void OnAdsReady(const std::string& placementId) = 0;
  virtual void OnAdsDidError(const std::string& message) = 0;
  virtual void OnAdsDidStart(const std::string& placementId) = 0;
  virtual void OnAdsDidFinish(const std::string& placementId, AdResult result) = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // The name that opens the service's error lines in the log.
  virtual std::string Name() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // General readiness: whether any ad can be shown now.
  virtual bool IsReady() const = 0;
  virtual bool IsReady(const std::string& placementId) const = 0;
  // Starts the ad; its start and finish are reported later through the listeners.
  virtual void Show(const std::string& placementId) = 0;
  // Delivers what the service has to say; called once per frame on the main thread.
  virtual void Update() = 0;

  // A listener is called until it is removed; it must be removed before it is destroyed.
  void AddListener(AdListener* listener);
  void RemoveListener(AdListener* listener);
  std::size_t ListenerCount() const { return listeners_.size(); }

 protected:
  // Backends post; DeliverPosted (from Update) tells the listeners, in posting order. What a listener
  // causes while being told (a new Show, say) is posted for the next Update.
  void PostReady(const std::string& placementId) { posted_.push_back({Kind::Ready, placementId, AdResult::Failed}); }
  void PostError(const std::string& message) { posted_.push_back({Kind::Error, message, AdResult::Failed}); }
  void PostStart(const std::string& placementId) { posted_.push_back({Kind::Start, placementId, AdResult::Failed}); }
  void PostFinish(const std::string& placementId, AdResult result) {
    posted_.push_back({Kind::Finish, placementId, result});
  }
  // Every frame asks; almost never is anything waiting.
  void DeliverPosted() {
    if (!posted_.empty()) DeliverAll();
  }

 private:
  enum class Kind { Ready, Error, Start, Finish };
  void DeliverAll();
  struct Notice {
    Kind kind;
    std::string text;  // placement, or the error message
    AdResult result;
  };
  void Deliver(const Notice& notice);

  std::vector<AdListener*> listeners_;
  std::vector<Notice> posted_;
};

// The process's ad service, installed by the program (or a test) before the game starts.
class Ads {
 public:
  static void SetService(std::shared_ptr<AdService> service) { service_ = std::move(service); }
  static const std::shared_ptr<AdService>& Service() { return service_; }

 private:
  static inline std::shared_ptr<AdService> service_;
};

}  // namespace engine
