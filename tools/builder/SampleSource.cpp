#include "tools/builder/SampleSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/builder/TileLayerFile.h"

namespace tools::builder {

namespace fs = std::filesystem;

namespace {

// A mistake in a source line; the reader adds the file and line.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Line {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    const std::string& word(std::size_t i, const char* what) const
    {
        if (i >= words.size()) throw SourceError("missing " + std::string(what));
        return words[i];
    }
    const std::string* option(const std::string& key) const
    {
        auto found = options.find(key);
        return found == options.end() ? nullptr : &found->second;
    }
};

Line split(const std::string& text)
{
    Line line;
    // Only whole lines are comments: "#" also starts colours and may be a legend symbol.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') return line;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto equals = token.find('=');
        if (equals != std::string::npos && equals > 0 && !line.words.empty()) line.options[token.substr(0, equals)] = token.substr(equals + 1);
        else line.words.push_back(token);
    }
    return line;
}

template <class T>
T number(const std::string& text, const std::string& what)
{
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw SourceError("bad " + what + " \"" + text + "\"");
    return value;
}

int32_t integer(const std::string& text, const std::string& what) { return number<int32_t>(text, what); }
double real(const std::string& text, const std::string& what) { return number<double>(text, what); }

std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, separator)) out.push_back(piece);
    return out;
}

std::vector<int32_t> integers(const std::string& text, const std::string& what)
{
    std::vector<int32_t> out;
    for (const std::string& piece : pieces(text, ',')) out.push_back(integer(piece, what));
    return out;
}

std::pair<int32_t, int32_t> pairOf(const std::string& text, char separator, const std::string& what)
{
    const auto parts = pieces(text, separator);
    if (parts.size() != 2) throw SourceError("bad " + what + " \"" + text + "\"");
    return {integer(parts[0], what), integer(parts[1], what)};
}

Point pointOf(const std::string& text)
{
    const auto parts = pieces(text, ',');
    if (parts.size() != 2) throw SourceError("bad point \"" + text + "\"");
    return {real(parts[0], "point"), real(parts[1], "point")};
}

bool flag(const Line& line, const std::string& key, bool fallback)
{
    const std::string* value = line.option(key);
    if (!value) return fallback;
    if (*value == "true") return true;
    if (*value == "false") return false;
    throw SourceError("bad " + key + " \"" + *value + "\" (true or false)");
}

int32_t intOption(const Line& line, const std::string& key, int32_t fallback)
{
    const std::string* value = line.option(key);
    return value ? integer(*value, key) : fallback;
}

double realOption(const Line& line, const std::string& key, double fallback)
{
    const std::string* value = line.option(key);
    return value ? real(*value, key) : fallback;
}

// "#rrggbb" (opaque) or "#aarrggbb", as 0xAARRGGBB.
uint32_t colourOf(const std::string& text)
{
    const bool hex = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (text.empty() || text[0] != '#' || !hex || (text.size() != 7 && text.size() != 9)) {
        throw SourceError("bad colour \"" + text + "\" (#rrggbb or #aarrggbb)");
    }
    const uint32_t value = static_cast<uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return text.size() == 7 ? (0xFF000000u | value) : value;
}

uint32_t colourOption(const Line& line, const std::string& key, uint32_t fallback)
{
    const std::string* value = line.option(key);
    return value ? colourOf(*value) : fallback;
}

template <class T>
T& byId(std::vector<T>& items, int32_t id, const std::string& what)
{
    auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.id == id; });
    if (found == items.end()) throw SourceError("unknown " + what + " " + std::to_string(id));
    return *found;
}

void readResource(Resource& r, const Line& line)
{
    r.id = integer(line.word(1, "id"), "id");
    r.name = line.word(2, "name");
    r.atlasID = intOption(line, "atlas", 0);
}

Value attributeValue(const std::string& type, const std::string& text)
{
    if (type == "int") return Value(integer(text, "int"));
    if (type == "number") return Value(real(text, "number"));
    if (type == "bool") return Value(text == "true");
    if (type == "text") return Value(text);
    throw SourceError("unknown attribute type \"" + type + "\" (int, number, bool or text)");
}

void readAnimation(Game& game, const Line& line)
{
    Sprite& sprite = byId(game.sprites, integer(line.word(1, "sprite"), "sprite"), "sprite");
    Animation a;
    a.id = integer(line.word(2, "animation id"), "animation id");
    a.name = line.word(3, "animation name");
    const std::string* frame = line.option("frame");
    if (!frame) throw SourceError("missing frame=<width>x<height>");
    const auto [w, h] = pairOf(*frame, 'x', "frame size");
    a.numFrames = intOption(line, "frames", 1);
    a.across = intOption(line, "across", a.numFrames);
    if (a.numFrames < 1 || a.across < 1 || w < 1 || h < 1) throw SourceError("frames, across and frame sizes must be positive");
    a.down = (a.numFrames + a.across - 1) / a.across;
    a.width = w * a.across;
    a.height = h * a.down;
    if (const std::string* durations = line.option("durations")) a.durations = integers(*durations, "duration");
    a.loop = flag(line, "loop", true);
    a.sync = flag(line, "sync", false);
    if (const std::string* origin = line.option("origin")) std::tie(a.originX, a.originY) = pairOf(*origin, ',', "origin");
    else std::tie(a.originX, a.originY) = std::pair{w / 2, h / 2};
    a.colour = colourOption(line, "colour", a.colour);
    sprite.animations.push_back(std::move(a));
}

void readAnimShape(Game& game, const Line& line, bool circle)
{
    Sprite& sprite = byId(game.sprites, integer(line.word(1, "sprite"), "sprite"), "sprite");
    Animation& animation = byId(sprite.animations, integer(line.word(2, "animation"), "animation"), "animation");
    AnimShape shape;
    shape.id = integer(line.word(3, "shape id"), "shape id");
    const double x = real(line.word(4, "x"), "x"), y = real(line.word(5, "y"), "y");
    shape.shape = circle ? Shape::circle(x, y, real(line.word(6, "radius"), "radius"))
                         : Shape::box(x, y, real(line.word(6, "width"), "width"), real(line.word(7, "height"), "height"));
    shape.sensor = flag(line, "sensor", false);
    shape.friction = realOption(line, "friction", 0);
    shape.restitution = realOption(line, "restitution", 0);
    animation.shapes.push_back(std::move(shape));
}

void readActorType(Game& game, const Line& line)
{
    ActorType t;
    readResource(t, line);
    t.sprite = intOption(line, "sprite", -1);
    if (t.sprite >= 0) byId(game.sprites, t.sprite, "sprite");
    const std::string body = line.option("body") ? *line.option("body") : "static";
    const std::map<std::string, int32_t> bodies = {{"static", 0}, {"kinematic", 1}, {"dynamic", 2}};
    if (!bodies.contains(body)) throw SourceError("bad body \"" + body + "\" (static, kinematic or dynamic)");
    t.bodyType = bodies.at(body);
    const std::string physics = line.option("physics") ? *line.option("physics") : "normal";
    const std::map<std::string, int32_t> modes = {{"normal", 0}, {"simple", 1}, {"minimal", 2}};
    if (!modes.contains(physics)) throw SourceError("bad physics \"" + physics + "\" (normal, simple or minimal)");
    t.physicsMode = modes.at(physics);
    t.groupID = intOption(line, "group", 0);
    t.fixedRotation = flag(line, "fixed-rotation", false);
    t.ignoreGravity = flag(line, "ignore-gravity", false);
    t.friction = realOption(line, "friction", 0);
    t.restitution = realOption(line, "restitution", 0);
    t.mass = realOption(line, "mass", 0);
    t.linearDamping = realOption(line, "linear-damping", 0);
    t.angularDamping = realOption(line, "angular-damping", 0);
    t.isStatic = t.bodyType == 0;
    game.actorTypes.push_back(std::move(t));
}

void readGameLine(Game& game, const Line& line)
{
    const std::string& kind = line.words[0];
    if (kind == "atlas") {
        Atlas& a = game.atlases.emplace_back();
        a.id = integer(line.word(1, "id"), "id");
        a.name = line.word(2, "name");
        a.allScenes = flag(line, "all-scenes", false);
        if (const std::string* members = line.option("members")) a.members = integers(*members, "member");
    } else if (kind == "group") {
        game.groups.push_back({integer(line.word(1, "id"), "id"), line.word(2, "name")});
    } else if (kind == "pair") {
        game.cgroups.push_back({integer(line.word(1, "group"), "group"), integer(line.word(2, "group"), "group")});
    } else if (kind == "shape") {
        CollisionShape& s = game.shapes.emplace_back();
        s.id = integer(line.word(1, "id"), "id");
        for (std::size_t i = 2; i < line.words.size(); ++i) s.points.push_back(pointOf(line.words[i]));
        if (s.points.size() < 3) throw SourceError("a shape needs at least three points");
    } else if (kind == "tileset") {
        Tileset t;
        readResource(t, line);
        if (const std::string* size = line.option("tile")) std::tie(t.tileWidth, t.tileHeight) = pairOf(*size, 'x', "tile size");
        if (const std::string* sheet = line.option("sheet")) std::tie(t.across, t.down) = pairOf(*sheet, 'x', "sheet size");
        t.colour = colourOption(line, "colour", t.colour);
        game.tilesets.push_back(std::move(t));
    } else if (kind == "tile") {
        Tileset& t = byId(game.tilesets, integer(line.word(1, "tileset"), "tileset"), "tileset");
        Tile tile;
        tile.id = integer(line.word(2, "tile id"), "tile id");
        tile.collision = intOption(line, "collision", -1);
        if (tile.collision >= 0) byId(game.shapes, tile.collision, "shape");
        tile.frames = intOption(line, "frame", tile.id);
        if (tile.frames < 0 || tile.frames >= t.across * t.down) throw SourceError("frame " + std::to_string(tile.frames) + " is outside the sheet");
        if (const std::string* durations = line.option("durations")) tile.durations = integers(*durations, "duration");
        if (const std::string* metadata = line.option("metadata")) tile.metadata = *metadata;
        t.tiles.push_back(std::move(tile));
    } else if (kind == "sprite") {
        Sprite s;
        readResource(s, line);
        s.defaultAnimation = intOption(line, "default", 0);
        game.sprites.push_back(std::move(s));
    } else if (kind == "animation") {
        readAnimation(game, line);
    } else if (kind == "box" || kind == "circle") {
        readAnimShape(game, line, kind == "circle");
    } else if (kind == "actortype") {
        readActorType(game, line);
    } else if (kind == "font") {
        Font f;
        readResource(f, line);
        f.size = intOption(line, "size", f.size);
        f.colour = colourOption(line, "colour", f.colour);
        game.fonts.push_back(std::move(f));
    } else if (kind == "sound") {
        Sound s;
        readResource(s, line);
        s.frequency = realOption(line, "tone", s.frequency);
        s.milliseconds = intOption(line, "ms", s.milliseconds);
        s.stream = flag(line, "stream", false);
        s.loop = flag(line, "loop", false);
        s.volume = intOption(line, "volume", s.volume);
        game.sounds.push_back(std::move(s));
    } else if (kind == "background") {
        Background b;
        readResource(b, line);
        if (const std::string* size = line.option("size")) std::tie(b.width, b.height) = pairOf(*size, 'x', "size");
        b.colour = colourOption(line, "colour", b.colour);
        game.backgrounds.push_back(std::move(b));
    } else if (kind == "attribute") {
        game.gameAttributes.emplace_back(line.word(1, "name"), attributeValue(line.word(2, "type"), line.word(3, "value")));
    } else {
        throw SourceError("unknown entry \"" + kind + "\"");
    }
}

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
        scene = &game.scenes.emplace_back();
        scene->id = integer(line.word(1, "id"), "id");
        scene->name = line.word(2, "name");
        if (const std::string* size = line.option("size")) std::tie(scene->width, scene->height) = pairOf(*size, 'x', "scene size");
        if (const std::string* tile = line.option("tile")) std::tie(scene->tileWidth, scene->tileHeight) = pairOf(*tile, 'x', "tile size");
        if (scene->width < 1 || scene->height < 1 || scene->tileWidth < 1 || scene->tileHeight < 1) throw SourceError("sizes must be positive");
        if (const std::string* gravity = line.option("gravity")) {
            const Point g = pointOf(*gravity);
            scene->gravityX = g.x;
            scene->gravityY = g.y;
        }
        if (const std::string* background = line.option("background")) scene->background = SceneColour{.color1 = colourOf(*background)};
        if (const std::string* atlases = line.option("atlases")) scene->atlasMembers = integers(*atlases, "atlas");
    } else if (kind == "layer") {
        Layer& layer = current().layers.emplace_back();
        layer.id = integer(line.word(1, "id"), "id");
        layer.name = line.word(2, "name");
        layer.order = intOption(line, "order", static_cast<int32_t>(scene->layers.size()) - 1);
        layer.opacity = intOption(line, "opacity", 100);
    } else if (kind == "legend") {
        const std::string& symbol = line.word(1, "symbol");
        if (symbol.size() != 1) throw SourceError("a legend symbol is one character");
        const auto [tileset, tile] = pairOf(line.word(2, "<tileset>:<tile>"), ':', "tile reference");
        Tileset& t = byId(game.tilesets, tileset, "tileset");
        byId(t.tiles, tile, "tile");
        legend[symbol[0]] = {.tileset = static_cast<int16_t>(tileset), .tile = static_cast<int16_t>(tile)};
    } else if (kind == "tiles") {
        const int32_t layer = integer(line.word(1, "layer"), "layer");
        byId(current().layers, layer, "layer");
        grid = &scene->tileLayers.emplace_back();
        grid->layerID = layer;
        cells.clear();
        rows = 0;
    } else if (kind == "actor") {
        ActorInstance& a = current().actors.emplace_back();
        a.aid = integer(line.word(1, "id"), "id");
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
    } else {
        throw SourceError("unknown entry \"" + kind + "\"");
    }
}

template <class Handle>
bool readLines(const std::string& text, const std::string& file, std::string& error, Handle handle)
{
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    try {
        while (std::getline(in, raw)) {
            ++number;
            handle(raw);
        }
    } catch (const SourceError& e) {
        error = file + ":" + std::to_string(number) + ": " + e.what();
        return false;
    }
    return true;
}

std::optional<std::string> readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool readGameSource(Game& game, const std::string& text, const std::string& file, std::string& error)
{
    return readLines(text, file, error, [&](const std::string& raw) {
        const Line line = split(raw);
        if (!line.words.empty()) readGameLine(game, line);
    });
}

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

std::optional<Game> readSampleSources(const fs::path& folder, std::string& error)
{
    Game game;
    const fs::path gamePath = folder / "game.txt";
    auto gameText = readText(gamePath);
    if (!gameText) {
        error = gamePath.string() + ": cannot be read";
        return std::nullopt;
    }
    if (!readGameSource(game, *gameText, gamePath.string(), error)) return std::nullopt;

    std::vector<fs::path> scenes;
    std::error_code listError;
    for (const auto& entry : fs::directory_iterator(folder, listError)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("scene-") && entry.path().extension() == ".txt") scenes.push_back(entry.path());
    }
    std::sort(scenes.begin(), scenes.end()); // directory order differs between machines
    for (const fs::path& path : scenes) {
        auto text = readText(path);
        if (!text) {
            error = path.string() + ": cannot be read";
            return std::nullopt;
        }
        if (!readSceneSource(game, *text, path.string(), error)) return std::nullopt;
    }
    return game;
}

} // namespace tools::builder
