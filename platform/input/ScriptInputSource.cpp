/*
 * Turns a text script into input events, a little per frame. Parse reads the text into commands,
 * stopping at the first bad line; Poll then walks them with `next`, handing instant commands to
 * StartCommand and spreading the rest over frames with PlayStep. Both share fingerDown and
 * fingerAt, so a tap, drag or second down that begins while the script's finger is held releases
 * it first. Poll belongs to the frame loop: each call plays at most one step of a spanning
 * command.
 */
#include "platform/input/ScriptInputSource.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Log.h"
#include "platform/io/ReadFile.h"

namespace platform {

namespace {

// std::stof stops at the first character it cannot use, so `used` has to cover the word: "12px"
// uses 2 of 4 characters and is refused. Words that are no number or are out of range throw and
// end in the catch; "nan" and "inf" convert but fail isfinite. `out` may have been written even
// when the result is false.
bool ParseFloat(const std::string& word, float& out) {
  try {
    size_t used = 0;
    out = std::stof(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

// Long waits stay cheap: a spanning command is played step by step, never expanded up front.
int64_t FramesFor(float seconds, float frameSeconds) {
  // Without a positive frame time the division below has no usable result, so 60 frames per second
  // is assumed.
  if (frameSeconds <= 0) frameSeconds = 1.0f / 60.0f;
  // 0.5 s at 0.25 s per frame gives 2 frames; 0.001 s at 1/60 s rounds to 0 and is raised to 1.
  return std::max<int64_t>(1, std::llround(double(seconds) / double(frameSeconds)));
}

bool ParseCount(const std::string& word, int64_t& out) {
  // Eighteen digits always fit into int64_t, so stoll below cannot overflow and throw. Signs are
  // not digits, so "-1" and "+5" are refused.
  if (word.empty() || word.size() > 18 ||
      !std::all_of(word.begin(), word.end(), [](unsigned char ch) { return std::isdigit(ch); }))
    return false;
  out = std::stoll(word);
  return true;
}

}  // namespace

ParsedScript ScriptInputSource::Parse(std::string_view text, float screenHeight) {
  using Kind = ScriptCommand::Kind;
  ParsedScript result;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // These two are matched on the raw line, before comments are cut and words are split. The name
    // must start the line and be followed by a space; an indented `type` goes on to the word
    // parser and fails there.
    const bool type = line.rfind("type ", 0) == 0, drop = line.rfind("drop ", 0) == 0;
    if (type || drop) {  // the text or path may hold '#' and runs of spaces
      ScriptCommand c;
      c.line = number;
      c.kind = type ? Kind::Type : Kind::Drop;
      c.text = line.substr(5);
      // getline splits at '\n' only, so a script with CRLF line ends would leave '\r' in the text
      // or path. The other commands lose it as white space when the words are split.
      if (!c.text.empty() && c.text.back() == '\r') c.text.pop_back();
      result.commands.push_back(std::move(c));
      continue;
    }
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Only records the error; the caller must then break out of the line loop, which keeps the
    // commands already gathered.
    auto fail = [&](const std::string& why) { result.error = "script line " + std::to_string(number) + ": " + why; };
    ScriptCommand c;
    c.line = number;
    const std::string& name = w[0];
    std::vector<float> n;
    bool numbersOk = true;
    // Fills `n` from exactly `count` words starting at `from`; a missing or extra word fails as a
    // malformed number does. Callers test the result before they index `n`, because after a
    // failure it may hold too few values.
    auto numbers = [&](size_t from, size_t count) {
      n.clear();
      if (w.size() != from + count) return numbersOk = false;
      for (size_t i = from; i < w.size(); ++i) {
        float v;
        if (!ParseFloat(w[i], v)) return numbersOk = false;
        n.push_back(v);
      }
      return true;
    };
    // With a screenHeight of 600, script y 100 becomes screen y 500.
    auto point = [&](float x, float y) { return Vec2(x, screenHeight - y); };
    if (name == "tap" || name == "down" || name == "move") {
      if (!numbers(1, 2)) {
        fail(name + " needs X Y");
        break;
      }
      c.kind = name == "tap" ? Kind::Tap : name == "down" ? Kind::Down : Kind::Move;
      c.a = point(n[0], n[1]);
    } else if (name == "up") {
      c.kind = Kind::Up;
      // For `up`, factor serves as a flag: 0 means no position was given, while the default of 1
      // stays when there is one. StartCommand reads it.
      if (w.size() == 1) c.factor = 0;  // release where the finger is
      else if (numbers(1, 2)) c.a = point(n[0], n[1]);
      else {
        fail("up takes nothing or X Y");
        break;
      }
    } else if (name == "drag") {
      if (!numbers(1, 5) || n[4] < 0) {
        fail("drag needs X1 Y1 X2 Y2 SECONDS");
        break;
      }
      c.kind = Kind::Drag;
      c.a = point(n[0], n[1]);
      c.b = point(n[2], n[3]);
      c.seconds = n[4];
    } else if (name == "pinch") {
      if (!numbers(1, 4) || n[2] <= 0 || n[3] < 0) {
        fail("pinch needs X Y FACTOR SECONDS with FACTOR > 0");
        break;
      }
      c.kind = Kind::Pinch;
      c.a = point(n[0], n[1]);
      c.factor = n[2];
      c.seconds = n[3];
    } else if (name == "wait") {
      if (!numbers(1, 1) || n[0] < 0) {
        fail("wait needs SECONDS");
        break;
      }
      c.kind = Kind::Wait;
      c.seconds = n[0];
    } else if (name == "frames") {
      if (w.size() != 2 || !ParseCount(w[1], c.frames)) {
        fail("frames needs a whole N");
        break;
      }
      c.kind = Kind::Frames;
    } else if (name == "key") {
      if (w.size() != 2) {
        fail("key needs NAME");
        break;
      }
      c.kind = Kind::Key;
      c.text = w[1];
      std::transform(c.text.begin(), c.text.end(), c.text.begin(), [](unsigned char ch) { return std::tolower(ch); });
      // Runs after lower-casing, so "Back" is caught too and arrives under the same name as
      // Escape.
      if (c.text == "back") c.text = "escape";
    } else if (name == "type") {
      fail("type needs TEXT");
      break;
    } else if (name == "screenshot") {
      if (w.size() != 2) {
        fail("screenshot needs PATH (without spaces)");
        break;
      }
      c.kind = Kind::Screenshot;
      c.text = w[1];
    } else if (name == "drop") {
      fail("drop needs PATH");
      break;
    } else if (name == "settle") {
      if (w.size() == 1) c.seconds = 60;
      else if (numbers(1, 1) && n[0] > 0) c.seconds = n[0];
      else {
        fail("settle takes nothing or SECONDS");
        break;
      }
      c.kind = Kind::Settle;
    } else if (name == "quit") {
      if (w.size() != 1) {
        fail("quit takes nothing");
        break;
      }
      c.kind = Kind::Quit;
    } else {
      fail("unknown command '" + name + "'");
      break;
    }
    (void)numbersOk;
    result.commands.push_back(std::move(c));
  }
  return result;
}

ScriptInputSource::ScriptInputSource(std::string_view text, float screenHeight) {
  ParsedScript parsed = Parse(text, screenHeight);
  commands = std::move(parsed.commands);
  // The commands before the bad line have been taken over already and still play; the error only
  // sets the flag and is logged.
  if (!parsed.Ok()) {
    hadError = true;
    Log::Error(parsed.error);
  }
}

std::unique_ptr<ScriptInputSource> ScriptInputSource::FromFile(const std::string& path, float screenHeight) {
  const std::optional<std::string> text = ReadFile(path);
  if (!text) {
    Log::Error("script: cannot read " + path);
    // make_unique cannot reach the private default constructor, hence the plain new. With no
    // commands, Finished is true from the start.
    auto empty = std::unique_ptr<ScriptInputSource>(new ScriptInputSource());
    empty->hadError = true;
    return empty;
  }
  return std::make_unique<ScriptInputSource>(*text, screenHeight);
}

// Returns true when the frame must end after this command, false when Poll may go on with the next
// one in the same frame.
bool ScriptInputSource::StartCommand(const ScriptCommand& c, InputSink& sink) {
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Down:
      // A second `down` without an `up` ends the first press where it was, so the sink gets a
      // release between the two.
      if (fingerDown) sink.FingerUp(FINGER, fingerAt);
      fingerDown = true;
      fingerAt = c.a;
      sink.FingerDown(FINGER, c.a);
      return false;
    case Kind::Move:
      fingerAt = c.a;
      if (fingerDown) sink.FingerMove(FINGER, c.a);
      else sink.PointerMove(c.a);
      return false;
    case Kind::Up:
      if (c.factor != 0) fingerAt = c.a;
      if (fingerDown) sink.FingerUp(FINGER, fingerAt);
      fingerDown = false;
      return false;
    case Kind::Key:
      sink.KeyDown(c.text);
      return false;
    case Kind::Type:
      sink.TextInput(c.text);
      return false;
    case Kind::Screenshot:
      sink.ScreenshotRequested(c.text);
      return false;
    case Kind::Drop:
      sink.FileDropped(c.text);
      return false;
    case Kind::Settle:
      settling = true;
      settleLimit = c.seconds;
      // The limit runs on real time, not on the frame times passed to Poll, as background work
      // does not follow the frame clock.
      settleStart = std::chrono::steady_clock::now();
      return true;  // the work starts its next frame at the earliest
    case Kind::Quit:
      sink.QuitRequested();
      return true;  // nothing after quit plays in this frame
    default:
      return true;
  }
}

int64_t ScriptInputSource::StepsOf(const ScriptCommand& c, float frameSeconds) {
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Wait:
      // `wait 0` has no steps, just as `frames 0`, so the next command starts in the same frame.
      return c.seconds > 0 ? FramesFor(c.seconds, frameSeconds) : 0;
    case Kind::Frames:
      return c.frames;
    case Kind::Tap:
      return 2;  // down, then up in the next frame
    case Kind::Drag:
    case Kind::Pinch:
      // A drag of 0.5 s at 0.25 s per frame has 2 moves and takes 4 frames. With 0 seconds
      // FramesFor still gives one move, so the end point is reached before the release.
      return FramesFor(c.seconds, frameSeconds) + 2;  // down, one move per frame, up
    default:
      return 0;
  }
}

void ScriptInputSource::PlayStep(const ScriptCommand& c, int64_t at, int64_t count, InputSink& sink) {
  using Kind = ScriptCommand::Kind;
  // For a tap this is 0, but its two steps are the first and the last, so the division by `moves`
  // is not reached.
  const int64_t moves = count - 2;
  const bool last = at == count - 1;
  switch (c.kind) {
    case Kind::Tap:
    case Kind::Drag: {
      const Vec2 a = c.a, b = c.kind == Kind::Drag ? c.b : c.a;
      if (at == 0) {
        if (fingerDown) sink.FingerUp(FINGER, fingerAt);
        fingerDown = true;
        fingerAt = a;
        sink.FingerDown(FINGER, a);
      } else if (last) {
        sink.FingerUp(FINGER, fingerAt);
        fingerDown = false;
      } else {
        // Here `at` runs from 1 to `moves`: with 4 moves from x 0 to x 100 the finger visits 25,
        // 50, 75 and 100. The last move lands on `b`, so the release happens there without a jump.
        fingerAt = a + (b - a) * static_cast<float>(double(at) / double(moves));
        sink.FingerMove(FINGER, fingerAt);
      }
      return;
    }
    case Kind::Pinch: {
      const float t = at == 0 ? 0.0f : last ? 1.0f : static_cast<float>(double(at) / double(moves));
      // With FACTOR 2 each finger goes from 100 to 200 pixels off the centre and is at 150
      // halfway. The pinch has its own finger ids and leaves fingerDown alone.
      const float half = PINCH_RADIUS * (1.0f + (c.factor - 1.0f) * t);
      const Vec2 p = c.a - Vec2(half, 0), q = c.a + Vec2(half, 0);
      if (at == 0) {
        sink.FingerDown(PINCH_FINGER_A, p);
        sink.FingerDown(PINCH_FINGER_B, q);
      } else if (last) {
        sink.FingerUp(PINCH_FINGER_A, p);
        sink.FingerUp(PINCH_FINGER_B, q);
      } else {
        sink.FingerMove(PINCH_FINGER_A, p);
        sink.FingerMove(PINCH_FINGER_B, q);
      }
      return;
    }
    default:
      return;  // waits are idle frames
  }
}

void ScriptInputSource::Poll(float frameSeconds, InputSink& sink) {
  if (settling) {
    // `settle` ends its own frame, so this is first asked one Poll later, when work started by the
    // commands before it can be pending. Returning here holds the script; commands[next - 1] is
    // still the settle command.
    if (BackgroundWork::Pending() > 0) {
      const std::chrono::duration<float> waited = std::chrono::steady_clock::now() - settleStart;
      if (waited.count() < settleLimit) return;
      Log::Warning("script line " + std::to_string(commands[next - 1].line) + ": background work still runs after " +
                   std::to_string(static_cast<int>(settleLimit)) + " s; the script goes on");
    }
    settling = false;
  }
  while (true) {
    if (step < steps) {
      PlayStep(commands[next - 1], step++, steps, sink);
      return;  // one step of a spanning command per frame
    }
    if (next >= commands.size()) return;
    const ScriptCommand& c = commands[next++];
    // Both must be cleared, or the counters of the previous spanning command would be applied to
    // this one.
    step = steps = 0;
    if (IsInstant(c.kind)) {
      if (StartCommand(c, sink)) return;
    } else {
      // The loop goes round again and plays step 0 in this same frame, or moves on if there are no
      // steps.
      steps = StepsOf(c, frameSeconds);
    }
  }
}

// Must agree with StartCommand and StepsOf: an instant kind left out here would get 0 steps from
// StepsOf and be skipped without a word.
bool ScriptInputSource::IsInstant(ScriptCommand::Kind kind) {
  using Kind = ScriptCommand::Kind;
  return kind == Kind::Down || kind == Kind::Move || kind == Kind::Up || kind == Kind::Key || kind == Kind::Type ||
         kind == Kind::Screenshot || kind == Kind::Drop || kind == Kind::Settle || kind == Kind::Quit;
}

}  // namespace platform
