/*
 * Creates one shared object per easing curve and makes the set searchable by name. The constants
 * are built from top to bottom during static initialisation; all() copies their pointers into a
 * table on its first call, and byName searches that table. The first call must therefore come
 * after the constants exist: an earlier one, from another file's static initialiser, would keep
 * pointers that were not yet set. A new curve needs both a definition and a table row, or byName
 * will not find it.
 */
#include "zorvane/utils/motion/Easing.h"

#include "zorvane/utils/motion/EasingCurves.h"

namespace zorvane::utils::motion {

// The pointers are const but the objects behind them are not, so a change made through one holder
// would reach all the others.
const EasingPtr Easing::linear = std::make_shared<Linear>();
// In starts slowly and Out ends slowly: at t 0.5 sineIn gives about 0.293 and sineOut about 0.707.
// InOut is slow at both ends, OutIn slow in the middle.
const EasingPtr Easing::sineIn = std::make_shared<SineIn>();
const EasingPtr Easing::sineOut = std::make_shared<SineOut>();
const EasingPtr Easing::sineInOut = std::make_shared<SineInOut>();
const EasingPtr Easing::sineOutIn = std::make_shared<SineOutIn>();
// The power families differ in how long they hold back: at t 0.5 quadIn gives 0.25, cubicIn 0.125,
// quartIn 0.0625 and quintIn 0.03125.
const EasingPtr Easing::quadIn = std::make_shared<QuadIn>();
const EasingPtr Easing::quadOut = std::make_shared<QuadOut>();
const EasingPtr Easing::quadInOut = std::make_shared<QuadInOut>();
const EasingPtr Easing::quadOutIn = std::make_shared<QuadOutIn>();
const EasingPtr Easing::cubicIn = std::make_shared<CubicIn>();
const EasingPtr Easing::cubicOut = std::make_shared<CubicOut>();
const EasingPtr Easing::cubicInOut = std::make_shared<CubicInOut>();
const EasingPtr Easing::cubicOutIn = std::make_shared<CubicOutIn>();
const EasingPtr Easing::quartIn = std::make_shared<QuartIn>();
const EasingPtr Easing::quartOut = std::make_shared<QuartOut>();
const EasingPtr Easing::quartInOut = std::make_shared<QuartInOut>();
const EasingPtr Easing::quartOutIn = std::make_shared<QuartOutIn>();
const EasingPtr Easing::quintIn = std::make_shared<QuintIn>();
const EasingPtr Easing::quintOut = std::make_shared<QuintOut>();
const EasingPtr Easing::quintInOut = std::make_shared<QuintInOut>();
const EasingPtr Easing::quintOutIn = std::make_shared<QuintOutIn>();
const EasingPtr Easing::expoIn = std::make_shared<ExpoIn>();
const EasingPtr Easing::expoOut = std::make_shared<ExpoOut>();
const EasingPtr Easing::expoInOut = std::make_shared<ExpoInOut>();
const EasingPtr Easing::expoOutIn = std::make_shared<ExpoOutIn>();
const EasingPtr Easing::circIn = std::make_shared<CircIn>();
const EasingPtr Easing::circOut = std::make_shared<CircOut>();
const EasingPtr Easing::circInOut = std::make_shared<CircInOut>();
const EasingPtr Easing::circOutIn = std::make_shared<CircOutIn>();
const EasingPtr Easing::bounceIn = std::make_shared<BounceIn>();
const EasingPtr Easing::bounceOut = std::make_shared<BounceOut>();
const EasingPtr Easing::bounceInOut = std::make_shared<BounceInOut>();
const EasingPtr Easing::bounceOutIn = std::make_shared<BounceOutIn>();
// The back and elastic curves leave the range 0 to 1 on their way, so values eased with them can
// pass their start or target for a while.
const EasingPtr Easing::backIn = std::make_shared<BackIn>();
const EasingPtr Easing::backOut = std::make_shared<BackOut>();
const EasingPtr Easing::backInOut = std::make_shared<BackInOut>();
const EasingPtr Easing::backOutIn = std::make_shared<BackOutIn>();
const EasingPtr Easing::elasticIn = std::make_shared<ElasticIn>();
const EasingPtr Easing::elasticOut = std::make_shared<ElasticOut>();
const EasingPtr Easing::elasticInOut = std::make_shared<ElasticInOut>();
const EasingPtr Easing::elasticOutIn = std::make_shared<ElasticOutIn>();
// These jump between fixed values. Out precedes In here, unlike in the other families, and the
// table below keeps that order.
const EasingPtr Easing::warpOut = std::make_shared<WarpOut>();
const EasingPtr Easing::warpIn = std::make_shared<WarpIn>();
const EasingPtr Easing::warpInOut = std::make_shared<WarpInOut>();
const EasingPtr Easing::warpOutIn = std::make_shared<WarpOutIn>();

const std::vector<std::pair<std::string_view, EasingPtr>>& Easing::all()
{
    // Built once, and safely so if threads race for the first call. The names are views of string
    // literals, which live for the whole run.
    static const std::vector<std::pair<std::string_view, EasingPtr>> curves = {
        {"linear", linear},
        {"sineIn", sineIn},
        {"sineOut", sineOut},
        {"sineInOut", sineInOut},
        {"sineOutIn", sineOutIn},
        {"quadIn", quadIn},
        {"quadOut", quadOut},
        {"quadInOut", quadInOut},
        {"quadOutIn", quadOutIn},
        {"cubicIn", cubicIn},
        {"cubicOut", cubicOut},
        {"cubicInOut", cubicInOut},
        {"cubicOutIn", cubicOutIn},
        {"quartIn", quartIn},
        {"quartOut", quartOut},
        {"quartInOut", quartInOut},
        {"quartOutIn", quartOutIn},
        {"quintIn", quintIn},
        {"quintOut", quintOut},
        {"quintInOut", quintInOut},
        {"quintOutIn", quintOutIn},
        {"expoIn", expoIn},
        {"expoOut", expoOut},
        {"expoInOut", expoInOut},
        {"expoOutIn", expoOutIn},
        {"circIn", circIn},
        {"circOut", circOut},
        {"circInOut", circInOut},
        {"circOutIn", circOutIn},
        {"bounceIn", bounceIn},
        {"bounceOut", bounceOut},
        {"bounceInOut", bounceInOut},
        {"bounceOutIn", bounceOutIn},
        {"backIn", backIn},
        {"backOut", backOut},
        {"backInOut", backInOut},
        {"backOutIn", backOutIn},
        {"elasticIn", elasticIn},
        {"elasticOut", elasticOut},
        {"elasticInOut", elasticInOut},
        {"elasticOutIn", elasticOutIn},
        {"warpOut", warpOut},
        {"warpIn", warpIn},
        {"warpInOut", warpInOut},
        {"warpOutIn", warpOutIn},
    };
    return curves;
}

EasingPtr Easing::byName(std::string_view name)
{
    // The comparison is exact and case-sensitive: "sineIn" is found, "SineIn" gives null. The
    // result shares ownership with the constant, so callers get the same object each time.
    for (const auto& [curveName, curve] : all()) {
        if (curveName == name) return curve;
    }
    return nullptr;
}

} // namespace zorvane::utils::motion
