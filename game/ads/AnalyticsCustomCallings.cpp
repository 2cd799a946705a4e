/*
 * Sends one event with fixed texts and the active scene's index to the world's analytics service
 * when LevelStartCall runs; without the service only the log line is written.
 */
#include "game/ads/AnalyticsCustomCallings.h"

#include <spdlog/spdlog.h>

#include "packages/analytics/AnalyticsService.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/World.h"

namespace bc {

void AnalyticsCustomCallings::reflect(TypeRegistry& r) {
    r.add<AnalyticsCustomCallings>().op<&AnalyticsCustomCallings::LevelStartCall>("LevelStartCall");
}

void AnalyticsCustomCallings::LevelStartCall() {
    spdlog::info("Analytics: calling the analytics service");
    AnalyticsService* analytics = world().service<AnalyticsService>();
    if (!analytics) return;
    const SceneLoader* loader = world().service<SceneLoader>();
    // An index of -1 marks an event sent while the world has no SceneLoader.
    analytics->logEvent({kEvent, kParameter, kValue, loader ? loader->activeSceneIndex() : -1});
}

}  // namespace bc
