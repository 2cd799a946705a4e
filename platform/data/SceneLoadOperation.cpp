/*
 * Holds one scene load's state and blocks for its read; both waits test valid() first because an
 * operation that never started, or whose result was taken, has no future left.
 */
#include "platform/data/SceneLoadOperation.h"

#include "platform/data/SceneBlueprint.h"

namespace bc {

SceneLoadOperation::SceneLoadOperation(int buildIndex, std::string scenePath)
    : buildIndex_(buildIndex),
      scenePath_(std::move(scenePath)),
      progress_(std::make_shared<std::atomic<float>>(0.f)) {}

SceneLoadOperation::~SceneLoadOperation() {
    if (reading_.valid()) reading_.wait();
}

void SceneLoadOperation::wait() const {
    if (reading_.valid()) reading_.wait();
}

void SceneLoadOperation::finish(std::vector<LoadError> errors) {
    errors_ = std::move(errors);
    done_ = true;
    progress_->store(1.f);
}

}  // namespace bc
