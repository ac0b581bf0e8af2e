// The jump spring on a small level: which of the things standing on it a tap throws, the
// snowball seen only in winter, and the evil twin recycled after its throw.
#include "scripts/SmallLevel.h"

#include "scripts/frontend/MenuSupport.h"

namespace design_93_93_test {

namespace {

using smalllevel::ActorPtr;
using zorvane::lang::Value;

constexpr int SNOWBALL = 20, EVIL_TWIN = 21, BABY_DEVIL = 472;

// The hero stands on the spring, whose jump region spans (111, 307) to (135, 323); the spring's
// middle is at (124, 316). Plain actors put at (114, 305) stand in the region too.
constexpr const char* PLACED = "actor 5 Hero 108 290 layer=0\n"
                               "actor 12 JumpSpring 100 300 layer=0\n";

} // namespace

class JumpSpring : public smalllevel::SmallLevel {
protected:
    ActorPtr hero() { return actor(5); }
    ActorPtr spring() { return actor(12); }
    ActorPtr onSpring(int type) { return create(type, 114, 305); }
    void press()
    {
        down(124, 316);
        steps(1);
    }
};

// One target per tap, the first of: the hero, a snowball (in winter only), an evil twin, a baby
// devil. Whatever is launchable on the spring shows it stepped on.
TEST_F(JumpSpring, ATapThrowsTheFirstTargetInOrder)
{
    struct Case {
        const char* what;
        bool winter;
        bool hero, snowball, twin, devil;
        const char* thrown;
    };
    const Case cases[] = {
        {"the hero before a snowball", true, true, true, false, false, "hero"},
        {"a snowball before a twin, in winter", true, false, true, true, false, "snowball"},
        {"a twin before an unseen snowball, outside winter", false, false, true, true, false, "twin"},
        {"a twin before a devil", false, false, false, true, true, "twin"},
        {"a devil alone", false, false, false, false, true, "devil"},
        {"nothing", false, false, false, false, false, "none"},
        {"a snowball alone, outside winter", false, false, true, false, false, "none"},
    };
    start(PLACED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter();
        steps(95);
        setLevel("_Winter", Value(c.winter));
        if (!c.hero) hero()->setX(250);
        steps(2);
        silence();
        ActorPtr snowball = c.snowball ? onSpring(SNOWBALL) : nullptr;
        ActorPtr twin = c.twin ? onSpring(EVIL_TWIN) : nullptr;
        ActorPtr devil = c.devil ? onSpring(BABY_DEVIL) : nullptr;
        steps(3);
        const bool steppedOn = std::string(c.thrown) != "none";
        EXPECT_EQ(spring()->getAnimation(), steppedOn ? "SteppedOn" : "Out");
        // The hero stood there from the start: his step-on sound came with the pop-in.
        if (!c.hero) {
            EXPECT_EQ(heard(567), steppedOn ? 1 : 0);
        }
        silence();
        press();
        EXPECT_EQ(spring()->getAnimation(), "Pressed");
        const std::string thrown = c.thrown;
        EXPECT_EQ(heard(564), steppedOn ? 1 : 0);
        EXPECT_EQ(heard(565), steppedOn ? 0 : 1);
        EXPECT_EQ(haptics().calls.front(), steppedOn ? "impactHaptic light" : "selectionHaptic");
        const std::pair<const char*, ActorPtr> targets[] = {{"hero", c.hero ? hero() : nullptr},
                                                            {"snowball", snowball}, {"twin", twin}, {"devil", devil}};
        for (const auto& [name, target] : targets) {
            if (!target) continue;
            SCOPED_TRACE(name);
            EXPECT_EQ(target->getYVelocity() < 0, thrown == name);
        }
        if (c.hero) {
            EXPECT_EQ(hero()->getAnimation(), "Jumping");
            EXPECT_TRUE(hero()->getValue("PlayerBehavior", "_Stunned").asBool());
            EXPECT_DOUBLE_EQ(hero()->getXCenter(), spring()->getXCenter());
        }
        if (devil) {
            EXPECT_EQ(devil->getValue("BabyDevilBehavior", "_Explosions").asDouble(), thrown == "devil" ? 1 : 0);
            // A nudge of 3, not the spring's force: a body of mass 1 goes up at 3 m/s.
            if (thrown == "devil") {
                EXPECT_NEAR(devil->getYVelocity(), -3, 1e-3);
            }
        }
        steps(5);
        if (twin) {
            EXPECT_EQ(twin->recycled, thrown == "twin");
        }
        up(124, 316);
    }
}

// The twin a tap throws is the one recycled 50 ms later, whichever twin stands on the spring by
// then.
TEST_F(JumpSpring, RecyclesTheTwinItThrewNotTheOneStandingThereLater)
{
    start(PLACED);
    steps(95);
    hero()->setX(250);
    auto thrown = onSpring(EVIL_TWIN);
    auto next = create(EVIL_TWIN, 250, 100);
    steps(3);
    press();
    ASSERT_LT(thrown->getYVelocity(), 0);
    next->setX(114);
    next->setY(305);
    steps(5);
    EXPECT_TRUE(thrown->recycled);
    EXPECT_FALSE(next->recycled);
    EXPECT_TRUE(scripts::menu::actorOf(spring()->getValue("JumpSpringBehavior", "_EvilTwinActorInRegion")) == next);
}

} // namespace design_93_93_test
