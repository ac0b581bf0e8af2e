// Reading a behaviour's attribute by behaviour name and display name, as game logic does
// every step: the name translation, the member read and the cached member-name test.
#include "zorvane/behavior/BehaviorClasses.h"
#include "zorvane/behavior/BehaviorManager.h"
#include "zorvane/behavior/SceneScript.h"
#include "zorvane/lang/ClassRegistry.h"

#include <chrono>
#include <cstdio>

using namespace zorvane;

namespace {

class Level : public behavior::SceneScript {
public:
    // Maps the display name to the member name, so a read of "Minimum Speed" has to be translated
    // first, while "_Empty" is already a member name.
    Level(int, lang::Value) { nameMap["Minimum Speed"] = "_MinimumSpeed"; }
    double _MinimumSpeed = 2.5;
    lang::Value _Empty; // read as none: the slower path through the member-name cache
};

class Scene : public behavior::ScriptEngine {
public:
    bool isPaused() const override { return false; }
    lang::Value findActor(int32_t) override { return {}; }
    lang::Value findRegion(int32_t) override { return {}; }
    lang::Value findGroup(int32_t) override { return {}; }
    lang::Value findResource(int32_t, behavior::ResourceKind) override { return {}; }
    lang::Value findScene(int32_t) override { return {}; }
    bool isSound(const lang::Value&) const override { return false; }
};

} // namespace

int main()
{
    behavior::registerBehaviorClasses();
    // The behaviour below names its script class by this same string, so the class is registered
    // before the behaviour is made and its scripts are initialised.
    lang::ClassBuilder<Level>("scripts.Design_1_1_Level", "com.zorvane.behavior.SceneScript")
        .constructor<int, lang::Value>()
        ZV_FIELD(Level, _MinimumSpeed)
        ZV_FIELD(Level, _Empty);
    auto scene = std::make_shared<Scene>();
    auto manager = std::make_shared<behavior::BehaviorManager>();
    auto level = std::make_shared<behavior::Behavior>(lang::Value(scene), scene, 1, "Level", "scripts.Design_1_1_Level", true,
                                                      false, behavior::AttributeMap{}, "scene", false);
    manager->add(level);
    manager->initScripts();

    constexpr int reads = 200000;
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < reads; ++i) {
        // Each pass makes one read of either sort: a translated name whose member holds 2.5, then
        // a direct name whose member holds no value.
        sum += manager->getAttribute("Level", "Minimum Speed").asDouble();
        sum += manager->getAttribute("Level", "_Empty").asDouble();
    }
    const auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    // Two reads a pass make 400,000 in all. Using the sum here keeps the reads from being
    // optimised away, and a sum that is not positive prints 0.0, showing that the speed was not
    // read.
    std::printf("behavior_attribute_read_ns %.1f\n", sum > 0 ? elapsed / (2.0 * reads) : 0.0);
    return 0;
}
