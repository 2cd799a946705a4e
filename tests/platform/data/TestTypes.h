/*
 * Fills a caller-supplied TypeRegistry with one enum, one struct and three types passed to add,
 * pairing each member pointer with the string it is registered under. Those strings are literals,
 * so renaming a C++ member leaves its registered name as it was. The function is inline, so
 * several test sources can include the header without clashing definitions.
 */
#pragma once
#include "Door.h"
#include "Marker.h"
#include "Probe.h"
#include "platform/reflect/TypeRegistry.h"

namespace bc::test {

// The registry the data tests load their files with.
inline void registerTestTypes(TypeRegistry& r) {
    // The numbers are written out here and not read from Mode, so a change to the enum does not
    // reach them by itself.
    r.enumeration<Mode>("Mode", {{"Idle", 0}, {"Patrol", 1}, {"Chase", 2}});
    r.structure<Waypoint>("Waypoint")
        .field<&Waypoint::point>("point")
        .field<&Waypoint::wait>("wait")
        .field<&Waypoint::marker>("marker");
    r.add<Door>().field<&Door::open>("open").op<&Door::Open>("Open").op<&Door::SetOpen>("SetOpen");
    r.add<Marker>().field<&Marker::value>("value");
    r.add<Probe>()
        .field<&Probe::flag>("flag")
        .field<&Probe::count>("count")
        .field<&Probe::speed>("speed")
        .field<&Probe::label>("label")
        .field<&Probe::offset>("offset")
        .field<&Probe::tint>("tint")
        .field<&Probe::mode>("mode")
        .field<&Probe::numbers>("numbers")
        .field<&Probe::route>("route")
        .field<&Probe::home>("home")
        .field<&Probe::target>("target")
        .field<&Probe::door>("door")
        .field<&Probe::sound>("sound")
        .field<&Probe::turn>("turn")
        .field<&Probe::onHit>("onHit")
        .op<&Probe::Add>("Add")
        .op<&Probe::Rename>("Rename")
        .op<&Probe::SetSpeed>("SetSpeed")
        .op<&Probe::Ping>("Ping")
        .op<&Probe::Aim>("Aim")
        .op<&Probe::Follow>("Follow")
        .op<&Probe::Place>("Place");
}

}  // namespace bc::test
