#pragma once

#include <string>

namespace zorvane::utils {

// The device's user preferences, as the migration of old saves reads them; the native
// services implement it.
class UserPreferences {
public:
    virtual ~UserPreferences() = default;
    // The text stored under the name, or "" when there is none.
    virtual std::string getUserPreference(const std::string& name) const = 0;
};

} // namespace zorvane::utils
