// Loads each .glb named on the command line with tinygltf (Debian: libtinygltf-dev) and reports any file
// that fails or loads with a warning; a skinned model must have a clip. Built and run by
// tools/check-content.sh, not by the game's build.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define STB_IMAGE_IMPLEMENTATION
#include <tiny_gltf.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    int bad = 0;
    for (int i = 1; i < argc; ++i) {
        tinygltf::Model model;
        tinygltf::TinyGLTF loader;
        std::string error, warning;
        const bool ok = loader.LoadBinaryFromFile(&model, &error, &warning, argv[i]);
        const bool clipless = !model.skins.empty() && model.animations.empty();
        if (!ok || !error.empty() || !warning.empty() || model.meshes.empty() || clipless) {
            std::printf("FAILED: %s: %s%s%s%s\n", argv[i], error.c_str(), warning.c_str(),
                        model.meshes.empty() ? " no mesh" : "", clipless ? " a skin without clips" : "");
            ++bad;
        }
    }
    std::printf("%d models loaded by tinygltf, %d with a problem\n", argc - 1, bad);
    return bad == 0 ? 0 : 1;
}
