/*
 * Keeps serialised meshes in a directory, each behind a 16-byte header of magic, version and check
 * hash. keyOf derives two hashes from the same inputs: one names the file, the other goes into the
 * header. load compares the header with the key before it hands the body to NavMesh::deserialize,
 * and store writes the same layout, so the two must change together.
 */
#include "platform/navigation/NavMeshCache.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/navigation/Digest.h"

namespace bc {

namespace {

constexpr std::uint32_t kFileMagic = 0x434e4342;  // "BCNC"
constexpr std::uint32_t kFileVersion = 1;
constexpr std::uint64_t kCheckBasis = 0x9e3779b97f4a7c15ull;
constexpr std::size_t kHeaderSize = 2 * sizeof(std::uint32_t) + sizeof(std::uint64_t);

}  // namespace

// Both digests take the same data in the same order and differ only in their starting basis, so
// two scenes that clash in one are unlikely to clash in the other.
NavMeshCache::Key NavMeshCache::keyOf(std::string_view cacheKey, const NavMeshBuildSettings& settings) {
    const std::uint64_t s = settings.hash();
    return {Digest().text(cacheKey).value(s).result(), Digest(kCheckBasis).text(cacheKey).value(s).result()};
}

std::filesystem::path NavMeshCache::fileOf(const Key& key) const {
    return dir_ / fmt::format("{:016x}.navmesh", key.name);
}

std::unique_ptr<NavMesh> NavMeshCache::load(const Key& key) const {
    if (!enabled()) return nullptr;
    const std::filesystem::path file = fileOf(key);
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::uint32_t magic = 0, version = 0;
    std::uint64_t check = 0;
    // A file too short to hold more than the header leaves magic at 0, which fails the test below
    // and counts as a miss.
    if (bytes.size() > kHeaderSize) {
        std::memcpy(&magic, bytes.data(), sizeof magic);
        std::memcpy(&version, bytes.data() + 4, sizeof version);
        std::memcpy(&check, bytes.data() + 8, sizeof check);
    }
    if (magic != kFileMagic || version != kFileVersion || check != key.check) {
        spdlog::info("navigation cache: {} is of another scene or version; building afresh", file.string());
        return nullptr;
    }
    std::string error;
    auto mesh = NavMesh::deserialize(std::span(bytes).subspan(kHeaderSize), &error);
    if (!mesh) spdlog::warn("navigation cache: {}: {}; building afresh", file.string(), error);
    return mesh;
}

bool NavMeshCache::store(const Key& key, const NavMesh& mesh) const {
    if (!enabled()) return false;
    std::error_code ec;
    // A failure here is not tested: it shows up as a failed write below.
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path file = fileOf(key);
    std::filesystem::path part = file;
    part += ".part";
    {
        // The inner block closes the stream before the rename, as some platforms refuse to rename
        // an open file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        const std::vector<std::uint8_t> body = mesh.serialize();
        out.write(reinterpret_cast<const char*>(&kFileMagic), sizeof kFileMagic);
        out.write(reinterpret_cast<const char*>(&kFileVersion), sizeof kFileVersion);
        out.write(reinterpret_cast<const char*>(&key.check), sizeof key.check);
        out.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
        // A failed open or an earlier failed write stays in the stream's state, so this one test
        // covers them all.
        if (!out.flush()) {
            spdlog::warn("navigation cache: could not write {}", part.string());
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        spdlog::warn("navigation cache: could not rename {}: {}", part.string(), ec.message());
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace bc
