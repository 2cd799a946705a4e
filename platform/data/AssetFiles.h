#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/JsonValue.h"
#include "platform/data/LoadError.h"

namespace bc {

// The asset files a data file names: every string, wherever it stands, that ends in a sound's, picture's or
// model's extension (.wav .ogg .png .glb .gltf) is a path under the assets folder. `missing` gives one error
// per such path with no file there, with its JSON path ("names \"sounds/x.wav\", which is not in the assets
// folder"); a string that names nothing of the kind is left alone.
class AssetFiles {
  public:
    static std::vector<LoadError> missing(const JsonValue& root, const std::string& file,
                                          const std::filesystem::path& assetsRoot);
    static bool namesAsset(std::string_view text);
};

}  // namespace bc
