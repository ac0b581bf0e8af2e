#include "platform/app/Application.h"

namespace platform::app {

namespace {

Application* latest = nullptr; // not owned; cleared by the application as it goes

} // namespace

Application::Application() { latest = this; }

Application::~Application()
{
    if (latest == this) latest = nullptr;
}

Application* Application::current() { return latest; }

std::string Application::metaValue(std::string_view key) const
{
    for (const auto& [name, value] : meta) {
        if (name == key) return value;
    }
    return {};
}

} // namespace platform::app
