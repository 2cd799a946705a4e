#include "app/ScenarioSteps.h"

#include <span>

#include "app/ScenarioCallSteps.h"
#include "app/ScenarioExpectations.h"
#include "app/ScenarioInputSteps.h"
#include "app/ScenarioTimeSteps.h"

namespace bc {

const StepKind* ScenarioSteps::find(const nlohmann::json& step) {
    for (std::span<const StepKind> family : {ScenarioTimeSteps::kinds(), ScenarioCallSteps::kinds(),
                                             ScenarioInputSteps::kinds(), ScenarioExpectations::kinds()})
        for (const StepKind& k : family)
            if (step.contains(k.key)) return &k;
    return nullptr;
}

}  // namespace bc
