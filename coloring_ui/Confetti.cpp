/*
 * Throws a burst of paper pieces each time the component is enabled and animates it by hand, frame
 * by frame. OnEnable clears the last burst, then makes image objects under this one with random
 * size, launch velocity, spin and life. Update moves, turns and fades each piece until its age
 * reaches its life; a piece whose object is gone is skipped.
 */
#include "coloring_ui/Confetti.h"

#include <cmath>
#include <random>

#include "engine/SVGManager.h"
#include "platform/widgets/Widgets.h"

using namespace platform;

namespace {
constexpr float GRAVITY = -2600;  // layout units per second squared
constexpr float DRAG = 0.55f;     // share of velocity lost per second
}  // namespace

int Confetti::LivePieces() const {
  int live = 0;
  for (const Piece& p : pieces)
    if (p.object && p.age < p.life) ++live;
  return live;
}

void Confetti::OnEnable() {
  // Spent pieces are merely switched off by Update, so their objects are destroyed here before the
  // next burst.
  for (Piece& p : pieces)
    if (GameObject* o = p.object.Get()) Object::Destroy(o);
  pieces.clear();
  std::vector<Color> colors;
  if (SVGManager* manager = SVGManager::StoredInstance()) colors = manager->colorsList;
  if (colors.size() < 3) colors = {Style::PRIMARY, Style::ACCENT, Style::SUCCESS, Style::WARNING, Style::DANGER};
  // The seed moves on with each burst, so a second burst differs from the first while a new
  // component repeats the same series.
  std::mt19937 random(seed++);
  std::uniform_real_distribution<float> unit(0, 1);
  // Canvas width in layout units, from the fixed reference height and the display's aspect ratio;
  // a display height of 0 would divide by zero.
  const float width = Display::PixelHeight() > 0 ? ReferenceScreen::HEIGHT * static_cast<float>(Display::PixelWidth()) /
                                                       static_cast<float>(Display::PixelHeight())
                                                 : ReferenceScreen::WIDTH;
  for (int i = 0; i < PIECES; ++i) {
    Piece p;
    const Color& c = colors[static_cast<size_t>(random()) % colors.size()];
    const bool ribbon = unit(random) < 0.35f;
    const Vec2 size = ribbon ? Vec2{14 + 8 * unit(random), 60 + 28 * unit(random)}
                             : Vec2{30 + 22 * unit(random), 20 + 14 * unit(random)};
    UIImage* image = WidgetBuilder::CreateImage(&GetGameObject(), "Piece", {0.5f, 0.5f}, size, Style::WithAlpha(c, 1),
                                                ribbon ? 5.0f : 3.0f);
    image->raycastTarget = false;
    p.object = &image->GetGameObject();
    // Two fountains from the lower corners and one from the centre.
    const int source = i % 3;
    const float x0 = source == 0 ? -0.45f * width : source == 1 ? 0.45f * width : 0;
    p.position = {x0, -700};
    const float aim = source == 0 ? 0.35f : source == 1 ? -0.35f : 0;
    const float angle = 1.5708f + aim + (unit(random) - 0.5f) * 0.9f;
    const float speed = 1900 + 1300 * unit(random);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.angle = 360 * unit(random);
    p.spin = (unit(random) - 0.5f) * 900;
    p.life = LIFE_SECONDS * (0.7f + 0.3f * unit(random));
    p.object->GetTransform().SetLocalPosition({p.position, 0});
    pieces.push_back(p);
  }
}

void Confetti::Update() {
  const float dt = Time::DeltaTime();
  for (Piece& p : pieces) {
    GameObject* object = p.object.Get();
    if (!object || p.age >= p.life) continue;
    p.age += dt;
    // About a third of GRAVITY acts: -2600 * 0.35 is -910 units per second squared.
    p.velocity.y += GRAVITY * dt * 0.35f;
    // Floored at 0 so that a very long frame stops a piece instead of reversing it.
    p.velocity *= std::max(0.0f, 1 - DRAG * dt);
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
    Transform& t = object->GetTransform();
    t.SetLocalPosition({p.position, 0});
    // Tumbling: the piece turns about z and flips by squashing its width.
    t.SetLocalRotation(glm::angleAxis(glm::radians(p.angle), Vec3{0, 0, 1}));
    t.SetLocalScale({std::cos(p.age * 7 + p.spin * 0.01f), 1, 1});
    // Opaque until 0.6 seconds remain, then linear: with 0.3 seconds left the alpha is 0.5.
    const float fade = std::clamp((p.life - p.age) / 0.6f, 0.0f, 1.0f);
    if (auto* image = object->GetComponent<UIImage>()) {
      Color c = image->GetColor();
      c.a = fade;
      image->SetColor(c);
    }
    if (p.age >= p.life) object->SetActive(false);
  }
}
