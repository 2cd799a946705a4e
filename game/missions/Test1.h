#pragma once
#include "platform/reflect/FieldTypeOf.h"
#include "platform/scene/EventList.h"

namespace bc {

// One entry of a mid-level cutscene: its events and how long its cutscene object runs before the start
// events (`triggereventdelaytime`) and after them to the end of the entry (`cutscenedelaytime`).
struct Test1 {
    BC_DESIGNER_STRUCT
    EventList CutSceneStart_Events;
    EventList CutSceneEND_Events;
    EventList CutSceneEvents;
    float triggereventdelaytime = 0.f;
    float cutscenedelaytime = 0.f;
};

}  // namespace bc
