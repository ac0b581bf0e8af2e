// Builds the sample game's asset folder from its text sources:
//   build_sample_pack <sample folder> <asset folder> [<stamp file>]
// The build runs it whenever a source or the builder changes; the stamp file, touched last,
// tells the build the folder is complete.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/builder/AssetFolder.h"
#include "tools/builder/SampleSource.h"

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s <sample folder> <asset folder> [<stamp file>]\n", argv[0]);
        return 2;
    }
    std::string error;
    auto game = tools::builder::readSampleSources(argv[1], error);
    if (!game) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (auto failed = tools::builder::writeAssetFolder(*game, argv[2])) {
        std::fprintf(stderr, "%s\n", failed->c_str());
        return 1;
    }
    if (argc == 4) {
        std::ofstream stamp(argv[3], std::ios::trunc);
        stamp << "sample pack built\n";
        if (!stamp.flush()) {
            std::fprintf(stderr, "cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
