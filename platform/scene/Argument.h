/*
 * Carries one loosely typed value to an operation that is looked up by name. The kind tag tells
 * the receiver which field to read, while the other fields keep their defaults. The factories set
 * tag and field together, so the two agree.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/Handle.h"

namespace bc {

class Component;
class GameObject;
struct ComponentType;

// One fixed argument of an operation called by name.
enum class ArgKind : std::uint8_t { None, Bool, Int, Float, String, Object, Component };

std::string_view argKindName(ArgKind k);

struct Argument {
    ArgKind kind = ArgKind::None;
    bool b = false;
    int i = 0;
    float f = 0.f;
    std::string s;
    HandleBase ref;  // Object or Component

    static Argument none() { return {}; }
    static Argument of(bool v) {
        Argument a;
        a.kind = ArgKind::Bool;
        a.b = v;
        return a;
    }
    static Argument of(int v) {
        Argument a;
        a.kind = ArgKind::Int;
        a.i = v;
        return a;
    }
    static Argument of(float v) {
        Argument a;
        a.kind = ArgKind::Float;
        a.f = v;
        return a;
    }
    static Argument of(std::string v) {
        Argument a;
        a.kind = ArgKind::String;
        a.s = std::move(v);
        return a;
    }
    // Without this overload a string literal would pick of(bool), since pointer to bool is a
    // standard conversion and beats the one to std::string.
    static Argument of(const char* v) { return of(std::string(v)); }
    static Argument object(const Trackable* o) {
        Argument a;
        a.kind = ArgKind::Object;
        a.ref = HandleBase(o);
        return a;
    }
    // Differs from object() only in the tag; both keep the target in ref.
    static Argument component(const Trackable* c) {
        Argument a;
        a.kind = ArgKind::Component;
        a.ref = HandleBase(c);
        return a;
    }
};

}  // namespace bc
