// What the sample's pictures tell a player about the things of a level before he tries them: one
// tap mark on every thing that takes a tap, and on nothing else; cracks on what breaks; the hero
// hidden in the push hole looking out of it, and the hole lit by a tap that finds him elsewhere;
// the moving spike's rail and floor slot.
#include "scripts/level/DrawnOnStage.h"
#include "scripts/level/LevelRun.h"
#include "scripts/level/LevelTaps.h"

#include "scripts/frontend/MenuButton.h"
#include "scripts/pause/Design_77_77.h"
#include "scripts/pause/PauseToggle.h"
#include "scripts/terrain/BreakableBlock.h"
#include "platform/image/PixelImage.h"
#include "support/SampleSources.h"
#include "tools/builder/Pictures.h"
#include "zorvane/behavior/Script.h"
#include "zorvane/lang/ClassRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace device_looks_test {

using levelrun::ActorPtr;
using levelrun::Box;
using levelrun::LevelRun;
using tools::builder::Animation;
using tools::builder::Game;
using tools::builder::Snippet;
using tools::builder::Sprite;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

constexpr int LEVEL_FOUR = 4;
constexpr int HOLE = 4, MOVER = 15;
constexpr double HOLE_AT[] = {128, 116};
constexpr int RAIL_TYPE = 784, SLOT_TYPE = 785;

const tools::builder::BehaviorDef* behaviourDef(const Game& game, int32_t id)
{
    auto def = std::find_if(game.behaviors.begin(), game.behaviors.end(), [&](const auto& b) { return b.id == id; });
    return def == game.behaviors.end() ? nullptr : &*def;
}

// A script of the class as the engine makes one, or null when the registry has none.
zorvane::lang::ObjectPtr scriptOf(const std::string& classname)
{
    const zorvane::lang::ClassInfo* info = zorvane::lang::ClassRegistry::get().find(classname);
    return info && info->canCreate() ? info->create({0, Value(), Value()}) : nullptr;
}

// Whether a behaviour takes taps on its actor: a multi-touch button of the game's logic, but for
// the pause button and the pause menu, which are the menu over every level, not things in it.
bool takesTaps(const std::string& classname)
{
    auto script = scriptOf(classname);
    return std::dynamic_pointer_cast<scripts::MenuButton>(script) && !std::dynamic_pointer_cast<scripts::PauseToggle>(script) &&
           !std::dynamic_pointer_cast<scripts::Design_77_77>(script);
}

// A field's value on a thing carrying the behaviour: the last of the snippets' values (the
// type's, then the placed actor's), over the field's default.
Value fieldValue(const tools::builder::BehaviorDef& def, const std::vector<const std::vector<Snippet>*>& snippets, const std::string& field)
{
    auto attribute = std::find_if(def.attributes.begin(), def.attributes.end(), [&](const auto& a) { return a.name == field; });
    if (attribute == def.attributes.end()) return Value();
    Value value = attribute->defaultValue;
    for (const auto* list : snippets) {
        for (const Snippet& s : *list) {
            if (s.id != def.id) continue;
            for (const auto& p : s.properties)
                if (p.id == attribute->id) value = p.value;
        }
    }
    return value;
}

// A thing of a level as its snippets make it: whether it takes taps, and the names of the look
// it rests in and the look it shows under the finger (empty: the sprite's default, none).
struct Tapped {
    bool takesTaps = false;
    std::string normal, pressed;
};
Tapped tappedBy(const Game& game, const std::vector<const std::vector<Snippet>*>& snippets)
{
    Tapped tapped;
    for (const auto* list : snippets) {
        for (const Snippet& s : *list) {
            const auto* def = behaviourDef(game, s.id);
            if (!def || !takesTaps(def->classname)) continue;
            const Value multiTouch = fieldValue(*def, snippets, "_EnableMultiTouch");
            if (!multiTouch.isNull() && !multiTouch.asBool()) continue;
            tapped.takesTaps = true;
            tapped.normal = fieldValue(*def, snippets, "_NormalAnimation").toString();
            tapped.pressed = fieldValue(*def, snippets, "_PressedAnimation").toString();
        }
    }
    if (tapped.normal == "null") tapped.normal.clear();
    if (tapped.pressed == "null") tapped.pressed.clear();
    return tapped;
}

bool drawsSomething(const Animation& a) { return (a.colour >> 24) != 0 || !a.frameColours.empty(); }

// Where an animation's tap mark lies in its frame: its top-left corner.
std::pair<int, int> markPlace(const Animation& a)
{
    if (a.tapAt) return {(*a.tapAt)[0], (*a.tapAt)[1]};
    const std::array<int32_t, 4> art = a.art.value_or(std::array<int32_t, 4>{0, 0, a.width / a.across, a.height / a.down});
    return {art[0] + art[2] - tools::builder::TAP_MARK_SIZE, art[1]};
}

// The mark alone, on a see-through frame of its size.
const tools::builder::ImagePtr& markAlone()
{
    static const tools::builder::ImagePtr mark = [] {
        Animation a;
        a.width = a.height = tools::builder::TAP_MARK_SIZE;
        a.colour = 0;
        a.look = "plate";
        a.tapMark = true;
        return tools::builder::spriteStrip(a, 1);
    }();
    return mark;
}

// Empty when the first frame shows the mark, whole and the same as everywhere, at its place;
// otherwise what is wrong.
std::string markFault(const Animation& a)
{
    auto strip = tools::builder::spriteStrip(a, 1);
    const auto& mark = markAlone();
    if (!strip || !mark) return "no picture";
    const auto [mx, my] = markPlace(a);
    int opaque = 0;
    for (int y = 0; y < mark->height(); ++y) {
        for (int x = 0; x < mark->width(); ++x) {
            const uint32_t want = mark->getPixel32(x, y);
            if ((want >> 24) != 0xFF) continue;
            ++opaque;
            if (strip->getPixel32(mx + x, my + y) != want) return "the mark differs at " + std::to_string(mx + x) + "," + std::to_string(my + y);
        }
    }
    return opaque >= 60 ? "" : "the mark is nearly empty";
}

// What a thing's sprite says of it: a fault, or empty.
std::string lookFault(const Sprite& sprite, const Tapped& tapped)
{
    if (!tapped.takesTaps) {
        for (const Animation& a : sprite.animations)
            if (a.tapMark) return "\"" + a.name + "\" wears the tap mark but the thing takes no tap";
        return "";
    }
    int checked = 0;
    for (const Animation& a : sprite.animations) {
        const bool isDefault = a.id == sprite.defaultAnimation;
        const bool rests = a.name == tapped.normal || (tapped.normal.empty() && isDefault) || a.name == tapped.pressed;
        if (!drawsSomething(a)) {
            if (a.tapMark) return "\"" + a.name + "\" draws nothing but a tap mark";
            continue;
        }
        if (!rests) continue;
        ++checked;
        if (!a.tapMark) return "\"" + a.name + "\", a look it takes taps in, has no tap mark";
        if (std::string fault = markFault(a); !fault.empty()) return "\"" + a.name + "\": " + fault;
    }
    return checked > 0 ? "" : "none of its looks was found";
}

bool isPlayScene(const Game& game, const tools::builder::Scene& scene)
{
    return std::any_of(scene.snippets.begin(), scene.snippets.end(), [&](const Snippet& s) {
        const auto* def = behaviourDef(game, s.id);
        return def && def->classname == "scripts.Design_11_11_LevelBehavior";
    });
}

const tools::builder::ActorType* typeOf(const Game& game, int32_t id)
{
    auto type = std::find_if(game.actorTypes.begin(), game.actorTypes.end(), [&](const auto& t) { return t.id == id; });
    return type == game.actorTypes.end() ? nullptr : &*type;
}

} // namespace

// Every thing a player taps in a level or a boss fight wears one tap mark, drawn the same on all
// of them, in the look it waits in and the one under his finger: the toggle blocks (the final
// boss's too), the devices of level 4 (the push hole, the pads, the spring ...), those of level 11,
// the eye arena's spring, the final arena's return pad, the push enemies that the wing boss sends;
// nothing else wears it, neither the pad that only receives him, nor the pages' buttons, nor the
// pause controls, nor anything a level makes as it plays. What takes a tap is read from the game's
// logic: a behaviour whose script is a multi-touch button.
TEST(TapMark, EveryThingATapActsOnWearsItAndNothingElseDoes)
{
    LevelRun run(23);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const Game* game = zorvane::testsupport::sampleSources();
    ASSERT_TRUE(game);
    std::set<int32_t> placedTypes;
    int marked = 0;
    for (const auto& scene : game->scenes) {
        const bool level = isPlayScene(*game, scene);
        for (const auto& placed : scene.actors) {
            placedTypes.insert(placed.type);
            const auto* type = typeOf(*game, placed.type);
            const Sprite* sprite = type ? zorvane::testsupport::sampleSprite(type->sprite) : nullptr;
            if (!sprite) continue;
            Tapped tapped = tappedBy(*game, {&type->snippets, &placed.snippets});
            tapped.takesTaps = tapped.takesTaps && level;
            marked += tapped.takesTaps;
            EXPECT_EQ(lookFault(*sprite, tapped), "") << "scene " << scene.id << ", placed " << placed.aid << " (" << placed.name << ")";
        }
    }
    // What the levels make as they play (the push enemies of the wing boss, bubbles, pieces, the
    // pause button): as their types make them.
    for (const auto& type : game->actorTypes) {
        if (placedTypes.count(type.id)) continue;
        const Sprite* sprite = zorvane::testsupport::sampleSprite(type.sprite);
        if (!sprite) continue;
        EXPECT_EQ(lookFault(*sprite, tappedBy(*game, {&type.snippets})), "") << "type " << type.id << " (" << type.name << ")";
    }
    EXPECT_GE(marked, 20);
}

// The stone and brick things that break when he lands on them or taps them show cracks in every
// look they stand whole in: the shaking blocks and platforms, the coin box, the wide breakable
// platform that crumbles under him in level 11 and the double breakable block, and the breakable
// push block (the ice that breaks wears its own "/" marks). Nothing else shows them.
TEST(Cracks, WhatBreaksShowsThemAndNothingElse)
{
    LevelRun run(23);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const Game* game = zorvane::testsupport::sampleSources();
    ASSERT_TRUE(game);
    int breakables = 0;
    for (const auto& type : game->actorTypes) {
        const Sprite* sprite = zorvane::testsupport::sampleSprite(type.sprite);
        if (!sprite) continue;
        bool breaks = false;
        // Its behaviours and its event script, which the breakables' logic lives in.
        std::vector<int32_t> ids = {type.eventSnippetID};
        for (const Snippet& s : type.snippets) ids.push_back(s.id);
        for (const int32_t id : ids) {
            const auto* def = behaviourDef(*game, id);
            if (!def) continue;
            auto script = scriptOf(def->classname);
            breaks = breaks || std::dynamic_pointer_cast<scripts::terrain::BreakableBlock>(script) ||
                     def->classname == "scripts.ActorEvents_104";
        }
        SCOPED_TRACE("type " + std::to_string(type.id) + " (" + type.name + ")");
        breakables += breaks;
        for (const Animation& a : sprite->animations) {
            SCOPED_TRACE(a.name);
            if (!breaks) {
                EXPECT_FALSE(a.cracks);
            } else if ((a.colour >> 24) == 0xFF) {
                EXPECT_TRUE(a.cracks);
                // Drawn: the cracks change the whole look's picture.
                Animation plain = a;
                plain.cracks = false;
                auto with = tools::builder::spriteStrip(a, 1), without = tools::builder::spriteStrip(plain, 1);
                ASSERT_TRUE(with && without);
                int changed = 0;
                for (int y = 0; y < with->height(); ++y)
                    for (int x = 0; x < with->width(); ++x) changed += with->getPixel32(x, y) != without->getPixel32(x, y);
                EXPECT_GE(changed, 20);
            }
        }
    }
    EXPECT_GE(breakables, 7);
}

namespace {

// The hole's box on the rendered stage, in the render's pixels.
struct StageBox {
    int left, top, right, bottom;
};
StageBox onRender(const platform::image::PixelImage& picture, const zorvane::models::Actor& a)
{
    const double px = picture.width() / double(Script::getScreenWidth());
    const double x = a.getX(false) - Script::getScreenX(), y = a.getY(false) - Script::getScreenY();
    return {int(x * px), int(y * px), int((x + a.getWidth()) * px), int((y + a.getHeight()) * px)};
}

bool near(uint32_t argb, uint32_t rgb, int within)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int((argb >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > within) return false;
    return true;
}
bool white(uint32_t argb) { return near(argb, 0xFFFFFF, 0x20); }
bool dark(uint32_t argb) { return ((argb >> 16) & 0xFF) < 0x40 && ((argb >> 8) & 0xFF) < 0x40 && (argb & 0xFF) < 0x40; }

} // namespace

// The push hole hides the hero, who is invisible and still while he is in it; the hole then shows
// him: his head in his own colour with his two eyes, white with dark pupils, looking out of it
// on the stage as drawn. Empty, it shows nothing of him.
TEST(HiddenHero, IsSeenInThePushHole)
{
    LevelRun run(LEVEL_FOUR);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    const auto taps = levelrun::taps::levelFour();
    auto hidden = [&] { return run.heroValue("_InPushHole").asBool(); };
    constexpr uint32_t HERO = 0x3A8FD8;
    // Blue, eye white and pupil pixels in the hole's box as the stage draws it.
    struct Seen {
        int hero = 0, eyes = 0, pupils = 0;
    };
    auto seen = [&] {
        auto picture = run.game->render();
        auto hole = run.engine().getActor(HOLE);
        Seen s;
        if (!picture || !hole) return s;
        const StageBox b = onRender(*picture, *hole);
        for (int y = std::max(0, b.top); y < std::min(picture->height(), b.bottom); ++y) {
            for (int x = std::max(0, b.left); x < std::min(picture->width() - 1, b.right); ++x) {
                const uint32_t p = picture->getPixel32(x, y);
                s.hero += near(p, HERO, 0x10);
                s.eyes += white(p);
                // A pupil sits in an eye: white beside it.
                s.pupils += dark(p) && x > 0 && white(picture->getPixel32(x - 1, y));
            }
        }
        return s;
    };
    std::size_t next = 0;
    ASSERT_TRUE(run.until([&] { return run.hero() && run.hero()->alpha == 1 && walking(run); }, 400)) << "he has dropped in";
    EXPECT_EQ(seen().hero, 0) << "the empty hole shows nothing of him";
    ASSERT_TRUE(run.until(
        [&] {
            if (next < 3 && run.lifted() && taps[next].when(run)) {
                const auto [x, y] = taps[next].at(run);
                run.touch(x, y);
                ++next;
            }
            return next == 3 && hidden() && run.lifted();
        },
        1500))
        << "the hole took him";
    ASSERT_EQ(run.hero()->alpha, 0) << "hidden, he is not drawn himself";
    const Seen in = seen();
    EXPECT_GE(in.hero, 60) << "his head";
    EXPECT_GE(in.eyes, 8) << "his eyes";
    EXPECT_GE(in.pupils, 2) << "their pupils";
}

// A tap on the push hole while the hero is elsewhere takes nothing in, and the hole answers it
// all the same: it lights up under the finger and stays lit, dimming, for a fifth of a second or
// more after a quick tap, then is dark again.
TEST(HiddenHero, AnEmptyTapLightsTheHole)
{
    LevelRun run(LEVEL_FOUR);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto hole = run.engine().getActor(HOLE);
    ASSERT_TRUE(hole);
    ASSERT_TRUE(run.until([&] { return run.hero() && walking(run) && hole->getValue("PushHoleBehavior", "_Active").asBool(); }, 400))
        << "the hole is ready and he walks";
    ASSERT_LT(run.heroCentreX(), 395) << "he is not under the hole";
    // How bright the hole's fill is where neither its sign nor its mark lies, in the frame shown.
    auto fill = [&] {
        auto strip = tools::builder::spriteStrip(*zorvane::testsupport::shownAnimation(*hole), 1);
        const auto* shown = zorvane::testsupport::shownAnimation(*hole);
        const int w = shown->width / shown->across, frame = std::clamp(hole->getCurrentFrame(), 0, shown->numFrames - 1);
        const uint32_t p = strip->getPixel32(frame * w + 6, 8);
        return (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3;
    };
    const uint32_t before = fill();
    run.touch(HOLE_AT[0], HOLE_AT[1]);
    int lit = 0, firstLit = -1;
    for (int i = 0; i < 80; ++i) {
        run.frame();
        if (fill() >= before + 0x30) {
            ++lit;
            if (firstLit < 0) firstLit = i;
        }
    }
    EXPECT_FALSE(run.heroValue("_InPushHole").asBool());
    EXPECT_GE(firstLit, 0);
    EXPECT_LE(firstLit, 2) << "lit at the press";
    EXPECT_GE(lit, 5 + 20) << "lit while the finger is down and a fifth of a second after";
    EXPECT_EQ(fill(), before) << "dark again";
}

// Level 4's red spike runs up and down along a rail drawn as long as its run, under it, and comes
// through the upper floor by a dark slot drawn where it crosses it: wherever it is, the rail shows
// where it will go.
TEST(SpikeTrack, TheMovingSpikeRunsAlongADrawnRailThroughASlot)
{
    LevelRun run(LEVEL_FOUR);
    if (!run.game) GTEST_SKIP() << "this build makes no sample pack";
    auto mover = run.engine().getActor(MOVER);
    ASSERT_TRUE(mover);
    ActorPtr rail, slot;
    for (const auto& a : run.engine().allActors.values()) {
        if (!a || !a->getType()) continue;
        if (a->getType()->ID == RAIL_TYPE) rail = a;
        if (a->getType()->ID == SLOT_TYPE) slot = a;
    }
    ASSERT_TRUE(rail) << "a rail is placed";
    ASSERT_TRUE(slot) << "a slot is placed";
    // The hero is held in the push hole, out of the spike's way, while it runs its round.
    run.until([&] { return run.hero() && run.heroCentreX() >= 440; }, 600);
    run.touch(HOLE_AT[0], HOLE_AT[1]);
    Box reach;
    for (int i = 0; i < 800; ++i) {
        run.frame();
        const Box m = levelrun::drawnOnStage(*mover);
        reach = {std::min(reach.left, m.left), std::min(reach.top, m.top), std::max(reach.right, m.right), std::max(reach.bottom, m.bottom)};
    }
    ASSERT_TRUE(run.heroValue("_InPushHole").asBool()) << "he stayed in the hole";
    ASSERT_GT(reach.bottom - reach.top, 120) << "the spike ran its round";
    const Box r = levelrun::drawnOnStage(*rail), s = levelrun::drawnOnStage(*slot);
    const double centre = (reach.left + reach.right) / 2;
    EXPECT_NEAR((r.left + r.right) / 2, centre, 1) << "the rail lies down the spike's middle";
    EXPECT_LE(r.top, reach.top + 1);
    EXPECT_GE(r.bottom, reach.bottom - 1);
    // The slot spans the spike's width where it crosses the floor (row 5, y 160 to 192).
    EXPECT_LE(s.left, reach.left);
    EXPECT_GE(s.right, reach.right);
    EXPECT_LE(s.top, 160);
    EXPECT_GE(s.bottom, 192);
    // Both under the spike and the hero.
    for (const ActorPtr& track : {rail, slot}) {
        EXPECT_EQ(track->getLayerID(), mover->getLayerID());
        EXPECT_LT(track->getZIndex(), mover->getZIndex());
        EXPECT_LT(track->getZIndex(), run.hero()->getZIndex());
    }
}

} // namespace device_looks_test
