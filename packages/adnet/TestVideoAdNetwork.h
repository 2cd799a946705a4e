#pragma once
#include <string>
#include <vector>

#include "packages/adnet/VideoAdNetwork.h"

namespace bc {

class AdNetworks;

// The second network's test provider. It knows two kinds of placement by name: one holding "Rewarded" and
// one holding "Interstitial" (any other name fails to load as an invalid argument). Loads, fills, failures
// and delays follow the test settings; a loaded placement shows on the test ad screen once.
class TestVideoAdNetwork final : public VideoAdNetwork {
  public:
    explicit TestVideoAdNetwork(AdNetworks& networks) : n_(networks) {}
    ~TestVideoAdNetwork() override;

    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode, InitListener* listener) override;
    void load(const std::string& placement, LoadListener* listener) override;
    void show(const std::string& placement, ShowListener* listener) override;
    void forget(const void* listener) override;

  private:
    enum class Kind { None, Interstitial, Rewarded };
    static Kind kindOf(const std::string& placement);
    void loaded(const std::string& placement, LoadListener* listener);

    AdNetworks& n_;
    bool initialized_ = false;
    std::vector<std::string> ready_;    // loaded and not shown yet
    const void* showingFor_ = nullptr;  // the show listener of the ad on screen
};

}  // namespace bc
