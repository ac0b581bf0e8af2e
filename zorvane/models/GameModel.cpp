/*
 * Turns the binary game record into the one GameModel in use and works out which groups collide.
 * get() or tryGet() builds it on demand: the constructor runs the read functions, adds the
 * built-in groups and calls buildCollisionMap, which installs the CollisionMatrix. The record is
 * dropped once the model is whole. Scenes are a separate step: loadScenes must be called on the
 * built model and consumes its own list.
 */
#include "zorvane/models/GameModel.h"

#include <algorithm>

#include "zorvane/Data.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/io/ShapeReader.h"
#include "zorvane/io/mbs/scene/MbsSceneHeader.h"
#include "zorvane/lang/TextError.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/Engine.h"
#include "zorvane/models/Scene.h"

namespace zorvane::models {

namespace {
// Tile shapes are stored in tile units of a tenth of the physics scale's metre grid.
constexpr float TILE_SHAPE_SCALE = 3.1f;
// The matrix is dense; group ids above this are refused rather than sizing it by them.
constexpr int32_t MAX_GROUP_ID = 4095;
} // namespace

GameModel& GameModel::get()
{
    if (!instance) {
        // Reached when something the constructor calls asks for the model again; without the flag
        // that would start a second construction inside the first.
        if (building) throw lang::TextError("GameModel - the game model was asked for while it is being built.");
        building = true;
        // Clears the flag on every way out, also when the constructor throws, so a later call can
        // try again.
        struct Done {
            ~Done() { building = false; }
        } done;
        Data& data = Data::get();
        std::shared_ptr<io::mbs::game::MbsGame> game;
        if (data.gameMbs) game = ::mbs::io::viewOf<io::mbs::game::MbsGame>(data.gameMbs->getRoot());
        if (!game) Data::traceHoldsNo("GameModel", Data::GAME_FILE, "game record");
        auto model = std::make_unique<GameModel>(game.get());
        // Released only after the constructor returns, since it reads through `game`; if it
        // throws, the record stays for the next attempt.
        data.gameMbs.reset();
        instance = std::move(model);
    }
    return *instance;
}

GameModel* GameModel::tryGet()
{
    if (instance) return instance.get();
    // Checked before get(), which would throw during construction and would open a catalogue that
    // is not open yet.
    if (building || !Data::isOpen()) return nullptr;
    try {
        return &get();
    } catch (const lang::TextError& error) {
        lang::trace(error.text());
        return nullptr;
    }
}

// The pointer leads into the model's own map: a change through it is a change to the model, and it
// dangles after resetStatics.
Atlas* GameModel::findAtlas(int32_t atlasID)
{
    GameModel* model = tryGet();
    if (model == nullptr) return nullptr;
    auto found = model->atlases.find(atlasID);
    return found == model->atlases.end() ? nullptr : &found->second;
}

void GameModel::resetStatics()
{
    instance.reset();
    building = false;
    physics::CollisionMatrix::resetStatics();
}

GameModel::~GameModel() = default;

GameModel::GameModel(io::mbs::game::MbsGame* game)
{
    if (game) {
        shapes = readShapes(*game);
        atlases = readAtlases(*game);
        autotileFormats = readAutotileFormats(*game);
        groups = readGroups(*game);
    }
    // Added with or without a record, and before buildCollisionMap, which sizes the matrix from
    // this list. A record with 2 groups gives 7 entries.
    for (GroupDef builtIn : {GroupDef{REGION_ID, "Regions"}, GroupDef{PLAYER_ID, "Players"},
                             GroupDef{TERRAIN_ID, "Terrain"}, GroupDef{DOODAD_ID, "Doodads"},
                             GroupDef{ACTOR_ID, "Actors"}}) {
        groups.push_back(builtIn);
    }
    if (game) collisionGroups = readCollisionGroups(*game);
    buildCollisionMap();
    gameAttributes = game ? readGameAttributes(*game) : lang::makeMap();
    if (!gameAttributes) gameAttributes = lang::makeMap();
}

// Unlike tryGet this never builds the model. The list follows the order of the pairs and may name
// a group twice, as a repeated pair is entered again.
const std::vector<int32_t>* GameModel::collideTypesOf(int32_t group)
{
    if (!instance) return nullptr;
    auto found = instance->groupsCollidesWith.find(group);
    return found == instance->groupsCollidesWith.end() ? nullptr : &found->second;
}

// Fills groupsCollidesWith from every pair, but the matrix only from pairs whose two ids lie in 0
// to `largest`. With a largest id of 7 the matrix has size 8; the pair (2, 9) still puts 9 in the
// list of 2 and 2 in the list of 9, but is traced and stays out of the matrix.
void GameModel::buildCollisionMap()
{
    int32_t largest = 0;
    for (const GroupDef& group : groups) {
        if (group.ID > MAX_GROUP_ID) {
            lang::trace("GameModel - group " + std::to_string(group.ID) + " is above the largest group id " +
                        std::to_string(MAX_GROUP_ID) + "; it collides with nothing.");
            continue;
        }
        largest = std::max(largest, group.ID);
    }
    // In the simple mode each group, the refused ones included, is also paired with the regions.
    // These pairs join collisionGroups, so the loop below treats them like the others.
    if (Engine::NO_PHYSICS) {
        for (const GroupDef& group : groups) collisionGroups.push_back({group.ID, REGION_ID});
    }
    std::vector<std::pair<int, int>> entered;
    for (const CollisionGroupDef& pair : collisionGroups) {
        // operator[] gives each group named in a pair its (possibly empty) list.
        auto& first = groupsCollidesWith[pair.group1];
        // Inserting into a std::map leaves references valid, so `first` survives this. For a group
        // paired with itself both names are the same list, which receives the id twice.
        auto& second = groupsCollidesWith[pair.group2];
        first.push_back(pair.group2);
        second.push_back(pair.group1);
        const bool inMatrix = pair.group1 >= 0 && pair.group2 >= 0 && pair.group1 <= largest && pair.group2 <= largest;
        if (inMatrix) {
            entered.emplace_back(pair.group1, pair.group2);
        } else if (!Engine::NO_PHYSICS || std::max(pair.group1, pair.group2) > largest) {
            // The simple mode skips a negative id silently unless the other id is too large: with
            // `largest` 7, (-2, 3) is silent and (-2, 9) is traced.
            lang::trace("GameModel - the collision pair (" + std::to_string(pair.group1) + ", " +
                        std::to_string(pair.group2) + ") names a group outside the game's groups; it is skipped.");
        }
    }
    physics::CollisionMatrix::install(physics::CollisionMatrix(largest + 1, entered, Engine::NO_PHYSICS));
}

lang::MapPtr GameModel::readGameAttributes(io::mbs::game::MbsGame& game)
{
    return io::AttributeValues::readMap(&game.getGameAttributes());
}

std::map<int32_t, b2PolygonShape> GameModel::readShapes(io::mbs::game::MbsGame& game)
{
    std::map<int32_t, b2PolygonShape> result;
    auto& list = game.getShapes();
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& shape = list.getNextObject();
        const int32_t id = shape.getId();
        std::vector<b2Vec2> vertices;
        for (const io::ShapePoint& p : io::ShapeReader::readPoints(shape.getPoints()))
            vertices.emplace_back(static_cast<float>(p.x) * TILE_SHAPE_SCALE, static_cast<float>(p.y) * TILE_SHAPE_SCALE);
        io::ShapeReader::EnsureCorrectVertexDirection(vertices);
        if (auto polygon = io::ShapeReader::polygonOf(vertices)) {
            result.insert_or_assign(id, *polygon);
        } else {
            lang::trace("GameModel - tile collision shape " + std::to_string(id) + " is skipped.");
        }
    }
    return result;
}

std::map<int32_t, Atlas> GameModel::readAtlases(io::mbs::game::MbsGame& game)
{
    std::map<int32_t, Atlas> result;
    auto& list = game.getAtlases();
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& atlas = list.getNextObject();
        std::vector<int32_t> members;
        auto& ids = atlas.getMembers();
        for (int32_t j = 0; j < ids.length(); ++j) members.push_back(ids.readInt());
        result.insert_or_assign(atlas.getId(), Atlas(atlas.getId(), atlas.getName(), atlas.getAllScenes(), members));
    }
    return result;
}

std::map<int32_t, scene::AutotileFormatPtr> GameModel::readAutotileFormats(io::mbs::game::MbsGame& game)
{
    std::map<int32_t, scene::AutotileFormatPtr> result;
    auto& list = game.getAutotileFormats();
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& format = list.getNextObject();
        std::string name = format.getName();
        const int32_t id = format.getId();
        std::vector<scene::CornersPtr> sets;
        auto& corners = format.getCorners();
        for (int32_t j = 0; j < corners.length(); ++j) {
            auto& c = corners.getNextObject();
            auto point = [](const io::mbs::shape::MbsPoint& p) { return scene::Corners::Point{p.getX(), p.getY()}; };
            auto set = std::make_shared<scene::Corners>();
            set->tl = point(c.getTopLeft());
            set->tr = point(c.getTopRight());
            set->bl = point(c.getBottomLeft());
            set->br = point(c.getBottomRight());
            sets.push_back(set);
        }
        // Each flag is an index into `sets`, and its position is the place in `byMask`. A bad
        // index is kept as null so that later places do not shift: with 5 sets, the flags 0, 4, 7
        // give set 0, set 4 and null. Equal flags share one Corners object.
        std::vector<scene::CornersPtr> byMask;
        auto& flags = format.getFlags();
        for (int32_t j = 0; j < flags.length(); ++j) {
            const int32_t k = flags.readInt();
            byMask.push_back(k >= 0 && k < static_cast<int32_t>(sets.size()) ? sets[k] : nullptr);
        }
        result.insert_or_assign(id, std::make_shared<scene::AutotileFormat>(name, id, format.getAcross(),
                                                                            format.getDown(), std::move(byMask)));
    }
    return result;
}

std::vector<GroupDef> GameModel::readGroups(io::mbs::game::MbsGame& game)
{
    std::vector<GroupDef> result;
    auto& list = game.getGroups();
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& group = list.getNextObject();
        result.push_back({group.getId(), group.getName()});
    }
    return result;
}

std::vector<CollisionGroupDef> GameModel::readCollisionGroups(io::mbs::game::MbsGame& game)
{
    std::vector<CollisionGroupDef> result;
    auto& list = game.getCgroups();
    for (int32_t i = 0; i < list.length(); ++i) {
        auto& pair = list.getNextObject();
        result.push_back({pair.getGroup1(), pair.getGroup2()});
    }
    return result;
}

// Without a list the scenes end up empty; the list is released at the end, so a second call needs
// a new one.
void GameModel::loadScenes()
{
    scenes.clear();
    Data& data = Data::get();
    if (!data.sceneListMbs) return;
    auto list = ::mbs::io::viewOf<::mbs::io::MbsList>(data.sceneListMbs->getRoot());
    // The type is compared first because the static_cast to MbsSceneHeader has no check of its
    // own.
    if (list && list->type == io::mbs::scene::MbsSceneHeader::staticType()) {
        for (int32_t i = 0; i < list->length(); ++i) {
            auto& header = static_cast<io::mbs::scene::MbsSceneHeader&>(list->getNextObject());
            const int32_t id = header.getId();
            scenes[id] = std::make_shared<Scene>(id, header.getName());
        }
    } else {
        Data::traceHoldsNo("GameModel", Data::SCENES_FILE, "list of scenes");
    }
    data.sceneListMbs.reset();
}

} // namespace zorvane::models
