#include "zorvane/models/Sound.h"

#include "zorvane/io/Assets.h"
#include "zorvane/lang/Trace.h"

namespace zorvane::models {

Sound::Sound(int32_t ID, std::string name, bool streaming, bool looping, double panning, double volume,
             const std::string&, int32_t atlasID)
    : Resource(ID, std::move(name), -1), streaming(streaming), looping(looping), panning(panning), volume(volume)
{
    this->atlasID = atlasID;
    if (isAtlasActive()) loadGraphics();
}

std::string Sound::effectPath() const { return "assets/sfx/sound-" + std::to_string(ID) + "." + ext; }
std::string Sound::musicPath() const { return "assets/music/sound-" + std::to_string(ID) + "." + ext; }

void Sound::loadGraphics()
{
    if (streaming) return;
    auto bytes = io::Assets::bytes(effectPath());
    if (!bytes) {
        lang::trace("Error: the sound file " + effectPath() + " is missing.");
        src.reset();
        return;
    }
    src = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));
}

void Sound::unloadGraphics()
{
    if (streaming) return;
    // The channels that play this sound hold their own reference and are stopped by the
    // sound service before the data goes.
    src.reset();
}

} // namespace zorvane::models
