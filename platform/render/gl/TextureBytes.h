#pragma once
#include <cstdint>

namespace bc {

// The storage the renderer has asked the driver for, as textures and render buffers, counted as each is
// made (a level's mipmaps at a third more) and never taken off: an upper bound of what the driver holds,
// read by the phone profile's budget with no GPU tool.
class TextureBytes {
  public:
    static void note(int width, int height, int bytesPerTexel, bool mipmapped = false);
    static std::int64_t uploaded();
};

}  // namespace bc
