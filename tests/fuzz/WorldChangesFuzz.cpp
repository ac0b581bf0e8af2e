// Scripts run in the owners' handlers and may ask the world for any change at any moment,
// also while another change is ending the contacts that called them. Whatever changes they
// ask for, in whatever order and nesting, nothing may reach one of the library's asserts, use
// freed memory or leave the owners' tables pointing at contacts the world no longer has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <set>

#include "physics/Joints.h"
#include "physics/World.h"
#include "zorvane/lang/Trace.h"

namespace {

using namespace physics;

struct Bytes {
    const uint8_t* data;
    size_t size;
    bool empty() const { return size == 0; }
    uint8_t next() {
        if (size == 0) return 0;
        size -= 1;
        return *data++;
    }
};

class Scene;

// An actor or region whose handlers make whatever changes the input asks for next.
class ScriptedOwner : public BodyOwner {
public:
    ScriptedOwner(Scene& scene, OwnerKind kind, bool recycled) : scene(scene), kind(kind), recycled(recycled) {}
    OwnerKind ownerKind() const override { return kind; }
    ContactTables* contactTables() override { return &tables; }
    bool isRecycled() const override { return recycled; }
    void addActor(BodyOwner& actor) override;
    void removeActor(BodyOwner& actor) override;

    ContactTables tables;

private:
    Scene& scene;
    OwnerKind kind;
    bool recycled;
};

class Scene {
    Bytes& in;
    int budget = 400;
    // Declared before the world: the bodies point back at them until the world goes.
    std::deque<ScriptedOwner> owners;

public:
    World world{b2Vec2(0.0f, 5.0f)};

    explicit Scene(Bytes& in) : in(in) {
        for (int i = 0; i < 6; ++i) addBody(i < 2);
    }

    bool done() const { return in.empty() || budget <= 0; }

    // One change on bodies picked from those the world has now; the handlers it sets off may
    // make more, up to a budget so that every input ends.
    void change() {
        if (done()) return;
        budget -= 1;
        b2Body* body = pickBody();
        switch (in.next() % 16) {
        case 0: world.destroyBody(body); break;
        case 1: world.unlinkBody(body); break;
        case 2: world.relinkBody(body); break;
        case 3: world.setActive(body, in.next() % 2 == 0); break;
        case 4: world.setType(body, b2BodyType(in.next() % 3)); break;
        case 5: world.destroyFixture(body->GetFixtureList()); break;
        case 6: addShape(body); break;
        case 7: addBody(in.next() % 4 == 0); break;
        case 8: addJoint(body, pickBody()); break;
        case 9: world.destroyJoint(world.box2d().GetJointList()); break;
        case 10: world.step(); break;
        case 11: world.setTransform(body, position(), 0.0f); break;
        case 12: world.setScreenBounds({double(in.next() % 16) - 8.0, -8.0, double(in.next() % 16), 8.0}); break;
        case 13: setAlwaysActive(*body, !isAlwaysActive(*body)); break;
        case 14: setPaused(*body, !isPaused(*body)); break;
        default:
            world.step();
            world.clearForces();
            break;
        }
    }

    void checkConsistent() {
        std::set<const b2Contact*> live;
        for (const b2Contact* c = world.box2d().GetContactList(); c; c = c->GetNext()) live.insert(c);
        if (int(live.size()) != world.box2d().GetContactCount()) std::abort();
        for (b2Body* body = world.box2d().GetBodyList(); body; body = body->GetNext()) {
            for (const b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
                if (!live.contains(edge->contact)) std::abort();
            }
        }
        for (ScriptedOwner& owner : owners) {
            for (const auto& [key, contact] : owner.tables.contacts) {
                if (!live.contains(contact)) std::abort();
            }
            for (const auto& [key, contact] : owner.tables.regionContacts) {
                if (!live.contains(contact)) std::abort();
            }
        }
    }

private:
    b2Vec2 position() { return {float(in.next() % 8) - 4.0f, float(in.next() % 8) - 4.0f}; }

    b2Body* pickBody() {
        int count = 0;
        for (b2Body* body = world.box2d().GetBodyList(); body; body = body->GetNext()) count += 1;
        int index = in.next() % count;
        b2Body* body = world.box2d().GetBodyList();
        while (index-- > 0) body = body->GetNext();
        return body;
    }

    void addShape(b2Body* body) {
        b2PolygonShape box;
        box.SetAsBox(0.5f + float(in.next() % 4) * 0.25f, 0.5f, position(), 0.0f);
        world.createFixture2(body, box, 1.0f);
    }

    void addBody(bool region) {
        owners.emplace_back(*this, region ? OwnerKind::Region : OwnerKind::Actor, in.next() % 4 == 0);
        ScriptedOwner& owner = owners.back();
        BodyDef def;
        def.type = region ? b2_staticBody : b2BodyType(1 + in.next() % 2);
        def.position = position();
        def.groupID = region ? REGION_ID : ACTOR_ID;
        def.owner = &owner;
        b2Body* body = world.createBody(def);
        if (body == nullptr) return;
        setCameraBox(*body, {-1.0f, -1.0f}, {2.0f, 2.0f});
        b2PolygonShape box;
        box.SetAsBox(region ? 3.0f : 1.0f, region ? 3.0f : 1.0f);
        FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.isSensor = region;
        fixture.groupID = INHERIT_ID;
        fixture.owner = &owner;
        world.createFixture(body, fixture);
    }

    void addJoint(b2Body* a, b2Body* b) {
        if (in.next() % 2 == 0) {
            createSlidingJoint(world, a, b, {.enableMotor = true, .maxMotorForce = 10.0f, .motorSpeed = 1.0f});
            return;
        }
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        world.createJoint(def);
    }
};

void ScriptedOwner::addActor(BodyOwner& actor) {
    (void)actor;
    scene.change();
}

void ScriptedOwner::removeActor(BodyOwner& actor) {
    (void)actor;
    scene.change();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zorvane::lang::setTraceFunction(zorvane::lang::silentTraceFunction());
    const std::pair<int, int> pairs[] = {{3, 3}};
    CollisionMatrix::install(CollisionMatrix(4, pairs));
    Bytes in{data, size};
    {
        Scene scene(in);
        scene.world.step();
        while (!scene.done()) {
            scene.change();
            scene.checkConsistent();
        }
        scene.world.step();
        scene.checkConsistent();
    }
    CollisionMatrix::resetStatics();
    return 0;
}
