#pragma once
// Wiring a controller can trust. A controller's scene objects live in a `…Refs` aggregate that its
// builder fills; MEW_REFS names the builder and lists the fields, and CheckRefs (called from the
// component's CheckWiring, which the engine runs once the builder is done) reports each field the
// builder left empty, naming the owner, the field and the builder:
//
//     struct CreditsHandlerRefs {
//         mew::ScrollRect* creditsScrollRect = nullptr;
//         mew::OptionalRef<mew::Label> hint; // may stay empty, and says so
//         MEW_REFS("shell::BuildCredits", creditsScrollRect, hint)
//     };
//
// A field is a pointer (must be set), a mew::OptionalRef (may stay empty) or a range of either, such as
// a std::array or a std::vector (each pointer must be set; the size is the builder's). MEW_REFS must list
// every field: CheckRefs counts the aggregate's fields at compile time and refuses a list that misses one.
#include "platform/core/Check.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace mew {

// A reference that may stay empty: a pointer that says so. The wiring check skips it, so a user tests it
// (`if (hint) hint->…`) where a plain pointer field would be trusted.
template <class T> class OptionalRef {
public:
    constexpr OptionalRef() = default;
    constexpr OptionalRef(T* target) : m_target(target) {} // NOLINT(google-explicit-constructor): as a T*
    constexpr OptionalRef& operator=(T* target) {
        m_target = target;
        return *this;
    }
    constexpr explicit operator bool() const { return m_target != nullptr; }
    constexpr bool has_value() const { return m_target != nullptr; }
    constexpr T* get() const { return m_target; }
    constexpr T* operator->() const { return m_target; }
    constexpr T& operator*() const { return *m_target; }
    constexpr void reset() { m_target = nullptr; }

private:
    T* m_target = nullptr;
};

// Wiring faults reported since the process started (each empty field once), and their lines.
std::size_t WiringFaultCount();
std::vector<std::string> WiringFaultLines();

// While on, a wiring fault is logged and counted even in builds whose checks stop the program, so one
// run reports every fault (the game's --check-wiring mode, tests of the check itself).
void SetCollectWiringFaults(bool collect);
// While on, once a fault is found nothing more runs: the scene whose activation found it is not woken,
// and no component starts after it, so nothing trips over the empty field before the faults are read
// (the game's --check-wiring mode). WiringHeld: on, and a fault found since it was switched on.
void SetHoldFaultyWiring(bool hold);
bool WiringHeld();
// Called with each fault's line as it is reported (empty: none). A scene with a fault may well crash
// soon after, when something uses the empty field: a listener gets the line out first.
void SetWiringFaultListener(std::function<void(const std::string&)> listener);

// A test hook: the next check of `owner` empties `field` first, as a builder that forgot it would have
// (the game's --unwire). Empty strings clear it. UnwiredFieldFound says whether a check met that field.
void SetUnwireRequest(std::string owner, std::string field);
bool UnwiredFieldFound();

namespace detail {

struct AnyField {
    template <class U>
    operator U() const; // NOLINT(google-explicit-constructor): stands for any field's initializer
};

// The number of fields of an aggregate: the most initializers its braces accept.
template <class T, class... Inits> constexpr std::size_t CountAggregateFields() {
    if constexpr (sizeof...(Inits) <= 64 && requires { T{Inits{}..., AnyField{}}; }) {
        return CountAggregateFields<T, Inits..., AnyField>();
    } else {
        return sizeof...(Inits);
    }
}

template <class T> struct IsOptionalRef : std::false_type {};
template <class T> struct IsOptionalRef<OptionalRef<T>> : std::true_type {};

// "a, b ,c" -> the index-th name, trimmed.
std::string_view RefsName(std::string_view names, std::size_t index);
// Reports owner.field as empty once per `reported` flag (a per-field static of the Refs type).
void ReportEmptyRef(const char* file, int line, const char* owner, std::string_view field,
                    const char* builder, bool& reported);
// The unwire hook's questions: is a field of `owner` to be emptied, and is it `field`? (Notes a match.)
bool UnwireRequestedFor(const char* owner);
bool ShouldUnwire(std::string_view field);

template <class F>
concept RangeOfRefs = requires(const F& f) {
    std::begin(f);
    std::end(f);
}
&&(std::is_pointer_v<std::remove_cvref_t<decltype(*std::begin(std::declval<const F&>()))>> ||
   IsOptionalRef<std::remove_cvref_t<decltype(*std::begin(std::declval<const F&>()))>>::value);

template <class F> void UnwireField(F& field) {
    if constexpr (std::is_pointer_v<F> || IsOptionalRef<F>::value) {
        field = nullptr;
    } else {
        for (auto& element : field)
            element = nullptr;
    }
}

template <class F>
void CheckField(const F& field, const char* file, int line, const char* owner, std::string_view name,
                const char* builder, bool& reported) {
    if constexpr (IsOptionalRef<F>::value) {
        return;
    } else if constexpr (std::is_pointer_v<F>) {
        if (!field) ReportEmptyRef(file, line, owner, name, builder, reported);
    } else {
        static_assert(
            RangeOfRefs<F>,
            "A Refs field is a pointer, a mew::OptionalRef or a range of either (std::array, std::vector)");
        if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(*std::begin(field))>>) {
            for (const auto& element : field)
                if (!element) {
                    ReportEmptyRef(file, line, owner, name, builder, reported);
                    return;
                }
        }
    }
}

} // namespace detail

// Reports every empty field of `refs` (an object of a MEW_REFS aggregate or of a class derived from
// one) that is not a mew::OptionalRef, as "Owner.field is empty: builder wires it".
template <class R> void CheckRefs(const R& refs, const char* owner) {
    using Aggregate = std::remove_cvref_t<std::remove_pointer_t<decltype(refs.mewRefsSelf_())>>;
    const Aggregate& a = refs;
    using Tie = decltype(a.mewRefsTie_());
    constexpr std::size_t listed = std::tuple_size_v<Tie>;
    static_assert(std::is_aggregate_v<Aggregate>,
                  "A Refs struct is an aggregate: fields only, no constructor");
    static_assert(detail::CountAggregateFields<Aggregate>() == listed,
                  "MEW_REFS must list every field of its Refs struct (a field is missing from the list)");
    static bool reported[listed] = {};
    if (detail::UnwireRequestedFor(owner)) {
        // Test hook: empty the named field, as a builder that forgot it would have left it.
        auto fields =
            const_cast<Aggregate&>(a).mewRefsTie_(); // NOLINT(cppcoreguidelines-pro-type-const-cast)
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((detail::ShouldUnwire(detail::RefsName(Aggregate::mewRefsNames_(), I))
                  ? detail::UnwireField(std::get<I>(fields))
                  : void()),
             ...);
        }
        (std::make_index_sequence<listed>{});
    }
    auto fields = a.mewRefsTie_();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (detail::CheckField(std::get<I>(fields), Aggregate::mewRefsFile_(), Aggregate::mewRefsLine_(), owner,
                            detail::RefsName(Aggregate::mewRefsNames_(), I), Aggregate::mewRefsBuilder_(),
                            reported[I]),
         ...);
    }
    (std::make_index_sequence<listed>{});
}

} // namespace mew

// Inside a Refs aggregate: the builder that fills it, then every field. Declares member functions only
// (local structs may use it too), so the struct stays an aggregate with the same fields.
#define MEW_REFS(builder, ...)                                                                               \
    static constexpr const char* mewRefsBuilder_() {                                                         \
        return builder;                                                                                      \
    }                                                                                                        \
    static constexpr std::string_view mewRefsNames_() {                                                      \
        return #__VA_ARGS__;                                                                                 \
    }                                                                                                        \
    static constexpr const char* mewRefsFile_() {                                                            \
        return __FILE__;                                                                                     \
    }                                                                                                        \
    static constexpr int mewRefsLine_() {                                                                    \
        return __LINE__;                                                                                     \
    }                                                                                                        \
    auto mewRefsTie_() const {                                                                               \
        return std::tie(__VA_ARGS__);                                                                        \
    }                                                                                                        \
    auto mewRefsTie_() {                                                                                     \
        return std::tie(__VA_ARGS__);                                                                        \
    }                                                                                                        \
    auto mewRefsSelf_() const->decltype(this) {                                                              \
        return this;                                                                                         \
    }
