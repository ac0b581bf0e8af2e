/*
 * Turns the text of a sample's source files into a Game, one line at a time. readSampleSources
 * joins game.txt and the types- files into one list, and a single GameReader sends each entry to
 * its parser by the line's first word. Entries find one another by id in the Game built so far, so
 * an entry has to come after the ones it names. Parsers report a bad line by throwing SourceError,
 * while the reading functions return false or nothing with the error text filled in. Scenes are
 * read after that, and references to scenes are checked last, when every scene is known.
 */
#include "tools/builder/SampleSource.h"

#include <algorithm>
#include <map>

#include "tools/builder/BehaviorSource.h"
#include "tools/builder/GameCheck.h"
#include "tools/builder/Pictures.h"
#include "tools/builder/SourceLine.h"
#include "tools/builder/SourceValue.h"
#include "zorvane/lang/ReadFile.h"

namespace tools::builder {

namespace fs = std::filesystem;
using namespace source;

namespace {

// No strip has more frames across or in all than an image has pixels a side; bounding them first
// keeps the row count's arithmetic in range.
constexpr int32_t MAX_SIDE = platform::image::PixelImage::MAX_SIDE;

// The key the engine finds a resource of `kind` by: sprites have a table of their own, under
// "Sprite_" + name; the other kinds share one.
std::string nameKey(const std::string& kind, const std::string& name) { return (kind == "sprite" ? "Sprite_" : "") + name; }

// Refuses a name that a resource already has under the same key. The engine's table keeps the
// later of the two, and the sources' own lookups (a placed actor's type, a value naming an actor
// type, a sound or a font) would take the earlier: each side would quietly get the wrong one.
void freshResourceName(const Game& game, const std::string& kind, const Resource& r)
{
    // Because the prefix is part of the key, a sprite "hero" and a sound "hero" can live side by
    // side, but a sprite "hero" and a sound named "Sprite_hero" collide. This depends on the kind
    // being spelled exactly "sprite", both by the caller and by forEachResource.
    const std::string key = nameKey(kind, r.name);
    std::string holder;
    const Resource* first = nullptr;
    forEachResource(game, [&](const char* otherKind, const Resource& other) {
        // The visit goes on after a match, so the test of `first` keeps the earliest holder for
        // the message.
        if (first || nameKey(otherKind, other.name) != key) return;
        holder = otherKind + std::string(" ") + std::to_string(other.id);
        first = &other;
    });
    if (first) throw SourceError(twinNameFault(r.name, holder, first->source, kind + " " + std::to_string(r.id)));
}

// Fills in what resources of every kind have in common: id, name, source place and atlas. It has
// to run before the caller adds `r` to the game, since both uniqueness checks look through what
// the game already holds and would otherwise find `r` itself. The kind is used for the name key
// and for the error text.
void readResource(const Game& game, Resource& r, const std::string& kind, const Line& line, const SourcePlace& place)
{
    r.id = integer(line.word(1, "id"), "id");
    // Resources of every kind share one catalogue, where a second record would replace the first.
    const std::vector<int32_t> taken = resourceIds(game);
    if (std::find(taken.begin(), taken.end(), r.id) != taken.end()) throw SourceError("duplicate resource " + std::to_string(r.id));
    r.name = line.word(2, "name");
    // The place is kept with the resource so that a later twin of its name can be reported
    // together with where the first one stands.
    r.source = place;
    freshResourceName(game, kind, r);
    // Without atlas= the resource belongs to atlas 0.
    r.atlasID = intOption(line, "atlas", 0);
}

// An initial game attribute: `attribute <name> <kind> <value>`.
std::pair<std::string, Value> gameAttribute(const Line& line)
{
    // The declared type decides which kind of Value is built, so `attribute lives int 3` and
    // `attribute lives number 3` go through different parsers. Text that doesn't suit its type is
    // refused and not converted.
    const std::string& name = line.word(1, "name");
    const std::string& kind = line.word(2, "type");
    const std::string& text = line.word(3, "value");
    // Word 0 is the entry's own keyword, so a full line has four words. `attribute title text
    // Hello World` has five and is refused at "World"; with quotes around the text it is one word.
    if (line.words.size() > 4) throw SourceError("unexpected \"" + line.words[4] + "\" (a text with spaces goes in quotes)");
    if (kind == "int") return {name, Value(integer(text, "int"))};
    if (kind == "number") return {name, Value(real(text, "number"))};
    if (kind == "bool") {
        if (text != "true" && text != "false") throw SourceError("bad bool \"" + text + "\" (true or false)");
        return {name, Value(text == "true")};
    }
    if (kind == "text") return {name, Value(text)};
    if (kind == "list" || kind == "map") {
        Value value = literal(text, kind);
        // The literal's own form decides what it parses to, so the result is compared with the
        // declared type: a value written as a list under `map` is refused here.
        if (kind == "list" ? !value.isList() : !value.isMap()) throw SourceError("a " + kind + " attribute is written " + (kind == "list" ? "[ ... ]" : "{ ... }"));
        return {name, value};
    }
    throw SourceError("unknown attribute type \"" + kind + "\" (int, number, bool, text, list or map)");
}

// How a sprite's animations are drawn unless an animation says otherwise.
struct Look {
    std::string look = "panel";
    std::string label;
    // The three colours are optional so that "not given" stays apart from every real colour, 0
    // included.
    std::optional<uint32_t> ink;
    std::optional<uint32_t> labelInk;
    std::optional<uint32_t> labelEdge;
    bool tapMark = false;
    bool cracks = false;
};

// Builds a look from the line's options, taking from `fallback` whatever the line leaves out. It
// serves two levels: a sprite's line falls back on the defaults of Look, and an animation's line
// falls back on its sprite's look. A new member of Look has to be carried over here, or animations
// lose the sprite's setting.
Look lookOf(const Line& line, const Look& fallback)
{
    Look look;
    look.look = choiceOption(line, "look", artLooks(), fallback.look);
    look.label = textOption(line, "label", fallback.label);
    look.ink = fallback.ink;
    // The option is looked for first because colourOption takes a plain number as its default,
    // which could not pass on a fallback that is unset. The same goes for the two label colours
    // below.
    if (line.option("ink")) look.ink = colourOption(line, "ink", 0);
    look.labelInk = fallback.labelInk;
    if (line.option("label-ink")) look.labelInk = colourOption(line, "label-ink", 0);
    look.labelEdge = fallback.labelEdge;
    if (line.option("label-edge")) look.labelEdge = colourOption(line, "label-edge", 0);
    look.tapMark = flag(line, "tap-mark", fallback.tapMark);
    look.cracks = flag(line, "cracks", fallback.cracks);
    return look;
}

// `text` as x,y,<width>x<height>: a part of a frame of w x h, for option `name`.
std::array<int32_t, 4> partOf(const std::string& text, const std::string& name, int32_t w, int32_t h)
{
    // Splits at the second comma: "4,8,16x24" becomes "4,8" for the place and "16x24" for the
    // size. With no comma at all, the inner find gives npos, npos + 1 wraps to 0, and the outer
    // find again gives npos, so such text is refused as well.
    const std::size_t second = text.find(',', text.find(',') + 1);
    if (second == std::string::npos) throw SourceError(name + " is <x>,<y>,<width>x<height>");
    const auto [x, y] = pairOf(text.substr(0, second), ',', name + " place");
    const auto [pw, ph] = pairOf(text.substr(second + 1), 'x', name + " size");
    // The sums are made in 64 bits, since a large x plus a large width could overflow int32_t and
    // slip past the comparison. A part may touch the frame's edge: in a frame 32 wide, x 16 with
    // width 16 is accepted and x 17 is not.
    if (x < 0 || y < 0 || pw < 1 || ph < 1 || int64_t{x} + pw > w || int64_t{y} + ph > h) throw SourceError(name + " must lie inside the frame");
    return std::array<int32_t, 4>{x, y, pw, ph};
}

// Option `name` as x,y,<width>x<height>: a part of a frame of w x h; empty when the line has none.
std::optional<std::array<int32_t, 4>> framePart(const Line& line, const std::string& name, int32_t w, int32_t h)
{
    const std::string* part = line.option(name);
    if (!part) return std::nullopt;
    return partOf(*part, name, w, h);
}

// The items of an option's list, separated by ";".
std::vector<std::string> listItems(const std::string& list)
{
    std::vector<std::string> items;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(';', start);
        // Empty items are kept: "a;;b" gives three items, the middle one empty, and a trailing ";"
        // adds an empty last one. The callers' parsers then refuse them, so a stray separator is
        // an error and not silently dropped.
        items.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return items;
        start = end + 1;
    }
}

// Option art-frames: one part of a frame of w x h for each of the `frames` frames, separated by
// ";", "-" for a frame that shows nothing; empty when the line has none.
std::vector<std::optional<std::array<int32_t, 4>>> frameParts(const Line& line, int32_t w, int32_t h, int32_t frames)
{
    std::vector<std::optional<std::array<int32_t, 4>>> parts;
    const std::string* list = line.option("art-frames");
    if (!list) return parts;
    for (const std::string& item : listItems(*list)) {
        // "-" still takes up a place in the list, so that item i stays with frame i. For three
        // frames, "0,0,16x16;-;16,0,16x16" leaves the middle one without a part.
        if (item == "-") parts.emplace_back();
        else parts.emplace_back(partOf(item, "art-frames", w, h));
    }
    // Since frames is at least 1 by the time this is called, a list that was given is never empty,
    // and an empty result can only mean that the option is absent.
    if (parts.size() != static_cast<std::size_t>(frames)) throw SourceError("art-frames gives one part for each frame");
    return parts;
}

// Option spikes: rows of teeth over parts of a frame of w x h, separated by ";", each
// x,y,<width>x<height> and then, after a comma, the way its teeth point (up when not given).
std::vector<Animation::Spikes> spikeRows(const Line& line, int32_t w, int32_t h)
{
    std::vector<Animation::Spikes> rows;
    const std::string* list = line.option("spikes");
    if (!list) return rows;
    static const std::vector<std::pair<std::string, SpikeWay>> WAYS = {
        {"up", SpikeWay::Up}, {"right", SpikeWay::Right}, {"down", SpikeWay::Down}, {"left", SpikeWay::Left}};
    // Each item is taken by copy because the direction is cut off its end below.
    for (std::string item : listItems(*list)) {
        Animation::Spikes row;
        const std::size_t sizeAt = item.find('x');
        // The direction's comma is the first one after the "x" of the size; the commas before it
        // belong to the place. "0,24,32x8,down" gives the direction "down" and leaves "0,24,32x8"
        // for partOf. Without an "x" no direction is looked for, and the whole item goes to partOf
        // to be refused.
        const std::size_t wayAt = sizeAt == std::string::npos ? std::string::npos : item.find(',', sizeAt);
        if (wayAt != std::string::npos) {
            const std::string way = item.substr(wayAt + 1);
            auto found = std::find_if(WAYS.begin(), WAYS.end(), [&](const auto& w) { return w.first == way; });
            if (found == WAYS.end()) throw SourceError("spikes point up, right, down or left, not \"" + way + "\"");
            row.way = found->second;
            item.resize(wayAt);
        }
        row.part = partOf(item, "spikes", w, h);
        rows.push_back(row);
    }
    return rows;
}

// Option marks: x,y,<width>x<height>,<count>,<spent>, a row of `count` round marks over that
// part of a frame of w x h, the first `spent` of them dark.
std::optional<Animation::Marks> markRow(const Line& line, int32_t w, int32_t h)
{
    const std::string* option = line.option("marks");
    if (!option) return std::nullopt;
    const std::size_t spentAt = option->rfind(',');
    // The option is taken apart from its end, because the part in front has commas of its own:
    // "2,4,60x10,5,2" gives 2 spent, a count of 5 and the part "2,4,60x10". The test for 0 matters
    // because 0 - 1 would wrap round and make the second search find the same comma again.
    const std::size_t countAt = spentAt == std::string::npos || spentAt == 0 ? std::string::npos : option->rfind(',', spentAt - 1);
    if (countAt == std::string::npos) throw SourceError("marks is x,y,<width>x<height>,<count>,<spent>");
    Animation::Marks marks;
    marks.part = partOf(option->substr(0, countAt), "marks", w, h);
    marks.count = integer(option->substr(countAt + 1, spentAt - countAt - 1), "marks count");
    marks.spent = integer(option->substr(spentAt + 1), "spent marks");
    if (marks.count < 1 || marks.count > 16) throw SourceError("marks are 1 to 16 in a row");
    if (marks.spent < 0 || marks.spent > marks.count) throw SourceError("spent marks are 0 to the marks' count");
    return marks;
}

// Reads one animation into a sprite that is already known, with the strip's layout settled first
// because the later options are checked against the frame's size and the number of frames.
// `spriteLook` supplies whatever drawing options the line leaves out. The animation joins the
// sprite only at the very end, so a line refused halfway leaves the sprite as it was.
void readAnimation(Game& game, const Line& line, const Look& spriteLook, const SourcePlace& place)
{
    Sprite& sprite = byId(game.sprites, integer(line.word(1, "sprite"), "sprite"), "sprite");
    Animation a;
    a.id = integer(line.word(2, "animation id"), "animation id");
    freshId(sprite.animations, a.id, "animation");
    a.name = line.word(3, "animation name");
    a.source = place;
    freshName(sprite.animations, a.name, "sprite " + std::to_string(sprite.id) + " animation", a.id);
    const std::string* frame = line.option("frame");
    if (!frame) throw SourceError("missing frame=<width>x<height>");
    const auto [w, h] = pairOf(*frame, 'x', "frame size");
    a.numFrames = intOption(line, "frames", 1);
    // Without across= all the frames stand in a single row.
    a.across = intOption(line, "across", a.numFrames);
    // This has to come before the row count, which divides by `across`.
    if (a.numFrames < 1 || a.across < 1 || w < 1 || h < 1) throw SourceError("frames, across and frame sizes must be positive");
    if (a.numFrames > MAX_SIDE || a.across > MAX_SIDE) throw SourceError("the strip would be larger than 8192 pixels a side");
    // Division rounding up: 10 frames at 4 across make (10 + 3) / 4 = 3 rows, the last one partly
    // filled.
    a.down = (a.numFrames + a.across - 1) / a.across;
    // Checked before the products below, so that they are only worked out for a strip that fits an
    // image. Frames of 32x48 in the layout of 4 across and 3 down give a strip of 128x144.
    if (!fitsOneImage(a.across, a.down, w, h)) throw SourceError("the strip would be larger than 8192 pixels a side");
    a.width = w * a.across;
    a.height = h * a.down;
    if (const std::string* durations = line.option("durations")) a.durations = integers(*durations, "duration");
    a.loop = flag(line, "loop", true);
    a.sync = flag(line, "sync", false);
    if (const std::string* origin = line.option("origin")) std::tie(a.originX, a.originY) = pairOf(*origin, ',', "origin");
    else std::tie(a.originX, a.originY) = std::pair{w / 2, h / 2};
    a.art = framePart(line, "art", w, h);
    a.frameArt = frameParts(line, w, h, a.numFrames);
    // Both options say which part of a frame the art covers, one for all frames alike and the
    // other frame by frame, so only one of them can hold.
    if (a.art && !a.frameArt.empty()) throw SourceError("art and art-frames cannot both be given");
    a.spikes = spikeRows(line, w, h);
    a.spikeColour = colourOption(line, "spike-colour", a.spikeColour);
    a.icon = choiceOption(line, "icon", artIcons(), "");
    a.iconPart = framePart(line, "icon-at", w, h);
    if (a.iconPart && a.icon.empty()) throw SourceError("icon-at places an icon: give icon= too");
    a.marks = markRow(line, w, h);
    a.markColour = colourOption(line, "mark-colour", a.markColour);
    a.labelPart = framePart(line, "label-at", w, h);
    a.labelFrom = intOption(line, "label-from", 0);
    // Frames count from 0, and label-from and label-to are both inclusive: with 3 frames the
    // defaults are 0 and 2, which covers the whole animation.
    if (a.labelFrom < 0 || a.labelFrom >= a.numFrames) throw SourceError("label-from must name one of the animation's frames");
    a.labelTo = intOption(line, "label-to", a.numFrames - 1);
    if (a.labelTo < a.labelFrom || a.labelTo >= a.numFrames)
        throw SourceError("label-to must name one of the animation's frames, not before label-from's");
    a.labelSize = intOption(line, "label-size", a.labelSize);
    if (a.labelSize < 10 || a.labelSize > 200) throw SourceError("label-size is a percentage of the label's part's height, 10 to 200");
    a.labelWidth = intOption(line, "label-width", a.labelWidth);
    if (a.labelWidth < 20 || a.labelWidth > 100) throw SourceError("label-width is a percentage of the letters' own width, 20 to 100");
    a.labelBold = flag(line, "label-bold", false);
    a.colour = colourOption(line, "colour", a.colour);
    if (const std::string* list = line.option("frame-colours")) {
        std::size_t start = 0;
        // The loop takes the colours that have a comma after them, and the line below it takes the
        // last one: for "a,b,c" the loop adds a and b, then c follows. A list with a single colour
        // never enters the loop.
        for (std::size_t comma; (comma = list->find(',', start)) != std::string::npos; start = comma + 1)
            a.frameColours.push_back(colourOf(list->substr(start, comma - start)));
        a.frameColours.push_back(colourOf(list->substr(start)));
        if (a.frameColours.size() != static_cast<std::size_t>(a.numFrames)) throw SourceError("frame-colours gives one colour for each frame");
    }
    a.trim = flag(line, "trim", false);
    // The look is worked out before the tap mark checks below, since the mark may come from the
    // sprite's line and not from this one.
    const Look look = lookOf(line, spriteLook);
    a.look = look.look;
    a.label = look.label;
    a.ink = look.ink;
    a.labelInk = look.labelInk;
    a.labelEdge = look.labelEdge;
    a.tapMark = look.tapMark;
    a.cracks = look.cracks;
    if (const std::string* at = line.option("tap-at")) {
        const auto [x, y] = pairOf(*at, ',', "tap-at");
        // The whole square of the mark has to fit, not just its corner, so the greatest x allowed
        // is w - TAP_MARK_SIZE. The sums are made in 64 bits for the same reason as in partOf.
        if (x < 0 || y < 0 || int64_t{x} + TAP_MARK_SIZE > w || int64_t{y} + TAP_MARK_SIZE > h)
            throw SourceError("tap-at must put the " + std::to_string(TAP_MARK_SIZE) + " px tap mark inside the frame");
        a.tapAt = std::array<int32_t, 2>{x, y};
    }
    // Without tap-at the mark needs one art part that is large enough, and the whole frame counts
    // as that part when art= is absent. With art-frames there is no single part, so tap-at is
    // required. An animation that only inherits tap-mark from its sprite is held to this too, even
    // though its own line doesn't mention the mark.
    if (a.tapMark && !a.tapAt) {
        const std::array<int32_t, 4> part = a.art.value_or(std::array<int32_t, 4>{0, 0, w, h});
        if (!a.frameArt.empty() || part[2] < TAP_MARK_SIZE || part[3] < TAP_MARK_SIZE)
            throw SourceError("the tap mark needs an art part of at least " + std::to_string(TAP_MARK_SIZE) + " px a side, or tap-at");
    }
    a.face = framePart(line, "face", w, h);
    a.faceColour = colourOption(line, "face-colour", a.faceColour);
    sprite.animations.push_back(std::move(a));
}

// Adds a collision shape to one animation of a sprite, both of which must have been read already.
// Box and circle lines are alike up to word 5; then a circle has its radius at word 6, while a box
// has its width at 6 and its height at 7. Shape ids need to be unique only within their animation.
void readAnimShape(Game& game, const Line& line, bool circle)
{
    Sprite& sprite = byId(game.sprites, integer(line.word(1, "sprite"), "sprite"), "sprite");
    Animation& animation = byId(sprite.animations, integer(line.word(2, "animation"), "animation"), "animation");
    AnimShape shape;
    shape.id = integer(line.word(3, "shape id"), "shape id");
    freshId(animation.shapes, shape.id, "shape");
    const double x = real(line.word(4, "x"), "x"), y = real(line.word(5, "y"), "y");
    shape.shape = circle ? Shape::circle(x, y, real(line.word(6, "radius"), "radius"))
                         : Shape::box(x, y, real(line.word(6, "width"), "width"), real(line.word(7, "height"), "height"));
    // The shape is tested after it is built, so boxes and circles go through the same check.
    if (auto fault = shapeFault(shape.shape)) throw SourceError(*fault);
    shape.sensor = flag(line, "sensor", false);
    shape.friction = realOption(line, "friction", 0);
    shape.restitution = realOption(line, "restitution", 0);
    // -1000: the shape collides as its actor's group (a shape of group -1 collides with nothing).
    shape.groupID = intOption(line, "group", -1000);
    animation.shapes.push_back(std::move(shape));
}

// Reads an actor type, turning the words for body and physics into the numbers stored in the type.
// With no options given it is a static, pausable body with normal physics and no sprite.
void readActorType(Game& game, const Line& line, const SourcePlace& place)
{
    ActorType t;
    readResource(game, t, "actor type", line, place);
    t.sprite = intOption(line, "sprite", -1);
    // The call is there only for its refusal of an unknown id; the result isn't used. A negative
    // number means no sprite and skips the lookup, so a sprite has to be declared before the types
    // that show it.
    if (t.sprite >= 0) byId(game.sprites, t.sprite, "sprite");
    const std::string body = line.option("body") ? *line.option("body") : "static";
    const std::map<std::string, int32_t> bodies = {{"static", 0}, {"kinematic", 1}, {"dynamic", 2}};
    // Asking the map first gives an error that lists the choices, where at() alone would throw
    // std::out_of_range.
    if (!bodies.contains(body)) throw SourceError("bad body \"" + body + "\" (static, kinematic or dynamic)");
    t.bodyType = bodies.at(body);
    const std::string physics = line.option("physics") ? *line.option("physics") : "normal";
    const std::map<std::string, int32_t> modes = {{"normal", 0}, {"simple", 1}, {"minimal", 2}};
    if (!modes.contains(physics)) throw SourceError("bad physics \"" + physics + "\" (normal, simple or minimal)");
    t.physicsMode = modes.at(physics);
    // Without a group a type is among the actors (group 3); group 0 is the players' alone.
    t.groupID = intOption(line, "group", 3);
    t.fixedRotation = flag(line, "fixed-rotation", false);
    t.ignoreGravity = flag(line, "ignore-gravity", false);
    t.friction = realOption(line, "friction", 0);
    t.restitution = realOption(line, "restitution", 0);
    t.mass = realOption(line, "mass", 0);
    t.linearDamping = realOption(line, "linear-damping", 0);
    t.angularDamping = realOption(line, "angular-damping", 0);
    t.pausable = flag(line, "pausable", true);
    // Derived from the body and not an option of its own, so the two cannot disagree; it has to
    // follow the line that sets bodyType.
    t.isStatic = t.bodyType == 0;
    game.actorTypes.push_back(std::move(t));
}

// The game text being read, with what spans lines: sprite looks, the values given so far.
struct GameReader {
    Game& game;
    // Holds the file and line now being read, which place() gives to new entries, and gathers the
    // references to scenes that are handed over at the end.
    SourceLog log{};
    // Sprite looks by sprite id. They are needed only while reading: each animation copies what it
    // inherits, so the Game keeps no look for the sprite itself.
    std::map<int32_t, Look> spriteLooks{};
    // Atlases given "members=all": they take every resource that names them, once all are read.
    std::vector<int32_t> atlasesOfEverything{};

    void line(const Line& line);
    void fillAtlasesOfEverything();
    void sound(const Line& line);
};

// Reads a sound on top of a default Sound: most options pass the member's present value as their
// fallback, so the defaults for tone, length, volume, wave and sweep are kept in Sound and not
// here.
void GameReader::sound(const Line& line)
{
    Sound s;
    readResource(game, s, "sound", line, log.place());
    s.frequency = realOption(line, "tone", s.frequency);
    s.milliseconds = intOption(line, "ms", s.milliseconds);
    s.stream = flag(line, "stream", false);
    s.loop = flag(line, "loop", false);
    s.volume = intOption(line, "volume", s.volume);
    s.wave = choiceOption(line, "wave", {"sine", "square", "triangle", "saw", "noise"}, s.wave);
    if (const std::string* notes = line.option("notes")) s.notes = reals(*notes, "note");
    s.sweepTo = realOption(line, "to", s.sweepTo);
    game.sounds.push_back(std::move(s));
}

// Handles one entry, choosing by its first word and refusing a word it doesn't know. Apart from
// atlases, new entries are built in a local and added once their line has been read in full, so a
// refused line doesn't leave half an entry behind. Ids are resolved at once against the Game so
// far: a tile needs its tileset and shape, and an attach line its actor type, to have come
// earlier.
void GameReader::line(const Line& line)
{
    const std::string& kind = line.words[0];
    if (kind == "atlas") {
        const int32_t id = integer(line.word(1, "id"), "id");
        freshId(game.atlases, id, "atlas");
        Atlas& a = game.atlases.emplace_back();
        a.id = id;
        a.name = line.word(2, "name");
        a.allScenes = flag(line, "all-scenes", false);
        if (const std::string* members = line.option("members")) {
            // Resources further on may still name this atlas, so only its id is noted here and the
            // members wait for fillAtlasesOfEverything.
            if (*members == "all") atlasesOfEverything.push_back(id);
            else a.members = integers(*members, "member");
        }
    } else if (kind == "group") {
        const int32_t id = integer(line.word(1, "id"), "id");
        freshId(game.groups, id, "group");
        const std::string& name = line.word(2, "name");
        freshName(game.groups, name, "group", id);
        game.groups.push_back({.id = id, .name = name, .source = log.place()});
    } else if (kind == "pair") {
        game.cgroups.push_back({integer(line.word(1, "group"), "group"), integer(line.word(2, "group"), "group")});
    } else if (kind == "shape") {
        CollisionShape s;
        s.id = integer(line.word(1, "id"), "id");
        freshId(game.shapes, s.id, "shape");
        // Every word after the id is a point, so an outline may have any length here; outlineFault
        // then judges the points as a whole.
        for (std::size_t i = 2; i < line.words.size(); ++i) s.points.push_back(pointOf(line.words[i], "point"));
        if (auto fault = outlineFault(s.points)) throw SourceError(*fault);
        game.shapes.push_back(std::move(s));
    } else if (kind == "tileset") {
        Tileset t;
        readResource(game, t, "tileset", line, log.place());
        if (const std::string* size = line.option("tile")) std::tie(t.tileWidth, t.tileHeight) = pairOf(*size, 'x', "tile size");
        if (const std::string* sheet = line.option("sheet")) std::tie(t.across, t.down) = pairOf(*sheet, 'x', "sheet size");
        if (t.across < 1 || t.down < 1 || t.tileWidth < 1 || t.tileHeight < 1) throw SourceError("the tile and sheet sizes must be positive");
        // The sizes are known to be positive by now, and the product of tiles and tile size is
        // tested as for an animation's strip.
        if (!fitsOneImage(t.across, t.down, t.tileWidth, t.tileHeight)) throw SourceError("the sheet would be larger than 8192 pixels a side");
        t.colour = colourOption(line, "colour", t.colour);
        game.tilesets.push_back(std::move(t));
    } else if (kind == "tile") {
        Tileset& t = byId(game.tilesets, integer(line.word(1, "tileset"), "tileset"), "tileset");
        Tile tile;
        tile.id = integer(line.word(2, "tile id"), "tile id");
        freshId(t.tiles, tile.id, "tile");
        tile.collision = intOption(line, "collision", -1);
        if (tile.collision >= 0) byId(game.shapes, tile.collision, "shape");
        // A tile without frame= shows the cell with its own number, so tile 5 uses cell 5. That
        // default is tested against the sheet as well, and a tile whose id lies beyond the sheet
        // therefore needs a frame= of its own.
        tile.frames = intOption(line, "frame", tile.id);
        if (!frameInSheet(t, tile.frames)) throw SourceError("frame " + std::to_string(tile.frames) + " is outside the sheet");
        if (const std::string* durations = line.option("durations")) tile.durations = integers(*durations, "duration");
        if (const std::string* metadata = line.option("metadata")) tile.metadata = *metadata;
        t.tiles.push_back(std::move(tile));
    } else if (kind == "sprite") {
        Sprite s;
        readResource(game, s, "sprite", line, log.place());
        s.defaultAnimation = intOption(line, "default", 0);
        // The empty braces are a default Look, which ends the chain of fallbacks for this sprite's
        // animations.
        spriteLooks[s.id] = lookOf(line, {});
        game.sprites.push_back(std::move(s));
    } else if (kind == "animation") {
        // For a sprite that isn't known, the index operator makes a default look, and the byId
        // call in readAnimation then refuses the line.
        readAnimation(game, line, spriteLooks[integer(line.word(1, "sprite"), "sprite")], log.place());
    } else if (kind == "box" || kind == "circle") {
        readAnimShape(game, line, kind == "circle");
    } else if (kind == "actortype") {
        readActorType(game, line, log.place());
    } else if (kind == "font") {
        Font f;
        readResource(game, f, "font", line, log.place());
        f.size = intOption(line, "size", f.size);
        f.colour = colourOption(line, "colour", f.colour);
        game.fonts.push_back(std::move(f));
    } else if (kind == "sound") {
        sound(line);
    } else if (kind == "mask") {
        DataImage d;
        d.file = line.word(1, "file name");
        // A plain name: the image goes into the data folder and nowhere else.
        if (d.file.find_first_of("/\\") != std::string::npos || !d.file.ends_with(".png") || d.file.starts_with(".")) {
            throw SourceError("a mask is a plain file name ending in .png");
        }
        if (const std::string* size = line.option("size")) std::tie(d.width, d.height) = pairOf(*size, 'x', "size");
        // A mask is tested as a sheet of one cell, which puts it under the same size limits as
        // strips and tilesets.
        if (!fitsOneImage(1, 1, d.width, d.height)) throw SourceError("a mask needs a size of at least 1x1 within an image's limits");
        game.dataImages.push_back(std::move(d));
    } else if (kind == "icon") {
        if (game.icon) throw SourceError("the game has one icon");
        Sprite& sprite = byId(game.sprites, integer(line.word(1, "sprite"), "sprite"), "sprite");
        // The lookup makes sure that the animation belongs to this very sprite, so the icon line
        // must follow the animation it names.
        const int32_t animation = byId(sprite.animations, integer(line.word(2, "animation"), "animation"), "animation").id;
        game.icon = GameIcon{.sprite = sprite.id, .animation = animation, .colour = colourOption(line, "colour", 0xFFFFFFFF)};
    } else if (kind == "background") {
        Background b;
        readResource(game, b, "background", line, log.place());
        if (const std::string* size = line.option("size")) std::tie(b.width, b.height) = pairOf(*size, 'x', "size");
        b.colour = colourOption(line, "colour", b.colour);
        b.repeats = flag(line, "repeats", false);
        if (const std::string* velocity = line.option("velocity")) {
            const Point v = pointOf(*velocity, "velocity");
            b.xVelocity = v.x;
            b.yVelocity = v.y;
        }
        if (const std::string* parallax = line.option("parallax")) {
            const Point p = pointOf(*parallax, "parallax");
            b.xParallaxFactor = p.x;
            b.yParallaxFactor = p.y;
        }
        game.backgrounds.push_back(std::move(b));
    } else if (kind == "attribute") {
        const std::string& name = line.word(1, "name");
        // The attributes are kept as a list of pairs, which would accept the same name twice, so
        // the names are compared here before the value is read.
        const bool taken = std::any_of(game.gameAttributes.begin(), game.gameAttributes.end(), [&](const auto& a) { return a.first == name; });
        if (taken) throw SourceError("duplicate attribute \"" + name + "\"");
        game.gameAttributes.push_back(gameAttribute(line));
    } else if (kind == "behavior") {
        readBehaviorDef(game, line);
    } else if (kind == "field") {
        readFieldDef(game, line, log);
    } else if (kind == "attach") {
        ActorType& type = byId(game.actorTypes, integer(line.word(1, "actor type"), "actor type"), "actor type");
        // This passes pointers into an element of game.actorTypes. They hold for this call only,
        // since adding another actor type may move the elements.
        attach(game, {"actor type " + std::to_string(type.id), "actor", &type.snippets, &type.eventSnippetID, true}, line, log);
    } else {
        throw SourceError("unknown entry \"" + kind + "\"");
    }
}

// Gives each atlas declared with members=all the resources that name it. If sprite 7 and sound 3
// both have atlas=2, atlas 2 gets 3 and 7, sorted by id and not grouped by kind. It appends to the
// members, so it must run once for each reader, after the last line; a second run would list
// everything twice.
void GameReader::fillAtlasesOfEverything()
{
    for (Atlas& atlas : game.atlases) {
        if (std::find(atlasesOfEverything.begin(), atlasesOfEverything.end(), atlas.id) == atlasesOfEverything.end()) continue;
        forEachResource(game, [&atlas](const char*, const Resource& r) {
            if (r.atlasID == atlas.id) atlas.members.push_back(r.id);
        });
        std::sort(atlas.members.begin(), atlas.members.end());
    }
}

} // namespace

// Reads several texts into `game` as if they were one. It stops at the first text with a fault and
// returns false with `error` set; entries read up to then stay in `game`, so a caller should drop
// the Game after a failure.
bool readGameSources(Game& game, const std::vector<SourceText>& sources, std::string& error,
                     std::vector<SceneReference>* sceneReferences)
{
    // One reader for every file, so a later file can attach behaviours to the types and
    // sprites of an earlier one; the atlases listing everything are filled once at the end.
    GameReader reader{game};
    for (const SourceText& source : sources) {
        // File and line are set before the entry is handled, because handlers call log.place()
        // while they run. A stale number would put the wrong place into errors about twin names
        // and missing scenes.
        reader.log.file = source.file;
        const bool ok = readEntries(
            source.text, source.file, error, [](const std::string&) { return LineUse::Entry; },
            [&](const Line& line, int number) {
                reader.log.line = number;
                reader.line(line);
            });
        if (!ok) return false;
    }
    reader.fillAtlasesOfEverything();
    keepSceneReferences(reader.log, sceneReferences);
    return true;
}

// Reads a single text through the same path. Its atlases listing everything are filled from what
// `game` holds when this text ends, so texts that depend on one another should go through
// readGameSources together.
bool readGameSource(Game& game, const std::string& text, const std::string& file, std::string& error,
                    std::vector<SceneReference>* sceneReferences)
{
    return readGameSources(game, {SourceText{text, file}}, error, sceneReferences);
}

namespace {

// The texts of the files in `folder` whose names start with `prefix` and end in ".txt", in
// name order (directory order differs between machines).
std::optional<std::vector<SourceText>> readTextsStartingWith(const fs::path& folder, const std::string& prefix,
                                                             std::string& error)
{
    std::vector<fs::path> paths;
    std::error_code listError;
    for (const auto& entry : fs::directory_iterator(folder, listError)) {
        const std::string name = entry.path().filename().string();
        // Both ends are tested, so "types-enemies.txt" is taken for the prefix "types-", and
        // "types-enemies.bak" or "game.txt" is not.
        if (name.starts_with(prefix) && entry.path().extension() == ".txt") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<SourceText> texts;
    for (const fs::path& path : paths) {
        std::string why;
        auto text = zorvane::lang::readFileText(path, why);
        // One file that can't be read fails the whole list, so a sample is never built from only
        // some of its files.
        if (!text) {
            error = path.string() + ": cannot be read (" + why + ")";
            return std::nullopt;
        }
        texts.push_back(SourceText{std::move(*text), path.string()});
    }
    return texts;
}

} // namespace

// Reads a whole sample folder: game.txt, then the types- files, then the scene- files, each group
// in name order. The order matters, because later texts look up ids that earlier ones declared.
// Any failure gives an empty result with `error` naming the cause, and the partly filled Game is
// dropped with it.
std::optional<Game> readSampleSources(const fs::path& folder, std::string& error)
{
    Game game;
    const fs::path gamePath = folder / "game.txt";
    std::string why;
    auto gameText = zorvane::lang::readFileText(gamePath, why);
    if (!gameText) {
        error = gamePath.string() + ": cannot be read (" + why + ")";
        return std::nullopt;
    }
    auto typeTexts = readTextsStartingWith(folder, "types-", error);
    if (!typeTexts) return std::nullopt;
    std::vector<SourceText> gameTexts{SourceText{std::move(*gameText), gamePath.string()}};
    // game.txt stays at the front, so a types- file can use its sprites, groups and behaviours.
    // The reverse doesn't work: game.txt can't name an entry by id that a types- file declares.
    gameTexts.insert(gameTexts.end(), typeTexts->begin(), typeTexts->end());
    std::vector<SceneReference> sceneReferences;
    if (!readGameSources(game, gameTexts, error, &sceneReferences)) return std::nullopt;

    auto sceneTexts = readTextsStartingWith(folder, "scene-", error);
    if (!sceneTexts) return std::nullopt;
    for (const SourceText& scene : *sceneTexts) {
        // Scene files add to the same list of references as the game texts, so both are covered by
        // the one check below.
        if (!readSceneSource(game, scene.text, scene.file, error, &sceneReferences)) return std::nullopt;
    }
    // Checked only now because a behaviour or a scene may name a scene whose file is read later.
    // Each reference carries its own file and line, so the error can point to where the missing
    // scene was named, though that text was read long before.
    for (const SceneReference& r : sceneReferences) {
        if (std::none_of(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == r.scene; })) {
            error = r.file + ":" + std::to_string(r.line) + ": no scene " + std::to_string(r.scene);
            return std::nullopt;
        }
    }
    return game;
}

} // namespace tools::builder
