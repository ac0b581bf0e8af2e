// Teleport pads on a small level: the timeline of a teleport, step by step; a pad that dies
// while it holds the hero; and a pad without a partner.
#include "scripts/SmallLevel.h"

#include <map>

namespace design_229_229_test {

namespace {

using smalllevel::ActorPtr;
using zorvane::lang::Value;

constexpr const char* HERO = "PlayerBehavior";
constexpr const char* PAD = "TeleportBehavior";

// The hero stands in pad A (middle (115, 220)); pad B waits at (220, 300), pad C alone at
// (20, 400).
constexpr const char* PLACED = "actor 5 Hero 100 200 layer=0\n"
                               "actor 6 TeleportPad 91 196 layer=0\n"
                               "actor 7 TeleportPad 220 300 layer=0\n"
                               "actor 8 TeleportPad 20 400 layer=0\n"
                               "attach 6 Design_229_229 _OtherTeleport=7\n"
                               "attach 7 Design_229_229 _OtherTeleport=6\n";

} // namespace

class TeleportPads : public smalllevel::SmallLevel {
protected:
    ActorPtr hero() { return actor(5); }
    ActorPtr padA() { return actor(6); }
    ActorPtr padB() { return actor(7); }
    bool busy(const ActorPtr& pad) { return pad->getValue(PAD, "_Teleporting").asBool(); }
    bool hidden() { return hero()->getValue(HERO, "_InPushHole").asBool(); }
    // The level again, the pads popped in; the press of a tap on pad A in the step it returns.
    void pressA()
    {
        enter();
        steps(95);
        silence();
        down(115, 220);
        steps(1);
    }
};

// Counted in logic steps from the one that takes the press. A task made inside another task is
// counted down in the step that makes it, so each task the glide and the arrival make fires
// one step before its nominal time: the hand-over at 540 ms, the release at 1130, B free at 2330.
TEST_F(TeleportPads, ATeleportRunsItsTimelineStepByStep)
{
    start(PLACED);
    pressA();
    std::map<std::string, int> first;
    auto note = [&](const std::string& what, bool now, int at) {
        if (now && !first.contains(what)) first[what] = at;
    };
    double heldX = 0;
    bool bWasBusy = false;
    for (int at = 0; at <= 240; ++at) {
        if (at > 0) steps(1);
        if (at == 1) up(115, 220);
        note("hero hidden", hidden() && hero()->alpha == 0, at);
        note("A busy", busy(padA()), at);
        note("A shows In", padA()->getAnimation() == "In", at);
        note("B busy", busy(padB()), at);
        bWasBusy = bWasBusy || busy(padB());
        if (at == 0) heldX = hero()->getX(false);
        note("hero glides", hero()->getX(false) != heldX, at);
        note("A free", first.contains("A busy") && !busy(padA()), at);
        note("hero on B", hero()->getXCenter() == padB()->getXCenter() && hero()->getY() == padB()->getY() + 12, at);
        note("B shows Out", padB()->getAnimation() == "Out", at);
        note("A shows Empty", padA()->getAnimation() == "Empty", at);
        note("hero shown", first.contains("hero hidden") && hero()->alpha == 1, at);
        note("550 heard", heard(550) == 1, at);
        note("B shows its normal animation", first.contains("B shows Out") && padB()->getAnimation() == "Idle", at);
        note("hero walks", first.contains("hero hidden") && !hidden(), at);
        note("B free", bWasBusy && !busy(padB()), at);
    }
    const std::map<std::string, int> expected = {
        {"hero hidden", 0},   {"A busy", 0},         {"A shows In", 0},   {"B busy", 15},
        {"hero glides", 16},  {"A free", 54},        {"hero on B", 54},   {"B shows Out", 54},
        {"A shows Empty", 60}, {"hero shown", 113},  {"550 heard", 113},  {"B shows its normal animation", 113},
        {"hero walks", 131},  {"B free", 233},
    };
    EXPECT_EQ(first, expected);
    EXPECT_EQ(heard(588), 1);
    EXPECT_EQ(haptics().calls.front(), "impactHaptic light");
}

// The tasks of a teleport end with the pad that runs them. A pad that dies while it holds the
// hero lets him out where he is, and a partner it had made busy is free again.
TEST_F(TeleportPads, APadThatDiesWhileItHoldsTheHeroLetsHimOut)
{
    struct Case {
        const char* what;
        bool departure; // else the arrival pad
        int at;         // steps after the press
    };
    const Case cases[] = {{"the departure pad before the glide", true, 5},
                          {"the departure pad during the glide", true, 30},
                          {"the arrival pad before it lets him out", false, 80}};
    start(PLACED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressA();
        up(115, 220);
        steps(c.at);
        ASSERT_TRUE(hidden());
        zorvane::behavior::Script::recycleActor(c.departure ? padA() : padB());
        EXPECT_EQ(hero()->alpha, 1);
        steps(25);
        EXPECT_FALSE(hidden());
        EXPECT_TRUE(hero()->getValue(HERO, "_Moving").asBool());
        if (c.departure) {
            EXPECT_FALSE(busy(padB()));
        }
    }
}

// A pad without a partner, or whose partner is gone, takes a press as a plain press, the hero
// standing in it or not: a click, a selection haptic and the pressed look.
TEST_F(TeleportPads, APadWithoutALivePartnerTakesAPlainPress)
{
    for (bool partnerGone : {false, true}) {
        SCOPED_TRACE(partnerGone ? "partner gone" : "no partner");
        start(partnerGone ? PLACED : "actor 5 Hero 100 200 layer=0\nactor 6 TeleportPad 91 196 layer=0\n");
        steps(95);
        if (partnerGone) zorvane::behavior::Script::recycleActor(padB());
        silence();
        down(115, 220);
        steps(1);
        EXPECT_FALSE(hidden());
        EXPECT_FALSE(busy(padA()));
        EXPECT_EQ(padA()->getAnimation(), "Pressed");
        EXPECT_EQ(heard(587), 1);
        EXPECT_EQ(haptics().calls, std::vector<std::string>{"selectionHaptic"});
        up(115, 220);
        steps(1);
        EXPECT_EQ(padA()->getAnimation(), "Idle");
    }
}

} // namespace design_229_229_test
