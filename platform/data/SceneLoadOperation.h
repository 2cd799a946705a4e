#pragma once
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/LoadError.h"

namespace bc {

class SceneBlueprint;

// A scene load in flight: the file is read and checked on a loading thread, then built on the main thread
// at the end of a frame. Progress runs from 0 to 0.9 while reading and is 1 once the load is done.
class SceneLoadOperation {
  public:
    SceneLoadOperation(int buildIndex, std::string scenePath);
    ~SceneLoadOperation();
    SceneLoadOperation(const SceneLoadOperation&) = delete;
    SceneLoadOperation& operator=(const SceneLoadOperation&) = delete;

    float progress() const { return progress_->load(); }
    bool isDone() const { return done_; }
    bool failed() const { return done_ && !errors_.empty(); }
    // Why it failed; empty until done, and after a load that worked.
    const std::vector<LoadError>& errors() const { return errors_; }
    int buildIndex() const { return buildIndex_; }  // -1 for a scene loaded by path
    const std::string& scenePath() const { return scenePath_; }
    // Blocks until the file has been read and checked (tools that want repeatable frames call this); the
    // build still waits for the end of the next frame.
    void wait() const;

  private:
    friend class SceneLoader;
    struct Read {
        std::unique_ptr<SceneBlueprint> blueprint;
        std::vector<LoadError> errors;
    };
    void finish(std::vector<LoadError> errors);

    int buildIndex_;
    std::string scenePath_;
    std::shared_ptr<std::atomic<float>> progress_;
    std::future<Read> reading_;
    std::vector<LoadError> errors_;
    bool done_ = false;
};

}  // namespace bc
