/*
 * Checks what the game asks of the system, remembers the accepted state and hands the request to
 * the backend. A page name is looked up and then takes the same route as a direct address:
 * openUrl, the address check, the backend. The address check works from the outside in, from
 * length and characters to scheme, host and port. There is always a backend to call, because null
 * is replaced at construction and ignored later.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/device/HeadlessBackend.h"

namespace bc {

namespace {

constexpr std::size_t kMaxAddressLength = 2048;
constexpr std::size_t kMaxLoggedLength = 256;

// Spelled out because std::isalnum follows the current locale and could accept more than ASCII.
bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
    return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only the characters a URI may carry unescaped. This shuts out spaces, controls, non-ASCII, quotes and
// backslashes, which browsers and openers each read differently.
bool isUriChar(char c) {
    // The percent sign passes here by itself; hasValidEscapes then checks the two digits after it.
    static constexpr std::string_view kPunctuation = "-._~:/?#[]@!$&'()*+,;=%";
    return isAsciiAlnum(c) || kPunctuation.find(c) != std::string_view::npos;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // The length test comes first because std::equal reads as many characters of the text as the
    // prefix has.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool hasValidEscapes(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // "%2F" passes, its last digit being at index 2 of 3; "a%2" is refused because the second
        // digit would lie past the end.
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) return false;
        i += 2;
    }
    return true;
}

// Dot-separated labels of letters, digits and inner hyphens. No user info, no IP literals in brackets.
bool isValidHost(std::string_view host) {
    if (host.empty()) return false;
    std::size_t start = 0;
    // The <= gives a trailing dot its turn: in "a." the second round starts at 2, finds an empty
    // label and refuses the host.
    while (start <= host.size()) {
        // With no further dot, find returns npos, which min turns into the end of the host.
        const std::size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return isAsciiAlnum(c) || c == '-'; })) {
            return false;
        }
        start = dot + 1;
    }
    return true;
}

bool isValidPort(std::string_view port) {
    // Five digits at most keep the value at 99999 or less, so the sum below cannot overflow.
    // Leading zeros are accepted: "00443" counts as 443.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), isAsciiDigit)) return false;
    int value = 0;
    for (char c : port)
        value = value * 10 + (c - '0');
    return value >= 1 && value <= 65535;
}

bool isValidAuthority(std::string_view authority) {
    // Splitting at the first colon also refuses user info: "user:pw@host" leaves "pw@host" as the
    // port, and "user@host" fails as a host. A colon with nothing after it fails too.
    const std::size_t colon = authority.find(':');
    if (colon == std::string_view::npos) return isValidHost(authority);
    return isValidHost(authority.substr(0, colon)) && isValidPort(authority.substr(colon + 1));
}

// Refused addresses may carry anything; escape what could upset a terminal or a log viewer.
std::string printable(std::string_view text) {
    std::string out;
    // The limit counts characters before escaping; as each escape takes four, the result can reach
    // 1024 characters plus the dots.
    const std::string_view shown = text.substr(0, kMaxLoggedLength);
    for (char c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            out += fmt::format("\\x{:02X}", byte);
        }
    }
    if (text.size() > shown.size()) out += "...";
    return out;
}

}  // namespace

Device::Device() : Device(nullptr) {}

Device::Device(std::unique_ptr<DeviceBackend> backend, Platform platform)
    : backend_(backend ? std::move(backend) : std::make_unique<HeadlessBackend>()), platform_(platform) {}

void Device::setBackend(std::unique_ptr<DeviceBackend> backend) {
    // The old backend is destroyed here. Resolution and cursor state stay in Device and are not
    // sent to the new one by this call.
    if (backend) backend_ = std::move(backend);
}

bool Device::isAllowedAddress(std::string_view address) {
    if (address.empty() || address.size() > kMaxAddressLength) return false;
    if (!std::all_of(address.begin(), address.end(), isUriChar) || !hasValidEscapes(address)) return false;

    std::string_view rest;
    if (startsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (startsWithNoCase(address, "market://")) {
        rest = address.substr(9);
    } else {
        return false;
    }
    // The authority ends at the first slash, question mark or hash, or at the end of the text:
    // "details?id=7" leaves "details", and "a.b:8443/x" leaves "a.b:8443".
    return isValidAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool Device::openUrl(std::string_view address) {
    if (!isAllowedAddress(address)) {
        spdlog::warn("refused to open address '{}'", printable(address));
        return false;
    }
    if (!backend_->openAddress(address)) {
        // Logged as it is: an accepted address holds only printable ASCII.
        spdlog::warn("could not open address '{}'", address);
        return false;
    }
    return true;
}

bool Device::openAddress(std::string_view name) {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = addresses_.find(name);
    if (it == addresses_.end()) {
        spdlog::warn("no address named '{}' in the project settings", printable(name));
        return false;
    }
    // Goes through openUrl so that configured addresses meet the same check as others.
    return openUrl(it->second);
}

void Device::quit() {
    // Further calls change nothing and are not logged again.
    if (!quitRequested_) spdlog::info("quit requested");
    quitRequested_ = true;
}

std::string_view Device::platform() const {
    switch (platform_) {
        case Platform::Android:
            return "Android";
        case Platform::Desktop:
            break;
    }
    return "Desktop";
}

void Device::setResolution(int width, int height, bool fullscreen) {
    // Tested before anything is stored, so a refused request leaves all three values as they were.
    // 16384 still passes, 16385 does not.
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) {
        spdlog::warn("ignored resolution {}x{}", width, height);
        return;
    }
    width_ = width;
    height_ = height;
    fullscreen_ = fullscreen;
    backend_->applyResolution(width, height, fullscreen);
}

void Device::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    backend_->applyCursorVisible(visible);
}

namespace {

// One function for the process, shared by all Device objects and built on first use, so it can be
// set before a Device exists.
std::function<void()>& desktopRumble() {
    static std::function<void()> rumble;
    return rumble;
}

}  // namespace

void Device::setDesktopRumble(std::function<void()> rumble) {
    desktopRumble() = std::move(rumble);
}

void Device::vibrate() {
    if (platform_ == Platform::Desktop) {
        spdlog::info("vibrate");
        // An empty function counts as false, so with no rumble set the log line is all that
        // happens.
        if (const auto& rumble = desktopRumble()) rumble();
        return;
    }
    backend_->vibrate();
}

}  // namespace bc
