/*
 * Writes the hooks a component receives as "tag.Hook" strings into a list kept outside the
 * component, so that a test can compare their order even after the component is destroyed.
 */
#pragma once
// A component that writes every hook it receives into a shared list.
#include <string>
#include <vector>

#include "platform/core/Core.h"

struct Trace {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  bool Has(const std::string& s) const {
    for (const auto& l : lines)
      if (l == s) return true;
    return false;
  }
  // Place of the first match, or -1 when the line was never added.
  int IndexOf(const std::string& s) const {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == s) return static_cast<int>(i);
    return -1;
  }
};

class Recorder : public platform::Component {
 public:
  // Borrows the list: it has to outlive the component, whose last hooks write to it too.
  Recorder(Trace* into, std::string name) : trace(into), tag(std::move(name)) {}
  Recorder(const Recorder&) = default;
  Trace* trace;
  std::string tag;

 protected:
  void Awake() override { trace->Add(tag + ".Awake"); }
  void OnEnable() override { trace->Add(tag + ".OnEnable"); }
  void Start() override { trace->Add(tag + ".Start"); }
  void FixedUpdate() override { trace->Add(tag + ".FixedUpdate"); }
  void Update() override { trace->Add(tag + ".Update"); }
  void LateUpdate() override { trace->Add(tag + ".LateUpdate"); }
  void OnDisable() override { trace->Add(tag + ".OnDisable"); }
  void OnDestroy() override { trace->Add(tag + ".OnDestroy"); }
};

constexpr float FRAME = 1.0f / 30.0f;
