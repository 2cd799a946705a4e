/*
 * Provides a behaviour that writes its lifecycle calls as text into a journal, and a filter that
 * picks one kind of call out of it. Tests compare the journal to check which calls came and in
 * what order.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/scene/World.h"

namespace bc::test {

// Writes every lifecycle call it gets into a shared journal: "<name>.<call>".
class Recorder : public Behaviour {
    BC_COMPONENT(Recorder, Behaviour)
  public:
    Recorder() = default;
    explicit Recorder(std::vector<std::string>* journal, std::string name = {})
        : journal_(journal), name_(std::move(name)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onPhysicsStep() override { note("step"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

    // Not owned: it must outlive the component, which writes to it up to onDestroy. When null,
    // nothing is recorded.
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;

  private:
    void note(const char* what) {
        if (journal_) journal_->push_back((name_.empty() ? gameObject().name() : name_) + "." + what);
    }
};

// Journal entries that match a call, in order.
inline std::vector<std::string> only(const std::vector<std::string>& j, const std::string& call) {
    // The dot before the call must match too, so "start" does not pick "A.restart"; the size test
    // keeps the index from wrapping.
    std::vector<std::string> out;
    for (const auto& e : j)
        if (e.size() > call.size() && e.compare(e.size() - call.size(), call.size(), call) == 0 &&
            e[e.size() - call.size() - 1] == '.')
            out.push_back(e);
    return out;
}

}  // namespace bc::test
