#pragma once
// The colouring logic of one visit: the artwork import and the colouring rules.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "artwork/ArtworkReader.h"
#include "core/PlayerArtworkData.h"
#include "core/Singleton.h"
#include "engine/ArtworkLoadJob.h"
#include "engine/CanvasStroke.h"
#include "engine/ColoringHost.h"
#include "engine/SVGNumber.h"
#include "engine/ShapeColorObject.h"
#include "platform/core/Core.h"
#include "platform/gfx/Gfx.h"
#include "platform/vector/Vector.h"

class ColoringCamera;
class SVGShape;

using ShapesLoadedEventHandler = platform::Event<>;
using TapContextUsedEventHandler = platform::Event<const std::string&>;

/// Scene-bound singleton of the colouring scene. Fields marked "set in the scene" are
/// assigned by the scene builder before the object is activated; activation (creation)
/// subscribes the listeners and starts the import of the gallery manager's current artwork.
class SVGManager : public Singleton<SVGManager> {
 public:
  /// View-box units per world unit of every mesh and sprite built from the artwork.
  static constexpr float pixelsPerUnit = platform::SVG_UNITS_PER_WORLD_UNIT;
  /// Shown once a visit when the artwork's progress file could not be read and is kept.
  static constexpr const char* UNSAVED_NOTICE =
      "The saved progress of this picture could not be read, so this colouring will not be saved.";

  // Set in the scene.
  /// The game around the colouring logic. Without one the scene is mis-built: debug builds
  /// stop, release builds log once and colour nothing.
  std::shared_ptr<ColoringHost> host;
  platform::MaterialPtr svgMat;          ///< regions with a solid fill
  platform::MaterialPtr svgGradientMat;  ///< regions with a gradient fill
  platform::MaterialPtr lineMat;         ///< line art
  platform::Ref<ColoringCamera> cam;
  /// Shows the special picture; its object starts inactive, behind the regions.
  platform::Ref<platform::SpriteRenderer> specialImageSprite;
  /// Celebration shown when the artwork is completed; starts inactive.
  platform::Ref<platform::GameObject> particles;

  // The import.
  /// The special picture is shown behind the regions: a filled region is hidden over it.
  /// Only a "_special" artwork whose document has the picture layer and whose picture could
  /// be read, in the basic mode.
  bool isSpecial = false;
  /// The palette; position = colour id.
  std::vector<platform::Color> colorsList;
  /// Basic mode: one record per region; position = shapeID.
  std::vector<ShapeColorObject> scObjects;
  /// The regions; position = shapeID.
  std::vector<platform::Ref<SVGShape>> shapes;
  /// Number placements, in marker order.
  std::vector<SVGNumber> numbers;
  platform::Rect viewBox;
  /// Id of the artwork being coloured.
  std::string svgFileName = "baggage";
  /// Saved progress, read before the regions are built.
  PlayerArtworkData playerArtdata;
  /// Whether playerArtdata has been read for this visit and the visit has not ended yet:
  /// nothing is saved outside that span.
  bool saveLoaded = false;
  /// Whether the artwork's document could be parsed. The parsed scene itself is let go once
  /// the regions are built: they keep what they draw.
  bool sceneRead = false;
  /// Parent of every region and line-art object.
  platform::Ref<platform::GameObject> shapesContainer;
  /// Next region id.
  int shapeNameCount = 0;
  /// Raised once the regions exist.
  ShapesLoadedEventHandler OnShapesLoaded;

  // The rules.
  /// Selected colour id; -1 when none.
  int currentColor = -1;
  platform::Color gray{0.5822f, 0.5822f, 0.5822f, 1};
  /// The freestyle colour in use (set by the freestyle colour buttons).
  platform::Color freestyleColor = platform::Color::Clear();
  /// Freestyle undo history of this visit, oldest first, at most 20 entries.
  PlayerArtworkData playerCashArt;
  /// History entries before this position are applied, the others undone.
  int currentCash = 0;
  /// Freestyle: what a region showed before its oldest entry still in the history, for the
  /// regions whose earlier entries have been dropped from it.
  std::unordered_map<int, platform::Color> shownBeforeHistory;
  /// At or above this camera size a tap is resolved by the colouring logic, not the region.
  float CameraMaxZoom = 0;
  platform::Ref<platform::Camera> MainCamera;
  /// A message for the player.
  TapContextUsedEventHandler OnTapContextUsed;

  /// Does now, for a viewer `viewerWidth` pixels wide, what the first opening of an artwork
  /// would otherwise pay for in frames the player sees (a long frame under the loading
  /// cover): the driver's compiling for the canvas tiles, the digits of the labels' font.
  /// For a moment where a long frame goes unseen, such as a still splash screen.
  static void ReadyOpeningAhead(int viewerWidth);
  /// Starts the import of the gallery manager's current artwork.
  void StartSVGLoad();
  /// The import: the artwork is read and tessellated on a worker thread, then its objects
  /// are built a frame's share at a time, all under the loading cover.
  platform::Routine CreateScene(std::string svgData);
  /// Once the canvas shows and the screen has come to rest (a frame that draws nothing:
  /// the cover has faded and the opening glide is over), or after RELEASE_SECONDS_AT_MOST,
  /// lets go of the library code pages the opening ran, on a worker thread: the frames the
  /// player sees move never pay for it.
  platform::Routine ReleaseCodePagesAtRest();
  /// Gives back the clean library code pages the process holds, on a worker thread (what
  /// runs again faults back in from its file); ends when that is done.
  static platform::Routine ReleaseCodePages();
  static constexpr float RELEASE_SECONDS_AT_MOST = 3;
  /// A frame's share of the import's object building in real time, and in lockstep runs.
  static constexpr double BUILD_MS_PER_FRAME = 12;
  static constexpr int BUILD_ITEMS_PER_FRAME = 500;
  /// Vertices placed before the regions come beyond which writing them again for the
  /// regions' room (about 20 ms for 600,000 under load) takes a frame of its own.
  static constexpr size_t REWRITE_ALONE_VERTICES = 200000;
  /// The region object of one region the reader found.
  void CreateShape(const artwork::ReadRegion& read);
  /// One number placement per marker the reader found (after the regions).
  void CreateNumbers(const artwork::ReadArtwork& art);
  /// Whether the line art the reader found is to be drawn (logged when not); gives the
  /// scene a plain line material when it has none.
  bool PrepareLinesLayer(const LoadedLines& lines);
  /// The layer of the regions, the line art and the special picture: while the camera
  /// moves, tiles of their picture stand in for them.
  static constexpr int CANVAS_LAYER = 8;
  /// Triangles the canvas tiles draw a frame under the loading cover (in real time the time
  /// they take, in quarters of those triangles), and the frames they may take there before
  /// the canvas shows anyway.
  static constexpr int COVER_TRIANGLES_PER_FRAME = 100000;
  static constexpr double COVER_MS_PER_FRAME = 24;
  static constexpr int COVER_FRAMES_AT_MOST = 120;
  /// While the cover fades the canvas tiles draw nothing ahead for the first move, so that
  /// the fade's frames stay short; they do once it is gone.
  static constexpr float COVER_FADE_SECONDS = 0.45f;
  platform::Routine DrawAheadOnceCoverFaded();
  /// Puts the tiles in place over the world box of the canvas layer's drawing.
  void CreateCanvasTiles();
  /// The canvas tiles of this visit (empty before the regions are built).
  platform::Ref<platform::LayerTiles> canvasTiles;
  /// World box (x, y) of the line art's meshes.
  platform::Rect lineArtBox;
  /// Shows the special picture of that file; logs, shows none and gives false when it cannot
  /// be read.
  bool CreateSpecialImageLayer(const std::string& filepath);

  void UpdateCurrentColor(int colorID);
  void CheckColorComplete(int colorID);
  void CheckAllColorsComplete();
  void CheckArtworkComplete();
  void LoadColorsFromSave();
  void AddColoredShapeID(int shapeID);
  void UseHint();
  /// Fills every unfilled region but the last, one per frame (run on the screen's object).
  platform::Routine AuroColoring();
  /// `_FreeColor` must be a platform::Component (so that it can be checked for destruction).
  void ActivateFreeColor(FreeColorPort* _FreeColor);  // NOLINT(bugprone-reserved-identifier): the documented name
  void Undo();
  void Redo();
  void OnBack();
  /// The share button of the finished artwork: reads the artwork's text file in the data
  /// folder and hands it to the host's share picture. Nothing happens (logged) without it.
  void ShareImage();
  /// Saves what ending the visit saves (the freestyle painting, the player data); the
  /// visit saves nothing after it. Leaving and quitting the game both end here.
  void SaveOnLeaving();
  void UpdateColoringScreen();
  void RemoveOverlay();
  void SetLoadingText(const std::string& text);
  void ShowTapContext(const std::string& text);

  /// The host handed in by the scene builder (see `host`).
  ColoringHost& Host() const;
  /// The library mode of the visit.
  eState Mode() const { return Host().Mode(); }
  /// The press of the primary pointer on the canvas, brought up to date once a frame.
  const CanvasStroke& Stroke();
  /// The current press filled a region; dragging on from here paints.
  void StrokeFilled();
  /// A tap on a region of another colour: its number pulses and its palette button nudges.
  void CueWrongTap(int shapeID, int colorID);

  /// True when a screen point (pixels from the bottom) lies on the palette strip.
  bool IsOnPaletteStrip(platform::Vec2 screenPoint) const;
  /// The region of an id, or nullptr.
  SVGShape* ShapeAt(int shapeID) const;
  /// The active freestyle colour button, or nullptr.
  FreeColorPort* currentFreeColor() const;
  /// The progress file name of this artwork in the current mode.
  std::string ProgressFileName() const;
  /// The high-preset tessellation of a region shape made ahead on worker threads, coloured
  /// by the shape's fill as it is now; false when there is none (tessellate it then).
  bool TakeTessellation(const platform::VectorShape& shape, std::vector<platform::VectorGeometry>& geometry);

 protected:
  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 private:
  ColoringScreenPort* Coloring();
  /// Answers in place of a missing host, after the one log line.
  mutable std::shared_ptr<ColoringHost> detached;
  bool screenMissingLogged = false;
  void SaveProgress();
  /// Whether the player was told that this visit's progress cannot be saved.
  bool unsavedNoticeShown = false;
  bool StartsPainting(platform::Vec2 screenPoint);
  CanvasStroke stroke;
  bool finishedShown = false;
  uint64_t strokeFrame = static_cast<uint64_t>(-1);
  platform::Ref<platform::Component> coloring;
  platform::Ref<platform::Component> freeColor;
  /// Region id -> last position in playerArtdata.coloredShapes, built before CreateShapes.
  std::unordered_map<int, size_t> savedIndex;
  /// Fill and stroke triangles of the region shapes, made before the regions are built.
  std::unordered_map<const platform::VectorShape*, LoadedArtwork::Region> pretessellated;
  /// Leaves the canvas layer out of the camera's drawing until it is put back.
  void ShowCanvas(bool shown);
  void KeepCanvasHidden();
  bool canvasHidden = false;
  platform::EventToken hideToken = 0;
};
