// The level buttons of the sample's pages: each says what it starts, their names keep apart, and
// the tutorial figure stands by the button to tap next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/builder/SampleArt.h"

namespace sample_level_buttons_test {

using namespace sample_art;

namespace {

// A level button's name or number as a page shows it: the text drawn just under the button.
struct ButtonName {
    std::string text{};
    Box drawn{};
};

// A level button of a page, as the page sets up its behaviour, and the names drawn under it.
struct LevelButton {
    int aid = 0;
    std::string level{}; // its `_Level`
    bool boss = false;   // its `_BossStage`
    Box box{};
    std::vector<ButtonName> names{};
};

// The level buttons of `page`, in the order they are placed. A button's name is the actor placed
// just under it, centred on it.
std::vector<LevelButton> levelButtons(const Game& game, const Scene& page)
{
    std::vector<LevelButton> buttons;
    for (const ActorInstance& placed : page.actors) {
        const std::optional<Value> level = behaviourValue(game, placed, "Design_58_58", "_Level");
        if (!level || level->asDouble() <= 0) continue;
        LevelButton button{.aid = placed.aid,
                           .level = std::to_string(static_cast<int>(level->asDouble())),
                           .boss = behaviourValue(game, placed, "Design_58_58", "_BossStage").value_or(Value(false)).asBool(),
                           .box = placedBox(game, page, placed.aid)};
        for (const ActorInstance& a : page.actors) {
            const Sprite* sprite = placedSprite(game, a);
            if (!sprite || sprite->animations.empty()) continue;
            const Animation& look = sprite->animations.front();
            const double centre = a.x + look.width / look.across / 2.0;
            if (a.y >= button.box.bottom && a.y <= button.box.bottom + 12 && centre >= button.box.left && centre <= button.box.right)
                button.names.push_back({look.label, drawnBox(look, a.x, a.y)});
        }
        buttons.push_back(std::move(button));
    }
    return buttons;
}

} // namespace

// World one's tutorial figure stands beside level 1's button; once a level is selected it has
// moved on and stands beside the PLAY button, the next step. The hint under the buttons is
// written in the figure's frame, so it is shown and hidden with the figure, clear of it on its way.
TEST(SampleLevelButtons, TheTutorialFigureStandsByLevelOneAndThenByThePlayButton)
{
    const Game& game = sampleGame();
    auto page = std::find_if(game.scenes.begin(), game.scenes.end(), [](const Scene& s) { return s.id == 16; });
    ASSERT_NE(page, game.scenes.end());
    const Sprite* pointer = spriteOf(game, 1750);
    ASSERT_TRUE(pointer);
    int x = 0, y = 0;
    for (const ActorInstance& a : page->actors) {
        if (a.aid == 194) x = a.x, y = a.y;
    }
    struct Step {
        const char* animation;
        int beside; // the placed actor the figure stands beside
    };
    for (const Step step : {Step{"Stage1", 190}, Step{"Stage2", 197}}) {
        SCOPED_TRACE(step.animation);
        const Animation* animation = animationOf(*pointer, step.animation);
        ASSERT_TRUE(animation);
        const Box figure = drawnBox(*animation, x, y, animation->art), target = placedBox(game, *page, step.beside);
        // Level with the target and just left of it.
        EXPECT_LT(figure.top, target.bottom);
        EXPECT_GT(figure.bottom, target.top);
        EXPECT_LE(figure.right, target.left + 4);
        EXPECT_GE(figure.right, target.left - 24);
    }
    for (const Animation& animation : pointer->animations) {
        SCOPED_TRACE(animation.name);
        EXPECT_EQ(animation.label, "TAP A LEVEL, THEN PLAY");
        ASSERT_TRUE(animation.art && animation.labelPart);
        const Box figure = drawnBox(animation, x, y, animation.art), hint = drawnBox(animation, x, y, animation.labelPart);
        EXPECT_LT(hint.left, hint.right) << "the hint is written";
        EXPECT_TRUE(figure.right <= hint.left || hint.right <= figure.left || figure.bottom <= hint.top || hint.bottom <= figure.top);
    }
}

// The level buttons of the two pages say what they start: the number of the level (the button's
// `_Level`, the rainbow level's 50 included) or, for a boss, which boss, each fight by a name of
// its own (world one's arm boss and world five's winter one, the same boss type, are "ARM BOSS" and
// "ICE ARM BOSS"). On world five, where four boss buttons stand together, each also carries an
// emblem of its own boss on its face: drawn in a look and a colour in which the boss of the
// button's level shows in its fight. The coin markers a selected button shows above it (three 10 px
// discs at x - 14, x + 6 and x + 26, the middle one 4 px higher; a boss's one 14 px diamond
// centred, its top 28 px above) keep 3 px clear of every button's number or name.
TEST(SampleLevelButtons, EveryLevelButtonShowsTheNumberOfItsLevelOrItsBoss)
{
    struct Boss {
        std::string name;
        int type; // the boss's actor type, placed in its level
    };
    const std::map<std::string, Boss> BOSSES = {{"27", {"ARM BOSS", 731}},
                                                {"36", {"ICE ARM BOSS", 731}},
                                                {"37", {"EYE BOSS", 732}},
                                                {"38", {"WING BOSS", 735}},
                                                {"48", {"FINAL BOSS", 737}}};
    // Which fight each shown boss name opens, over both pages: two fights never share a name.
    std::map<std::string, std::set<std::string>> fightsNamed;
    const Game& game = sampleGame();
    // The looks and colours in which the boss of `level` shows in its scene.
    auto bossForms = [&](const std::string& level) {
        std::set<std::pair<std::string, uint32_t>> forms;
        auto scene = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return std::to_string(s.id) == level; });
        if (scene == game.scenes.end()) return forms;
        for (const ActorInstance& a : scene->actors) {
            const Sprite* sprite = placedSprite(game, a);
            if (a.type != BOSSES.at(level).type || !sprite) continue;
            for (const Animation& animation : sprite->animations) forms.emplace(animation.look, animation.colour);
        }
        return forms;
    };
    for (const int pageId : {16, 34}) {
        SCOPED_TRACE("page " + std::to_string(pageId));
        auto page = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == pageId; });
        ASSERT_NE(page, game.scenes.end());
        const std::vector<LevelButton> buttons = levelButtons(game, *page);
        std::set<int> emblems;
        std::vector<std::pair<std::string, Box>> labels, markers;
        for (const auto& [aid, level, boss, button, names] : buttons) {
            std::string shown = "none";
            for (const ButtonName& name : names) {
                shown = name.text;
                labels.emplace_back(name.text, name.drawn);
            }
            // An emblem lies wholly on the button's face.
            const Sprite* emblem = nullptr;
            for (const ActorInstance& a : page->actors) {
                const Sprite* sprite = placedSprite(game, a);
                if (!sprite || sprite->animations.empty()) continue;
                const Animation& look = sprite->animations.front();
                const double width = look.width / look.across, height = look.height / look.down;
                if (a.aid != aid && a.x > button.left && a.y > button.top && a.x + width < button.right && a.y + height < button.bottom)
                    emblem = sprite;
            }
            EXPECT_EQ(shown, boss ? BOSSES.at(level).name : level) << "the button of " << level;
            if (boss) fightsNamed[shown].insert(level);
            if (boss) {
                const int left = (button.left + button.right) / 2 - 7;
                markers.emplace_back(level, Box{left, button.top - 28, left + 14, button.top - 14});
            } else {
                for (const auto& [dx, dy] : {std::pair{-14, -27}, {6, -31}, {26, -27}})
                    markers.emplace_back(level, Box{button.left + dx, button.top + dy, button.left + dx + 10, button.top + dy + 10});
            }
            if (boss && pageId == 34) {
                ASSERT_TRUE(emblem && !emblem->animations.empty()) << "the button of " << level << " has an emblem";
                EXPECT_TRUE(emblems.insert(emblem->id).second) << "the button of " << level << " has an emblem of its own";
                const Animation& face = emblem->animations.front();
                const auto forms = bossForms(level);
                EXPECT_FALSE(forms.empty()) << "level " << level << " holds its boss";
                EXPECT_TRUE(forms.contains({face.look, face.colour}))
                    << "the button of " << level << " carries " << emblem->name << ", drawn unlike its boss";
            }
        }
        EXPECT_GE(buttons.size(), 4u);
        for (const auto& [level, marker] : markers) {
            for (const auto& [label, drawn] : labels) {
                constexpr int CLEAR = 3;
                const bool apart = marker.right + CLEAR <= drawn.left || drawn.right + CLEAR <= marker.left ||
                                   marker.bottom + CLEAR <= drawn.top || drawn.bottom + CLEAR <= marker.top;
                EXPECT_TRUE(apart) << "a coin marker of the button of " << level << " touches \"" << label << "\"";
            }
        }
    }
    for (const auto& [name, fights] : fightsNamed) EXPECT_EQ(fights.size(), 1u) << "\"" << name << "\" opens more than one fight";
}

// Each button's name reads as its own: two names side by side keep a gap of 16 px between their
// letters, over twice the 7 px between the words of a name, so that "ICE ARM BOSS" and "EYE BOSS",
// side by side in world five's row of boss buttons, read as two names and not as one line.
TEST(SampleLevelButtons, TheNamesOfNeighbouringLevelButtonsKeepAClearGap)
{
    constexpr int GAP = 16;
    const Game& game = sampleGame();
    for (const int pageId : {16, 34}) {
        SCOPED_TRACE("page " + std::to_string(pageId));
        auto page = std::find_if(game.scenes.begin(), game.scenes.end(), [&](const Scene& s) { return s.id == pageId; });
        ASSERT_NE(page, game.scenes.end());
        std::vector<ButtonName> names;
        for (const LevelButton& button : levelButtons(game, *page)) names.insert(names.end(), button.names.begin(), button.names.end());
        EXPECT_GE(names.size(), 4u);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Box& a = names[i].drawn;
            EXPECT_LT(a.left, a.right) << "\"" << names[i].text << "\" is drawn";
            for (std::size_t j = i + 1; j < names.size(); ++j) {
                const Box& b = names[j].drawn;
                if (a.bottom <= b.top || b.bottom <= a.top) continue; // not side by side
                const int gap = std::max(b.left - a.right, a.left - b.right);
                EXPECT_GE(gap, GAP) << "\"" << names[i].text << "\" and \"" << names[j].text << "\"";
            }
        }
    }
}

} // namespace sample_level_buttons_test
