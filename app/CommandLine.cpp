/*
 * Turns the program's words into AppOptions, walking them from left to right. Plain switches set a
 * flag, and the others take the following word through a shared helper that also moves the index
 * on. The first bad word stops the walk with a message in `error`; options met before it have
 * already been stored. A repeated option overwrites its earlier value, except --import, which
 * collects its files in order.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  // from_chars skips no blanks and stops at the first character that does not fit, so the whole
  // word must be consumed: "12" passes, while "12x", " 12" and an empty word fail. A number too
  // large for T fails through `ec`.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}
}  // namespace

const char* UsageText() {
  // Nothing ties this text to ParseCommandLine or to the defaults in AppOptions, so a change to an
  // option or to the 540x960 size must be made here too.
  return "usage: huefill [options]\n"
         "  --help               show this text\n"
         "  --data-dir DIR       private data folder (progress, thumbnails, settings)\n"
         "  --resources DIR      built-in resources folder\n"
         "  --window WxH         window size in points (default 540x960)\n"
         "  --fullscreen         fill the screen\n"
         "  --headless           draw off screen, no window (SDL offscreen driver)\n"
         "  --script FILE        play scripted input (tap, drag, pinch, wait, drop, settle,\n"
         "                       screenshot, quit)\n"
         "  --frames N           quit after N frames\n"
         "  --screenshot PATH    save the last frame as PNG\n"
         "  --seed N             seed of the random numbers\n"
         "  --artwork ID|FILE    colour an artwork first: a library id or an SVG file\n"
         "                       (without it the game starts on the library)\n"
         "  --list [CATEGORY]    print the library's artworks (id, category, regions, colours)\n"
         "  --freestyle          colour it in freestyle mode\n"
         "  --import FILE        make a picture (PNG, JPEG or SVG) an artwork of My pictures\n"
         "                       (dropping one onto the window does the same)\n"
         "  --svg FILE           show an SVG file in the viewer\n"
         "  --demo-ui            show the screens, list and popup demonstration\n"
         "  --open ID|FILE       the same as --artwork\n"
         "  --no-ads             turn every advert off\n";
}

bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // A word starting with "--" counts as the next option, so "--script --headless" is reported
      // as a missing value. A single dash is accepted as a value.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--demo-ui") o.demoUi = true;
    else if (a == "--freestyle") o.freestyle = true;
    else if (a == "--no-ads") o.noAds = true;
    else if (a == "--list") {
      o.list = true;
      // The category is optional: at the end of the line or before another "--" word, listCategory
      // stays as it was.
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.listCategory = args[++i];
    } else if (a == "--open") {
      if (!value(o.artwork)) return false;
    } else if (a == "--artwork") {
      if (!value(o.artwork)) return false;
    } else if (a == "--import") {
      std::string file;
      if (!value(file)) return false;
      o.imports.push_back(file);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--resources") {
      if (!value(o.resources)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--svg") {
      if (!value(o.svg)) return false;
    } else if (a == "--window") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      int w = 0, h = 0;
      // The order matters: the missing 'x' is ruled out before the cuts, and the ranges are tested
      // once both numbers are parsed. "540x960" splits at index 3 into 540 and 960; "540x960x2"
      // fails because "960x2" is not a number.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384) {
        error = "--window needs WxH with sides from 64 to 16384, e.g. 540x960";
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--frames") {
      int64_t n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 1) {
        error = "--frames needs a whole number of at least 1";
        return false;
      }
      o.frames = n;
    } else if (a == "--seed") {
      uint64_t n = 0;
      if (!value(v)) return false;
      // The unsigned type makes from_chars refuse a minus sign, so "-1" is an error. Zero is a
      // valid seed, distinct from the unset optional.
      if (!ParseNumber(v, n)) {
        error = "--seed needs a whole number of at least 0";
        return false;
      }
      o.seed = n;
    } else {
      error = "unknown option " + a + " (see --help)";
      return false;
    }
  }
  return true;
}

}  // namespace app
