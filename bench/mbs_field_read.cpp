// Reads every field of 100,000 placed-actor records through one re-pointed element view, the
// way the scene loader walks a scene, and prints the mean cost of one field read.
#include <chrono>
#include <cstdio>

#include "mbs/io/MbsReader.h"
#include "mbs/io/MbsWriter.h"
#include "zorvane/io/mbs/Typedefs.h"
#include "zorvane/io/mbs/scene/MbsActorInstance.h"

namespace {

using zorvane::io::mbs::Typedefs;
using zorvane::io::mbs::scene::MbsActorInstance;

constexpr int RECORDS = 100000;
constexpr int FIELDS_PER_RECORD = 13;

std::vector<uint8_t> makeFile()
{
    mbs::io::MbsWriter writer(Typedefs::get());
    mbs::io::MbsListOf<MbsActorInstance> list(writer);
    int32_t block = list.allocateNew(RECORDS);
    for (int i = 0; i < RECORDS; ++i) {
        MbsActorInstance& actor = list.getNextObject();
        actor.setAngle(i * 0.5);
        actor.setAid(i);
        actor.setCustomized(i % 2 == 0);
        actor.setId(i);
        actor.setName(i % 3 == 0 ? "coin" : "hero");
        actor.setScaleX(1.0);
        actor.setScaleY(2.0);
        actor.setX(i);
        actor.setY(-i);
    }
    writer.setRootList(block);
    return writer.toBytes();
}

} // namespace

int main()
{
    mbs::io::MbsReader reader(Typedefs::get(), false, true);
    reader.readData(makeFile());
    mbs::io::MbsListOf<MbsActorInstance> list(reader);
    auto root = mbs::io::viewOf<mbs::io::MbsListBase>(reader.getRoot());
    double checksum = 0;
    const int rounds = 5;
    auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < rounds; ++round) {
        list.setAddress(root->getAddress());
        for (int i = 0; i < list.length(); ++i) {
            MbsActorInstance& actor = list.getNextObject();
            // Each field is copied out first, as the scene loader does, and summed after: one
            // running sum of the reads in turn would be a chain of dependent additions kept on
            // the stack across the string read, and would measure that chain instead.
            const double angle = actor.getAngle(), scaleX = actor.getScaleX(), scaleY = actor.getScaleY();
            const int64_t ints = int64_t{actor.getAid()} + actor.getCustomized() + actor.getGroupID() + actor.getId() +
                                 actor.getX() + actor.getY() + actor.getZ() + actor.getOrderInLayer();
            const size_t name = actor.getName().size();
            const int32_t snippets = actor.getSnippets().length();
            checksum += angle + scaleX + scaleY + static_cast<double>(ints + int64_t(name) + snippets);
        }
    }
    auto elapsed = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    double perField = elapsed / (static_cast<double>(rounds) * RECORDS * FIELDS_PER_RECORD);
    std::printf("mbs_field_read_ns %.2f ns\n", perField);
    return checksum == 0.123 ? 1 : 0;
}
