#pragma once
#include <string>

namespace zorvane::models {

// The engine values the models read (asset scale, its folder, physics mode and scale, pause).
// The engine object writes them when it chooses a scale or a mode; tests set them directly.
struct EngineSettings {
    static inline double SCALE = 1.0;          // asset scale: image pixels per logical pixel
    static inline std::string IMG_BASE = "1x"; // folder of the images at that scale
    static inline bool NO_PHYSICS = false;     // the simple collision mode
    static inline double physicsScale = 10.0;  // pixels per metre
    static inline bool paused = false;

    static double toPhysicalUnits(double pixels) { return pixels / physicsScale; }
    static void resetStatics()
    {
        SCALE = 1.0;
        IMG_BASE = "1x";
        NO_PHYSICS = false;
        physicsScale = 10.0;
        paused = false;
    }
};

} // namespace zorvane::models
