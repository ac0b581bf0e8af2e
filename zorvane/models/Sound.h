#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zorvane/models/Resource.h"

namespace zorvane::models {

// A sound effect or piece of music. An effect's file is read whole while its atlas is on;
// music is streamed from its file when it first plays (by the sound channels).
class Sound : public Resource {
public:
    // The extension argument is not used: every sound file is Ogg Vorbis.
    Sound(int32_t ID, std::string name, bool streaming, bool looping, double panning, double volume,
          const std::string& extension, int32_t atlasID);

    bool streaming;
    bool looping; // kept; whether a sound loops is the player's choice
    double panning;
    double volume;
    std::string ext = "ogg";
    // The effect's encoded file while loaded; empty otherwise and for music.
    std::shared_ptr<const std::vector<uint8_t>> src;

    void loadGraphics() override;
    void unloadGraphics() override;
    std::string effectPath() const;
    std::string musicPath() const;
};

using SoundPtr = std::shared_ptr<Sound>;

} // namespace zorvane::models
