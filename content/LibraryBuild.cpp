/*
 * Turns drawings from the generators and the installed artwork packs into the resource folder of
 * the app: compiled SVGs, preview PNGs, an index, licence texts and sounds. Each source adds Job
 * entries to one list, and Build handles them in parallel, taking a result from the cache when its
 * key still matches. Jobs and outcomes are parallel vectors joined by index. Once every job has
 * finished, duplicates are dropped, files without a surviving job are deleted and the index is
 * written, in that order, since each step relies on the outcomes left by the one before.
 */
#include "content/LibraryBuild.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <tuple>

#include <unistd.h>

#include "artwork/ArtworkChecker.h"
#include "artwork/ArtworkCompiler.h"
#include "artwork/ArtworkTier.h"
#include "content/Generators.h"
#include "content/PackArtwork.h"
#include "content/Sounds.h"
#include "platform/core/Core.h"
#include "platform/io/IO.h"

namespace content {
namespace fs = std::filesystem;
using platform::ReadFile;
namespace {

// Category folders after "All", in the order the gallery lists them.
const std::vector<std::string> CATEGORY_ORDER = {"Mandalas",     "Stained Glass",    "Patterns", "Celtic Knots",
                                                 "Landscapes",   "Animals & Nature", "Flowers",  "People",
                                                 "Food & Drink", "Travel & Places",  "Vehicles", "Activities",
                                                 "Objects",      "Smileys & Emotion"};
// Upper bound per category: names are picked before missing icons are skipped, so a category can
// end up with fewer.
constexpr size_t NOTO_PER_CATEGORY = 36;
constexpr int SPECIAL_COUNT = 6;
// Emoji with fewer labelled regions than this are too plain to colour.
constexpr int MIN_PACK_REGIONS = 3;

// One artwork to build. The id names both the cache files and the output files, so two jobs with
// the same id would overwrite each other, possibly from two threads.
struct Job {
  std::string id, category, text;
  artwork::CompileOptions options;
  // Fewest labelled regions the compiled drawing may have; 0 switches the test off.
  int minLabelled = 0;
  bool special = false;
  /// What the artwork shows; of two artworks of one subject the library keeps the richer.
  std::string subject;
  // Null means the text is compiled as it stands; an empty result from the function means the
  // drawing is refused.
  std::string (*prepare)(const std::string&, const std::string&) = nullptr;  ///< see PackArtwork
};

// "Grinning Face", "grinning-face" and "grinning_face" name one subject.
std::string SubjectOf(std::string name) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes of non-ASCII names can be.
  for (char& c : name)
    c = (c == '-' || c == '_') ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Creates the parent folders first. An error there does not throw; the result reports the write
// alone.
bool WriteFile(const fs::path& path, std::string_view bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return platform::AtomicFile::Write(path, bytes);
}

// Mixes in each byte by xor and multiply, wrapping at 64 bits. Passing an earlier hash as `h`
// continues it, so Hash(b, Hash(a)) equals the hash of a followed by b. Cache keys are made with
// it, so any change here makes existing keys mismatch.
uint64_t Hash(std::string_view text, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Wraps a path in single quotes for the shell. A quote inside closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const fs::path& p) {
  std::string s = "'";
  for (char c : p.string()) s += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return s + "'";
}

// Draws an SVG file to a square PNG with our renderer, or with rsvg-convert when this
// build's tool cannot render.
class Renderer {
 public:
  // Asks the tool for its help text and searches it for the command. The exit status of a pipeline
  // is that of grep, so 0 means the text was found, and a tool that cannot start counts as lacking
  // it. The process id keeps the probe files of simultaneous runs apart.
  explicit Renderer(const fs::path& toolPath) : tool(toolPath) {
    const fs::path probe = fs::temp_directory_path() / ("huefill-content-probe-" + std::to_string(::getpid()));
    ownRenderer = std::system(
                      (Quote(tool) + " --help 2>&1 | grep -q 'svg render' > " + Quote(probe) + " 2>&1").c_str()) == 0;
    fs::remove(probe);
    if (!ownRenderer)
      std::cout << "content: huefill-tool has no \"svg render\"; drawing previews with rsvg-convert instead\n";
  }
  bool Render(const fs::path& svg, int size, const fs::path& png) const {
    const std::string n = std::to_string(size);
    const std::string command = ownRenderer
                                    ? Quote(tool) + " svg render " + Quote(svg) + " --size " + n + " -o " + Quote(png)
                                    : "rsvg-convert -w " + n + " -h " + n + " -b white " + Quote(svg) + " -o " +
                                          Quote(png);
    // The output of the command is discarded, so a caller learns only that rendering failed, not
    // why.
    return std::system((command + " > /dev/null 2>&1").c_str()) == 0 && fs::exists(png);
  }

 private:
  fs::path tool;
  bool ownRenderer = false;
};

void AddGenerated(std::vector<Job>& jobs) {
  for (auto& art : GenerateLibrary()) {
    // The id serves as the subject too. Generated ids are unique, so two generated drawings are
    // never taken for duplicates of each other.
    Job job{art.id, art.category, std::move(art.svg), {}, 0, art.special, art.id};
    job.options.id = art.id;
    job.options.lineWidth = art.lineWidth;
    job.options.flattenGradients = art.special;
    jobs.push_back(std::move(job));
  }
}

// Every n-th entry so a capped category still spans the whole list.
template <class T>
std::vector<T> Spread(const std::vector<T>& all, size_t cap) {
  // Integer division picks the positions: with 100 entries and a cap of 36 they are 0, 2, 5 and so
  // on up to 97. Because the list is longer than the cap here, the step is above one and no entry
  // repeats.
  if (all.size() <= cap) return all;
  std::vector<T> out;
  for (size_t i = 0; i < cap; ++i) out.push_back(all[i * all.size() / cap]);
  return out;
}

void AddPack(std::vector<PackArtwork> artworks, std::vector<Job>& jobs) {
  for (PackArtwork& art : artworks) {
    // Subjects are named like the emoji packs' ("fluent_red_apple" shows a red apple).
    std::string subject = art.subject.empty() ? SubjectOf(art.id.substr(art.id.find('_') + 1)) : art.subject;
    // The subject has to be worked out before this point, since art.id is moved away here. For an
    // id without an underscore, find gives npos, and npos + 1 wraps to 0, so the whole id is used.
    Job job{std::move(art.id),      std::move(art.category), std::move(art.svg),
            std::move(art.options), art.minLabelled,         false,
            std::move(subject)};
    job.prepare = art.prepare;
    jobs.push_back(std::move(job));
  }
}

// Adds nothing and reports nothing when a file is missing or malformed, so the rest of the library
// still builds.
void AddNoto(const fs::path& root, std::vector<Job>& jobs) {
  const auto icons = ReadFile(root / "icons.json");
  const auto meta = ReadFile(root / "metadata.json");
  if (!icons || !meta) return;
  // With exceptions switched off, a syntax error yields a discarded value, which then fails the
  // is_object test below.
  const auto set = nlohmann::json::parse(*icons, nullptr, false);
  const auto metadata = nlohmann::json::parse(*meta, nullptr, false);
  if (!set.is_object() || !metadata.is_object() || !metadata.contains("categories")) return;
  // Size of the set, used for icons that give none of their own.
  const int width = set.value("width", 16), height = set.value("height", 16);
  int specials = 0;
  for (const std::string category :
       {"Animals & Nature", "Food & Drink", "Travel & Places", "Activities", "Objects", "Smileys & Emotion"}) {
    const auto& names = metadata["categories"].value(category, nlohmann::json::array());
    std::vector<std::string> all;
    for (const auto& n : names)
      if (n.is_string()) all.push_back(n.get<std::string>());
    bool categoryHasSpecial = false;
    for (const std::string& name : Spread(all, NOTO_PER_CATEGORY)) {
      const auto& icon = set["icons"].value(name, nlohmann::json::object());
      if (!icon.contains("body")) continue;
      // The pack stores just the inner markup of an icon, so it needs a root element whose view
      // box matches the icon's size.
      const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                              std::to_string(icon.value("width", width)) + " " +
                              std::to_string(icon.value("height", height)) + "\">" + icon["body"].get<std::string>() +
                              "</svg>";
      std::string id = "noto_" + name;
      std::replace(id.begin(), id.end(), '-', '_');
      // The subject leaves out the "noto_" prefix, so that it can equal the subject of the same
      // emoji from another pack.
      Job job{id, category, svg, {}, MIN_PACK_REGIONS, false, SubjectOf(name)};
      job.options.id = id;
      job.options.fitContent = true;
      job.options.lineWidth = 2.5;
      // The gradient-richest drawings also come as special artworks: a flat version over
      // the picture of the original.
      size_t gradientCount = 0;
      // The search text occurs in both linearGradient and radialGradient tags, so both kinds are
      // counted.
      for (size_t at = svg.find("Gradient id="); at != std::string::npos; at = svg.find("Gradient id=", at + 1))
        ++gradientCount;
      // The first icon in a category with five or more gradients is taken, not the one with the
      // most, and each category gives at most one.
      if (specials < SPECIAL_COUNT && !categoryHasSpecial && gradientCount >= 5) {
        categoryHasSpecial = true;
        Job sp = job;
        // Build relies on this exact suffix to get back to the plain id.
        sp.id = id + "_special";
        sp.options.id = sp.id;
        sp.options.flattenGradients = true;
        sp.special = true;
        sp.subject += " special";  // a picture, not a second copy of the drawing
        jobs.push_back(std::move(sp));
        ++specials;
      }
      jobs.push_back(std::move(job));
    }
  }
}

// What became of the job with the same index. When ok is false, the note holds the reason; its
// text up to the first colon is the group it is counted under in the closing summary.
struct Outcome {
  bool ok = false, cached = false;
  std::string note;
  artwork::ArtworkStats stats;  ///< regions, colours and smallest region
};

// The measures the index needs, kept beside a cached artwork.
std::string StatsText(const artwork::ArtworkStats& s) {
  return std::to_string(s.regions) + " " + std::to_string(s.colours) + " " + std::to_string(s.smallestRadius) + "\n";
}

// Reads the numbers in the order StatsText writes them. A missing or damaged file gives false,
// which Build treats as a cache miss.
bool ReadStats(const std::optional<std::string>& text, artwork::ArtworkStats& s) {
  if (!text) return false;
  std::istringstream in(*text);
  return static_cast<bool>(in >> s.regions >> s.colours >> s.smallestRadius);
}

// Runs on several threads at once. It shares only read-only data with other jobs and writes to
// files named after its own id, so it needs no lock.
Outcome Build(const Job& job, const LibraryBuildOptions& options, const Renderer& renderer, uint64_t stamp) {
  Outcome outcome;
  // The key has to cover whatever can change the result. A new option that differs between jobs
  // must be added here, or an outdated cached result would still match.
  std::string keyText = job.id + "|" + job.category + "|" + std::to_string(job.options.lineWidth) + "|" +
                        std::to_string(job.options.fitContent) + std::to_string(job.options.flattenGradients) +
                        std::to_string(job.special) + std::to_string(job.minLabelled) + "|" + std::to_string(stamp) +
                        "|";
  const std::string key = std::to_string(Hash(job.text, Hash(keyText)));
  // Used as a prefix, not a file: ".key", ".svg", ".png", ".stats" and ".skip" are appended to it.
  const fs::path cached = options.cache / job.id;
  const fs::path svgOut = options.resources / "Artworks" / job.category / (job.id + ".svg");
  const fs::path pngOut = options.resources / "Artworks" / job.category / "NonColored" / (job.id + ".png");
  // A missing key file gives an empty optional, which compares unequal and leads to a rebuild.
  if (ReadFile(cached.string() + ".key") == key) {
    // Rejections are cached as well, so an unsuitable drawing is not compiled again on each run.
    if (fs::exists(cached.string() + ".skip")) {
      outcome.note = ReadFile(cached.string() + ".skip").value_or("skipped");
      return outcome;
    }
    // If any of the three files is gone, the entry is rebuilt despite the matching key.
    if (fs::exists(cached.string() + ".svg") && fs::exists(cached.string() + ".png") &&
        ReadStats(ReadFile(cached.string() + ".stats"), outcome.stats)) {
      // Creating NonColored also creates the category folder above it, which the SVG needs.
      fs::create_directories(pngOut.parent_path());
      fs::copy_file(cached.string() + ".svg", svgOut, fs::copy_options::update_existing);
      fs::copy_file(cached.string() + ".png", pngOut, fs::copy_options::update_existing);
      outcome.ok = outcome.cached = true;
      return outcome;
    }
  }
  fs::create_directories(options.cache);
  // Records a rejection that holds until the key changes. The key is written after the reason, so
  // an interrupted run does not leave a matching key without its verdict.
  auto skip = [&](const std::string& why) {
    WriteFile(cached.string() + ".skip", why);
    WriteFile(cached.string() + ".key", key);
    outcome.note = why;
    return outcome;
  };
  std::string prepared;
  if (job.prepare) {
    prepared = job.prepare(job.text, job.id);
    if (prepared.empty()) return skip("refused: the drawing could not be prepared");
  }
  const std::string& text = job.prepare ? prepared : job.text;
  artwork::CompileOptions compileOptions = job.options;
  if (job.special) {
    // The picture behind the flat regions: the original drawing with its gradients, finished.
    artwork::CompileOptions original = job.options;
    // Eight is the length of "_special": "noto_x_special" becomes "noto_x".
    original.id = job.id.substr(0, job.id.size() - 8);
    original.flattenGradients = false;
    original.limitPalette = false;  // only rendered as the picture
    original.mergeColours = false;
    const artwork::CompileResult full = artwork::CompileArtwork(job.text, original);
    if (!full.Ok()) return skip("refused: " + full.error);
    // These names differ from those of the preview and the result, which share the same prefix.
    const fs::path svg = cached.string() + ".picture.svg", png = cached.string() + ".picture.png";
    WriteFile(svg, full.finishedSvg);
    if (!renderer.Render(svg, 512, png)) return skip("the special picture could not be rendered");
    const auto bytes = ReadFile(png);
    // Must be filled in before the compile below, which receives the picture through its options.
    compileOptions.specialPicture.assign(bytes->begin(), bytes->end());
  }
  const artwork::CompileResult result = artwork::CompileArtwork(text, compileOptions);
  if (!result.Ok()) return skip("refused: " + result.error);
  if (result.labelled < job.minLabelled)
    return skip("fewer than " + std::to_string(job.minLabelled) + " palette regions");
  // Also fills the stats that later decide between duplicates and set the tier in the index.
  const auto problems = artwork::CheckArtwork(result.svg, job.id, artwork::CheckRules::Library, &outcome.stats);
  // Too few regions or colours is no fault, merely too plain for the library.
  const bool plain = std::all_of(problems.begin(), problems.end(), [](const std::string& p) {
    // Depends on the wording of the checker's message; if that text changes, plain drawings are
    // reported as check failures.
    return p.find("of the easiest tier") != std::string::npos;
  });
  // The first problem alone is kept. The prefix matters: BuildLibrary prints notes starting with
  // "check" one by one, while "too plain" ones are just counted.
  if (!problems.empty()) return skip((plain ? "too plain: " : "check: ") + problems.front());
  const fs::path previewSvg = cached.string() + ".preview.svg";
  WriteFile(previewSvg, result.previewSvg);
  if (!renderer.Render(previewSvg, 300, cached.string() + ".png")) return skip("the preview could not be rendered");
  WriteFile(cached.string() + ".svg", result.svg);
  WriteFile(cached.string() + ".stats", StatsText(outcome.stats));
  // A leftover rejection must go before the new key is written, because the cache lookup tests for
  // ".skip" first and would leave this artwork out next time.
  fs::remove(cached.string() + ".skip");
  // Written after the files it vouches for, so a run that stops earlier causes a rebuild.
  WriteFile(cached.string() + ".key", key);
  fs::create_directories(pngOut.parent_path());
  fs::copy_file(cached.string() + ".svg", svgOut, fs::copy_options::overwrite_existing);
  fs::copy_file(cached.string() + ".png", pngOut, fs::copy_options::overwrite_existing);
  outcome.ok = true;
  return outcome;
}

// Of the artworks of one subject (an emoji in two packs) only the one with most regions stays.
void DropDuplicateSubjects(const std::vector<Job>& jobs, std::vector<Outcome>& outcomes) {
  // Maps each subject to the index of the job kept so far.
  std::map<std::string, size_t> best;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!outcomes[i].ok) continue;
    auto [it, fresh] = best.emplace(jobs[i].subject, i);
    if (fresh) continue;
    size_t& kept = it->second;
    // A tie keeps the earlier job, so the order in which BuildLibrary adds the sources settles it.
    // With 12 regions in the first and 20 in the second, the second wins.
    const bool richer = outcomes[i].stats.regions > outcomes[kept].stats.regions;
    Outcome& loser = outcomes[richer ? kept : i];
    loser.ok = false;
    loser.note = "duplicate subject: " + jobs[richer ? i : kept].id + " shows it too";
    // Has to come last: the loser and its note are both chosen using the old value of `kept`.
    if (richer) kept = i;
  }
}

// The library's index: per category its artworks from easy to hard, each with its tier,
// regions and colours. Counts the tiers into `tiers`.
nlohmann::json IndexOf(const std::vector<Job>& jobs, const std::vector<Outcome>& outcomes,
                       std::map<std::string, int>& tiers) {
  struct Row {
    artwork::Tier tier;
    int regions, colours;
    std::string id;
  };
  std::map<std::string, std::vector<Row>> byCategory;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!outcomes[i].ok) continue;
    const artwork::ArtworkStats& s = outcomes[i].stats;
    byCategory[jobs[i].category].push_back(
        {artwork::TierOf(s.regions, s.smallestRadius), s.regions, s.colours, jobs[i].id});
  }
  nlohmann::json index = nlohmann::json::object();
  for (auto& [category, rows] : byCategory) {
    // The id as last criterion gives artworks of equal tier and region count a fixed order, so the
    // index does not vary between runs.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      return std::tie(a.tier, a.regions, a.id) < std::tie(b.tier, b.regions, b.id);
    });
    nlohmann::json list = nlohmann::json::array();
    for (const Row& r : rows) {
      const std::string tier(artwork::TierName(r.tier));
      ++tiers[tier];
      list.push_back({{"id", r.id}, {"tier", tier}, {"regions", r.regions}, {"colours", r.colours}});
    }
    index[category] = std::move(list);
  }
  return index;
}

// Changes of this program (its compiler and generators) rebuild everything.
uint64_t ProgramStamp() {
  // Combines the modification time and size of the running executable. If its path cannot be read
  // the stamp is 0, and cache keys then no longer reflect program changes.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return 0;
  const auto time = fs::last_write_time(exe, ec).time_since_epoch().count();
  return Hash(std::to_string(time) + "/" + std::to_string(fs::file_size(exe, ec)));
}

}  // namespace

int BuildLibrary(const LibraryBuildOptions& options) {
  std::vector<Job> jobs;
  AddGenerated(jobs);
  const fs::path fluent = options.packs / "@iconify-json" / "fluent-emoji-flat",
                 noto = options.packs / "@iconify-json" / "noto";
  // The test for an empty option matters, because the joined path would otherwise be relative to
  // the working directory.
  if (!options.packs.empty() && fs::exists(fluent)) AddPack(FluentEmojiArtworks(fluent), jobs);
  else std::cout << "content: the @iconify-json/fluent-emoji-flat pack is not installed; its artworks are left out\n";
  if (!options.clipart.empty() && fs::exists(options.clipart))
    AddPack(ClipartArtworks(options.clipart, options.source / "Clipart.tsv"), jobs);
  else std::cout << "content: the openclipart-svg package is not installed; its artworks are left out\n";
  if (!options.packs.empty() && fs::exists(noto)) AddNoto(noto, jobs);
  else std::cout << "content: the @iconify-json/noto pack is not installed; its artworks are left out\n";

  const Renderer renderer(options.tool);
  const uint64_t stamp = ProgramStamp();
  // Sized in advance so each worker fills its own element and nothing is reallocated; the order
  // follows the jobs, whichever finishes first.
  std::vector<Outcome> outcomes(jobs.size());
  platform::ParallelFor(jobs.size(), static_cast<size_t>(std::max(options.jobs, 1)),
                        [&](size_t i) { outcomes[i] = Build(jobs[i], options, renderer, stamp); });

  // Must precede the collection of produced ids. Build has already copied the losers into the
  // resources, and the clean-up below deletes them because they are not in that set.
  DropDuplicateSubjects(jobs, outcomes);
  std::map<std::string, std::set<std::string>> produced;
  size_t built = 0, fromCache = 0;
  std::map<std::string, int> skipped;
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (outcomes[i].ok) {
      produced[jobs[i].category].insert(jobs[i].id);
      ++built;
      fromCache += outcomes[i].cached;
    } else {
      // Groups by the text before the colon, so "duplicate subject: a shows it too" counts as
      // "duplicate subject". Without a colon the whole note is the group.
      ++skipped[outcomes[i].note.substr(0, outcomes[i].note.find(':'))];
      if (outcomes[i].note.starts_with("check"))
        std::cout << "content: " << jobs[i].id << " left out, " << outcomes[i].note << "\n";
    }
  }
  // Remove what an earlier build wrote and this one did not.
  const fs::path artworks = options.resources / "Artworks";
  fs::create_directories(artworks);
  for (const auto& dir : fs::directory_iterator(artworks)) {
    if (!dir.is_directory()) continue;
    const std::string category = dir.path().filename().string();
    for (const fs::path& sub : {dir.path(), dir.path() / "NonColored"}) {
      if (!fs::exists(sub)) continue;
      // An SVG and its preview share the id as file stem, so one set serves both folders.
      for (const auto& f : fs::directory_iterator(sub))
        if (f.is_regular_file() && !produced[category].contains(f.path().stem().string())) fs::remove(f.path());
    }
    if (!produced.contains(category) || produced[category].empty()) fs::remove_all(dir.path());
  }
  nlohmann::json categories = nlohmann::json::array({"All"});
  // A category shows up here only if CATEGORY_ORDER names it; the index below includes it either
  // way.
  for (const std::string& c : CATEGORY_ORDER)
    if (produced.contains(c) && !produced[c].empty()) categories.push_back(c);
  std::map<std::string, int> tiers;
  const nlohmann::json index = IndexOf(jobs, outcomes, tiers);
  WriteFile(artworks / "Categories.json",
            nlohmann::json{{"Categories", categories}, {"Artworks", index}}.dump(2) + "\n");
  std::vector<fs::path> files = {"FreestyleColors.json", "CREDITS.md"};
  std::error_code ec;
  // With an error code passed in, a missing folder yields an empty loop and a message, whereas a
  // missing file in the list ends the build with 1.
  for (const auto& licence : fs::directory_iterator(options.source / "licenses", ec))
    files.push_back(fs::path("licenses") / licence.path().filename());
  if (ec) std::cerr << "content: no licence texts in " << (options.source / "licenses") << "\n";
  for (const fs::path& file : files) {
    const auto text = ReadFile(options.source / file);
    if (!text) {
      std::cerr << "content: missing " << (options.source / file) << "\n";
      return 1;
    }
    WriteFile(options.resources / file, *text);
  }
  if (!WriteSounds(options.resources / "Sounds")) return 1;
  // One is subtracted for "All", which is not a real category.
  std::cout << "content: " << built << " artworks in " << categories.size() - 1 << " categories (" << fromCache
            << " unchanged)";
  for (const auto& [why, count] : skipped) std::cout << ", " << count << " left out (" << why << ")";
  std::cout << "; tiers:";
  for (artwork::Tier tier : {artwork::Tier::Easy, artwork::Tier::Medium, artwork::Tier::Hard, artwork::Tier::Expert})
    std::cout << " " << artwork::TierName(tier) << " " << tiers[std::string(artwork::TierName(tier))];
  std::cout << "\n";
  // A library without a single artwork counts as failure, even though the other files were
  // written.
  return built > 0 ? 0 : 1;
}

}  // namespace content
