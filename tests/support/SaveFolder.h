#pragma once
#include "support/TemporaryFolder.h"
#include "zorvane/utils/SharedObject.h"

namespace zorvane::testsupport {

// Saves go to a folder of the test's own, set before the engine starts and forgotten when this
// goes: the save layer keeps the folder of its first use, so without it a record would be saved
// into the user's data folder, or a later test into a folder already deleted.
struct SaveFolder {
    SaveFolder()
    {
        utils::SharedObject::reset();
        utils::SharedObject::setStorageFolder(folder.path() / "saves");
    }
    ~SaveFolder() { utils::SharedObject::reset(); }
    TemporaryFolder folder;
};

} // namespace zorvane::testsupport
