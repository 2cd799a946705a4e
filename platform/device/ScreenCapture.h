#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

namespace bc {

// Screenshots the game asks for by file name. Files go into one folder the app sets (the data folder's
// screenshots/); a name is a plain file name, never a path, so nothing a caller passes can write
// elsewhere. The app takes the requests after each frame and has the renderer draw them.
class ScreenCapture {
  public:
    struct Request {
        std::filesystem::path file;
        int scale = 1;  // times the screen's size
    };

    explicit ScreenCapture(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Makes the folder if needed and queues the file; false, with one error line, when the name is not a
    // plain file name, the scale is outside 1..kMaxScale, or the folder cannot be made.
    bool capture(std::string_view fileName, int scale);
    // The requests since the last call, oldest first.
    std::vector<Request> take();
    const std::vector<Request>& pending() const { return pending_; }
    const std::filesystem::path& folder() const { return folder_; }

    static constexpr int kMaxScale = 8;

  private:
    std::filesystem::path folder_;
    std::vector<Request> pending_;
};

}  // namespace bc
