#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zorvane/lang/Value.h"

// An in-memory description of a whole game: what its data files, images, fonts and sounds hold.
// Tests fill one field by field (every default is what a plain record holds) and hand it to the
// writers in DataFiles.h, TileLayerFile.h or AssetFolder.h:
//
//   tools::builder::Game game;
//   tools::builder::Sprite& hero = game.sprites.emplace_back();
//   hero.id = 1; hero.name = "Hero";
//   hero.animations.push_back({.name = "Idle", .width = 64, .across = 2, .numFrames = 2, .durations = {100, 100}});
//   tools::builder::ActorType& type = game.actorTypes.emplace_back();
//   type.id = 0; type.name = "Hero"; type.sprite = 1;
//   tools::builder::Scene& scene = game.scenes.emplace_back();   // id 0, 320 x 480, 32-pixel tiles
//   scene.layers.push_back({.id = 1, .name = "Main"});
//   scene.tileLayers.push_back({.layerID = 1, .runs = {{.tileset = 2, .tile = 0, .length = 10}}});
//   auto bytes = tools::builder::gameFile(game);                  // one file in memory, or:
//   tools::builder::writeAssetFolder(game, dir / "assets");      // the whole asset folder
//
// Pixel sizes are at asset scale 1 with y pointing down. Colours are 0xAARRGGBB. Images are drawn
// by the builder from each resource's `colour`, so a description never needs image files.
namespace tools::builder {

using zorvane::lang::Value;

struct Point {
    double x = 0;
    double y = 0;
};

// The file and line a text source gave an entry on, so that a later entry of the same name can
// point at it; empty in a description built in code.
struct SourcePlace {
    std::string file{};
    int line = 0;
};

// A circle (centre and radius) or a polygon (its points, in order).
struct Shape {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Point position{};
    double radius = 0;
    std::vector<Point> points{};

    static Shape circle(double x, double y, double radius) { return {Kind::Circle, {x, y}, radius, {}}; }
    static Shape box(double x, double y, double width, double height)
    {
        return {Kind::Polygon, {}, 0, {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
    }
};

struct Resource {
    int32_t id = 0;
    std::string name{};
    int32_t atlasID = 0;
    std::string description{};
    SourcePlace source{};
};

// One attribute value of a behaviour placement.
struct Property {
    int32_t id = 0;
    std::string type{};
    Value value{};
};

// A behaviour attached to an actor type, a placed actor or a scene.
struct Snippet {
    int32_t id = 0;
    bool enabled = true;
    std::vector<Property> properties{};
};

struct AnimShape {
    int32_t id = 0;
    std::string name{};
    Shape shape{};
    double density = 1;
    double friction = 0;
    double restitution = 0;
    int32_t groupID = -1;
    bool sensor = false;
};

// The way a row of spike teeth points: its tips along that edge of its part.
enum class SpikeWay { Up, Right, Down, Left };
// The teeth's colour where an animation names none.
inline constexpr uint32_t SPIKE_COLOUR = 0xFFC03030;
// The lit marks' colour where an animation names none: the gold of what is still to come.
inline constexpr uint32_t MARK_COLOUR = 0xFFFFD23C;
// A spent mark's colour: dark, so a spent one reads as put out beside the lit ones.
inline constexpr uint32_t SPENT_MARK_COLOUR = 0xFF2A2226;
// The side of the tap mark, in pixels at asset scale 1, and its colours.
inline constexpr int32_t TAP_MARK_SIZE = 14;
inline constexpr uint32_t TAP_MARK_COLOUR = 0xFFFFE23A;
inline constexpr uint32_t TAP_MARK_RIM = 0xFF202020;

// One strip of frames: `width` x `height` is the whole strip, `across` x `down` frames.
struct Animation {
    int32_t id = 0;
    std::string name{};
    int32_t width = 32;
    int32_t height = 32;
    int32_t across = 1;
    int32_t down = 1;
    int32_t numFrames = 1;
    std::vector<int32_t> durations{};
    bool loop = true;
    bool sync = false;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t version = 0;
    std::vector<AnimShape> shapes{};
    uint32_t colour = 0xFF808080;
    // One colour per frame instead of `colour`, when the frames differ by their colour alone (a
    // look lit at first that settles dark): such frames carry no moving mark.
    std::vector<uint32_t> frameColours{};
    // What is drawn into each frame: one of artLooks() (Pictures.h), a text in the DejaVu face,
    // and the colour of the text and of the look's details (dark or light by the fill when unset).
    std::string look = "panel";
    std::string label{};
    std::optional<uint32_t> ink{};
    // The part of each frame the look and label fill (x, y, width, height at asset scale 1); the
    // rest of the frame stays see-through. Empty: the whole frame.
    std::optional<std::array<int32_t, 4>> art{};
    // One part per frame, when the frames put the look in different places (a hazard drawn where
    // its contact shape lies in each frame); an empty entry leaves that frame see-through. Empty:
    // every frame uses `art`.
    std::vector<std::optional<std::array<int32_t, 4>>> frameArt{};
    // The part of each frame the label is set in, and its colour, when they are not the art part
    // and the ink: a sign over a price, or a hint in light text beside a figure with dark eyes.
    std::optional<std::array<int32_t, 4>> labelPart{};
    std::optional<uint32_t> labelInk{};
    // A rim around the label's letters in this colour: light letters that read on any ground.
    std::optional<uint32_t> labelEdge{};
    // The first and the last frame that show the label: a word that appears once the frames before
    // it have run, or that goes while the look it is on stays, in the frames after it.
    int32_t labelFrom = 0;
    int32_t labelTo = std::numeric_limits<int32_t>::max();
    // The label's type size in percent of its part's height (narrowed further when the text is too
    // wide): a letter on a thin bar may fill more of it than the usual 70.
    int32_t labelSize = 70;
    // The width of the label's letters in percent of the face's own: narrowed, tall digits fit
    // a part as narrow as the end card's 9 px digit places.
    int32_t labelWidth = 100;
    // The label in the face's bold weight: a figure that reads as the main one where it stands.
    bool labelBold = false;
    // Rows of teeth laid over the look in parts of every frame, so that the part of a thing that
    // kills reads apart from the part that does not: each part (x, y, width, height at asset
    // scale 1) and the way its teeth point, in `spikeColour`.
    struct Spikes {
        std::array<int32_t, 4> part{};
        SpikeWay way = SpikeWay::Up;
    };
    std::vector<Spikes> spikes{};
    uint32_t spikeColour = SPIKE_COLOUR;
    // A small picture laid over the look in the ink, under the label: one of artIcons()
    // (Pictures.h), such as a padlock on what a tap cannot open yet; in `iconPart` of each frame
    // (x, y, width, height at asset scale 1; the art part when not given). Empty: none.
    std::string icon{};
    std::optional<std::array<int32_t, 4>> iconPart{};
    // A row of round marks laid over the look in one part of every frame, the first `spent` of
    // them dark and the others lit in `markColour`: how much of something a form has left, such
    // as the hits a boss still takes.
    struct Marks {
        std::array<int32_t, 4> part{};
        int32_t count = 0;
        int32_t spent = 0;
    };
    std::optional<Marks> marks{};
    uint32_t markColour = MARK_COLOUR;
    // The one mark that every thing a player taps in a level wears, and nothing else: a bright
    // tap mark (a fingertip's dot and two ripples) TAP_MARK_SIZE pixels a side, its top-left
    // corner at `tapAt` (asset scale 1) or, when unset, in the top-right corner of the art part.
    bool tapMark = false;
    std::optional<std::array<int32_t, 2>> tapAt{};
    // Cracks drawn over the look: a thing that breaks when he lands on it or taps it shows it
    // before it gives way.
    bool cracks = false;
    // The hero's face (his colour with his eyes, as his own figure draws them) peeking out of
    // this part: a hole that holds him shows that he is in it.
    std::optional<std::array<int32_t, 4>> face{};
    uint32_t faceColour = 0xFF3A8FD8;
    // The image file keeps only the strip's drawn pixels, with their place in the strip: a frame
    // that is mostly see-through (a small picture kept at a fixed place in a large frame) costs no
    // memory or texture for its empty part.
    bool trim = false;
    SourcePlace source{};
};

struct Sprite : Resource {
    int32_t defaultAnimation = 0;
    bool readableImages = false;
    std::vector<Animation> animations{};
};

struct ActorType : Resource {
    int32_t sprite = -1;
    int32_t bodyType = 0;
    int32_t physicsMode = 0;
    int32_t groupID = 0;
    int32_t eventSnippetID = -1;
    double angularDamping = 0;
    double linearDamping = 0;
    double friction = 0;
    double restitution = 0;
    double mass = 0;
    double inertia = 0;
    bool autoScale = true;
    bool continuous = false;
    bool fixedRotation = false;
    bool ignoreGravity = false;
    bool pausable = true;
    bool isStatic = false;
    std::vector<Snippet> snippets{};
};

struct Tile {
    int32_t id = 0;
    int32_t collision = -1; // tile collision shape ID; -1 for none
    std::string metadata{};
    std::vector<int32_t> durations{};
    int32_t frames = 0; // frame index in the sheet
    int32_t order = 0;
    int32_t autotile = -1;
    std::vector<int32_t> autotileMerge{};
};

struct Tileset : Resource {
    int32_t across = 1;
    int32_t down = 1;
    int32_t tileWidth = 32;
    int32_t tileHeight = 32;
    bool readableImages = false;
    std::vector<Tile> tiles{};
    uint32_t colour = 0xFF6B4F2A;
};

// A bitmap font rasterised from `face` (a font file) at `size` pixels per em at scale 1.
struct Font : Resource {
    std::string face = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    int32_t size = 16;
    std::string alphabet{}; // empty: printable ASCII
    bool readableImages = false;
    bool prerendered = true;
    uint32_t colour = 0xFFFFFFFF;
};

// A generated tone: an effect under "assets/sfx", or streamed music under "assets/music". It
// plays `frequency` (gliding to `sweepTo` when that is set), or the `notes` one after another
// in equal shares of the length (0 is a rest); `wave` is "sine", "square", "triangle", "saw"
// or "noise".
struct Sound : Resource {
    bool loop = false;
    bool stream = false;
    int32_t pan = 0;
    int32_t volume = 100;
    std::string type = "OGG";
    double frequency = 440;    // Hz
    int32_t milliseconds = 200;
    std::string wave = "sine";
    std::vector<double> notes{}; // Hz
    double sweepTo = 0;          // Hz; 0 keeps the tone
};

struct Background : Resource {
    int32_t width = 320;
    int32_t height = 480;
    int32_t numFrames = 1;
    std::vector<int32_t> durations{};
    bool readableImages = false;
    bool repeats = false;
    bool resized = false;
    double xParallaxFactor = 1;
    double yParallaxFactor = 1;
    double xVelocity = 0;
    double yVelocity = 0;
    uint32_t colour = 0xFF203040;
};

struct CollisionShape {
    int32_t id = 0;
    std::vector<Point> points{};
};

struct Atlas {
    int32_t id = 0;
    std::string name{};
    std::vector<int32_t> members{};
    bool allScenes = false;
};

struct Corners {
    Point topLeft{};
    Point topRight{};
    Point bottomLeft{};
    Point bottomRight{};
};

struct AutotileFormat {
    int32_t id = 0;
    std::string name{};
    int32_t across = 1;
    int32_t down = 1;
    std::vector<Corners> corners{};
    std::vector<int32_t> flags{};
};

struct CollisionGroup {
    int32_t id = 0;
    std::string name{};
    SourcePlace source{};
};

struct CollisionPair {
    int32_t group1 = 0;
    int32_t group2 = 0;
};

struct AttributeDef {
    int32_t id = 0;
    std::string name{};
    std::string fullname{};
    std::string type{};
    Value defaultValue{};
    std::string description{};
    std::string dropdown{};
    bool hidden = false;
    int32_t order = 0;
};

struct BehaviorDef {
    int32_t id = 0;
    std::string name{};
    std::string classname{};
    std::string type = "actor"; // "actor" or "scene"
    bool attachedEvent = false;
    std::string description{};
    std::string packageName{};
    bool design = true;
    int32_t drawOrder = 0;
    int32_t actorID = -1;
    int32_t sceneID = -1;
    std::vector<AttributeDef> attributes{};
};

// A scene layer: interactive (holds actors and tiles) or an image background.
struct Layer {
    enum class Kind { Interactive, ImageBackground };
    Kind kind = Kind::Interactive;
    int32_t id = 0;
    std::string name{};
    int32_t order = 0;
    int32_t opacity = 100; // percent
    std::string blendmode = "normal";
    double scrollFactorX = 1;
    double scrollFactorY = 1;
    bool visible = true;
    bool locked = false;
    int32_t color = 0;       // interactive layers
    int32_t resourceID = -1; // image backgrounds
    bool customScroll = false;
    SourcePlace source{};
};

// The scene's background colour: one colour, or a gradient from color1 to color2.
struct SceneColour {
    uint32_t color1 = 0xFF000000;
    std::optional<uint32_t> color2{}; // set for a gradient
};

struct ActorInstance {
    int32_t aid = 0;  // element ID within the scene
    int32_t type = 0; // actor type resource ID
    std::string name{};
    int32_t x = 0;
    int32_t y = 0;
    int32_t layer = 0; // layer ID
    int32_t orderInLayer = 0;
    double angle = 0;
    double scaleX = 1;
    double scaleY = 1;
    int32_t groupID = -1;
    bool customized = false;
    std::vector<Snippet> snippets{};
};

struct Region {
    int32_t id = 0;
    std::string name{};
    int32_t color = 0;
    int32_t x = 0;
    int32_t y = 0;
    Shape shape{};
};

struct TerrainRegion : Region {
    int32_t groupID = 0;
};

struct Wireframe {
    Point position{};
    std::vector<Point> points{};
};

struct Joint {
    enum class Kind { Stick, Hinge, Sliding };
    Kind kind = Kind::Stick;
    int32_t id = 0;
    std::string name{};
    int32_t actor1 = 0;
    int32_t actor2 = 0;
    bool collide = false;
    double damping = 0;   // stick
    double frequency = 0; // stick
    bool limit = false;
    bool motor = false;
    double lower = 0;
    double upper = 0;
    double torque = 0; // hinge
    double force = 0;  // sliding
    double speed = 0;
    double x = 0; // sliding axis
    double y = 0;
};

// Consecutive cells, in row-major order, with the same content. A negative tile or a tileset of
// -1 is an empty cell.
struct TileRun {
    int16_t autotile = 0;
    int16_t tileset = -1;
    int16_t tile = -1;
    int16_t length = 1;
};

// The tiles of one interactive layer, as the raw tile-layer file stores them.
struct TileLayer {
    int32_t layerID = 0;
    std::vector<TileRun> runs{};
};

struct Scene {
    int32_t id = 0;
    std::string name{};
    std::string description{};
    int32_t width = 320;
    int32_t height = 480;
    int32_t tileWidth = 32;
    int32_t tileHeight = 32;
    int32_t tileDepth = 0;
    double gravityX = 0;
    double gravityY = 0;
    int32_t eventSnippetID = -1;
    std::string format{};
    std::string revision{};
    std::string type{};
    int32_t savecount = 0;
    int32_t extendedX = 0;
    int32_t extendedY = 0;
    int32_t extendedWidth = 0; // 0: the scene's width
    int32_t extendedHeight = 0;
    bool retainAtlases = false;
    std::vector<int32_t> atlasMembers{};
    std::optional<SceneColour> background{};
    std::vector<Layer> layers{};
    std::vector<ActorInstance> actors{};
    std::vector<Joint> joints{};
    std::vector<Region> regions{};
    std::vector<TerrainRegion> terrainRegions{};
    std::vector<Wireframe> terrain{};
    std::vector<Snippet> snippets{};
    // One block each in the raw tile-layer file; the scene record's depth is their count.
    std::vector<TileLayer> tileLayers{};
    SourcePlace source{};
};

// A picture a script loads by file name from the data folder: a soft mask, opaque in its middle
// and clearing towards its border, for cutting a lit hole into a dark overlay.
struct DataImage {
    std::string file{};
    int32_t width = 0;
    int32_t height = 0;
};

// The program's icon (GameIcon.h): the first frame of a sprite's animation on a plate of `colour`.
struct GameIcon {
    int32_t sprite = 0;
    int32_t animation = 0;
    uint32_t colour = 0xFFFFFFFF;
};

struct Game {
    std::vector<CollisionShape> shapes{};
    std::vector<Atlas> atlases{};
    std::vector<AutotileFormat> autotileFormats{};
    std::vector<CollisionGroup> groups{};
    std::vector<CollisionPair> cgroups{};
    std::vector<std::pair<std::string, Value>> gameAttributes{};

    std::vector<Background> backgrounds{};
    std::vector<Sound> sounds{};
    std::vector<Tileset> tilesets{};
    std::vector<ActorType> actorTypes{};
    std::vector<Sprite> sprites{};
    std::vector<Font> fonts{};
    // Resource IDs in the order resources.mbs lists them, for data whose order matters (the
    // catalogue lets a later resource take a shared name). Resources not named here follow in
    // the kind order.
    std::vector<int32_t> resourceOrder{};

    std::vector<BehaviorDef> behaviors{};
    std::vector<Scene> scenes{};
    // Written to "data/<file>" as they are, whatever the asset scale.
    std::vector<DataImage> dataImages{};
    // Written to "icons/<size>x<size>.png" at every size of iconSizes() when set.
    std::optional<GameIcon> icon{};

    // The engine's built-in font, "graphics/default-font.fnt" and ".png", drawn at scale 1 only.
    Font defaultFont = builtInFont();

    static Font builtInFont()
    {
        Font font{};
        font.id = -1;
        font.size = 12;
        return font;
    }
};

} // namespace tools::builder
