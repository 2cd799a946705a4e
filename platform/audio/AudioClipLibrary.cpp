/*
 * Turns asset paths into loaded clips and remembers each outcome, failures included, so a path is
 * read from disk at most once per library. get() looks in byPath_ and on a miss calls the static
 * load(), which checks the path, reads the whole file and decodes it. clips_ owns the clips;
 * byPath_ only points at them.
 */
#include "platform/audio/AudioClipLibrary.h"

#include <atomic>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/audio/VorbisFile.h"
#include "platform/audio/WavFile.h"

namespace bc {

namespace {

// Far beyond any sound the game ships; a bigger file is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Counting starts at 1, so a cache whose serial is still 0 matches no library.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// Works on the text alone: "a/../b.wav" is refused although it stays inside the root. Root names
// and root directories are tested separately because on Windows "C:x" and "\x" are not absolute,
// yet joining them can discard assetsRoot.
bool escapesRoot(std::string_view path) {
    const std::filesystem::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return true;
    for (const auto& part : p)
        if (part == "..") return true;
    return false;
}

}  // namespace

AudioClipLibrary::AudioClipLibrary(std::filesystem::path assetsRoot)
    : root_(std::move(assetsRoot)), serial_(nextSerial()) {}

const AudioClip* AudioClipLibrary::find(std::string_view path) const {
    const auto it = byPath_.find(path);
    return it == byPath_.end() ? nullptr : it->second;
}

const AudioClip* AudioClipLibrary::get(std::string_view path) {
    if (path.empty()) return nullptr;
    if (const auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    LoadError error;
    // The id is the slot the clip will take in clips_. A failed load adds nothing, so the next
    // clip gets the same id and ids stay dense.
    std::unique_ptr<AudioClip> clip = load(root_, path, static_cast<std::uint32_t>(clips_.size()), &error);
    const AudioClip* result = clip.get();
    if (clip) {
        // Growing clips_ moves only the owning pointers, so clips already handed out keep their
        // addresses.
        clips_.push_back(std::move(clip));
    } else {
        spdlog::error("{}", error.text());
        errors_.push_back(std::move(error));
    }
    byPath_.emplace(std::string(path), result);
    return result;
}

bool AudioClipLibrary::owns(const AudioClip* clip) const {
    // Another library's clip can have an id in range here, so the pointer is compared too.
    return clip && clip->id() < clips_.size() && clips_[clip->id()].get() == clip;
}

std::unique_ptr<AudioClip> AudioClipLibrary::load(const std::filesystem::path& assetsRoot,
                                                  std::string_view path, std::uint32_t id, LoadError* error) {
    auto failed = [&](std::string message) -> std::unique_ptr<AudioClip> {
        if (error) *error = LoadError{std::string(path), {}, std::move(message)};
        return nullptr;
    };
    if (escapesRoot(path))
        return failed(fmt::format("asset path \"{}\" must be relative to the assets folder", path));
    const std::filesystem::path file = assetsRoot / std::filesystem::path(path);
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return failed("file not found (expected a WAV or OGG file under the assets folder)");
    if (!std::filesystem::is_regular_file(file, ec))
        return failed("expected a WAV file, found something else");
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return failed("could not be read: " + ec.message());
    if (bytes > kMaxFileBytes)
        return failed(fmt::format("expected a sound file of at most {} bytes, got {}", kMaxFileBytes, bytes));
    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    std::ifstream in(file, std::ios::binary);
    // A file that shrank after its size was taken reads short and fails here.
    if (!in || !in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return failed("could not be read");
    std::string why;
    // The bytes choose the decoder, not the file's extension.
    if (VorbisFile::looksLikeOgg(data)) {
        std::optional<VorbisFile> ogg = VorbisFile::decode(data, &why);
        if (!ogg) return failed(why);
        return std::make_unique<AudioClip>(std::string(path), ogg->format, std::move(ogg->samples), id);
    }
    const std::optional<WavFile> wav = WavFile::parse(data, &why);
    if (!wav) return failed(why);
    // Keeps the samples without the header: offset 44 with 1000 data bytes copies bytes 44 to
    // 1043.
    std::vector<std::uint8_t> samples(
        data.begin() + static_cast<std::ptrdiff_t>(wav->dataOffset),
        data.begin() + static_cast<std::ptrdiff_t>(wav->dataOffset + wav->dataBytes));
    return std::make_unique<AudioClip>(std::string(path), *wav, std::move(samples), id);
}

}  // namespace bc
