#include "tools/builder/SampleSource.h"

#include <algorithm>
#include <map>

#include "tools/builder/SourceLine.h"
#include "tools/builder/TileLayerFile.h"

namespace tools::builder {

using namespace source;

namespace {

// Bounds the memory a mistyped scene size can ask for.
constexpr int64_t MAX_CELLS = 1'000'000;

// The scene being read, with the state that spans lines (legend, open tile grid).
struct SceneReader {
    Game& game;
    Scene* scene = nullptr;
    std::map<char, TileCell> legend{{'.', TileCell{}}};
    TileLayer* grid = nullptr;
    std::vector<TileCell> cells{};
    int32_t rows = 0;

    int32_t columns() const { return scene->tileWidth > 0 ? scene->width / scene->tileWidth : 0; }
    int32_t rowCount() const { return scene->tileHeight > 0 ? scene->height / scene->tileHeight : 0; }

    Scene& current()
    {
        if (!scene) throw SourceError("the file must start with a scene entry");
        return *scene;
    }

    void gridRow(const std::string& text)
    {
        const std::string row = text.substr(0, text.find_last_not_of(" \t\r") + 1);
        if (static_cast<int32_t>(row.size()) > columns() || rows >= rowCount()) {
            throw SourceError("tile outside the grid of " + std::to_string(columns()) + " x " + std::to_string(rowCount()) + " cells");
        }
        for (char c : row) {
            auto found = legend.find(c);
            if (found == legend.end()) throw SourceError(std::string("no legend entry for '") + c + "'");
            cells.push_back(found->second);
        }
        cells.resize(static_cast<std::size_t>((rows + 1) * columns()));
        ++rows;
    }

    void closeGrid()
    {
        grid->runs = runsFromCells(cells);
        grid = nullptr;
    }

    void line(const Line& line);
};

void SceneReader::line(const Line& line)
{
    const std::string& kind = line.words[0];
    if (kind == "scene") {
        if (scene) throw SourceError("a file holds one scene");
        const int32_t id = integer(line.word(1, "id"), "id");
        freshId(game.scenes, id, "scene");
        scene = &game.scenes.emplace_back();
        scene->id = id;
        scene->name = line.word(2, "name");
        if (const std::string* size = line.option("size")) std::tie(scene->width, scene->height) = pairOf(*size, 'x', "scene size");
        if (const std::string* tile = line.option("tile")) std::tie(scene->tileWidth, scene->tileHeight) = pairOf(*tile, 'x', "tile size");
        if (scene->width < 1 || scene->height < 1 || scene->tileWidth < 1 || scene->tileHeight < 1) throw SourceError("sizes must be positive");
        if (int64_t{columns()} * rowCount() > MAX_CELLS) throw SourceError("the tile grid is larger than " + std::to_string(MAX_CELLS) + " cells");
        if (const std::string* gravity = line.option("gravity")) {
            const Point g = pointOf(*gravity, "gravity");
            scene->gravityX = g.x;
            scene->gravityY = g.y;
        }
        if (const std::string* background = line.option("background")) scene->background = SceneColour{.color1 = colourOf(*background)};
        if (const std::string* atlases = line.option("atlases")) scene->atlasMembers = integers(*atlases, "atlas");
    } else if (kind == "layer") {
        const int32_t id = integer(line.word(1, "id"), "id");
        freshId(current().layers, id, "layer");
        Layer& layer = scene->layers.emplace_back();
        layer.id = id;
        layer.name = line.word(2, "name");
        layer.order = intOption(line, "order", static_cast<int32_t>(scene->layers.size()) - 1);
        layer.opacity = intOption(line, "opacity", 100);
    } else if (kind == "legend") {
        const std::string& symbol = line.word(1, "symbol");
        if (symbol.size() != 1) throw SourceError("a legend symbol is one character");
        if (legend.contains(symbol[0])) throw SourceError("duplicate legend symbol '" + symbol + "'");
        const auto [tileset, tile] = pairOf(line.word(2, "<tileset>:<tile>"), ':', "tile reference");
        // A tile layer stores both IDs in 16 bits, and a negative tileset there means an empty cell.
        if (tileset < 0 || tileset > INT16_MAX || tile < 0 || tile > INT16_MAX) throw SourceError("tile reference out of range (0 to 32767)");
        Tileset& t = byId(game.tilesets, tileset, "tileset");
        byId(t.tiles, tile, "tile");
        legend[symbol[0]] = {.tileset = static_cast<int16_t>(tileset), .tile = static_cast<int16_t>(tile)};
    } else if (kind == "tiles") {
        const int32_t layer = integer(line.word(1, "layer"), "layer");
        byId(current().layers, layer, "layer");
        freshId(scene->tileLayers, layer, "tiles for layer", &TileLayer::layerID);
        grid = &scene->tileLayers.emplace_back();
        grid->layerID = layer;
        cells.clear();
        rows = 0;
    } else if (kind == "actor") {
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
        a.layer = intOption(line, "layer", scene->layers.empty() ? 0 : scene->layers.front().id);
        byId(scene->layers, a.layer, "layer");
        a.angle = realOption(line, "angle", 0);
        a.scaleX = a.scaleY = realOption(line, "scale", 1);
    } else if (kind == "terrain") {
        // terrain <x,y> <x,y> ...: a solid outline in scene pixels (the first point is its
        // position; the points are relative to it).
        Wireframe& w = current().terrain.emplace_back();
        w.position = pointOf(line.word(1, "point"));
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const Point p = pointOf(line.words[i]);
            w.points.push_back({p.x - w.position.x, p.y - w.position.y});
        }
    } else if (kind == "region") {
        // region <id> <name> <x> <y> <width>x<height>
        Region& r = current().regions.emplace_back();
        r.id = integer(line.word(1, "id"), "id");
        r.name = line.word(2, "name");
        r.x = integer(line.word(3, "x"), "x");
        r.y = integer(line.word(4, "y"), "y");
        const auto [width, height] = pairOf(line.word(5, "size"), 'x', "size");
        r.shape = Shape::box(0, 0, width, height);
    } else if (kind == "joint") {
        // joint <id> stick|hinge <actor> <actor or -1>
        Joint& j = current().joints.emplace_back();
        j.id = integer(line.word(1, "id"), "id");
        const std::string& jointKind = line.word(2, "kind");
        j.kind = jointKind == "hinge" ? Joint::Kind::Hinge : Joint::Kind::Stick;
        j.actor1 = integer(line.word(3, "actor"), "actor");
        j.actor2 = integer(line.word(4, "actor"), "actor");
    } else {
        throw SourceError("unknown entry \"" + kind + "\"");
    }
}

} // namespace

bool readSceneSource(Game& game, const std::string& text, const std::string& file, std::string& error)
{
    SceneReader reader{game};
    const bool ok = readLines(text, file, error, [&](const std::string& raw) {
        if (reader.grid) {
            if (split(raw).words == std::vector<std::string>{"end"}) reader.closeGrid();
            else reader.gridRow(raw);
            return;
        }
        const Line line = split(raw);
        if (!line.words.empty()) reader.line(line);
    });
    if (ok && reader.grid) {
        error = file + ": the tile grid of layer " + std::to_string(reader.grid->layerID) + " has no end line";
        return false;
    }
    if (ok && !reader.scene) {
        error = file + ": no scene entry";
        return false;
    }
    return ok;
}

} // namespace tools::builder
