#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// A file of the source tree, by its path from the repository root ("" when it is missing).
inline std::string readSourceFile(const std::string& relativePath)
{
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace testsupport
