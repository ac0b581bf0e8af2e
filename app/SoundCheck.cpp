/*
 * Plays the game's sounds in the order of their ids and quits the application after the last.
 * start fills one shared Run with the sounds and the channels and plays the first; from then on
 * the callback for a sound's end calls playNext, so the sequence drives itself. The Run has to
 * exist before playNext or the callback uses it.
 */
#include "app/SoundCheck.h"

#include "app/ApplicationMain.h"
#include "zorvane/Data.h"
#include "zorvane/io/Assets.h"
#include "zorvane/models/Sound.h"
#include "zorvane/models/SoundChannel.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace app {

namespace {

using zorvane::models::SoundChannel;
using zorvane::models::SoundPtr;

constexpr int32_t EFFECT_CHANNEL = 0;
// Used as an index into Run::channels, so createChannels has to supply at least 21 channels.
constexpr int32_t MUSIC_CHANNEL = 20;

struct Run {
    std::vector<SoundPtr> sounds;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    std::size_t next = 0;
};

std::unique_ptr<Run>& run()
{
    static std::unique_ptr<Run> current;
    return current;
}

void playNext()
{
    Run& r = *run();
    while (r.next < r.sounds.size()) {
        const SoundPtr& sound = r.sounds[r.next++];
        SoundChannel& channel = *r.channels[sound->streaming ? MUSIC_CHANNEL : EFFECT_CHANNEL];
        std::printf("Playing sound %d %s%s\n", sound->ID, sound->name.c_str(), sound->streaming ? " (music)" : "");
        std::fflush(stdout);
        // A sound that started brings us back here through its end. One that did not start has no
        // end to wait for, so the loop moves on to the next.
        if (channel.playSound(sound)) return;
        std::printf("Sound %d cannot be played.\n", sound->ID);
    }
    std::printf("Every sound has been played.\n");
    std::fflush(stdout);
    if (ApplicationMain::app) ApplicationMain::app->quit(0);
}

std::vector<SoundPtr> gameSounds()
{
    zorvane::Data& data = zorvane::Data::get();
    std::vector<int32_t> ids;
    for (const auto& [id, address] : data.resourceLookup) ids.push_back(id);
    // Sorted so that the playing order does not depend on how the lookup iterates.
    std::sort(ids.begin(), ids.end());
    std::vector<SoundPtr> sounds;
    for (int32_t id : ids) {
        if (auto sound = std::dynamic_pointer_cast<zorvane::models::Sound>(data.resources.get(id))) {
            if (!sound->streaming && !sound->src) sound->loadGraphics();
            sounds.push_back(std::move(sound));
        }
    }
    return sounds;
}

} // namespace

void SoundCheck::start(const std::filesystem::path& assets)
{
    // The data files name their files "assets/...": read them from this folder, whatever it is called.
    zorvane::io::Assets::setRoot(assets.parent_path().string());
    zorvane::io::Assets::setAssetFolder(assets.string());
    run() = std::make_unique<Run>();
    run()->sounds = gameSounds();
    // The end of each sound starts the next one, between frames, as the engine would hear it.
    run()->channels = SoundChannel::createChannels([](int32_t n) {
        // The channel lets go of the finished sound first, since playNext may use the same channel
        // again at once.
        run()->channels[static_cast<std::size_t>(n)]->currentSound.reset();
        playNext();
    });
    playNext();
}

void SoundCheck::resetStatics() { run().reset(); }

} // namespace app
