#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace bc {

// FNV-1a over bytes, fed piece by piece: stable across runs and machines, so it can name files.
class Digest {
  public:
    static constexpr std::uint64_t kBasis = 14695981039346656037ull;

    explicit Digest(std::uint64_t basis = kBasis) : h_(basis) {}

    Digest& bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
        return *this;
    }
    Digest& text(std::string_view s) { return bytes(s.data(), s.size()); }
    template <class T>
    Digest& value(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>, "values are hashed by their bytes");
        return bytes(&v, sizeof v);
    }
    std::uint64_t result() const { return h_; }

  private:
    std::uint64_t h_;
};

}  // namespace bc
