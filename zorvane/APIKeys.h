#pragma once

#include <string>

namespace zorvane {

// Identifiers of outside advertising and score services. This game uses none of them: all are
// empty and nothing reads them.
struct APIKeys {
    inline static const std::string androidAdmobAppID;
    inline static const std::string whirlID;
    inline static const std::string whirlID1;
    inline static const std::string iosAdmobAppID;
    inline static const std::string ioswhirlID;
    inline static const std::string ioswhirlID1;
    inline static const std::string cpmstarID;
    inline static const std::string newgroundsID;
    inline static const std::string newgroundsKey;
    inline static const std::string androidPublicKey;
};

} // namespace zorvane
