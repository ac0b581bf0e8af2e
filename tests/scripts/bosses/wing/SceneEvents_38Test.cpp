// The wing boss scene's script on a scene named like the wing boss's level: the record of the
// win, the decor's moves (every row of the gathering table), the spotlight, the flowers, and a
// scene without the decor, where the moves are skipped with a trace.
#include "scripts/bosses/wing/WingGame.h"
#include "scripts/bosses/wing/WingSceneDecor.h"

#include "zorvane/behavior/ScaleUtils.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/Actor.h"
#include "zorvane/utils/SharedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace scene_events_38_test {

using wingtest::WingGame;
using zorvane::behavior::Script;
using zorvane::lang::Value;

namespace {

using scripts::bosses::wing::DECOR_GATHERING;

// Every placed decor id of the scene, at (id, 400), and the flowers.
std::string decor()
{
    std::string text;
    for (int id : {99, 100, 104, 105}) text += "actor " + std::to_string(id) + " Decor 100 500 layer=0\n";
    for (int id = 119; id <= 227; ++id) text += "actor " + std::to_string(id) + " Decor " + std::to_string(id) + " 400 layer=0\n";
    for (int id = 230; id <= 246; ++id) text += "actor " + std::to_string(id) + " Decor 160 780 layer=0\n";
    return text + "actor 10 Bush 100 600 layer=0\nactor 11 Stone 150 600 layer=0\n";
}

void shout(const char* event) { Script::shoutToScene(event); }

std::optional<std::string> entry()
{
    auto levels = Script::getGameAttribute("LevelsCompleted").map();
    if (!levels || !levels->has("Level_Boss_03")) return std::nullopt;
    return levels->get("Level_Boss_03").toString();
}

} // namespace

// The state digit of the scene's entry becomes 2 when it was 0 or 1, keeping what follows (a
// one-character entry too); other entries and an absent key stay; the arrow opens, the game is
// saved and the level controller counts five coins, whatever the entry was.
TEST(WingBossScene, LevelCompletedRecordsTheWinAndOpensTheFifthWorldsArrow)
{
    struct Case {
        const char* before; // null: no entry
        std::optional<std::string> after;
    };
    const Case cases[] = {{"1,0", "2,0"}, {"0,2", "2,2"}, {"2,3", "2,3"}, {"1", "2"}, {nullptr, std::nullopt}, {"?,1", "?,1"}};
    WingGame game("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "absent");
        auto levels = zorvane::lang::makeMap();
        if (c.before) levels->set("Level_Boss_03", Value(c.before));
        Script::setGameAttribute("LevelsCompleted", Value(levels));
        Script::setGameAttribute("ArrowButtonOpen04", Value(false));
        Script::setValueForScene("LevelBehavior", "_CoinsCollected", Value(0.0));
        shout("_customEvent_LevelCompleted");
        EXPECT_EQ(entry(), c.after);
        EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen04").asBool());
        EXPECT_EQ(game.level("_CoinsCollected").asDouble(), 5);
        Script::setGameAttribute("ArrowButtonOpen04", Value(false));
        Script::loadGame("mySave", Value());
        EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen04").asBool());
        EXPECT_EQ(entry(), c.after);
    }
}

// After `CompletedEvent`: 2 s on, the four leaving actors stand 400 px above or below where they
// were; 5 s on, every actor of the gathering table stands at its target, and the three left out
// where they were; 6 s on, the spotlight covers the view exactly at alpha 0.6; the faded types
// are invisible. `FadeOutFlowers` swells the flowers to 1.5 and fades them in 0.5 s.
TEST(WingBossScene, CompletedEventMovesEveryDecorActorOfTheTableAndBringsTheSpotlight)
{
    WingGame game(decor());
    shout("_customEvent_CompletedEvent");
    shout("_customEvent_FadeOutFlowers");
    game.run(500);
    for (int id = 230; id <= 246; ++id) {
        EXPECT_EQ(game.actor(id)->alpha, 0) << id;
        EXPECT_NEAR(zorvane::behavior::ScaleUtils::getScale("w", *game.actor(id)), 150, 1e-6) << id;
    }
    game.run(1500);
    struct Leaving {
        int id;
        double x, y;
    };
    for (const Leaving& l : {Leaving{105, 50, 100}, Leaving{104, 150, 100}, Leaving{100, 40, 900}, Leaving{99, 160, 900}}) {
        EXPECT_EQ(game.actor(l.id)->getX(), l.x) << l.id;
        EXPECT_EQ(game.actor(l.id)->getY(), l.y) << l.id;
    }
    EXPECT_EQ(game.actor(10)->alpha, 0);
    EXPECT_EQ(game.actor(11)->alpha, 0);
    game.run(3000);
    for (const auto& move : DECOR_GATHERING) {
        SCOPED_TRACE(move.id);
        EXPECT_EQ(game.actor(move.id)->getX(), move.x);
        EXPECT_EQ(game.actor(move.id)->getY(), move.y);
    }
    for (int id : {145, 163, 199}) EXPECT_EQ(game.actor(id)->getX(), id) << id;
    game.run(1000);
    auto light = game.live(281);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_NEAR(light[0]->alpha, 0.6, 1e-9);
    EXPECT_NEAR(light[0]->getWidth() * zorvane::behavior::ScaleUtils::getScale("w", *light[0]) / 100, 320, 1e-6);
    EXPECT_NEAR(light[0]->getHeight() * zorvane::behavior::ScaleUtils::getScale("h", *light[0]) / 100, 480, 1e-6);
    EXPECT_NEAR(light[0]->getXCenter(), Script::getScreenXCenter(), 0.5);
    EXPECT_NEAR(light[0]->getYCenter(), Script::getScreenYCenter(), 0.5);
}

// A scene without the decor (the kamikaze bench): each event skips what is missing, traced once,
// and still records the win and brings the spotlight.
TEST(WingBossScene, ASceneWithoutTheDecorSkipsItWithATrace)
{
    WingGame game("actor 99 Decor 100 500 layer=0\n");
    shout("_customEvent_CompletedEvent");
    shout("_customEvent_FadeOutFlowers");
    game.run(2000);
    EXPECT_EQ(game.actor(99)->getY(), 900);
    EXPECT_TRUE(Script::getGameAttribute("ArrowButtonOpen04").asBool());
    EXPECT_EQ(game.live(281).size(), 1u);
    const auto& lines = game.game->traces.lines();
    const auto count = [&](const char* part) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("the departure skips the actors missing here: 105 104 100"), 1);
    EXPECT_EQ(count("the decor gathering skips"), 1);
    EXPECT_EQ(count("the flower fade skips"), 1);
}

} // namespace scene_events_38_test
