#pragma once

#include "scripts/frontend/PageScript.h"

namespace scripts {

// World four's page: besides the common steps, a decor actor hops at 600 ms and flies off the
// screen from 1000 ms on.
class SceneEvents_33 : public PageScript {
public:
    using PageScript::PageScript;

    void init() override;

    static void registerClass();
};

} // namespace scripts
