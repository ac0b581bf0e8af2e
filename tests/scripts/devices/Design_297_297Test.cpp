// Mole holes on a small level: a pair's state in the two normal animations, what each shows
// and whether it is a wall after each press and release, and a hole without a partner.
#include "scripts/SmallLevel.h"

namespace design_297_297_test {

namespace {

using smalllevel::ActorPtr;
using zorvane::lang::Value;

constexpr const char* MOLE = "MoleFormBehavior";

// M1 (middle (116, 132)) starts "Out", M2 (middle (216, 132)) "In"; M3 (middle (36, 332))
// has no partner.
constexpr const char* PLACED = "actor 9 MoleHole 100 100 layer=0\n"
                               "actor 10 MoleHole 200 100 layer=0\n"
                               "actor 11 MoleHole 20 300 layer=0\n"
                               "attach 9 Design_297_297 _NormalAnimation=Out _OtherMoleHole=10\n"
                               "attach 10 Design_297_297 _NormalAnimation=In _OtherMoleHole=9\n";

// A wall: a body with a fixture that is not a sensor.
bool solid(const ActorPtr& hole)
{
    for (b2Fixture* f = hole->getBody() ? hole->getBody()->GetFixtureList() : nullptr; f; f = f->GetNext())
        if (!f->IsSensor()) return true;
    return false;
}

struct Seen {
    std::string shownM1, shownM2, stateM1, stateM2;
    bool wallM1, wallM2;
    int moleSounds, clicks;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << s.shownM1 << "/" << s.stateM1 << (s.wallM1 ? " wall" : "") << ", " << s.shownM2 << "/" << s.stateM2
               << (s.wallM2 ? " wall" : "") << ", mole " << s.moleSounds << ", clicks " << s.clicks;
}

} // namespace

class MoleHoles : public smalllevel::SmallLevel {
protected:
    Seen seen()
    {
        auto m1 = actor(9), m2 = actor(10);
        Seen s{m1->getAnimation(), m2->getAnimation(), m1->getValue(MOLE, "_NormalAnimation").toString(),
               m2->getValue(MOLE, "_NormalAnimation").toString(), solid(m1), solid(m2), heard(635) + heard(636), heard(531)};
        silence();
        return s;
    }
};

// A tap on the "Out" hole sends it in with the mole sound at its press and brings the partner
// out at once; a tap on the "In" hole writes the partner "In" at its press but shows it only at
// its release, with the mole sound. Each hole is a wall exactly while it shows "Out".
TEST_F(MoleHoles, APairSwapsItsStatesAndItsWalls)
{
    start(PLACED);
    steps(95);
    EXPECT_EQ(seen(), (Seen{"Out", "In", "Out", "In", true, false, 0, 0}));
    struct Event {
        const char* what;
        bool down;
        double x;
        Seen after;
    };
    const Event events[] = {
        {"M1 pressed", true, 116, {"Pressed", "Out", "In", "Out", false, true, 1, 1}},
        {"M1 released", false, 116, {"In", "Out", "In", "Out", false, true, 0, 0}},
        {"M1 pressed again", true, 116, {"Pressed", "Out", "Out", "In", false, true, 0, 1}},
        {"M1 released again", false, 116, {"Out", "In", "Out", "In", true, false, 1, 0}},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        if (e.down) down(e.x, 132);
        else up(e.x, 132);
        steps(1);
        EXPECT_EQ(seen(), e.after);
    }
}

// A hole without a live partner takes a tap as a plain press: it clicks, pulses and shows its
// pressed look, keeps its state, and takes the next tap as well.
TEST_F(MoleHoles, AHoleWithoutALivePartnerTakesAPlainPress)
{
    for (bool partnerGone : {false, true}) {
        SCOPED_TRACE(partnerGone ? "partner gone" : "no partner");
        start(PLACED);
        steps(95);
        auto hole = actor(partnerGone ? 9 : 11);
        if (partnerGone) zorvane::behavior::Script::recycleActor(actor(10));
        const double x = hole->getXCenter(), y = hole->getYCenter();
        for (int tap = 0; tap < 2; ++tap) {
            SCOPED_TRACE(tap);
            silence();
            down(x, y);
            steps(1);
            EXPECT_EQ(hole->getAnimation(), "Pressed");
            EXPECT_EQ(heard(531), 1);
            EXPECT_EQ(heard(635) + heard(636), 0);
            EXPECT_EQ(haptics().calls, std::vector<std::string>{"selectionHaptic"});
            up(x, y);
            steps(1);
            EXPECT_EQ(hole->getAnimation(), "Out");
            EXPECT_EQ(hole->getValue(MOLE, "_NormalAnimation").toString(), "Out");
            steps(5);
        }
    }
}

} // namespace design_297_297_test
