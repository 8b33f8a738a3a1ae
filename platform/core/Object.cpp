#include "platform/core/Object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : life(std::make_shared<ObjectLife>()), instanceId(nextInstanceId++) { life->object = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() { life->object = nullptr; }

CloneContext*& CloneContext::Current() {
  static thread_local CloneContext* current = nullptr;
  return current;
}

void CloneContext::ApplyFixups() {
  for (RefBase* ref : fixups) {
    auto it = copies.find(ref->RawGet());
    if (it != copies.end()) ref->life = it->second->Life();
  }
  fixups.clear();
}

RefBase::RefBase(const RefBase& other) : life(other.life) { RegisterFixup(); }

// Safe on itself: the shared pointer assigns itself, and a second fixup of the same handle is idempotent.
RefBase& RefBase::operator=(const RefBase& other) {  // NOLINT(bugprone-unhandled-self-assignment)
  life = other.life;
  RegisterFixup();
  return *this;
}

void RefBase::RegisterFixup() {
  CloneContext* ctx = CloneContext::Current();
  // Targets are matched when the fixups are applied, after every copy exists.
  if (ctx && life && life->object) ctx->fixups.push_back(this);
}

}  // namespace platform

#include "platform/core/Engine.h"

namespace platform {

void Object::Destroy(Object* object, float delay) {
  if (!object) return;
  Engine& engine = Engine::Get();
  if (delay > 0) {
    RefBase target(object);
    engine.Calls().Schedule(delay, [target] {
      if (Object* o = target.RawGet()) Engine::Get().RequestDestroy(o);
    });
    return;
  }
  engine.RequestDestroy(object);
}

}  // namespace platform
