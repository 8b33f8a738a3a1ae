#pragma once
// Events of a widget: listeners bound at run time, and bindings copied with templates.
#include <functional>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

class Component;

/// What a control raises (a click, a new value). Two kinds of listeners:
///   - Add: any callable, called in subscription order; not copied with the widget;
///   - Bind: a binding of the layout, given the raising widget; copied with the widget,
///     so a template's binding works on every copy (it looks up what it needs from the
///     widget it is given, e.g. the screen above it).
/// Bindings run before listeners.
template <class... Args>
class WidgetEvent {
 public:
  using Binding = std::function<void(Component& sender, Args...)>;

  WidgetEvent() = default;
  WidgetEvent(const WidgetEvent& other) : bindings(other.bindings) {}
  WidgetEvent& operator=(const WidgetEvent& other) {
    bindings = other.bindings;
    return *this;
  }

  EventToken Add(std::function<void(Args...)> listener) { return listeners.Add(std::move(listener)); }
  void Remove(EventToken token) { listeners.Remove(token); }
  /// Removes every listener added with Add (bindings stay).
  void RemoveAllListeners() { listeners.Clear(); }
  void Bind(Binding binding) { bindings.push_back(std::move(binding)); }
  void ClearBindings() { bindings.clear(); }
  size_t ListenerCount() const { return listeners.ListenerCount() + bindings.size(); }

  void Invoke(Component& sender, Args... args) {
    std::vector<Binding> snapshot = bindings;  // a binding may rebind
    for (const Binding& b : snapshot) b(sender, args...);
    listeners.Invoke(args...);
  }

 private:
  std::vector<Binding> bindings;
  Event<Args...> listeners;
};

}  // namespace platform
