/*
 * Tests the small text language that plays input from a script, first its parsing and then its
 * playback. Parse turns lines into commands, with y flipped against the screen height, and reports
 * the first bad line. ScriptInputSource plays such text one frame at a time through the static
 * Input state, where the tests read touches, keys and requests. Player ties an Engine, a source
 * and a fixed frame time together. The playback tests count in frames, so the number of Frame
 * calls between two checks matters.
 */
#include <gtest/gtest.h>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace platform {
namespace {

using Kind = ScriptCommand::Kind;
constexpr float HEIGHT = 960;

TEST(ScriptParseTest, ReadsEveryCommandAndFlipsY) {
  ParsedScript s = ScriptInputSource::Parse(
      "# a comment line\n"
      "tap 10 20   # trailing comment\n"
      "\n"
      "down 1 2\nmove 3 4\nup\nup 5 6\n"
      "drag 0 0 100 50 0.5\npinch 270 480 2 0.25\n"
      "wait 1.5\nframes 3\nkey Escape\nscreenshot out/a.png\nquit\n",
      HEIGHT);
  ASSERT_TRUE(s.Ok()) << s.error;
  ASSERT_EQ(s.commands.size(), 12u);
  EXPECT_EQ(s.commands[0].kind, Kind::Tap);
  // y becomes 960 - 20 = 940; in the same way 6 becomes 954 and 50 becomes 910 below.
  EXPECT_EQ(s.commands[0].a, Vec2(10, 940));
  EXPECT_EQ(s.commands[0].line, 2);
  EXPECT_EQ(s.commands[4].a, Vec2(5, 954));
  EXPECT_EQ(s.commands[5].b, Vec2(100, 910));
  EXPECT_FLOAT_EQ(s.commands[5].seconds, 0.5f);
  EXPECT_FLOAT_EQ(s.commands[6].factor, 2.0f);
  EXPECT_EQ(s.commands[8].frames, 3);
  EXPECT_EQ(s.commands[9].text, "escape");
  EXPECT_EQ(s.commands[10].text, "out/a.png");
  EXPECT_EQ(s.commands[11].kind, Kind::Quit);
}

TEST(ScriptParseTest, BadLinesNameTheirNumberAndStopTheScript) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"tap 1\n", "script line 1: tap needs X Y"},
      {"wait 1\njump 2 3\ntap 1 1\n", "script line 2: unknown command 'jump'"},
      {"\n\ndrag 0 0 1 1\n", "script line 3: drag needs X1 Y1 X2 Y2 SECONDS"},
      {"pinch 1 1 0 1\n", "script line 1: pinch needs X Y FACTOR SECONDS with FACTOR > 0"},
      {"frames 2.5\n", "script line 1: frames needs a whole N"},
      {"tap 1 1x\n", "script line 1: tap needs X Y"},
      {"wait -1\n", "script line 1: wait needs SECONDS"},
      {"tap nan 1\n", "script line 1: tap needs X Y"},
      {"type\n", "script line 1: type needs TEXT"},
      {"drop\n", "script line 1: drop needs PATH"},
      {"settle 0\n", "script line 1: settle takes nothing or SECONDS"},
  };
  for (const Case& c : cases) {
    ParsedScript s = ScriptInputSource::Parse(c.text, HEIGHT);
    EXPECT_EQ(s.error, c.error) << c.text;
  }
  // Commands before the bad line still play; the source logs the error once.
  LogCapture log(false);
  ScriptInputSource source("wait 1\njump 2 3\ntap 1 1\n", HEIGHT);
  EXPECT_TRUE(source.HadError());
  EXPECT_EQ(log.Count("script line 2"), 1u);
}

// Plays a script frame by frame through the input state.
struct Player {
  // Members are built in the order they are declared, engine before source, so the input state
  // exists when the body installs the source.
  explicit Player(const char* text) : source(std::make_shared<ScriptInputSource>(text, HEIGHT)) {
    Input::SetSource(source);
  }
  void Frame() { Input::NewFrame(0.1f); }  // ten frames per second keeps the counts readable
  Engine engine;                           // owns the input state
  std::shared_ptr<ScriptInputSource> source;
};

TEST(ScriptPlayTest, TapDragAndWaitSpanFrames) {
  // At 0.1 s a frame, the tap takes one frame down and one up, the wait two frames, and the drag
  // one frame to press, two to move 50 pixels each and one to release.
  Player p("tap 10 20\nwait 0.2\ndrag 0 960 100 960 0.2\n");
  p.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), Vec2(10, 940));
  p.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  p.Frame();
  p.Frame();
  EXPECT_EQ(Input::TouchCount(), 0) << "two frames of waiting";
  p.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(0, 0));
  p.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(50, 0));
  p.Frame();
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 0));
  EXPECT_FALSE(p.source->Finished());
  p.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(p.source->Finished());
}

TEST(ScriptPlayTest, PinchSpreadsTwoFingersByTheFactor) {
  Player p("pinch 500 480 2 0.2\n");
  p.Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  // The fingers start 200 pixels apart. Factor 2 over 0.2 s brings them to 400 in two moving
  // frames, and a fourth frame lifts both.
  EXPECT_FLOAT_EQ(glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position), 200.0f);
  p.Frame();
  p.Frame();
  EXPECT_FLOAT_EQ(glm::length(Input::GetTouch(0).position - Input::GetTouch(1).position), 400.0f);
  EXPECT_EQ((Input::GetTouch(0).position + Input::GetTouch(1).position) * 0.5f, Vec2(500, 480));
  p.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
}

// Commands spanning billions of frames are played step by step: nothing is laid out ahead.
TEST(ScriptPlayTest, HugeSpansPlayWithoutExpandingThem) {
  // The first count still fits a 32-bit int, while the wait and the drag would each last a billion
  // frames at 0.1 s.
  Player p("frames 2000000000\nwait 100000000\ndrag 0 0 100 0 100000000\n");
  for (int i = 0; i < 3; ++i) p.Frame();
  EXPECT_FALSE(p.source->Finished());
  EXPECT_EQ(Input::TouchCount(), 0);
  // Twenty digits overflow a 64-bit integer, and the parser reports that as a bad number.
  EXPECT_EQ(ScriptInputSource::Parse("frames 99999999999999999999\n", HEIGHT).error,
            "script line 1: frames needs a whole N");
}

TEST(ScriptPlayTest, KeysScreenshotsAndQuitActInTheFrameTheyAreReached) {
  // key, type and screenshot take no frame of their own, so they all act in the first one; 'frames
  // 1' ends that frame and quit falls in the second.
  Player p("key escape\ntype a  #b\ntype c\nscreenshot a.png\nframes 1\nquit\ntap 1 1\n");
  p.Frame();
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_EQ(Input::TextTyped(), "a  #bc") << "the whole rest of each line, in order";
  ASSERT_EQ(Input::ScreenshotRequests().size(), 1u);
  EXPECT_FALSE(Input::QuitRequested());
  p.Frame();
  EXPECT_TRUE(Input::QuitRequested());
  EXPECT_EQ(Input::TouchCount(), 0) << "nothing after quit plays in its frame";
}

// A dropped file reaches the frame it is played in; settle holds the script while work
// begun off the main thread is pending, and gives up after its real-time limit.
TEST(ScriptPlayTest, DropActsAtOnceAndSettleWaitsForBackgroundWork) {
  Player p("drop /pictures/my cat #1.png\nsettle\ntap 1 1\nsettle 0.05\ntap 2 2\n");
  // Work is pending before the first frame, so the drop goes through and settle then holds back
  // the tap.
  BackgroundWork::Begin();
  p.Frame();
  EXPECT_EQ(Input::FilesDropped(), std::vector<std::string>{"/pictures/my cat #1.png"});
  for (int i = 0; i < 3; ++i) {
    p.Frame();
    EXPECT_EQ(Input::TouchCount(), 0) << "held while the work is pending";
    EXPECT_FALSE(p.source->Finished());
  }
  EXPECT_TRUE(Input::FilesDropped().empty()) << "a drop belongs to one frame";
  BackgroundWork::End();
  p.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "goes on once the work is taken back";
  p.Frame();
  BackgroundWork::Begin();
  LogCapture log(false);
  // The frame before still reported the ended tap. This one clears it, so the loop below starts
  // from a count of zero and stops only when the second tap is played.
  p.Frame();
  while (Input::TouchCount() == 0) p.Frame();  // ends after 0.05 s of real time
  EXPECT_EQ(log.Count("background work still runs"), 1u);
  // Balances the Begin above, so no later test finds work pending.
  BackgroundWork::End();
}

}  // namespace
}  // namespace platform
