/*
 * Checks two parts of the game data: behaviour templates with their attributes, and game
 * attributes of different value kinds. The templates are written from a game description, while
 * the game attributes are laid out by hand with the MBS writer, which allows typed lists and a
 * list that refers to itself. Both are then read through the ordinary models. In the hand-made
 * part a list is built as a block of its own, and the block's address is then stored in the slot
 * that should hold the list.
 */
#include <gtest/gtest.h>

#include "mbs/io/MbsDynamicHelper.h"
#include "mbs/io/MbsWriter.h"
#include "support/data/AssetFolder.h"
#include "tools/builder/DataFiles.h"
#include "zorvane/io/mbs/AllViews.h"
#include "zorvane/Data.h"
#include "zorvane/io/AttributeValues.h"
#include "zorvane/io/DataView.h"
#include "zorvane/lang/ClassRegistry.h"
#include "zorvane/lang/Trace.h"
#include "zorvane/lang/ValueMap.h"
#include "zorvane/models/GameModel.h"

namespace behavior_reader_test {

namespace {

using namespace testdata;
namespace builder = tools::builder;
namespace views = zorvane::io::mbs;
using mbs::io::MbsDynamic;
using zorvane::Data;
using zorvane::lang::Value;

// Behaviour 1 is an event script; behaviour 2 is not. Both define attributes 0, 3 and 12.
builder::Game twoBehaviours()
{
    builder::Game game;
    for (int i = 0; i < 2; ++i) {
        builder::BehaviorDef& def = game.behaviors.emplace_back();
        def.id = i + 1;
        def.name = i == 0 ? "Events" : "Mover";
        def.classname = "scripts.Design";
        def.type = "actor";
        def.attachedEvent = i == 0;
        // The default is twice the id, so attribute 12 must read 24 and a mix-up between ids
        // shows. Hidden is written as false for both behaviours, so a hidden attribute can only be
        // the reader's doing.
        for (int id : {0, 3, 12})
            def.attributes.push_back({.id = id, .name = "_field" + std::to_string(id), .fullname = "Field " + std::to_string(id),
                                      .type = "int", .defaultValue = Value(id * 2), .hidden = false});
    }
    return game;
}

TEST(BehaviorReader, TemplatesKeyAttributesByIdAndHideEveryAttributeOfAnEventScript)
{
    AssetFolder folder;
    folder.writeData(twoBehaviours());
    auto events = Data::get().behaviors.get(1);
    auto mover = Data::get().behaviors.get(2);
    ASSERT_TRUE(events && mover);
    // Keys are strings and are visited in text order, which puts "12" before "3".
    std::vector<std::string> keys;
    for (const auto& [key, attribute] : mover->attributes) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"0", "12", "3"}));
    EXPECT_EQ(mover->attributes["12"]->value, Value(24));
    EXPECT_EQ(mover->attributes["3"]->fieldName, "_field3");
    EXPECT_FALSE(mover->attributes["3"]->hidden);
    for (const auto& [key, attribute] : events->attributes) EXPECT_TRUE(attribute->hidden) << key;
    EXPECT_TRUE(events->isEvent);
    EXPECT_EQ(mover->classname, "scripts.Design");
    EXPECT_EQ(mover->type, "actor");
}

// Where a map element's dynamic value lies, for writing a list block into it.
int32_t valueSlot(const views::snippet::MbsMapElement& element)
{
    // The field's address is an offset within its record, so the sum is the slot's place in the
    // written data.
    return element.getAddress() + views::snippet::MbsMapElement::value->getAddress();
}

// Game attributes exercise every value kind the reader converts. A typed int list has no
// form in a game description, and a list that holds itself is damaged data, so the game file
// is written record by record.
class GameAttributes : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Writes the ordinary set of data files first. The game file among them is replaced at the
        // end of SetUp, so the order matters.
        folder.writeData();
        mbs::io::MbsWriter writer(views::Typedefs::get());
        auto game = std::make_shared<views::game::MbsGame>(writer);
        game->allocateNew();
        // Room for six elements is reserved here, one for each getNextObject() call on this list
        // below. Adding an attribute means raising this number too.
        auto& elements = game->createGameAttributes(6);
        auto& mixed = elements.getNextObject();
        mixed.setKey("mixed");
        mbs::io::MbsDynamicList items(writer);
        // allocateNew() returns the address of the new block. It is kept because the list is tied
        // to its attribute only when that address goes into the value slot below.
        int32_t block = items.allocateNew(3);
        items.writeObject(int32_t{1});
        items.writeObject(std::string("two"));
        items.writeObject(true);
        mbs::io::MbsDynamicHelper::writeListSlot(writer, valueSlot(mixed), block);

        auto& numbers = elements.getNextObject();
        numbers.setKey("numbers");
        mbs::io::MbsIntList ints(writer);
        int32_t intBlock = ints.allocateNew(2);
        ints.writeInt(7);
        ints.writeInt(8);
        mbs::io::MbsDynamicHelper::writeListSlot(writer, valueSlot(numbers), intBlock);

        auto& nested = elements.getNextObject();
        nested.setKey("nested");
        auto inner = views::snippet::MbsMapElement::new_MbsMapElement_list(writer);
        int32_t innerBlock = inner->allocateNew(1);
        // The list hands out its elements as a base type, so the cast is needed to reach the key
        // and value setters.
        auto& entry = static_cast<views::snippet::MbsMapElement&>(inner->getNextObject());
        entry.setKey("deep");
        entry.setValue(MbsDynamic(2.5));
        mbs::io::MbsDynamicHelper::writeListSlot(writer, valueSlot(nested), innerBlock);

        // A list slot pointing back at its own block.
        auto& loop = elements.getNextObject();
        loop.setKey("loop");
        mbs::io::MbsDynamicList self(writer);
        int32_t selfBlock = self.allocateNew(1);
        // The first element's slot lies 8 bytes into the block. Storing the block's own address
        // there makes the list its own only element.
        mbs::io::MbsDynamicHelper::writeListSlot(writer, selfBlock + 8, selfBlock);
        mbs::io::MbsDynamicHelper::writeListSlot(writer, valueSlot(loop), selfBlock);

        // A list of dynamic values whose one element is itself a list.
        auto& grid = elements.getNextObject();
        grid.setKey("grid");
        mbs::io::MbsDynamicList row(writer);
        int32_t rowBlock = row.allocateNew(2);
        row.writeObject(int32_t{1});
        row.writeObject(int32_t{2});
        mbs::io::MbsDynamicList rows(writer);
        int32_t rowsBlock = rows.allocateNew(1);
        // The same offset of 8 is used for the outer list's single element, which here refers to
        // the row block.
        mbs::io::MbsDynamicHelper::writeListSlot(writer, rowsBlock + 8, rowBlock);
        mbs::io::MbsDynamicHelper::writeListSlot(writer, valueSlot(grid), rowsBlock);

        auto& plain = elements.getNextObject();
        plain.setKey("plain");
        plain.setValue(MbsDynamic(std::string("text")));
        // The root is set and the bytes are taken only after the six attributes are complete.
        writer.setRoot(std::shared_ptr<mbs::core::MbsObject>(game));
        folder.write(Data::GAME_FILE, writer.toBytes());
    }
    AssetFolder folder;
};

TEST_F(GameAttributes, MapsHoldListsNestedMapsTypedListsAndPlainValues)
{
    auto attributes = zorvane::models::GameModel::get().gameAttributes;
    auto mixed = attributes->get("mixed").list();
    ASSERT_TRUE(mixed);
    // The integer, string and boolean must keep their own types and their order inside one list.
    EXPECT_EQ(*mixed, (zorvane::lang::List{Value(1), Value("two"), Value(true)}));
    // A typed list stays a list of its kind, not an array.
    zorvane::io::DataList::registerClass();
    auto numbers = attributes->get("numbers").as<zorvane::io::DataList>();
    ASSERT_TRUE(numbers);
    EXPECT_EQ(numbers->type, "MbsIntList");
    EXPECT_EQ(numbers->items, (zorvane::lang::List{Value(7), Value(8)}));
    // The list's members are looked up by name, as a script would do it. Indexes start at 0, so
    // get(1) is the second item, 8.
    EXPECT_EQ(zorvane::lang::getMember(numbers, "get").call({1}), Value(8));
    EXPECT_EQ(zorvane::lang::getMember(numbers, "length"), Value(2));
    // Only the first level of a list becomes an array: the list inside stays a list.
    auto grid = attributes->get("grid").list();
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->size(), 1u);
    // isList() is false for the inner row because it arrives as a DataList object, which the cast
    // below confirms along with its items.
    EXPECT_FALSE((*grid)[0].isList());
    auto row = (*grid)[0].as<zorvane::io::DataList>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->type, "MbsDynamicList");
    EXPECT_EQ(row->items, (zorvane::lang::List{Value(1), Value(2)}));
    auto nested = attributes->get("nested").map();
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->get("deep"), Value(2.5));
    EXPECT_EQ(attributes->get("plain"), Value("text"));
}

TEST_F(GameAttributes, AListThatHoldsItselfStopsAtTheDepthLimit)
{
    // The capture starts before the model is requested, because the game file is read, and the
    // message traced, at that point.
    zorvane::lang::TraceCapture trace;
    auto loop = zorvane::models::GameModel::get().gameAttributes->get("loop");
    // Reaching the limit cuts the nesting short but does not lose the attribute: it still reads as
    // a list.
    EXPECT_TRUE(loop.isList());
    EXPECT_TRUE(trace.contains("nested too deeply"));
}

} // namespace

} // namespace behavior_reader_test
