// huefill: the game binary. Opens the window (or a headless surface), plugs input and the
// renderer into the frame loop and runs frames until asked to stop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <random>

#include "app/ArtworkList.h"
#include "app/CommandLine.h"
#include "app/DemoUi.h"
#include "app/GameScenes.h"
#include "app/OpenArtwork.h"
#include "app/QuitWatchdog.h"
#include "app/ViewerScene.h"
#include "coloring_ui/AdManager.h"
#include "core/BuildSettings.h"
#include "library/PictureImporter.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/input/Input.h"
#include "platform/io/IO.h"
#include "platform/services/Services.h"
#include "ui/SceneNames.h"

using namespace platform;

namespace {
/// The window going to the background (minimised, or the system's app switch) pauses the
/// game; coming back resumes it.
int PauseWatch(void* data, SDL_Event* e) {
  auto* running = static_cast<Engine*>(data);
  const bool window = e->type == SDL_WINDOWEVENT;
  if (e->type == SDL_APP_WILLENTERBACKGROUND || (window && e->window.event == SDL_WINDOWEVENT_MINIMIZED))
    running->OnApplicationPause().Invoke(true);
  if (e->type == SDL_APP_DIDENTERFOREGROUND || (window && e->window.event == SDL_WINDOWEVENT_RESTORED))
    running->OnApplicationPause().Invoke(false);
  // A window shown again may have lost its picture; an idle game would not draw it.
  if (window && (e->window.event == SDL_WINDOWEVENT_EXPOSED || e->window.event == SDL_WINDOWEVENT_RESTORED ||
                 e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
    Graphics::RequestRedraw();
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  std::string error;
  if (!app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
    std::fprintf(stderr, "huefill: %s\n", error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (!options.dataDir.empty()) DataFolder::SetOverride(options.dataDir);
  if (!options.resources.empty()) Resources::SetRoot(options.resources);
  // Listing needs no screen.
  if (options.list) return app::PrintArtworkList(options.listCategory, stdout);
  std::string unusable;
  if (!DataFolder::CheckUsable(unusable)) {
    // Playing on would lose every save of the session.
    std::fprintf(stderr, "huefill: cannot use the data folder %s: %s\n", DataFolder::Resolve().c_str(),
                 unusable.c_str());
    return 2;
  }
  AtomicFile::RemoveStaleTemporaries(DataFolder::Path(), std::chrono::minutes(1));
  // A drawing given as a file is checked (and compiled when it needs it) while the screen
  // and its driver start, not after them.
  const bool wantsArtwork = !options.demoUi && options.svg.empty() && !options.artwork.empty();
  std::future<std::optional<app::StartArtwork>> resolving;
  if (wantsArtwork)
    resolving = std::async(std::launch::async, app::ResolveStartArtwork, options.artwork, options.freestyle);

  app::QuitWatchdog::Install();
  Engine engine;
  Random::Seed(static_cast<uint32_t>(options.seed.value_or(std::random_device{}())));
  GfxDeviceOptions gfx;
  gfx.width = options.width;
  gfx.height = options.height;
  gfx.headless = options.headless;
  gfx.fullscreen = options.fullscreen;
  std::unique_ptr<GfxDevice> device = GfxDevice::Create(gfx);
  if (!device) return 1;
  Graphics::Attach(engine);

  std::shared_ptr<InputSource> source;
  ScriptInputSource* script = nullptr;
  if (!options.script.empty()) {
    auto s = ScriptInputSource::FromFile(options.script, static_cast<float>(device->PixelHeight()));
    script = s.get();
    source = std::move(s);
  } else {
    source = std::make_shared<SdlInputSource>(device->Window());
  }
  Input::Attach(engine, source);

  AdManager::SetAdsDisabledByFlag(options.noAds);
  Application::SetIdentifier(BuildSettings::ApplicationId());
  Application::SetVersion(BuildSettings::Version());
  // Headless runs (tests, screenshots) only record the addresses they would open.
  if (!options.headless) {
    Application::SetUrlOpener(OpenUrlWithDesktop);
    ShareSheet::SetHandler(ShareSheet::ShareTextWithDesktop);
    ShareSheet::SetFileHandler(ShareSheet::ShareFileWithDesktop);
  }
  if (options.demoUi) {
    app::RegisterDemoUiScene(engine);
    SceneManager::LoadScene(app::DEMO_UI_SCENE);
  } else if (!options.svg.empty()) {
    app::RegisterViewerScene(options.svg);
    SceneManager::LoadScene("Viewer");
  } else {
    std::optional<app::StartArtwork> start;
    if (wantsArtwork) {
      // An artwork asked for by name must exist.
      start = resolving.get();
      if (!start) return 2;
    }
    if (start || app::LibraryHasArtworks()) {
      app::RegisterGameScenes(engine, std::move(start));
      SceneManager::LoadScene(SceneNames::SPLASH);
    } else {
      std::fprintf(stderr, "huefill: no artwork library in %s; build the 'content' target or pass --resources DIR\n",
                   Resources::Root().c_str());
      app::RegisterViewerScene("");
      SceneManager::LoadScene("Viewer");
    }
  }
  SDL_AddEventWatch(PauseWatch, &engine);
  // The gallery manager takes these once the game has started.
  for (const std::string& file : options.imports) PictureImporter::Request(file);

  // Headless runs and scripts advance by a fixed frame so that they repeat exactly.
  const bool fixedStep = options.headless || script;
  // In real time no frame waits for work running beside it.
  BackgroundWork::SetLockstep(fixedStep);
  const float FIXED_FRAME = 1.0f / 60.0f;
  auto last = std::chrono::steady_clock::now();
  int64_t frame = 0;
  FramePacer pacer;
  while (true) {
    auto now = std::chrono::steady_clock::now();
    float dt = fixedStep ? FIXED_FRAME : std::min(0.1f, std::chrono::duration<float>(now - last).count());
    last = now;
    if (script) {  // a script still sees window closes and SIGTERM (which SDL turns into a quit)
      SDL_Event e;
      while (SDL_PollEvent(&e))
        if (e.type == SDL_QUIT) engine.RequestQuit();
    }
    if (!options.headless) device->RefreshSize();
    engine.Step(dt);
    ++frame;
    for (const std::string& file : Input::FilesDropped()) PictureImporter::Request(file);
    for (const std::string& path : Input::ScreenshotRequests()) Graphics::SaveScreenshot(path);
    if (Input::QuitRequested() || app::QuitWatchdog::TakeRequest()) engine.RequestQuit();
    bool done = engine.QuitRequested() || (options.frames && frame >= *options.frames) ||
                (script && script->Finished() && !options.frames);
    if (done) break;
    // A frame that drew nothing keeps the picture on screen as it is.
    if (Graphics::LastFrameDrawn()) device->Present();
    if (!fixedStep && !options.headless) pacer.EndFrame(now, Graphics::LastFrameDrawn(), Time::TargetFrameRate());
  }
  // However the run ends, what the game keeps on quitting is kept now.
  engine.NotifyQuit();
  SDL_DelEventWatch(PauseWatch, &engine);
  AudioDevice::Close();
  int status = 0;
  if (!options.screenshot.empty() && !Graphics::SaveScreenshot(options.screenshot)) status = 1;
  if (script && script->HadError()) status = 2;
  return status;
}
