#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/data/LoadError.h"

namespace bc {

// The sounds of one game, by asset path ("sounds/click.wav"), each loaded once. A file that is missing or
// neither a PCM WAV nor an OGG Vorbis stream (decoded whole) is a load error: logged once, kept in errors(), and the path reads as no clip from then on.
class AudioClipLibrary {
  public:
    explicit AudioClipLibrary(std::filesystem::path assetsRoot);
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

    // Loads on first use; null for an empty path or a file that failed.
    const AudioClip* get(std::string_view path);
    // Only what is already loaded.
    const AudioClip* find(std::string_view path) const;
    // Whether `clip` is one of this library's (clips from another library are refused by the service).
    bool owns(const AudioClip* clip) const;

    // One file, read and checked outside any library; null with `error` filled when it fails.
    static std::unique_ptr<AudioClip> load(const std::filesystem::path& assetsRoot, std::string_view path,
                                           std::uint32_t id, LoadError* error);

    const std::vector<LoadError>& errors() const { return errors_; }
    std::size_t size() const { return clips_.size(); }
    const std::filesystem::path& assetsRoot() const { return root_; }
    // Unique among every library made in this run: lets a cached clip pointer tell whose it is.
    std::uint64_t serial() const { return serial_; }

  private:
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::filesystem::path root_;
    std::uint64_t serial_;
    std::vector<std::unique_ptr<AudioClip>> clips_;                                        // by id
    std::unordered_map<std::string, const AudioClip*, PathHash, std::equal_to<>> byPath_;  // null: failed
    std::vector<LoadError> errors_;
};

}  // namespace bc
