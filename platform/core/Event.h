#pragma once
// Multicast events: any number of listeners, called in subscription order.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

/// Identifies one subscription; 0 is never handed out.
using EventToken = uint64_t;

/// Raising an event without listeners does nothing. Listeners added while the event runs
/// are first called at the next raise; listeners removed while it runs are not called
/// again, not even later in the same raise. The event may be destroyed by a listener.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Adds a listener and returns the token that removes exactly it.
  EventToken Add(Listener listener) {
    EventToken token = ++state->lastToken;
    state->entries.push_back({token, std::make_shared<Listener>(std::move(listener))});
    return token;
  }
  /// Removes the listener of `token`; unknown tokens are ignored.
  void Remove(EventToken token) {
    auto& e = state->entries;
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (it->token == token) {
        e.erase(it);
        return;
      }
    }
  }
  void Clear() { state->entries.clear(); }
  size_t ListenerCount() const { return state->entries.size(); }

  void Invoke(Args... args) {
    if (state->entries.empty()) return;
    std::shared_ptr<State> keep = state;  // survives a listener that destroys the event
    std::vector<Entry> snapshot = keep->entries;
    for (const Entry& entry : snapshot) {
      if (!keep->Contains(entry.token)) continue;
      (*entry.listener)(args...);
    }
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    EventToken token;
    std::shared_ptr<Listener> listener;
  };
  struct State {
    std::vector<Entry> entries;
    EventToken lastToken = 0;
    bool Contains(EventToken t) const {
      for (const Entry& e : entries)
        if (e.token == t) return true;
      return false;
    }
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace platform
