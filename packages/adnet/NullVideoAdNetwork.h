#pragma once
#include "packages/adnet/VideoAdNetwork.h"

namespace bc {

// The second network where there is none: it never initialises, never loads and never calls back.
class NullVideoAdNetwork final : public VideoAdNetwork {
  public:
    bool isInitialized() const override { return false; }
    void initialize(const std::string&, bool, InitListener*) override {}
    void load(const std::string&, LoadListener*) override {}
    void show(const std::string&, ShowListener*) override {}
    void forget(const void*) override {}
};

}  // namespace bc
