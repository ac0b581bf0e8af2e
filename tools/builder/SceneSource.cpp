/*
 * Reads one scene text and appends the scene it describes to the game. readSceneSource lets a
 * callback look at each raw line first: while a tile grid is open the line is taken as a grid row,
 * otherwise it is split into words and options and SceneReader::line passes it to the code for its
 * keyword. The scene entry must come first, and layers must precede the tiles and actors put on
 * them. Actors, regions and joints named by number are collected in the log instead and looked up
 * after the last line, so they may be placed further down. Bad input is raised as a SourceError;
 * on failure the game may already hold part of the scene.
 */
#include "tools/builder/SampleSource.h"

#include <algorithm>
#include <map>

#include "tools/builder/BehaviorSource.h"
#include "tools/builder/GameCheck.h"
#include "tools/builder/SourceLine.h"
#include "tools/builder/TileLayerFile.h"
#include "zorvane/graphics/BlendModes.h"

namespace tools::builder {

using namespace source;

namespace {

// Bounds the memory a mistyped scene size can ask for.
constexpr int64_t MAX_CELLS = 1'000'000;

// A region's outline from the words after its position: "<width>x<height>", circle=<radius>,
// or three or more "<x>,<y>" points, relative to the region's position.
Shape regionShape(const Line& line, std::size_t first)
{
    Shape shape;
    if (const std::string* radius = line.option("circle")) {
        // The circle form takes no positional words after the position, so "circle=16 32x32" is
        // refused instead of one of the two being silently ignored.
        if (line.words.size() > first) throw SourceError("a region is a circle or an outline, not both");
        const double r = real(*radius, "radius");
        shape = Shape::circle(r, r, r);
    } else if (line.words.size() == first + 1 && line.words[first].find('x') != std::string::npos) {
        // A lone word containing an "x" is a size: "32x48" becomes a box 32 wide and 48 high with
        // its corner at the region's position. A lone word without an "x" is read as a point
        // below.
        const auto [w, h] = pairOf(line.words[first], 'x', "region size");
        shape = Shape::box(0, 0, w, h);
    } else {
        if (line.words.size() <= first) throw SourceError("missing region shape (<width>x<height>, circle=<radius> or points)");
        for (std::size_t i = first; i < line.words.size(); ++i) shape.points.push_back(pointOf(line.words[i], "point"));
    }
    // The three forms meet here, so the branches above just have to parse numbers; whether the
    // resulting shape is usable is decided in one place.
    if (auto fault = shapeFault(shape)) throw SourceError(*fault);
    return shape;
}

// Reads what regions and terrain regions have in common. Word 1, the ID, is left to the caller,
// which checks it against its own list first. "region 3 door 64 96 32x48" gives the name "door",
// the position 64,96 and a box of 32 by 48, since the shape starts at word 5.
void readRegion(Region& r, const Line& line)
{
    r.name = line.word(2, "name");
    r.x = integer(line.word(3, "x"), "x");
    r.y = integer(line.word(4, "y"), "y");
    r.shape = regionShape(line, 5);
    r.color = static_cast<int32_t>(colourOption(line, "colour", 0));
}

// Reads the options of all three joint kinds without regard to the kind, so an option that does
// not suit the kind is accepted here. The actor numbers are just parsed; the caller logs them for
// the check at the end.
Joint readJoint(const Line& line)
{
    Joint j;
    j.id = integer(line.word(1, "id"), "id");
    const std::string& kind = line.word(2, "joint kind");
    const std::map<std::string, Joint::Kind> kinds = {{"stick", Joint::Kind::Stick}, {"hinge", Joint::Kind::Hinge}, {"sliding", Joint::Kind::Sliding}};
    if (!kinds.contains(kind)) throw SourceError("bad joint kind \"" + kind + "\" (stick, hinge or sliding)");
    j.kind = kinds.at(kind);
    j.actor1 = integer(line.word(3, "actor"), "actor");
    j.actor2 = integer(line.word(4, "actor"), "actor");
    j.name = textOption(line, "name", "");
    j.collide = flag(line, "collide", false);
    j.damping = realOption(line, "damping", 0);
    j.frequency = realOption(line, "frequency", 0);
    j.limit = flag(line, "limit", false);
    j.motor = flag(line, "motor", false);
    j.lower = realOption(line, "lower", 0);
    j.upper = realOption(line, "upper", 0);
    j.torque = realOption(line, "torque", 0);
    j.force = realOption(line, "force", 0);
    j.speed = realOption(line, "speed", 0);
    // The axis is a direction given as "<x>,<y>".
    if (const std::string* axis = line.option("axis")) {
        const Point a = pointOf(*axis, "axis");
        j.x = a.x;
        j.y = a.y;
    } else {
        j.x = 1; // sliding along x unless told otherwise
    }
    return j;
}

// The scene being read, with the state that spans lines (legend, open tile grid).
struct SceneReader {
    Game& game;
    SourceLog log{};
    // Points into game.scenes and stays null until the scene entry is read. It remains valid
    // because header refuses a second scene, so the list does not grow again while this text is
    // read.
    Scene* scene = nullptr;
    // "." is preset to a default cell, so a legend entry for "." is refused as a duplicate.
    std::map<char, TileCell> legend{{'.', TileCell{}}};
    // Set while a grid is open, that is between a tiles entry and its end line, and null
    // otherwise. It points into scene->tileLayers, which grows with the next tiles entry, and that
    // cannot be read before this grid is closed.
    TileLayer* grid = nullptr;
    // The cells of the open grid row after row, with exactly columns() cells for each finished
    // row.
    std::vector<TileCell> cells{};
    int32_t rows = 0;

    // Counts whole tiles: a width of 650 with tiles of 32 gives 20 columns, and the remaining 10
    // pixels have no cell.
    int32_t columns() const { return scene->tileWidth > 0 ? scene->width / scene->tileWidth : 0; }
    int32_t rowCount() const { return scene->tileHeight > 0 ? scene->height / scene->tileHeight : 0; }

    // Gives the scene, or fails if no scene entry has been read. The entry readers call it before
    // anything else touches the scene, which is why they can use the pointer directly afterwards.
    Scene& current()
    {
        if (!scene) throw SourceError("the file must start with a scene entry");
        return *scene;
    }

    void gridRow(const std::string& text)
    {
        // Trailing blanks and a carriage return are cut, but leading ones stay because position
        // decides the column. In a blank row nothing is found, and npos + 1 wraps to 0, which
        // leaves an empty row.
        const std::string row = text.substr(0, text.find_last_not_of(" \t\r") + 1);
        if (static_cast<int32_t>(row.size()) > columns() || rows >= rowCount()) {
            throw SourceError("tile outside the grid of " + std::to_string(columns()) + " x " + std::to_string(rowCount()) + " cells");
        }
        for (char c : row) {
            auto found = legend.find(c);
            if (found == legend.end()) throw SourceError(std::string("no legend entry for '") + c + "'");
            cells.push_back(found->second);
        }
        // Fills a short row up with default cells, the same as trailing dots. With 5 columns, a
        // third row of 2 symbols brings the list from 10 to 12 cells, and this makes it 15. The
        // product stays small because header limits the whole grid to MAX_CELLS.
        cells.resize(static_cast<std::size_t>((rows + 1) * columns()));
        ++rows;
    }

    // Turns the collected cells into the layer's runs and returns the reader to normal entries. A
    // grid with fewer rows than the scene has is accepted, and just the rows given are passed on.
    void closeGrid()
    {
        grid->runs = runsFromCells(cells);
        grid = nullptr;
    }

    void line(const Line& line);
    void header(const Line& line);
    void layer(const Line& line);
    void actor(const Line& line);
    void attachTo(const Line& line);
    // Every placed actor, region and joint that a value or joint names is in the scene.
    void checkReferences() const;
};

void SceneReader::header(const Line& line)
{
    if (scene) throw SourceError("a file holds one scene");
    const int32_t id = integer(line.word(1, "id"), "id");
    // The ID and the name are checked before the scene is added, as otherwise it would be compared
    // with itself.
    freshId(game.scenes, id, "scene");
    const std::string& name = line.word(2, "name");
    // A scene's name is its key in the save and what a script finds it by.
    freshName(game.scenes, name, "scene", id);
    scene = &game.scenes.emplace_back();
    scene->id = id;
    scene->name = name;
    scene->source = log.place();
    if (const std::string* size = line.option("size")) std::tie(scene->width, scene->height) = pairOf(*size, 'x', "scene size");
    if (const std::string* tile = line.option("tile")) std::tie(scene->tileWidth, scene->tileHeight) = pairOf(*tile, 'x', "tile size");
    // An absent size or tile option leaves the scene's defaults, which have to pass this test as
    // well.
    if (scene->width < 1 || scene->height < 1 || scene->tileWidth < 1 || scene->tileHeight < 1) throw SourceError("sizes must be positive");
    // Multiplied in 64 bits, since 50000 by 50000 cells is 2,500,000,000 and would overflow 32
    // bits before the comparison.
    if (int64_t{columns()} * rowCount() > MAX_CELLS) throw SourceError("the tile grid is larger than " + std::to_string(MAX_CELLS) + " cells");
    if (const std::string* gravity = line.option("gravity")) {
        const Point g = pointOf(*gravity, "gravity");
        scene->gravityX = g.x;
        scene->gravityY = g.y;
    }
    if (const std::string* background = line.option("background")) scene->background = SceneColour{.color1 = colourOf(*background)};
    if (const std::string* atlases = line.option("atlases")) scene->atlasMembers = integers(*atlases, "atlas");
}

void SceneReader::layer(const Line& line)
{
    const int32_t id = integer(line.word(1, "id"), "id");
    freshId(current().layers, id, "layer");
    const std::string& name = line.word(2, "name");
    // Scripts find the layers they draw on and put actors on by name.
    freshName(scene->layers, name, "layer", id);
    Layer& layer = scene->layers.emplace_back();
    layer.id = id;
    layer.name = name;
    layer.source = log.place();
    // The layer is already in the list, hence the "- 1": without an order option the first layer
    // gets 0, the second 1.
    layer.order = intOption(line, "order", static_cast<int32_t>(scene->layers.size()) - 1);
    layer.opacity = intOption(line, "opacity", 100);
    if (const std::string* scroll = line.option("scroll")) {
        const Point s = pointOf(*scroll, "scroll");
        layer.scrollFactorX = s.x;
        layer.scrollFactorY = s.y;
    }
    // The fallback is the layer's own default, so the check below covers both a given and a
    // default blend mode.
    layer.blendmode = textOption(line, "blend", layer.blendmode);
    if (!zorvane::graphics::BlendModes::get(layer.blendmode)) throw SourceError("unknown blend mode \"" + layer.blendmode + "\"");
    layer.visible = flag(line, "visible", true);
    // The presence of an image option is what makes a layer an image background. The fallback -1
    // is therefore not reached, and custom-scroll is read for such layers alone.
    if (line.option("image")) {
        layer.kind = Layer::Kind::ImageBackground;
        layer.resourceID = intOption(line, "image", -1);
        // The result is not used; the call is there to refuse a background the game does not have.
        byId(game.backgrounds, layer.resourceID, "background");
        layer.customScroll = flag(line, "custom-scroll", false);
    }
}

// Places an actor of a type the game already has. The new actor is the last element of the list
// from here on, which is why the count for orderInLayer stops one element before the end.
void SceneReader::actor(const Line& line)
{
    const int32_t id = integer(line.word(1, "id"), "id");
    freshId(current().actors, id, "actor", &ActorInstance::aid);
    ActorInstance& a = scene->actors.emplace_back();
    a.aid = id;
    const std::string& typeName = line.word(2, "actor type");
    auto type = std::find_if(game.actorTypes.begin(), game.actorTypes.end(), [&](const ActorType& t) { return t.name == typeName; });
    if (type == game.actorTypes.end()) throw SourceError("unknown actor type \"" + typeName + "\"");
    a.type = type->id;
    a.name = typeName;
    a.x = integer(line.word(3, "x"), "x");
    a.y = integer(line.word(4, "y"), "y");
    // The default is the ID of the first layer, not index 0. In a scene without layers it is 0,
    // which the lookup below then fails to find.
    a.layer = intOption(line, "layer", scene->layers.empty() ? 0 : scene->layers.front().id);
    const Layer& layer = byId(scene->layers, a.layer, "layer");
    if (layer.kind != Layer::Kind::Interactive) throw SourceError("layer " + std::to_string(a.layer) + " is an image background");
    a.angle = realOption(line, "angle", 0);
    // A value with a comma gives both factors, one without sets them alike: "scale=1,-1" gives x 1
    // and y -1, "scale=2" gives 2 and 2.
    if (const std::string* scale = line.option("scale"); scale && scale->find(',') != std::string::npos) {
        const Point s = pointOf(*scale, "scale");
        a.scaleX = s.x;
        a.scaleY = s.y;
    } else {
        a.scaleX = a.scaleY = realOption(line, "scale", 1);
    }
    // The engine puts each placed actor at the index its order gives within its layer, so the
    // orders of one layer run 0, 1, 2 ... in the order the actors are placed.
    a.orderInLayer = static_cast<int32_t>(std::count_if(scene->actors.begin(), scene->actors.end() - 1,
                                                        [&](const ActorInstance& other) { return other.layer == a.layer; }));
}

// Attaches an entry either to the scene or to one placed actor. Unlike the numbers in joints, the
// actor is looked up at once, so it has to be placed above this line.
void SceneReader::attachTo(const Line& line)
{
    const std::string& target = line.word(1, "scene or actor id");
    if (target == "scene") {
        Scene& s = current();
        attach(game, {"the scene", "scene", &s.snippets, &s.eventSnippetID, true}, line, log);
        return;
    }
    const int32_t id = integer(target, "actor id");
    auto placed = findId(current().actors, id, &ActorInstance::aid);
    if (placed == scene->actors.end()) throw SourceError("no actor " + std::to_string(id) + " placed above");
    // The type is used without a check because actor() took its ID from game.actorTypes. This call
    // comes before the entry is attached to the actor's own list of snippets.
    customise(*placed, *findId(game.actorTypes, placed->type));
    attach(game, {"actor " + std::to_string(id), "actor", &placed->snippets, nullptr, false}, line, log);
}

// Picks the reader by the first word, so the line must have at least one word. An unknown keyword
// is an error, not skipped.
void SceneReader::line(const Line& line)
{
    const std::string& kind = line.words[0];
    if (kind == "scene") {
        header(line);
    } else if (kind == "layer") {
        layer(line);
    } else if (kind == "legend") {
        const std::string& symbol = line.word(1, "symbol");
        // The size is counted in bytes, because a grid row is matched byte by byte; a character
        // that takes several bytes in UTF-8 is refused.
        if (symbol.size() != 1) throw SourceError("a legend symbol is one character");
        if (legend.contains(symbol[0])) throw SourceError("duplicate legend symbol '" + symbol + "'");
        const auto [tileset, tile] = pairOf(line.word(2, "<tileset>:<tile>"), ':', "tile reference");
        // A tile layer stores both IDs in 16 bits, and a negative tileset there means an empty cell.
        if (tileset < 0 || tileset > INT16_MAX || tile < 0 || tile > INT16_MAX) throw SourceError("tile reference out of range (0 to 32767)");
        // The tile is looked up inside its tileset: "3:7" needs a tileset 3 that itself contains a
        // tile 7.
        Tileset& t = byId(game.tilesets, tileset, "tileset");
        byId(t.tiles, tile, "tile");
        legend[symbol[0]] = {.tileset = static_cast<int16_t>(tileset), .tile = static_cast<int16_t>(tile)};
    } else if (kind == "tiles") {
        const int32_t layer = integer(line.word(1, "layer"), "layer");
        if (byId(current().layers, layer, "layer").kind != Layer::Kind::Interactive) {
            throw SourceError("layer " + std::to_string(layer) + " is an image background");
        }
        // One grid per layer: a second tiles entry for the same layer is refused.
        freshId(scene->tileLayers, layer, "tiles for layer", &TileLayer::layerID);
        grid = &scene->tileLayers.emplace_back();
        grid->layerID = layer;
        // Leftovers of the previous grid are dropped here, since closeGrid leaves cells and rows
        // as they were.
        cells.clear();
        rows = 0;
    } else if (kind == "actor") {
        actor(line);
    } else if (kind == "attach") {
        attachTo(line);
    } else if (kind == "region") {
        Region r;
        r.id = integer(line.word(1, "id"), "id");
        // The ID is checked first and the region is added after it has been read completely, so a
        // faulty entry leaves no half-filled region.
        freshId(current().regions, r.id, "region");
        readRegion(r, line);
        scene->regions.push_back(std::move(r));
    } else if (kind == "terrain") {
        TerrainRegion r;
        r.id = integer(line.word(1, "id"), "id");
        freshId(current().terrainRegions, r.id, "terrain region");
        readRegion(r, line);
        r.groupID = intOption(line, "group", 1);
        scene->terrainRegions.push_back(std::move(r));
    } else if (kind == "joint") {
        Joint j = readJoint(line);
        freshId(current().joints, j.id, "joint");
        // The actors may be placed later in the text, so the numbers are logged with this line and
        // looked up by checkReferences.
        log.references.push_back({"actor", j.actor1, log.line});
        // -1 as the second actor means there is none to look up; the first actor has no such
        // exception.
        if (j.actor2 != -1) log.references.push_back({"actor", j.actor2, log.line});
        scene->joints.push_back(std::move(j));
    } else if (kind == "outline") {
        // outline <x,y> <x,y> ...: a solid terrain outline in scene pixels (the first point is
        // its position; the points are relative to it).
        Wireframe& w = current().terrain.emplace_back();
        w.position = pointOf(line.word(1, "point"), "point");
        // Starts again at word 1 so that the first point is part of the outline. "100,50 164,50
        // 164,82" gives the position 100,50 and the points 0,0, 64,0 and 64,32.
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const Point p = pointOf(line.words[i], "point");
            w.points.push_back({p.x - w.position.x, p.y - w.position.y});
        }
    } else {
        throw SourceError("unknown entry \"" + kind + "\"");
    }
}

void SceneReader::checkReferences() const
{
    for (const SourceLog::Reference& r : log.references) {
        // Reference types not tested below count as found here.
        bool found = true;
        if (r.type == "actor") found = findId(scene->actors, r.id, &ActorInstance::aid) != scene->actors.end();
        else if (r.type == "region") found = findId(scene->regions, r.id) != scene->regions.end();
        else if (r.type == "joint") found = findId(scene->joints, r.id) != scene->joints.end();
        // Passes the line of the entry that made the reference, because the log's current line is
        // the last one by now.
        if (!found) throw SourceError("no " + r.type + " " + std::to_string(r.id) + " in this scene", r.line);
    }
}

} // namespace

bool readSceneSource(Game& game, const std::string& text, const std::string& file, std::string& error,
                     std::vector<SceneReference>* sceneReferences)
{
    SceneReader reader{game};
    reader.log.file = file;
    auto use = [&](const std::string& raw) {
        if (reader.grid) {
            // Between tiles and its end line, a line whose single word is "end" closes the grid,
            // so a row cannot spell just that. A row starting with "#" yields no words in
            // plainSplit and thus goes to gridRow as tiles.
            if (plainSplit(raw).words == std::vector<std::string>{"end"}) reader.closeGrid();
            else reader.gridRow(raw);
            return LineUse::Consumed;
        }
        // A legend symbol may be any character, a quote or a bracket too.
        const std::vector<std::string> words = plainSplit(raw).words;
        return !words.empty() && words[0] == "legend" ? LineUse::Plain : LineUse::Entry;
    };
    bool ok = readEntries(text, file, error, use, [&](const Line& line, int number) {
        // Must be set before the entry is read, because references and source places take their
        // line from the log.
        reader.log.line = number;
        reader.line(line);
    });
    // Reaching the end of the text does not close a grid. There is no one line to blame, so the
    // message names the layer.
    if (ok && reader.grid) {
        error = file + ": the tile grid of layer " + std::to_string(reader.grid->layerID) + " has no end line";
        return false;
    }
    if (ok && !reader.scene) {
        error = file + ": no scene entry";
        return false;
    }
    // Comes after the test for a missing scene, since checkReferences uses the scene pointer
    // unchecked.
    if (ok) {
        try {
            reader.checkReferences();
        } catch (const SourceError& e) {
            error = file + ":" + std::to_string(e.line) + ": " + e.what();
            return false;
        }
    }
    // Scene numbers are passed on to the caller after everything else has succeeded.
    if (ok) keepSceneReferences(reader.log, sceneReferences);
    return ok;
}

} // namespace tools::builder
