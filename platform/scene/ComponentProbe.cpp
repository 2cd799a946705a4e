/*
 * Finds components by the names their types register and reaches their members through the result.
 * on() and next() take a type's lookup from the seen() cache, and a Match copies it beside a raw
 * component pointer. So a Match is usable only while its component lives, and cached members only
 * while the type's own field and operation vectors do not reallocate.
 */
#include "platform/scene/ComponentProbe.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace bc {

// Only the first kMaxMembers members are kept: four asked for leave count_ at 3.
ComponentProbe::ComponentProbe(std::string_view type, std::initializer_list<Member> members)
    : type_(type), count_(std::min(members.size(), kMaxMembers)) {
    std::copy_n(members.begin(), count_, members_.begin());
}

// The reference points into seen_ and may dangle once another type is added, so on() copies the
// entries out at once.
const ComponentProbe::Seen& ComponentProbe::seen(const ComponentType& type) {
    for (const Seen& s : seen_)
        if (s.type == &type) return s;
    Seen s;
    s.type = &type;
    for (std::size_t i = 0; i < count_; ++i) {
        const Member& m = members_[i];
        if (m.isOperation) {
            // The nearest operation of that name decides: if its argument kind differs, the entry
            // stays null and a base type's operation of the same name is not tried.
            const Operation* op = type.findOperation(m.name);
            if (op && (!m.arg || op->arg == *m.arg)) s.entries[i].operation = op;
        } else {
            const Field* f = type.findField(m.name);
            if (f && (!m.kind || f->type->kind == *m.kind)) s.entries[i].field = f;
        }
    }
    // A named type is the whole test; on any type, the first member asked for is.
    if (!type_.empty())
        s.qualifies = type.name == type_;
    else
        s.qualifies = count_ == 0 || s.entries[0].field || s.entries[0].operation;
    seen_.push_back(s);
    return seen_.back();
}

ComponentProbe::Match ComponentProbe::on(Component& c) {
    Match m;
    if (c.destroying()) return m;
    const Seen& s = seen(c.type());
    if (!s.qualifies) return m;
    m.component_ = &c;
    m.entries_ = s.entries;
    return m;
}

ComponentProbe::Match ComponentProbe::next(const GameObject& o, std::size_t& at) {
    const auto& components = o.components();
    // The index moves on before the test, so a match at index 1 leaves `at` at 2 and find() with
    // an accept resumes after a rejected component.
    while (at < components.size())
        if (Match m = on(*components[at++])) return m;
    return {};
}

// ---- what a match reaches ----

const Field* ComponentProbe::Match::field(std::size_t i) const {
    return i < kMaxMembers ? entries_[i].field : nullptr;
}

const Operation* ComponentProbe::Match::operation(std::size_t i) const {
    return i < kMaxMembers ? entries_[i].operation : nullptr;
}

void* ComponentProbe::Match::address(std::size_t i) const {
    const Field* f = field(i);
    return f && component_ ? f->address(*component_) : nullptr;
}

HandleBase* ComponentProbe::Match::reference(std::size_t i) const {
    const Field* f = field(i);
    if (!f || (f->type->kind != FieldKind::ObjectRef && f->type->kind != FieldKind::ComponentRef))
        return nullptr;
    return static_cast<HandleBase*>(address(i));
}

bool ComponentProbe::Match::isSet(std::size_t i) const {
    // A bool field answers here even when false; value() gives null for other kinds, which are
    // then tried as references.
    if (const bool* flag = value<bool>(i)) return *flag;
    const HandleBase* ref = reference(i);
    return ref && static_cast<bool>(*ref);
}

bool ComponentProbe::Match::call(std::size_t i, const Argument& a) const {
    const Operation* op = operation(i);
    // An operation of several arguments takes none of the one-argument calls a probe makes.
    if (!op || !component_ || !op->invoke) return false;
    op->invoke(*component_, *op, a);
    return true;
}

bool ComponentProbe::Match::callWith(std::size_t i, Component* subject) const {
    const Operation* op = operation(i);
    if (!op) return false;
    switch (op->arg) {
        case ArgKind::None:
            return call(i);
        case ArgKind::Component:
            // A null argType admits any component; otherwise the subject's type must be argType or
            // derive from it.
            if (!subject || (op->argType && !subject->type().isA(*op->argType))) return false;
            return call(i, Argument::component(subject));
        case ArgKind::Object:
            return subject && call(i, Argument::object(&subject->gameObject()));
        default:
            return false;
    }
}

}  // namespace bc
